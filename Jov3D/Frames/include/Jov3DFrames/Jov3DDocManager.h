#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CJov3DDoc;
class CJov3DDocTemplate;

// The document manager: the templates in the order they were added, and the open of a file in
// the window that suits it. One per program (the application's); the document windows reach it
// through Get. Main thread only.
class CJov3DDocManager
{
public:
    // Template resource ids.
    static constexpr int kAssemblyTemplate = 129;
    static constexpr int k2DTemplate = 130;
    static constexpr int kFoldableTemplate = 132;
    static constexpr int kAssetTemplate = 134;
    static constexpr int kRevolutionTemplate = 136;
    static constexpr int kExtrusionTemplate = 180;
    static constexpr int kRepetitionTemplate = 187;

    // area: where the windows go; mainFrame: the window activated with them (may be null).
    CJov3DDocManager(QMdiArea* area, QWidget* mainFrame);
    CJov3DDocManager(const CJov3DDocManager&) = delete;
    CJov3DDocManager& operator=(const CJov3DDocManager&) = delete;
    // Windows first, then the documents with their templates.
    virtual ~CJov3DDocManager();

    // The manager of the process (the last made that still stands), null when none.
    static CJov3DDocManager* Get();

    void AddDocTemplate(std::unique_ptr<CJov3DDocTemplate> docTemplate);
    // The seven templates of the program, in their order: assembly, 2D, foldable, asset,
    // revolution, extrusion, repetition.
    void AddStandardTemplates();
    CJov3DDocTemplate* GetTemplate(int resourceId) const;
    const std::vector<std::unique_ptr<CJov3DDocTemplate>>& GetTemplates() const { return m_templates; }

    // The document of the file, opened in the window the file calls for (a ".des3" whose first
    // assembly holds a solid in the assembly window, every other file in the 2D window), or the
    // open one of that path brought to the front; null when it could not be opened (the user
    // told).
    virtual CJov3DDoc* OpenDocumentFile(const std::string& fileName);
    // The full path a file name given to OpenDocumentFile stands for: one leading double quote
    // skipped, cut at its last double quote, made absolute, a symbolic link replaced by its
    // target.
    static std::string FullPathOf(const std::string& fileName);

    std::vector<CJov3DDoc*> GetDocuments() const;
    // Called by a window that is going: a document left without views is closed.
    void OnViewsRemoved(CJov3DDoc* document);
    // Hands a command to the active window; false when none takes it.
    bool RouteCommand(int id);
    // Whether the active window shows the command's item checked.
    bool IsCommandChecked(int id) const;
    // The commands that RouteCommand hands to the windows.
    static const std::vector<int>& WindowCommands();
    // Brings a window to the front (and the main frame with it).
    void ActivateFrame(QWidget* frame);

    QMdiArea* GetMdiArea() const { return m_area; }
    QWidget* GetMainFrame() const { return m_mainFrame; }

private:
    // Either may go first (a start-up that failed): then the manager has no windows to place.
    QPointer<QMdiArea> m_area;
    QPointer<QWidget> m_mainFrame;
    std::vector<std::unique_ptr<CJov3DDocTemplate>> m_templates;
};
