/*
 * Runs the new-name, group choice and language dialogs modally over small tables and checks both
 * what they show and what they hand back. DoModal blocks until a button ends the dialog, so each
 * test first registers a WhenModal callback that reads the controls, acts on them and clicks.
 * Inputs such as the database and the chosen group are set on the dialog before DoModal, and
 * results are read from it afterwards. The language test also installs a temporary program
 * profile, which it must remove before returning.
 */
#include <DialogWidgets/GroupDialogs.h>

#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/CLanguageLibrary.h>
#include <Database/JovGroup.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include "DialogTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QTest>

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <string>
#include <vector>

namespace
{
// A drawing with groups 1 to 3 and layers 1 and 2, named by the test.
void FillTables(CSuperBase& db)
{
    db.AddGroup(1, "Base");
    // Number 3 goes in before number 2, so the expected list Base, Couvercle, Rabat shows that the
    // items are not ordered by number.
    db.AddGroup(3, "Couvercle");
    db.AddGroup(2, "Rabat");
    db.AddLayer(1, "Decoupe");
    db.AddLayer(2, "Rainage");
}

// Renders each row as "name=number", so one comparison covers the texts, their order and the group
// number stored behind each item.
std::vector<std::string> Items(QWidget* dialog)
{
    std::vector<std::string> items;
    const auto* combo = Control<QComboBox>(dialog, "1665");
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString() + "=" + std::to_string(combo->itemData(i).toUInt()));
    return items;
}

bool OkEnabled(QWidget* dialog) { return Control<QPushButton>(dialog, "1")->isEnabled(); }
} // namespace

TEST(CDlgInsertNewGroup, ProposesTheNextFreeNameAndRefusesTakenOnes)
{
    WidgetApplication();
    CSuperBase db;
    FillTables(db);
    const struct
    {
        int32_t kind;
        int captionText;
        // With three groups and two layers present, the next numbers are 4 for a group and 3 for a
        // layer.
        std::string proposed;
    } kinds[] = {{0, 315, db.MakeDefaultGroupName(4)}, {1, 316, db.MakeDefaultLayerName(3)}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        CDlgInsertNewGroup dialog(nullptr);
        dialog.kind = k.kind;
        dialog.database = &db;
        std::string caption;
        std::string proposed;
        std::vector<bool> okAfter;
        WhenModal([&](QWidget* top) {
            caption = top->windowTitle().toStdString();
            proposed = EditText(top, "3081");
            auto* edit = Control<QLineEdit>(top, "3081");
            okAfter.push_back(OkEnabled(top)); // the proposal is not checked again
            // "Rainage" is a layer and "Couvercle" a group, yet both are refused for either kind:
            // groups and layers share one set of names.
            for (const char* typed : {"Rainage", "Couvercle", "Nouveau"})
            {
                edit->clear();
                // Sends real key events, so the dialog sees the text change as it does when a user
                // types.
                QTest::keyClicks(edit, typed);
                okAfter.push_back(OkEnabled(top));
            }
            Click(top, "1");
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(caption, LanguageLibrary::GetText(k.captionText));
        EXPECT_EQ(proposed, k.proposed);
        // OK only returns the typed name. The proposal that was replaced has not been taken in the
        // drawing.
        EXPECT_TRUE(db.IsNameFree(nullptr, proposed));
        EXPECT_EQ(okAfter, (std::vector<bool>{true, false, false, true}));
        EXPECT_EQ(dialog.name, "Nouveau");
    }
}

TEST(CDlgSelectGroup, ListsTheGroupsAndReturnsTheChosenOne)
{
    WidgetApplication();
    // A pick is a list index and a result is a group number, and the two differ: index 1 is
    // "Couvercle", which is group 3.
    const struct
    {
        bool groups;
        uint8_t given;
        int pick; // index to choose, -1 for none
        uint8_t result;
    } cases[] = {
        {false, 7, -1, 7},                   // no group: the caller's comes back
        {true, 2, -1, 2},  {true, 9, -1, 1}, // a number no group bears: the first group
        {true, 2, 0, 1},                     // the first item can be chosen
        {true, 1, 1, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.given) + "/" + std::to_string(c.pick));
        // Built anew for each case, so the case without groups really starts from empty tables.
        CSuperBase db;
        if (c.groups)
            FillTables(db);
        CDlgSelectGroup dialog(nullptr);
        dialog.database = &db;
        dialog.chosenGroup = c.given;
        std::vector<std::string> items;
        WhenModal([&](QWidget* top) {
            items = Items(top);
            if (c.pick >= 0)
                Control<QComboBox>(top, "1665")->setCurrentIndex(c.pick);
            Click(top, "1");
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.chosenGroup, c.result);
        EXPECT_EQ(items, c.groups ? (std::vector<std::string>{"Base=1", "Couvercle=3", "Rabat=2"})
                                  : std::vector<std::string>{});
    }
}

TEST(CDlgSelectGroup, ANewGroupIsSelectedAtOnceACancelledOneChangesNothing)
{
    WidgetApplication();
    for (const bool confirm : {true, false})
    {
        SCOPED_TRACE(confirm);
        CSuperBase db;
        FillTables(db);
        CDlgSelectGroup dialog(nullptr);
        dialog.database = &db;
        dialog.chosenGroup = 2;
        std::vector<std::string> items;
        WhenModal([&](QWidget* top) {
            // The new-group dialog runs on top of the choice; act on it, then on the choice.
            WhenModal([&, top](QWidget* nested) {
                // Registered before the button below is clicked, because that click does not
                // return until the nested dialog has closed.
                Control<QLineEdit>(nested, "3081")->setText("Fond");
                Click(nested, confirm ? "1" : "2");
                // Registered from inside the nested dialog, whose loop ends only after this
                // callback returns. By the time this one runs, the choice is the top dialog again
                // and its list already reflects the outcome.
                WhenModal([&](QWidget* choice) {
                    items = Items(choice);
                    Click(choice, "1");
                });
                (void)top;
            });
            Click(top, "1343");
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        if (confirm)
        {
            // The new group takes the next number, 4, and replaces the earlier choice of 2 without
            // being picked from the list.
            EXPECT_EQ(dialog.chosenGroup, 4);
            EXPECT_EQ(db.GetGroupCount(), 4);
            EXPECT_EQ(items.back(), "Fond=4");
        }
        else
        {
            EXPECT_EQ(dialog.chosenGroup, 2);
            EXPECT_EQ(db.GetGroupCount(), 3);
            EXPECT_EQ(items.size(), 3u);
        }
    }
}

TEST(CDlgSelectLanguage, ListsTheLanguagesAndHandsTheChoiceOn)
{
    WidgetApplication();
    TestSupport::ScopedTempDir folder;
    Profile::CProfile profile(folder.Path() / "JovGEOM.ini");
    SetProgramProfile(&profile);
    // Only a stem: the language files lie beside it and are named by appending the abbreviation,
    // as in JovGEOMENU.lang.
    const std::filesystem::path program = folder.Path() / "JovGEOM";
    for (const auto& [abbreviation, language, text] :
         {std::tuple{"ENU", 1033, "English"}, std::tuple{"FRA", 1036, "Francais"}})
        std::ofstream(program.parent_path() / ("JovGEOM" + std::string(abbreviation) + ".lang"), std::ios::binary)
            << "language " << language << "\n326\t" << text << "\n";
    TestSupport::MessageRecorder boxes{IDOK};
    CLanguageLibrary library(program, {});
    library.SelectLanguageDll();
    // With no language stored in the profile, English is selected, so choosing row 1 below is a
    // real change.
    ASSERT_EQ(library.GetCurrentLanguage(), 1033);

    CDlgSelectLanguage dialog(library, nullptr);
    std::vector<int> data;
    int current = -1;
    WhenModal([&](QWidget* top) {
        auto* combo = Control<QComboBox>(top, "1681");
        for (int i = 0; i < combo->count(); ++i)
            data.push_back(combo->itemData(i).toInt());
        current = combo->currentIndex();
        combo->setCurrentIndex(1);
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The item data rises by one per language in list order, while the profile stores the
    // abbreviation instead.
    EXPECT_EQ(data, (std::vector<int>{28416, 28417}));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(profile.GetProfileString("Preferences", "language"), "FRA");
    // This is text 326 of the French file, so the library had already switched when the message
    // was shown.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Francais"});
    // The profile is a local object, so the global pointer to it must be cleared before the test
    // ends.
    SetProgramProfile(nullptr);
}
