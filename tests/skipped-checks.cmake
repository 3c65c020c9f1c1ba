# Says why each skipped check did not run, below CTest's list of them: CTest
# shows no output of a skipped test, and a check that cannot run prints
# "skipped: REASON" before it exits 77. CTest runs this after the tests
# (CTEST_CUSTOM_POST_TEST), while the log of the run is still LAST_TEST_LOG
# with `.tmp` appended; it takes that name once this step is over.
#
# usage: cmake -P skipped-checks.cmake LAST_TEST_LOG
set(log "${CMAKE_ARGV3}.tmp")
if(NOT EXISTS "${log}")
  return()
endif()
# Each test's output follows its "N/M Testing: NAME" line.
file(STRINGS "${log}" lines REGEX "^([0-9]+/[0-9]+ Testing: |skipped: )")
set(reasons "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+/[0-9]+ Testing: (.*)$")
    set(test "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^skipped: (.*)$")
    string(APPEND reasons "\t${test}: ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(reasons)
  message(NOTICE "Why they did not run:\n${reasons}")
endif()
