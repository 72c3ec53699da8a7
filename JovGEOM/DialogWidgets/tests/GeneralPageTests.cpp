// The general page on a sheet: rows mapped to the tables' ids, only the lists touched written, the
// perforation button for perforated lines.
#include "EntityPageTestSupport.h"

#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/GeneralPage.h>

#include <QComboBox>

namespace
{
// The database is set before the page goes on a sheet, because the group and layer rows stand for
// that drawing's tables.
CPropGen* GeneralPage(CSuperBase* database)
{
    auto* page = new CPropGen;
    page->SetDatabase(database);
    return page;
}
} // namespace

TEST(GeneralPage, MapsRowsToIdsAndServesThePatternToPerforatedLines)
{
    WidgetApplication();
    CSuperBase database;
    database.AddGroup(0, "zero");
    database.AddGroup(1, "one");
    // The ids 0, 1 and 5 leave a gap, so row and id differ: row 2 chosen below must come back as
    // group 5, not 2.
    database.AddGroup(5, "five");
    database.AddLayer(1, "layer");
    CBddSeg seg = TestSegment(LineTypes::Crease);
    RunSheet(
        seg, {GeneralPage(&database)},
        [](QWidget* sheet) {
            EXPECT_FALSE(Control<QPushButton>(sheet, "1553")->isEnabled());
            // Line type rows count from 0 and the types from 1, hence the - 1.
            Control<QComboBox>(sheet, "1006")->setCurrentIndex(LineTypes::Perfo - 1);
            EXPECT_TRUE(Control<QPushButton>(sheet, "1553")->isEnabled());
            Control<QComboBox>(sheet, "1005")->setCurrentIndex(2);
        },
        "1");
    EXPECT_EQ(seg.GetGroup(), 5);
    EXPECT_EQ(seg.GetLineType(), LineTypes::Perfo);
    EXPECT_EQ(seg.GetLayer(), 1) << "the layer list was not touched";
    ASSERT_NE(seg.GetPerfo(), nullptr);
    // The pattern button was never pressed, so the segment receives the default pattern along with
    // its new type.
    EXPECT_EQ(seg.GetPerfo()->GetSkip(), DefaultPerfo().GetSkip());
}

TEST(GeneralPage, AnEntityOutsideTheTablesKeepsItsAttributesUntilAListIsChosen)
{
    WidgetApplication();
    CSuperBase database;
    database.AddGroup(1, "one");
    CBddSeg seg = TestSegment();
    // No group 9 exists in the table, so no row can show it. Accepting the sheet must not replace
    // it with the first row's id.
    seg.SetGroup(9);
    int groupRow = 0;
    RunSheet(
        seg, {GeneralPage(&database)},
        [&](QWidget* sheet) { groupRow = Control<QComboBox>(sheet, "1005")->currentIndex(); }, "1");
    EXPECT_EQ(groupRow, -1) << "no group is selected";
    EXPECT_EQ(seg.GetGroup(), 9);
    EXPECT_EQ(seg.GetLineType(), LineTypes::Cut);
}
