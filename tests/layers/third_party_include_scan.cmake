# Every third-party header the engine wraps is included only in the backend folder that wraps
# it (engine/<module>/<library>/). The one exception is the frame-list reader, which parses
# its XML with pugixml: a parser, not a platform.
#   cmake -DSOURCE_DIR=... -P this
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
     ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)
set(found "")
foreach(f ${sources})
  if(f MATCHES "^engine/[a-z]+/(sdl|chipmunk|sqlite|null)/" OR f STREQUAL "engine/resources/Plist.cpp")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|SDL2/|chipmunk|sqlite3|pugixml|jni|png|zlib)")
  foreach(l ${lines})
    string(APPEND found "  ${f}: ${l}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "third-party headers outside the backend folders:\n${found}")
endif()
message(STATUS "third-party headers appear only in the backend folders")
