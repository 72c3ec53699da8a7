/*
 * Holds one drawing database per document and carries it through new, open, revert, save and
 * close. InitDocJovalen allocates and attaches the database, ReadDrawing fills it from a file for
 * both open and revert, and ReleaseDatabase takes it out of the shared state before freeing it.
 * That shared state is the selection CurSel, the attached base DocBase and the frame's listeners,
 * none of which may outlive the database they point to. m_path names the file the drawing belongs
 * to, or NewDrawingPath while it has none. OnCommand and OnUpdateCommand connect the menu to these
 * steps.
 */
#include <Shell/CJovGEOMDoc.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Edit/ExplodeCommands.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Database/CurrentBase.h>
#include <Profile/CProfile.h>
#include <Database/CSuperBaseListener.h>
#include <Framework/DocumentFrame.h>
#include <Shell/FileCommands.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

// Shared by the whole process and not a member: constructing a document sets it back to 0.
int32_t AutomaticSaveDone = 0;

namespace
{
// These are text numbers, looked up through LanguageLibrary::GetText or AskNumberedMessage, so the
// wording follows the language in use.
constexpr int kTextWriteFailed = 3078;
constexpr int kTextReadFailed = 3079;
constexpr int kTextFolderNotDrawing = 62790;
constexpr int kTextRevertQuestion = 181;
constexpr int kTextAskToSave = 61699;
constexpr int kTextUntitled = 3096;
constexpr int kTextDrawingFilter = 214;
// Used for each axis whose setting gives no usable step, and for both when either setting is
// empty.
constexpr float kDefaultGridStep = 10.0f;

bool FileExists(const std::string& path)
{
    // The error_code form of exists does not throw on a file system error; it gives false, so an
    // unreachable path counts as a missing file.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// A grid step of the settings; a text that is no positive number gives the default, since the
// first window would have no size.
float GridStep(const std::string& text)
{
    const double step = ParseLeadingReal(text);
    return std::isfinite(step) && step > 0.0 ? static_cast<float>(step) : kDefaultGridStep;
}
} // namespace

BOMLine::BOMLine(std::string rowId, std::string rowName, float rowPosition)
    : id(std::move(rowId)), name(std::move(rowName)), position(rowPosition)
{
}

// No database is made here: m_database stays null until InitDocJovalen runs, which is why other
// methods test it first.
CJovGEOMDoc::CJovGEOMDoc()
{
    TempCopySaved = 0;
    AutomaticSaveDone = 0;
}

// The destructor and DeleteContents share ReleaseDatabase. A second run is harmless, since the
// first leaves m_database null and the method then returns early.
CJovGEOMDoc::~CJovGEOMDoc() { ReleaseDatabase(); }

void CJovGEOMDoc::ReleaseDatabase()
{
    // The selection lists the drawing's entities: left listed as the document went, they were
    // unmarked through freed memory by the next document's first clearing.
    if (CurSel.GetCount() > 0)
        CurSel.Clear();
    if (!m_database)
        return;
    // Only the document whose database is the attached one may detach it; otherwise closing this
    // drawing would take away the base of another. Both calls come before the reset below, while
    // the database still exists.
    if (bBaseAttache && DocBase == m_database.get())
    {
        BddTermine();
        GestBddDetachBase();
    }
    // The frame's listeners must not keep the address of the database that goes.
    if (DocumentFrame* frame = GetDocumentFrame())
        for (CSuperBaseListener* listener : frame->GetDatabaseListeners())
            if (listener && listener->GetSuperBase() == m_database.get())
                listener->SetSuperBase(nullptr);
    m_database.reset();
    TraceLog("Déallocation Base");
}

// Makes the database ready for a drawing: attached, with default catalogues, a fresh header, at
// least one group and one layer, and a first window. A database that already exists is used again.
// When attaching fails it returns false and the steps after it are not done, so callers must stop
// there.
bool CJovGEOMDoc::InitDocJovalen()
{
    TraceLog("Init document");
    if (!m_database)
    {
        m_database = std::make_unique<CSuperBase>();
        TraceLog("Allocation Base");
    }
    if (!GestBddAttachBase(m_database.get()))
    {
        TraceLog("Echec dans InitDocJovalen Attachement JovBase impossible");
        return false;
    }
    TempCopySaved = 0;
    m_database->LoadDefaultCatalogues();
    m_database->ResetHeader();
    // A default group and layer are added only to an empty table, so a second run on the same
    // database adds no duplicates. ReadDrawing clears these tables again before a file is read.
    if (m_database->GetGroupCount() == 0)
        m_database->AddNewGroup(m_database->MakeDefaultGroupName(1));
    if (m_database->GetLayerCount() == 0)
        m_database->AddNewLayer(m_database->MakeDefaultLayerName(1));

    const Profile::CProfile& profile = GetProgramProfile();
    const std::string textX = profile.GetProfileString("Preferences", "Grille X", "10");
    const std::string textY = profile.GetProfileString("Preferences", "Grille Y", "10");
    float gx = kDefaultGridStep;
    float gy = kDefaultGridStep;
    // One empty setting leaves the default on both axes: X "5" with an empty Y gives 10 and 10. A
    // text that is present but refused by GridStep affects its own axis alone.
    if (!textX.empty() && !textY.empty())
    {
        gx = GridStep(textX);
        gy = GridStep(textY);
    }
    // The order is left, bottom, right, top. The window spans 25 grid steps each way, with the
    // origin 5 steps in from the lower left: a step of 10 gives -50, -50, 200, 200.
    FileExtents[0] = -5.0f * gx;
    FileExtents[1] = -5.0f * gy;
    FileExtents[2] = 20.0f * gx;
    FileExtents[3] = 20.0f * gy;
    FileWindowMode = 0;
    return true;
}

// Does nothing without a frame or a database, so it can be called before either exists. It must
// run again for each new database, since the listeners are registered on the database object,
// which goes with the drawing.
void CJovGEOMDoc::RegisterListeners()
{
    DocumentFrame* frame = GetDocumentFrame();
    if (!frame || !m_database)
        return;
    for (CSuperBaseListener* listener : frame->GetDatabaseListeners())
        if (listener)
            m_database->AddListener(listener);
}

bool CJovGEOMDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    // A new drawing has no file, so nothing forbids saving it.
    m_readOnly = 0;
    if (!InitDocJovalen())
    {
        TraceLog("InitDocJovalen Retourne FALSE dans OnNewDocument");
        return false;
    }
    // Both m_path and the base class path get the placeholder name, since CanRevert, OnFileSave
    // and AskSaveAsPath recognise a drawing without a file by it. The false keeps the placeholder
    // out of the recent files.
    m_path = NewDrawingPath;
    SetPathName(NewDrawingPath, false);
    DocumentFrame* frame = GetDocumentFrame();
    if (frame)
        RegisterListeners();
    // The listeners are registered before this notice, so they hear of the new database.
    m_database->NotifyDatabaseChanged();
    if (frame && frame->HasWindow())
        RegisterListeners();
    m_database->NotifyDocumentEvent(nullptr);
    return true;
}

// The result tells callers how far the reading came. NotOpened and NoBase mean that no reading of
// the file by GestFicRead was tried; ReadFailed means the tables were cleared and m_path already
// holds the new name, so the caller must put a new drawing in place. The view may be null, in
// which case no listeners are registered and the reader gets no engine.
CJovGEOMDoc::ReadResult CJovGEOMDoc::ReadDrawing(const std::string& path, DocumentView* view)
{
    if (!CDocument::OnOpenDocument(path))
        return ReadResult::NotOpened;
    if (!InitDocJovalen())
    {
        TraceLog("InitDocJovalen Retourne FALSE dans OnOpenDocument");
        return ReadResult::NoBase;
    }
    m_path = path;
    TraceLog("Ouvrir " + path);
    // The file alone fills the group, layer and line-type tables.
    m_database->ClearTables();
    if (GetDocumentFrame() && view)
        RegisterListeners();
    return GestFicRead(path, view ? view->GetEngine() : nullptr) ? ReadResult::Read : ReadResult::ReadFailed;
}

void CJovGEOMDoc::ResetToNewDrawing()
{
    // What was read is no drawing to keep under that file's name: saving it would write a part
    // of the file, or nothing, over it.
    OnNewDocument();
}

bool CJovGEOMDoc::OnOpenDocument(const std::string& path)
{
    if (!FileExists(path))
        return false;
    // A folder reached by a typed name, the recent files or the command line is named as one.
    if (std::error_code ignored; std::filesystem::is_directory(path, ignored))
    {
        AskNumberedMessage(kTextFolderNotDrawing, path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Found out before reading but stored in m_readOnly only after success, because the failure
    // path goes through OnNewDocument, which sets the member to 0.
    const uint8_t readOnly = IsWritableFile(path) ? 0 : 1;
    DocumentView* view = GetActiveDocumentView();
    const std::string folder = GetDirectoryPart(path);
    const ReadResult read = ReadDrawing(path, view);
    if (read != ReadResult::Read)
    {
        if (read != ReadResult::ReadFailed)
            return false; // not opened, or no base: traced
        // The folder is remembered even when the reading failed.
        GetProgramProfile().WriteProfileString("FILES", "DIRLASTOPENEDFILE", folder);
        AskNumberedMessage(kTextReadFailed, path, MB_OK | MB_ICONEXCLAMATION);
        ResetToNewDrawing();
        return false;
    }
    m_readOnly = readOnly;
    GetProgramProfile().WriteProfileString("FILES", "DIRLASTOPENEDFILE", folder);
    // A DXF file may bring sub-drawings within sub-drawings; these are exploded once the whole
    // file is read. OnFileRevert has to do the same, or the reread drawing would differ from the
    // opened one.
    if (IsDxfPath(path))
        ExplodeNestedSubDrawings(m_database.get());
    return true;
}

// The engine that writes the file comes from the active view, so without a view nothing is written
// and the answer is false.
bool CJovGEOMDoc::OnSaveDocument(const std::string& path)
{
    DocumentView* view = GetActiveDocumentView();
    if (!view)
        return false;
    if (!GestFicWrite(view->GetEngine(), path, 0))
    {
        // The drawing stays modified and keeps its path: nothing of it is on disk yet. The
        // text guesses at write protection; the system's own reason follows when there is one.
        MessageBoxRequest request;
        request.text = FillTextArguments(LanguageLibrary::GetText(kTextWriteFailed), {path});
        if (const std::string reason = SafeSave::LastFailureReason(); !reason.empty())
            request.text += "\n" + reason;
        request.style = MB_OK | MB_ICONEXCLAMATION;
        AskMessageBox(request);
        return false;
    }
    // Path and modified flag change only after the write succeeded, so a failed save still leaves
    // the drawing marked as needing one.
    m_path = path;
    SetModifiedFlag(false);
    return true;
}

// Takes the document back to the state of having no drawing. Start mode, path and the record of
// what was sent to 3D belong to the old drawing and are reset with it; m_readOnly is not touched
// here but set by OnNewDocument and OnOpenDocument. Code that still needs the path must copy it
// first.
void CJovGEOMDoc::DeleteContents()
{
    TraceLog("DeleteContents");
    m_startMode = StartModeDefault;
    ReleaseDatabase();
    m_path.clear();
    m_sentTo3D = {}; // another drawing has sent nothing yet
    CDocument::DeleteContents();
}

// True lets the caller drop the drawing, false keeps it open. The question below is asked only for
// a modified, writable drawing in StartModeQlx; other cases go to the base class. Cancel gives
// false, No gives true without saving, and Yes gives true only after a successful save.
bool CJovGEOMDoc::SaveModified()
{
    if (m_startMode != StartModeQlx || m_readOnly || !IsModified())
        return CDocument::SaveModified();
    const int32_t answer = AskNumberedMessage(kTextAskToSave, m_path, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES)
        return true;
    // A save that failed must not let the drawing be dropped.
    if (!DoFileSave())
        return false;
    // The bill of materials is collected and exported only after the save succeeded, as
    // OnSaveToDataSystem also does.
    std::vector<BOMLine> rows;
    CollectBomTexts(rows);
    m_billOfMaterials = rows;
    ExportXmlMapping(m_billOfMaterials);
    return true;
}

// Works in two calls: with a null buffer it returns the bytes needed, including the final zero,
// and with a buffer it copies the name and returns 0. A name that does not fit is cut short
// without an error. A null path counts as an empty name.
int32_t CJovGEOMDoc::GetFileNamePart(const char* path, char* buffer, std::size_t size) const
{
    const std::string_view part = FileNamePart(path ? std::string_view(path) : std::string_view());
    if (!buffer)
        return static_cast<int32_t>(part.size() + 1);
    if (size == 0)
        return 0;
    std::size_t n = std::min(part.size(), size - 1);
    // Never cut a character in two: step back over continuation bytes.
    while (n > 0 && n < part.size() && (static_cast<unsigned char>(part[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, part.data(), n);
    buffer[n] = '\0';
    return 0;
}

bool CJovGEOMDoc::CanSave() const { return m_startMode == StartModeDefault && !m_readOnly; }

// Unlike CanSave this ignores m_readOnly, because another name leaves the protected file alone.
bool CJovGEOMDoc::CanSaveAs() const { return m_startMode == StartModeDefault; }

// There must be changes to give up and a file to read again, which a drawing under NewDrawingPath
// lacks.
bool CJovGEOMDoc::CanRevert() const { return IsModified() && m_path != NewDrawingPath; }

void CJovGEOMDoc::OnFileSave()
{
    // A drawing never saved has no file to be write-protected: the save asks for a name.
    if (GetPathName() == m_path && m_path != NewDrawingPath && (!FileExists(m_path) || !IsWritableFile(m_path)))
        AskNumberedMessage(kTextWriteFailed, m_path, MB_OK | MB_ICONEXCLAMATION);
    DoFileSave();
}

void CJovGEOMDoc::OnFileRevert()
{
    // The reread drawing replaces the one and the view's engine that a waiting tool holds.
    if (RepostWhileInputWaits(ID_FILE_REVERT))
        return;
    MessageBoxRequest request;
    request.text = m_path + LanguageLibrary::GetText(kTextRevertQuestion);
    request.style = MB_YESNO | MB_ICONQUESTION;
    if (AskMessageBox(request) != IDYES)
        return;
    // A copy is needed: ReadDrawing takes its path by reference, and DeleteContents clears m_path,
    // so passing the member could lose the name midway.
    const std::string path = m_path;
    DocumentView* view = GetActiveDocumentView();
    if (!view)
        return;
    const ReadResult read = ReadDrawing(path, view);
    if (read != ReadResult::Read)
    {
        if (read != ReadResult::ReadFailed)
            return;
        AskNumberedMessage(kTextReadFailed, path, MB_OK | MB_ICONEXCLAMATION);
        ResetToNewDrawing();
        view->RedrawNow();
        return;
    }
    if (IsDxfPath(path))
        ExplodeNestedSubDrawings(m_database.get());
    // The drawing as the file has it, fitted, with a history of its own.
    view->OnInitialUpdate();
    view->RedrawNow();
}

// True means the caller must return at once: the waiting input has been asked to cancel, and the
// same command is posted to the view to run again later. False means no input loop is running, or
// there is no view to post to, and the caller goes on.
bool CJovGEOMDoc::RepostWhileInputWaits(int32_t id) const
{
    DocumentView* view = GetActiveDocumentView();
    if (!InputLoopRunning || !view)
        return false;
    RequestInputCancel();
    view->PostCommand(id);
    return true;
}

// True says that the id was handled here, not that the command succeeded. ID_FILE_SAVE_AS,
// ID_RESTORE_ERASED and ID_CATALOGUE_PANEL get their state from OnUpdateCommand but are not
// carried out here.
bool CJovGEOMDoc::OnCommand(int32_t id)
{
    switch (id)
    {
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_SAVE_TO_DATA_SYSTEM:
        OnSaveToDataSystem();
        return true;
    case ID_FILE_REVERT:
        OnFileRevert();
        return true;
    case ID_FILE_IMPORT:
        OnFileImport();
        return true;
    case ID_FILE_EXPORT:
        OnFileExport();
        return true;
    case ID_CATALOGUE_ADD:
        OnAddToCatalogue();
        return true;
    case ID_SEND_TO_3D:
        OnSendTo3D();
        return true;
    case ID_START_DXF_CONVERTER:
        OnStartDxfConverter();
        return true;
    case ID_START_PDF_CONVERTER:
        OnStartPdfConverter();
        return true;
    case ID_START_BOX_STYLE_LIBRARY:
        OnStartBoxStyleLibrary();
        return true;
    case ID_START_SORVANE:
        OnStartSorvane();
        return true;
    case ID_START_QUINTRELLE:
        OnStartQuintrelle();
        return true;
    case ID_START_MARVOLENTINE:
        OnStartMarvolentine();
        return true;
    case ID_SEND_TO_CUTTING_PROGRAM:
        OnSendToCuttingProgram();
        return true;
    case ID_REMOTE_SUPPORT:
        OnRemoteSupport();
        return true;
    case ID_AUTOMATIC_LAYOUT:
        OnAutomaticLayout();
        return true;
    case ID_FILE_SEND_MAIL:
        OnFileSendMail();
        return true;
    case ID_TEMPORARY_SAVE:
        OnTemporarySave();
        return true;
    case ID_RESTORE_TEMPORARY_SAVE:
        OnRestoreTemporarySave();
        return true;
    case ID_RESTORE_AUTOMATIC_SAVE:
        OnRestoreAutomaticSave();
        return true;
    case ID_RESTORE:
        OnRestore();
        return true;
    case ID_RECOVER_WORK_FILES:
        OnRecoverWorkFiles();
        return true;
    default:
        return false;
    }
}

// enabled is written only when the answer is true; for other ids it keeps the caller's value.
bool CJovGEOMDoc::OnUpdateCommand(int32_t id, bool& enabled) const
{
    switch (id)
    {
    case ID_FILE_SAVE:
        enabled = CanSave();
        return true;
    case ID_SAVE_TO_DATA_SYSTEM:
        enabled = CanSaveToDataSystem();
        return true;
    case ID_FILE_SAVE_AS:
        enabled = CanSaveAs();
        return true;
    case ID_FILE_REVERT:
        enabled = CanRevert();
        return true;
    case ID_RESTORE_ERASED:
        // The database is null between ReleaseDatabase and the next InitDocJovalen, and a menu
        // update may fall in that time.
        enabled = m_database && m_database->HasErasedEntities();
        return true;
    case ID_CATALOGUE_PANEL:
        enabled = IsModeFlagClear(CatalogueModeA) && IsModeFlagClear(CatalogueModeB);
        return true;
    case ID_CATALOGUE_ADD:
        enabled = true;
        return true;
    case ID_FILE_EXPORT:
        enabled = CanExport();
        return true;
    case ID_SEND_TO_CUTTING_PROGRAM:
        enabled = CanSendToCuttingProgram();
        return true;
    default:
        return false;
    }
}

// An empty answer means no frame or a cancelled dialog, so callers need only test for an empty
// path.
std::string CJovGEOMDoc::AskSaveAsPath(const std::string& proposed)
{
    DocumentFrame* frame = GetDocumentFrame();
    if (!frame)
        return {};
    FileDialogRequest request;
    request.open = false;
    // The placeholder path is never proposed as a file name; the title, set to the untitled text
    // by SetPathName, stands in for it.
    request.name = proposed == NewDrawingPath ? GetTitle() : proposed;
    request.filter = LanguageLibrary::GetText(kTextDrawingFilter);
    request.defaultExtension = "des";
    const FileDialogAnswer answer = frame->ShowFileDialog(request);
    return answer.accepted ? answer.path : std::string();
}

void CJovGEOMDoc::SetPathName(const std::string& path, bool addToRecentFiles)
{
    CDocument::SetPathName(path, addToRecentFiles);
    // Done after the base class call, so that a title derived there from the placeholder path is
    // replaced.
    if (path == NewDrawingPath)
        SetTitle(LanguageLibrary::GetText(kTextUntitled));
}

void CJovGEOMDoc::AddToRecentFileList(const std::string& path)
{
    if (DocumentFrame* frame = GetDocumentFrame())
        frame->AddToRecentFileList(path);
}
