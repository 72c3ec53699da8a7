#pragma once

#include <cstdint>
#include <string>

// The converters the 2D program hands foreign formats to. The outside programs start through
// the launchers, one argument per item, and are waited for; each answers 1 only when its program
// started, ended well and left the output its caller expects (a missing program shows message
// 314). pstoedit is the system library, called in-process.

// The DWG-to-DXF converter ("Preferences"/"EveryDWG"): converts the one file "$tempdwg.dwg" of
// sourceFolder into "$tempdwg.dxf" of outputFolder (folders without a final separator).
int32_t RunEveryDwg(const std::string& sourceFolder, const std::string& outputFolder);
// The DXF-to-DWG converter ("Preferences"/"DConvertCon"): leaves the DWG of the same base name
// beside dxfPath.
int32_t RunDConvertCon(const std::string& dxfPath);
// The EPS-to-PDF converter (Ghostscript, in its safe mode): leaves the PDF of the same base name
// beside epsPath.
int32_t RunEps2Pdf(const std::string& epsPath);

// pstoedit's DXF driver ("-f dxf_s -ndt") on base + ".pdf" (mode 0) or base + ".eps" (mode 2)
// into base + ".dxf" (in inches). The system library must pass the version check 301; the
// conversion runs in pstoedit's program. 1 when it ended well and left a non-empty DXF; 0 with
// the reason in error (library missing or of another version, program missing, bad mode,
// nothing converted).
int32_t PstoeditConvert(const std::string& base, std::string& error, int32_t mode);
// pstoedit's program: "Preferences"/"Pstoedit" when set, else pstoedit found on PATH; empty
// when there is none.
std::string PstoeditProgram();

// Starts the 3D program ("Preferences"/"Jovalen3D") on path without waiting; 0 when it could not
// be started (a missing program shows message 314).
int32_t GestFicSendTo3D(const std::string& path);

// The setting names of the outside programs and of the 3D program.
std::string OutsideProgramPath(const char* key);
// The program the setting key names; empty when it names none, after message 314 has said which
// setting is empty and what it is for (purpose: "the DWG export").
std::string ConfiguredProgram(const char* key, const char* purpose);
