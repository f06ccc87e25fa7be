# The travel theme: a desk with a photo and an open album, the mask that opens the photo, two panels and three clips.

photo="x='58' y='150' width='250' height='215' transform='rotate(-6 180 260)'"

desk() {
  local seed=3 i y length
  gradient wood '#8a5a34' '#5b381f'
  echo "<rect width='720' height='540' fill='url(#wood)'/>"
  for ((i = 0; i < 90; i++)); do
    roll y 0 540; roll length 200 720
    echo "<path d='M$((i * 97 % 720 - 200)) ${y}q$((length / 2)) 7 $length 0' fill='none' stroke='#3c2210' opacity='.2'/>"
  done
  cat <<SVG
<path d='M20 110l300-24 30 380-310 30z' fill='#e6d6ab'/>
<path d='M60 470c40-60 90 10 130-30s90 10 120-20' fill='none' stroke='#c0392b' stroke-width='3' stroke-dasharray='8 6'/>
<g transform='rotate(-6 180 260)'><rect x='50' y='143' width='276' height='275' opacity='.3'/>
  <rect x='45' y='137' width='276' height='275' fill='#fdfbf5'/>
  <text x='183' y='397' text-anchor='middle' font-family='DejaVu Serif' font-style='italic' font-size='19'
    fill='#44506b'>Wish you were here</text></g>
<rect $photo fill='#2b2b30'/>
<path d='M374 62l154 30 148 52-20 274-174-62-156-40z' opacity='.35'/>
<path d='M368 56l154 30 148 52-20 274-174-62-156-40z' fill='#7c1f26'/>
<path d='M375 67l145 28-36 250-153-39z' fill='#f7f0df'/><path d='M520 95l141 50-19 256-158-56z' fill='#efe5cd'/>
<path d='M520 95l-36 250' stroke='#b9a988' stroke-width='3'/>
SVG
}

hole() {
  echo "<filter id='soft'><feGaussianBlur stdDeviation='1.5'/></filter>
    <rect width='720' height='540' fill='#fff'/><rect $photo filter='url(#soft)'/>"
}

# usage: panel WIDTH HEIGHT [SVG]
# Pure black is transparent, and so is every colour with an empty channel.
panel() {
  echo "<rect width='$1' height='$2'/><rect x='2' y='2' width='$(($1 - 4))' height='$(($2 - 4))' rx='10' fill='#1f3a5f'
    stroke='#e9c46a' stroke-width='3' shape-rendering='crispEdges'/>${3:-}"
}

# usage: journey FILE PICTURE X Y [FILTER]
# Long enough for a title's own turn and the fades on both sides of it.
journey() {
  media "$1" -i "$2" -t 7.2 -r 25 -c:v libx264 -preset ultrafast -crf 20 -g 25 \
    -vf "scale=1344:756,format=yuv420p,loop=-1:1,setpts=N/25/TB,crop=720:540:'$3':'$4'${5:+,$5}"
}

drawing travel_desk.png 720x540 desk
drawing travel_hole.png 720x540 hole
drawing travel_header.png 330x66 panel 330 66
drawing travel_play.png 250x96 panel 250 96 "<path d='M30 24l16 9-16 9zM30 55h16v5H30zM30 65h16v5H30z' fill='#e9c46a'/>"
media travel_mask.mp4 -i travel_hole.png -t 12 -r 25 -c:v libx264 -preset ultrafast -crf 10 \
  -vf "format=yuv420p,loop=-1:1,setpts=N/25/TB,geq=lum='235-(235-lum(X,Y))*N/12':cb=128:cr=128:enable='lt(n,12)'"
journey travel_lake.mp4 scene.png '40+t*24' 216
journey travel_cape.mp4 scene2.png '624-t*6' '30+t*6' hflip
journey travel_sunset.mp4 scene2.png '40+t*16' 200
