/*
 * Drives the solid library, image library and image store dialogs with simulated mouse and key
 * input and checks what they list and what they hand back. A test sets the dialog's input member
 * (m_libraryPath, m_initialFolder or m_imageStore) before calling InitDialog, ends with accept,
 * reject or a double click, and then reads m_selectedItem, m_resultPath or m_resultGuid. The solid
 * library tests read data files from the source tree, the image library tests work in a temporary
 * folder, and the store tests use a memory store that counts users and writes.
 */
#include "Jov3DTestSupport.h"
#include "WidgetTestApp.h"

#include <Jov3DWidgets/DlgImageLibrary.h>
#include <Jov3DWidgets/DlgImageStore.h>
#include <Jov3DWidgets/DlgSolidLibrary.h>
#include <Jov3DWidgets/ListBoxImage.h>
#include <Jov3DWidgets/ListBoxImageLibrary.h>
#include <Jov3DWidgets/ThumbNailControl.h>
#include <Jov3DWidgets/ThumbnailButton.h>

#include <Jov3D/Jov3DMessages.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The trailing slash is needed because Open appends a bare file name.
const std::string kLibraryDir = std::string(JOV_SOURCE_DIR) + "/Jov3D/tests/data/SolidLibrary/";

// ApplicationFirst is a base and not a member because bases are constructed before members: the
// dialog below is a widget, and Qt allows widgets only once a QApplication exists.
class SolidLibraryDialogTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // The path has to be set before InitDialog. A failed ASSERT leaves only this helper and not
    // the calling test, which then goes on with its own checks.
    void Open(const std::string& file)
    {
        dialog.m_libraryPath = kLibraryDir + file;
        ASSERT_TRUE(dialog.InitDialog());
        dialog.show();
        // The tests read positions, column counts and scroll bars, which are settled only once the
        // window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CThumbnailButton* button : dialog.Thumbnails()->GetThumbnails())
            names.push_back(button->GetItem().GetName());
        return names;
    }

    CDlgSolidLibrary dialog;
};

TEST_F(SolidLibraryDialogTest, OffersTheUsableEntries)
{
    Open("SolidLibrary.xml");
    // The escape \xBC ends before the r, which is no hex digit, so the name holds the UTF-8 bytes
    // C3 BC followed by "rbis".
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bottle", "Can", "Flaschenk\xC3\xBCrbis"}));
    CThumbNailControl* control = dialog.Thumbnails();
    EXPECT_EQ(control->GetThumbnailWidth(), 150);
    EXPECT_EQ(control->GetThumbnails()[0]->size(), QSize(150, 150));
    EXPECT_GE(control->GetColumnCount(), 4);
    // A column takes 154 pixels, 150 for the thumbnail and 4 for the gap, so four columns need a
    // width of at least 616. The second thumbnail starts at 4 + 150 + 4 = 158.
    EXPECT_EQ(control->GetColumnCount(), control->width() / 154);
    EXPECT_EQ(control->GetThumbnails()[1]->pos(), QPoint(158, 4));
    // One row fits: no bar is left from the sizes the dialog had before it was shown.
    EXPECT_FALSE(control->verticalScrollBar()->isVisible());
    EXPECT_FALSE(control->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // With nothing chosen yet the index is -1; choosing Bottle in the next test gives 1.
    EXPECT_EQ(dialog.m_selectedItem.GetForcedDimIndex(), -1);
}

// A click chooses and enables OK, a second click on it disables OK again; a double click
// closes the dialog with its entry.
TEST_F(SolidLibraryDialogTest, ClicksChooseTheEntry)
{
    Open("SolidLibrary.xml");
    const std::vector<CThumbnailButton*>& thumbnails = dialog.Thumbnails()->GetThumbnails();
    ASSERT_EQ(thumbnails.size(), 3u);
    QTest::mouseClick(thumbnails[0], Qt::LeftButton);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.m_selectedItem.GetName(), "Bottle");
    EXPECT_EQ(dialog.m_selectedItem.GetForcedDimIndex(), 1);
    QTest::mouseClick(thumbnails[0], Qt::LeftButton);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());

    // OK is disabled at this point, so the double click by itself has to choose Can and accept the
    // dialog.
    QTest::mouseDClick(thumbnails[1], Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_selectedItem.GetName(), "Can");
    EXPECT_TRUE(dialog.m_selectedItem.IsValid());
}

TEST_F(SolidLibraryDialogTest, MalformedLibraryIsLoggedAndOffersNothing)
{
    // Has to exist before Open, since the library is loaded and the error logged inside it. Open
    // also asserts that InitDialog returns true: a library that cannot be parsed gives an empty
    // dialog, not a failed one.
    TestSupport::CapturingAppender log;
    Open("Malformed.xml");
    EXPECT_TRUE(dialog.Thumbnails()->GetThumbnails().empty());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "SolidLib::SolidLibrary::Load", "Start-end tags mismatch"));
}

TEST(IsImageFileTest, Extensions)
{
    struct Case
    {
        const char* path;
        bool image;
    };
    // Only what follows the last dot of the last path component counts, in any letter case:
    // "two..png" passes, "logo.png.txt" and "folder.png/file" do not. A name that is nothing but
    // ".png" has no extension, as in std::filesystem::path.
    const Case cases[] = {
        {"/pictures/photo.JPEG", true},
        {"logo.png", true},
        {"scan.Bmp", true},
        {"a.gif", true},
        {"a.jpg", true},
        {"two..png", true},
        {"scan.tif", false},
        {"notes.txt", false},
        {"noextension", false},
        {".png", false},
        {"folder.png/file", false},
        {"logo.png.txt", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImageFile(c.path), c.image) << c.path;
}

class ImageLibraryDialogTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // Three pictures stand among files that must stay out of the list: two with other extensions,
    // a directory named like a picture, and a picture one level down, which shows that subfolders
    // are not searched.
    void SetUp() override
    {
        for (const char* name : {"photo.JPEG", "logo.png", "scan.Bmp", "scan.tif", "notes.txt"})
            Touch(dir.Path() / name);
        std::filesystem::create_directory(dir.Path() / "old.png");
        std::filesystem::create_directory(dir.Path() / "second");
        Touch(dir.Path() / "second" / "only.gif");
    }
    // The temporary stream closes at the end of the statement, so the file is on disk when Touch
    // returns. Its content is no picture, so the listing can go by the name alone.
    static void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }
    // Returns a set because the order in which a directory is read is not specified. A set hides
    // duplicates, so a test that cares about them checks count() as well.
    std::set<std::string> Listed() const
    {
        std::set<std::string> listed;
        for (int i = 0; i < dialog.ImageList()->count(); ++i)
            listed.insert(dialog.ImageList()->item(i)->text().toStdString());
        return listed;
    }
    std::string In(const std::string& name) const { return (dir.Path() / name).string(); }

    // Declared before the dialog and so destroyed after it: the folder outlives the dialog that
    // lists it.
    TestSupport::ScopedTempDir dir;
    CDlgImageLibrary dialog;
};

TEST_F(ImageLibraryDialogTest, ListsThePicturesOfTheFolder)
{
    dialog.m_initialFolder = dir.Path().string();
    ASSERT_TRUE(dialog.InitDialog());
    EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), dir.Path().string());
    EXPECT_EQ(Listed(), (std::set<std::string>{In("photo.JPEG"), In("logo.png"), In("scan.Bmp")}));
    EXPECT_EQ(dialog.ImageList()->currentRow(), 0);

    // Typing refills the list at every key: a half-typed folder lists nothing.
    dialog.FolderEdit()->clear();
    EXPECT_EQ(dialog.ImageList()->count(), 0);
    QTest::keyClicks(dialog.FolderEdit(), QString::fromStdString(In("secon")));
    EXPECT_EQ(dialog.ImageList()->count(), 0);
    QTest::keyClicks(dialog.FolderEdit(), "d");
    EXPECT_EQ(Listed(), (std::set<std::string>{(dir.Path() / "second" / "only.gif").string()}));
}

TEST_F(ImageLibraryDialogTest, OkReturnsAnExistingFile)
{
    dialog.m_initialFolder = (dir.Path() / "second").string();
    dialog.InitDialog();
    // No row is picked by hand: accept returns the row that InitDialog made current. The folder
    // holds a single picture, so the result does not depend on the listing order.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_resultPath, (dir.Path() / "second" / "only.gif").string());
}

// A double click on a picture deleted since the listing closes the dialog as cancelled.
TEST_F(ImageLibraryDialogTest, DeletedPictureCancels)
{
    dialog.m_initialFolder = dir.Path().string();
    dialog.InitDialog();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CListBoxImageLibrary* list = dialog.ImageList();
    ASSERT_EQ(list->count(), 3);
    QListWidgetItem* item = list->item(0);
    list->setCurrentItem(item);
    // Removed only after the listing, so the row still names a file that is gone. The path comes
    // from the row itself because any of the three pictures may be first.
    std::filesystem::remove(item->text().toStdString());
    // A widget's double click in QTest is the second press alone: the first comes before.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.m_resultPath.empty());
}

TEST_F(ImageLibraryDialogTest, MissingFolderListsNothingAndIsReported)
{
    Jov3DTest::ScriptedMessagesScope shown;
    dialog.m_initialFolder = In("nowhere");
    dialog.InitDialog();
    EXPECT_EQ(dialog.ImageList()->count(), 0);
    dialog.OnOpenFolder();
    // The single entry also shows that InitDialog said nothing about the missing folder; only
    // OnOpenFolder reports it.
    EXPECT_EQ(shown->shown, (std::vector<std::string>{"Folder " + In("nowhere") + " does not exist."}));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.m_resultPath.empty());
}

class ImageStoreDialogTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    void SetUp() override
    {
        const unsigned int pixels[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u};
        // Loaded out of key order on purpose: items[0] is "b-key", while the dialog shows the keys
        // as a, b, c.
        for (const char* key : {"b-key", "a-key", "c-key"})
        {
            // The handle is released at the end of each pass, so the fixture itself does not count
            // as a user. The raw item pointers kept below rely on the store holding on to its
            // items.
            std::unique_ptr<const JovEntities::JovImage> image(store.LoadFromPixelBuffer(key, 2, 2, pixels));
            ASSERT_NE(image, nullptr);
            items.push_back(static_cast<const TestSupport::MemoryImageStoreItem*>(
                static_cast<const TestSupport::MemoryImage*>(image.get())->Item()));
        }
    }
    // Users and writes of the items, in the order they were loaded.
    std::vector<std::pair<unsigned int, unsigned int>> Counts() const
    {
        std::vector<std::pair<unsigned int, unsigned int>> counts;
        for (const TestSupport::MemoryImageStoreItem* item : items)
            counts.emplace_back(item->UsageCount(), item->WriteCount());
        return counts;
    }

    TestSupport::MemoryImageStore store;
    std::vector<const TestSupport::MemoryImageStoreItem*> items;
};

TEST_F(ImageStoreDialogTest, CancelLeavesTheStoreUntouched)
{
    const auto before = Counts();
    {
        // The inner scope destroys the dialog before the counts are compared, so any handles it
        // keeps until its destructor are given back by then.
        CDlgImageStore dialog;
        dialog.m_imageStore = &store;
        ASSERT_TRUE(dialog.InitDialog());
        ASSERT_EQ(dialog.ImageList()->count(), 3);
        EXPECT_EQ(dialog.ImageList()->item(2)->text(), "Item 2");
        EXPECT_EQ(dialog.ImageList()->currentRow(), 0);
        // While the dialog is open, its own handle is the one user of each picture.
        for (const auto& [users, writes] : Counts())
            EXPECT_EQ(users, 1u);
        dialog.reject();
        EXPECT_TRUE(dialog.m_resultGuid.empty());
    }
    EXPECT_EQ(Counts(), before);
}

// OK asks only the chosen picture for its key; entries follow the store's key order.
TEST_F(ImageStoreDialogTest, OkGivesTheChosenKey)
{
    CDlgImageStore dialog;
    dialog.m_imageStore = &store;
    dialog.InitDialog();
    dialog.ImageList()->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_resultGuid, "b-key");
    // Row 1 of a, b, c is "b-key", which was loaded first and so is items[0]. Fetching a key shows
    // up as a write, which is why the other two must stay at 0.
    EXPECT_EQ(items[0]->WriteCount(), 1u);
    EXPECT_EQ(items[1]->WriteCount(), 0u);
    EXPECT_EQ(items[2]->WriteCount(), 0u);

    // Run again, the dialog holds one handle per picture, not two.
    dialog.InitDialog();
    EXPECT_EQ(dialog.ImageList()->count(), 3);
    EXPECT_EQ(items[0]->UsageCount(), 1u);
}

TEST_F(ImageStoreDialogTest, EmptyStoreOrNoStoreGivesNoChoice)
{
    TestSupport::MemoryImageStore empty;
    // Both elements are cast to the same pointer type because a braced list in a range-based for
    // needs one common type.
    for (JovEntities::JovImageStore* chosen :
         {static_cast<JovEntities::JovImageStore*>(&empty), static_cast<JovEntities::JovImageStore*>(nullptr)})
    {
        CDlgImageStore dialog;
        dialog.m_imageStore = chosen;
        dialog.InitDialog();
        EXPECT_EQ(dialog.ImageList()->count(), 0);
        dialog.accept();
        // Unlike the image library dialog, this one is accepted even without a choice, so a caller
        // has to test m_resultGuid for being empty.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.m_resultGuid.empty());
    }
}
} // namespace
