# The artwork and masks of the memories, special occasion, baby, festival, pets and vignette menus.

# usage: page COLOUR COLOUR ...
page() {
  gradient page "$@"
  echo "<rect width='720' height='540' fill='url(#page)'/>"
}

# usage: soft BLUR SVG
soft() {
  echo "<filter id='soft' x='-1' y='-1' width='3' height='3'><feGaussianBlur stdDeviation='$1'/></filter>
    <g filter='url(#soft)'>$2</g>"
}

# usage: scatter COUNT LEFT RIGHT TOP BOTTOM SHAPE COLOUR ...
# SHAPE is a path around the origin; it comes in several sizes and tilts.
scatter() {
  local colors=("${@:7}") i x y size tilt
  for ((i = 0; i < $1; i++)); do
    roll x "$2" "$3"; roll y "$4" "$5"; roll size 45 120; roll tilt -30 30
    echo "<path d='$6' fill='${colors[i % ${#colors[@]}]}' transform='translate($x $y) rotate($tilt) scale(${size}e-2)'/>"
  done
}

star='M0-14l4 10 11 1-9 7 3 11-9-6-9 6 3-11-9-7 11-1z'
heart='M0 20C-40-8-14-30 0-11C14-30 40-8 0 20'
leaf='M0-22C20-8 14 14 0 22C-14 14-20-8 0-22'
paw='M0-2c10 0 20 20 10 22q-10-4-20 0c-10-2 0-22 10-22M-16-12a5 7 0 1 0 .1 0M-6-21a5 7 0 1 0 .1 0
  M6-21a5 7 0 1 0 .1 0M16-12a5 7 0 1 0 .1 0'

# usage: mask_clip FILE PICTURE FILTERS
# Four seconds of a picture in motion, in the format in which the menus draw.
mask_clip() {
  media "$1" -i "$2" -t 4 -r 25 -vf "loop=-1:1,setpts=N/25/TB,$3,format=yuv420p" \
    -c:v libx264 -preset ultrafast -crf 12
}

memories_page() {
  page '#f6ead2' '#d9bd91'
  scatter 46 0 720 0 540 "$leaf" '#c9874433' '#a8552b2b' '#8a8f3c30'
  echo "<rect x='14' y='14' width='692' height='512' fill='none' stroke='#7a5230' stroke-width='3'/>"
}

drawing memories_page.png 720x540 memories_page
drawing memories_photo_mask.png 320x240 soft 5 "<rect x='12' y='12' width='296' height='216' rx='16'/>"
drawing memories_clip_mask.png 420x280 soft 9 "<ellipse cx='210' cy='140' rx='188' ry='118'/>"
media memories_photo.png -i scene2.png -vf crop=1000:750:900:130,scale=320:240

specialoccasion_rings() {
  gradient gold '#ffe9a0' '#d9a02b' '#9c6a12'
  echo "<g fill='none' stroke='url(#gold)' stroke-width='12'><circle cx='90' cy='96' r='50'/>
    <circle cx='150' cy='96' r='50'/></g><path d='M150 42l-18-20 9-12h18l9 12z' fill='#8fd0f5' stroke='#fff'/>"
}

specialoccasion_veil() {
  echo "<linearGradient id='veil'><stop offset='.7' stop-opacity='.88'/><stop offset='1' stop-opacity='0'/>
    </linearGradient><rect width='390' height='540' fill='url(#veil)'/>"
}

# The evening clip without its lettering, which would show through a veil and double in a mix.
unlettered_coast() (
  lettering() { :; }
  coast
)

drawing specialoccasion_coast.png 1920x1080 unlettered_coast
clip specialoccasion_coast.mp4 specialoccasion_coast.png '192-t*32' '640-t*60' '110+t*12' anullsrc
drawing specialoccasion_veil.png 720x540 specialoccasion_veil
drawing specialoccasion_rings.png 240x160 specialoccasion_rings

babyboy_page() {
  page '#7fbdf0' '#dcf0ff'
  gradient cloud '#fff' '#eaf5ff'
  scatter 34 0 720 0 420 "$star" '#fff6b8' '#ffffffb0'
  cloud 110 520 1.3; cloud 400 545 1.2; cloud 650 515 1.1
  echo "<path d='M200 310q-26 60 0 100t-20 90' fill='none' stroke='#3f7fc0' stroke-width='3'/>
    <path d='M200 300l14 26h-28z' fill='#3f7fc0'/>
    <circle cx='200' cy='200' r='104' fill='#b9dcf8' stroke='#3f7fc0' stroke-width='10'/>"
}

drawing babyboy_page.png 720x540 babyboy_page

babygirl_page() {
  page '#f58fb6' '#ffe1ec' '#f58fb6'
  echo "<path d='M0 54h720M0 490h720' stroke='#fff' stroke-width='14' stroke-dasharray='0 16' stroke-linecap='round'/>"
}

# usage: babygirl_hearts COLOUR ...
babygirl_hearts() {
  local seed=5
  echo "<rect width='720' height='540' fill='$1'/>"
  scatter 13 25 110 30 510 "$heart" "${@:2}"
  scatter 13 610 695 30 510 "$heart" "${@:2}"
}

drawing babygirl_page.png 720x540 babygirl_page
drawing babygirl_hearts.png 720x540 babygirl_hearts '#ff7fae' '#ff5c97' '#ffc2d9' '#fff0f6'
drawing babygirl_mask.png 720x540 babygirl_hearts '#000' '#fff'
mask_clip babygirl_hearts.mp4 babygirl_hearts.png scroll=v=.01
mask_clip babygirl_mask.mp4 babygirl_mask.png scroll=v=.01

# usage: bunting COLOUR ...
bunting() {
  local colors=("$@") i
  for ((i = 0; i < 15; i++)); do
    echo "<path d='M$((48 * i + 2)) $((i * (14 - i) / 2))h44l-22 52z' fill='${colors[i % $#]}'/>"
  done
}

# usage: festival_page SVG
festival_page() {
  page '#150c3c' '#5a1a6b'
  scatter 60 0 720 60 450 "$star" '#ffd23f70' '#ff6b9a60' '#5fd6ff60'
  bunting '#ff4d5e' '#ffd23f' '#35c98b' '#3fa9ff'
  echo "<rect y='470' width='720' height='70' fill='#25093a'/>
    <g fill='#ffe9b0' font-weight='bold' font-size='26' text-anchor='middle'>$1</g>"
}

festival_mask() {
  echo "<rect width='720' height='540'/><rect y='470' width='720' height='70' fill='#fff'/>"
  bunting '#fff'
}

drawing festival_page.png 720x540 festival_page "<rect x='34' y='104' width='422' height='335' fill='#ffd23f'/>
  <text x='590' y='230' font-size='40'>Summer</text><text x='590' y='280' font-size='40'>Festival</text>
  <text x='130' y='515'>Play</text><text x='360' y='515'>Scenes</text><text x='590' y='515'>Extras</text>"
drawing festival_mask.png 720x540 festival_mask
mask_clip festival_mask.mp4 festival_mask.png null

festival_windows="<rect x='40' y='130' width='300' height='280' rx='24'/>
  <rect x='380' y='130' width='300' height='280' rx='24'/>"
drawing festival_sub_page.png 720x540 festival_page "<g fill='#25093a' stroke='#ffd23f' stroke-width='12'>
  $festival_windows</g><text x='190' y='515'>1. The lake</text><text x='530' y='515'>2. The cape</text>"
drawing festival_sub_mask.png 720x540 echo "<rect width='720' height='540' fill='#fff'/>$festival_windows"
mask_clip festival_sub_mask.mp4 festival_sub_mask.png null

pets_page() {
  page '#fff3cf' '#f3c877'
  scatter 44 0 720 0 540 "$paw" '#b9772e38' '#8a4f1c28'
}

drawing pets_page.png 720x540 pets_page
drawing pets_mask.png 224x200 soft 2 "<ellipse cx='112' cy='118' rx='104' ry='76'/>
  <path d='M16 96L24 6l74 44zM208 96L200 6l-74 44z'/>"

vignette_shade() {
  echo "<radialGradient id='edge' r='.7'><stop offset='.5' stop-opacity='0'/><stop offset='1' stop-opacity='.95'/>
    </radialGradient><rect width='720' height='540' fill='url(#edge)'/>"
}

vignette_mask() {
  echo "<rect width='720' height='540'/>"
  soft 30 "<ellipse cx='360' cy='270' rx='200' ry='170' fill='#fff'/>"
}

drawing vignette_shade.png 720x540 vignette_shade
drawing vignette_mask.png 720x540 vignette_mask
mask_clip vignette_mask.mp4 vignette_mask.png "pad=920:540:100,crop=720:540:'100+100*sin(t*PI/2)':0"
