/*
 * Follows a document through its life: new, saved, opened, reverted, closed and destroyed, with
 * success and failure for most steps. Each test drives the real document against the fixture's
 * frame and then compares the drawing's path, the modified flag, the start mode, the listeners and
 * the globally attached database. Only one database can be attached at a time, so several tests
 * attach a foreign one to see that the document neither takes it over nor releases it. Questions
 * are answered by message recorders and file dialogs by the frame's queue.
 */
#include <DocumentFixture.h>

#include <Database/ModeFlags.h>
#include <Files/GestFic.h>
#include <Input/CSAISIE.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
using DocumentLifeTest = DocumentTest;

TEST_F(DocumentLifeTest, NewDrawingIsSansnomWithOneGroupOneLayerAndTheGridWindow)
{
    // Set to 1 beforehand so that the 0 below proves the new drawing resets it.
    TempCopySaved = 1;
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->GetPath(), "sansnom");
    EXPECT_EQ(doc->GetPathName(), "sansnom");
    EXPECT_TRUE(frame.recent.empty());
    ASSERT_NE(doc->GetDatabase(), nullptr);
    EXPECT_EQ(DocBase, doc->GetDatabase());
    EXPECT_EQ(doc->GetDatabase()->GetGroupCount(), 1);
    EXPECT_EQ(doc->GetDatabase()->GetLayerCount(), 1);
    EXPECT_EQ(TempCopySaved, 0);
    // Without grid settings the window runs from -50 to 200 on both axes.
    EXPECT_FLOAT_EQ(FileExtents[0], -50.0f);
    EXPECT_FLOAT_EQ(FileExtents[1], -50.0f);
    EXPECT_FLOAT_EQ(FileExtents[2], 200.0f);
    EXPECT_FLOAT_EQ(FileExtents[3], 200.0f);
    for (CountingListener* listener : {&frame.groupBar, &frame.groupCombo, &frame.layerCombo})
    {
        EXPECT_EQ(listener->GetSuperBase(), doc->GetDatabase());
        EXPECT_EQ(listener->registrations, 1) << "registered once although the frame's window exists";
        EXPECT_GE(listener->baseChanges, 1);
    }
}

TEST_F(DocumentLifeTest, GridSettingsGiveTheFirstWindowOnlyWhenBothAreSet)
{
    struct Case
    {
        const char* x;
        const char* y;
        float xmin, ymin, xmax, ymax;
    };
    // The window spans from -5 to 20 grid steps on each axis: a step of 5 gives -25 to 100, and a
    // step of 4 gives -20 to 80. The text "2.5mm" is read as 2.5 and gives -12.5 to 50.
    const Case cases[] = {
        {"5", "", -50, -50, 200, 200}, // one setting alone changes nothing
        {"5", "4", -25, -20, 100, 80},
        {"2.5mm", "1", -12.5f, -5, 50, 20}, // the leading number, as the settings read reals
        {"0", "abc", -50, -50, 200, 200},   // no step of no size: the window would be empty
    };
    for (const Case& c : cases)
    {
        profile.WriteProfileString("Preferences", "Grille X", c.x);
        profile.WriteProfileString("Preferences", "Grille Y", c.y);
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_FLOAT_EQ(FileExtents[0], c.xmin) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(FileExtents[1], c.ymin) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(FileExtents[2], c.xmax) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(FileExtents[3], c.ymax) << c.x << " " << c.y;
    }
}

TEST_F(DocumentLifeTest, AttachRefusedFailsTheNewDrawing)
{
    CSuperBase other;
    // The foreign database occupies the single attachment, so the new drawing has to fail and
    // leave it in place.
    ASSERT_TRUE(GestBddAttachBase(&other));
    EXPECT_FALSE(doc->OnNewDocument());
    EXPECT_EQ(DocBase, &other);
    // Detached before the local database goes out of scope; the global pointer would otherwise
    // refer to a destroyed object.
    GestBddDetachBase();
}

TEST_F(DocumentLifeTest, SaveThenOpenGivesTheDrawingBackUnmodified)
{
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 3);
    EXPECT_EQ(doc->GetPath(), path);
    // Makes the cleared flag after opening meaningful, since the save in WriteDrawing comes before
    // it.
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPath(), path);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 3);
    EXPECT_EQ(doc->GetStartMode(), StartModeDefault);
    // The remembered folder is stored with a closing slash.
    EXPECT_EQ(profile.GetProfileString("FILES", "DIRLASTOPENEDFILE"), dir.Path().string() + "/");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(doc->CanSave());
}

TEST_F(DocumentLifeTest, FailedSaveKeepsTheDrawingModifiedUnderItsPath)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->GetDatabase()->AddEntity(NewSegment(0, 0));
    doc->SetModifiedFlag(true);
    // The folder does not exist, so the file cannot be created. The drawing must not take the new
    // path, or it would claim a file that was never written.
    EXPECT_FALSE(doc->OnSaveDocument(PathOf("no/such/folder/box.des")));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPath(), "sansnom");
    ASSERT_FALSE(boxes.boxes.empty()); // the writer's own message may come first
    EXPECT_NE(boxes.boxes.back().text.find("no/such/folder/box.des"), std::string::npos);
}

TEST_F(DocumentLifeTest, SaveWithoutViewWritesNothing)
{
    ASSERT_TRUE(doc->OnNewDocument());
    // With no active view the save is refused before any file appears on disk.
    frame.hasView = false;
    EXPECT_FALSE(doc->OnSaveDocument(PathOf("box.des")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("box.des")));
}

TEST_F(DocumentLifeTest, MissingFileChangesNothing)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->GetDatabase()->AddEntity(NewSegment(0, 0));
    // Comparing the pointer, and not just the count, shows that the old database itself was kept
    // and not rebuilt. A missing file is thus noticed before the current drawing is given up, and
    // without a message box.
    CSuperBase* before = doc->GetDatabase();
    EXPECT_FALSE(doc->OnOpenDocument(PathOf("missing.des")));
    EXPECT_EQ(doc->GetDatabase(), before);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DocumentLifeTest, UnreadableFileLeavesANewDrawingNotTheFilesName)
{
    const std::string path = PathOf("broken.des");
    std::ofstream(path, std::ios::binary) << "not a drawing at all";
    ASSERT_TRUE(doc->OnNewDocument());
    // Unlike a missing file, one that exists but cannot be read costs the current drawing: it is
    // replaced by an empty one, and a single message names the file.
    EXPECT_FALSE(doc->OnOpenDocument(path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(path), std::string::npos);
    // Saving now must not write an empty drawing over the file that failed.
    EXPECT_EQ(doc->GetPath(), "sansnom");
    EXPECT_EQ(doc->GetPathName(), "sansnom");
    ASSERT_NE(doc->GetDatabase(), nullptr);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 0);
    EXPECT_EQ(DocBase, doc->GetDatabase());
    // The listeners must have moved to the replacement database, because the one they had is gone.
    EXPECT_EQ(frame.groupBar.GetSuperBase(), doc->GetDatabase());
}

TEST_F(DocumentLifeTest, ReadOnlyFileDisablesSaveUntilANewDrawing)
{
    const std::string path = PathOf("locked.des");
    WriteDrawing(path, 1);
    // The permissions are replaced, not added to, so the owner loses the right to write.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(doc->IsReadOnly(), 1);
    bool enabled = true;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE, enabled));
    EXPECT_FALSE(enabled);
    // The flag is still false from the check above, so the handler has to set it to true: a
    // read-only file blocks Save but not Save As.
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE_AS, enabled));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE, enabled));
    EXPECT_TRUE(enabled);
}

TEST_F(DocumentLifeTest, QlxModeEndsWithTheNextDrawing)
{
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 1);
    // In this mode both Save and Save As are disabled. Opening a drawing returns to the default
    // mode, which is why a test that needs QLX sets it after opening.
    doc->SetStartMode(StartModeQlx);
    bool enabled = true;
    doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE, enabled);
    EXPECT_FALSE(enabled);
    doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE_AS, enabled);
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(doc->GetStartMode(), StartModeDefault);
    doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_SAVE, enabled);
    EXPECT_TRUE(enabled);
}

TEST_F(DocumentLifeTest, DeleteContentsDetachesAndTellsTheListeners)
{
    ASSERT_TRUE(doc->OnNewDocument());
    // Any mode other than the default would do; it lets the check below see the reset.
    doc->SetStartMode(StartModeXml);
    doc->DeleteContents();
    EXPECT_EQ(doc->GetDatabase(), nullptr);
    EXPECT_EQ(doc->GetPath(), "");
    EXPECT_EQ(doc->GetStartMode(), StartModeDefault);
    EXPECT_FALSE(bBaseAttache);
    // The listeners are given null, so that they do not keep a pointer to the deleted database.
    EXPECT_EQ(frame.groupBar.GetSuperBase(), nullptr);
    EXPECT_EQ(frame.layerCombo.GetSuperBase(), nullptr);
}

TEST_F(DocumentLifeTest, DestroyedDocumentLeavesNoBaseAttachedNorListenedTo)
{
    ASSERT_TRUE(doc->OnNewDocument());
    // Destroying the document must do the same cleaning up as DeleteContents, although no one
    // called that first.
    doc.reset();
    EXPECT_FALSE(bBaseAttache);
    EXPECT_EQ(frame.groupCombo.GetSuperBase(), nullptr);
}

TEST_F(DocumentLifeTest, DeleteContentsLeavesABaseItDoesNotOwn)
{
    ASSERT_TRUE(doc->OnNewDocument());
    // Swaps the attached database behind the document's back. DeleteContents then has to compare
    // the attached one with its own before detaching, or it would release the foreign one.
    GestBddDetachBase();
    CSuperBase other;
    ASSERT_TRUE(GestBddAttachBase(&other));
    doc->DeleteContents();
    EXPECT_EQ(DocBase, &other);
    GestBddDetachBase();
}

// Without a buffer the function returns the size needed, counting the terminator: "c.des" needs 6.
// With a buffer it fills in as much as fits and returns 0, even when the name is cut.
TEST(DocumentFileNamePart, TakesThePartAfterTheLastSeparator)
{
    CJovGEOMDoc doc;
    char buffer[16];
    struct Case
    {
        const char* path;
        std::size_t size;
        const char* part;
        int32_t length;
    };
    // A size of 5 leaves room for four characters and the terminator, so "longname.des" becomes
    // "long". In the last two rows the first letter takes two bytes: size 3 holds it with the
    // terminator, while size 2 has one byte left and yields an empty string.
    const Case cases[] = {
        {"C:\\a/b:c.des", sizeof buffer, "c.des", 6},
        {"plain.des", sizeof buffer, "plain.des", 10},
        {"/folder/", sizeof buffer, "", 1},
        {"/x/longname.des", 5, "long", 13},
        {"/x/\xc3\xa9t\xc3\xa9.des", 3, "\xc3\xa9", 10}, // never half a character
        {"/x/\xc3\xa9t\xc3\xa9.des", 2, "", 10},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(doc.GetFileNamePart(c.path, nullptr, 0), c.length) << c.path;
        EXPECT_EQ(doc.GetFileNamePart(c.path, buffer, c.size), 0);
        EXPECT_STREQ(buffer, c.part) << c.path << " in " << c.size;
    }
}

using DocumentCommandTest = DocumentTest;

TEST_F(DocumentCommandTest, RevertIsForAModifiedDrawingWithAFile)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag(true);
    // Modified, but there is no file to go back to. After WriteDrawing the opposite holds: there
    // is a file, but nothing to undo.
    EXPECT_FALSE(doc->CanRevert());
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 2);
    EXPECT_FALSE(doc->CanRevert());
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->CanRevert());
}

TEST_F(DocumentCommandTest, RevertReadsTheSavedDrawingAgain)
{
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 2);
    // The third segment exists only in memory, so a count of 2 afterwards shows that the file was
    // read again.
    doc->GetDatabase()->AddEntity(NewSegment(50, 50));
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_FILE_REVERT)); // the question's default: Yes
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind(path, 0), 0u) << "the question starts with the path";
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 2);
    EXPECT_EQ(doc->GetPath(), path);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame.view.steps.back(), "redraw");
    EXPECT_EQ(frame.groupBar.GetSuperBase(), doc->GetDatabase());
}

TEST_F(DocumentCommandTest, RevertRefusedKeepsTheChanges)
{
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 2);
    doc->GetDatabase()->AddEntity(NewSegment(50, 50));
    {
        // This recorder answers No, and the block limits it to the one question asked by the
        // revert.
        TestSupport::MessageRecorder no(IDNO);
        doc->OnFileRevert();
    }
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 3);
}

TEST_F(DocumentCommandTest, SaveWarnsOfAFileThatWentAwayThenAsksForAName)
{
    const std::string path = PathOf("box.des");
    WriteDrawing(path, 1);
    // The document needs the name of an existing file first; removing that file afterwards
    // produces the case under test.
    doc->SetPathName(path, false);
    std::filesystem::remove(path);
    frame.answers.push_back({true, PathOf("other.des"), 1});
    doc->OnFileSave();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    ASSERT_EQ(frame.dialogs.size(), 1u);
    EXPECT_FALSE(frame.dialogs[0].open);
    EXPECT_TRUE(std::filesystem::exists(PathOf("other.des")));
    // Both the framework's path name and the drawing's own path must follow the new file, or the
    // next save would look for the old one.
    EXPECT_EQ(doc->GetPathName(), PathOf("other.des"));
    EXPECT_EQ(doc->GetPath(), PathOf("other.des"));
}

TEST_F(DocumentCommandTest, UpdateHandlersFollowTheirState)
{
    ASSERT_TRUE(doc->OnNewDocument());
    bool enabled = true;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_RESTORE_ERASED, enabled));
    EXPECT_FALSE(enabled);
    CBddSeg* segment = NewSegment(0, 0);
    doc->GetDatabase()->AddEntity(segment);
    // One remembered entry is enough to enable the restore command, which was disabled while there
    // was none.
    doc->GetDatabase()->RememberErased(segment, 1);
    doc->OnUpdateCommand(CJovGEOMDoc::ID_RESTORE_ERASED, enabled);
    EXPECT_TRUE(enabled);

    // Mode flags are global, so they are reset before use and again at the end to leave nothing
    // for other tests.
    ResetModeFlags();
    doc->OnUpdateCommand(CJovGEOMDoc::ID_CATALOGUE_PANEL, enabled);
    EXPECT_TRUE(enabled);
    SetModeFlag(CJovGEOMDoc::CatalogueModeB);
    doc->OnUpdateCommand(CJovGEOMDoc::ID_CATALOGUE_PANEL, enabled);
    EXPECT_FALSE(enabled);
    ResetModeFlags();
    // An id the document does not know returns false, meaning not handled, which differs from a
    // known command that is disabled.
    EXPECT_FALSE(doc->OnUpdateCommand(12345, enabled));
}

TEST_F(DocumentCommandTest, QlxCloseOfAReadOnlyDrawingUsesTheFrameworkQuestion)
{
    const std::string path = PathOf("locked.des");
    WriteDrawing(path, 1);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // Set after opening, since opening a drawing resets the start mode.
    doc->SetStartMode(StartModeQlx);
    doc->SetModifiedFlag(true);
    {
        TestSupport::MessageRecorder no(IDNO);
        // Answering No gives up the changes, so the result is true and the caller may go on
        // closing.
        EXPECT_TRUE(doc->SaveModified());
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("locked.xml"))) << "no mapping file without a QLX save";
}

TEST_F(DocumentCommandTest, FailedSaveOnCloseKeepsTheDrawing)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag(true);
    // The drawing has no file yet, so saving it asks for a name; the queued one lies in a folder
    // that does not exist.
    frame.answers.push_back({true, PathOf("no/such/folder/box.des"), 1});
    EXPECT_FALSE(doc->SaveModified()) << "Yes, then a failed save: the caller must not go on";
    EXPECT_TRUE(doc->IsModified());
}
} // namespace
