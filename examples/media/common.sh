# What every family uses: two landscapes, a subject before a green screen, two clips and two sounds.

# usage: balloon X Y SCALE
balloon() {
  cat <<SVG
<g transform='translate($1 $2) scale($3)'>
  <path d='M-26 138L-17 178M26 138L17 178M-9 140L-6 178M9 140L6 178' stroke='#4a3020' stroke-width='2'/>
  <path d='M0-110C135-110 145 35 28 140H-28C-145 35-135-110 0-110' fill='#e23b3b'/>
  <path d='M0-110C100-110 108 35 20 140H-20C-108 35-100-110 0-110' fill='#ffc533'/>
  <path d='M0-110C62-110 68 35 12 140H-12C-68 35-62-110 0-110' fill='#2467c9'/>
  <path d='M0-110C22-110 24 35 4 140H-4C-24 35-22-110 0-110' fill='#fff6e6'/>
  <path d='M0-110C135-110 145 35 28 140H14C105 35 100-95 0-110' opacity='.16'/>
  <rect x='-29' y='134' width='58' height='10' rx='3' fill='#8c2323'/>
  <path d='M-21 176h42l-4 32h-34z' fill='#9a6433'/>
  <path d='M-21 178h42M-20 188h40M-18 198h36M-9 178v30M9 178v30' stroke='#633c1a' stroke-width='2'/>
</g>
SVG
}

# usage: cloud X Y SCALE
cloud() {
  echo "<path transform='translate($1 $2) scale($3)' fill='url(#cloud)'
    d='M-130 30a32 32 0 0 1 12-62a50 50 0 0 1 84-26a58 58 0 0 1 106 22a36 36 0 1 1 34 66z'/>"
}

# usage: fir X Y PERCENT
fir() {
  echo "<g transform='translate($1 $2) scale($3e-2)'><rect x='-5' y='-20' width='10' height='22' fill='#4a3020'/>
    <path d='M0-150l26 48h-12l26 42h-14l28 44h-108l28-44h-14l26-42h-12z' fill='#1d6446'/>
    <path d='M0-150l26 48h-12l26 42h-14l28 44h-54z' fill='#124834'/></g>"
}

# usage: lettering X Y ANCHOR TITLE SUBTITLE
lettering() {
  echo "<g text-anchor='$3' font-family='DejaVu Serif' font-weight='bold' font-size='124'>
    <text x='$(($1 + 5))' y='$(($2 + 6))' fill='#0b1e45' opacity='.45'>$4</text>
    <text x='$1' y='$2' fill='#fff'>$4</text>
    <text x='$1' y='$(($2 + 68))' fill='#ffe9b0' font-family='DejaVu Sans' font-size='38'
      letter-spacing='11'>$5</text></g>"
}

# usage: ripples COUNT LEFT RIGHT TOP BOTTOM COLOUR
ripples() {
  local i x y length
  for ((i = 0; i < $1; i++)); do
    roll x "$2" "$3"; roll y "$4" "$5"; roll length 12 $((30 + (y - $4) / 3))
    echo "<rect x='$((x - length / 2))' y='$y' width='$length' height='3' rx='1.5' fill='$6' opacity='.5'/>"
  done
}

meadow() {
  local greens=('#2c7a33' '#8fcb4a' '#1f5f2c') petals=('#f0433a' '#fff' '#ffd23f' '#c77dff') i x y lean
  for ((i = 0; i < 1500; i++)); do
    roll x 0 1920; roll y 975 1090; roll lean -9 9
    echo "<path d='M$x ${y}q0-14 $lean-$(((y - 900) / 5))' fill='none' stroke='${greens[i % 3]}' stroke-width='2'/>"
  done
  for ((i = 0; i < 220; i++)); do
    roll x 0 1920; roll y 965 1075
    echo "<circle cx='$x' cy='$y' r='$(((y - 920) / 28))' fill='#f9a620' stroke='${petals[i % 4]}'
      stroke-width='$(((y - 920) / 20))'/>"
  done
}

valley() {
  local seed=7 i x size
  gradient sky '#1c5fc4' '#62b4ee' '#ffe7bd'
  gradient cloud '#fff' '#dbe9fa'
  gradient rock '#565c9e' '#93a9d6'
  gradient lake '#8fdbe6' '#1c78b8'
  gradient hill '#a3d154' '#3c9142'
  gradient grass '#6bb83f' '#1f6a30'
  cat <<SVG
<radialGradient id='glow'><stop offset='.2' stop-color='#fff3b8'/>
  <stop offset='1' stop-color='#ffe9a0' stop-opacity='0'/></radialGradient>
<rect width='1920' height='720' fill='url(#sky)'/>
<circle cx='1600' cy='220' r='290' fill='url(#glow)'/><circle cx='1600' cy='220' r='92' fill='#ffd83d'/>
$(cloud 1770 330 1.05; cloud 1010 120 .7; cloud 170 400 .85)
<path d='M0 560l150-70 130 50 700 20 330-90 120 50 170-85 190 110 130-45v220H0z' fill='#a4b9e2'/>
<path d='M60 720L400 420l110 80L760 290l200 210 90-60 370 280z' fill='url(#rock)'/>
<path d='M760 290l200 210 60 220H830l-40-170 20-90zM400 420l110 80-40 220-50-150zM1050 440l370 280h-260l-70-150z'
  fill='#2c2f6b' opacity='.3'/>
<path d='M760 290l104 109-54-18-20 52-38-56-46 44-8-42-62 15zM400 420l66 48-42 2-18 28-18-26-50 3z' fill='#fff'/>
<rect y='700' width='1920' height='380' fill='url(#lake)'/>
$(ripples 170 500 1920 708 960 '#fff')
<path d='M1920 610c-200-10-380 70-640 108h640z' fill='#5aa85c'/>
<path d='M0 640c260-50 520 60 720 170s300 150 420 200H0z' fill='url(#hill)'/>
<g transform='translate(1330 850)'><path d='M-85 0H90L58 30H-62z' fill='#7a3b22'/>
  <path d='M-4-190V-10h-80z' fill='#ff7a33'/><path d='M4-215V-10h92z' fill='#fff'/></g>
<g transform='translate(390 700)'><path d='M0 130V40l70-62 70 62h130v90z' fill='#cf3a30'/>
  <path d='M70-28h140l76 72H146z' fill='#3d3440'/><path d='M-10 48L70-24l78 70' fill='none' stroke='#fff' stroke-width='8'/>
  <path d='M50 66h40v62H50z' fill='#5d2a1c' stroke='#fff' stroke-width='5'/>
  <path d='M160 66h36v34h-36zM216 66h36v34h-36zM58 16h24v24H58z' fill='#ffe28a' stroke='#fff' stroke-width='5'/></g>
SVG
  for ((i = 0; i < 16; i++)); do roll size 28 46; fir $((1540 + 25 * i)) $((700 - i % 3 * 12)) "$size"; done
  for ((i = 0; i < 9; i++)); do roll x 20 300; fir "$x" $((690 + 26 * i)) $((85 + 11 * i)); done
  echo "<path d='M0 930c400-50 800 10 1150 25s560-10 770-45v170H0z' fill='url(#grass)'/>"
  meadow
  balloon 1210 270 1.15
  lettering 90 180 start Zolvand 'MOUNTAIN LAKE'
}

coast() {
  local seed=11 i x y
  gradient sky '#141447' '#5b2a86' '#e2557a' '#ffbe5c'
  gradient cloud '#7c3f8f' '#ff9a7a'
  gradient sea '#b04c7c' '#34286e' '#0e1440'
  gradient cliff '#3a2450' '#120c26'
  echo "<rect width='1920' height='720' fill='url(#sky)'/>"
  for ((i = 0; i < 260; i++)); do
    roll x 0 1920; roll y 0 400
    echo "<circle cx='$x' cy='$y' r='$((1 + i % 5 / 4)).4' fill='#fff' opacity='$((100 - y / 5))e-2'/>"
  done
  cat <<SVG
<circle cx='620' cy='640' r='230' fill='#ffd27a' opacity='.2'/><circle cx='620' cy='640' r='150' fill='#ffe08a'/>
$(cloud 300 530 1.1; cloud 900 560 .75)
<path d='M0 720V660l120-40 130 55 90-15 130 60z' fill='#5c2c6b'/>
<rect y='720' width='1920' height='360' fill='url(#sea)'/>
$(ripples 330 0 1500 724 1075 '#b687d8'; ripples 210 490 750 722 1010 '#ffd98a')
<radialGradient id='beam' gradientUnits='userSpaceOnUse' cx='1520' cy='268' r='760'>
  <stop stop-color='#fff3b0' stop-opacity='.8'/><stop offset='1' stop-color='#fff3b0' stop-opacity='0'/></radialGradient>
<path d='M1520 268L760 330v150zM1520 268l400-60v110z' fill='url(#beam)'/>
<path d='M1080 1080l110-190 70-30 60-150 110-50h260l230 50v370z' fill='url(#cliff)'/>
<path d='M1320 710l50 110-60 130M1500 690l40 150-70 170M1730 700l-30 160 80 140' fill='none' stroke='#593668' stroke-width='5'/>
<g transform='translate(1520 670)'><path d='M40-70h150V0H40z' fill='#e9d5d0'/><path d='M30-70l30-44h110l34 44z' fill='#a52a3a'/>
  <path d='M90-52h26v28H90zM140-52h26v28h-26z' fill='#ffb92e'/>
  <path d='M-66 0l26-360h80L66 0z' fill='#fff1e6'/>
  <path d='M-61-70l5-72H56l5 72zM-50-214l5-72h90l5 72z' fill='#de2f3e'/><path d='M20 0l-6-360h26L66 0z' opacity='.2'/>
  <path d='M-32-430h64v60h-64z' fill='#ffe770' stroke='#241634' stroke-width='6'/>
  <path d='M-58-374H58v16H-58zM-46-430L0-474l46 44zM-14 0v-44h28V0z' fill='#241634'/></g>
<g transform='translate(270 880)' fill='#1a1238'><path d='M-110 0H115L78 38H-80zM-5-240V-12h-100zM5-275V-12h118z'/></g>
<path d='M1010 250q22-22 40 4q18-26 40-4M1110 190q16-16 30 3q14-19 30-3' fill='none' stroke='#ffd9c9' stroke-width='5'/>
SVG
  lettering 90 200 start 'North Cape' 'EVENING LIGHT'
}

green_screen() {
  echo "<rect width='1920' height='1080' fill='#00ff00'/>"
  balloon 760 390 3
  balloon 1400 330 1.4
  balloon 1680 720 .8
  echo "<text x='1060' y='980' font-size='110' font-weight='bold' fill='#14204a'>Take 1</text>"
}

# usage: tune SECONDS_PER_NOTE ROOT_HZ
# A filter source: a plucked five-note scale over a held bass, a little different in the two channels.
tune() {
  local pitch="$2*pow(2,floor(mod(floor(t/$1)*3,7)*2.4)/12)" age="mod(t,$1)"
  local note="sin(2*PI*$pitch*$age)*min(1,200*$age)*pow(1-$age/$1,2)" bass="sin(PI*$2/2*t)"
  echo "aevalsrc='.4*$note+.1*$bass|.25*$note+.2*$bass':s=44100"
}

# usage: clip FILE PICTURE PAN_X BALLOON_X BALLOON_Y SOUND
# Six seconds of a pan across the picture while a balloon drifts by; the positions are expressions of t.
clip() {
  local hold=loop=-1:1,setpts=N/25/TB
  media "$1" -i "$2" -i balloon.png -f lavfi -i "$6" -t 6 -r 25 -filter_complex \
    "[0]scale=1152:648,format=yuv420p,$hold,crop=960:540:'$3':10[view];
     [1]format=yuva420p,$hold[balloon]; [view][balloon]overlay='$4':'$5'" \
    -c:v libx264 -preset ultrafast -crf 20 -g 25 -c:a aac -aac_coder fast
}

drawing scene.png 1920x1080 valley
drawing scene2.png 1920x1080 coast
drawing greenscreen.png 1920x1080 green_screen
drawing balloon.png 120x170 balloon 60 60 .5
clip clip.mp4 scene.png 't*32' '60+t*130' '300-t*30+12*sin(t*3)' "$(tune .25 440)"
clip clip2.mp4 scene2.png '192-t*32' '640-t*100' '110+t*22+12*sin(t*2)' "$(tune .4 294)"
media music.wav -f lavfi -i "$(tune .2 392)" -t 8
media voice.wav -f lavfi -i "flite=voice=slt:text='Welcome to the mountain lake. The balloon leaves at noon.'"
