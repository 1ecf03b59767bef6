# orvo_library(<name> DIR <folder> DEPS <libs...>)
# One static library per subsystem folder; its sources are the folder's .cpp files.
function(orvo_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orvo_test(<name> DIR <folder> DEPS <libs...> FIXTURES [core] [db] [gui|widgets] [LOCALES <loc...>])
# One GoogleTest executable per test folder. It links the layer it tests (DEPS) and only the
# fixtures that layer needs (FIXTURES, required, may be empty); every program gets the test
# main, child processes (TestChild.h) and readable Qt values (QtPrinters.h):
#   core     a temporary work folder (TempWorkDir.h), the recording user interface
#   db       each test on both database engines (DbTestEngines.h)
#   gui      a QGuiApplication instead of a QCoreApplication (painting, fonts, printing)
#   widgets  a QApplication instead of a QCoreApplication, Qt Test, screenshots (Screenshots.h)
# With LOCALES every test runs once per locale, its name prefixed with the locale; the test
# main sets the locale from --orvo-locale= (CTest's discovery of this CMake version cannot
# carry an environment list to the tests).
function(orvo_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LOCALES;FIXTURES" ${ARGN})
  if(NOT DEFINED ARG_FIXTURES AND NOT "FIXTURES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "orvo_test(${name}): name the fixtures of the tested layer, e.g. FIXTURES core db (or an empty FIXTURES)")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_executable(${name} ${sources})
  set(main orvo_testmain)
  set(fixtures "")
  foreach(fixture IN LISTS ARG_FIXTURES)
    if(fixture STREQUAL "widgets")
      set(main orvo_testmain_widgets)
    elseif(fixture STREQUAL "gui")
      set(main orvo_testmain_gui)
    elseif(fixture STREQUAL "core" OR fixture STREQUAL "db")
      list(APPEND fixtures orvo_testfix_${fixture})
    else()
      message(FATAL_ERROR "orvo_test(${name}): unknown fixtures '${fixture}' (core, db, gui, widgets)")
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${fixtures} ${main} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/fixtures/QtPrinters.h)
  if(ARG_LOCALES)
    foreach(loc IN LISTS ARG_LOCALES)
      gtest_discover_tests(${name}
        TEST_PREFIX "${loc}:"
        EXTRA_ARGS --orvo-locale=${loc}
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
    endforeach()
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
