# One library per source folder: every .cpp under DIR, public headers found from src/.
# A folder with no sources yet becomes an interface library so that dependants still link.
set(TREADFIRE_MODULES "" CACHE INTERNAL "")

function(treadfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

option(TREADFIRE_TSAN "Build with the thread sanitizer (for the platform services' thread tests)" OFF)
if(TREADFIRE_SANITIZE AND TREADFIRE_TSAN)
  message(FATAL_ERROR "TREADFIRE_SANITIZE and TREADFIRE_TSAN cannot be combined: use two build folders")
endif()
if(TREADFIRE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(TREADFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(treadfire_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    # Object libraries: every object file reaches the executables, so components that only data
    # files name still register themselves.
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    treadfire_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(TREADFIRE_MODULES ${TREADFIRE_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# One GoogleTest program per test folder: tests/<dir>/*.cpp linked with the given libraries.
function(treadfire_test_folder name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  treadfire_link_all(${name})
  target_compile_definitions(${name} PRIVATE TREADFIRE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  treadfire_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Links every module's object files into an executable (modules are object libraries: nothing is
# dropped, so registrations in files that no code references still run).
function(treadfire_link_all target)
  target_link_libraries(${target} PRIVATE ${TREADFIRE_MODULES})
endfunction()
