// The display filter dialog driven through its checks and lists.
#include <DialogWidgets/DisplayFilterDialog.h>

#include "DialogTestSupport.h"

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace
{
// The fixture holds a small drawing with three layers and a group, attached as the current base
// for the length of a test. Each test loads a filter text into the dialog, works the ticks while
// DoModal runs, then checks the text the dialog gives back or what it hid.
class DisplayFilter : public ::testing::Test
{
protected:
    DisplayFilter()
    {
        WidgetApplication();
        // The ids have gaps, so a row in the list is not a layer id: rows 0, 1 and 2 stand for
        // layers 0, 2 and 5.
        for (uint8_t id : {0, 2, 5})
            base.AddLayer(id, "L" + std::to_string(id));
        base.AddGroup(1, "G1");
        GestBddAttachBase(&base);
    }
    // The base is attached by address, so it is detached before the member is destroyed.
    ~DisplayFilter() override { GestBddDetachBase(); }

    static bool Checked(QWidget* dialog, const char* id) { return Control<QCheckBox>(dialog, id)->isChecked(); }
    static std::vector<bool> LayerTicks(QWidget* dialog)
    {
        std::vector<bool> ticks;
        auto* list = Control<QListWidget>(dialog, "1648");
        for (int i = 0; i < list->count(); ++i)
            ticks.push_back(list->item(i)->checkState() == Qt::Checked);
        return ticks;
    }

    CSuperBase base;
};
} // namespace

TEST_F(DisplayFilter, OpensOnTheTicksOfItsTextAndGivesTheTextBack)
{
    std::vector<bool> layers;
    // Each starts as the opposite of what is expected, so the test fails if the step never runs.
    bool erased = false, construction = true;
    WhenModal([&](QWidget* top) {
        layers = LayerTicks(top);
        erased = Checked(top, "1302");
        construction = Checked(top, "1308");
        Click(top, "1343"); // Apply, then OK: the same text as OK alone
        Click(top, "1");
    });
    CDlgFiltres dialog(nullptr, 1, &base);
    dialog.ParseFilterText("NIV= 2, 5;!PEN= 3;EFFACEE");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(layers, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(erased);
    EXPECT_FALSE(construction);
    // The text is rebuilt from the ticks, not echoed: EFFACEE moves to the front and the "!PEN= 3"
    // term is gone.
    EXPECT_EQ(dialog.GetFilterText(), "EFFACEE;NIV= 2, 5;");
}

TEST_F(DisplayFilter, NoFilterClearsTheTicksAndATermClearsIt)
{
    std::vector<bool> states;
    WhenModal([&](QWidget* top) {
        // Ticking 1305 clears the kind and the layer the text had ticked. Of the later clicks,
        // line type 9 leaves 1305 ticked, but a kind such as 1301 clears it.
        Control<QCheckBox>(top, "1305")->click();
        states.push_back(Checked(top, "1305") && !Checked(top, "1301") &&
                         LayerTicks(top) == std::vector<bool>(3, false));
        Control<QCheckBox>(top, "1660")->click(); // line type 9 lies outside the terms' range
        states.push_back(Checked(top, "1305"));
        Control<QCheckBox>(top, "1329")->click(); // invert the kinds and the technical sheets
        states.push_back(Checked(top, "1324") && Checked(top, "1349"));
        Control<QCheckBox>(top, "1301")->click();
        states.push_back(!Checked(top, "1305"));
        // All three layers are clear by now, so inverting ticks every one and gives "NIV= 0, 2, 5"
        // below.
        Control<QCheckBox>(top, "1326")->click(); // invert the layer list
        Click(top, "1");
    });
    CDlgFiltres dialog(nullptr, 1, &base);
    dialog.ParseFilterText("COTATION;NIV= 0;");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(states, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(dialog.GetFilterText(),
              "COTATION;FICHTECH;PEN= 9;NIV= 0, 2, 5;Code= 2, 1, 5, 8, 67, 18, 90, 49, 16, 69, 1001;");

    WhenModal([&](QWidget* top) {
        Control<QCheckBox>(top, "1305")->click();
        Click(top, "1");
    });
    CDlgFiltres none(nullptr, 1, &base);
    ASSERT_EQ(none.DoModal(), IDOK);
    // With no filter the text is a single space, not an empty string.
    EXPECT_EQ(none.GetFilterText(), " ");
}

TEST_F(DisplayFilter, ApplyHidesWhatTheTicksSayInTheGivenDrawingOnly)
{
    auto* onTwo = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 2, LineTypes::Cut, 1, -1, -1);
    base.AddEntity(onTwo);
    // The null drawing must come first, while the segment is still visible: Apply then hides
    // nothing, even though base is attached. With &base given it hides the segment, and the Cancel
    // that follows does not bring it back. The cast gives both list elements one type, which the
    // loop needs.
    for (CSuperBase* given : {static_cast<CSuperBase*>(nullptr), &base})
    {
        WhenModal([&](QWidget* top) {
            Click(top, "1343");
            Click(top, "2");
        });
        CDlgFiltres dialog(nullptr, 0, given);
        dialog.ParseFilterText("NIV= 2;");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(onTwo->IsHidden() != 0, given != nullptr);
    }
}
