# Fuzz targets for the readers of outside files.
#
# jov_fuzz_target(Name SOURCES files... LINKS libs... [CORPUS dir] [SECONDS n] [MUTATIONS n])
# builds the harness (a LLVMFuzzerTestOneInput function) into the program Name and registers it
# with CTest:
# - normally it links our small driver (JovFuzzDriver.cpp beside this file), which runs the harness
#   over every seed file in CORPUS and then over MUTATIONS deterministic mutations of them, for at
#   most SECONDS seconds (defaults 100000 and 25); an input that runs past 10 s is saved beside the
#   program as timeout-<hash> and fails the run;
# - with clang and -DJOV_FUZZ=ON it links libFuzzer (-fsanitize=fuzzer, with ASan and UBSan) and the
#   test runs libFuzzer for SECONDS seconds from the seeds, collecting new inputs in the build tree.
#   scripts/fuzz builds them so and runs long campaigns.

option(JOV_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)

if(JOV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "JOV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage instrumentation for the libraries the harnesses call.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(JOV_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(JOV_FUZZ_DRIVER_SOURCE "${JOV_FUZZ_DIR}/JovFuzzDriver.cpp")

function(jov_fuzz_target name)
  if(NOT JOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS;SECONDS;MUTATIONS" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 25)
  endif()
  if(NOT ARG_MUTATIONS)
    set(ARG_MUTATIONS 100000)
  endif()
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}")
  endif()

  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_compile_options(${name} PRIVATE ${JOV_WARNINGS})
  if(JOV_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
    file(MAKE_DIRECTORY "${work}")
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${ARG_SECONDS} -seed=1 -timeout=10 -rss_limit_mb=2048
                                  "${work}" "${ARG_CORPUS}")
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
    jov_apply_common(${name})
    add_test(NAME ${name} COMMAND ${name} --mutations ${ARG_MUTATIONS} --seconds ${ARG_SECONDS} "${ARG_CORPUS}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()
