#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3DImport/DocumentExports.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>
#include <Jov3DFrames/JovStateCreateExtrusionShape2D.h>
#include <Jov3DFrames/JovStateCreateFoldable2D.h>
#include <Jov3DFrames/JovStateCreateRevShape2D.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DView.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>

#include <Journal/CGlobalLog.h>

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

CJov3DDocManager*& Instance()
{
    static CJov3DDocManager* manager = nullptr;
    return manager;
}

std::string DocString(int number) { return LoadJov3DString(number).value_or(std::string()); }

bool IsNativeDesign(const std::string& path)
{
    std::string extension = PathExtension(path);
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

template <class Frame>
CJov3DDocTemplate::FrameMaker MakerOf()
{
    return [](CJov3DDoc* document) -> QMdiSubWindow* { return new Frame(document); };
}
} // namespace

CJov3DDocManager::CJov3DDocManager(QMdiArea* area, QWidget* mainFrame) : m_area(area), m_mainFrame(mainFrame)
{
    Instance() = this;
}

CJov3DDocManager::~CJov3DDocManager()
{
    // The windows hold views of the documents: they go first.
    if (!m_area.isNull())
        for (QMdiSubWindow* frame : m_area->subWindowList())
            delete frame;
    m_templates.clear();
    if (Instance() == this)
        Instance() = nullptr;
}

CJov3DDocManager* CJov3DDocManager::Get() { return Instance(); }

void CJov3DDocManager::AddDocTemplate(std::unique_ptr<CJov3DDocTemplate> docTemplate)
{
    docTemplate->SetManager(this);
    m_templates.push_back(std::move(docTemplate));
}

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

CJov3DDocTemplate* CJov3DDocManager::GetTemplate(int resourceId) const
{
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate.get();
    return nullptr;
}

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
    if (error)
        path = name;
    path = path.lexically_normal();
    // A link stands for its target, so that one design is never open under two names.
    if (std::filesystem::is_symlink(path, error))
    {
        const std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error)
            path = target;
    }
    return path.string();
}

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
        if (confidence > bestMatch)
        {
            bestMatch = confidence;
            best = docTemplate.get();
            open = match;
        }
        if (confidence == CJov3DDocTemplate::yesAlreadyOpen)
            break;
    }

    if (open != nullptr)
    {
        if (!open->GetViews().empty())
        {
            QWidget* view = open->GetViews().front();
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
        CJov3DMessages::Get().ShowMessage(kFailedToOpen, CJov3DMessages::Buttons::Ok);
        return nullptr;
    }

    // The design is read once: what decides the window is what the document takes over.
    std::unique_ptr<JovEntities::JovFactory> design;
    if (best->GetResourceId() == kAssemblyTemplate)
    {
        design = CJov3DDoc::ReadNativeDesign(path);
        const bool native = IsNativeDesign(path);
        std::error_code error;
        // A missing file is the document's to report.
        if (design == nullptr && native && std::filesystem::exists(path, error))
        {
            // The 2D window would read it with the same reader and fail the same way.
            CJov3DMessages::Get().ShowMessage(kUnknownFormat, CJov3DMessages::Buttons::Ok);
            return nullptr;
        }
        if ((design == nullptr || !HasSolids(*design)) && twoD != nullptr)
            best = twoD;
        // Another extension is read by the document as its extension says.
        if (!native)
            design.reset();
    }
    CJov3DDoc* opened = best->OpenDocumentFile(path, true, std::move(design));
    if (opened == nullptr)
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Failed to open " + path);
    return opened;
}

std::vector<CJov3DDoc*> CJov3DDocManager::GetDocuments() const
{
    std::vector<CJov3DDoc*> documents;
    for (const std::unique_ptr<CJov3DDocTemplate>& docTemplate : m_templates)
        for (CJov3DDoc* document : docTemplate->GetDocuments())
            documents.push_back(document);
    return documents;
}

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

bool CJov3DDocManager::RouteCommand(int id)
{
    auto* frame = m_area.isNull() ? nullptr : dynamic_cast<CJov3DFrame*>(m_area->activeSubWindow());
    return frame != nullptr && frame->OnCommand(id);
}

bool CJov3DDocManager::IsCommandChecked(int id) const
{
    auto* frame = m_area.isNull() ? nullptr : dynamic_cast<CJov3DFrame*>(m_area->activeSubWindow());
    return frame != nullptr && frame->IsCommandChecked(id);
}

const std::vector<int>& CJov3DDocManager::WindowCommands()
{
    static const std::vector<int> commands = {
        // The 3D windows.
        CSplitFrame3D::ID_XY_PLANE, CSplitFrame3D::ID_YZ_PLANE, CSplitFrame3D::ID_ZX_PLANE, CSplitFrame3D::ID_ISO_VIEW,
        CSplitFrame3D::ID_EXPORT_PDF3D, CSplitFrame3D::ID_EXPORT_DAE, CSplitFrame3D::ID_EXPORT_ZAE,
        CSplitFrame3D::ID_EXPORT_FBX, CSplitFrame3D::ID_EXPORT_OBJ, CSplitFrame3D::ID_EXPORT_STL,
        CSplitFrame3D::ID_EXPORT_MATERIALS, CJov3DView::ID_FIT, CJov3DView::ID_EXPORT_BITMAP, CJov3DView::ID_CLIPBOARD,
        CJov3DView::ID_TRIHEDRONS, CJov3DView::ID_FOLDS, CJov3DView::ID_BOUNDING_BOXES, CJov3DView::ID_SHADED,
        CJov3DView::ID_SHADED_EDGES, CJov3DView::ID_WIREFRAME, CJov3DView::ID_HIDDEN_EDGES,
        // The 2D window (32808 fits it too).
        CJov2DView::ID_SELECT, CJov2DView::ID_DELETE, CJov2DView::ID_CREATE_SEGMENT, CJov2DView::ID_CREATE_POLYLINE,
        CJov2DView::ID_CREATE_RECTANGLE, CJov2DView::ID_CREATE_CIRCLE, CJov2DView::ID_CREATE_ARC,
        CJov2DView::ID_CREATE_ARC_3PTS, CJov2DView::ID_CREATE_CHAMFER, CJov2DView::ID_CREATE_ROUNDING,
        CJov2DView::ID_CUT_ENTITIES, CJov2DView::ID_CONNECT, CJov2DView::ID_MODIFY, CJov2DView::ID_CHANGE_GROUP,
        CJov2DView::ID_CHANGE_PEN_TYPE, CJov2DView::ID_NEW_GROUP, CJov2DView::ID_NEW_LAYER,
        CJov2DView::ID_SELECT_WINDOW, CJov2DView::ID_PRINT, CJov2DView::ID_PRINT_DIRECT, CJov2DView::ID_PRINT_PREVIEW,
        CJov2DView::ID_UNDO, CJov2DView::ID_REDO, JovStateCreateFoldable2D::kStateId,
        JovStateCreateRevShape2D::kStateId, JovStateCreateExtrusionShape2D::kStateId,
        CJov2DView::ID_COPY, CJov2DView::ID_CUT, CJov2DView::ID_PASTE,
        // Both kinds of window.
        ID_EXPORT_2D_PLANS};
    return commands;
}

void CJov3DDocManager::ActivateFrame(QWidget* frame)
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(frame); window != nullptr && !m_area.isNull())
        m_area->setActiveSubWindow(window);
    if (!m_mainFrame.isNull() && m_mainFrame != frame)
        m_mainFrame->activateWindow();
}
