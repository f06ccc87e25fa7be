set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises both inside its own standard library.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

# The same floating-point results on every machine; none of these changes a value.
add_compile_options(-ffp-contract=off -fno-math-errno -fno-trapping-math)

# Errors name their source file relative to the repository.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")

if(MINGW)
  # GCC cannot align the stack for AVX2 on Windows.
  add_compile_options(-Wa,-muse-unaligned-vector-move)
  # A host has none of the compiler's runtime DLLs.
  add_link_options(-static)
endif()

if(ZOLVAND_SANITIZERS)
  add_compile_options(-fsanitize=${ZOLVAND_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${ZOLVAND_SANITIZERS})
  if(ZOLVAND_SANITIZERS MATCHES fuzzer)
    # Tracing every comparison of a pixel loop costs most of the fuzzer's time and tells it nothing.
    add_compile_options(-fno-sanitize-coverage=trace-cmp)
  endif()
endif()

# Makes a shared library export what a version script lists and nothing else, not even the standard library's
# templates, and look for its dependencies beside itself.
function(export_only target script)
  if(WIN32)
    return() # a DLL exports only what is marked
  endif()
  cmake_path(ABSOLUTE_PATH script)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
  if(NOT ZOLVAND_SANITIZERS)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()
