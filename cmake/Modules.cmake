# Helpers that keep each folder's CMakeLists short: a module is every .cpp of
# one folder, built as a static library with the project's warning set.

set(QM_WARNINGS -Wall -Wextra -Werror)

# qm_module(NAME DIR [DEPS ...]): static library NAME from DIR/*.cpp (recursive).
function(qm_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  get_target_property(kind ${name} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  else()
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# qm_tests(NAME DIR [LIBS ...]): one test program from DIR/*.cpp (recursive),
# each test run as its own process so every test starts from program-start
# statics.
function(qm_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} qm_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  # The build folder reaches the tests as a definition: the discovered tests
  # take only one environment variable (a list there is cut at its first ';').
  target_compile_definitions(${name} PRIVATE QM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
