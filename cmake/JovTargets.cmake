# Helpers shared by every library, program and test of the suite.
#
# Sources are collected from src/ (and tests/) so that adding a class is adding its two files.

# Our own code builds without warnings, and CI keeps it so: a warning fails the build. Outside
# headers come in as system includes (imported targets, or SYSTEM where a folder adds them by
# hand), so their warnings never reach ours. -DJOV_WERROR=OFF to try a new compiler.
option(JOV_WERROR "Fail the build on a warning in the suite's own code" ON)
set(JOV_WARNINGS -Wall -Wextra)
if(JOV_WERROR)
  list(APPEND JOV_WARNINGS -Werror)
endif()

function(jov_apply_common target)
  target_compile_options(${target} PRIVATE ${JOV_WARNINGS})
  if(JOV_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# jov_library(Name [SHARED|STATIC] [LINKS libs...] [PRIVATE_LINKS libs...])
# A library folder holds include/<Name>/, src/ and tests/.
function(jov_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "LINKS;PRIVATE_LINKS;SOURCES" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/src/*.c")
  if(NOT srcs AND NOT ARG_SOURCES)
    message(FATAL_ERROR "Library ${name} has no sources in ${CMAKE_CURRENT_SOURCE_DIR}/src")
  endif()
  add_library(${name} ${kind} ${srcs} ${ARG_SOURCES})
  if(kind STREQUAL "SHARED")
    # Installed beside each other in the suite's private library folder (cmake/JovInstall.cmake).
    set_property(GLOBAL APPEND PROPERTY JOV_SHARED_LIBRARIES ${name})
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
                                     PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  jov_apply_common(${name})
endfunction()

# jov_tests(Name LINKS libs... [SOURCES files...] [INCLUDE_DIRS dirs...] [NO_DATA_DIR]):
# one GoogleTest binary from tests/*.cpp (plus SOURCES), registered with CTest.
# NO_DATA_DIR leaves JOV_TEST_DATA_DIR to the caller (set per source where one binary
# gathers the tests of several folders).
function(jov_tests name)
  if(NOT JOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_DATA_DIR" "WORKING_DIRECTORY" "LINKS;SOURCES;INCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  list(APPEND srcs ${ARG_SOURCES})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}Tests ${srcs})
  target_link_libraries(${name}Tests PRIVATE ${ARG_LINKS} TestSupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}Tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests" ${ARG_INCLUDE_DIRS})
  target_compile_definitions(${name}Tests PRIVATE JOV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT ARG_NO_DATA_DIR)
    target_compile_definitions(${name}Tests PRIVATE
        JOV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  endif()
  jov_apply_common(${name}Tests)
  set(wd "${CMAKE_CURRENT_BINARY_DIR}")
  if(ARG_WORKING_DIRECTORY)
    set(wd "${ARG_WORKING_DIRECTORY}")
  endif()
  gtest_discover_tests(${name}Tests WORKING_DIRECTORY "${wd}" DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# jov_program(Name [GUI] LINKS libs...): a program from src/ (main included).
function(jov_program name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  jov_apply_common(${name})
endfunction()

# A test program that needs a display: one CTest entry under a private X server (xvfb-run) with
# Mesa's software renderer, so that one server serves every case. Under the sanitizers the X and
# Mesa libraries' own leaks and reads are not ours: the X keyboard library reads past a string end
# under strict string checks, and Mesa's compiled shaders and D-Bus keep allocations no stack can
# name; leaks of our own code are caught by the tests without a display.
function(jov_add_display_test name target labels)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    set(XVFB_RUN xvfb-run)
  endif()
  add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1200x24" $<TARGET_FILE:${target}>)
  set(env "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;GALLIUM_DRIVER=llvmpipe;LC_ALL=C.UTF-8")
  if(JOV_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=0")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}" TIMEOUT 300)
endfunction()
