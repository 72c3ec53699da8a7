#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEG;
class CSuperBaseListener;
class CWnd;

// What the document needs of the drawing view: the window and graphic engine the tools draw
// with, and the view's own steps around a new drawing. The program's view implements it.
class DocumentView
{
public:
    virtual ~DocumentView() = default;
    // The view as the tools see it (the drawing window); may be null in a view without one.
    virtual CWnd* GetWindow() = 0;
    virtual CEG* GetEngine() = 0;
    // The view takes the document's new drawing (its first window, its state of a new drawing).
    virtual void OnInitialUpdate() = 0;
    // Invalidates, erases and repaints the view at once.
    virtual void RedrawNow() = 0;
    // Closes the two catalogue panels when they are open.
    virtual void CloseCataloguePanels() = 0;
    // Queues the command id to the view, to run once the waiting input loop has ended.
    virtual void PostCommand(int32_t id) = 0;
    // Applies the view's current attributes to its engine again and redraws (command 32784).
    virtual void ReapplyCurrentAttributes() = 0;
    // Writes a picture of the view window as a BMP file; false when it could not be written.
    virtual bool SaveWindowBitmap(const std::string& path) = 0;
};

// A file dialog the document asks the main frame to show.
struct FileDialogRequest
{
    bool open = true; // an open dialog; else a save dialog
    std::string title;
    std::string filter;      // pairs "description|pattern|", the framework's form
    int32_t filterIndex = 0; // 1-based pair shown first; 0 the first
    std::string folder;      // initial folder
    std::string name;        // initial file name
    std::string defaultExtension;
    // Drawings or pictures, which the program's open dialog previews with their import options;
    // any other file gets the plain dialog.
    bool drawings = true;
};
struct FileDialogAnswer
{
    bool accepted = false;
    std::string path;
    int32_t filterIndex = 1; // 1-based pair chosen
};

// What the document needs of the main frame. The program's main frame implements it and installs
// itself with SetDocumentFrame once it exists; without one (tests of the core, the first steps of
// start-up) the document has no view and no listeners to register.
class DocumentFrame
{
public:
    virtual ~DocumentFrame() = default;
    // The frame's database listeners that exist, in this order: the group bar, the group combo
    // box and the layer combo box of the command bars.
    virtual std::vector<CSuperBaseListener*> GetDatabaseListeners() = 0;
    // Whether the frame's window has been created.
    virtual bool HasWindow() = 0;
    // The active view; null when there is none.
    virtual DocumentView* GetActiveView() = 0;
    virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual void AddToRecentFileList(const std::string& path) = 0;
    // Ends the program once its event loop runs (the exit command posted to the frame).
    virtual void PostExit() = 0;
};

// Installs the main frame (not owned; null removes it).
void SetDocumentFrame(DocumentFrame* frame);
DocumentFrame* GetDocumentFrame();
// The active view of the installed frame; null without frame or view.
DocumentView* GetActiveDocumentView();
