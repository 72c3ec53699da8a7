#pragma once

#include <JovBasics/JovKernel.h>

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CJov3DDoc;
class CJov3DDocTemplate;
class CJov3DFrame;
class QDialog;
class QMdiSubWindow;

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
    // Why a window command cannot run in the active window: the kind of window it needs
    // ("needs a 2D window", ...); empty for a command no window takes.
    static std::string WindowNeededFor(int id);
    // Brings a window to the front (and the main frame with it).
    void ActivateFrame(QWidget* frame);

    // The active document window and its document; null when none is active.
    CJov3DFrame* GetActiveFrame() const;
    CJov3DDoc* GetActiveDocument() const;
    // Whether the active window takes the command (without running it).
    bool CanRouteCommand(int id) const;
    // The windows that show the document, in the area's order.
    std::vector<CJov3DFrame*> FramesOf(const CJov3DDoc* document) const;
    // Whether the frame is the only window left of its document.
    bool IsLastFrameOf(const CJov3DFrame* frame) const;

    // Save (saveAs false: to its own file, asked for when it has none) or Save As; the windows
    // are retitled and the saved-listener told. False when not saved (the user was told why, or
    // cancelled).
    bool SaveDocument(CJov3DDoc* document, bool saveAs);
    // For a modified document, asks "Save changes to <title>?": Yes saves (true only when it
    // was saved), No goes on without saving, Cancel answers false. True for an unmodified one.
    bool SaveModified(CJov3DDoc* document);
    // Every modified document asked in turn; false at the first Cancel (or failed save).
    bool SaveAllModified();
    // Closes every window of the document after the question; false when the user kept it.
    bool CloseDocument(CJov3DDoc* document);
    // Told the path of every design saved or opened (the recent-file list).
    void SetFileListener(std::function<void(const std::string&)> listener) { m_fileListener = std::move(listener); }
    void NotifyFileUsed(const std::string& path) const;
    // A new 2D document drawn with the segments (start and end of each) as cuts in one new group
    // on one new layer, its 2D windows fitted to them and the design marked modified; false when
    // no document could be made or the drawing failed (the document then stays open).
    bool CreateFlat2DDocument(const std::vector<std::pair<Point_2, Point_2>>& segments, const std::string& groupName,
                              const std::string& layerName);
    // How the windows' own dialogs run (exec unless replaced, for tests and batch runs).
    static int RunModal(QDialog& dialog);
    static void SetModalRunner(std::function<int(QDialog&)> runner);
    // A new window of the active document like the active one (2D or assembly); null when the
    // active window has no such kind.
    QMdiSubWindow* OpenNewWindow();

    QMdiArea* GetMdiArea() const { return m_area; }
    QWidget* GetMainFrame() const { return m_mainFrame; }

private:
    // A save wrote path: any other document that stood for the file lets go of it.
    void TakeFileFromOthers(const CJov3DDoc& writer, const std::string& path);

    // Either may go first (a start-up that failed): then the manager has no windows to place.
    QPointer<QMdiArea> m_area;
    QPointer<QWidget> m_mainFrame;
    std::vector<std::unique_ptr<CJov3DDocTemplate>> m_templates;
    std::function<void(const std::string&)> m_fileListener;
    // The document whose windows CloseDocument is closing: they do not ask again.
    const CJov3DDoc* m_closing = nullptr;
};
