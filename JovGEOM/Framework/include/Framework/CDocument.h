#pragma once

#include <Framework/CObject.h>

#include <string>
#include <string_view>

// The application framework's document, as far as the 2D program's document uses it: the path
// name and title, the modified flag, and the standard new, open, save and close steps that a
// document overrides and calls back. What needs a window (the save dialog, the recent-file list)
// is left to virtual hooks the program's document routes to its main frame.
class CDocument : public CObject
{
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The path the framework saves to; the title is its file-name part.
    const std::string& GetPathName() const { return m_pathName; }
    const std::string& GetTitle() const { return m_title; }
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
    void SetTitle(const std::string& title) { m_title = title; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Empties the document; the framework's does nothing.
    virtual void DeleteContents() {}
    // DeleteContents, then not modified: true.
    virtual bool OnNewDocument();
    // false when the file cannot be opened for reading (nothing changed); else DeleteContents,
    // then not modified: true. The file's content is the document's to read.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document to path; the framework's writes nothing and answers false.
    virtual bool OnSaveDocument(const std::string& path);
    // Before the document is emptied: when modified, asks text 61699 with the title with Yes, No
    // and Cancel; Yes saves (DoFileSave). False when the caller must not go on (Cancel, or the
    // save failed).
    virtual bool SaveModified();

    // Saves to the path name; when it is empty, missing or cannot be written, asks for a name.
    bool DoFileSave();
    // Saves to path, or to a name the user chooses when path is empty (false when cancelled);
    // with replace, the path becomes the path name.
    bool DoSave(const std::string& path, bool replace = true);

    // The part of path after its last '\', '/' or ':'.
    static std::string_view FileNamePart(std::string_view path);
    // An existing file that carries write permission for its owner (no read-only attribute) and
    // that this user may write.
    static bool IsWritableFile(const std::string& path);

protected:
    // The name the save dialog gives, proposed; empty when cancelled. Without a dialog: empty.
    virtual std::string AskSaveAsPath(const std::string& proposed);
    virtual void AddToRecentFileList(const std::string& /*path*/) {}

private:
    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
};
