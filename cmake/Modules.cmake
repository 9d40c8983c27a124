# One static library per source folder, so that a change in one folder rebuilds only its own library
# and a helper can build one module without the rest.
function(pt_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One GoogleTest program per test folder: tests/engine/core -> test_engine_core.
function(pt_test_dir dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" exe "test_${rel}")
  add_executable(${exe} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestEnv.cpp)
  target_compile_definitions(${exe} PRIVATE PT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Fixtures are found from the source tree, not __FILE__, which a compiler cache may make relative.
  target_compile_definitions(${exe} PRIVATE PT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  pt_link_whole(${exe} ${T_LIBS})
  target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Static registration (components announce themselves from .cpp files) needs every object file of our
# libraries kept in the executable.
set(PT_ALL_LIBS pt_game pt_engine_runtime pt_engine_resources pt_engine_ui pt_engine_anim pt_engine_physics
    pt_engine_audio pt_engine_input pt_engine_render pt_engine_platform pt_engine_core)
function(pt_link_whole target)
  set(files)
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND files "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${ARGN})
endfunction()
