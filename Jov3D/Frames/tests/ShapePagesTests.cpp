/*
 * Tests property pages against the shapes they edit: the material, edge and placement pages of a
 * foldable board, the dimensions of a revolution and the two pages of an imported asset. Filling a
 * page must leave the shape as it was, while an edit in a control must reach it. After changing a
 * shape directly, a test calls UpdateFromShape before it reads the page. The board tests work on a
 * complete form; the others put pages into a bare sheet, bind it to a view and release that view
 * at the end.
 */
#include "BoardForm.h"
#include "Jov3DTestSupport.h"

#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DFrames/PlacementPages.h>

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <SampleCarton/CartonSample.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

namespace
{
using JovEntities::JovTextureWrapperBase;

// A foldable board's window form, which hosts the six pages of a board.
class BoardPages : public ::testing::Test, protected BoardForm
{
protected:
    // Finds the pages by tab position. If the tab order changes, dynamic_cast gives null and the
    // asserts stop the test before a page of the wrong class is used.
    void SetUp() override
    {
        // A fatal assertion inside a called function leaves only that function. This wrapper makes
        // SetUp stop too, instead of going on with a form that was not built.
        ASSERT_NO_FATAL_FAILURE(ShowBoard());
        exterior = dynamic_cast<CDialogFShapeMaterial*>(form.GetPropertySheet()->widget(2));
        edge = dynamic_cast<CDialogFShapeMaterialEdge*>(form.GetPropertySheet()->widget(4));
        referential = dynamic_cast<CDialogFShapeReferential*>(form.GetPropertySheet()->widget(5));
        ASSERT_NE(exterior, nullptr);
        ASSERT_NE(edge, nullptr);
        ASSERT_NE(referential, nullptr);
        texture = board->GetTextureWrapper(CGAL::eSide::EXTERIOR);
        ASSERT_NE(texture, nullptr);
        // The pointer borrows from the scope held in scripted, so it is good only until TearDown
        // resets it.
        messages = &*scripted.emplace();
    }
    void TearDown() override { scripted.reset(); }
    // A picture of the board's design, w x h pixels.
    const JovEntities::JovImage* Picture(unsigned int w, unsigned int h)
    {
        // All pixels have the same value; the tests tell pictures apart by pointer and use their
        // size for proportions.
        std::vector<unsigned int> pixels(w * h, 0xff336699u);
        return design->GetImageStore()->LoadFromPixelBuffer(w, h, pixels.data());
    }
    template <class Widget>
    static Widget* On(CPropertyPageShape* page, int id)
    {
        return static_cast<Widget*>(page->Control(id));
    }
    QListWidget* Items() const { return On<QListWidget>(exterior, CDialogFShapeMaterial::ID_ITEMS); }
    // The index must be below GetItemCount; nothing is checked here, so tests assert the count
    // first where it is in doubt.
    const JovEntities::JovImage* ItemImage(unsigned int i) const { return texture->GetItemAtIndex(i)->GetImage(); }

    JovEntities::JovTextureWrapperMulti* texture = nullptr;
    CDialogFShapeMaterial* exterior = nullptr;
    CDialogFShapeMaterialEdge* edge = nullptr;
    CDialogFShapeReferential* referential = nullptr;
    std::optional<Jov3DTest::ScriptedMessagesScope> scripted;
    CJov3DScriptedMessages* messages = nullptr;
};
} // namespace

TEST_F(BoardPages, ShowingTheSideMaterialChangesNothingInTheTexture)
{
    EXPECT_EQ(form.GetPropertySheet()->tabText(2).toStdString(), "Exterior material");
    EXPECT_EQ(form.GetPropertySheet()->tabText(3).toStdString(), "Interior material");
    texture->SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
    texture->AddTextureItem(Picture(4, 2));
    // Values with decimals: a page that wrote a rounded display back into the shape would change
    // them and be noticed.
    texture->GetItemAtIndex(0)->SetPosition(Point_2(12.34, 5.0), 12.5);
    texture->SetGlobalWidth(345.0);
    struct Case
    {
        int width, height, widthEntry, heightEntry;
    };
    // Sizes without an exact entry are included: 1000 and 700 both show entry 2, 256 shows entry 0
    // and 4096 entry 4. For 5000 no entry fits, and the list reports -1, Qt's index for no
    // selection.
    for (const Case& c : {Case{1000, 700, 2, 2}, Case{5000, 256, -1, 0}, Case{256, 4096, 0, 4}})
    {
        // Adds the width to failure messages; it differs in each case, so it names the failing
        // one.
        SCOPED_TRACE(c.width);
        texture->SetPixelSize(c.width, c.height);
        exterior->UpdateFromShape();
        EXPECT_EQ(On<QComboBox>(exterior, CDialogFShapeMaterial::ID_PIXEL_WIDTH)->currentIndex(), c.widthEntry);
        EXPECT_EQ(On<QComboBox>(exterior, CDialogFShapeMaterial::ID_PIXEL_HEIGHT)->currentIndex(), c.heightEntry);
        // Shown, not applied: the size the lists cannot show, the angle's decimals, the width.
        EXPECT_EQ(texture->GetPixelWidth(), static_cast<unsigned int>(c.width));
        EXPECT_EQ(texture->GetPixelHeight(), static_cast<unsigned int>(c.height));
        EXPECT_DOUBLE_EQ(texture->GetItemAtIndex(0)->GetAngle(), 12.5);
        EXPECT_DOUBLE_EQ(CGAL::to_double(texture->GetItemAtIndex(0)->GetPosition().x()), 12.34);
        EXPECT_DOUBLE_EQ(texture->GetWidth(), 345.0);
        EXPECT_EQ(Items()->currentRow(), 0);
    }
    // A user's edit applies; a list without a selection keeps its size.
    On<QCheckBox>(exterior, CDialogFShapeMaterial::ID_INVERSE_X)->click();
    EXPECT_TRUE(texture->GetItemAtIndex(0)->InversedX());
    // The last case, 256 x 4096, is still in force. The click that mirrors the picture must leave
    // the pixel size and the angle alone.
    EXPECT_EQ(texture->GetPixelWidth(), 256u);
    EXPECT_EQ(texture->GetPixelHeight(), 4096u);
    EXPECT_DOUBLE_EQ(texture->GetItemAtIndex(0)->GetAngle(), 12.5);
}

TEST_F(BoardPages, TheSideMaterialReordersRemovesAndUntexturesItsPictures)
{
    texture->SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    std::vector<const JovEntities::JovImage*> images;
    // Counts from 1 because i is also the picture's width, which may not be 0; the item index is
    // therefore i - 1.
    for (unsigned int i = 1; i <= 3; ++i)
    {
        texture->AddTextureItem(Picture(i, 1));
        images.push_back(ItemImage(i - 1));
    }
    exterior->UpdateFromShape();
    QWidget* toBack = exterior->Control(CDialogFShapeMaterial::ID_TO_BACK);
    QWidget* toFront = exterior->Control(CDialogFShapeMaterial::ID_TO_FRONT);
    // Filling the page selected row 0. Index 0 is the back and the last index the front, so from
    // here a picture can only move forward.
    EXPECT_FALSE(toBack->isEnabled());
    EXPECT_TRUE(toFront->isEnabled());
    // One step, not all the way: pictures 0, 1, 2 become 1, 0, 2, and the selection follows the
    // moved picture to row 1.
    exterior->OnToFront();
    EXPECT_EQ(ItemImage(1), images[0]);
    EXPECT_EQ(Items()->currentRow(), 1);
    Items()->setCurrentRow(2);
    EXPECT_TRUE(toBack->isEnabled());
    EXPECT_FALSE(toFront->isEnabled());
    // From row 2 the order 1, 0, 2 becomes 1, 2, 0, so picture 2 now sits at index 1, again with
    // the selection on it.
    exterior->OnToBack();
    EXPECT_EQ(ItemImage(1), images[2]);
    EXPECT_EQ(Items()->currentRow(), 1);
    // Takes out the selected row 1, leaving pictures 1 and 0; the selection falls back to row 0.
    exterior->OnRemove();
    EXPECT_EQ(texture->GetItemCount(), 2u);
    EXPECT_EQ(Items()->currentRow(), 0);

    // Unticked: no texture and no texture control, but the pictures stay.
    On<QCheckBox>(exterior, CDialogFShapeMaterial::ID_TEXTURE)->click();
    EXPECT_EQ(texture->GetTextureType(), JovTextureWrapperBase::TEXTURE_NONE);
    EXPECT_EQ(texture->GetItemCount(), 2u);
    for (int id : {CDialogFShapeMaterial::ID_ITEMS, CDialogFShapeMaterial::ID_FILL, CDialogFShapeMaterial::ID_AUTOFIT})
        EXPECT_TRUE(exterior->Control(id)->isHidden());
    EXPECT_FALSE(exterior->Control(CDialogFShapeMaterial::ID_MATERIAL)->isHidden());
}

TEST_F(BoardPages, AFixedProportionGivesTheHeightAndAnUnreadablePictureIsRefused)
{
    texture->SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    texture->AddTextureItem(Picture(4, 2));
    texture->GetItemAtIndex(0)->SetProportionFixed(true);
    exterior->UpdateFromShape();
    auto* width = On<CNumericUpDownCtrl>(exterior, CDialogFShapeMaterial::ID_WIDTH);
    // The picture is 4 x 2, so with its proportion fixed a width of 300 gives a height of 300 * 2
    // / 4 = 150.
    width->SetValue(300.0);
    EXPECT_DOUBLE_EQ(texture->GetItemAtIndex(0)->GetWidth(), 300.0);
    EXPECT_DOUBLE_EQ(On<CNumericUpDownCtrl>(exterior, CDialogFShapeMaterial::ID_HEIGHT)->GetValue(), 150.0);

    TestSupport::ScopedTempDir folder;
    const std::filesystem::path bad = folder.Path() / "bad.png";
    // Has a picture's extension but plain text inside, so only reading the contents can reveal
    // that it is no picture. The temporary stream closes at the end of the statement, so the file
    // is complete before it is used.
    std::ofstream(bad) << "no picture";
    // Answers with a path in place of a file dialog. The lambda holds the local path by reference,
    // so it may run only while this test does.
    exterior->m_choosers.chooseFile = [&](QWidget*) { return bad.string(); };
    exterior->OnInsertFromFile();
    // A refused file adds no item, and exactly one message appears, which names the file.
    EXPECT_EQ(texture->GetItemCount(), 1u);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].find("bad.png"), std::string::npos);

    const std::filesystem::path good = folder.Path() / "good.png";
    QImage(8, 4, QImage::Format_ARGB32).save(QString::fromStdString(good.string()));
    exterior->m_choosers.chooseFile = [&](QWidget*) { return good.string(); };
    exterior->OnInsertFromFile();
    // Fatal, because the next check reads the item at index 1. The new picture goes to the end of
    // the list and becomes the selected one.
    ASSERT_EQ(texture->GetItemCount(), 2u);
    EXPECT_NE(ItemImage(1), nullptr);
    EXPECT_EQ(Items()->currentRow(), 1);
}

TEST_F(BoardPages, TheEdgeTakesTheFirstPictureOfItsFolderInNameOrder)
{
    TestSupport::ScopedTempDir folder;
    // An empty folder and one that does not exist both give an empty path rather than an
    // exception.
    EXPECT_TRUE(FirstEdgeImage(folder.Path()).empty());
    EXPECT_TRUE(FirstEdgeImage(folder.Path() / "missing").empty());
    // A directory with a picture's name and a text file both sort before the real pictures;
    // neither may be picked.
    std::filesystem::create_directory(folder.Path() / "a.png");
    std::ofstream(folder.Path() / "a.txt") << "text";
    // The format is given explicitly, so all three are written as PNG whatever their extension
    // says. c.PNG must win, which also shows that an extension in capitals counts.
    for (const char* name : {"d.jpeg", "c.PNG", "e.bmp"})
        QImage(4, 4, QImage::Format_ARGB32).save(QString::fromStdString((folder.Path() / name).string()), "PNG");
    EXPECT_EQ(FirstEdgeImage(folder.Path()).filename(), "c.PNG");

    // Points the page at the temporary folder, so the picture it loads is one written above.
    edge->m_edgeFolder = folder.Path();
    JovEntities::JovTextureWrapperSingle* wrapper = board->GetTextureWrapperEdge();
    ASSERT_NE(wrapper, nullptr);
    // Starts without a texture, so that the page has to show the colour choice and the click that
    // follows is a real change.
    wrapper->SetTextureType(JovTextureWrapperBase::TEXTURE_NONE);
    edge->UpdateFromShape();
    EXPECT_TRUE(On<QRadioButton>(edge, CDialogFShapeMaterialEdge::ID_COLOR)->isChecked());
    On<QRadioButton>(edge, CDialogFShapeMaterialEdge::ID_TEXTURE)->click();
    EXPECT_EQ(wrapper->GetTextureType(), JovTextureWrapperBase::TEXTURE_REPEAT);
    ASSERT_NE(wrapper->GetImage(), nullptr);
    // Matches the 4 x 4 pictures saved above: choosing the texture loaded one from the folder.
    EXPECT_EQ(wrapper->GetImage()->GetWidth(), 4u);
    EXPECT_FALSE(edge->Control(CDialogFShapeMaterialEdge::ID_PICTURE)->isHidden());
    // Back to the colour: the picture stays for a later switch.
    On<QRadioButton>(edge, CDialogFShapeMaterialEdge::ID_COLOR)->click();
    EXPECT_EQ(wrapper->GetTextureType(), JovTextureWrapperBase::TEXTURE_NONE);
    EXPECT_NE(wrapper->GetImage(), nullptr);
    // Flute direction "X".
    On<QRadioButton>(edge, CDialogFShapeMaterialEdge::ID_TEXTURE)->click();
    On<QRadioButton>(edge, CDialogFShapeMaterialEdge::ID_FLUTE_X)->click();
    // The button for X stores direction 2 in the board, not 0.
    EXPECT_EQ(board->GetFluteDir(), 2);
}

TEST_F(BoardPages, TheReferentialTurnsInitialisesAndDropsTheRotation)
{
    // Bringing this page to the front also selects the view's state; the check below expects the
    // one for editing a foldable shape.
    form.GetPropertySheet()->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<JovStateEditFoldableShape*>(view.GetStateManager()->GetCurrentState()), nullptr);
    auto* angle = On<QComboBox>(referential, CDialogFShapeReferential::ID_ANGLE);
    // RotateAboutAxis takes no angle, so the turns below go by this preset of 90 degrees.
    EXPECT_EQ(angle->currentText().toStdString(), "90");
    auto* x = On<CNumericUpDownCtrl>(referential, CDialogFShapeReferential::ID_X);
    x->SetValue(10.0);
    const JovEntities::JovPositionBase start = board->GetOffsetPosition();
    EXPECT_DOUBLE_EQ(CGAL::to_double(start.Point().x()), 10.0);
    // Four turns of 90 degrees about one axis make a full circle, so the point must come back to x
    // = 10, y = 0 within rounding.
    for (int turn = 0; turn < 4; ++turn)
        referential->RotateAboutAxis(2);
    const JovEntities::JovPositionBase back = board->GetOffsetPosition();
    EXPECT_NEAR(CGAL::to_double(back.Point().x()), 10.0, 1e-9);
    EXPECT_NEAR(CGAL::to_double(back.Point().y()), 0.0, 1e-9);
    // A quaternion and its negative describe the same rotation, and a full circle may end at w =
    // -1, hence the absolute value.
    EXPECT_NEAR(std::abs(back.Quaternion().w()), 1.0, 1e-9);

    referential->RotateAboutAxis(0);
    // After a single turn of 90 degrees w is cos(45 degrees), about 0.71, clearly below the limit.
    EXPECT_LT(std::abs(board->GetOffsetPosition().Quaternion().w()), 0.99);
    auto* reference = On<QComboBox>(referential, CDialogFShapeReferential::ID_REFERENCE);
    reference->setCurrentIndex(2);
    // Clears the placement as a whole: all three coordinates go to 0 and the rotation is dropped.
    referential->OnInitialize();
    for (int id : {CDialogFShapeReferential::ID_X, CDialogFShapeReferential::ID_Y, CDialogFShapeReferential::ID_Z})
        EXPECT_DOUBLE_EQ(On<CNumericUpDownCtrl>(referential, id)->GetValue(), 0.0);
    EXPECT_NEAR(std::abs(board->GetOffsetPosition().Quaternion().w()), 1.0, 1e-9);
    referential->RotateAboutAxis(1);
    x->SetValue(3.0);
    // Drops only the rotation, unlike OnInitialize: the x of 3 entered just before must survive.
    referential->OnBackToIdentity();
    EXPECT_DOUBLE_EQ(CGAL::to_double(board->GetOffsetPosition().Point().x()), 3.0);
    EXPECT_NEAR(std::abs(board->GetOffsetPosition().Quaternion().w()), 1.0, 1e-9);
}

TEST(RevolutionDimensions, StepsBelowFourAndTextsThatAreNoNumberChangeNothing)
{
    // Declared before the view and the sheet, so the shape is destroyed after those that refer to
    // it.
    JovEntities::JovFactory design;
    JovEntities::JovShapeRevolution* turned = design.CreateNewShapeRevolution("Turned", 5, false);
    ASSERT_NE(turned, nullptr);
    turned->SetRevolution(180.0, 12);
    turned->SetAxisRevolution(Point_2(0.0, 12.0), JovEntities::JovShapeRevolution::REV_AXIS_X);
    CJov3DDoc document;
    CJov3DViewShape view(&document);
    CPropertySheetShape sheet;
    auto* page = new CDialogRShapeDimension();
    // The page was made with new; adding it as a tab makes the sheet its Qt parent, which deletes
    // it.
    sheet.addTab(page, page->GetCaption());
    sheet.SetShapeView(&view);
    view.SetShape(turned);
    // The page is activated and filled by hand, as this bare sheet has no form around it to do so.
    page->OnSetActive();
    page->UpdateFromShape();
    auto* position = static_cast<QLineEdit*>(page->Control(CDialogRShapeDimension::ID_POSITION));
    auto* steps = static_cast<QLineEdit*>(page->Control(CDialogRShapeDimension::ID_STEPS));
    auto* angle = static_cast<QLineEdit*>(page->Control(CDialogRShapeDimension::ID_ANGLE));
    // With the axis along X only the y of its point matters, so the position field shows 12.0.
    EXPECT_EQ(position->text().toStdString(), "12.0");
    EXPECT_DOUBLE_EQ(CGAL::to_double(turned->GetPointAxisRevolution().y()), 12.0);
    EXPECT_EQ(steps->text().toStdString(), "12");

    // One value below the minimum of 4 and two texts that are no number; the 12 steps set at the
    // start must outlast all three.
    for (const char* text : {"3", "", "many"})
        steps->setText(QString::fromLatin1(text));
    EXPECT_EQ(turned->GetNoSteps(), 12u);
    // The smallest count that is accepted.
    steps->setText("4");
    EXPECT_EQ(turned->GetNoSteps(), 4u);
    // A lone minus is what the field holds while a negative number is being typed; like the empty
    // text and 0 it leaves the 180 degrees alone.
    for (const char* text : {"", "0", "-"})
        angle->setText(QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(turned->GetAngleRevolution(), 180.0);
    angle->setText("90");
    EXPECT_DOUBLE_EQ(turned->GetAngleRevolution(), 90.0);

    // Along Y the same field means the other coordinate: 25 goes to x, and y becomes 0 instead of
    // keeping its 12.
    static_cast<QComboBox*>(page->Control(CDialogRShapeDimension::ID_AXIS))->setCurrentIndex(1);
    position->setText("25");
    EXPECT_EQ(turned->GetDirAxisRevolution(), JovEntities::JovShapeRevolution::REV_AXIS_Y);
    EXPECT_DOUBLE_EQ(CGAL::to_double(turned->GetPointAxisRevolution().x()), 25.0);
    EXPECT_DOUBLE_EQ(CGAL::to_double(turned->GetPointAxisRevolution().y()), 0.0);
    // Releases the view before the locals are destroyed, so the pages no longer refer to it.
    sheet.SetShapeView(nullptr);
}

namespace
{
// An imported box of 10 x 20 x 30 with two materials, in a sheet of the asset's two pages.
class AssetPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two triangles are enough: their corners reach from 0 to 10 in x, 0 to 20 in y and 0 to
        // 30 in z. Both materials have a diffuse colour and no picture, which the test of the
        // texture controls relies on.
        const std::filesystem::path obj = folder.Path() / "box.obj";
        std::ofstream(folder.Path() / "box.mtl") << "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\n";
        std::ofstream(obj) << "mtllib box.mtl\nv 0 0 0\nv 10 0 0\nv 10 20 0\nv 0 20 30\n"
                              "usemtl red\nf 1 2 3\nusemtl blue\nf 1 3 4\n";
        // The loader reports the new shape through the pointer passed last, so asset is usable
        // only after Begin has succeeded.
        Jov3DFileLoader loader(obj.string(), "Box", &document.GetFactory(), &asset);
        ASSERT_TRUE(loader.Begin());
        ASSERT_NE(asset, nullptr);
        for (CPropertyPageShape* page : std::initializer_list<CPropertyPageShape*>{dimensions, materials})
            sheet.addTab(page, page->GetCaption());
        sheet.SetShapeView(&view);
        view.SetShape(asset);
        // Each page has been in front once before it is filled or asked for its controls.
        for (int i = 0; i < sheet.count(); ++i)
            sheet.ActivatePage(i);
        dimensions->UpdateFromShape();
        materials->UpdateFromShape();
    }
    void TearDown() override { sheet.SetShapeView(nullptr); }
    QLineEdit* Edit(int id) const { return static_cast<QLineEdit*>(dimensions->Control(id)); }

    TestSupport::ScopedTempDir folder;
    CJov3DDoc document;
    CJov3DViewShape view{&document};
    JovEntities::JovShapeAsset* asset = nullptr;
    // Declared after the view and therefore destroyed before it; the two pages become its tabs in
    // SetUp and go with it.
    CPropertySheetShape sheet;
    CDialogFShapeDimensions* dimensions = new CDialogFShapeDimensions();
    CDialogFShapeAssetTextures* materials = new CDialogFShapeAssetTextures();
};
} // namespace

TEST_F(AssetPages, ALeadingDimensionScalesTheOthersAndABadSizeIsIgnored)
{
    EXPECT_EQ(Edit(CDialogFShapeDimensions::ID_X)->text().toStdString(), "10");
    EXPECT_EQ(Edit(CDialogFShapeDimensions::ID_Z)->text().toStdString(), "30");
    auto* leading = static_cast<QComboBox*>(dimensions->Control(CDialogFShapeDimensions::ID_LEADING));
    // The list has one entry ahead of the dimensions, so a dimension's entry is its index plus 1,
    // and entry 1 chosen below is X.
    EXPECT_EQ(leading->currentIndex(), asset->LeadingDimension() + 1);
    for (const char* text : {"", "abc", "0", "-3"})
        Edit(CDialogFShapeDimensions::ID_X)->setText(QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(asset->DimX(), 10.0);

    leading->setCurrentIndex(1);
    dimensions->OnLeadingSelected(1);
    EXPECT_FALSE(Edit(CDialogFShapeDimensions::ID_Y)->isEnabled());
    // Going from 10 to 20 doubles X, so the dependent sizes follow: Y from 20 to 40 and Z from 30
    // to 60.
    Edit(CDialogFShapeDimensions::ID_X)->setText("20");
    EXPECT_DOUBLE_EQ(asset->DimX(), 20.0);
    EXPECT_DOUBLE_EQ(asset->DimY(), 40.0);
    EXPECT_DOUBLE_EQ(asset->DimZ(), 60.0);
    // Re-centred on the box: its centre moves to the shape's origin.
    const Point_3& offset = asset->GetOffsetPosition().Point();
    // The scaled box is 20 wide, so its centre lies 10 from its side. The check leaves the sign of
    // the shift open.
    EXPECT_NEAR(std::abs(CGAL::to_double(offset.x())), 10.0, 1e-6);
}

TEST_F(AssetPages, EachMaterialIsListedAndOneWithoutTextureHidesTheTextureControls)
{
    auto* list = static_cast<QComboBox*>(materials->Control(CDialogFShapeAssetTextures::ID_MATERIALS));
    ASSERT_EQ(static_cast<uint32_t>(list->count()), asset->GetNoMaterials());
    // The model names two materials; more are tolerated, as the count is compared with the asset's
    // own.
    ASSERT_GE(list->count(), 2);
    // Entries are numbered from 0 and do not carry the names red and blue from the material file.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemText(i).toStdString(), "Material " + std::to_string(i));
    for (int id : {CDialogFShapeAssetTextures::ID_USE_TEXTURES, CDialogFShapeAssetTextures::ID_PICTURE,
                   CDialogFShapeAssetTextures::ID_LOAD_IMAGE})
        EXPECT_TRUE(materials->Control(id)->isHidden());
}
