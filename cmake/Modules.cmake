# One static library per source folder; every .cpp under the folder belongs to it,
# so adding a file never means editing a list. DEPS are part of the library's interface
# (their headers appear in its headers); PRIVATE_DEPS only serve its sources. FLAT takes
# the folder's own files and leaves its subfolders to their libraries.
function(sm_module name dir)
  cmake_parse_arguments(ARG "FLAT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_FLAT)
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  if(NOT srcs)
    # A folder that holds only headers so far still makes a linkable library.
    set(srcs "${CMAKE_BINARY_DIR}/empty_module.cpp")
    file(WRITE "${srcs}" "")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The game's folders as libraries game_<folder>, each linking the folders that
# src/game/modules.txt lets it include (tools/layers/check_includes.py holds every include
# to the same table), and "game", the top of src/game, linking them all. A backward edge
# still in the table (~dep) is linked too: static libraries that need each other are
# listed twice on the link line.
function(sm_game_modules table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" lines)
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES "^[ \t]*([a-z_-]+)[ \t]*:(.*)$")
      continue()
    endif()
    set(folder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" deps)
    if(folder STREQUAL "third-party")
      continue()
    endif()
    string(REPLACE "~" "" deps "${deps}")
    separate_arguments(deps)
    list(TRANSFORM deps PREPEND game_)
    list(TRANSFORM deps REPLACE "^game_game$" game)
    if(folder STREQUAL "game")
      sm_module(game game FLAT DEPS sdk engine ${deps})
    else()
      list(APPEND folders ${folder})
      sm_module(game_${folder} game/${folder} DEPS sdk engine ${deps})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(sm_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SM_ASSET_DIR="${SM_ASSET_DIR}"
                             SM_TEST_OUT="${CMAKE_BINARY_DIR}/test-output")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
