#include <Files/OutsideConverters.h>

#include <Database/CImage.h>
#include <Services/ProgramProfile.h>
#include <Services/ProgramLauncher.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>

#include <QStandardPaths>
#include <QString>

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
bool NonEmptyFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

std::filesystem::path WithExtension(const std::string& path, const char* extension)
{
    std::filesystem::path p(path);
    p.replace_extension(extension);
    return p;
}

// Starts program with arguments and waits; 1 when it ended well and output was left.
int32_t RunAndExpect(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& output)
{
    if (program.empty())
        return 0;
    std::error_code ec;
    std::filesystem::remove(output, ec); // an earlier output must not pass for this one's
    if (!LaunchProgramAndWait(program, arguments, 0))
        return 0;
    return NonEmptyFile(output) ? 1 : 0;
}

// The pstoedit entries we call, as its C interface declares them.
using CheckVersionFn = int(unsigned int);
constexpr unsigned int kPstoeditVersion = 301;
} // namespace

std::string OutsideProgramPath(const char* key) { return GetProgramProfile().GetProfileString("Preferences", key, ""); }

std::string ConfiguredProgram(const char* key, const char* purpose)
{
    const std::string program = OutsideProgramPath(key);
    if (program.empty())
        ReportMissingProgram(std::string("for ") + purpose + " (the setting Preferences/" + key + " is empty)");
    return program;
}

int32_t RunEveryDwg(const std::string& sourceFolder, const std::string& outputFolder)
{
    return RunAndExpect(ConfiguredProgram("EveryDWG", "the DWG import"),
                        {sourceFolder, outputFolder, "ACAD14", "DXF", "0", "0"},
                        std::filesystem::path(outputFolder) / "$tempdwg.dxf");
}

int32_t RunDConvertCon(const std::string& dxfPath)
{
    return RunAndExpect(ConfiguredProgram("DConvertCon", "the DWG export"), {dxfPath, "-acad26", "-dwg"},
                        WithExtension(dxfPath, ".dwg"));
}

int32_t RunEps2Pdf(const std::string& epsPath)
{
    const std::filesystem::path pdf = WithExtension(epsPath, ".pdf");
    const std::string gs = CImage::FindGhostscript();
    if (gs.empty())
    {
        ReportMissingProgram("gs");
        return 0;
    }
    return RunAndExpect(gs,
                        {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-dEPSCrop", "-sDEVICE=pdfwrite",
                         "-sOutputFile=" + pdf.string(), epsPath},
                        pdf);
}

std::string PstoeditProgram()
{
    const std::string configured = OutsideProgramPath("Pstoedit");
    if (!configured.empty())
        return configured;
    return QStandardPaths::findExecutable(QStringLiteral("pstoedit")).toStdString();
}

int32_t PstoeditConvert(const std::string& base, std::string& error, int32_t mode)
{
    error.clear();
    if (mode != 0 && mode != 2)
    {
        error = "Error : unknown conversion mode";
        return 0;
    }
    // The system library by its name only, never a copy from a folder someone could write to;
    // it must answer the version check before anything is converted.
    static const char* const kLibrary = "libpstoedit.so.0";
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        error = std::string("Error : could not load ") + kLibrary;
        return 0;
    }
    auto* checkVersion = reinterpret_cast<CheckVersionFn*>(::dlsym(library, "pstoedit_checkversion"));
    const bool found = checkVersion != nullptr;
    const bool versionOk = found && checkVersion(kPstoeditVersion);
    ::dlclose(library);
    if (!found)
    {
        error = "Error : could not find checkversion in the dll";
        return 0;
    }
    if (!versionOk)
    {
        error = "Error : wrong version of dll pdf-jovalen found";
        return 0;
    }
    // The conversion itself runs in pstoedit's own program over that library: a drawing that
    // makes the interpreter crash or loop then fails the import instead of taking the 2D
    // program with it, and the wait is bounded. Its console text stays on our output.
    const std::string program = PstoeditProgram();
    std::error_code missing;
    if (program.empty() || !std::filesystem::is_regular_file(program, missing))
    {
        ReportMissingProgram(program.empty() ? std::string("pstoedit") : program);
        error = "Error : could not find pstoedit";
        return 0;
    }
    const std::string input = base + (mode == 0 ? ".pdf" : ".eps");
    const std::string output = base + ".dxf";
    std::vector<std::string> arguments = {"-f", "dxf_s", "-ndt", input, output};
    // Ghostscript's newer PDF interpreter (the default from 9.56) does not pass the drawing through
    // the operators pstoedit redefines, and a PDF then converts to an empty DXF; the older one
    // does. Versions that no longer know the switch ignore it.
    if (mode == 0)
        arguments.insert(arguments.begin(), {"-psarg", "-dNEWPDF=false"});
    if (!RunAndExpect(program, arguments, output))
    {
        std::error_code ec;
        std::filesystem::remove(output, ec);
        error = "Error : pstoedit converted nothing";
        return 0;
    }
    return 1;
}

int32_t GestFicSendTo3D(const std::string& path)
{
    // The 3D program is installed beside the 2D one unless the settings name another.
    const std::string program =
        GetProgramProfile().GetProfileString("Preferences", "Jovalen3D", Pathes::GetInstallDirectory() + "Jovalen3D");
    return LaunchProgram(program, {path});
}
