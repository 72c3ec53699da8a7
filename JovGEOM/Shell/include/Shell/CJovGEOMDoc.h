#pragma once

#include <Framework/CDocument.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSuperBase;
class DocumentView;

// How the program was started: on a drawing (or none), for an outside product-data system with
// an XML mapping file beside the drawing, or to run an XML batch command file.
enum StartMode : int32_t
{
    StartModeDefault = 0,
    StartModeQlx = 1,
    StartModeXml = 2
};

// One value of the XML mapping file for the technical sheet's questionnaire; the map's key is the
// attribute name or question key in lower case.
struct MappingValue
{
    std::string value;
    bool hasValue = false; // the source had a value
    bool readOnly = false; // lock the answer
};
using MappingMap = std::map<std::string, MappingValue>;

// A bill-of-materials row: its ten-digit id, its name, and the y of the drawing text that carries
// it (0 for a row of the mapping file).
class BOMLine
{
public:
    BOMLine(std::string id, std::string name, float position);
    BOMLine(const BOMLine&) = default;
    BOMLine& operator=(const BOMLine&) = default;
    virtual ~BOMLine() = default;

    std::string id;
    std::string name;
    float position = 0.0f;
};

// Two process-wide flags of the work files: 1 once the temporary save ("$tempo.des") was written
// (the input loop's TempCopySaved) and once the view's automatic save ("!tempo.des") was.
extern int32_t AutomaticSaveDone;

// The work folder: "files"/"REP DEFAUT", or the user's private temporary folder when that is empty,
// ending in a separator (empty when neither can be had).
std::string WorkFolder();

// The work files, in the work folder (empty when it cannot be had): name in it,
// the automatic save "!tempo.des" the view's timer writes, and the rescue copy "$rescue.des" a
// restore writes of the drawing it replaces. The temporary save is TemporarySavePath (input loop).
std::string WorkFilePath(const char* name);
std::string AutomaticSavePath();
std::string RescueFilePath();

// The document of the 2D program: it owns the drawing database of the open drawing and makes it
// the current base of the database operations, so that every tool works on it. It creates, opens,
// saves, reverts, imports and exports drawings through the file dispatchers, registers the main
// frame's group and layer controls as listeners of each new database, and keeps the start mode,
// the read-only state of the file opened, the drawing's path and the XML mapping data.
//
// The product-data system's plug-in: it names the file a drawing is saved under. An installed
// one serves first; else the system's library kDataSystemLibrary (DataSystemSave.cpp gives its
// C exports), as OpenDataSystemLibrary finds it.
class DataSystemPlugin
{
public:
    virtual ~DataSystemPlugin() = default;
    // True with the full path in path; workFolder ends with a separator when not empty.
    virtual bool NewFile(const std::string& workFolder, const std::string& computerName, const std::string& userName,
                         std::string& path) = 0;
};
constexpr const char* kDataSystemLibrary = "libJovSIG.so";
// The product-data system's library, loaded (dlopen, symbols local): the file of that name in the
// plug-in folders (Pathes::FindPlugin), else the one the library search finds by its name; null
// when there is none. The save to the system and its report both load it through here. The
// caller closes what it got (dlclose).
void* OpenDataSystemLibrary();
// Installs the plug-in (not owned; null removes it and leaves the library's).
void SetDataSystemPlugin(DataSystemPlugin* plugin);
// The installed plug-in, else the library's, else null.
DataSystemPlugin* GetDataSystemPlugin();
// The computer's name as the plug-in gets it: at most 15 characters, "invalid" when unknown.
std::string DataSystemComputerName();

// The main frame and its view are reached through DocumentFrame (SetDocumentFrame); without them
// the document works on its database alone and every step that needs the view is skipped.
class CJovGEOMDoc : public CDocument
{
public:
    // The path of a new drawing.
    static constexpr const char* NewDrawingPath = "sansnom";

    // Command ids of the document's commands and update handlers.
    static constexpr int32_t ID_FILE_IMPORT = 32893;
    static constexpr int32_t ID_FILE_EXPORT = 32894;
    static constexpr int32_t ID_RESTORE_ERASED = 33261;
    static constexpr int32_t ID_FILE_REVERT = 33384;
    static constexpr int32_t ID_FILE_SAVE = 57603;
    static constexpr int32_t ID_FILE_SAVE_AS = 57604;
    static constexpr int32_t ID_CATALOGUE_PANEL = 32982;
    static constexpr int32_t ID_CATALOGUE_ADD = 32776;
    static constexpr int32_t ID_SEND_TO_3D = 33519;
    static constexpr int32_t ID_START_DXF_CONVERTER = 33612;
    static constexpr int32_t ID_START_PDF_CONVERTER = 33613;
    static constexpr int32_t ID_START_BOX_STYLE_LIBRARY = 33615;
    static constexpr int32_t ID_START_SORVANE = 33681;
    static constexpr int32_t ID_START_QUINTRELLE = 33617;
    static constexpr int32_t ID_START_MARVOLENTINE = 33682;
    static constexpr int32_t ID_SEND_TO_CUTTING_PROGRAM = 33326;
    static constexpr int32_t ID_REMOTE_SUPPORT = 33608;
    static constexpr int32_t ID_AUTOMATIC_LAYOUT = 33703;
    static constexpr int32_t ID_FILE_SEND_MAIL = 57612;
    static constexpr int32_t ID_SAVE_TO_DATA_SYSTEM = 32780;
    static constexpr int32_t ID_TEMPORARY_SAVE = 32968;
    static constexpr int32_t ID_RESTORE_TEMPORARY_SAVE = 101;
    static constexpr int32_t ID_RESTORE_AUTOMATIC_SAVE = 102;
    static constexpr int32_t ID_RESTORE = 33260;
    static constexpr int32_t ID_RECOVER_WORK_FILES = 32773;
    // Command modes of the two catalogue panels.
    static constexpr int32_t CatalogueModeA = 93;
    static constexpr int32_t CatalogueModeB = 154;

    CJovGEOMDoc();
    ~CJovGEOMDoc() override;

    // Prepares a database for a new or opened drawing: creates one when there is none, attaches
    // it as the current base, loads its catalogue names, resets its header, gives it a group and
    // a layer when it has none and sets the first window from the grid settings. False, traced,
    // when the base cannot be attached.
    bool InitDocJovalen();

    bool OnNewDocument() override;
    // The drawing at path, of any readable format. False without a message when the file is
    // missing; after a failed read, message 3079 and a new empty drawing.
    bool OnOpenDocument(const std::string& path) override;
    // Writes the drawing in the format of the path's extension. Only a successful write clears
    // the modified flag and takes the path; a failure shows message 3078.
    bool OnSaveDocument(const std::string& path) override;
    void DeleteContents() override;
    bool SaveModified() override;

    // The part of path after its last '\', '/' or ':'. With a buffer: copies at most size - 1
    // bytes of it (never a part of a UTF-8 character) and a zero, and returns 0. Without one: the
    // part's length + 1.
    virtual int32_t GetFileNamePart(const char* path, char* buffer, std::size_t size) const;

    void SetStartMode(int32_t mode) { m_startMode = mode; }
    int32_t GetStartMode() const { return m_startMode; }
    uint8_t IsReadOnly() const { return m_readOnly; }
    // The drawing's path as the document last opened, saved or restored it; "sansnom" for a new
    // drawing, empty after DeleteContents. It may differ from the framework's path name.
    const std::string& GetPath() const { return m_path; }
    void SetPath(const std::string& path) { m_path = path; }
    // The drawing; null between DeleteContents and InitDocJovalen.
    CSuperBase* GetDatabase() const { return m_database.get(); }

    // Registers the main frame's listeners on the database (each once).
    void RegisterListeners();

    // The document's command handlers by id: true when the document has one (it then ran).
    bool OnCommand(int32_t id);
    // The document's update handlers by id: true, with enabled set, when it has one.
    bool OnUpdateCommand(int32_t id, bool& enabled) const;

    void OnFileSave();
    void OnFileRevert();
    void OnFileImport();
    void OnFileExport();
    // Gathers the selection (or the whole drawing) and a reference length, and shows the
    // catalogue dialogs that store them in a catalogue file. The drawing's modified state stays.
    void OnAddToCatalogue();
    // Writes the drawing beside itself as ".des3" and starts the 3D program on it. A file there
    // that is not the one this drawing last sent is replaced only when the user says so;
    // otherwise the user names another file, or nothing is written.
    void OnSendTo3D();
    // Start the maker's outside programs without waiting (a missing program: message 314).
    void OnStartDxfConverter();
    void OnStartPdfConverter();
    void OnStartBoxStyleLibrary();
    void OnStartSorvane();
    void OnStartQuintrelle();
    void OnStartMarvolentine();
    // Saves the native drawing and hands it to the cutting program, which carries on with it
    // while this program ends.
    void OnSendToCuttingProgram();
    bool CanSendToCuttingProgram() const;
    void OnRemoteSupport();
    // Hands the drawing's geometry to the automatic layout program, waits for it, and opens the
    // layout it answers with in a new 2D program.
    void OnAutomaticLayout();
    // Opens the user's mail program on a new mail with a copy of the drawing attached, in the
    // format chosen in the send dialog. The drawing is left marked as modified.
    void OnFileSendMail();
    // Saves the drawing for the product-data system: in the QLX mode (or without the system's
    // plug-in) where it is, with a copy in each archive format of the mapping file and the
    // mapping file itself; else under the path the plug-in names. The modified flag is cleared
    // only by a save that succeeded.
    void OnSaveToDataSystem();
    // The QLX mode on a drawing that is not read-only, or a plug-in installed.
    bool CanSaveToDataSystem() const;
    // The work files: writes the drawing as the temporary save "$tempo.des".
    void OnTemporarySave();
    // Brings back the temporary or the automatic save ("!tempo.des") made in this run, after
    // a question and after the drawing was written to "$rescue.des"; the drawing keeps its path
    // and is marked modified.
    void OnRestoreTemporarySave();
    void OnRestoreAutomaticSave();
    // Whichever of the two this run made; the user chooses when both were.
    void OnRestore();
    // Opens the work file an earlier run left (the user chooses when both are there), as a new
    // drawing marked modified.
    void OnRecoverWorkFiles();
    bool CanSave() const;
    bool CanSaveAs() const;
    bool CanRevert() const;
    bool CanExport() const;

    // The XML mapping file of the QLX mode: beside the drawing, its extension replaced by "xml".
    std::string GetMappingFilePath() const;
    bool ImportXmlMapping();
    bool ExportXmlMapping(const std::vector<BOMLine>& rows);
    bool ApplyMappingToQuestionnaire();
    bool ExtractMappingFromQuestionnaire();
    bool UpdateQuestionnaireTexts();
    void CollectBomTexts(std::vector<BOMLine>& rows);
    bool InsertBomTexts(const std::vector<BOMLine>& rows);
    MappingMap& GetMapping() { return m_mapping; }
    const MappingMap& GetMapping() const { return m_mapping; }
    std::vector<std::string>& GetArchiveFormats() { return m_archiveFormats; }
    std::vector<BOMLine>& GetBillOfMaterials() { return m_billOfMaterials; }

    // Runs the XML batch command file at path: true when every task succeeded and every results
    // file was written. A drawing its reader finds damaged fails its task unless the task (or
    // Tasks) says acceptDamaged="true".
    bool LoadCommandXML(const std::string& path);
    // After LoadCommandXML: whether the command file was read (it exists, is XML and holds
    // Tasks) and whether it asked the program to quit.
    bool WasCommandFileRead() const { return m_commandFileRead; }
    bool CommandFileAsksQuit() const { return m_commandFileQuit; }

protected:
    std::string AskSaveAsPath(const std::string& proposed) override;
    void AddToRecentFileList(const std::string& path) override;

public:
    // A new drawing keeps the path "sansnom" and is shown by the language's name for it (text
    // 3096: "Untitled" in English).
    void SetPathName(const std::string& path, bool addToRecentFiles = true) override;

protected:
private:
    enum class ReadResult
    {
        NotOpened, // the file does not open: nothing changed
        NoBase,    // emptied, but the new database cannot be attached
        ReadFailed,
        Read
    };
    // Empties the document and reads path into a new database.
    ReadResult ReadDrawing(const std::string& path, DocumentView* view);
    // Clears the current selection, then empties, detaches and deletes the database, after the
    // frame's listeners let it go.
    void ReleaseDatabase();
    // After a failed read: a new empty drawing in place of what was read.
    void ResetToNewDrawing();
    // The restore of 101 (temporary) or 102 (automatic).
    void RestoreWorkFile(bool automatic);
    // True when the command was posted again because an input loop waits.
    bool RepostWhileInputWaits(int32_t id) const;

    std::unique_ptr<CSuperBase> m_database;
    std::string m_path;
    int32_t m_startMode = StartModeDefault;
    uint8_t m_readOnly = 0;
    MappingMap m_mapping;
    std::vector<std::string> m_archiveFormats;
    std::vector<BOMLine> m_billOfMaterials;
    bool m_commandFileRead = false;
    bool m_commandFileQuit = false;
    // The file the last Send to 3D wrote, as it was then: a later send replaces it without a
    // question while the 3D program has not changed it.
    struct SentFile
    {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t time = 0;
        bool operator==(const SentFile& other) const
        {
            return path == other.path && size == other.size && time == other.time;
        }
    };
    SentFile m_sentTo3D;
    static SentFile SentFileNow(const std::string& path);
};
