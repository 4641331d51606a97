# vrek_module(<name> [RECURSE] [DIR <dir>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A static library of the .cpp files in the <dir>s (default: the current source dir; with
# RECURSE their subfolders too), or an interface library while they have no sources.
function(vrek_module name)
  cmake_parse_arguments(M "RECURSE" "" "DIR;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(srcs "")
  foreach(dir ${M_DIR})
    if(M_RECURSE)
      file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    else()
      file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    endif()
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# vrek_test(<name> [DIR <dir>] DEPS <targets>... [PROGRAM_SUITES <suites>...])
# One GoogleTest program of the test files in <dir>, registered with CTest. The cases of
# the PROGRAM_SUITES start the built program and play it: they carry the label "program",
# so that `ctest -LE program` runs everything else.
function(vrek_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS;PROGRAM_SUITES" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock vrek_test_main)
  if(VREK_SANITIZE)
    # The sanitizer options the program runs with (see the file) hold for its tests too.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/App/Program/SanitizerDefaults.cpp)
  endif()
  # One variable only: gtest_discover_tests passes PROPERTIES on as name/value pairs and
  # splits a list value. The test main picks the silent sound driver itself.
  set(env "VREK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT T_PROGRAM_SUITES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
    return()
  endif()
  list(TRANSFORM T_PROGRAM_SUITES APPEND ".*" OUTPUT_VARIABLE suites)
  list(JOIN suites ":" suites)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${suites}"
    PROPERTIES ENVIRONMENT "${env}")
  # The whole-program runs take minutes each (far more instrumented): a high cost makes a
  # parallel ctest start them first, so none is left running alone at the end.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${suites}"
    PROPERTIES LABELS program COST 1000 ENVIRONMENT "${env}")
endfunction()
