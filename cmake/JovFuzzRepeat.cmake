# cmake -DCOMMAND=program|options... -DENVIRONMENT=NAME=value|... -DFOLDER=path -P this file:
# the libFuzzer run of a fuzz test, made twice from an empty corpus folder, ends both times with the
# same coverage, features and corpus. A difference means something besides the seeds steers the run.

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
# The runs take this environment and nothing else: its size moves the stack, and the stack's place
# the coverage (one variable more or less in the caller's environment gave 3010, 3044 or 3066
# features from the same seeds). The sanitizers' settings of the caller pass, the same to both runs.
foreach(name PATH ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS)
  if(DEFINED ENV{${name}})
    list(APPEND environment "${name}=$ENV{${name}}")
  endif()
endforeach()
find_program(env_program env REQUIRED)
set(ends "")
foreach(run 1 2)
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}/corpus" "${FOLDER}/home" "${FOLDER}/tmp")
  execute_process(COMMAND "${env_program}" -i ${environment} ${command} "${FOLDER}/corpus"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    fail("run ${run}: exit ${status}\n${out}${err}")
  endif()
  if(NOT err MATCHES "(#[0-9]+\tDONE +cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[KMG]?b)")
    fail("run ${run}: no final coverage line in\n${err}")
  endif()
  message(STATUS "run ${run}: ${CMAKE_MATCH_1}")
  list(APPEND ends "${CMAKE_MATCH_1}")
endforeach()
list(GET ends 0 first)
list(GET ends 1 second)
if(NOT first STREQUAL second)
  fail("two runs from the same seeds ended apart:\n  ${first}\n  ${second}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
