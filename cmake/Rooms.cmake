# Each room of src/ is one library. A room sees its own headers and those of
# the rooms it links, and nothing else: its include root holds a single link
# to its own folder, so a header of a room above is simply not found.

function(vellora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wimplicit-fallthrough -Werror
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
    # GCC 12 at -O3 reports overlapping copies inside std::string's own
    # operator+ (its bug 105329), which would fail Release builds.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# vellora_room(NAME SOURCES ... [DEPENDS rooms-and-libraries ...])
function(vellora_room name)
  cmake_parse_arguments(ROOM "" "" "SOURCES;DEPENDS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/rooms/${name}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${name}" SYMBOLIC)
  add_library(vellora_${name} STATIC ${ROOM_SOURCES})
  add_library(vellora::${name} ALIAS vellora_${name})
  target_include_directories(vellora_${name} PUBLIC "$<BUILD_INTERFACE:${root}>")
  target_link_libraries(vellora_${name} PUBLIC ${ROOM_DEPENDS})
  vellora_warnings(vellora_${name})
endfunction()
