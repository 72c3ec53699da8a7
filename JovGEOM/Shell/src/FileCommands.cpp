// The import and export commands of the document.
#include <Shell/FileCommands.h>

#include <Database/CSuperBase.h>
#include <Edit/ExplodeCommands.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Input/CSAISIE.h>
#include <Database/CurrentBase.h>
#include <Output/PlotSetup.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <filesystem>

namespace
{
constexpr int kTextImportFilter = 41460;
constexpr int kTextExportFilter = 41461;
constexpr int kTextImportTitle = 41462;
constexpr int kTextImported = 41463;
constexpr int kTextExportTitle = 41464;
constexpr int kTextExported = 41465;
constexpr int kTextReplaceQuestion = 143;
constexpr int kTextWriteProtected = 3078;

} // namespace

bool IsDxfPath(const std::string& path)
{
    return strings::UpperExtension(path, strings::LeadingDot::PartOfName) == "DXF";
}

namespace
{
} // namespace

// Only an extension whose length without the dot lies within the two limits is cut; any other path
// comes back whole. With limits 1 and 4, "box.v2.des" gives "box.v2", while "plan.drawing" stays
// because seven letters are too many. A bare trailing dot has length 0, so it goes only when
// minLength is 0.
std::string WithoutExtension(std::string_view path, std::size_t minLength, std::size_t maxLength)
{
    const std::size_t dot = strings::ExtensionDot(path, strings::LeadingDot::PartOfName);
    if (dot == std::string_view::npos)
        return std::string(path);
    const std::size_t length = path.size() - dot - 1;
    return std::string(length >= minLength && length <= maxLength ? path.substr(0, dot) : path);
}

// Takes the extension, dot included, from the filter entry with the given number, counted from 1.
// For "Drawing|*.dxf;*.dx|Picture|*.bmp", index 1 gives ".dxf" and index 2 gives ".bmp". An index
// below 1, too few fields or a pattern without a dot gives an empty string.
std::string ExportExtensionFromFilter(std::string_view filter, int32_t index)
{
    if (index < 1)
        return {};
    std::size_t at = 0;
    // Descriptions and patterns alternate, so the pattern of entry n begins after 2n-1 bars: one
    // bar for the first entry, three for the second.
    for (int32_t field = 0; field < 2 * index - 1; ++field)
    {
        const std::size_t bar = filter.find('|', at);
        if (bar == std::string_view::npos)
            return {};
        at = bar + 1;
    }
    // For the last field find returns npos; the count is then far too large and substr stops at
    // the end of the text.
    const std::string_view pattern = filter.substr(at, filter.find('|', at) - at);
    const std::size_t dot = pattern.find('.');
    if (dot == std::string_view::npos)
        return {};
    return std::string(pattern.substr(dot, pattern.find(';', dot) - dot));
}

// The filter's extension replaces one of up to three characters and is added after a longer one:
// with ".bmp", "plan.dxf" becomes "plan.bmp" but "plan.draft" becomes "plan.draft.bmp". Without an
// extension the chosen path is kept unchanged.
std::string ExportTargetPath(std::string_view chosen, std::string_view extension)
{
    if (extension.empty())
        return std::string(chosen);
    return WithoutExtension(chosen, 0, 3) + std::string(extension);
}

bool CJovGEOMDoc::CanExport() const { return m_database && m_database->GetCount() > 0; }

void CJovGEOMDoc::OnFileImport()
{
    if (RepostWhileInputWaits(ID_FILE_IMPORT))
        return;
    DocumentFrame* frame = GetDocumentFrame();
    if (!frame)
        return;
    Profile::CProfile& profile = GetProgramProfile();
    FileDialogRequest request;
    request.open = true;
    request.defaultExtension = "plt";
    request.filter = LanguageLibrary::GetText(kTextImportFilter);
    request.folder = profile.GetProfileString("FILES", "DIRLASTOPENEDFILE");
    request.filterIndex = profile.GetProfileInt("FILES", "IMPORTFILTRE", 0);
    request.title = LanguageLibrary::GetText(kTextImportTitle);
    const FileDialogAnswer answer = frame->ShowFileDialog(request);
    if (!answer.accepted)
        return;
    const std::string path = answer.path;
    // Folder and filter are stored before the read, so the next dialog starts there even if this
    // file cannot be read.
    profile.WriteProfileString("FILES", "DIRLASTOPENEDFILE", GetDirectoryPart(path));
    profile.WriteProfileInt("FILES", "IMPORTFILTRE", answer.filterIndex);
    DocumentView* view = frame->GetActiveView();
    if (view)
        view->CloseCataloguePanels();
    const ReadResult read = ReadDrawing(path, view);
    // Only ReadFailed empties the document; any other result short of Read ends the command
    // without a reset.
    if (read == ReadResult::ReadFailed)
        ResetToNewDrawing(); // the reader told why
    if (read != ReadResult::Read)
        return;
    TraceLog("m_chFileName = " + path);
    if (!view)
        return;
    // The view is set up for the drawing just read before it is drawn, and the engine is fetched
    // from it only afterwards.
    view->OnInitialUpdate();
    view->RedrawNow();
    BddRecadrer(view->GetEngine());
    view->RedrawNow();
    // Blocks nested at any depth become entities. The reader has already given the texts
    // their faces from their font codes.
    if (IsDxfPath(path))
        ExplodeNestedSubDrawings(m_database.get());
    // The drawing is no longer the file's: it has no native name to save to, nor its file's
    // read-only state.
    m_readOnly = 0;
    SetModifiedFlag(false);
    SetPathName(WithoutExtension(path, 1, 4), false);
    RegisterListeners();
    m_database->NotifyDatabaseChanged();
    ShowStatusMessage(LanguageLibrary::GetText(kTextImported));
}

void CJovGEOMDoc::OnFileExport()
{
    DocumentFrame* frame = GetDocumentFrame();
    if (!frame)
        return;
    // This is set before the dialog opens, so a cancelled export also leaves the plot scale at 1.
    GetOutputSettings().plotScale = 1.0f;
    Profile::CProfile& profile = GetProgramProfile();
    FileDialogRequest request;
    request.open = false;
    request.name = WithoutExtension(FileNamePart(GetPathName()), 1, 4);
    request.filter = LanguageLibrary::GetText(kTextExportFilter);
    request.folder = profile.GetProfileInt("FILES", "DIRINLASTSAVED", 0) == 1
                         ? profile.GetProfileString("FILES", "DIRLASTSAVEDFILE")
                         : profile.GetProfileString("FILES", "DIRLASTOPENEDFILE");
    request.filterIndex = profile.GetProfileInt("FILES", "EXPORTFILTRE", 0);
    request.title = LanguageLibrary::GetText(kTextExportTitle);

    std::string target;
    std::string extension;
    int32_t index = 0;
    DocumentView* view = nullptr;
    // Another round happens only when the user agreed to replace a file that turns out not to be
    // writable. Cancelling, answering No or having no active view ends the export.
    for (;;)
    {
        const FileDialogAnswer answer = frame->ShowFileDialog(request);
        if (!answer.accepted)
            return;
        index = answer.filterIndex;
        profile.WriteProfileString("FILES", "DIRLASTSAVEDFILE", GetDirectoryPart(answer.path));
        profile.WriteProfileInt("FILES", "EXPORTFILTRE", index);
        extension = ExportExtensionFromFilter(request.filter, index);
        // The final name is built before the existence test, so the question and the write concern
        // the same file: "plan.dxf" chosen under a ".bmp" filter is checked as "plan.bmp".
        target = ExportTargetPath(answer.path, extension);
        view = frame->GetActiveView();
        if (!view)
            return;
        std::error_code error;
        // With an error code the test does not throw; a path that cannot be examined counts as
        // absent, and the write itself then decides.
        if (!std::filesystem::exists(target, error))
            break;
        if (AskNumberedMessage(kTextReplaceQuestion, target, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (IsWritableFile(target))
            break;
        AskNumberedMessage(kTextWriteProtected, target, MB_OK | MB_ICONEXCLAMATION);
        // The dialog reopens with the folder, name and filter the user just gave, not with those
        // of the first round.
        request.folder = GetDirectoryPart(answer.path);
        request.name = std::string(FileNamePart(answer.path));
        request.filterIndex = index;
    }
    bool written = false;
    // A bitmap is a picture of the window, so the view is redrawn first; the other formats are
    // written from the engine's drawing.
    if (extension == ".bmp")
    {
        view->RedrawNow();
        SafeSave::ForgetLastFailure();
        written = view->SaveWindowBitmap(target);
        if (!written)
            exports::ReportWriteFailure(target);
    }
    else
        written = GestFicWrite(view->GetEngine(), target, index - 1) != 0;
    if (written)
        ShowStatusMessage(LanguageLibrary::GetText(kTextExported));
}
