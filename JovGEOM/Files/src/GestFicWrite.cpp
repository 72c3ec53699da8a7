#include <Files/GestFic.h>

#include "ExportSupport.h"
#include "ExtensionMatch.h"

#include <Database/CBdd.h>
#include <Database/CBddDib.h>
#include <Database/CSuperBase.h>
#include <Files/BeamModel.h>
#include <Files/CFicDes99.h>
#include <Files/GroupedExports.h>
#include <Files/MetafileExport.h>
#include <Files/OutsideConverters.h>
#include <Files/StructureFile.h>
#include <Files/V8Drawing.h>
#include <Input/CSAISIE.h>
#include <Services/ProgramProfile.h>
#include <Services/ProgramLauncher.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <Profile/CProfile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <array>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace
{
std::array<ExportWriter, static_cast<std::size_t>(ExportRoute::Count)>& ExportWriters()
{
    static std::array<ExportWriter, static_cast<std::size_t>(ExportRoute::Count)> writers = [] {
        std::array<ExportWriter, static_cast<std::size_t>(ExportRoute::Count)> table;
        table[static_cast<std::size_t>(ExportRoute::V8Drawing)] = [](CEG* engine, const std::string& path, uint16_t) {
            return engine ? FicV8WriteDrawing(engine, path) : FicV8WriteCurrent(path);
        };
        table[static_cast<std::size_t>(ExportRoute::Iac)] = IacExportRoute;
        table[static_cast<std::size_t>(ExportRoute::BeamModel)] = BeamModelExportRoute;
        table[static_cast<std::size_t>(ExportRoute::Metafile)] = MetafileExportRoute;
        for (const auto& [route, writer] : GroupedExportWriters())
            table[static_cast<std::size_t>(route)] = writer;
        return table;
    }();
    return writers;
}

// A name whose extension no route takes is refused aloud: a silent 0 would leave a batch's log
// without the reason.
void ReportNoWriter(const std::string& path)
{
    AskMessageBox({"No export writes a file of this type: " + path, "Message", MB_OK | MB_ICONEXCLAMATION});
}

int32_t PlainOutput(CEG* engine, const std::string& path, uint16_t code)
{
    return exports::FileOutput(engine, path, code, [](CEG* eg) { BddDrawAll(nullptr, eg, 0); });
}

int32_t NativeSave(CEG* engine, const std::string& path)
{
    // The V8 writer is given the drawing's own name: on a case-sensitive system "box.des" and the
    // "box.DES" a base would give are two files.
    if (GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0))
        return RunExportWriter(ExportRoute::V8Drawing, engine, path, 0);
    // The native file is written beside the destination and renamed over it only when complete,
    // so a failed save keeps the former drawing.
    CFicDes99 file(path, BddSupprGetBase());
    if (engine)
    {
        file.SetViewWindow(engine->GetWindowXMin(), engine->GetWindowYMin(), engine->GetWindowXMax(),
                           engine->GetWindowYMax());
        if (engine->GetWindowMode())
            file.SetTransforms(engine->GetViewMatrix(), engine->GetInverseViewMatrix());
    }
    if (!file.PrepareSave(1, 0, 0))
        return 0;
    if (!file.Write(1, 1))
        return 0;
    const float* window = file.GetViewWindow();
    std::copy(window, window + 4, FileExtents);
    FileWindowMode = file.HasTransforms();
    return 1;
}

std::string ReadWhole(const std::filesystem::path& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    ok = in.is_open() && static_cast<bool>(bytes << in.rdbuf());
    return bytes.str();
}

int32_t DwgExport(CEG* engine, const std::string& path)
{
    const std::string temp = Pathes::GetTempDirectory();
    if (temp.empty())
        return 0;
    const std::filesystem::path dxf = std::filesystem::path(temp) / "$tempo.dxf";
    const std::filesystem::path dwg = std::filesystem::path(temp) / "$tempo.dwg";
    int32_t result = 0;
    if (PlainOutput(engine, dxf.string(), 5) && RunDConvertCon(dxf.string()))
    {
        bool ok = false;
        const std::string bytes = ReadWhole(dwg, ok);
        std::string error;
        if (ok && SafeSave::SaveFile(path, bytes, &error))
            result = 1;
        else
            exports::ReportWriteFailure(path);
    }
    std::error_code ec;
    std::filesystem::remove(dxf, ec);
    std::filesystem::remove(dwg, ec);
    return result;
}

// The folding program's input, a copy of the earlier file of that name while the program is
// not yet started: a failed export puts it back.
class EarlierFile
{
public:
    explicit EarlierFile(const std::string& path) : m_path(path)
    {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return;
        m_copy = std::filesystem::path(path).parent_path() /
                 ("." + std::filesystem::path(path).filename().string() + ".earlier");
        if (!std::filesystem::copy_file(path, m_copy, std::filesystem::copy_options::overwrite_existing, ec))
            m_copy.clear();
    }
    EarlierFile(const EarlierFile&) = delete;
    EarlierFile& operator=(const EarlierFile&) = delete;
    ~EarlierFile()
    {
        std::error_code ec;
        if (!m_copy.empty())
            std::filesystem::remove(m_copy, ec);
    }
    bool Saved() const { return !m_copy.empty(); }
    // The earlier file in its place again, or, without one, nothing of that name.
    void Restore()
    {
        std::error_code ec;
        if (m_copy.empty())
        {
            std::filesystem::remove(m_path, ec);
            return;
        }
        std::filesystem::rename(m_copy, m_path, ec);
        if (!ec)
            m_copy.clear();
    }

private:
    std::string m_path;
    std::filesystem::path m_copy;
};

int32_t FoldingProgramExport(CEG* engine, const std::string& path)
{
    // The file is the folding program's input only: without a program that can start, nothing
    // is written, and an earlier file of that name stays.
    const std::string program = ConfiguredProgram("Pliao", "the folding export");
    if (program.empty())
        return 0;
    if (access(program.c_str(), X_OK) != 0)
    {
        std::error_code ec;
        if (!std::filesystem::exists(program, ec))
            ReportMissingProgram(program);
        else
            AskMessageBox({"The folding program " + program + " could not be started: " + std::strerror(errno) + "; " +
                               path + " was not written.",
                           "Message", MB_OK | MB_ICONSTOP});
        return 0;
    }
    EarlierFile earlier(path);
    std::error_code ec;
    if (!earlier.Saved() && std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec))
    {
        // No copy to put back: the earlier file is not risked.
        exports::ReportWriteFailure(path);
        return 0;
    }
    std::string picture;
    const int32_t written = exports::FileOutput(engine, path, 12, [&](CEG* eg) {
        CSuperBase* base = BddSupprGetBase();
        const int32_t count = base->GetCount();
        for (int32_t key = 1; key <= count; ++key)
        {
            CBdd* entity = base->GetEntityAt(key);
            if (!entity || entity->IsErased())
                continue;
            if (exports::IsCurveType(entity->GetType()))
                entity->Draw(nullptr, eg, 0, nullptr);
            else if (auto* dib = dynamic_cast<CBddDib*>(entity))
                picture = dib->GetFileName();
        }
    });
    if (!written)
        return 0;
    std::vector<std::string> arguments{path};
    if (!picture.empty())
        arguments.push_back(picture);
    if (LaunchProgram(program, arguments))
        return 1;
    earlier.Restore();
    AskMessageBox({"The folding program " + program + " could not be started; " + path + " was not kept.", "Message",
                   MB_OK | MB_ICONSTOP});
    return 0;
}

int32_t ProfilesExport(CEG* engine, const std::string& path)
{
    return exports::FileOutput(engine, path, 8, [](CEG* eg) { GestBddDrawProfils(nullptr, eg, 0); });
}
} // namespace

namespace exports
{
void ReportWriteFailure(const std::string& path)
{
    // The system's reason, when a safe save of this export failed, is the cause the user needs.
    std::string text = "Failed to open file (" + path + ") for writing.\n Exiting function...";
    if (const std::string reason = SafeSave::LastFailureReason(); !reason.empty())
        text += "\n" + reason;
    AskMessageBox({text, "Message", MB_OK | MB_ICONEXCLAMATION});
}

PerforationScope::PerforationScope(int32_t value) : m_kept(PerforationDisplay) { PerforationDisplay = value; }
PerforationScope::~PerforationScope() { PerforationDisplay = m_kept; }

int32_t FileOutput(CEG* engine, const std::string& path, uint16_t code, const DrawStep& draw, Extents extents,
                   const std::string& shown)
{
    const std::string& named = shown.empty() ? path : shown;
    CEG local(BddSupprGetBase());
    CEG* eg = engine ? engine : &local;
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    if (extents == Extents::Geometry)
        BddSupprGetBase()->GetGeometryExtents(eg, box);
    else
        BddSupprGetBase()->GetExtents(eg, box);
    if (!OutputOpenFile(path))
    {
        ReportWriteFailure(named);
        return 0;
    }
    OutputBegin(box, code);
    draw(eg);
    OutputEnd(code);
    if (!OutputCloseFile())
    {
        // A writer that failed the file for a reason of its own says that reason.
        if (!OutputFailureReason().empty())
            AskMessageBox({OutputFailureReason(), "Message", MB_OK | MB_ICONEXCLAMATION});
        else
            ReportWriteFailure(named);
        return 0;
    }
    return 1;
}
} // namespace exports

void InstallGroupedExportRoutes()
{
    for (const auto& [route, writer] : GroupedExportWriters())
        SetExportWriter(route, writer);
}

ExportWriter SetExportWriter(ExportRoute route, ExportWriter writer)
{
    return std::exchange(ExportWriters()[static_cast<std::size_t>(route)], std::move(writer));
}

int32_t RunExportWriter(ExportRoute route, CEG* engine, const std::string& path, uint16_t deviceCode)
{
    const ExportWriter& writer = ExportWriters()[static_cast<std::size_t>(route)];
    if (!writer)
    {
        TraceLog("Ecrivain non disponible pour " + path);
        return 0;
    }
    return writer(engine, path, deviceCode);
}

int32_t GestFicWrite(CEG* engine, const std::string& path, int32_t format)
{
    // A failure reported after this write gives this write's reason, not an earlier one's.
    SafeSave::ForgetLastFailure();
    // The file written is the one asked for, under its own name: a caller that reports it
    // written (the batch's results, the status bar) names what is on disk.
    std::string base;
    std::string extension;
    if (!SplitFileExtensionStr(path, base, extension))
    {
        ReportNoWriter(path);
        return 0;
    }
    TraceLog("Extention " + extension);
    std::string ext = strings::UpperAscii(extension);
    // A "3D" drawing keeps ".DES" after its name: no reader takes a native drawing named ".3D".
    const std::string written = ext == "3D" ? path + ".DES" : path;

    switch (format)
    {
    case 10:
        return RunExportWriter(ExportRoute::V8Drawing, engine, base, 0);
    case 11:
        ext = "WIZ";
        break;
    case 12:
        ext = "EV";
        break;
    case 13:
        ext = "PLI";
        break;
    case 15:
        ext = "IT";
        break;
    case 16:
        ext = "T";
        break;
    default:
        break;
    }
    auto is = [&](std::initializer_list<const char*> names) { return IsOneOf(ext, names); };

    if (is({"DES", "3D", "DES3"}))
        return NativeSave(engine, written);
    if (is({"WMF"}))
        return RunExportWriter(ExportRoute::Metafile, engine, path, 0);
    if (is({"HGL", "PLT", "TRA", "HPG"}))
        return PlainOutput(engine, path, 1);
    if (is({"CF2"}))
        return RunExportWriter(ExportRoute::Cf2, engine, path, 3);
    if (is({"DDE", "DD2"}))
    {
        exports::PerforationScope on(1);
        return RunExportWriter(ExportRoute::Ddes2, engine, path, 13);
    }
    if (is({"N"}))
    {
        exports::PerforationScope on(1);
        return PlainOutput(engine, path, 6);
    }
    if (is({"IT"}))
    {
        exports::PerforationScope off(0);
        return RunExportWriter(ExportRoute::ThreeLayerIllustrator, engine, path, 14);
    }
    if (is({"EPS", "PDF", "AI"}))
        return RunExportWriter(ExportRoute::LayeredIllustrator, engine, path, ext == "AI" ? 10 : 4);
    if (is({"IAC"}))
        return RunExportWriter(ExportRoute::Iac, engine, path, 0);
    if (is({"COO"}))
        return RunExportWriter(ExportRoute::BeamModel, engine, path, 0);
    // The remaining file outputs write perforated lines as their cut and gap dashes.
    exports::PerforationScope on(1);
    if (is({"T"}))
        return PlainOutput(engine, path, 15);
    if (is({"DXF"}))
        return PlainOutput(engine, path, 5);
    if (is({"DWG"}))
        return DwgExport(engine, path);
    if (is({"EV"}))
        return RunExportWriter(ExportRoute::GroupLayers, engine, path, 9);
    if (is({"PLI"}))
        return FoldingProgramExport(engine, path);
    if (is({"WIZ"}))
        return ProfilesExport(engine, path);
    ReportNoWriter(path);
    return 0;
}

int32_t GestFicSaveBase(const std::string& path)
{
    if (path.size() < 3)
        return 0;
    if (strings::EndsWithNoCase(path, "DES"))
        return NativeSave(nullptr, path);
    if (strings::EndsWithNoCase(path, "IAC"))
        return RunExportWriter(ExportRoute::Iac, nullptr, path, 0);
    return 0;
}

// The input's temporary save and the plot to a port write through this. Every program of the core links
// this object (JovGEOM/CMakeLists.txt).
namespace
{
bool InstallDrawingWriter()
{
    SetDrawingFileWriter(GestFicWrite);
    return true;
}
} // namespace

extern "C" const bool JovGEOMDrawingWriterInstalled = InstallDrawingWriter();

FileWriterContext& GetFileWriterContext() { return ProgramContextPart<GetFileWriterContext>(); }
