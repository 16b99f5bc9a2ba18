# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Qt-free core's tests, tests/tst_<name>.cpp in doctest: the same sources
# natively (tests/CMakeLists.txt) and as WebAssembly under Node
# (tests/wasm/CMakeLists.txt). The including project has the layers' targets,
# abstand_warnings and a target doctest::doctest; a WebAssembly build also
# abstand_node_program.

add_library(core_test_main STATIC "${CMAKE_CURRENT_LIST_DIR}/core_main.cpp")
target_link_libraries(core_test_main PUBLIC doctest::doctest)
target_include_directories(core_test_main PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
set_target_properties(core_test_main PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# The target core_tests builds them all and nothing else, for a build that
# runs the core's tests alone (debian/rules).
add_custom_target(core_tests)

# abstand_core_test(name libs...): tst_<name>.cpp as the CTest test <name>,
# labelled core (scripts/cross-test runs these on aarch64).
function(abstand_core_test name)
  add_executable(tst_${name} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tst_${name}.cpp")
  add_dependencies(core_tests tst_${name})
  abstand_warnings(tst_${name})
  # Plain C++: nothing for Qt's generators.
  set_target_properties(tst_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(tst_${name} PRIVATE core_test_main ${ARGN})
  set(options)
  if(EMSCRIPTEN)
    abstand_node_program(tst_${name})
    # Node's stdout counts as a terminal even when CTest reads it.
    set(options --no-colors)
  endif()
  add_test(NAME ${name} COMMAND tst_${name} ${options})
  set_tests_properties(${name} PROPERTIES LABELS core)
endfunction()

abstand_core_test(fpu fpu)
abstand_core_test(numtext numtext)
abstand_core_test(calc calc)
abstand_core_test(exact exact)
abstand_core_test(worksheet worksheet)
abstand_core_test(loesungsweg worksheet)
# Extended against the x87 unit, bit for bit: skipped where long double is
# another format, and not built as WebAssembly, which has none.
if(NOT EMSCRIPTEN)
  abstand_core_test(extended numtext)
endif()
