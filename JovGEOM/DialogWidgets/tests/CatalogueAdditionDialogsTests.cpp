// The cut-mode and catalogue item dialogs driven through their controls.
#include <DialogWidgets/CatalogueAdditionDialogs.h>

#include "DialogTestSupport.h"

#include "../../Dialogs/tests/CatalogueTestSupport.h"

#include <Database/CListe.h>
#include <Services/MessageBox.h>

#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace cataloguetests;

TEST(CCLigne, ShowsTheCutModeAndGivesTheChosenOne)
{
    WidgetApplication();
    // The first case changes the choice and proves that the result comes from the radio buttons.
    // The other two keep the preset and prove that it survives the trip, including the negative
    // mode -1.
    const struct
    {
        float preset;
        const char* shown; // the radio checked when the dialog opens
        const char* chosen;
        float result;
    } cases[] = {{3.0f, "1196", "1195", 2.0f}, {-1.0f, "1193", "1193", -1.0f}, {6.0f, "1199", "1199", 6.0f}};
    for (const auto& c : cases)
    {
        bool shown = false;
        WhenModal([&](QWidget* top) {
            // Read before the next line checks another button, since that would clear this one.
            shown = Control<QRadioButton>(top, c.shown)->isChecked();
            Control<QRadioButton>(top, c.chosen)->setChecked(true);
            Click(top, "1");
        });
        CCLigne dialog(nullptr);
        dialog.SetCutMode(c.preset);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(shown) << c.preset;
        EXPECT_EQ(dialog.GetCutMode(), c.result) << c.preset;
    }
}

TEST(CAjoutCatal, ANewCatalogueListsFreeItemsAndOkWritesTheStoredOne)
{
    WidgetApplication();
    ScopedProfile profile;
    ScriptedPrompts prompts;
    CSuperBase drawing;
    AddSegment(drawing, 0, 0, 0, 10);
    CListe list;
    // Entities are counted from 1, so this is the segment just added. The list refers to it inside
    // the drawing, which is declared first and so outlives the list.
    list.AddReference(drawing.GetEntityAt(1));
    const std::string path = profile.Path("new.CD");

    int rows = -1;
    std::string firstRow, storedRow, tip;
    WhenModal([&](QWidget* top) {
        auto& dialog = *static_cast<CAjoutCatal*>(top);
        dialog.StoreDrawing(); // no catalogue yet: nothing is asked
        // The answers are used up in order: the path when 1005 asks for the file, then "Tray" when
        // 1009 asks for the description.
        prompts.answers = {path, "Tray"};
        Click(top, "1005");
        auto* items = Control<QListWidget>(top, "1011");
        rows = items->count();
        firstRow = items->item(0)->text().toStdString();
        // Rows count from 0 while their texts count from 1, so row 2 is the third place. The same
        // index 2 is used for the item when the file is read back.
        items->setCurrentRow(2);
        Click(top, "1009");
        storedRow = items->item(2)->text().toStdString();
        tip = Control<QWidget>(top, "1012")->toolTip().toStdString();
        Click(top, "1");
    });
    CAjoutCatal dialog(nullptr);
    dialog.SetItemScale(80.0f);
    dialog.SetCutMode(2.0f);
    dialog.SetEntityList(&list);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A new catalogue already has its full 35 places, each shown as free until something is stored
    // in it.
    EXPECT_EQ(rows, 35);
    EXPECT_EQ(firstRow, "Emplacement 1 libre.");
    EXPECT_EQ(storedRow, "Tray");
    EXPECT_EQ(tip, "Tray");
    EXPECT_EQ(prompts.prompts.size(), 1u) << "only the description was asked";

    // A separate book reads the file back, so the checks cover what OK put on disk, including the
    // scale and cut mode given before the dialog opened, and not what the dialog still held in
    // memory.
    CatalogueBook read;
    ASSERT_TRUE(read.Open(path));
    EXPECT_EQ(read.shownItem, 2);
    EXPECT_EQ(read.RowText(2), "Tray");
    EXPECT_FLOAT_EQ(read.items.scales[2], 80.0f);
    EXPECT_FLOAT_EQ(read.items.cutModes[2], 2.0f);
}
