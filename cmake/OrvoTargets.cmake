# orvo_library(<name> DIR <folder> DEPS <libs...>)
# One static library per subsystem folder; its sources are the folder's .cpp files.
function(orvo_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orvo_test(<name> DIR <folder> DEPS <libs...> [LOCALES <loc...>])
# One GoogleTest executable per test folder; with LOCALES every test runs once per locale.
# The test main sets the locale from --orvo-locale= (CTest's discovery of this CMake version
# cannot carry an environment list to the tests).
function(orvo_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LOCALES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orvo_testmain GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/fixtures/QtPrinters.h)
  if(NOT ARG_LOCALES)
    set(ARG_LOCALES C)
  endif()
  foreach(loc IN LISTS ARG_LOCALES)
    gtest_discover_tests(${name}
      TEST_PREFIX "${loc}:"
      EXTRA_ARGS --orvo-locale=${loc}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
