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
    # For the code that steps aside for the sanitizer (clang names no macro of its own for it).
    target_compile_definitions(${target} PRIVATE JOV_ADDRESS_SANITIZER)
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

# Build time. CI builds the suite twice (GCC and the sanitizer build) and a packager's build once,
# so every configuration pays for what is parsed again in each unit.
#
# Precompiled headers: a few outside headers that seldom change and that most units of a target
# include anyway. A header of ours would rebuild every user of the set at each change of it;
# the kernel header is the one exception, it only names the geometry library's types. The sets,
# and the libraries whose usage requirements (include folders, definitions) their headers need:
set(JOV_PCH_KERNEL <JovBasics/JovKernel.h>)
set(JOV_PCH_LINKS_KERNEL CGAL::CGAL Boost::boost)
set(JOV_PCH_STD <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <vector>)
set(JOV_PCH_QTWIDGETS <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QDialog> <QtWidgets/QLineEdit>
    <QtWidgets/QPushButton> <QtWidgets/QWidget>)
set(JOV_PCH_LINKS_QTWIDGETS Qt6::Widgets)
set(JOV_PCH_GTEST <gtest/gtest.h>)
set(JOV_PCH_LINKS_GTEST GTest::gtest GTest::gmock)
# In this order in every header, whatever order a caller names them in. QTest is left out: its
# header reads a definition Qt gives each test program its own value of, and a header built
# with one value is refused by all the others. Each further set is a further header for every
# combination it joins, so the OpenGL widget's small header is parsed where it is used.
set(JOV_PCH_SETS KERNEL STD QTWIDGETS GTEST)

# jov_precompile_headers(target SETS...): precompiles the named sets for the target. A header
# takes hundreds of megabytes and CI builds several configurations, so every target with the
# same sets reuses one header. It is built by a target of its own (JovPch_...) with only the
# flags all its users share: the suite's warnings and sanitizers, the set's libraries, and
# JOV_PCH_OPTIONS, which a folder sets to the options every target in it gets from a library
# it links. A user's own definitions stay out of the header; a header the compiler refuses
# (-Winvalid-pch, an error here) shows a flag that reaches it.
function(jov_precompile_headers target)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # A header is built as position-independent code, as Qt's users are anyway, and a program
    # that uses it is too: the compiler refuses a header built with other such settings.
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  foreach(set ${ARGN})
    if(NOT set IN_LIST JOV_PCH_SETS)
      message(FATAL_ERROR "jov_precompile_headers: no header set ${set}")
    endif()
  endforeach()
  set(owner JovPch)
  set(headers)
  set(links)
  foreach(set ${JOV_PCH_SETS})
    if(set IN_LIST ARGN)
      string(APPEND owner "_${set}")
      list(APPEND headers ${JOV_PCH_${set}})
      list(APPEND links ${JOV_PCH_LINKS_${set}})
    endif()
  endforeach()
  if(JOV_PCH_OPTIONS)
    string(MAKE_C_IDENTIFIER "${JOV_PCH_OPTIONS}" options)
    string(APPEND owner "_${options}")
  endif()
  if(NOT TARGET ${owner})
    if(links MATCHES "Qt6::")
      find_package(Qt6 REQUIRED COMPONENTS Widgets)
    endif()
    add_library(${owner} OBJECT "${PROJECT_SOURCE_DIR}/cmake/JovPchOwner.cpp")
    target_link_libraries(${owner} PRIVATE ${links})
    # The kernel header's folder alone: linking its library would make the library wait on
    # the header it uses itself.
    target_include_directories(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/JovBasics/include")
    target_compile_options(${owner} PRIVATE ${JOV_PCH_OPTIONS})
    jov_apply_common(${owner})
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Test programs build in unity batches: a test unit is small beside the test framework's and
# the libraries' headers, which a batch parses once. Eight units a batch still give every core
# of a CI machine work in the larger programs. Tests of one batch share one unit: their names in
# anonymous namespaces and file statics must differ (SKIP_UNITY_BUILD_INCLUSION on a source where
# a rename is wrong).
set(JOV_UNITY_BATCH_SIZE 8)

# jov_test_build(target [PCH sets...]): the build settings of every test program, for those not
# made by jov_tests: unity batches, and the test framework's header precompiled with the sets.
function(jov_test_build target)
  jov_test_unity(${target})
  jov_precompile_headers(${target} GTEST ${ARGN})
endfunction()

function(jov_test_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${JOV_UNITY_BATCH_SIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A fixture in an anonymous namespace is the base of its tests' classes. GCC warns of that
    # in an included file, taking it for a header; in a batch every test source is included.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# jov_tests(Name LINKS libs... [SOURCES files...] [INCLUDE_DIRS dirs...] [PCH sets...] [NO_DATA_DIR]):
# one GoogleTest binary from tests/*.cpp (plus SOURCES), registered with CTest.
# NO_DATA_DIR leaves JOV_TEST_DATA_DIR to the caller (set per source where one binary
# gathers the tests of several folders). PCH names header sets to precompile besides the test
# framework's (see jov_precompile_headers).
function(jov_tests name)
  if(NOT JOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_DATA_DIR" "WORKING_DIRECTORY" "LINKS;SOURCES;INCLUDE_DIRS;PCH" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  list(APPEND srcs ${ARG_SOURCES})
  if(NOT srcs)
    return()
  endif()
  # A source with definitions of its own would be left out of the batches; such sources are
  # built apart, one object library for each set of definitions, whose definitions become the
  # library's.
  set(plain)
  set(sets)
  foreach(src ${srcs})
    get_source_file_property(defs "${src}" COMPILE_DEFINITIONS)
    set(other)
    foreach(prop COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${src}" ${prop})
      if(value)
        set(other TRUE)
      endif()
    endforeach()
    get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
    if(defs AND NOT other AND NOT skip)
      string(SHA1 key "${defs}")
      string(SUBSTRING "${key}" 0 10 key)
      if(NOT key IN_LIST sets)
        list(APPEND sets ${key})
        set(defs_${key} "${defs}")
        set(srcs_${key})
      endif()
      list(APPEND srcs_${key} "${src}")
    else()
      list(APPEND plain "${src}")
    endif()
  endforeach()

  add_executable(${name}Tests ${plain})
  set(parts ${name}Tests)
  set(index 0)
  foreach(key ${sets})
    math(EXPR index "${index} + 1")
    set(part ${name}TestsPart${index})
    add_library(${part} OBJECT ${srcs_${key}})
    set_property(SOURCE ${srcs_${key}} PROPERTY COMPILE_DEFINITIONS)
    # Defined in the batch, before each source, rather than on the command line: the parts'
    # flags stay the same, so that they can share one precompiled header.
    set(code "")
    foreach(def ${defs_${key}})
      string(REGEX REPLACE "^([A-Za-z_][A-Za-z0-9_]*)=?" "\\1 " line "${def}")
      string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" macro "${def}")
      string(APPEND code "#undef ${macro}\n#define ${line}\n")
    endforeach()
    set_target_properties(${part} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "${code}")
    # What the caller gives the program later reaches its parts too.
    target_compile_definitions(${part} PRIVATE $<TARGET_PROPERTY:${name}Tests,COMPILE_DEFINITIONS>)
    target_include_directories(${part} PRIVATE $<TARGET_PROPERTY:${name}Tests,INCLUDE_DIRECTORIES>)
    target_sources(${name}Tests PRIVATE $<TARGET_OBJECTS:${part}>)
    list(APPEND parts ${part})
  endforeach()
  foreach(target ${parts})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} TestSupport GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests" ${ARG_INCLUDE_DIRS})
    jov_apply_common(${target})
    jov_test_unity(${target})
  endforeach()
  target_compile_definitions(${name}Tests PRIVATE JOV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT ARG_NO_DATA_DIR)
    target_compile_definitions(${name}Tests PRIVATE
        JOV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  endif()
  if(plain)
    jov_precompile_headers(${name}Tests GTEST ${ARG_PCH})
  endif()
  list(REMOVE_ITEM parts ${name}Tests)
  foreach(part ${parts})
    jov_precompile_headers(${part} GTEST ${ARG_PCH})
  endforeach()
  set(wd "${CMAKE_CURRENT_BINARY_DIR}")
  if(ARG_WORKING_DIRECTORY)
    set(wd "${ARG_WORKING_DIRECTORY}")
  endif()
  gtest_discover_tests(${name}Tests WORKING_DIRECTORY "${wd}" DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  jov_test_costs(${name}Tests)
endfunction()

# The cases that take longest, in seconds as the sanitizer build takes them. CTest starts the
# costliest first when it has no timings of its own (a fresh build tree, as CI's), so that no
# long case is left to run alone at the end. A name no program of the folder has is passed over.
set(JOV_TEST_COSTS
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/5 45
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/2 37
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/0 27
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/1 20
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/3 18
    Shares/UndoTable.EveryCommandOfTheTableSavesTheStepOfWhatItChanged/4 18
    ProfileOrderOracle.SeededProfilesChainAsByMeasuringEveryEnd 55
    U3DWriterTests.LargeMeshIsWrittenWholeAndDecodesWhole 40
    SheetCommandCopies.CopiesUnderTheWindowGiveTheDrawingMadeInPlace 30
    JovDxfLoaderFiles.FiftyThousandMixedEntitiesKeepTheirLengthPerLayer 25
    CrossFormat.EveryConverterWritesEveryShapeWithTheSameTrianglesAndBox 18
    FactoryHelpers.RealDxfDrawingsGiveTheirFacesAndFolds 18
    DxfReaderTest.NestedBlocksExpandWithinABudget 16
    MetafilePictureEmfFuzz 47
    MetafilePictureWmfFuzz 35
    XmlDomTextFuzz 34
    SolidMesherFuzz 32
    XmlDomTextFuzz-repeat 25)

# Sets the cost of a test the folder defines itself, when the table names it.
function(jov_test_cost test)
  list(FIND JOV_TEST_COSTS "${test}" at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET JOV_TEST_COSTS ${at} cost)
    set_tests_properties(${test} PROPERTIES COST ${cost})
  endif()
endfunction()

# The costs above for the cases a test program's discovery defines: read by CTest after that
# discovery, in the same folder.
function(jov_test_costs target)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_costs.cmake")
  set(text "")
  set(costs ${JOV_TEST_COSTS})
  list(LENGTH costs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET costs ${i} test)
    list(GET costs ${j} cost)
    string(APPEND text "set_tests_properties([=[${test}]=] PROPERTIES COST ${cost})\n")
  endforeach()
  file(WRITE "${file}" "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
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
# SHARDS n splits a long program into n entries <name>-<i>of<n> (GoogleTest's sharding), each
# under its own server, so that CTest runs them side by side. Each entry starts its search for a
# free server number at a number of its own: two servers started at once never race for one.
# COST: the seconds an entry takes, so that a run without earlier timings starts it first.
function(jov_add_display_test name target labels)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    set(XVFB_RUN xvfb-run)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(env "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;GALLIUM_DRIVER=llvmpipe;LC_ALL=C.UTF-8")
  if(JOV_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=0")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    get_property(display GLOBAL PROPERTY JOV_NEXT_DISPLAY)
    if(NOT display)
      set(display 200)
    endif()
    math(EXPR next "${display} + 10")
    set_property(GLOBAL PROPERTY JOV_NEXT_DISPLAY ${next})
    set(entry ${name})
    set(entry_env ${env})
    if(ARG_SHARDS GREATER 1)
      math(EXPR number "${shard} + 1")
      set(entry ${name}-${number}of${ARG_SHARDS})
      list(APPEND entry_env "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
    endif()
    add_test(NAME ${entry} COMMAND ${XVFB_RUN} -a -n ${display} -s "-screen 0 1920x1200x24" $<TARGET_FILE:${target}>)
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${entry_env}" LABELS "${labels}" TIMEOUT 900
                                             COST ${ARG_COST})
  endforeach()
endfunction()
