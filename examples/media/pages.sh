# The common menu with its pages, the second memories theme, the two full-frame themes and the festival's
# instruction page.

# usage: rounded WIDTH HEIGHT INSET RADIUS
# A mask that is opaque inside a rounded rectangle.
rounded() {
  echo "<rect x='$3' y='$3' width='$(($1 - 2 * $3))' height='$(($2 - 2 * $3))' rx='$4' fill='#fff'/>"
}

# usage: plate WIDTH HEIGHT COLOUR COLOUR ...
plate() {
  gradient plate "${@:3}"
  echo "<rect width='$1' height='$2' fill='url(#plate)'/>"
}

# usage: lights TOP_COLOUR BOTTOM_COLOUR LIGHT_COLOUR
lights() {
  local seed=5 i x y radius
  plate 720 540 "$1" "$2"
  for ((i = 0; i < 46; i++)); do
    roll x 0 720; roll y 0 540; roll radius 6 44
    echo "<circle cx='$x' cy='$y' r='$radius' fill='$3' opacity='$((18 - radius / 4))e-2'/>"
  done
}

bunting() {
  local colors=('#f0433a' '#ffd23f' '#3fc1c9' '#8fcb4a' '#f78fb3') i y
  lights '#2a0f45' '#a3284f' '#ffd98a'
  echo "<path d='M0 18Q360 138 720 18' fill='none' stroke='#ffe9b0' stroke-width='2'/>"
  for ((i = 0; i < 12; i++)); do
    y=$((78 - (2 * i - 11) ** 2 * 60 / 144))
    echo "<path transform='translate($((30 + 60 * i)) $y) rotate($(((11 - 2 * i) * 3 / 2)))' d='M-24 0h48L0 52z'
      fill='${colors[i % 5]}'/>"
  done
}

# A mask that is dark in a soft oval.
oval() {
  echo "<radialGradient id='oval'><stop offset='.78'/><stop offset='1' stop-color='#fff'/></radialGradient>
    <rect width='320' height='220' fill='url(#oval)'/>"
}

# usage: view FILE PICTURE PAN_X PAN_Y
# Six seconds of a 4:3 pan that keeps clear of the picture's lettering; the positions are expressions of t.
view() {
  media "$1" -i "$2" -t 6 -r 25 -c:v libx264 -preset ultrafast -crf 20 -g 25 \
    -vf "scale=1600:900,format=yuv420p,loop=-1:1,setpts=N/25/TB,crop=720:540:'$3':'$4'"
}

view common_valley.mp4 scene.png '200+t*50' 230
view common_coast.mp4 scene2.png 800 '350-t*50'
drawing common_lights.png 720x540 lights '#0b1e45' '#1f6f8f' '#bfe9ff'
drawing common_gold.png 440x260 plate 440 260 '#ffe9b0' '#d9a441' '#8c5a1c'
drawing common_frame_mask.png 440x260 rounded 440 260 0 26
drawing common_window_mask.png 440x260 rounded 440 260 8 20
drawing common_button.png 160x48 plate 160 48 '#2f6fb5' '#10295c'
drawing common_button_mask.png 160x48 rounded 160 48 0 24
drawing common_card_mask.png 200x120 rounded 200 120 0 12
media common_lake.png -i scene.png -vf scale=480:270
media common_cape.png -i scene2.png -vf scale=480:270

drawing memories2_paper.png 720x540 lights '#fbf1dc' '#dfbf94' '#b9824a'
drawing memories2_oval.png 320x220 oval
# An oval that opens in the first second and then ripples.
media memories2_iris.mp4 -f lavfi -i "color=s=192x128:r=25:d=6,format=gray,
  geq='clip((hypot(X/96-1,Y/64-1)-min(T,.8)+.03*sin(9*atan2(Y-64,X-96)+T*PI))*1600,0,255)'" \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast -crf 10

drawing festival_instruction.png 720x540 bunting
