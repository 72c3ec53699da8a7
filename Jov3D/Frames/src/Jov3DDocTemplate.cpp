/*
 * Creates documents together with their windows and owns the documents until they are removed.
 * Opening a file and starting a new design both end in Show, which stores the document, has the
 * window built and added to the MDI area, and then initialises it. Creation and initialisation can
 * also be called one by one, for callers that must set something on the window in between.
 * Matching a path tells the manager which template should open it, by open documents first and by
 * extension second.
 */
#include <Jov3DFrames/Jov3DDocTemplate.h>

#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/Jov3DFrame.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cctype>

namespace
{
// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has.
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Empty pieces are kept, so "a;;b" gives "a", "" and "b". Document strings are looked up by
// position, and dropping an empty one would shift those behind it.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}
} // namespace

std::string PathExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

CJov3DDocTemplate::CJov3DDocTemplate(int resourceId, std::string docString, FrameMaker makeFrame)
    : m_resourceId(resourceId), m_makeFrame(std::move(makeFrame))
{
    // Split would turn an empty text into one empty piece; leaving the list empty says plainly
    // that there are no strings. GetDocString answers both cases with empty text.
    if (!docString.empty())
        m_docStrings = Split(docString, '\n');
}

CJov3DDocTemplate::~CJov3DDocTemplate() = default;

std::string CJov3DDocTemplate::GetDocString(DocStringIndex index) const
{
    const auto i = static_cast<std::size_t>(index);
    return i < m_docStrings.size() ? m_docStrings[i] : std::string();
}

// Compares paths as plain text, so the caller has to pass the normalised form that documents are
// opened with. match is set only together with yesAlreadyOpen. A path whose extension is unknown
// still gets yesAttemptForeign, so a template never turns a file down here.
CJov3DDocTemplate::Confidence CJov3DDocTemplate::MatchDocType(const std::string& path, CJov3DDoc*& match) const
{
    match = nullptr;
    for (const std::unique_ptr<CJov3DDoc>& document : m_documents)
        if (document->GetPathName() == path)
        {
            match = document.get();
            return yesAlreadyOpen;
        }
    return MatchesExtension(path) ? yesAttemptNative : yesAttemptForeign;
}

bool CJov3DDocTemplate::MatchesExtension(const std::string& path) const
{
    const std::string extension = GetDocString(filterExt);
    return !extension.empty() && EqualIgnoringCase(extension, PathExtension(path));
}

// Accepts a list of extensions where the base class accepts one. The star after each semicolon is
// cut out, so ".abc;*.def" becomes ".abc;.def" and its pieces compare directly with an extension
// that includes its dot.
bool CJov3DMultiDocTemplate::MatchesExtension(const std::string& path) const
{
    std::string list = GetDocString(filterExt);
    if (list.empty())
        return false;
    for (std::size_t at = list.find(";*"); at != std::string::npos; at = list.find(";*", at))
        list.erase(at + 1, 1);
    const std::string extension = PathExtension(path);
    for (const std::string& piece : Split(list, ';'))
        if (!piece.empty() && EqualIgnoringCase(piece, extension))
            return true;
    return false;
}

// A document that fails to open is destroyed here, before a window exists for it. The design
// passes on to the document, which may receive none.
CJov3DDoc* CJov3DDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible,
                                               std::unique_ptr<JovEntities::JovFactory> design)
{
    auto document = std::make_unique<CJov3DDoc>();
    if (!document->OnOpenDocument(path, std::move(design)))
        return nullptr;
    return Show(std::move(document), makeVisible);
}

CJov3DDoc* CJov3DDocTemplate::OpenNewDocument(bool makeVisible)
{
    auto document = std::make_unique<CJov3DDoc>();
    if (!document->OnNewDocument())
        return nullptr;
    // A new design is named after its kind and a number, as the windows and Save As show it.
    if (document->GetTitle().empty())
    {
        const std::string stem = GetDocString(fileNewName).empty() ? std::string("Jov3D") : GetDocString(fileNewName);
        // The counter belongs to the template and is raised before use, so the first new design
        // without a name string is called "Jov3D1". Numbers are not given back when a design is
        // closed.
        document->SetTitle(stem + std::to_string(++m_newCount));
    }
    return Show(std::move(document), makeVisible);
}

CJov3DDoc* CJov3DDocTemplate::Show(std::unique_ptr<CJov3DDoc> document, bool makeVisible)
{
    CJov3DDoc* opened = document.get();
    // Stored before the window is built, so the document already has its owner if building the
    // window leads to a search for it. When no window comes out, it is removed again and
    // destroyed.
    m_documents.push_back(std::move(document));
    QMdiSubWindow* frame = CreateNewFrame(opened);
    if (frame == nullptr)
    {
        RemoveDocument(opened);
        return nullptr;
    }
    InitialUpdateFrame(frame, opened, makeVisible);
    return opened;
}

// Leaves the window uninitialised: the caller has to follow with InitialUpdateFrame. Without a
// manager or an area the window is still made but is not placed in one.
QMdiSubWindow* CJov3DDocTemplate::CreateNewFrame(CJov3DDoc* document)
{
    if (!m_makeFrame || document == nullptr)
        return nullptr;
    QMdiSubWindow* frame = m_makeFrame(document);
    if (frame == nullptr)
        return nullptr;
    if (m_manager != nullptr && m_manager->GetMdiArea() != nullptr)
        m_manager->GetMdiArea()->addSubWindow(frame);
    return frame;
}

void CJov3DDocTemplate::InitialUpdateFrame(QMdiSubWindow* frame, CJov3DDoc*, bool makeVisible)
{
    auto* jovFrame = dynamic_cast<CJov3DFrame*>(frame);
    if (jovFrame == nullptr)
        return;
    jovFrame->OnInitialUpdate();
    jovFrame->OnUpdateFrameTitle();
    if (makeVisible)
        jovFrame->ActivateFrame();
}

std::vector<CJov3DDoc*> CJov3DDocTemplate::GetDocuments() const
{
    std::vector<CJov3DDoc*> documents;
    for (const std::unique_ptr<CJov3DDoc>& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

// Compares addresses only and does not look into the document.
bool CJov3DDocTemplate::OwnsDocument(const CJov3DDoc* document) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [document](const std::unique_ptr<CJov3DDoc>& owned) { return owned.get() == document; });
}

void CJov3DDocTemplate::RemoveDocument(CJov3DDoc* document)
{
    const auto it =
        std::find_if(m_documents.begin(), m_documents.end(),
                     [document](const std::unique_ptr<CJov3DDoc>& owned) { return owned.get() == document; });
    if (it == m_documents.end())
        return;
    // Out of the list before it goes, so that nothing its destruction calls finds it.
    std::unique_ptr<CJov3DDoc> going = std::move(*it);
    m_documents.erase(it);
}
