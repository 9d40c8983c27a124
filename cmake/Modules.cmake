# Each source folder is compiled once, position independent, into an object library (`<name>_obj`).
# The engine's folders are linked into one shared library, the game into another; the test programs,
# tools and benchmarks link those, so no program carries its own copy of the engine and the game.
# `<name>` itself stays the name to link: an interface library over the shared library that holds it.
# A helper can still build one module alone: `ninja <name>_obj`.
function(pt_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  # Module dependencies give their headers and outside libraries through their object libraries.
  set(deps)
  foreach(d ${M_DEPS})
    if(TARGET ${d}_obj)
      list(APPEND deps ${d}_obj)
    else()
      list(APPEND deps ${d})
    endif()
  endforeach()
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_obj PUBLIC ${deps})
  add_library(${name} INTERFACE)
endfunction()

# A shared library made of the named modules' objects; each module's name then links it.
function(pt_shared_library name)
  cmake_parse_arguments(S "" "" "MODULES;DEPS" ${ARGN})
  add_library(${name} SHARED)
  foreach(m ${S_MODULES})
    # Linking an object library directly puts its objects in the library and passes on its headers
    # and outside libraries.
    target_link_libraries(${name} PUBLIC ${m}_obj)
    target_link_libraries(${m} INTERFACE ${name})
  endforeach()
  target_link_libraries(${name} PUBLIC ${S_DEPS})
endfunction()

# Every object of the named modules linked straight into a program (the game itself ships as one
# self-contained executable). Static registration (components announce themselves from .cpp files)
# needs every object kept, which linking objects rather than archives gives.
function(pt_link_objects target)
  foreach(m ${ARGN})
    target_link_libraries(${target} PRIVATE ${m}_obj)
  endforeach()
endfunction()

# One GoogleTest program per test folder: tests/engine/core -> test_engine_core. ctest lists each of its
# tests on its own, or, with PT_TEST_SHARDS=N, runs each program as N shards.
set(PT_TEST_SHARDS 0 CACHE STRING "Run each test program as this many shard processes (0: one process per test)")
function(pt_test_dir dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" exe "test_${rel}")
  add_executable(${exe} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestEnv.cpp)
  # Fixtures are found from PT_TESTS_DIR, not __FILE__: a compiler cache shared between checkouts
  # (ccache's base_dir) makes __FILE__ relative to the build folder.
  target_compile_definitions(${exe} PRIVATE PT_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PT_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests" PT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # The test code itself is built unoptimised (it compiles in half the time); the engine and the game
  # it drives run optimised from the shared libraries.
  target_compile_options(${exe} PRIVATE -O0)
  if(PT_FUZZ)
    target_compile_options(${exe} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(PT_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the tests: under the sanitizers starting a
    # program costs more than most tests do, and a program's tests run one after another in it anyway
    # when it is started by hand.
    math(EXPR last "${PT_TEST_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${exe}/${i} COMMAND ${exe})
      set_tests_properties(${exe}/${i} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${PT_TEST_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  else()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

set(PT_ALL_LIBS pt_game pt_engine_runtime pt_engine_resources pt_engine_ui pt_engine_anim pt_engine_physics
    pt_engine_audio pt_engine_input pt_engine_render pt_engine_net pt_engine_platform pt_engine_core)

# Kept for the tools' build files: the libraries are shared now, so linking them is enough.
function(pt_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
