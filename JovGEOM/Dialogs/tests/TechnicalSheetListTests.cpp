// The user's list of technical sheets and its profile entries.
#include <Dialogs/TechnicalSheetList.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

namespace
{
// The profile lives in a temporary folder of each test and is the program profile only while the
// fixture exists, so the list loads and saves there.
class SheetList : public ::testing::Test
{
protected:
    SheetList() { SetProgramProfile(&profile); }
    ~SheetList() override { SetProgramProfile(nullptr); }
    // Writes the entries as the list expects them: keys numbered from 1, then the count. The
    // increment comes before the key is built, so the first path is "FicheTec 1".
    void Store(std::initializer_list<const char*> paths)
    {
        int i = 0;
        for (const char* path : paths)
            profile.WriteProfileString("Preferences", "FicheTec " + std::to_string(++i), path);
        profile.WriteProfileInt("Preferences", "NbFichesTechniques", i);
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};
} // namespace

TEST(TechnicalSheetNames, AreTheFileNameInUpperCaseWithoutFolderOrExtension)
{
    EXPECT_EQ(TechnicalSheetList::DisplayName("/sheets/Lid.v2.des"), "LID.V2");
    EXPECT_EQ(TechnicalSheetList::DisplayName("C:\\Fiches\\tray.des"), "TRAY");
    // A path without a folder separator has no display name, which is why loading skips such
    // entries.
    EXPECT_EQ(TechnicalSheetList::DisplayName("tray.des"), "");
    EXPECT_EQ(TechnicalSheetList::DisplayName("/sheets/.des"), "");
}

TEST_F(SheetList, EntriesWithoutAFolderAreSkippedAndDroppedOnTheNextSave)
{
    // Only two of the three entries load. Saving numbers them afresh, so "/c/A.des" moves from
    // entry 3 to entry 2 and the count drops to 2.
    Store({"/a/B.des", "plain.des", "/c/A.des"});
    TechnicalSheetList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 2);
    // The list's own folder serves as the default, so the comparison holds both when the key is
    // absent and when it stores that same folder.
    EXPECT_EQ(list.GetFolder(), profile.GetProfileString("FILES", "REP DEFAUT", list.GetFolder()));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(profile.GetProfileInt("Preferences", "NbFichesTechniques", -1), 2);
    EXPECT_EQ(profile.GetProfileString("Preferences", "FicheTec 2", ""), "/c/A.des");
}

TEST_F(SheetList, SortingKeepsTheOrderOfEqualNames)
{
    TechnicalSheetList list;
    // The names compare as A and A once in upper case, so the two sheets are equal and must stay
    // in the order they were added, ahead of B.
    for (const char* path : {"/x/b.des", "/one/A.des", "/two/a.des"})
        ASSERT_TRUE(list.Add(path));
    list.Sort();
    EXPECT_EQ(list.GetPaths(), (std::vector<std::string>{"/one/A.des", "/two/a.des", "/x/b.des"}));
    // Remove returns an index that is valid in the shortened list, or -1 once it is empty.
    // Removing entry 1 of two leaves a single entry, so the result is 0.
    EXPECT_EQ(list.Remove(0), 0);
    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_FALSE(list.Replace(0, "/x/c.des"));
}

TEST_F(SheetList, TheListNeverHoldsMoreThanItsRoom)
{
    TechnicalSheetList list;
    for (int i = 0; i < TechnicalSheetList::kMaxSheets; ++i)
        ASSERT_TRUE(list.Add("/s/" + std::to_string(i) + ".des"));
    EXPECT_FALSE(list.Add("/s/more.des"));
    EXPECT_EQ(list.GetCount(), TechnicalSheetList::kMaxSheets);
}

TEST(TechnicalSheetPageTitles, KeepCaseAndNeedAPointAfterSomething)
{
    // Unlike the display name, the page title keeps its case, and a path without an extension has
    // no title at all.
    EXPECT_EQ(TechnicalSheetList::PageTitle("C:\\any\\box 12.des"), "box 12");
    EXPECT_EQ(TechnicalSheetList::PageTitle("/s/Lid.v2.des"), "Lid.v2");
    EXPECT_EQ(TechnicalSheetList::PageTitle("/s/noextension"), "");
    EXPECT_EQ(TechnicalSheetList::PageTitle("/s/.des"), "");
    EXPECT_EQ(TechnicalSheetList::PageTitle("plain.des"), "");
}

TEST_F(SheetList, ThePageListHoldsAHundredSheets)
{
    TechnicalSheetList sheets(TechnicalSheetList::Rule::Page);
    // Under the page rule a path without a title is refused, and it takes none of the hundred
    // places filled below.
    EXPECT_FALSE(sheets.Add("/s/noextension"));
    for (int i = 0; i < TechnicalSheetList::kMaxPageSheets; ++i)
        ASSERT_TRUE(sheets.Add("/s/" + std::to_string(i) + ".des"));
    EXPECT_FALSE(sheets.Add("/s/extra.des"));
    EXPECT_EQ(sheets.GetCount(), 100);
}
