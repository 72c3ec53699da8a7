# Fuzz targets for the readers of outside files.
#
# jov_fuzz_target(Name SOURCES files... LINKS libs... [CORPUS dir] [RUNS n] [SEED n] [REPEAT_CHECK])
# builds the harness (a LLVMFuzzerTestOneInput function) into the program Name and registers it
# with CTest. The test stops by count, never by the clock, so that every machine runs the same
# inputs: every seed file in CORPUS, then RUNS inputs made from them by a generator seeded with SEED
# (defaults 20000 and 1; RUNS is sized for about 10 s under the sanitizers). Every target starts
# with the sanitizer settings of JovFuzzSanitizerDefaults.cpp.
# - normally it links our small driver (JovFuzzDriver.cpp beside this file), whose mutations are
#   deterministic; an input that runs past 10 s is saved beside the program as timeout-<hash> and
#   fails the run;
# - with clang and -DJOV_FUZZ=ON (the sanitizer configuration of scripts/test) it links libFuzzer
#   and the test runs libFuzzer with -runs and -seed from the seeds, collecting new inputs in the
#   build tree. scripts/fuzz builds the same configuration and runs long campaigns.
# A test run is repeatable: in one checkout the same inputs reach the same coverage on every run
# (a checkout at a path of another length allocates other sizes, hence other addresses).
# - The program runs without address randomisation (setarch -R), for pointer-keyed maps and
#   pointer hashes steer the readers, and with it what libFuzzer counts as new;
# - libFuzzer runs on one thread (no memory-watching thread, whose start races the main thread's
#   allocations), each allocation limited to 2 GB;
# - libFuzzer reads the seeds from a list in name order (a folder lists in the file system's
#   order, and seeds of one size run in that order), and does nothing by the clock: no rereading
#   of its corpus folder, no purge of the allocator;
# - the clock the writers stamp files with is fixed (SOURCE_DATE_EPOCH: the comparisons of its
#   fields feed libFuzzer's table of compared values, from which it mutates), Qt's hashes have a
#   fixed seed, the zone and the locale are fixed, and HOME and TMPDIR are empty folders of the
#   run, made afresh with its corpus folder by the test NAME-empty.
# With REPEAT_CHECK a test NAME-repeat runs the program twice and compares libFuzzer's final
# coverage, features and corpus.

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
set(JOV_FUZZ_SANITIZER_DEFAULTS "${JOV_FUZZ_DIR}/JovFuzzSanitizerDefaults.cpp")

# setarch is in util-linux, which every Debian system has; a container whose system call filter
# refuses the personality change cannot run without randomisation, and says so here.
find_program(JOV_SETARCH setarch)
set(JOV_FUZZ_FIXED_ADDRESSES "")
if(JOV_SETARCH)
  execute_process(COMMAND "${JOV_SETARCH}" "${CMAKE_HOST_SYSTEM_PROCESSOR}" -R "${CMAKE_COMMAND}" -E true
                  RESULT_VARIABLE setarch_status OUTPUT_QUIET ERROR_QUIET)
  if(setarch_status EQUAL 0)
    set(JOV_FUZZ_FIXED_ADDRESSES "${JOV_SETARCH}" "${CMAKE_HOST_SYSTEM_PROCESSOR}" -R)
  endif()
endif()
if(JOV_BUILD_TESTS AND NOT JOV_FUZZ_FIXED_ADDRESSES)
  message(WARNING "setarch -R does not run here: the fuzz tests run with address randomisation, so one run's "
                  "coverage may differ from the next, and the repeat checks are disabled")
endif()

function(jov_fuzz_target name)
  if(NOT JOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "REPEAT_CHECK" "CORPUS;RUNS;SEED" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  if(NOT ARG_SEED)
    set(ARG_SEED 1)
  endif()
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}")
  endif()

  add_executable(${name} ${ARG_SOURCES} "${JOV_FUZZ_SANITIZER_DEFAULTS}")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE "${JOV_FUZZ_DIR}/fuzzinclude")
  jov_apply_common(${name})
  set(run "${CMAKE_CURRENT_BINARY_DIR}/${name}-run")
  set(environment SOURCE_DATE_EPOCH=1767225600 QT_HASH_SEED=0 TZ=UTC LC_ALL=C.UTF-8 "HOME=${run}/home"
                  "TMPDIR=${run}/tmp")
  # Rerun (configure) when a seed is added: the run count and the seed list follow the files.
  file(GLOB_RECURSE seed_files CONFIGURE_DEPENDS "${ARG_CORPUS}/*")
  list(SORT seed_files)
  if(JOV_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # libFuzzer counts the seeds it reads in -runs: the seeds come on top of RUNS here as well.
    list(LENGTH seed_files seed_count)
    math(EXPR runs "${ARG_RUNS} + ${seed_count}")
    string(REPLACE ";" "," seed_list "${seed_files}")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}-seeds" "${seed_list}")
    # No memory-watching thread (-rss_limit_mb=0, each allocation still held to 2 GB): that thread's
    # first allocation, made whenever the system first runs it, moves the addresses the run's later
    # allocations get, so a loaded machine could end a run with other coverage than an idle one.
    set(command ${JOV_FUZZ_FIXED_ADDRESSES} $<TARGET_FILE:${name}> -runs=${runs} -seed=${ARG_SEED} -timeout=10
                -rss_limit_mb=0 -malloc_limit_mb=2048 -reload=0 -purge_allocator_interval=-1 -print_final_stats=1
                "-seed_inputs=@${CMAKE_CURRENT_BINARY_DIR}/${name}-seeds")
    add_test(NAME ${name} COMMAND ${command} "${run}/corpus")
    # What an earlier run collected would change what this one tries: each run starts empty.
    add_test(NAME ${name}-empty COMMAND ${CMAKE_COMMAND} -DFOLDER=${run} "-DSUBFOLDERS=corpus|home|tmp"
                                        -P "${JOV_FUZZ_DIR}/JovFuzzEmptyFolder.cmake")
    set_tests_properties(${name}-empty PROPERTIES FIXTURES_SETUP ${name}-work)
    # scripts/fuzz finds its campaigns by this label, before the programs are built, and their
    # seed folders in JOV_FUZZ_SEEDS.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}-work LABELS "fuzz;libfuzzer"
                                            ENVIRONMENT "${environment};JOV_FUZZ_SEEDS=${ARG_CORPUS}")
    if(ARG_REPEAT_CHECK)
      string(REPLACE ";" "|" command_line "${command}")
      string(REPLACE ";" "|" environment_line "${environment}")
      string(REPLACE "${run}" "${run}-repeat" environment_line "${environment_line}")
      add_test(NAME ${name}-repeat
               COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command_line}" "-DENVIRONMENT=${environment_line}"
                       -DFOLDER=${run}-repeat -P "${JOV_FUZZ_DIR}/JovFuzzRepeat.cmake")
      set_tests_properties(${name}-repeat PROPERTIES TIMEOUT 240 LABELS fuzz)
      jov_test_cost(${name}-repeat)
      if(NOT JOV_FUZZ_FIXED_ADDRESSES)
        set_tests_properties(${name}-repeat PROPERTIES DISABLED TRUE)
      endif()
    endif()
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
    # The driver's inputs follow from the seed alone; the same addresses keep the paths the same.
    add_test(NAME ${name} COMMAND ${JOV_FUZZ_FIXED_ADDRESSES} $<TARGET_FILE:${name}> --mutations ${ARG_RUNS}
                                  --seed ${ARG_SEED} "${ARG_CORPUS}")
    add_test(NAME ${name}-empty COMMAND ${CMAKE_COMMAND} -DFOLDER=${run} "-DSUBFOLDERS=home|tmp"
                                        -P "${JOV_FUZZ_DIR}/JovFuzzEmptyFolder.cmake")
    set_tests_properties(${name}-empty PROPERTIES FIXTURES_SETUP ${name}-work)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}-work ENVIRONMENT "${environment}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  jov_test_cost(${name})
  if(NOT JOV_FUZZ)
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
