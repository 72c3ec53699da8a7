/*
 * Supplies the surroundings the shell tests run a real document in: a main frame with one view,
 * three database listeners, queued file dialog answers and recorded message boxes. The frame
 * registers itself globally, so the document reaches the view, listeners and dialogs through it,
 * and the doubles mostly just note each call for the test to inspect. The attached database is
 * global too, so the fixture detaches it before and after each test.
 */
#pragma once

#include <DatabaseFixtures.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Shell/CJovGEOMDoc.h>
#include <Database/CSuperBaseListener.h>
#include <Framework/DocumentFrame.h>
#include <TestSupport/MessageRecorder.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A listener that counts what it is told.
class CountingListener : public CSuperBaseListener
{
public:
    void SetSuperBase(CSuperBase* database) override
    {
        // The base class keeps the pointer that GetSuperBase reports. Calls with null, made when a
        // drawing goes away, are counted as registrations as well.
        CSuperBaseListener::SetSuperBase(database);
        ++registrations;
    }
    void OnBaseChanged() override { ++baseChanges; }
    int registrations = 0;
    int baseChanges = 0;
};

// The view as the document sees it: an engine and a record of the steps asked of it.
class FakeDocumentView : public DocumentView
{
public:
    CWnd* GetWindow() override { return &window; }
    CEG* GetEngine() override { return &engine; }
    void OnInitialUpdate() override { steps.push_back("initial update"); }
    void RedrawNow() override { steps.push_back("redraw"); }
    void CloseCataloguePanels() override { steps.push_back("close catalogues"); }
    // The id is only noted, never run, so a test can tell a postponed command from one executed at
    // once.
    void PostCommand(int32_t id) override { posted.push_back(id); }
    void ReapplyCurrentAttributes() override { steps.push_back("reapply"); }
    bool SaveWindowBitmap(const std::string& path) override
    {
        bitmaps.push_back(path);
        return true;
    }

    CWnd window;
    CEG engine;
    std::vector<std::string> steps;
    std::vector<int32_t> posted;
    std::vector<std::string> bitmaps;
};

// The main frame: three listeners, one view, file dialogs answered from a queue.
class FakeDocumentFrame : public DocumentFrame
{
public:
    FakeDocumentFrame() { SetDocumentFrame(this); }
    ~FakeDocumentFrame() override { SetDocumentFrame(nullptr); }
    FakeDocumentFrame(const FakeDocumentFrame&) = delete;
    FakeDocumentFrame& operator=(const FakeDocumentFrame&) = delete;

    // These are pointers to members, valid only as long as this frame lives.
    std::vector<CSuperBaseListener*> GetDatabaseListeners() override { return {&groupBar, &groupCombo, &layerCombo}; }
    bool HasWindow() override { return true; }
    DocumentView* GetActiveView() override { return hasView ? &view : nullptr; }
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override
    {
        dialogs.push_back(request);
        // With no answer queued, a default one is returned, which the commands take as a cancelled
        // dialog. A test therefore queues one entry per dialog it wants accepted, in order.
        if (answers.empty())
            return {};
        FileDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void AddToRecentFileList(const std::string& path) override { recent.push_back(path); }
    void PostExit() override { ++exits; }

    CountingListener groupBar, groupCombo, layerCombo;
    FakeDocumentView view;
    bool hasView = true;
    std::vector<FileDialogRequest> dialogs;
    std::deque<FileDialogAnswer> answers;
    std::vector<std::string> recent;
    int exits = 0;
};

inline CBddSeg* NewSegment(float x, float y, uint8_t group = 0)
{
    return new CBddSeg(x, y, 0.0f, 5.0f, 0, CListAsso(), 1, 1, group, 0, 0);
}

// A document with its own settings, frame and message boxes; nothing is attached before it.
class DocumentTest : public ProgramProfileTest
{
protected:
    // A database left attached by an earlier test would make OnNewDocument fail.
    DocumentTest() { GestBddDetachBase(); }
    ~DocumentTest() override
    {
        // Destroyed by hand so that it happens before the detach; left to the members' own
        // destruction, it would come after.
        doc.reset();
        GestBddDetachBase();
    }

    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }
    // A native drawing of count segments at path, written through a document of its own.
    void WriteDrawing(const std::string& path, int count)
    {
        // This uses the fixture's doc, which still holds the written segments afterwards, so tests
        // go on adding to them. A failed assertion returns only from this helper, not from the
        // test calling it.
        ASSERT_TRUE(doc->OnNewDocument());
        for (int i = 0; i < count; ++i)
            doc->GetDatabase()->AddEntity(NewSegment(10.0f * i, 0.0f));
        ASSERT_TRUE(doc->OnSaveDocument(path));
    }

    // Declared before doc, so the recorder and the frame exist when the document is built and
    // outlive it.
    TestSupport::MessageRecorder boxes;
    FakeDocumentFrame frame;
    std::unique_ptr<CJovGEOMDoc> doc = std::make_unique<CJovGEOMDoc>();
};
