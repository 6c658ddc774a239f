# The browser build, configured by ./web with emscripten's toolchain. The
# header-only libraries come from the machine's Debian packages: their folders
# are linked into the build tree, because adding /usr/include itself would put
# the host's C library in front of emscripten's.
set(web_inc ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_inc})
foreach(pair "nlohmann;/usr/include/nlohmann" "stb;/usr/include/stb")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing (install the Debian package: scripts/packages.sh)")
  endif()
  if(NOT EXISTS ${web_inc}/${name})
    file(CREATE_LINK ${target} ${web_inc}/${name} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_inc})
add_library(puppy_stb INTERFACE)
target_include_directories(puppy_stb SYSTEM INTERFACE ${web_inc}/stb)

# WebGL 2 (GLES 3 calls, our GLSL ES 1.00 shaders), memory that grows with the
# content pack's pictures, exceptions the standard library throws.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# emscripten's C++ library lacks the floating-point charconv the engine reads
# and writes numbers with; this header supplies it to every source.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/float_charconv.h>")
