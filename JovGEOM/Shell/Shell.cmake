# Build steps of the shell's services, included by JovGEOM/CMakeLists.txt once JovGEOMCore exists.

# The language tables (Shell/languages/<abbreviation>.txt): each is written beside the program
# as its language file, JovGEOM<abbreviation>.lang, and the English one is also built into the
# program as its own texts, so that every text is written once.
set(JOVGEOM_PROGRAM_DIR "${JOV_PROGRAM_DIR}" CACHE INTERNAL
    "The folder of the 2D program and its language files")
file(GLOB language_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Shell/languages/*.txt")
foreach(table ${language_tables})
  get_filename_component(abbreviation "${table}" NAME_WE)
  configure_file("${table}" "${JOVGEOM_PROGRAM_DIR}/JovGEOM${abbreviation}.lang" COPYONLY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/Shell/languages/ENU.txt")
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/Shell/languages/ENU.txt" english_table)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltInTexts.inc.new"
     "R\"jovtable(${english_table})jovtable\"\n")
file(COPY_FILE "${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltInTexts.inc.new"
     "${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltInTexts.inc" ONLY_IF_DIFFERENT)
target_include_directories(JovGEOMServices PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/Services/tests/LanguageLibraryTests.cpp"
                    "${CMAKE_CURRENT_SOURCE_DIR}/Dialogs/tests/EntityInfoRowsTests.cpp"
             APPEND PROPERTY COMPILE_DEFINITIONS "JOVGEOM_PROGRAM_DIR=\"${JOVGEOM_PROGRAM_DIR}\"")

# The data the program ships (JovGEOM/data): copied beside the program, as the language files are.
file(GLOB shipped_data CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/*")
list(FILTER shipped_data EXCLUDE REGEX "/README\\.md$")
foreach(item ${shipped_data})
  get_filename_component(item_name "${item}" NAME)
  configure_file("${item}" "${JOVGEOM_PROGRAM_DIR}/${item_name}" COPYONLY)
endforeach()

# The installed program's data folder, searched last (Pathes::GetDataDirectories).
include(GNUInstallDirs)
set(JOV_INSTALL_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/jov")
set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/Services/src/Pathes.cpp"
             APPEND PROPERTY COMPILE_DEFINITIONS "JOV_INSTALL_DATA_DIR=\"${JOV_INSTALL_DATA_DIR}\"")

# The stroke font, made from the public-domain Hershey glyphs of the system (hershey-fonts-data)
# at build time, lands beside the program with the other shipped data.
set(JOVGEOM_HERSHEY_FACE "/usr/share/hershey-fonts/rowmans.jhf" CACHE FILEPATH
    "The Hershey face the stroke font is made from")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(stroke_font_tool "${CMAKE_CURRENT_SOURCE_DIR}/Files/tools/make_stroke_font.py")
add_custom_command(OUTPUT "${JOVGEOM_PROGRAM_DIR}/Police.jov"
                   COMMAND Python3::Interpreter "${stroke_font_tool}" "${JOVGEOM_HERSHEY_FACE}"
                           "${JOVGEOM_PROGRAM_DIR}/Police.jov"
                   DEPENDS "${stroke_font_tool}" "${JOVGEOM_HERSHEY_FACE}"
                   COMMENT "Making the stroke font Police.jov" VERBATIM)
add_custom_target(JovGEOMStrokeFont ALL DEPENDS "${JOVGEOM_PROGRAM_DIR}/Police.jov")
add_dependencies(JovGEOMServices JovGEOMStrokeFont)

# Installed under share/jov with the suite's other data by cmake/JovInstall.cmake, which takes
# every data file placed beside the programs.

# The language file reader over arbitrary bytes (seeds: a table, escapes, a refused file).
jov_fuzz_target(JovGEOMLanguageFileFuzz
                SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/Shell/fuzz/LanguageFileFuzz.cpp"
                LINKS JovGEOMCore
                CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/Shell/tests/fuzz/LanguageFile" RUNS 200000)

# The XML mapping file's reader over arbitrary bytes (seeds: every element, a cut file, a DTD).
jov_fuzz_target(JovGEOMMappingFileFuzz
                SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/Shell/fuzz/MappingFileFuzz.cpp"
                LINKS JovGEOMCore XmlDom
                CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/Shell/tests/fuzz/MappingFile" RUNS 100000)

# The XML batch command file's reader over arbitrary bytes (seeds: every sub-task kind, a cut
# file, a UTF-16 file); nothing it reads is run.
jov_fuzz_target(JovGEOMBatchCommandFileFuzz
                SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/Shell/fuzz/BatchCommandFileFuzz.cpp"
                LINKS JovGEOMCore XmlDom
                CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/Shell/tests/fuzz/BatchCommandFile" RUNS 100000)

# The layout program's answer over arbitrary bytes (seeds: open, not yet, a cut file).
jov_fuzz_target(JovGEOMLayoutAnswerFuzz
                SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/Shell/fuzz/LayoutAnswerFuzz.cpp"
                LINKS JovGEOMCore XmlDom
                CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/Shell/tests/fuzz/LayoutAnswer" RUNS 200000)
