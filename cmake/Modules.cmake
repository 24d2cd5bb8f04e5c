# One library per source folder: every .cpp under DIR, public headers found from src/.
# A folder with no sources yet becomes an interface library so that dependants still link.
#
# The module graph: each module names the modules it uses (and the outside libraries it links). A
# module may use only modules declared before it, so the graph has no cycles. The declarations are
# written to BUILD/modules.txt, from which scripts/check_modules.py checks every include of src/
# (the `module_check` step of the build and the test of the same name) and
# scripts/module_graph_doc.py writes the graph into docs/architecture.md.
set(TREADFIRE_MODULES "" CACHE INTERNAL "")
# The modules that ship in the game (the treadfire executable and the browser build): every module
# but the development ones (treadfire_development_module).
set(TREADFIRE_GAME_MODULES "" CACHE INTERNAL "")
set_property(GLOBAL PROPERTY TREADFIRE_MODULE_GRAPH "")

# Warnings are errors only when asked (scripts/build and CI do): another compiler version's new
# warnings must not stop a user's own build.
function(treadfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TREADFIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

option(TREADFIRE_TSAN "Build with the thread sanitizer (for the platform services' thread tests)" OFF)
if(TREADFIRE_SANITIZE AND TREADFIRE_TSAN)
  message(FATAL_ERROR "TREADFIRE_SANITIZE and TREADFIRE_TSAN cannot be combined: use two build folders")
endif()
if(TREADFIRE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A fuzzing configuration instruments every module for coverage and the sanitizers, so that the
# targets linking them (the scene-data reader) find their way through the engine too. With
# TREADFIRE_SANITIZE as well (scripts/build-sanitized) the test programs link the same objects:
# outside a fuzz target the counters are plain memory and the comparison hooks are the sanitizer
# runtime's empty defaults, so one build serves both.
if(TREADFIRE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TREADFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: a target's sources are compiled several to a unit, so that the headers they share
# (GoogleTest's, the engine's, the standard library's, fmt's) are parsed, and their templates
# compiled, once per unit instead of once per file: eight test files to a unit compile in about a
# third of their time one by one. Every module and test program is built so. Each file must still
# stand on its own (its own includes; helpers of its anonymous namespace named so that they do not
# meet another file's, or shared): -DTREADFIRE_UNITY=OFF builds file by file, as the
# thread-sanitizer stage of CI does.
option(TREADFIRE_UNITY "Compile modules and test programs several source files to a unit" ON)
# The units are written here rather than by CMake's UNITY_BUILD, whose units include each file by
# its absolute path: those differ in every clone, so the compiler cache could only match them after
# preprocessing each unit again. These include files by their path in the checkout (through
# -I<checkout>), the same text in every clone.
function(treadfire_unity target)
  if(NOT TREADFIRE_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(units "")
  set(batch "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL 8)
      set(unit ${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "// Written by CMake (treadfire_unity).\n${batch}" @ONLY)
      list(APPEND units ${unit})
      math(EXPR index "${index} + 1")
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    set(unit ${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// Written by CMake (treadfire_unity).\n${batch}" @ONLY)
    list(APPEND units ${unit})
  endif()
  set_target_properties(${target} PROPERTIES SOURCES "${units}")
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# treadfire_declare_module(NAME DIR USES...): records NAME (the sources under DIR) and the modules
# it uses in the graph. Items of USES that are not modules (outside libraries) are left out; a name
# that looks like one of our modules but is not declared yet is an error.
function(treadfire_declare_module name dir)
  set(uses "")
  foreach(item IN LISTS ARGN)
    if(item IN_LIST TREADFIRE_MODULES)
      list(APPEND uses ${item})
    elseif(item MATCHES "^(game|runtime)_")
      message(FATAL_ERROR "module ${name} uses ${item}, which is not declared before it: modules are "
        "declared bottom-up, so that the graph has no cycles")
    endif()
  endforeach()
  list(JOIN uses " " uses_text)
  set_property(GLOBAL APPEND_STRING PROPERTY TREADFIRE_MODULE_GRAPH "${name}\t${dir}\t${uses_text}\n")
  set_property(GLOBAL PROPERTY TREADFIRE_USES_${name} ${uses})
endfunction()

# treadfire_modules_closure(OUT MODULES...): MODULES and every module they use, directly or not, in
# declaration order.
function(treadfire_modules_closure out)
  set(wanted "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending item)
    if(NOT item IN_LIST TREADFIRE_MODULES)
      message(FATAL_ERROR "${item} is not a module with a library (cmake/Modules.cmake declares them)")
    endif()
    if(NOT item IN_LIST wanted)
      list(APPEND wanted ${item})
      get_property(uses GLOBAL PROPERTY TREADFIRE_USES_${item})
      list(APPEND pending ${uses})
    endif()
  endwhile()
  set(ordered "")
  foreach(module IN LISTS TREADFIRE_MODULES)
    if(module IN_LIST wanted)
      list(APPEND ordered ${module})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# treadfire_link_modules(TARGET ITEMS...): links the object files of the modules among ITEMS and of
# every module they use (object files reach only a target that names their library itself, hence
# the closure); the other ITEMS (treadfire_app, outside libraries) are linked as they are.
function(treadfire_link_modules target)
  set(modules "")
  set(others "")
  foreach(item IN LISTS ARGN)
    if(item IN_LIST TREADFIRE_MODULES OR item MATCHES "^(game|runtime)_")
      list(APPEND modules ${item})
    else()
      list(APPEND others ${item})
    endif()
  endforeach()
  treadfire_modules_closure(modules ${modules})
  target_link_libraries(${target} PRIVATE ${others} ${modules})
endfunction()

# treadfire_module(NAME DIR USES...): a module of the graph and its library.
function(treadfire_module name dir)
  treadfire_declare_module(${name} ${dir} ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    # Object libraries: every object file reaches the executables, so components that only data
    # files name still register themselves.
    add_library(${name} OBJECT ${sources})
    treadfire_unity(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    treadfire_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(TREADFIRE_MODULES ${TREADFIRE_MODULES} ${name} CACHE INTERNAL "")
  set(TREADFIRE_GAME_MODULES ${TREADFIRE_GAME_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# treadfire_development_module(NAME DIR USES...): a module of the graph that only the tests, the
# benchmarks and the tools link (development scenes); the game does not ship it.
function(treadfire_development_module name dir)
  treadfire_module(${name} ${dir} ${ARGN})
  set(game ${TREADFIRE_GAME_MODULES})
  list(REMOVE_ITEM game ${name})
  set(TREADFIRE_GAME_MODULES ${game} CACHE INTERNAL "")
endfunction()

# After the last module: writes BUILD/modules.txt, adds the check of every include (the module
# graph, declared uses with no include behind them, heavy headers reached from light ones) to the
# build (it runs again whenever a source file changes) and to the tests, and the target `module_graph_doc`
# that writes the graph into docs/architecture.md (a test checks that the page is current).
function(treadfire_module_graph_done)
  get_property(graph GLOBAL PROPERTY TREADFIRE_MODULE_GRAPH)
  file(WRITE ${CMAKE_BINARY_DIR}/modules.txt
    "# Written by CMake from the treadfire_module declarations: NAME<tab>FOLDER<tab>USES\n${graph}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TREADFIRE_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  # Light headers (cmake/light_headers.txt) are checked in the same pass: no heavy header (fmt's
  # formatters, the JSON library, SDL) may become reachable from one.
  set(light_headers ${CMAKE_SOURCE_DIR}/cmake/light_headers.txt)
  set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_modules.py
    --graph ${CMAKE_BINARY_DIR}/modules.txt --root ${CMAKE_SOURCE_DIR} --light-headers ${light_headers})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/module_check.stamp
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/module_check.stamp
    DEPENDS ${checked} ${CMAKE_SOURCE_DIR}/scripts/check_modules.py ${CMAKE_BINARY_DIR}/modules.txt ${light_headers}
    COMMENT "Checking the includes of src/ against the module graph and the light headers"
    VERBATIM)
  add_custom_target(module_check ALL DEPENDS ${CMAKE_BINARY_DIR}/module_check.stamp)
  add_test(NAME module_check COMMAND ${check})

  set(doc ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/module_graph_doc.py
    --graph ${CMAKE_BINARY_DIR}/modules.txt --doc ${CMAKE_SOURCE_DIR}/docs/architecture.md)
  add_custom_target(module_graph_doc COMMAND ${doc} COMMENT "Writing the module graph into docs/architecture.md" VERBATIM)
  add_test(NAME module_graph_doc_current COMMAND ${doc} --check)
endfunction()

# One GoogleTest program per test folder: tests/<dir>/*.cpp (every file, found anew at each build)
# linked with the object files of MODULES and of every module they use, and nothing else, so that
# a test of the runtime compiles and links none of the game. A folder whose tests load shipped
# scenes or templates names the modules of every component those files name: components register
# themselves from their own object files, and an unknown one is refused when the file is read.
#   treadfire_test_folder(NAME DIR MODULES...)
function(treadfire_test_folder name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARGN)
    message(FATAL_ERROR "treadfire_test_folder(${name} ${dir}): name the modules its tests need")
  endif()
  add_executable(${name} ${sources})
  treadfire_unity(${name})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest GTest::gtest_main GTest::gmock)
  treadfire_link_modules(${name} ${ARGN})
  treadfire_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Links every module's object files into an executable (modules are object libraries: nothing is
# dropped, so registrations in files that no code references still run): tests, benchmarks, tools.
function(treadfire_link_all target)
  target_link_libraries(${target} PRIVATE ${TREADFIRE_MODULES})
endfunction()

# Links the object files of every module that ships (all but the development modules): the game.
function(treadfire_link_game target)
  target_link_libraries(${target} PRIVATE ${TREADFIRE_GAME_MODULES})
endfunction()
