// The catalogue browsers and the zoom window, driven through their controls offscreen.
#include <DialogWidgets/CatalogueBrowsers.h>
#include <DialogWidgets/CatalogueZoom.h>

#include "DialogTestSupport.h"

#include "../../Dialogs/tests/CatalogueTestSupport.h"

#include <Compound/CBddSousDessin.h>
#include <Database/ModeFlags.h>
#include <Services/MessageBox.h>
#include <TestSupport/FileFilter.h>
#include <TestSupport/MessageRecorder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace cataloguetests;

namespace
{
// Samples the middle column but only two pixels below the top edge, where a cell shows its
// background and not its drawing.
QRgb Centre(QWidget* widget) { return widget->grab().toImage().pixel(widget->width() / 2, 2); }
} // namespace

TEST(CDlgCatal, ShowsTheDrawingsCataloguesAndKeepsTheCopyFlagPerCatalogue)
{
    WidgetApplication();
    ScopedProfile profile;
    const std::string path = profile.Path("lids.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {1}));
    // The trailing space belongs to the key. The number in it is one more than the slot, so slot 1
    // below has its copy flag under "CopierCatal2 ".
    profile.profile.WriteProfileInt("DEFAUTCATALOGUES", "CopierCatal2 ", 1);
    CSuperBase drawing;
    drawing.SetCatalogue(path, 1);

    ASSERT_TRUE(OpenCatalogueBrowser(nullptr, "/work/box.des", nullptr, &drawing, nullptr));
    CDlgCatal& browser = GetCatalogueBrowser();
    QDialog* window = browser.Window();
    ASSERT_NE(window, nullptr);
    // The flag reads as not clear for as long as the browser is open, and turns clear again once
    // it closes.
    EXPECT_EQ(IsModeFlagClear(93), 0);
    // There is one shared browser, so opening it a second time is refused while its window exists.
    EXPECT_FALSE(OpenCatalogueBrowser(nullptr, "/work/box.des", nullptr, &drawing, nullptr)) << "already open";
    auto* combo = Control<QComboBox>(window, "1105");
    // The combo has a row for each of the eight slots of the drawing, filled or not, so a row
    // number is also a slot number. It opens on slot 1, the one in use.
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->itemText(1).toStdString(), "lids");
    EXPECT_EQ(combo->itemText(0).toStdString(), "Empty");
    EXPECT_TRUE(Control<QCheckBox>(window, "1108")->isChecked()) << "the catalogue's own copy flag";
    // The empty first item is grey, the second shows its drawing on black.
    EXPECT_EQ(Centre(Control<QWidget>(window, "1089")), qRgb(180, 180, 180));
    EXPECT_EQ(Centre(Control<QWidget>(window, "1090")), qRgb(0, 0, 0));
    auto* scroll = Control<QScrollBar>(window, "1088");
    // The bar starts at 1. A page adds 16 and gives 17, and a single step back takes off 4 and
    // gives 13.
    scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(scroll->value(), 17);
    scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(scroll->value(), 13);

    Control<QCheckBox>(window, "1108")->setChecked(false);
    Click(window, "2");
    // Closing drops the window but not the browser object, which can still be asked about it.
    EXPECT_EQ(browser.Window(), nullptr);
    EXPECT_NE(IsModeFlagClear(93), 0);
    // The fallback 9 tells a missing entry from a stored 0, so this proves that the cleared box
    // was written.
    EXPECT_EQ(profile.profile.GetProfileInt("DEFAUTCATALOGUES", "CopierCatal2 ", 9), 0);
    EXPECT_TRUE(CloseCatalogueBrowsersIfIdle());
}

TEST(CDlgCatalDos, AddsAndRemovesCataloguesAndTellsWhyNot)
{
    WidgetApplication();
    ScopedProfile profile;
    ScriptedPrompts prompts;
    TestSupport::MessageRecorder boxes;
    const std::string path = profile.Path("trays.CD");
    // Items count from 0, so 0 and 34 are the first and the last of the 35 places.
    ASSERT_TRUE(WriteTestCatalogue(path, {0, 34}));
    // With this setting at 1, OpenCatalogueBrowser shows the folder browser instead of the
    // scrolling one.
    profile.profile.WriteProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", 1);
    CSuperBase drawing;
    ASSERT_TRUE(OpenCatalogueBrowser(nullptr, "/work/box.des", nullptr, &drawing, nullptr));
    CDlgCatalDos& browser = GetCatalogueFolderBrowser();
    QDialog* window = browser.Window();
    ASSERT_NE(window, nullptr);
    // This browser has no scroll bar, as it has cells for the whole catalogue at once. There is
    // one cell more than there are items, and it stays grey.
    EXPECT_EQ(Control<QScrollBar>(window, "1088"), nullptr);
    EXPECT_EQ(Centre(Control<QWidget>(window, "1428")), qRgb(180, 180, 180)) << "the 36th cell";

    prompts.answers = {path};
    Click(window, "1106");
    ASSERT_EQ(prompts.filters.size(), 1u);
    EXPECT_TRUE(TestSupport::FirstFilterShows(prompts.filters[0], "trays.CD")) << prompts.filters[0];
    EXPECT_EQ(drawing.GetCatalogue(0), path);
    EXPECT_EQ(Control<QComboBox>(window, "1105")->itemText(0).toStdString(), "trays");
    EXPECT_EQ(Centre(Control<QWidget>(window, "1122")), qRgb(0, 0, 0)) << "item 35 in cell 34";

    auto* sub = new CBddSousDessin(0, 0, 0, 10, 10, "trays", new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
    // The reference counts catalogues from 1, so it points at slot 0. That makes the catalogue one
    // the drawing still needs, and removing it is refused with a warning.
    sub->SetCatalogueRef(1, 1);
    drawing.AddEntity(sub);
    Click(window, "1107");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(drawing.GetCatalogue(0), path);
    // An erased entity stays in the drawing but no longer holds on to its catalogue, so the same
    // click now empties the slot.
    sub->SetErased(1);
    Click(window, "1107");
    EXPECT_EQ(drawing.GetCatalogue(0), "");

    // With all eight slots taken there is no room for another catalogue, and adding one must end
    // in a stop box without asking for a file.
    for (int32_t s = 0; s < 8; ++s)
        drawing.SetCatalogue("/c/x.CD", s);
    // The slots were changed behind the open window, so it is closed and opened again before the
    // next click.
    browser.OnOK();
    ASSERT_TRUE(OpenCatalogueBrowser(nullptr, "/work/box.des", nullptr, &drawing, nullptr));
    Click(browser.Window(), "1106");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].style & MB_ICONMASK, MB_ICONSTOP);
    browser.OnOK();
    // The folder browser has a mode flag of its own, 154, where the scrolling one uses 93.
    EXPECT_NE(IsModeFlagClear(154), 0);
}

TEST(CZoomCatal, DrawsOnThePreviewBackgroundCutsItsTooltipAndClosesOnAClick)
{
    WidgetApplication();
    ScopedProfile profile;
    CSuperBase item;
    AddSegment(item, 0, 0, 0, 10);
    for (int white : {1, 0})
    {
        // Written before the zoom window is built, so that the window finds the background setting
        // of this round.
        profile.profile.WriteProfileInt("Preferences", "Fond Ecran", white);
        QRgb corner = 0;
        std::string tip;
        WhenModal([&](QWidget* top) {
            auto* frame = Control<QWidget>(top, "1315");
            corner = frame->grab().toImage().pixel(1, 1);
            tip = top->toolTip().toStdString();
            // The window is closed by a click on its own surface, which counts as OK.
            QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(2, 2));
        });
        CZoomCatal zoom(nullptr, 40, 50);
        zoom.SetDatabase(&item);
        // A title of 100 characters is longer than the tooltip takes: 79 of them are shown.
        zoom.SetTitle(std::string(100, 'x'));
        EXPECT_EQ(zoom.DoModal(), IDOK);
        EXPECT_EQ(corner, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        EXPECT_EQ(tip, std::string(79, 'x'));
    }
}

TEST(CDlgCatal, ADoubleClickOutsideTheItemsOnlyBeepsAndLeavesTheControlsEnabled)
{
    WidgetApplication();
    ScopedProfile profile;
    const std::string path = profile.Path("lids.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {1}));
    CSuperBase drawing;
    drawing.SetCatalogue(path, 0);
    ASSERT_TRUE(OpenCatalogueBrowser(nullptr, "/work/box.des", nullptr, &drawing, nullptr));
    CDlgCatal& browser = GetCatalogueBrowser();
    // Neither an empty item nor the index -1, which is no item at all, may start a placement. A
    // browser left busy here would keep its controls disabled.
    browser.OnLButtonDblClk(0); // an empty item
    browser.OnLButtonDblClk(-1);
    EXPECT_TRUE(Control<QComboBox>(browser.Window(), "1105")->isEnabled());
    EXPECT_FALSE(browser.IsBusy());
    // An item taken without a drawing to place it in places nothing and gives the browser back.
    browser.keepScale = 1;
    // Item 1 is the one the catalogue really holds, so this call gets past the check for empty
    // items and has to undo its busy state itself.
    browser.OnLButtonDblClk(1);
    EXPECT_TRUE(Control<QPushButton>(browser.Window(), "2")->isEnabled());
    EXPECT_FALSE(browser.IsBusy());
    EXPECT_EQ(drawing.GetCount(), 0);
    // The browser is shared between tests, and one left open would make the next attempt to open
    // it fail.
    browser.OnOK();
}
