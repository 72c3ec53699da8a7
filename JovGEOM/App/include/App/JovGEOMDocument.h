/*
 * Forwards the application's and the frame's document calls to a single CJovGEOMDoc held by value,
 * and keeps no state of its own. Most calls pass straight through; LoadCommandXML gathers three
 * answers of the wrapped document into one BatchOutcome.
 */
#pragma once

#include <App/AppDocument.h>

#include <Shell/CJovGEOMDoc.h>

// The program's document as the application and the frame use it: the 2D program's CJovGEOMDoc.
class JovGEOMDocument : public AppDocument
{
public:
    bool OnNewDocument() override { return m_document.OnNewDocument(); }
    bool OnOpenDocument(const std::string& path) override { return m_document.OnOpenDocument(path); }
    bool SaveModified() override { return m_document.SaveModified(); }
    std::string GetPathName() const override { return m_document.GetPathName(); }
    void SetPathName(const std::string& path, bool addToRecentFiles) override
    {
        m_document.SetPathName(path, addToRecentFiles);
    }
    std::string GetTitle() const override { return m_document.GetTitle(); }
    void SetTitle(const std::string& title) override { m_document.SetTitle(title); }
    bool IsReadOnly() const override { return m_document.IsReadOnly() != 0; }
    CSuperBase* GetDatabase() override { return m_document.GetDatabase(); }
    void SetStartMode(int mode) override { m_document.SetStartMode(mode); }
    void ImportXmlMapping() override { m_document.ImportXmlMapping(); }
    BatchOutcome LoadCommandXML(const std::string& path) override
    {
        // The load comes first because read and quit are asked of the document afterwards and
        // describe that load. The three answers are taken separately, so a load that did not
        // succeed still reports whether the file was read and whether it asks to quit.
        BatchOutcome outcome;
        outcome.succeeded = m_document.LoadCommandXML(path);
        outcome.read = m_document.WasCommandFileRead();
        outcome.quit = m_document.CommandFileAsksQuit();
        return outcome;
    }
    void UpdateQuestionnaireTexts() override { m_document.UpdateQuestionnaireTexts(); }
    void RegisterListeners() override { m_document.RegisterListeners(); }
    bool OnCommand(int id) override { return m_document.OnCommand(id); }
    bool OnUpdateCommand(int id, bool& enabled) const override { return m_document.OnUpdateCommand(id, enabled); }
    bool SaveAs() override { return m_document.DoSave(""); }

    void SetModifiedFlag(bool modified) override { m_document.SetModifiedFlag(modified); }
    bool IsModified() const override { return m_document.IsModified(); }

    // Gives the wrapped object itself, not a copy: changes made through it show in the calls
    // above, and the reference is good only while this adapter exists.
    CJovGEOMDoc& Document() { return m_document; }

private:
    CJovGEOMDoc m_document;
};
