/*
 * Checks the save-to-data-system command along its two routes: the QLX start mode, which writes
 * the drawing back to its own file with extra copies, and a plug-in, which supplies the path to
 * save under. The plug-in double registers itself for as long as it lives, records the folder and
 * names it receives, and returns a path and result set by the test. Settings written to the
 * profile feed those arguments, and the modified flag shows whether a save really took place.
 */
#include <DocumentFixture.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class DataSystemSave : public DocumentTest
{
protected:
    // The plug-in of the product-data system: it records what it was handed and names answer.
    class Plugin : public DataSystemPlugin
    {
    public:
        Plugin() { SetDataSystemPlugin(this); }
        ~Plugin() override { SetDataSystemPlugin(nullptr); }
        bool NewFile(const std::string& workFolder, const std::string& computerName, const std::string& userName,
                     std::string& path) override
        {
            folder = workFolder;
            computer = computerName;
            user = userName;
            // The path is handed back even when the call reports failure, so the caller has to go
            // by the return value.
            path = answer;
            return succeeds;
        }
        std::string folder, computer, user, answer;
        bool succeeds = true;
    };
};
} // namespace

TEST_F(DataSystemSave, TheQlxModeSavesInPlaceWithItsArchiveCopiesAndTheMapping)
{
    const std::string path = PathOf("box.des");
    // The file starts with two segments. The third, added below, stays in memory until the command
    // runs, which is why a larger file afterwards proves that the drawing was written again.
    WriteDrawing(path, 2);
    doc->SetPathName(path, false);
    const auto sizeBefore = std::filesystem::file_size(path);
    doc->SetStartMode(StartModeQlx);
    // One format has a writer and the other has none, so a single save shows both the copy that is
    // made and the error that must not stop the rest.
    doc->GetArchiveFormats() = {"dxf", "nothing"};
    doc->GetDatabase()->AddEntity(NewSegment(50.0f, 0.0f));
    doc->SetModifiedFlag(true);
    bool enabled = false;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM, enabled));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM));
    EXPECT_TRUE(std::filesystem::exists(PathOf("box.dxf")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("box.xml")));
    EXPECT_FALSE(doc->IsModified());
    // The format no writer takes is reported with its path, the writer's reason first; the others
    // are written all the same.
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], "No export writes a file of this type: " + PathOf("box.nothing"));
    EXPECT_NE(boxes.Texts()[1].find(PathOf("box.nothing")), std::string::npos) << boxes.Texts()[1];
    // The drawing itself was saved again, with its third segment.
    EXPECT_GT(std::filesystem::file_size(path), sizeBefore);
}

TEST_F(DataSystemSave, ThePluginNamesTheFileAndOnlyASaveClearsTheModifiedFlag)
{
    ASSERT_TRUE(doc->OnNewDocument());
    // The flag starts as true so that the false below can only come from the update handler.
    bool enabled = true;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM, enabled));
    EXPECT_FALSE(enabled) << "the default mode without the plug-in";

    // Created only now, because the check above needs the command's state while no plug-in is
    // registered.
    Plugin plugin;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM, enabled));
    EXPECT_TRUE(enabled);
    profile.WriteProfileString("files", "REP TRAVAUX", "/work/jobs");
    profile.WriteProfileString("Preferences", "utilisateur", "anne");
    doc->GetDatabase()->AddEntity(NewSegment(0.0f, 0.0f));
    doc->SetModifiedFlag(true);
    // The plug-in answers nothing: nothing saved, the drawing stays modified.
    plugin.succeeds = false;
    doc->OnSaveToDataSystem();
    // The setting was stored without a final slash and arrives with one. The second save stores it
    // with the slash and expects the same text, so the separator is not doubled.
    EXPECT_EQ(plugin.folder, "/work/jobs/");
    EXPECT_EQ(plugin.user, "anne");
    // The computer name depends on the machine running the test, so only its presence and its
    // upper length are checked.
    EXPECT_FALSE(plugin.computer.empty());
    EXPECT_LE(plugin.computer.size(), 15u);
    EXPECT_TRUE(doc->IsModified());
    // Its path takes the drawing.
    plugin.succeeds = true;
    plugin.answer = PathOf("named.des");
    profile.WriteProfileString("files", "REP TRAVAUX", "/work/jobs/");
    doc->OnSaveToDataSystem();
    EXPECT_EQ(plugin.folder, "/work/jobs/");
    EXPECT_TRUE(std::filesystem::exists(plugin.answer));
    // The new drawing had no file of its own until here; a successful save makes the plug-in's
    // path the drawing's path.
    EXPECT_EQ(doc->GetPath(), plugin.answer);
    EXPECT_FALSE(doc->IsModified());
}
