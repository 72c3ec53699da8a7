// The item choice dialogs driven through their previews.
#include <DialogWidgets/CatalogueItemChoiceDialogs.h>

#include "DialogTestSupport.h"

#include "../../Dialogs/tests/CatalogueTestSupport.h"

#include <Services/MessageBox.h>

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace cataloguetests;

namespace
{
// The clicks are sent to the grid that holds the cells, so the cell's centre is carried over to
// the parent's coordinates by way of the screen.
QPoint CentreIn(QWidget* top, const char* cell)
{
    QWidget* w = Control<QWidget>(top, cell);
    return w->parentWidget()->mapFromGlobal(w->mapToGlobal(w->rect().center()));
}
} // namespace

TEST(CDlgModifCatal, AClickOnAnEmptyCellKeepsTheChoiceAndADoubleClickChoosesAndCloses)
{
    WidgetApplication();
    ScopedProfile profile;
    const std::string path = profile.Path("lids.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {2, 4, 10}));
    // Starts at a value that is neither the preset 10 nor an item of the catalogue, so steps that
    // never ran would show up.
    int32_t afterEmptyClick = -9;
    WhenModal([&](QWidget* top) {
        auto& dialog = *static_cast<CDlgModifCatal*>(top);
        QWidget* grid = Control<QWidget>(top, "1089")->parentWidget();
        QTest::mouseClick(grid, Qt::LeftButton, {}, CentreIn(top, "1089")); // item 1: empty
        afterEmptyClick = dialog.GetSelection();
        // Scrolled to position 5, the first cell shows item 5 (number 4).
        Control<QScrollBar>(top, "1088")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // One step moves the bar from 1 to 5, which puts item number 4, a filled one, under the
        // same point that was empty before. The double click both selects it and ends the dialog
        // with OK.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, CentreIn(top, "1089"));
    });
    CDlgModifCatal dialog(nullptr);
    dialog.SetCataloguePath(path);
    // The choice made beforehand is what a click on an empty cell must leave alone.
    dialog.SetSelection(10);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterEmptyClick, 10);
    EXPECT_EQ(dialog.GetSelection(), 4);
}

TEST(CDlgModifCatalDos, AnEmptyCatalogueRefusesOkAndTheOpenerKeepsItsItem)
{
    WidgetApplication();
    ScopedProfile profile;
    // This setting makes the opener use the folder dialog, which is recognised below by its cell
    // 1428.
    profile.profile.WriteProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", 1);
    const std::string path = profile.Path("empty.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {}));
    bool okEnabled = true;
    bool folderDialog = false;
    WhenModal([&](QWidget* top) {
        folderDialog = Control<QWidget>(top, "1428") != nullptr;
        okEnabled = Control<QPushButton>(top, "1")->isEnabled();
        Click(top, "2");
    });
    int32_t item = 6;
    // Cancelling returns false and leaves the caller's item as it was, so 6 is still there
    // afterwards. With no item in the catalogue, Cancel is also the way out, since OK is disabled.
    EXPECT_FALSE(ChooseCatalogueItem(nullptr, path, item));
    EXPECT_TRUE(folderDialog);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(item, 6);
}
