# The target `effect_names` offers "effect_names.h", which lists what the factories' tables hold, so that the
# tests and the benchmark take in a new effect by themselves; "effect_table.h" lists them as plain arrays.

function(read_effect_names factory out)
  set(source "${PROJECT_SOURCE_DIR}/framework/factories/${factory}.cpp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" text)
  string(REGEX MATCHALL "\"[A-Za-z0-9_]+\", New<" names "${text}")
  list(TRANSFORM names REPLACE ", New<" "")
  list(JOIN names ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

read_effect_names(ImageEffects VIDEO_EFFECT_NAMES)
read_effect_names(AudioEffects AUDIO_EFFECT_NAMES)
configure_file("${CMAKE_CURRENT_LIST_DIR}/effect_names.h.in" generated/effect_names.h @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/effect_table.h.in" generated/effect_table.h @ONLY)

add_library(effect_names INTERFACE)
target_include_directories(effect_names INTERFACE "${PROJECT_BINARY_DIR}/generated")
