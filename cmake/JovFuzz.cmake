# Fuzz targets for the readers of outside files.
#
# jov_fuzz_target(Name SOURCES files... LINKS libs... [CORPUS dir] [RUNS n] [SEED n])
# builds the harness (a LLVMFuzzerTestOneInput function) into the program Name and registers it
# with CTest. The test stops by count, never by the clock, so that every machine runs the same
# inputs: every seed file in CORPUS, then RUNS inputs made from them by a generator seeded with SEED
# (defaults 20000 and 1; RUNS is sized for about 10 s under the sanitizers).
# - normally it links our small driver (JovFuzzDriver.cpp beside this file), whose mutations are
#   deterministic; an input that runs past 10 s is saved beside the program as timeout-<hash> and
#   fails the run;
# - with clang and -DJOV_FUZZ=ON (the sanitizer configuration of scripts/test) it links libFuzzer
#   and the test runs libFuzzer with -runs and -seed from the seeds, collecting new inputs in the
#   build tree. scripts/fuzz builds the same configuration and runs long campaigns.

option(JOV_FUZZ "Build the fuzz targets with libFuzzer (clang only; implies JOV_SANITIZE)" OFF)

if(JOV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "JOV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # libFuzzer finds nothing without the sanitizers: every target gets them (jov_apply_common).
  set(JOV_SANITIZE ON)
  # Coverage instrumentation for the libraries the harnesses call; the tests link without it.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(JOV_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(JOV_FUZZ_DRIVER_SOURCE "${JOV_FUZZ_DIR}/JovFuzzDriver.cpp")

function(jov_fuzz_target name)
  if(NOT JOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS;RUNS;SEED" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  if(NOT ARG_SEED)
    set(ARG_SEED 1)
  endif()
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}")
  endif()

  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE "${JOV_FUZZ_DIR}/fuzzinclude")
  jov_apply_common(${name})
  if(JOV_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
    # libFuzzer counts the seeds it reads in -runs: the seeds come on top of RUNS here as well.
    file(GLOB_RECURSE seed_files "${ARG_CORPUS}/*")
    list(LENGTH seed_files seed_count)
    math(EXPR runs "${ARG_RUNS} + ${seed_count}")
    add_test(NAME ${name} COMMAND ${name} -runs=${runs} -seed=${ARG_SEED} -timeout=10 -rss_limit_mb=2048
                                  -print_final_stats=1 "${work}" "${ARG_CORPUS}")
    # What an earlier run collected would change what this one tries: each run starts empty.
    add_test(NAME ${name}-empty COMMAND ${CMAKE_COMMAND} -DFOLDER=${work} -P "${JOV_FUZZ_DIR}/JovFuzzEmptyFolder.cmake")
    set_tests_properties(${name}-empty PROPERTIES FIXTURES_SETUP ${name}-work)
    # scripts/fuzz finds its campaigns by this label, before the programs are built.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}-work LABELS "fuzz;libfuzzer")
  else()
    if(NOT TARGET JovFuzzDriver)
      add_library(JovFuzzDriver STATIC "${JOV_FUZZ_DRIVER_SOURCE}")
      target_link_libraries(JovFuzzDriver PUBLIC Threads::Threads)
      jov_apply_common(JovFuzzDriver)
      # The driver's own test: its count of inputs and its watchdog.
      add_executable(JovFuzzDriverWatchdog "${JOV_FUZZ_DIR}/tests/WatchdogHarness.cpp")
      target_link_libraries(JovFuzzDriverWatchdog PRIVATE JovFuzzDriver)
      jov_apply_common(JovFuzzDriverWatchdog)
      add_test(NAME JovFuzzDriver
               COMMAND ${CMAKE_COMMAND} -DHARNESS=$<TARGET_FILE:JovFuzzDriverWatchdog>
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/JovFuzzDriver-work -P "${JOV_FUZZ_DIR}/tests/CheckFuzzDriver.cmake")
      set_tests_properties(JovFuzzDriver PROPERTIES TIMEOUT 120 LABELS fuzz)
    endif()
    target_link_libraries(${name} PRIVATE JovFuzzDriver)
    add_test(NAME ${name} COMMAND ${name} --mutations ${ARG_RUNS} --seed ${ARG_SEED} "${ARG_CORPUS}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  if(NOT JOV_FUZZ)
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
