# `cmake --install <build> --prefix P`: the programs into P/bin, the suite's private shared
# libraries into P/lib/<multiarch>/jov (the programs' RUNPATH names it relative to themselves),
# the helper programs SolidMesher, MetafileReader and AssetReader into P/libexec/jov, and the
# shipped data into P/share/jov.

set(JOV_INSTALL_PROGRAMS
    Jov3DToCollada Jov3DToFBX Jov3DToOBJ Jov3DToSTL Jov3DToPDF3D
    Jov3DExporter JovMaterialReplacer JovAutoGenerator)
if(JOV_BUILD_GUI)
  list(APPEND JOV_INSTALL_PROGRAMS JovGEOM Jovalen3D)
endif()
foreach(program ${JOV_INSTALL_PROGRAMS})
  if(NOT TARGET ${program})
    message(FATAL_ERROR "The program ${program} the suite installs is not built")
  endif()
endforeach()
install(TARGETS ${JOV_INSTALL_PROGRAMS} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

get_property(jov_shared_libraries GLOBAL PROPERTY JOV_SHARED_LIBRARIES)
install(TARGETS ${jov_shared_libraries} LIBRARY DESTINATION "${JOV_INSTALL_LIBDIR}" NAMELINK_SKIP)

# The 3D program starts SolidMesher as "SolidMesher/SolidMesher" beside itself in the build tree,
# and AssetReader likewise, the 2D program MetafileReader as "MetafileReader/MetafileReader";
# installed, each is found under libexec/jov with the same relative name.
foreach(helper SolidMesher MetafileReader AssetReader)
  set_target_properties(${helper} PROPERTIES INSTALL_RPATH "$ORIGIN/../../../${JOV_INSTALL_LIBDIR}")
  install(TARGETS ${helper} RUNTIME DESTINATION "${CMAKE_INSTALL_LIBEXECDIR}/jov/${helper}")
endforeach()

# Shipped data: every file a build rule placed beside the programs for them to read (language
# files, the stroke font, mappings, prologs, help), and the job schemas. The plug-ins beside the
# programs are code: they go with the libraries (their own install rules), not here.
set(JOV_DATADIR "${CMAKE_INSTALL_DATADIR}/jov")
install(DIRECTORY "${JOV_PROGRAM_DIR}/" DESTINATION "${JOV_DATADIR}"
        FILES_MATCHING
        PATTERN "*.lang" PATTERN "*.jov" PATTERN "*.txt" PATTERN "*.ps" PATTERN "*.html"
        PATTERN "*.pdf" PATTERN "*.xml" PATTERN "*.png" PATTERN "*.svg" PATTERN "*.ini"
        PATTERN "*.fnt" PATTERN "*.css"
        PATTERN "SolidMesher" EXCLUDE PATTERN "MetafileReader" EXCLUDE PATTERN "AssetReader" EXCLUDE
        PATTERN "SolidLibrary" EXCLUDE PATTERN "findings" EXCLUDE
        PATTERN "plugins" EXCLUDE PATTERN "Plugins" EXCLUDE
        PATTERN "*-fuzz*" EXCLUDE)
# The 3D program's solid library, whole: its models are no file type of the list above.
if(TARGET Jov3DSolidLibrary)
  install(DIRECTORY "${JOV_PROGRAM_DIR}/SolidLibrary" DESTINATION "${JOV_DATADIR}")
endif()
install(DIRECTORY "${CMAKE_BINARY_DIR}/Schemas/" DESTINATION "${JOV_DATADIR}/Schemas")

add_subdirectory(Packaging)
