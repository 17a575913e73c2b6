# qv_add_suite_tests(<target>)
# Registers the GoogleTest cases of <target> with CTest, one CTest test per suite: each runs the
# program once with --gtest_filter=<suite>.*, its cases one after another in one process, as a
# GoogleTest program runs them. A case of its own process cost 30-70 ms of CPU before its first
# line ran (the dynamic loader relocating Qt, the application object, the test fonts), which over
# the 5,500 cases of the suite was a sixth of the tests' CPU; the 1,180 suites keep most of the
# parallelism, and the test main resets the services around every case (tests/support/TestMain.h).
#
# The cases are listed when CTest runs (as gtest_discover_tests' PRE_TEST mode does), again only
# after the program has been rebuilt, by the script mode of this file. A suite's name is its CTest
# name; where two programs have a suite of one name, the second is named <suite>@<program>.
# Run one case alone with the program itself: tests/test_core --gtest_filter=Suite.Case.

if(QV_SUITE_LIST)
  # Script mode, at CTest time: lists the cases of QV_SUITE_EXE and writes the add_test() calls of
  # its suites to QV_SUITE_OUT.
  if(NOT DEFINED ENV{QT_QPA_PLATFORM})
    set(ENV{QT_QPA_PLATFORM} offscreen)
  endif()
  execute_process(COMMAND "${QV_SUITE_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${QV_SUITE_DIR}"
                  TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
  get_filename_component(program "${QV_SUITE_EXE}" NAME)
  set(script "# Made by cmake/QvSuiteTests.cmake from ${program} --gtest_list_tests.\n")
  if(NOT rc EQUAL 0)
    # The program cannot list its cases: a test that fails with what it printed stands in for them.
    string(REPLACE "]=]" "] =]" said "${rc}: ${listing}${errors}")
    string(APPEND script "add_test([==[${program}.listing]==] \"${CMAKE_COMMAND}\" -E echo [=[${program} --gtest_list_tests failed with ${said}]=])\n"
                         "set_tests_properties([==[${program}.listing]==] PROPERTIES WILL_FAIL TRUE)\n")
    file(WRITE "${QV_SUITE_OUT}" "${script}")
    return()
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "(^|/)DISABLED_")
        set(suite "")
      endif()
    elseif(suite AND line MATCHES "^  ([^ ]+)")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
        if(NOT DEFINED cases_${suite})
          list(APPEND suites "${suite}")
          set(cases_${suite} 0)
        endif()
        math(EXPR cases_${suite} "${cases_${suite}} + 1")
      endif()
    endif()
  endforeach()
  foreach(suite IN LISTS suites)
    # A suite's time limit only ends a hang: five minutes, and one more for each case after the
    # first (the cases of a suite run one after another), thirty at most.
    math(EXPR timeout "300 + 60 * (${cases_${suite}} - 1)")
    if(timeout GREATER 1800)
      set(timeout 1800)
    endif()
    string(APPEND script
      "qv_suite_test_name(name [==[${suite}]==] [==[${program}]==])\n"
      "add_test(\"\${name}\" \"${QV_SUITE_EXE}\" [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties(\"\${name}\" PROPERTIES WORKING_DIRECTORY \"${QV_SUITE_DIR}\" TIMEOUT ${timeout}"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endforeach()
  file(WRITE "${QV_SUITE_OUT}" "${script}")
  return()
endif()

set(QV_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(qv_add_suite_tests target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(out "${dir}/${target}_suites.cmake")
  set(include_file "${dir}/${target}_suites_include.cmake")
  set(exe "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"# Made by cmake/QvSuiteTests.cmake: the suites of ${target}, listed again after each build.
if(NOT COMMAND qv_suite_test_name)
  # The CTest name of a suite: its own, or <suite>@<program> where another program took it.
  macro(qv_suite_test_name var suite program)
    list(FIND QV_SUITE_TEST_NAMES \"\${suite}\" qv_suite_taken)
    if(qv_suite_taken GREATER -1)
      set(\${var} \"\${suite}@\${program}\")
    else()
      set(\${var} \"\${suite}\")
    endif()
    list(APPEND QV_SUITE_TEST_NAMES \"\${suite}\")
  endmacro()
endif()
if(EXISTS \"${exe}\")
  if(NOT EXISTS \"${out}\" OR \"${exe}\" IS_NEWER_THAN \"${out}\" OR \"${QV_SUITE_TESTS_SCRIPT}\" IS_NEWER_THAN \"${out}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DQV_SUITE_LIST=ON \"-DQV_SUITE_EXE=${exe}\" \"-DQV_SUITE_DIR=${dir}\"
                            \"-DQV_SUITE_OUT=${out}\" -P \"${QV_SUITE_TESTS_SCRIPT}\" RESULT_VARIABLE qv_suite_rc)
    if(NOT qv_suite_rc EQUAL 0)
      file(WRITE \"${out}\" \"add_test(${target}.listing \\\"${CMAKE_COMMAND}\\\" -E false)\\n\")
    endif()
  endif()
  include(\"${out}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
