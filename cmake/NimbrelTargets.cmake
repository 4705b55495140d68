# One static library per folder of src/, linking only the folders named as its
# dependencies. The include check in tests/ reads the layout recorded here.

set(NIMBREL_LAYOUT_FILE ${CMAKE_BINARY_DIR}/layout.txt)
file(WRITE ${NIMBREL_LAYOUT_FILE} "")

function(nimbrel_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  string(REPLACE "-" "_" name "${name}")
  set(${out} nimbrel_${name} PARENT_SCOPE)
endfunction()

# nimbrel_library(FOLDER model DEPS base LIBS Qt6::Core)
function(nimbrel_library)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS;LIBS" ${ARGN})
  nimbrel_target_name(${ARG_FOLDER} target)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  set(dep_targets "")
  foreach(dep IN LISTS ARG_DEPS)
    nimbrel_target_name(${dep} dep_target)
    list(APPEND dep_targets ${dep_target})
  endforeach()
  target_link_libraries(${target} ${scope} ${dep_targets} ${ARG_LIBS})
  file(APPEND ${NIMBREL_LAYOUT_FILE} "${ARG_FOLDER}:${ARG_DEPS}\n")
endfunction()

# nimbrel_tests(FOLDER model [LIBS ...] [LOCK name]): every .cpp of this tests/
# folder in one GoogleTest program, each test registered with CTest. Tests of
# programs that share a LOCK never run at the same time.
function(nimbrel_tests)
  cmake_parse_arguments(ARG "" "FOLDER;MAIN;LOCK" "LIBS" ${ARGN})
  nimbrel_target_name(${ARG_FOLDER} lib)
  string(REPLACE "nimbrel_" "test_" target ${lib})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT ARG_MAIN)
    set(ARG_MAIN nimbrel_test_main)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${lib} ${ARG_MAIN} nimbrel_test_support ${ARG_LIBS}
                        GTest::gtest GTest::gmock)
  set(lock "")
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${ARG_FOLDER}." DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 ${lock})
endfunction()
