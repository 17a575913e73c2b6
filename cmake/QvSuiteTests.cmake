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

# What a test holds at its peak, for ctest's resource allocation. ./test offers the memory the
# machine has available (less a reserve) as a resource "memory" in units of 100 MB, and every test
# asks for the units of its kind (RESOURCE_GROUPS memory:<units>), so ctest starts a test only
# while it fits beside those running. The kinds, by what a test runs beside its own program:
#   unit     nothing
#   backend  the back end as a process (its source uses tests/support's BackendProcess, directly or
#            through a fixture header)
#   terminal a back-end suite that runs the terminal as well: its program (the source names
#            terminalExe()) or its main window in the test program (app/QVAppDelegate.h,
#            app/QVMainWindowCtr.h)
#   market   the back end's market built in the test program itself
#   large    either of those with the market of real size (the "full" universe, UniverseSize::Full)
#   road     tests/e2e: terminal, back end and a private display (the short roads)
#   longroad the same for the long roads: the terminal's road (one of its cases starts the back end
#            with the market of real size) and the screen walks (every screen, the web pages too)
# Peak resident memory, summed over a test's processes (its program, its back end, a web engine's
# helpers), sampled every 0.1-0.5 s on 1 January 2027 on a 15-core machine under other work (load
# 5-40); the largest seen (and the 95th percentile), with the number of tests sampled. The first
# address figures are the whole suite but the roads (ctest -LE e2e, 4 at a time), the second (and
# the roads) ./test's run of 972 of its 1,274 tests, 8 at a time in 8 GB; the thread figures are
# the whole suite but the roads, 8 at a time in 4 GB (the full-size suites alone):
#              plain            address (ASan+UBSan)                        thread (TSan)
#   unit       127 MB (40)      1,606 (1,223) MB (796); 1,528 (1,178) (638)  814 (214) MB (458)
#   backend    227 MB (36)      3,341 (2,112) MB (256); 2,756 (2,529) (24)   1,241 (815) MB (108)
#   terminal   (with backend)   3,341 (with backend; TerminalSmoke, MainWindowLogin the largest)
#   market     616 MB (3)       2,182 (1,499) MB (83); 1,489 (1,308) (28)    1,495 MB (69)
#   large      868 MB (16)      3,294 (3,294) MB (16); 2,502 (2,474) (7)     5,400 MB (3)
#   road       916 MB (2)       4,893 (4,568) MB (20)                        4,375 (4,252) MB (28)
# (The ASan roads: the four screen walks 4.2-4.9 GB, 660-790 s each, terminal up to 2.5 GB, back
# end 1.3 GB, driver 0.6 GB; the terminal road 3.8 GB, 564 s; the short roads 10-110 s. The
# largest back-end suites of the address build start the terminal as well: TerminalSmoke,
# MainWindowLogin. The thread build's full-size suites: HkIndexWeights 5.4 GB, IndexBreadth 3.2
# GB; its in-program markets of test size stay under 1.5 GB, LiveModel the largest.)
# A third address run, ./test's whole suite 12 at a time in 15.2 GB with two roads at once (2 January
# 2027, load 7-33, sampled every 0.5 s), stayed inside these units: unit 1,601 (1,242) MB (594),
# backend 2,242 (1,899) (236), terminal 2,793 (2,625) (9), market 1,680 (1,343) (72), large 3,013
# (2,631) (20), road 4,339 (4,257) (20); the whole run at most 10.5 GB.
# The thread roads (2 January 2027, ./test with JOBS=5, 10 at a time in 9 GB, then the roads
# again after their mends, one or two at a time; load 4-20, sampled every 0.5 s): the screen
# walks at 1920x1080 4.2 GB, 1,050-1,260 s each, at 1366x768 4.0 GB, 880 s; the terminal road 4.4 GB,
# its own tests 440 s once their waits were mended (1,703 s before, 1,417 of them in a wait that
# ran out); the short roads 1.3-2.2 GB, 11-133 s. The same ./test run's other tests (1,249 of the
# 1,289 ended before it was stopped: all but the full-size suites, whose 54 units do not fit
# beside a road's 55 in 90 (nor beside its measured 44), so they waited behind the roads, and the
# roads after the first two) stayed inside the units: unit 611 (236) MB (394), backend and
# terminal 1,344 (897) (227; MainWindowLogin the largest), market 1,503 (960) (74).
# Under the sanitizers a program's own image is most of a small test: 0.4-0.5 GB of an ASan test
# program is its mapped code (shared by the tests of one program that run at once) and 0.4-0.75 GB
# the sanitizer's data for it. The units are the largest figure rounded up to 100 MB. Under
# address the back-end suites that do not run the terminal stay under 2.8 GB (the second run's
# largest; the first run's 3.3 GB were the suites running the terminal), so they ask for 28 units
# and the terminal kind for the 34 that all back-end suites asked before; in the other builds the
# two kinds ask alike.
# The plain roads again (4 January 2027, one at a time on two processors beside other work,
# sampled every 0.25 s). A resident sum counts the files a road's programs map in common (Qt's
# libraries, the web engine's, the programs' own code) once for each of the four to six of them,
# while the memory group a run is held in charges a page once, to whichever test maps it first,
# and every road maps the same files: a road asks for what its programs hold of their own
# (anonymous and shared memory), the largest seen rounded up, and the files they map (those of
# the terminal, the largest, 0.14-0.16 GB resident) come under ./test's reserve. Resident sum /
# their own memory:
#   road     810 / 287 MB NewsF10Road (the web engine's pages), 672 / 228 DayEventsRoad (the
#            same), 503 / 257 StrategyRoad, the others below 500 MB resident
#   longroad 1,196 / 657 MB the 1920x1080 dark walk, 1,225 / 611 the 1366x768 white one; 793 / 585
#            the terminal's road (its case on the market of real size: a back end of 538 MB)
# So two long roads, or a long road and two short ones, fit in the 1.4 GB that ./test offers in
# a 3 GB memory group after a build (the 916 MB a road asked before let one run at a time). The
# 22 roads by ./test in such a group, 1.4 GB offered, on two processors: 21:33 (one at a time, the
# sum of their times alone is some 50 minutes), every road inside its figure (the walks' own
# memory 577-643 MB, the short roads' 163-283), the group at most 1,349 MB, never at its limit.
# ./test's reserve (a fifth of what is available, at least 1 GB) covers the rounding, the
# samples missed and the files the tests map.
set(QV_TEST_KINDS unit backend terminal market large road longroad)
# The figure of <kind> in the build's row of the table its caller holds (the lists plain, address
# and thread, a column per kind of QV_TEST_KINDS).
function(qv_test_kind_figure kind sanitize out)
  if(NOT sanitize MATCHES "^(address|thread)$")
    set(sanitize plain)
  endif()
  list(FIND QV_TEST_KINDS ${kind} column)
  if(column EQUAL -1)
    message(FATAL_ERROR "no test kind '${kind}' (${QV_TEST_KINDS})")
  endif()
  list(GET ${sanitize} ${column} figure)
  set(${out} ${figure} PARENT_SCOPE)
endfunction()

function(qv_test_memory_units kind sanitize out)
  #              unit backend terminal market large road longroad
  set(plain        2      3      3        7     9   3        7)
  set(address     17     28     34       22    33   49       49)
  set(thread       9     13     13       15    54   44       44)
  qv_test_kind_figure(${kind} "${sanitize}" units)
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# How many times the plain build's time limit a test of <kind> gets in a build (see the limit in
# the script mode below). A suite of the full-size market builds that market for each case: on two
# processors shared with seven other tests a case took 110-300 s (IndexFiguresBackend 540 s and
# MarketDayPlausibilityNewYork 300 s ran out mid-case, 70 s and 65 s on the same two processors
# with fewer beside them), so even the plain build gives it twice the limit.
function(qv_test_time_factor kind sanitize out)
  #              unit backend terminal market large road longroad
  set(plain        1      1      1        1     2    1    1)
  set(address      2      2      2        2     3    2    2)
  set(thread       2      2      2        4     4    3    3)
  qv_test_kind_figure(${kind} "${sanitize}" factor)
  set(${out} ${factor} PARENT_SCOPE)
endfunction()

# The suites of the listed sources by what they run beside their own program: out_backend those that
# start the back end (a source that names BackendProcess or includes a header of tests/ that does,
# directly or through another one), out_market those that build the back end's market in the test
# program itself, out_terminal those of out_backend that run the terminal as well, out_large those
# of either that ask for the market of real size.
function(qv_backend_suites sources tests_root out_backend out_terminal out_market out_large)
  file(GLOB_RECURSE headers "${tests_root}/*.h")
  set(marked "")
  set(pattern "BackendProcess")
  set(grew TRUE)
  while(grew)
    set(grew FALSE)
    foreach(header IN LISTS headers)
      list(FIND marked "${header}" known)
      if(known EQUAL -1)
        file(STRINGS "${header}" hit REGEX "${pattern}" LIMIT_COUNT 1)
        if(hit)
          list(APPEND marked "${header}")
          get_filename_component(name "${header}" NAME)
          string(REPLACE "." "\\." name "${name}")
          string(APPEND pattern "|[/\"]${name}\"")
          set(grew TRUE)
        endif()
      endif()
    endforeach()
  endwhile()
  foreach(kind backend terminal market large)
    set(${kind} "")
  endforeach()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" starts REGEX "${pattern}" LIMIT_COUNT 1)
    file(STRINGS "${source}" builds REGEX "#include \"backend/(BackendServer|market/SimulatedMarket)\\.h\"" LIMIT_COUNT 1)
    if(starts OR builds)
      file(STRINGS "${source}" lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+")
      set(found "")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\([ \t]*([A-Za-z0-9_]+).*" "\\2" suite "${line}")
        list(APPEND found "${suite}")
      endforeach()
      file(STRINGS "${source}" full REGEX "growToFullUniverse|UniverseSize::Full|\"full\"" LIMIT_COUNT 1)
      if(full)
        list(APPEND large ${found})
      elseif(builds)
        list(APPEND market ${found})
      else()
        file(STRINGS "${source}" terminal_too REGEX "terminalExe\\(|#include \"app/(QVAppDelegate|QVMainWindowCtr)\\.h\"" LIMIT_COUNT 1)
        if(terminal_too)
          list(APPEND terminal ${found})
        else()
          list(APPEND backend ${found})
        endif()
      endif()
    endif()
  endforeach()
  foreach(kind backend terminal market large)
    list(REMOVE_DUPLICATES ${kind})
  endforeach()
  set(${out_backend} "${backend}" PARENT_SCOPE)
  set(${out_terminal} "${terminal}" PARENT_SCOPE)
  set(${out_market} "${market}" PARENT_SCOPE)
  set(${out_large} "${large}" PARENT_SCOPE)
endfunction()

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
  foreach(kind backend terminal market large)
    set(${kind}_suites "")
  endforeach()
  if(EXISTS "${QV_SUITE_SOURCES}")
    file(STRINGS "${QV_SUITE_SOURCES}" sources)
    qv_backend_suites("${sources}" "${QV_SUITE_TESTS_ROOT}" backend_suites terminal_suites market_suites large_suites)
  endif()
  foreach(kind unit backend terminal market large)
    qv_test_memory_units(${kind} "${QV_SUITE_SANITIZE}" ${kind}_units)
  endforeach()
  foreach(suite IN LISTS suites)
    # A parameterised suite is listed as <instantiation>/<suite>.
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    set(units ${unit_units})
    set(kind unit)
    foreach(candidate backend terminal market large)
      list(FIND ${candidate}_suites "${bare}" found)
      if(found GREATER -1)
        set(units ${${candidate}_units})
        set(kind ${candidate})
      endif()
    endforeach()
    # A suite's time limit only ends a hang: five minutes, and one more for each case after the
    # first (the cases of a suite run one after another), thirty at most. The sanitizer builds run
    # the same work several times slower, and most so where a test builds a market of its own: the
    # limit grows by the build's factor for the kind (measured under ThreadSanitizer with other
    # work on the machine: HkIndexWeights 727 s and IndexFiguresBackend 589 s, four cases each
    # building the market of real size, against a limit of 480 s; 28 s and 48 s in the plain
    # build).
    math(EXPR timeout "300 + 60 * (${cases_${suite}} - 1)")
    if(timeout GREATER 1800)
      set(timeout 1800)
    endif()
    qv_test_time_factor(${kind} "${QV_SUITE_SANITIZE}" factor)
    math(EXPR timeout "${timeout} * ${factor}")
    # Under the sanitizers a suite of the full-size market holds more than any test but a road and
    # runs for minutes: it starts among the first (after the roads), not after the short tests have
    # taken the memory for most of the run and left it the tail.
    set(cost "")
    if(kind STREQUAL "large" AND QV_SUITE_SANITIZE MATCHES "^(address|thread)$")
      set(cost " COST 700")
    endif()
    string(APPEND script
      "qv_suite_test_name(name [==[${suite}]==] [==[${program}]==])\n"
      "add_test(\"\${name}\" \"${QV_SUITE_EXE}\" [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties(\"\${name}\" PROPERTIES WORKING_DIRECTORY \"${QV_SUITE_DIR}\" TIMEOUT ${timeout}${cost}"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen RESOURCE_GROUPS memory:${units})\n")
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
  # The program's test sources, for telling which suites start a back end (written only when they
  # change).
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/.*\\.cpp$")
  string(REPLACE ";" "\n" listed "${sources}")
  set(sources_file "${dir}/${target}_sources.txt")
  set(old_listed "")
  if(EXISTS "${sources_file}")
    file(READ "${sources_file}" old_listed)
  endif()
  if(NOT old_listed STREQUAL "${listed}\n")
    file(WRITE "${sources_file}" "${listed}\n")
  endif()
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
                            \"-DQV_SUITE_OUT=${out}\" \"-DQV_SUITE_SOURCES=${sources_file}\"
                            \"-DQV_SUITE_TESTS_ROOT=${PROJECT_SOURCE_DIR}/tests\" \"-DQV_SUITE_SANITIZE=${QV_SANITIZE}\" -P \"${QV_SUITE_TESTS_SCRIPT}\" RESULT_VARIABLE qv_suite_rc)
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
