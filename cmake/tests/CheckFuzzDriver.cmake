# The fuzz driver over WatchdogHarness (cmake -DHARNESS=path -DWORK=folder -P this file):
# - plain seeds: it returns 0 and says how many inputs it ran;
# - a seed that never returns, working: the watchdog saves it beside the program once the harness's
#   thread has worked past the limit, and the run fails, naming the saved file;
# - a seed that never returns, waiting: the same once the clock shows ten times the limit.

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/plain" "${WORK}/hanging" "${WORK}/waiting")
file(WRITE "${WORK}/plain/a" "alpha")
file(WRITE "${WORK}/plain/b" "beta gamma")
file(WRITE "${WORK}/hanging/a" "alpha")
set(marked "a seed that never-returns\n")
file(WRITE "${WORK}/hanging/b" "${marked}")
file(WRITE "${WORK}/waiting/a" "alpha")
file(WRITE "${WORK}/waiting/b" "a seed that never-wakes\n")
get_filename_component(folder "${HARNESS}" DIRECTORY)
file(GLOB stale "${folder}/timeout-*")
if(stale)
  file(REMOVE ${stale})
endif()

execute_process(COMMAND "${HARNESS}" --mutations 40 --seconds 600 "${WORK}/plain"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("plain seeds: exit ${status}\n${out}${err}")
endif()
if(NOT out MATCHES "ran 42 inputs: 2 seeds, 40 mutations")
  fail("plain seeds: no count of the inputs run in\n${out}")
endif()

execute_process(COMMAND "${HARNESS}" --mutations 40 --seconds 600 --timeout 1 "${WORK}/hanging"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
  fail("hanging seed: the run did not fail at once (${status})\n${out}${err}")
endif()
if(NOT err MATCHES "input 2 ran past 1 s: saved to ([^ ]+) \\(26 bytes\\)")
  fail("hanging seed: no saved input named in\n${err}")
endif()
set(saved "${CMAKE_MATCH_1}")
get_filename_component(savedFolder "${saved}" DIRECTORY)
get_filename_component(savedName "${saved}" NAME)
if(NOT savedFolder STREQUAL folder OR NOT savedName MATCHES "^timeout-[0-9a-f]+$")
  fail("hanging seed: saved as ${saved}, not beside the program as timeout-<hash>")
endif()
file(READ "${saved}" content)
file(REMOVE "${saved}")
if(NOT content STREQUAL marked)
  fail("hanging seed: the saved input is not the seed that hung: '${content}'")
endif()

execute_process(COMMAND "${HARNESS}" --mutations 40 --seconds 600 --timeout 0.5 "${WORK}/waiting"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
  fail("waiting seed: the run did not fail (${status})\n${out}${err}")
endif()
if(NOT err MATCHES "input 2 waited past 5 s: saved to ([^ ]+) \\(24 bytes\\)")
  fail("waiting seed: no saved input named in\n${err}")
endif()
file(REMOVE "${CMAKE_MATCH_1}")
file(REMOVE_RECURSE "${WORK}")
