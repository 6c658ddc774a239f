# Installs the pinned art set into ART_DIR unless it is already there and
# whole, so builds after the first need no network. Run by the build's
# target 'artset' (cmake -P); writes ART_DIR/.stamp only when it installs.
#   -DART_DIR=... -DSOURCE_DIR=<this folder> -DNPM=<npm program>
set(package ${ART_DIR}/node_modules/@twemoji/svg/package.json)
file(READ ${SOURCE_DIR}/package.json wanted)
string(REGEX MATCH "\"@twemoji/svg\": \"([0-9.]+)\"" _ "${wanted}")
set(version ${CMAKE_MATCH_1})
# Whole = the package at the pinned version with as many pictures as it had
# when installed (the stamp holds that count).
file(GLOB svgs ${ART_DIR}/node_modules/@twemoji/svg/*.svg)
list(LENGTH svgs count)
if(EXISTS ${package} AND EXISTS ${ART_DIR}/.stamp)
  file(READ ${package} installed)
  file(READ ${ART_DIR}/.stamp stamped)
  if(installed MATCHES "\"version\": \"${version}\"" AND stamped STREQUAL "${count}")
    return()
  endif()
endif()
message(STATUS "Installing the vector art set @twemoji/svg ${version} into ${ART_DIR}")
file(MAKE_DIRECTORY ${ART_DIR})
file(COPY ${SOURCE_DIR}/package.json ${SOURCE_DIR}/package-lock.json DESTINATION ${ART_DIR})
execute_process(COMMAND ${NPM} ci --prefix ${ART_DIR} --no-audit --no-fund --prefer-offline --loglevel=error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm could not install the art set into ${ART_DIR} (status ${status}); "
    "the npm registry must be reachable once")
endif()
file(GLOB svgs ${ART_DIR}/node_modules/@twemoji/svg/*.svg)
list(LENGTH svgs count)
file(WRITE ${ART_DIR}/.stamp "${count}")
