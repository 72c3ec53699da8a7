// The work-file commands on a document with a fake frame: each drawing is told apart by its
// number of segments. The work folder lies in the test's own folder.
#include <DocumentFixture.h>

#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Input/CSAISIE.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace
{
// Registers itself as the status bar target for its own lifetime, so a test needs no real bar.
// Only pane 0 is recorded, and each text replaces the one before: last holds the outcome of the
// latest command, or stale text unless the test clears it.
class StatusTexts : public StatusBarTarget
{
public:
    StatusTexts() { SetStatusBarTarget(this); }
    ~StatusTexts() override { SetStatusBarTarget(nullptr); }
    void SetPaneText(const std::string& text, int pane) override
    {
        if (pane == 0)
            last = text;
    }
    void SetProgress(int, int) override {}
    std::string last;
};

// The restore choice answered from choice (cancelled when empty), counting the questions.
class RestoreChoice : public ValuePromptProvider
{
public:
    RestoreChoice() { SetValuePromptProvider(this); }
    ~RestoreChoice() override { SetValuePromptProvider(nullptr); }
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    bool AskRestoreChoice(CWnd*, int32_t& answer) override
    {
        // Counted before the cancel check, so a cancelled question still counts as asked. When
        // cancelled, answer is left untouched.
        ++asked;
        if (!choice)
            return false;
        answer = *choice;
        return true;
    }
    std::optional<int32_t> choice;
    int asked = 0;
};

// Redirects the work folder and the two save flags, which are process-wide, and puts them back
// afterwards, so that neither the user's cache nor the next test is affected.
class WorkFileTest : public DocumentTest
{
protected:
    WorkFileTest()
    {
        // Copied into a string at once: the pointer from getenv may no longer be valid after the
        // setenv below.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            m_cache = cache;
        setenv("XDG_CACHE_HOME", dir.Path().c_str(), 1);
        TempCopySaved = 0;
        AutomaticSaveDone = 0;
    }
    ~WorkFileTest() override
    {
        TempCopySaved = 0;
        AutomaticSaveDone = 0;
        // A variable that was unset must be unset again; setting it to an empty string would be a
        // different environment.
        if (m_cache)
            setenv("XDG_CACHE_HOME", m_cache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    // -1 tells a document without a database from an empty drawing, which gives 0.
    int32_t Count() const { return doc->GetDatabase() ? doc->GetDatabase()->GetCount() : -1; }
    // The two copies (2 segments the automatic save, 3 the temporary one), then the drawing being
    // worked on: 5 segments in box.des, modified.
    void PrepareCopies()
    {
        // The order matters: WriteDrawing leaves its drawing open in the document, so box.des
        // comes last and the tests start with 5 segments on screen.
        WriteDrawing(AutomaticSavePath(), 2);
        WriteDrawing(TemporarySavePath(), 3);
        WriteDrawing(PathOf("box.des"), 5);
        doc->SetPathName(PathOf("box.des"), false);
        doc->SetModifiedFlag(true);
        TempCopySaved = 1;
        AutomaticSaveDone = 1;
    }
    // Reads the file into a database of its own, so the document under test is not disturbed.
    // Anything but a complete read gives -1, which no expected count equals.
    static int32_t CountIn(const std::string& path)
    {
        CSuperBase db;
        CFicDes99 file(path, &db);
        return file.Read(0) == CFicDes99::ReadComplete ? db.GetCount() : -1;
    }

    // As members of the derived fixture these two go before the base fixture does, so both
    // registrations are withdrawn while the base is still whole.
    StatusTexts status;
    RestoreChoice prompts;

private:
    std::optional<std::string> m_cache;
};

// The segment counts trace the steps: the first restore turns 5 into 3 and the rescue copy gets 5;
// the second replaces 3 by 3, so the rescue copy ends with 3.
TEST_F(WorkFileTest, RestoreBringsTheCopyBackUnderTheDrawingsPathAndKeepsTheFormerOne)
{
    PrepareCopies();
    for (int run = 0; run < 2; ++run) // the second restore finds the flag set again
    {
        doc->OnRestoreTemporarySave();
        EXPECT_EQ(Count(), 3) << run;
        EXPECT_EQ(doc->GetPath(), PathOf("box.des")) << run;
        EXPECT_EQ(doc->GetPathName(), PathOf("box.des")) << run;
        EXPECT_TRUE(doc->IsModified()) << run;
        EXPECT_EQ(TempCopySaved, 1) << run;
        EXPECT_EQ(status.last, "Restauration Correcte.") << run;
    }
    EXPECT_EQ(CountIn(RescueFilePath()), 3);
    // Reading a work copy must not enter it in the list of recent files.
    EXPECT_TRUE(frame.recent.empty());

    doc->OnRestoreAutomaticSave();
    EXPECT_EQ(Count(), 2);
    // The drawing replaced this time was the restored one of 3 segments, so the rescue copy has 3
    // again although 2 are now open.
    EXPECT_EQ(CountIn(RescueFilePath()), 3);
}

TEST_F(WorkFileTest, TheAutomaticSaveIsReadFromTheDefaultFolder)
{
    const std::filesystem::path folder = dir.Path() / "saves";
    std::filesystem::create_directories(folder);
    // Must come before PrepareCopies, because the paths of both copies follow the work folder in
    // force when they are asked for.
    profile.WriteProfileString("files", "REP DEFAUT", folder.string());
    EXPECT_EQ(WorkFolder(), folder.string() + "/");
    PrepareCopies();
    EXPECT_TRUE(std::filesystem::exists(folder / "!tempo.des"));
    doc->OnRestoreAutomaticSave();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(CountIn((folder / "$rescue.des").string()), 5);
}

// Whatever stops the restore, the drawing must keep its 5 segments, its path and its modified
// flag.
TEST_F(WorkFileTest, NothingIsReplacedWithoutASaveAYesOrARescueCopy)
{
    struct Case
    {
        const char* name;
        bool automatic;
        int32_t temporaryFlag, automaticFlag;
        bool answerNo;
        bool rescueBlocked;
        const char* status;
    };
    const Case cases[] = {
        {"no temporary save yet", false, 0, 1, false, false, "Sauvegarde non encore effectuée."},
        {"no automatic save yet", true, 1, 0, false, false, "Sauvegarde automatique non encore effectuée."},
        {"answered no", false, 1, 1, true, false, ""},
        {"rescue copy cannot be written", true, 1, 1, false, true, "Problème lors de la Restauration."},
    };
    for (const Case& c : cases)
    {
        PrepareCopies();
        // PrepareCopies has just set both flags to 1, so the case's own values have to be written
        // after it.
        TempCopySaved = c.temporaryFlag;
        AutomaticSaveDone = c.automaticFlag;
        status.last.clear();
        // Clears any earlier rescue file, so that finding none afterwards proves that this run
        // wrote none.
        std::filesystem::remove(RescueFilePath());
        // A directory in the rescue file's place makes the write fail, whatever the rights of the
        // user running the test.
        if (c.rescueBlocked)
            std::filesystem::create_directory(RescueFilePath());
        {
            // Lives in the inner block only, so the answer no holds for this one command and the
            // fixture's own recorder serves the other cases.
            std::optional<TestSupport::MessageRecorder> no;
            if (c.answerNo)
                no.emplace(IDNO);
            // The recorder gathers boxes over the whole loop, so the test looks at the growth:
            // more than one new box means that at least a second followed the question.
            const size_t boxesBefore = boxes.boxes.size();
            c.automatic ? doc->OnRestoreAutomaticSave() : doc->OnRestoreTemporarySave();
            if (c.rescueBlocked)
            {
                EXPECT_GT(boxes.boxes.size(), boxesBefore + 1) << c.name << ": the question and the write failure";
            }
        }
        EXPECT_EQ(Count(), 5) << c.name;
        EXPECT_EQ(doc->GetPath(), PathOf("box.des")) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        EXPECT_EQ(status.last, c.status) << c.name;
        if (!c.rescueBlocked)
        {
            EXPECT_FALSE(std::filesystem::exists(RescueFilePath())) << c.name;
        }
        // Also removes the empty directory of the blocked case.
        std::filesystem::remove(RescueFilePath());
    }
}

// The rescue copy is written before the saved copy is read. A failed read therefore ends with an
// empty unnamed drawing, while the 5 segments survive in the rescue file.
TEST_F(WorkFileTest, UnreadableCopyLeavesANewDrawingNotAPartOfIt)
{
    PrepareCopies();
    {
        // Overwrites the good copy but leaves TempCopySaved at 1, so the command gets past its
        // flag check and fails in the reading.
        std::ofstream broken(TemporarySavePath(), std::ios::binary | std::ios::trunc);
        broken << "not a drawing";
    }
    doc->OnRestoreTemporarySave();
    EXPECT_EQ(status.last, "Problème lors de la Restauration.");
    EXPECT_EQ(doc->GetPath(), "sansnom");
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(CountIn(RescueFilePath()), 5);
}

// With an input loop running the command does not restore at once: it asks the loop to cancel and
// posts its own number to the view, to be run once the tool has ended.
TEST_F(WorkFileTest, RestoreWhileAToolWaitsIsPostedAgain)
{
    PrepareCopies();
    InputLoopRunning = 1;
    InputCancelRequested = 0;
    doc->OnCommand(CJovGEOMDoc::ID_RESTORE_AUTOMATIC_SAVE);
    EXPECT_EQ(InputCancelRequested, 1);
    // Both are globals, so they are put back before the test ends.
    InputLoopRunning = 0;
    InputCancelRequested = 0;
    EXPECT_EQ(frame.view.posted, std::vector<int32_t>{CJovGEOMDoc::ID_RESTORE_AUTOMATIC_SAVE});
    EXPECT_EQ(Count(), 5);
}

// A choice of 1 takes the automatic save (2 segments) and 0 the temporary one (3). The question
// comes only when both copies are available, and a count of 5 means that the drawing was left
// alone.
TEST_F(WorkFileTest, RestoreAndRecoverChooseTheCopy)
{
    struct Case
    {
        const char* name;
        bool recover;
        int32_t temporaryFlag, automaticFlag; // restore: the flags; recover: which files exist
        std::optional<int32_t> choice;
        int asked;
        int32_t count;
    };
    const Case cases[] = {
        {"restore, only the automatic save", false, 0, 1, std::nullopt, 0, 2},
        {"restore, only the temporary save", false, 1, 0, std::nullopt, 0, 3},
        {"restore, both, automatic chosen", false, 1, 1, 1, 1, 2},
        {"restore, both, temporary chosen", false, 1, 1, 0, 1, 3},
        {"restore, both, cancelled", false, 1, 1, std::nullopt, 1, 5},
        {"restore, neither", false, 0, 0, std::nullopt, 0, 5},
        {"recover, both, automatic chosen", true, 1, 1, 1, 1, 2},
        {"recover, both, cancelled", true, 1, 1, std::nullopt, 1, 5},
        {"recover, only the temporary save", true, 1, 0, std::nullopt, 0, 3},
        {"recover, neither", true, 0, 0, std::nullopt, 0, 5},
    };
    for (const Case& c : cases)
    {
        PrepareCopies();
        prompts.choice = c.choice;
        prompts.asked = 0;
        if (c.recover)
        {
            // With both flags at 0, as after a fresh start, recovery can go only by the files on
            // the disk. PrepareCopies writes the removed ones again for the next case.
            TempCopySaved = 0;
            AutomaticSaveDone = 0;
            if (!c.temporaryFlag)
                std::filesystem::remove(TemporarySavePath());
            if (!c.automaticFlag)
                std::filesystem::remove(AutomaticSavePath());
            doc->OnCommand(CJovGEOMDoc::ID_RECOVER_WORK_FILES);
        }
        else
        {
            TempCopySaved = c.temporaryFlag;
            AutomaticSaveDone = c.automaticFlag;
            doc->OnCommand(CJovGEOMDoc::ID_RESTORE);
        }
        EXPECT_EQ(prompts.asked, c.asked) << c.name;
        EXPECT_EQ(Count(), c.count) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        // A count other than 5 means that a copy was loaded. Unlike a restore, which keeps the
        // path box.des, a recovery leaves the drawing unnamed.
        if (c.recover && c.count != 5)
        {
            // A recovered copy asks for a name at its next save.
            EXPECT_EQ(doc->GetPathName(), "sansnom") << c.name;
            EXPECT_EQ(doc->GetPath(), "sansnom") << c.name;
        }
    }
}

TEST_F(WorkFileTest, TemporarySaveSetsItsFlagOnlyWhenWritten)
{
    WriteDrawing(PathOf("box.des"), 4);
    doc->OnCommand(CJovGEOMDoc::ID_TEMPORARY_SAVE);
    EXPECT_EQ(TempCopySaved, 1);
    EXPECT_EQ(CountIn(TemporarySavePath()), 4);

    // The first save set the flag, so it is cleared to show that the failing one does not set it.
    // The file has to go before a directory can block its path.
    TempCopySaved = 0;
    std::filesystem::remove(TemporarySavePath());
    std::filesystem::create_directory(TemporarySavePath());
    doc->OnTemporarySave();
    EXPECT_EQ(TempCopySaved, 0);
    EXPECT_EQ(status.last, "Problème lors de la sauvegarde");
}
} // namespace
