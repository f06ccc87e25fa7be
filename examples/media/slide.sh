# The slide show's snapshots, cut from the two landscapes, and the black picture that ends it.

# usage: snapshot NAME PICTURE WIDTH:HEIGHT:X:Y [FILTER]
snapshot() {
  media "slide_$1.png" -i "$2" -vf "crop=$3${4:+,$4}" -compression_level 2
}

snapshot lake scene.png 1060:795:860:120
snapshot farm scene.png 880:660:0:300
snapshot lighthouse scene2.png 960:720:960:130
snapshot sunset scene2.png 1120:630:60:400
snapshot balloon scene.png 660:880:880:60 transpose=cclock # as a camera on its side stores it
snapshot peaks scene.png 800:600:380:270 vflip
snapshot sail scene2.png 800:600:40:420
media slide_black.png -f lavfi -i color=black:720x540 -frames:v 1
