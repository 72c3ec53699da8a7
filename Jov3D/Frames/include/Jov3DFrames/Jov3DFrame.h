#pragma once

#include <QMdiSubWindow>

#include <functional>
#include <vector>

class CJov3DDoc;
class QCloseEvent;

// An MDI window of one document: it adds its views to the document when they are made and
// removes them when it goes, and then tells the document manager (which closes a document left
// without views).
class CJov3DFrame : public QMdiSubWindow
{
public:
    explicit CJov3DFrame(CJov3DDoc* document, QWidget* parent = nullptr);
    // The views leave the document before the document may be closed.
    ~CJov3DFrame() override;

    CJov3DDoc* GetDocument() const { return m_document; }
    // The view that receives the commands of the window.
    virtual QWidget* GetActiveView() const = 0;
    // Initialises the views once the window is in place.
    virtual void OnInitialUpdate() = 0;
    virtual void OnUpdateFrameTitle() = 0;
    // Brings the window up; the framework's show command.
    virtual void ActivateFrame(int showCommand = -1);
    // A command of the main frame's menus and toolbars while this window is active; false when
    // it is not one of the window's.
    virtual bool OnCommand(int) { return false; }
    virtual bool IsCommandChecked(int) const { return false; }
    // Whether OnCommand takes the command, without running it (the items' enabling).
    virtual bool HandlesCommand(int) const { return false; }

protected:
    // The last window of a modified document asks whether to save it first; Cancel keeps it.
    void closeEvent(QCloseEvent* event) override;

    void AddView(QWidget* view);
    // Removes the views from the document and destroys the window's content; then a document
    // left without views is closed. Called by the destructor of the most derived window, whose
    // views are still whole then.
    void ReleaseViews();

private:
    CJov3DDoc* m_document;
    std::vector<QWidget*> m_views;
    bool m_released = false;
};
