/*
 * Reads a drawing file into the current base, choosing the road by the file's extension.
 * GestFicRead either calls a reader from a replaceable table, one slot per route, or first has a
 * DWG or PostScript file converted to a work DXF and sends that through the same table. Only the
 * native road is given the engine; the others run without one. The native road also leaves its
 * window and transform mode in globals, which the native save updates as well. Work files live in
 * the temporary directory and are removed once they have been read.
 */
#include <Files/GestFic.h>

#include "ExtensionMatch.h"
#include "WorkConversions.h"
#include "WorkName.h"

#include <Files/BeamModel.h>
#include <Files/CFicDes99.h>
#include <Files/DxfReader.h>
#include <Files/IgesReader.h>
#include <Files/ImportUtilities.h>
#include <Files/OutsideConverters.h>
#include <Files/StructureFile.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <unistd.h>

// Window of the native drawing last read or saved, in the order x min, y min, x max, y max.
float FileExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// Non-zero when the last native drawing carried view transforms; reading a work DXF puts it back
// to 0.
int32_t FileWindowMode = 0;
// Set for the length of one export by exports::PerforationScope, which restores the former value;
// with 1, perforated lines are written as their cut and gap dashes.
int32_t PerforationDisplay = 0;

namespace
{
using ImportReaderTable = std::array<ImportReader, static_cast<std::size_t>(ImportRoute::Count)>;

// The V8 drawing, the DXF reader, the structure and beam model files, the IGES reader and the text importers live in
// this library: their routes stand from the start.
ImportReaderTable DefaultImportReaders()
{
    ImportReaderTable table;
    table[static_cast<std::size_t>(ImportRoute::V8Drawing)] = FicReadV8;
    // Readers that need no engine are wrapped so that they fit the common signature.
    table[static_cast<std::size_t>(ImportRoute::Hpgl)] = [](const std::string& path, CEG*) {
        return ImportHpglFile(path);
    };
    table[static_cast<std::size_t>(ImportRoute::Lcd)] = [](const std::string& path, CEG*) { return ImportNFile(path); };
    table[static_cast<std::size_t>(ImportRoute::Cnc)] = [](const std::string& path, CEG*) { return CncImport(path); };
    table[static_cast<std::size_t>(ImportRoute::Cf2)] = [](const std::string& path, CEG*) { return Cf2Open(path); };
    table[static_cast<std::size_t>(ImportRoute::Ddes)] = [](const std::string& path, CEG*) { return DdesOpen(path); };
    table[static_cast<std::size_t>(ImportRoute::Dxf)] = [](const std::string& path, CEG*) { return DxfOpen(path); };
    table[static_cast<std::size_t>(ImportRoute::DxfInch)] = [](const std::string& path, CEG*) {
        return DxfReadInch(path);
    };
    table[static_cast<std::size_t>(ImportRoute::Iac)] = IacImportRoute;
    table[static_cast<std::size_t>(ImportRoute::BeamModel)] = BeamModelImportRoute;
    table[static_cast<std::size_t>(ImportRoute::Iges)] = IgesImportRoute;
    return table;
}

ImportReaderTable& ImportReaders()
{
    // Built at the first call, so a reader can be set from another file's static initialisation,
    // whatever the order.
    static ImportReaderTable readers = DefaultImportReaders();
    return readers;
}

constexpr int kStatusConverting = 41458;
constexpr int kStatusCopyFailed = 165;
constexpr int kProgressSteps = 9;

void RemoveQuietly(const std::filesystem::path& path)
{
    // With an error code nothing is thrown for a file that is already gone or a path still empty,
    // which the cleanups below count on when a conversion stops early.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The progress bar of a conversion road, hidden whichever way the road ends.
struct ConversionProgress
{
    // The bar stands at 1 here, at 2 once the working copy is made, and at 3 when the converter
    // has returned.
    ConversionProgress()
    {
        ShowStatusMessage(LanguageLibrary::GetText(kStatusConverting));
        ShowStatusProgress(0, kProgressSteps);
        ShowStatusProgress(1, -1);
    }
    ~ConversionProgress() { ShowStatusProgress(-1, 0); }
    void Step(int position) { ShowStatusProgress(position, -1); }
};

bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

int32_t ReadNative(const std::string& path, CEG* engine)
{
    CFicDes99 file(path, BddSupprGetBase());
    // The content decides, not the extension: a ".DES" that is not of the newer format goes to the
    // V8 reader.
    if (!file.IsDes99File())
        return RunImportReader(ImportRoute::V8Drawing, path, engine);
    if (file.Read(1) == CFicDes99::ReadFailed)
        return 0;
    // The pointer leads into "file", so the values are copied out while that object lives.
    const float* window = file.GetViewWindow();
    std::copy(window, window + 4, FileExtents);
    FileWindowMode = file.HasTransforms();
    if (engine)
    {
        engine->SetHomeWindow(window[0], window[1], window[2], window[3], 0);
        engine->SetPreviousWindow(window[0], window[1], window[2], window[3], 0);
        engine->SetHomeWindowValid(0);
        engine->SetPreviousWindowValid(0);
        // Without transforms the engine gets mode 0 and its matrices are left alone.
        engine->SetWindowMode(file.HasTransforms());
        if (file.HasTransforms())
            engine->SetViewMatrices(file.GetViewMatrix(), file.GetSecondMatrix());
    }
    return 1;
}

// A DXF-based import's last step: the work DXF read, its texts given their faces.
int32_t ReadWorkDxf(ImportRoute route, const std::filesystem::path& dxf)
{
    const int32_t read = RunImportReader(route, dxf.string(), nullptr);
    // A work DXF has no view transforms, so the mode left by an earlier native drawing must not
    // outlive it.
    FileWindowMode = 0;
    NormaliseTextFonts("Arial");
    return read;
}

int32_t ReadDwg(const std::string& path)
{
    ConversionProgress progress;
    std::filesystem::path copy;
    std::filesystem::path dxf;
    // Both paths are filled in even when the conversion fails later on, so the two removals below
    // serve either outcome.
    const int32_t converted = ConvertDwgToWorkDxf(path, copy, dxf);
    progress.Step(3);
    int32_t read = 0;
    if (converted)
    {
        ShowStatusMessage("Convertion DWG --> JOVALEN  étape 2 ....");
        read = ReadWorkDxf(ImportRoute::Dxf, dxf);
    }
    // Removed after the reading, and the copy must go too: the converter takes whatever its folder
    // holds.
    RemoveQuietly(copy);
    RemoveQuietly(dxf);
    return read;
}

int32_t ReadPostScript(const std::string& path, bool isPdf)
{
    ConversionProgress progress;
    PostScriptWork work;
    // Holds a reference, since the paths are filled in only after this guard is made; declared
    // after "work", it is destroyed before it.
    struct Cleanup
    {
        PostScriptWork& work;
        ~Cleanup()
        {
            RemoveQuietly(work.dxf);
            RemoveQuietly(work.reserved);
        }
    } cleanup{work};
    std::string error;
    const int32_t converted = ConvertPostScriptToWorkDxf(path, isPdf, work, error);
    progress.Step(3);
    if (!converted)
    {
        if (!error.empty())
        {
            ShowStatusMessage(error);
            TraceLog(error);
        }
        return 0;
    }
    ShowStatusMessage("Convertion PDF/EPS/AI --> JOVALEN  étape 2 ....");
    // The inch reader, because the converter's DXF is in inches. The return value is computed
    // before the cleanup runs, so the DXF is still there while it is read.
    return ReadWorkDxf(ImportRoute::DxfInch, work.dxf);
}
} // namespace

int32_t ConvertDwgToWorkDxf(const std::string& path, std::filesystem::path& copy, std::filesystem::path& dxf)
{
    const std::string temp = Pathes::GetTempDirectory();
    if (temp.empty())
        return 0;
    // The converter works on a folder holding the one drawing to convert.
    const std::filesystem::path source = std::filesystem::path(temp) / "stylekit";
    // Both names are set before the steps that can fail, so the caller knows what to remove. Being
    // fixed names, they are shared by successive conversions.
    copy = source / "$tempdwg.dwg";
    dxf = std::filesystem::path(temp) / "$tempdwg.dxf";
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(source, ec);
    if (ec || !CopyOver(path, copy))
    {
        ShowStatusMessage(LanguageLibrary::GetText(kStatusCopyFailed));
        return 0;
    }
    ShowStatusProgress(2, -1);
    ShowStatusMessage("Convertion DWG --> JOVALEN étape 1....");
    // The temporary directory ends with a separator, as BlockBufferPath relies on; parent_path
    // takes just that off, "/tmp/" giving "/tmp", the folder where the DXF is expected.
    return RunEveryDwg(source.string(), std::filesystem::path(temp).parent_path().string());
}

int32_t ConvertPostScriptToWorkDxf(const std::string& path, bool isPdf, PostScriptWork& work, std::string& error)
{
    std::string base = Pathes::GetTempFileName("$tm");
    if (base.empty())
    {
        ShowStatusMessage(LanguageLibrary::GetText(kStatusCopyFailed));
        return 0;
    }
    // The name as it was handed out is kept for the caller to remove, because the work files use a
    // base derived from it.
    work.reserved = base;
    base = WorkName::BaseOf(base);
    // The converter is given the base alone, so input and DXF must differ from it by their
    // extension only. An AI file is copied as ".eps" too.
    const std::filesystem::path input = base + (isPdf ? ".pdf" : ".eps");
    work.dxf = base + ".dxf";
    if (!CopyOver(path, input))
    {
        ShowStatusMessage(LanguageLibrary::GetText(kStatusCopyFailed));
        return 0;
    }
    ShowStatusProgress(2, -1);
    ShowStatusMessage("Convertion PDF/EPS/AI --> JOVALEN étape 1....");
    int32_t converted = 0;
    // An exception becomes the error text and leaves the result at 0, so the input copy below is
    // still removed.
    try
    {
        converted = PstoeditConvert(base, error, isPdf ? 0 : 2);
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    // The caller never learns this name, so it is removed here; the DXF and the reserved name are
    // the caller's.
    RemoveQuietly(input);
    return converted;
}

void InstallTextImportRoutes()
{
    // Taken from a fresh table, so the five text readers come back whatever SetImportReader had
    // put there; other routes keep their present reader.
    const ImportReaderTable defaults = DefaultImportReaders();
    for (const ImportRoute route :
         {ImportRoute::Hpgl, ImportRoute::Lcd, ImportRoute::Cnc, ImportRoute::Cf2, ImportRoute::Ddes})
        ImportReaders()[static_cast<std::size_t>(route)] = defaults[static_cast<std::size_t>(route)];
}

ImportReader SetImportReader(ImportRoute route, ImportReader reader)
{
    // The former reader is handed back so that the caller can restore it later.
    return std::exchange(ImportReaders()[static_cast<std::size_t>(route)], std::move(reader));
}

int32_t RunImportReader(ImportRoute route, const std::string& path, CEG* engine)
{
    // A reference into the table, not a copy: a reader must not replace its own route while it
    // runs.
    const ImportReader& reader = ImportReaders()[static_cast<std::size_t>(route)];
    if (!reader)
    {
        TraceLog("Lecteur non disponible pour " + path);
        return 0;
    }
    return reader(path, engine);
}

int32_t SplitFileExtension(const char* path, std::string& base, std::string& extension)
{
    if (!path)
        return 0;
    const std::string_view text(path);
    const std::size_t dot = text.rfind('.');
    // One to four characters may follow the last dot. "box.DES3" has its dot at 3 and 3 + 5 is not
    // below 8, so it passes; "box.DESIGN", with 8 < 10, is refused, as are a leading and a final
    // dot.
    if (dot == std::string_view::npos || dot + 5 < text.size() || dot == 0 || dot + 1 == text.size())
        return 0;
    // The base is written while the extension is still to be cut from the same text, so it must
    // not be the string that path points into.
    base.assign(text.substr(0, dot));
    extension.assign(text.substr(dot + 1));
    return 1;
}

int32_t SplitFileExtensionStr(const std::string& path, std::string& base, std::string& extension)
{
    return SplitFileExtension(path.c_str(), base, extension);
}

std::string GetDirectoryPart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    // The separator is kept, "dir/box.DES" giving "dir/"; a name without one comes back whole.
    return separator == std::string::npos ? path : path.substr(0, separator + 1);
}

std::string BlockBufferPath(int32_t number, const std::string& extension)
{
    // Process 41 and number 3 with ".DES" give "$buff41_3.DES". IsBlockBufferName and
    // GestFicDeleteBlockBuffers depend on this form, so the three change together.
    return Pathes::GetTempDirectory() + "$buff" + std::to_string(::getpid()) + "_" + std::to_string(number) + extension;
}

std::string BlockBufferName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsBlockBufferName(const std::string& name)
{
    const std::string_view n(name);
    // The shortest valid name, "$buff1_2.DES", has 12 characters; the check also keeps the substr
    // calls below in range.
    if (n.size() < 12 || n.substr(0, 5) != "$buff" || n.substr(n.size() - 4) != ".DES")
        return false;
    const std::string_view digits = n.substr(5, n.size() - 9);
    const std::size_t bar = digits.find('_');
    if (bar == 0 || bar == std::string_view::npos || bar + 1 == digits.size())
        return false;
    // A second underscore fails as a non-digit. The cast is needed because isdigit is undefined
    // for negative char values.
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (i != bar && !std::isdigit(static_cast<unsigned char>(digits[i])))
            return false;
    return true;
}

void GestFicDeleteBlockBuffers()
{
    const std::string temp = Pathes::GetTempDirectory();
    if (temp.empty())
        return;
    // Only this process's block files: another running program may be converting its own.
    const std::string prefix = "$buff" + std::to_string(::getpid()) + "_";
    std::error_code ec;
    // Collected first and removed afterwards, since a directory changed during the walk may or may
    // not show the change to the iterator.
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec))
            doomed.push_back(entry.path());
    }
    for (const auto& path : doomed)
        RemoveQuietly(path);
}

int32_t GestFicRead(const std::string& path, CEG* engine)
{
    TraceLog("Debut GestFicRead");
    TraceLog("Fichier a lire " + path);
    TraceLog("Teste de l'extention");
    std::string base;
    std::string extension;
    if (!SplitFileExtensionStr(path, base, extension))
    {
        TraceLog("L'extention n'a pu etre trouvee\nFin GestFicRead");
        return 0;
    }
    TraceLog("Extention " + extension);
    const std::string ext = strings::UpperAscii(extension);
    auto is = [&](std::initializer_list<const char*> names) { return IsOneOf(ext, names); };
    auto traced = [&](const char* line, ImportRoute route) {
        TraceLog(line);
        return RunImportReader(route, path, nullptr);
    };
    if (is({"DES", "DES3"}))
        return ReadNative(path, engine);
    // "box.EXE" stands for the "box.DES" beside it, which goes straight to the V8 reader without
    // the format test of ReadNative.
    if (is({"EXE"}))
        return RunImportReader(ImportRoute::V8Drawing, base + ".DES", nullptr);
    if (is({"DXF"}))
    {
        TraceLog("Importer Fichier DXF");
        const int32_t read = RunImportReader(ImportRoute::Dxf, path, nullptr);
        NormaliseTextFonts("Arial");
        return read;
    }
    if (is({"DWG"}))
    {
        TraceLog("Importer Fichier DWG");
        return ReadDwg(path);
    }
    if (is({"PDF", "EPS", "AI"}))
    {
        TraceLog("Importer Fichier PDF ou EPS");
        return ReadPostScript(path, ext == "PDF");
    }
    if (is({"COO"}))
        return traced("Importer Fichier Talmero", ImportRoute::BeamModel);
    if (is({"IAC"}))
        return traced("Importer Fichier IAC", ImportRoute::Iac);
    if (is({"DX3"}))
        return traced("Importer Fichier DXF 3D", ImportRoute::DxfInch);
    if (is({"N"}))
        return traced("Importer Fichier LCD", ImportRoute::Lcd);
    if (is({"IGS"}))
        return traced("Importer Fichier IGES", ImportRoute::Iges);
    if (is({"HGL", "PLT", "TRA", "HPG"}))
        return traced("Importer Fichier HPLG", ImportRoute::Hpgl);
    if (is({"CF2"}))
        return traced("Importer Fichier CF2", ImportRoute::Cf2);
    if (is({"DDE", "DD2"}))
        return RunImportReader(ImportRoute::Ddes, path, nullptr);
    if (is({"CNC"}))
        return traced("Importer Fichier CNC", ImportRoute::Cnc);
    // An extension no route takes gives 0 without a message to the user.
    return 0;
}
