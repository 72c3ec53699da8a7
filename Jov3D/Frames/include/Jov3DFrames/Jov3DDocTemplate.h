#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CJov3DDoc;
class CJov3DDocManager;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace JovEntities
{
class JovFactory;
}

// A document template: the documents opened through it and the kind of window it makes for a
// document. The templates belong to the document manager, which places their windows in its
// MDI area.
class CJov3DDocTemplate
{
public:
    // How well a file suits a template (the framework's scale).
    enum Confidence
    {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5
    };
    // Document string indexes.
    enum DocStringIndex
    {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6
    };

    // Makes the window (with its views, not yet initialised) for a document; null when it could
    // not be made.
    using FrameMaker = std::function<QMdiSubWindow*(CJov3DDoc*)>;

    // docString: the "\n"-separated document string (empty for the templates never offered to
    // the user).
    CJov3DDocTemplate(int resourceId, std::string docString, FrameMaker makeFrame);
    CJov3DDocTemplate(const CJov3DDocTemplate&) = delete;
    CJov3DDocTemplate& operator=(const CJov3DDocTemplate&) = delete;
    virtual ~CJov3DDocTemplate();

    int GetResourceId() const { return m_resourceId; }
    // The piece index of the document string; empty when it has none.
    std::string GetDocString(DocStringIndex index) const;

    // yesAlreadyOpen with match set when a document of this template has that path; otherwise
    // yesAttemptNative when the path ends with the filter extension (letter case ignored), else
    // yesAttemptForeign.
    virtual Confidence MatchDocType(const std::string& path, CJov3DDoc*& match) const;

    // A new document read from path (design: already read from it, taken over; may be null) and
    // shown in a new window of this template, made visible when asked; null (nothing left open)
    // when the file could not be opened or the window not made.
    CJov3DDoc* OpenDocumentFile(const std::string& path, bool makeVisible,
                                std::unique_ptr<JovEntities::JovFactory> design = nullptr);
    // A new, empty document in a new window of this template, made visible when asked; null
    // (nothing left open) when the window could not be made.
    CJov3DDoc* OpenNewDocument(bool makeVisible);
    // A new window of this template for a document (of any template), in the MDI area.
    QMdiSubWindow* CreateNewFrame(CJov3DDoc* document);
    // Initialises the window's views, titles it and shows it when asked.
    void InitialUpdateFrame(QMdiSubWindow* frame, CJov3DDoc* document, bool makeVisible);

    std::vector<CJov3DDoc*> GetDocuments() const;
    bool OwnsDocument(const CJov3DDoc* document) const;
    // Destroys a document of this template (its windows must be gone).
    void RemoveDocument(CJov3DDoc* document);

    void SetManager(CJov3DDocManager* manager) { m_manager = manager; }
    CJov3DDocManager* GetManager() const { return m_manager; }

protected:
    // Whether the path's text from its last "." is the filter extension.
    virtual bool MatchesExtension(const std::string& path) const;

private:
    // Keeps a document that was opened or made and shows it in a new window.
    CJov3DDoc* Show(std::unique_ptr<CJov3DDoc> document, bool makeVisible);

    int m_resourceId;
    std::vector<std::string> m_docStrings;
    FrameMaker m_makeFrame;
    CJov3DDocManager* m_manager = nullptr;
    std::vector<std::unique_ptr<CJov3DDoc>> m_documents;
    int m_newCount = 0;
};

// The templates of the 2D and assembly windows, whose filter extension is a ";" list.
class CJov3DMultiDocTemplate : public CJov3DDocTemplate
{
public:
    using CJov3DDocTemplate::CJov3DDocTemplate;

protected:
    bool MatchesExtension(const std::string& path) const override;
};

// The path's text from its last "." ("" without one).
std::string PathExtension(const std::string& path);
