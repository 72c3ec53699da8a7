/*
 * Keeps the registry of document templates for the program's MDI windows and routes opening,
 * saving, closing and menu commands through it. The templates own the documents, while the windows
 * belong to the MDI area and are found again by asking the area, so no second list has to be kept
 * in step. A path is normalised first, matched against the templates, and the winning template
 * builds the document and its window. Templates have to be registered before anything is opened,
 * and windows have to go before the documents they show.
 */
#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3DImport/DlgExportMaterials.h>
#include <Jov3DImport/DocumentExports.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DocWindows.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>
#include <Jov3DFrames/JovStateCreateExtrusionShape2D.h>
#include <Jov3DFrames/JovStateCreateFoldable2D.h>
#include <Jov3DFrames/JovStateCreateRevShape2D.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <Journal/CGlobalLog.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kOpenFunction = "CJov3DDocManager::OpenDocumentFile";
// The framework's failed-to-open message.
constexpr const char* kFailedToOpen = "Failed to open document.";
constexpr const char* kUnknownFormat = "Unknown file format.";
constexpr const char* kNativeExtension = ".des3";

// A function-local static is built on first use, so a runner can be installed before any manager
// exists. While it holds an empty function, RunModal falls back to the dialog's own exec.
std::function<int(QDialog&)>& ModalRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

// Hands out a reference to the pointer, so the constructor and destructor can assign through the
// same function that Get reads. It is null before the first manager is made and after the current
// one is destroyed.
CJov3DDocManager*& Instance()
{
    static CJov3DDocManager* manager = nullptr;
    return manager;
}

// A number without a string gives empty text, which the template constructor takes as having no
// document strings, so such a template matches no extension.
std::string DocString(int number) { return LoadJov3DString(number).value_or(std::string()); }

bool IsNativeDesign(const std::string& path)
{
    std::string extension = PathExtension(path);
    // Lower-cased so that "part.DES3" counts as native like "part.des3". The cast to unsigned char
    // is needed because tolower is undefined for negative char values, which bytes of accented
    // names can have.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == kNativeExtension;
}

// Whether the design's first assembly holds something to show in the assembly window.
bool HasSolids(const JovEntities::JovFactory& design)
{
    const std::vector<JovEntities::JovAssembly*>& assemblies = design.GetAssemblies();
    return !assemblies.empty() && assemblies.front()->HasEntities();
}

// Wraps the construction of one window class as a function, so that a template can create its
// window without knowing the class. Frame has to derive from QMdiSubWindow and be constructible
// from a document pointer. The explicit return type turns the derived pointer into the common
// base.
template <class Frame>
CJov3DDocTemplate::FrameMaker MakerOf()
{
    return [](CJov3DDoc* document) -> QMdiSubWindow* { return new Frame(document); };
}
} // namespace

CJov3DDocManager::CJov3DDocManager(QMdiArea* area, QWidget* mainFrame) : m_area(area), m_mainFrame(mainFrame)
{
    // The most recently built manager becomes the one Get returns. The destructor compares against
    // this pointer, so destroying an older manager leaves a newer one in place.
    Instance() = this;
    // The document's exports run the dialogs of the windows' libraries.
    CJov3DDoc::SetWindowExports(
        [](CJov3DDoc& document, int kind, CJov3DView* view) {
            // The export needs a shape, so a view of another class, or a shape view that holds
            // none yet, is passed over silently. The cast also covers a null view.
            auto* shapeView = dynamic_cast<CJov3DViewShape*>(view);
            if (shapeView != nullptr && shapeView->GetShape() != nullptr)
                OnExportShape(document, kind, *shapeView->GetShape(), view->GetLookPosition());
        },
        [](CJov3DDoc& document, unsigned int assemblyId) { OnExportMaterials(document, assemblyId); });
    // The listener captures this manager, so it must not outlive it; the destructor takes it away
    // again.
    CJov3DDoc::SetFileWrittenListener(
        [this](CJov3DDoc& writer, const std::string& path) { TakeFileFromOthers(writer, path); });
}

// Tears down in dependency order: windows, then the templates with the documents they own, then
// the global registrations. The area may already be gone, in which case there are no windows left
// to delete through it. The list of windows is returned by value, so deleting them does not
// disturb the loop.
CJov3DDocManager::~CJov3DDocManager()
{
    // The windows hold views of the documents: they go first.
    if (!m_area.isNull())
        for (QMdiSubWindow* frame : m_area->subWindowList())
            delete frame;
    m_templates.clear();
    // Only the current manager clears the registrations. If a newer one has taken over, the
    // listener installed now is that one's and has to stay.
    if (Instance() == this)
    {
        Instance() = nullptr;
        CJov3DDoc::SetFileWrittenListener(nullptr);
    }
}

CJov3DDocManager* CJov3DDocManager::Get() { return Instance(); }

// Takes ownership. The template gets its manager before it is used, because CreateNewFrame reaches
// the MDI area through it. The order of the calls matters too: OpenDocumentFile keeps the first of
// several templates that match equally well.
void CJov3DDocManager::AddDocTemplate(std::unique_ptr<CJov3DDocTemplate> docTemplate)
{
    docTemplate->SetManager(this);
    m_templates.push_back(std::move(docTemplate));
}

// The assembly template comes first, so it wins when no template claims a path's extension, and
// OpenDocumentFile then looks into the file to choose between it and the 2D window. The templates
// given an empty string claim no extension; ShowShapeView fetches them by their number to show one
// shape of an open design.
void CJov3DDocManager::AddStandardTemplates()
{
    AddDocTemplate(std::make_unique<CJov3DMultiDocTemplate>(kAssemblyTemplate, DocString(kAssemblyTemplate),
                                                            MakerOf<CSplitFrameAssembly>()));
    AddDocTemplate(
        std::make_unique<CJov3DMultiDocTemplate>(k2DTemplate, DocString(k2DTemplate), MakerOf<CChildFrame>()));
    AddDocTemplate(std::make_unique<CJov3DDocTemplate>(kFoldableTemplate, "", MakerOf<CSplitFrameShapeFoldable>()));
    AddDocTemplate(std::make_unique<CJov3DDocTemplate>(kAssetTemplate, "", MakerOf<CSplitFrameAsset>()));
    AddDocTemplate(std::make_unique<CJov3DDocTemplate>(kRevolutionTemplate, "", MakerOf<CSplitFrameRevolution>()));
    AddDocTemplate(std::make_unique<CJov3DDocTemplate>(kExtrusionTemplate, "", MakerOf<CSplitFrameExtrusion>()));
    AddDocTemplate(std::make_unique<CJov3DDocTemplate>(kRepetitionTemplate, "", MakerOf<CSplitFrameShapeRepetition>()));
}

// Returns a pointer the manager keeps owning, or null for a number nobody registered. Callers test
// for null, since templates are added one by one.
CJov3DDocTemplate* CJov3DDocManager::GetTemplate(int resourceId) const
{
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate.get();
    return nullptr;
}

// Gives the one spelling under which a design is stored and searched, because documents are
// matched by plain string comparison. Quotes as a command line leaves them are dropped together
// with what follows the closing one: "/a/./b.des3" in quotes followed by other text ends as
// /a/b.des3. An empty name stays empty instead of turning into the current directory.
std::string CJov3DDocManager::FullPathOf(const std::string& fileName)
{
    // No length limit: a cut name would name another file.
    std::string name = fileName;
    if (!name.empty() && name.front() == '"')
        name.erase(0, 1);
    if (const std::size_t quote = name.rfind('"'); quote != std::string::npos)
        name.erase(quote);
    if (name.empty())
        return name;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(name, error);
    // When the current directory cannot be determined, the name is used as it was given; the error
    // code overload keeps this from throwing.
    if (error)
        path = name;
    path = path.lexically_normal();
    // A link stands for its target, so that one design is never open under two names.
    if (std::filesystem::is_symlink(path, error))
    {
        const std::filesystem::path target = std::filesystem::canonical(path, error);
        // A link whose target does not exist cannot be resolved, so it keeps its own path.
        if (!error)
            path = target;
    }
    return path.string();
}

// Returns the document for a file, opening it only if no template holds it already. An open one is
// brought to the front and returned; otherwise the best template reads and shows it. Null means
// that nothing was opened. The path is normalised before the templates compare it with the paths
// of their documents.
CJov3DDoc* CJov3DDocManager::OpenDocumentFile(const std::string& fileName)
{
    const std::string path = FullPathOf(fileName);

    CJov3DDocTemplate* best = nullptr;
    CJov3DDocTemplate* twoD = GetTemplate(k2DTemplate);
    CJov3DDoc* open = nullptr;
    CJov3DDocTemplate::Confidence bestMatch = CJov3DDocTemplate::noAttempt;
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
    {
        CJov3DDoc* match = nullptr;
        const CJov3DDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        // Strictly greater, so among equal matches the template registered first is kept. This
        // relies on the Confidence values being declared from the weakest to the strongest.
        // MatchDocType sets match only for a document that is already open, so open stays null
        // otherwise.
        if (confidence > bestMatch)
        {
            bestMatch = confidence;
            best = docTemplate.get();
            open = match;
        }
        if (confidence == CJov3DDocTemplate::yesAlreadyOpen)
            break;
    }

    if (open != nullptr && open->IsModified())
    {
        // Opening a design again while its changes are unsaved: keep them (Yes saves them),
        // or read the file again (No), or leave everything as it is (Cancel).
        const CJov3DMessages::Answer answer = CJov3DMessages::Get().ShowMessage(
            FormatJov3DText("Save changes to %s?", open->GetTitle()), CJov3DMessages::Buttons::YesNoCancel);
        if (answer == CJov3DMessages::Answer::Yes)
            SaveDocument(open, false);
        else if (answer == CJov3DMessages::Answer::No)
        {
            // Clearing the flag first keeps CloseDocument from asking the same question a second
            // time. Once the document is closed, the repeated call no longer finds it and reads
            // the file from disk.
            open->SetModifiedFlag(false);
            if (CloseDocument(open))
                return OpenDocumentFile(path);
        }
    }
    // Reached for an unmodified document as well as after Yes or Cancel: the design in memory is
    // shown again and the file is not read.
    if (open != nullptr)
    {
        if (!open->GetViews().empty())
        {
            QWidget* view = open->GetViews().front();
            // Climbs from the view through its parents, as the view may sit several widgets deep
            // in a splitter, until it meets the MDI window that can be activated.
            for (QWidget* frame = view; frame != nullptr; frame = frame->parentWidget())
                if (qobject_cast<QMdiSubWindow*>(frame) != nullptr)
                {
                    ActivateFrame(frame);
                    break;
                }
        }
        return open;
    }
    if (best == nullptr)
    {
        CJov3DMessages::Get().ShowMessage(TranslateJov3DText(kFailedToOpen), CJov3DMessages::Buttons::Ok);
        return nullptr;
    }

    // The design is read once: what decides the window is what the document takes over.
    std::unique_ptr<JovEntities::JovFactory> design;
    // The assembly template stands for two cases, a native design and a file no template claims.
    // Reading the file here tells whether there are solids to show; without them the 2D window is
    // the better choice. A file the native reader gives nothing for, such as a drawing in another
    // format, therefore ends in the 2D window.
    if (best->GetResourceId() == kAssemblyTemplate)
    {
        design = CJov3DDoc::ReadNativeDesign(path);
        const bool native = IsNativeDesign(path);
        std::error_code error;
        // A missing file is the document's to report.
        if (design == nullptr && native && std::filesystem::exists(path, error))
        {
            // The 2D window would read it with the same reader and fail the same way.
            CJov3DMessages::Get().ShowMessage(TranslateJov3DText(kUnknownFormat), CJov3DMessages::Buttons::Ok);
            return nullptr;
        }
        // The null test has to come first, since HasSolids takes a reference. A missing native
        // file also lands here with no design and goes to the 2D template, whose document then
        // fails to open it.
        if ((design == nullptr || !HasSolids(*design)) && twoD != nullptr)
            best = twoD;
        // Another extension is read by the document as its extension says.
        if (!native)
            design.reset();
    }
    // The design, if there is one, changes owner here and must not be used afterwards. Only a
    // successful opening is reported to the file listener, so a failed path does not count as
    // used.
    CJov3DDoc* opened = best->OpenDocumentFile(path, true, std::move(design));
    if (opened == nullptr)
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Failed to open " + path);
    else
        NotifyFileUsed(path);
    return opened;
}

// Collects the pointers into a new vector, in template order. Callers can let documents change
// while they walk it, but the pointers are borrowed and end with their document.
std::vector<CJov3DDoc*> CJov3DDocManager::GetDocuments() const
{
    std::vector<CJov3DDoc*> documents;
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
        for (CJov3DDoc* document : docTemplate->GetDocuments())
            documents.push_back(document);
    return documents;
}

// Destroys a document once its last view is gone; with other views left it does nothing. After a
// removal the caller's pointer is dangling. The loop returns right after the removal, because the
// template's list has changed and a document has one owner.
void CJov3DDocManager::OnViewsRemoved(CJov3DDoc* document)
{
    if (document == nullptr || !document->GetViews().empty())
        return;
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
        if (docTemplate->OwnsDocument(document))
        {
            docTemplate->RemoveDocument(document);
            return;
        }
}

// False means that no window is current or that the current one did not take the command, so the
// caller can try elsewhere.
bool CJov3DDocManager::RouteCommand(int id)
{
    CJov3DFrame* frame = GetActiveFrame();
    return frame != nullptr && frame->OnCommand(id);
}

bool CJov3DDocManager::IsCommandChecked(int id) const
{
    CJov3DFrame* frame = GetActiveFrame();
    return frame != nullptr && frame->IsCommandChecked(id);
}

// Built on the first call and shared by reference afterwards. The list is written out by hand and
// nothing derives it from the window classes, so a command added to a window has to be added here
// as well.
const std::vector<int>& CJov3DDocManager::WindowCommands()
{
    static const std::vector<int> commands = {
        // The 3D windows.
        CSplitFrame3D::ID_XY_PLANE, CSplitFrame3D::ID_YZ_PLANE, CSplitFrame3D::ID_ZX_PLANE, CSplitFrame3D::ID_ISO_VIEW,
        CSplitFrame3D::ID_EXPORT_PDF3D, CSplitFrame3D::ID_EXPORT_DAE, CSplitFrame3D::ID_EXPORT_ZAE,
        CSplitFrame3D::ID_EXPORT_FBX, CSplitFrame3D::ID_EXPORT_OBJ, CSplitFrame3D::ID_EXPORT_STL,
        CSplitFrame3D::ID_EXPORT_MATERIALS, CJov3DView::ID_FIT, CJov3DView::ID_EXPORT_BITMAP, CJov3DView::ID_CLIPBOARD,
        CJov3DView::ID_TRIHEDRONS, CJov3DView::ID_FOLDS, CJov3DView::ID_BOUNDING_BOXES, CJov3DView::ID_SHADED,
        CJov3DView::ID_SHADED_EDGES, CJov3DView::ID_WIREFRAME, CJov3DView::ID_HIDDEN_EDGES, CJov3DView::ID_ORTHOGRAPHIC,
        CJov3DView::ID_PERSPECTIVE,
        // The assembly window.
        CSplitFrameAssembly::ID_SPLIT_SOLID, CSplitFrameAssembly::ID_FOLDABLE_INTERSECTION,
        CSplitFrameAssembly::ID_PLANE_INTERSECTION, CSplitFrameAssembly::ID_UPLOAD_AUGMENT,
        CSplitFrameAssembly::ID_UPLOAD_SKETCHFAB, CSplitFrameAssembly::ID_UPLOAD_KLEE3D, CSplitFrameAssembly::ID_VIDEO,
        CSplitFrameAssembly::ID_REVERSE_STEPS, CSplitFrameAssembly::ID_INSERT_REVERSED_STEPS,
        CSplitFrameAssembly::ID_CHANGE_REFERENCE, CSplitFrameAssembly::ID_SAVE_POSITION,
        CSplitFrameAssembly::ID_SAVE_POSITION_ALL_STEPS, CSplitFrameAssembly::ID_STORE_POINT_OF_VIEW,
        CSplitFrameAssembly::ID_APPLY_POINT_OF_VIEW, CSplitFrameAssembly::ID_MOVE_FACE_TO_FACE,
        CSplitFrameAssembly::ID_ADD_DIMENSION,
        // The foldable shape window.
        CSplitFrameShapeFoldable::ID_PROJECTED_WIREFRAME,
        // The 2D window (32808 fits it too).
        CJov2DView::ID_SELECT, CJov2DView::ID_DELETE, CJov2DView::ID_CREATE_SEGMENT, CJov2DView::ID_CREATE_POLYLINE,
        CJov2DView::ID_CREATE_RECTANGLE, CJov2DView::ID_CREATE_CIRCLE, CJov2DView::ID_CREATE_ARC,
        CJov2DView::ID_CREATE_ARC_3PTS, CJov2DView::ID_CREATE_CHAMFER, CJov2DView::ID_CREATE_ROUNDING,
        CJov2DView::ID_CUT_ENTITIES, CJov2DView::ID_CONNECT, CJov2DView::ID_MODIFY, CJov2DView::ID_CHANGE_GROUP,
        CJov2DView::ID_CHANGE_PEN_TYPE, CJov2DView::ID_NEW_GROUP, CJov2DView::ID_NEW_LAYER,
        CJov2DView::ID_SELECT_WINDOW, CJov2DView::ID_PRINT, CJov2DView::ID_PRINT_DIRECT, CJov2DView::ID_PRINT_PREVIEW,
        CJov2DView::ID_UNDO, CJov2DView::ID_REDO, CChildFrame::ID_COPY, CChildFrame::ID_CUT, CChildFrame::ID_PASTE,
        JovStateCreateFoldable2D::kStateId, JovStateCreateRevShape2D::kStateId,
        JovStateCreateExtrusionShape2D::kStateId,
        // Both kinds of window.
        ID_EXPORT_2D_PLANS};
    return commands;
}

// Builds the phrase that says which window a command needs. A command taken by both the 2D window
// and the general 3D window gives "needs a 2D window or a 3D window"; one that no window takes
// gives an empty text.
std::string CJov3DDocManager::WindowNeededFor(int id)
{
    std::vector<std::string> kinds;
    if (CChildFrame::Takes(id))
        kinds.emplace_back("a 2D window");
    // Exporting materials is declared with the general 3D window but needs an assembly, so it is
    // named here. The else below keeps a command of the assembly window from being listed as a 3D
    // one too.
    if (id == CSplitFrame3D::ID_EXPORT_MATERIALS || CSplitFrameAssembly::Takes(id))
        kinds.emplace_back("an assembly window");
    else if (CSplitFrame3D::Takes(id))
        kinds.emplace_back("a 3D window");
    if (CSplitFrameShapeFoldable::Takes(id))
        kinds.emplace_back("a foldable shape window");
    std::string reason;
    for (const std::string& kind : kinds)
        reason += (reason.empty() ? "needs " : " or ") + kind;
    return reason;
}

CJov3DFrame* CJov3DDocManager::GetActiveFrame() const
{
    // The current window, also while the program is not the active application (a batch run,
    // a window behind another program's).
    return m_area.isNull() ? nullptr : dynamic_cast<CJov3DFrame*>(m_area->currentSubWindow());
}

CJov3DDoc* CJov3DDocManager::GetActiveDocument() const
{
    CJov3DFrame* frame = GetActiveFrame();
    return frame != nullptr ? frame->GetDocument() : nullptr;
}

bool CJov3DDocManager::CanRouteCommand(int id) const
{
    CJov3DFrame* frame = GetActiveFrame();
    return frame != nullptr && frame->HandlesCommand(id);
}

// Finds the windows by asking the area each time, so a closed window cannot linger in a list. The
// result is a separate vector, which lets CloseDocument delete the windows while walking it.
std::vector<CJov3DFrame*> CJov3DDocManager::FramesOf(const CJov3DDoc* document) const
{
    std::vector<CJov3DFrame*> frames;
    if (m_area.isNull() || document == nullptr)
        return frames;
    for (QMdiSubWindow* window : m_area->subWindowList())
        if (auto* frame = dynamic_cast<CJov3DFrame*>(window); frame != nullptr && frame->GetDocument() == document)
            frames.push_back(frame);
    return frames;
}

bool CJov3DDocManager::IsLastFrameOf(const CJov3DFrame* frame) const
{
    // While CloseDocument deletes the windows of a document, none of them counts as the last. The
    // question about unsaved changes has been answered by then and should not come up again.
    if (frame == nullptr || frame->GetDocument() == m_closing)
        return false;
    const std::vector<CJov3DFrame*> frames = FramesOf(frame->GetDocument());
    return frames.size() == 1 && frames.front() == frame;
}

void CJov3DDocManager::NotifyFileUsed(const std::string& path) const
{
    if (m_fileListener && !path.empty())
        m_fileListener(path);
}

// Saves under the known path, or lets the document ask for one when saveAs is set or it has no
// path yet. The path is read again after the save because it may have changed, and the titles of
// the document's windows are renewed for the same reason. False means that nothing was saved.
bool CJov3DDocManager::SaveDocument(CJov3DDoc* document, bool saveAs)
{
    if (document == nullptr)
        return false;
    const std::string path = document->GetPathName();
    const bool saved = saveAs || path.empty() ? document->DoSave(nullptr) : document->DoSave(&path);
    if (!saved)
        return false;
    for (CJov3DFrame* frame : FramesOf(document))
        frame->OnUpdateFrameTitle();
    NotifyFileUsed(document->GetPathName());
    return true;
}

void CJov3DDocManager::TakeFileFromOthers(const CJov3DDoc& writer, const std::string& path)
{
    // Open documents are found by their file: one still naming a file another design was saved
    // over would be found in its place. It keeps its design and windows, no longer saved anywhere,
    // and a Save asks for a name.
    const std::string written = FullPathOf(path);
    // Both paths go through FullPathOf, so a relative name or a link compares equal to the full
    // one. The writer itself is skipped, as are documents without a path.
    for (CJov3DDoc* document : GetDocuments())
        if (document != &writer && !document->GetPathName().empty() && FullPathOf(document->GetPathName()) == written)
        {
            document->SetPathName(std::string());
            // The title keeps the old file's name without its extension, so /a/box.des3 leaves
            // "box". The modified flag makes closing ask, since no file holds this design any
            // more.
            document->SetTitle(std::filesystem::path(written).stem().string());
            document->SetModifiedFlag(true);
            for (CJov3DFrame* frame : FramesOf(document))
                frame->OnUpdateFrameTitle();
        }
}

// True means that the caller may go on and drop the document. Yes passes on the result of the
// save, so a save that fails or is given up also stops the caller. No leaves the modified flag
// set, and an answer other than Yes or No counts as Cancel.
bool CJov3DDocManager::SaveModified(CJov3DDoc* document)
{
    if (document == nullptr || !document->IsModified())
        return true;
    switch (CJov3DMessages::Get().ShowMessage(FormatJov3DText("Save changes to %s?", document->GetTitle()),
                                              CJov3DMessages::Buttons::YesNoCancel))
    {
    case CJov3DMessages::Answer::Yes:
        return SaveDocument(document, false);
    case CJov3DMessages::Answer::No:
        return true;
    default:
        return false;
    }
}

// Asks about one document after another and stops at the first refusal. Those saved before that
// point stay saved.
bool CJov3DDocManager::SaveAllModified()
{
    for (CJov3DDoc* document : GetDocuments())
        if (!SaveModified(document))
            return false;
    return true;
}

// False means that the user refused or the save failed, and the document stays open. After true
// the pointer must not be used again. The list of windows is taken before the first deletion,
// because the document itself goes with the last one and could not be asked any more.
bool CJov3DDocManager::CloseDocument(CJov3DDoc* document)
{
    if (document == nullptr || !SaveModified(document))
        return false;
    // The windows go one by one; the last one closes the document, which then is gone.
    const std::vector<CJov3DFrame*> frames = FramesOf(document);
    m_closing = document;
    for (CJov3DFrame* frame : frames)
        delete frame;
    m_closing = nullptr;
    return true;
}

int CJov3DDocManager::RunModal(QDialog& dialog) { return ModalRunner() ? ModalRunner()(dialog) : dialog.exec(); }

// An empty function restores the normal modal loop.
void CJov3DDocManager::SetModalRunner(std::function<int(QDialog&)> runner) { ModalRunner() = std::move(runner); }

// Opens a new 2D document and fills it with the given segments, from start to end point, all with
// the cut pen and in one new group and layer. Exceptions thrown while filling are logged and give
// false, as does a missing 2D template.
bool CJov3DDocManager::CreateFlat2DDocument(const std::vector<std::pair<Point_2, Point_2>>& segments,
                                            const std::string& groupName, const std::string& layerName)
{
    CJov3DDocTemplate* flat = GetTemplate(k2DTemplate);
    CJov3DDoc* document = flat ? flat->OpenNewDocument(true) : nullptr;
    if (document == nullptr)
        return false;
    try
    {
        JovEntities::JovFactory& factory = document->GetFactory();
        const JovEntities::JovGroup* group = factory.CreateNewGroup(groupName);
        const JovEntities::JovLayer* layer = factory.CreateNewLayer(layerName);
        for (const auto& [start, end] : segments)
            if (JovEntities::JovSegment* segment =
                    factory.CreateNewSegment(JovEntities::JovPen::PENCUT, group, start, end))
                segment->SetLayer(layer);
        // A drawing nobody saved yet: closing it asks.
        document->SetModifiedFlag(true);
        // The views were initialised when the document was still empty, so they have to be fitted
        // to the drawing again now that it has segments.
        for (QWidget* view : document->GetViews())
            if (auto* view2D = dynamic_cast<CJov2DView*>(view))
            {
                view2D->FitToDrawing();
                view2D->update();
            }
        return true;
    }
    catch (const std::exception& error)
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DApp::CreateFlat2DDocument",
                std::string("Exception (CJov3DApp::CreateFlat2DDocument) : ") + error.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DApp::CreateFlat2DDocument",
                "Unknown exception (CJov3DApp::CreateFlat2DDocument)");
    }
    return false;
}

// Opens a second window on the active document. Only 2D and assembly windows can be doubled; for
// another kind the result is null.
QMdiSubWindow* CJov3DDocManager::OpenNewWindow()
{
    CJov3DFrame* active = GetActiveFrame();
    CJov3DDoc* document = active != nullptr ? active->GetDocument() : nullptr;
    if (document == nullptr)
        return nullptr;
    if (dynamic_cast<CChildFrame*>(active) != nullptr)
        return CreateViewFrame(GetTemplate(k2DTemplate), document);
    auto* assembly = dynamic_cast<CSplitFrameAssembly*>(active);
    CJov3DDocTemplate* docTemplate = GetTemplate(kAssemblyTemplate);
    if (assembly == nullptr || docTemplate == nullptr)
        return nullptr;
    // Creation and initialisation are separate calls here, because CreateViewFrame would run both
    // before the assembly id could be set.
    auto* frame = dynamic_cast<CSplitFrameAssembly*>(docTemplate->CreateNewFrame(document));
    if (frame == nullptr)
        return nullptr;
    // The new view shows the same assembly: its id comes before its initialisation.
    frame->GetViewAssembly()->SetAssemblyId(assembly->GetViewAssembly()->GetAssemblyId());
    docTemplate->InitialUpdateFrame(frame, document, true);
    frame->GetViewAssembly()->FitWidthCenter();
    // Has to follow InitialUpdateFrame, which sets a title of its own.
    frame->setWindowTitle(active->windowTitle());
    return frame;
}

// Selects the window inside the area and then raises the main window around it. A widget that is
// no MDI window skips the first step, and the main window itself is not asked twice.
void CJov3DDocManager::ActivateFrame(QWidget* frame)
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(frame); window != nullptr && !m_area.isNull())
        m_area->setActiveSubWindow(window);
    if (!m_mainFrame.isNull() && m_mainFrame != frame)
        m_mainFrame->activateWindow();
}
