#pragma once

#include <string>

class CSuperBase;

// What the run of an XML command file came to.
struct BatchOutcome
{
    bool read = false;      // the file existed, was XML and held its tasks
    bool succeeded = false; // every task succeeded and every results file was written
    bool quit = false;      // the file asks the program to end when it is done
};

// What start-up, the frame and the application's commands ask of the program's one document.
class AppDocument
{
public:
    virtual ~AppDocument() = default;
    // A new, empty drawing; false when it could not be made.
    virtual bool OnNewDocument() = 0;
    // Reads the drawing at path; false (reported by the document) when it could not.
    virtual bool OnOpenDocument(const std::string& path) = 0;
    // Before the drawing is replaced or the program closes: false when the user cancelled.
    virtual bool SaveModified() = 0;
    // The framework's path name, which Save writes to, and the title shown.
    virtual std::string GetPathName() const = 0;
    virtual void SetPathName(const std::string& path, bool addToRecentFiles) = 0;
    virtual std::string GetTitle() const = 0;
    // The title shown, whatever the path name.
    virtual void SetTitle(const std::string& /*title*/) {}
    virtual bool IsReadOnly() const = 0;
    virtual CSuperBase* GetDatabase() = 0;
    // 0 default, 1 QLX, 2 XML.
    virtual void SetStartMode(int mode) = 0;
    virtual void ImportXmlMapping() = 0;
    // Runs the tasks of the XML command file; may throw.
    virtual BatchOutcome LoadCommandXML(const std::string& path) = 0;
    virtual void UpdateQuestionnaireTexts() = 0;
    // Registers the main frame's database listeners on the drawing.
    virtual void RegisterListeners() {}
    // The modified flag the view's commands set when they change the drawing.
    virtual void SetModifiedFlag(bool /*modified*/) {}
    virtual bool IsModified() const { return false; }
    // The document's own commands and update handlers: true when it has one for the id.
    virtual bool OnCommand(int /*id*/) { return false; }
    virtual bool OnUpdateCommand(int /*id*/, bool& /*enabled*/) const { return false; }
    // Saves under a name the user chooses, which becomes the path name; false when cancelled or
    // not written.
    virtual bool SaveAs() { return false; }
};
