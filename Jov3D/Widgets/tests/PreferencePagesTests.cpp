/*
 * Drives the preference pages through their controls and compares what lands in QSettings. The
 * fixture resets the settings and adds the pages to a sheet; Show then initialises a page, which
 * makes it read its stored values, and the sheet's Apply writes back the pages that were
 * initialised. A test must therefore seed a setting before Show and look for results after Apply.
 * Controls are found by number, and untouched controls of a shown page are written with their
 * defaults.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ColorButton.h>
#include <Jov3DWidgets/PreferencePages.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Jov3DWidgetsTest;

namespace
{
// ApplicationFirst is a base so that it is constructed before the sheet member, which is a user
// interface object.
class PreferencePagesTest : public testing::Test, public ApplicationFirst
{
protected:
    // The reset comes before the pages are added, so no value from an earlier test can reach them.
    void SetUp() override
    {
        ResetSettings();
        PreferencePages::AddPages(sheet);
    }
    // The callback is shared by all tests, and one of them stores a lambda that refers to a local
    // counter. Clearing it here keeps a later Apply from calling into a finished test.
    void TearDown() override { CPPageBackground::BackgroundChanged() = nullptr; }

    // Returns the first page of the wanted class in sheet order, so where several pages share a
    // class the others stay uninitialised. The result is null if there is none, and callers use it
    // without a check.
    template <class Page>
    Page* Show()
    {
        for (CPropertyPage* page : sheet.Pages())
            if (auto* wanted = dynamic_cast<Page*>(page))
            {
                wanted->EnsureInitialised();
                return wanted;
            }
        return nullptr;
    }
    // Searches the page's whole child tree for an object named with the decimal id. A wrong id or
    // a wrong control type gives null.
    template <class Control>
    static Control* ControlOf(QWidget* page, int id)
    {
        return page->findChild<Control*>(QString::number(id));
    }
    // A missing key gives an invalid QVariant, which converts to 0 or an empty string, so use
    // contains() where absence itself matters.
    static QVariant Stored(const char* key) { return QSettings().value(key); }

    TreePropSheet::CTreePropSheet sheet{"Settings"};
};

TEST_F(PreferencePagesTest, CaptionsMakeTheTreeAndOnlyPagesShownAreWritten)
{
    // The tests also address pages by position, so adding or moving a page affects more than this
    // count.
    ASSERT_EQ(sheet.Pages().size(), 15u);
    QTreeWidget* tree = sheet.Tree();
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(top, (QStringList{"Background", "Foldable", "Default materials", "Dimensions", "3D display", "2D"}));
    QTreeWidgetItem* materials = tree->topLevelItem(2);
    ASSERT_EQ(materials->childCount(), 4); // Foldable, Revolution, Extrusion, Tessellated
    EXPECT_EQ(materials->child(0)->childCount(), 4);

    // The first page is shown (and read) first; a node without a page shows the note.
    EXPECT_EQ(sheet.CurrentPage(), sheet.Pages().front());
    EXPECT_TRUE(sheet.Pages().front()->IsInitialised());
    tree->setCurrentItem(materials);
    EXPECT_EQ(sheet.NoteText(), "Please select a child item of 'Default materials'");

    // Nothing but the first page has been initialised, so its seven Background keys must be the
    // complete content of the settings.
    sheet.Apply();
    QSettings settings;
    QStringList keys = settings.allKeys();
    // Sorted because the comparison below depends on order.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Settings/BackgroundLowerLeft", "Settings/BackgroundLowerRight",
                                 "Settings/BackgroundMode", "Settings/BackgroundTexture", "Settings/BackgroundUnited",
                                 "Settings/BackgroundUpperLeft", "Settings/BackgroundUpperRight"}));
    EXPECT_EQ(Stored("Settings/BackgroundUnited").toLongLong(), 0xAF4F29);
    EXPECT_EQ(Stored("Settings/BackgroundLowerRight").toLongLong(), 0xEDE0D3);
    EXPECT_EQ(Stored("Settings/BackgroundMode").toInt(), 1);
}

TEST_F(PreferencePagesTest, DecimalsAreStoredSoThatTheyReadBackAsEntered)
{
    // One decimal would store 0.3, 0.0 and 0.5 here, and a zero tolerance breaks the topology build.
    QSettings().setValue("Settings/TolAngle", "not a number");
    auto* topology = Show<CPPageTopologyContruction>();
    auto* foldable = Show<CPPageFoldableProperties>();
    EXPECT_EQ(ControlOf<QLineEdit>(topology, 1039)->text(), "0.3");
    EXPECT_EQ(ControlOf<QLineEdit>(topology, 1042)->text(), "0.5"); // unreadable: the default stays
    EXPECT_EQ(ControlOf<QLineEdit>(foldable, 1043)->text(), "1");
    EXPECT_EQ(ControlOf<QLineEdit>(foldable, 1382)->text(), "90");

    ControlOf<QLineEdit>(topology, 1039)->setText("0.26");
    ControlOf<QLineEdit>(topology, 1042)->setText("0.04");
    ControlOf<QLineEdit>(foldable, 1043)->setText("0.45");
    ControlOf<QLineEdit>(foldable, 1052)->setText("rubbish"); // keeps the value shown before
    // Combo choices are stored as the index, so 2 is expected back rather than the entry's text.
    ControlOf<QComboBox>(foldable, 1218)->setCurrentIndex(2);
    sheet.Apply();
    EXPECT_EQ(Stored("Settings/TolDistance").toString(), "0.26");
    EXPECT_EQ(Stored("Settings/TolAngle").toString(), "0.04");
    EXPECT_EQ(Stored("Settings/Thickness").toString(), "0.45");
    EXPECT_EQ(Stored("Settings/FoldPosition").toString(), "0.5");
    EXPECT_EQ(Stored("Settings/DefaultFluteDir").toInt(), 2);

    // A second sheet on the same settings stands for reopening the dialog. It has to be a new one,
    // since the pages of the first already hold the entered values.
    TreePropSheet::CTreePropSheet again("Settings");
    PreferencePages::AddPages(again);
    // Relies on the topology page being the second one added; the cast gives null if the order
    // changes.
    auto* reread = dynamic_cast<CPPageTopologyContruction*>(again.Pages()[1]);
    reread->EnsureInitialised();
    EXPECT_DOUBLE_EQ(reread->m_tolDistance, 0.26);
}

TEST_F(PreferencePagesTest, TextureSizeListMapsStoredSizesToEntriesAndBack)
{
    // Entries 1, 2 and 3 are 512, 1024 and 2048. A size between two entries goes up to the next,
    // so 700 gives index 2, while 256, 1 and 4096 fall outside that range and give index 0.
    const std::vector<std::pair<int, int>> cases = {{512, 1}, {700, 2}, {4096, 0}, {2048, 3}, {256, 0}, {1, 0}};
    for (const auto& [stored, index] : cases)
        EXPECT_EQ(PreferencePages::TextureSizeIndex(stored), index) << stored;
    EXPECT_EQ(PreferencePages::TextureSizeOfIndex(-1), 512);

    QSettings().setValue("TextureOpenGL/Size", 700);
    auto* texture = Show<CPPageMaterialDefaultTexture>();
    QComboBox* list = ControlOf<QComboBox>(texture, 1316);
    EXPECT_EQ(list->currentText(), "1024");
    // The way back: index 3 must be stored as the size 2048, not as the index.
    list->setCurrentIndex(3);
    sheet.Apply();
    EXPECT_EQ(Stored("TextureOpenGL/Size").toInt(), 2048);
    // Neither of these two values was touched; they are written because their page was shown.
    EXPECT_EQ(Stored("Texture/BackgroundColor").toLongLong(), 0xFFFFFF);
    EXPECT_EQ(Stored("Settings/TextureLibraryPath").toString(), "C:\\Jovalen\\Vez10_3D\\Textures\\");
}

TEST_F(PreferencePagesTest, ModeRulesEnableTheControlsOfTheChosenMode)
{
    auto* background = Show<CPPageBackground>();
    // Collects the states in the order of the ids, so one comparison covers a whole mode and a
    // failure prints all of them.
    const auto enabled = [&](std::initializer_list<int> ids) {
        std::vector<bool> states;
        for (const int id : ids)
            states.push_back(ControlOf<QWidget>(background, id)->isEnabled());
        return states;
    };
    // Gradient (the default): only the four corners.
    EXPECT_EQ(enabled({1433, 1221, 1196, 1229, 1230, 1089}), (std::vector<bool>{false, true, true, true, true, false}));
    int reloads = 0;
    // The callback counts how often applied background changes are announced; one Apply must
    // announce them once.
    CPPageBackground::BackgroundChanged() = [&] { ++reloads; };
    ControlOf<QAbstractButton>(background, 1480)->click();
    EXPECT_EQ(enabled({1433, 1221, 1089}), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(background->IsModified());
    sheet.Apply();
    EXPECT_EQ(Stored("Settings/BackgroundMode").toInt(), 2);
    EXPECT_EQ(reloads, 1);

    auto* dxf = Show<CPPageDXFImport>();
    EXPECT_TRUE(ControlOf<QWidget>(dxf, 1380)->isEnabled());
    EXPECT_FALSE(ControlOf<QWidget>(dxf, 1373)->isEnabled());
    ControlOf<QAbstractButton>(dxf, 1364)->click();
    EXPECT_FALSE(ControlOf<QWidget>(dxf, 1391)->isEnabled());
    EXPECT_TRUE(ControlOf<QWidget>(dxf, 1374)->isEnabled());
    ControlOf<QLineEdit>(dxf, 1373)->setText("1;7;");

    auto* display = Show<CPPageDisplay>();
    // 1014 is clicked first because the click on 1245 disables it, and a disabled button ignores
    // click().
    ControlOf<QCheckBox>(display, 1014)->click();
    ControlOf<QCheckBox>(display, 1245)->click();
    EXPECT_FALSE(ControlOf<QWidget>(display, 1014)->isEnabled());
    sheet.Apply();
    EXPECT_EQ(Stored("DxfImport/Mode").toInt(), 1);
    EXPECT_EQ(Stored("DxfImport/ColorCut").toString(), "1;7;");
    EXPECT_EQ(Stored("DxfImport/LayersCrease").toString(), "20;");
    EXPECT_EQ(Stored("DxfImport/LayerDefaultInterp").toInt(), 1);
    EXPECT_EQ(Stored("3DDisplay/EnableMultisampling").toInt(), 1);
    EXPECT_EQ(Stored("3DDisplay/AllowHardwareAcceleratedRendering").toInt(), 0);
}

TEST_F(PreferencePagesTest, OtherPagesWriteTheirValues)
{
    // 50 lies above the spin box's maximum, so the page shows 20, and Apply then replaces the
    // stored 50 without any edit.
    QSettings().setValue("Settings2D/PickingWidthInPixels", 50);
    auto* picking = Show<CPPage2DDrawingPicking>();
    EXPECT_EQ(ControlOf<QSpinBox>(picking, 1252)->value(), 20);
    auto* dimensions = Show<CPPageDimensions>();
    ControlOf<CColorButton>(dimensions, 1432)->SetColour(0x00FF00);
    // The returned page is not needed; showing it is enough for Apply to write its default path.
    Show<CPPageExportPathes>();
    auto* exterior = Show<CPPageMaterialDefault>();
    // The keys checked below start with this prefix, so the test stops here if Show found a
    // different material page.
    ASSERT_EQ(exterior->m_prefix, "FoldableExt");
    sheet.Apply();
    EXPECT_EQ(Stored("Settings2D/PickingWidthInPixels").toInt(), 20);
    EXPECT_EQ(Stored("Settings/ColorDimension").toLongLong(), 0x00FF00);
    EXPECT_EQ(Stored("Settings/PathJovGEOM").toString(), "C:\\Jovalen\\Vez10_2D\\JovGEOM.exe");
    for (const char* value : {"Ambient", "Specular", "Diffuse", "Emissive", "Shine"})
        EXPECT_TRUE(QSettings().contains(QString("Default colors/FoldableExt") + value)) << value;
    // The page with this prefix was not shown, so Apply must leave its keys absent.
    EXPECT_FALSE(QSettings().contains("Default colors/FoldableIntAmbient"));
}
} // namespace
