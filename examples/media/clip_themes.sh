# Backdrops, masks and overlays for the themes that are built around one clip.

rectangles_hall() {
  gradient hall '#050a1e' '#1b3670' '#2f5ca8' '#0b1533' '#03050f'
  echo "<rect width='720' height='540' fill='url(#hall)'/>
    <path d='M85 132h550' stroke='#8fb8ff' stroke-width='2' opacity='.6'/>"
}

# The white panels show one moment of the clip, the black rest another.
resizingpanels_layout() {
  echo "<rect width='720' height='540'/>
    <path d='M36 104h300v332H36zM360 104h324v150H360zM360 278h150v158H360z' fill='#fff'/>"
}

performance_stage() {
  local x
  gradient wall '#0d0716' '#2a1640'
  gradient boards '#6b4226' '#1d1009'
  echo "<linearGradient id='fold' x2='.25' spreadMethod='reflect'>
      <stop stop-color='#4d0812'/><stop offset='1' stop-color='#b81f30'/></linearGradient>
    <rect width='720' height='540' fill='url(#wall)'/>
    <path d='M0 384l720 58v98H0z' fill='url(#boards)'/>"
  for ((x = -40; x < 800; x += 70)); do
    echo "<path d='M$x $((384 + x * 58 / 720))L$((2 * x - 400)) 540' stroke='#1d1009' opacity='.5'/>"
  done
  echo "<path d='M600 0h40L560 470H250z' fill='#ffe9b0' opacity='.08'/>
    <path d='M0 0h150c0 150-40 270-95 320 25 60 35 130 35 220H0z' fill='url(#fold)'/>
    <path d='M720 0H570c0 150 40 270 95 320-25 60-35 130-35 220h90z' fill='url(#fold)'/>
    <path d='M0 0h720v18q-60 34-120 0q-60 34-120 0q-60 34-120 0q-60 34-120 0q-60 34-120 0q-60 34-120 0z'
      fill='#8e1424' stroke='#e0b04a' stroke-width='3'/>"
}

# usage: oldage_strip HOLES_Y
# A strip of film with its perforation, for the top or the bottom of the picture.
oldage_strip() {
  local x
  echo "<rect width='720' height='90' fill='#1c130b' opacity='.92'/>"
  for ((x = 10; x < 720; x += 36)); do echo "<rect x='$x' y='$1' width='18' height='14' rx='3' fill='#e8d9b5'/>"; done
}

# usage: oldage_dust SEED
# A hair and some specks; only what is dark is stamped.
oldage_dust() {
  local seed=$1 i x y
  roll x 10 70; roll y 10 70
  echo "<rect width='80' height='80' fill='#fff'/>
    <path d='M8 ${y}C$x 0 $y 80 72 $x' fill='none' stroke='#201810' stroke-width='2'/>"
  for i in 1 2 3; do
    roll x 5 75; roll y 5 75
    echo "<circle cx='$x' cy='$y' r='$i.2' fill='#201810'/>"
  done
}

# usage: push_panel WIDTH HEIGHT KEY
# Pure green lightens, pure blue darkens, and red is left alone.
push_panel() {
  echo "<rect width='$1' height='$2' fill='#f00'/>
    <rect width='$1' height='$2' rx='14' fill='$3' shape-rendering='crispEdges'/>"
}

drawing rectangles_hall.png 720x540 rectangles_hall
drawing resizingpanels_layout.png 720x540 resizingpanels_layout
drawing performance_stage.png 720x540 performance_stage
drawing oldage_top.png 720x90 oldage_strip 8
drawing oldage_bottom.png 720x90 oldage_strip 68
for i in 1 2 3; do drawing "oldage_dust$i.png" 80x80 oldage_dust $((i * 77)); done
# Day, then evening, so that moments half a clip apart look unlike each other.
pan="scale=1344:756,format=yuv420p,loop=124:1,setpts=N/25/TB,crop=720:540:624:'20+t*34'"
media two_scenes.mp4 -i scene.png -i scene2.png -filter_complex "[0]${pan}[day];[1]${pan}[evening];[day][evening]concat" \
  -r 25 -c:v libx264 -preset ultrafast -crf 20 -g 25
media oldage_clip.mp4 -i two_scenes.mp4 -vf 'hue=s=0,lutyuv=u=112:v=141' \
  -c:v libx264 -preset ultrafast -crf 20 -g 25
drawing push_title.png 480x84 push_panel 480 84 '#0f0'
drawing push_button.png 220x56 push_panel 220 56 '#00f'
