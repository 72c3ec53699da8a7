/*
 * Drives the shape forms through real Qt widgets: each test makes shapes with a document's
 * factory, shows a frame on one of them, then sets widgets and reads back the widgets and the
 * shape. The order matters: show the frame, call OnInitialUpdate on its shape view, hand over the
 * shape, run the pending events, and only then look at the form. ShownWindow packs that sequence,
 * while the first test spells it out because it makes its frames through a common base pointer.
 */
#include <Jov3DFrames/FormViews.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A shape window of the document, shown, with its shape.
template <class Frame>
struct ShownWindow
{
    // The frame gets the document's address, so declare the document before this window; it is
    // then destroyed after it.
    explicit ShownWindow(CJov3DDoc& document, JovEntities::JovShape* shape) : frame(&document)
    {
        frame.resize(600, 700);
        frame.show();
        frame.GetViewShape()->OnInitialUpdate();
        frame.GetViewShape()->SetShape(shape);
        // Runs the events posted while showing and filling, so that a test starts from a settled
        // form.
        QApplication::processEvents();
    }
    // An unchecked cast: it holds only for frames whose form is a CShapeFormViewHosted.
    CShapeFormViewHosted& Form() { return *static_cast<CShapeFormViewHosted*>(frame.GetForm()); }
    // The id alone picks the control; Widget merely names its type. A wrong pair still compiles
    // and leads to undefined behaviour.
    template <class Widget>
    Widget* On(int id)
    {
        return static_cast<Widget*>(Form().Control(id));
    }
    Frame frame;
};

std::vector<std::string> Entries(const QComboBox* list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(list->itemText(i).toStdString());
    return entries;
}
} // namespace

TEST(ShapeFormViews, EachFormHostsItsPagesInTabOrder)
{
    CJov3DDoc document;
    JovEntities::JovFactory& design = document.GetFactory();
    struct Case
    {
        // A function rather than a ready frame, so each window is built in its own turn of the
        // loop. The shapes, in contrast, are all created while the table is filled.
        std::function<CSplitFrameShape*()> make;
        JovEntities::JovShape* shape;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {[&] { return new CSplitFrameExtrusion(&document); },
         design.CreateNewShapeExtrusion("Bar", 10, false),
         {"Material", "Referential"}},
        {[&] { return new CSplitFrameRevolution(&document); },
         design.CreateNewShapeRevolution("Turned", 11, false),
         {"Dimensions", "Material", "Referential"}},
        {[&] { return new CSplitFrameAsset(&document); },
         design.CreateNewShapeAsset("Asset", 12, false),
         {"Dimensions", "Materials", "Referential"}},
        {[&] { return new CSplitFrameShapeRepetition(&document); },
         design.CreateNewShapeRepetition("Rows", 13, false),
         {"Referential"}},
    };
    for (const Case& c : cases)
    {
        // Frees the window at the end of each turn, before the next one is made.
        std::unique_ptr<CSplitFrameShape> frame(c.make());
        frame->resize(600, 700);
        frame->show();
        frame->GetViewShape()->OnInitialUpdate();
        frame->GetViewShape()->SetShape(c.shape);
        QApplication::processEvents();
        CPropertySheetShape* sheet = frame->GetForm()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        std::vector<std::string> tabs;
        for (int i = 0; i < sheet->count(); ++i)
            tabs.push_back(sheet->tabText(i).toStdString());
        // Comparing whole lists checks the count, the titles and the order at once; one extra page
        // fails as well.
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_TRUE(static_cast<CShapeFormViewHosted*>(frame->GetForm())->IsReady());
        EXPECT_EQ(static_cast<QLineEdit*>(
                      static_cast<CShapeFormViewHosted*>(frame->GetForm())->Control(CShapeFormViewHosted::ID_NAME))
                      ->text()
                      .toStdString(),
                  c.shape->GetName());
    }
}

TEST(ShapeFormViews, TheAssetShowsItsBoxesWithItsDimensionsAndTheExtrusionKeepsAGoodLength)
{
    CJov3DDoc document;
    JovEntities::JovShapeAsset* asset = document.GetFactory().CreateNewShapeAsset("Asset", 12, false);
    ShownWindow<CSplitFrameAsset> window(document, asset);
    CJovGraphicsOpenGL& renderer = window.frame.GetViewShape()->GetRenderer();
    CPropertySheetShape* sheet = window.Form().GetPropertySheet();
    // Starts away from tab 0 so that entering and leaving it are both seen: tab 1 expects neither
    // aid, tab 0 only the bounding box, tab 2 only the trihedron.
    for (int tab : {1, 0, 2})
    {
        sheet->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(renderer.IsBoundingBoxShown(), tab == 0) << tab;
        EXPECT_EQ(renderer.IsTrihedronShown(), tab == 2) << tab;
    }

    JovEntities::JovShapeExtrusion* bar = document.GetFactory().CreateNewShapeExtrusion("Bar", 10, false);
    // Set before the window exists, so the 40.0 in the edit below must come from the shape.
    bar->SetLength(40.0);
    ShownWindow<CSplitFrameExtrusion> extrusion(document, bar);
    auto* length = extrusion.On<QLineEdit>(CFormViewShapeExtrusion::ID_LENGTH);
    EXPECT_EQ(length->text().toStdString(), "40.0");
    // Empty, not a number, zero and negative. One check after the loop is enough, since nothing in
    // between would put 40.0 back.
    for (const char* text : {"", "abc", "0", "-5"})
        length->setText(QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(bar->GetLength(), 40.0);
    length->setText("25.5");
    EXPECT_DOUBLE_EQ(bar->GetLength(), 25.5);
}

TEST(ShapeFormViews, TheRepetitionShowsItsOffsetSpacingAndTheShapesItMayRepeat)
{
    CJov3DDoc document;
    JovEntities::JovFactory& design = document.GetFactory();
    JovEntities::JovShapeExtrusion* bar = design.CreateNewShapeExtrusion("Bar", 10, false);
    JovEntities::JovShapeRepetition* rows = design.CreateNewShapeRepetition("Rows", 13, false);
    JovEntities::JovShapeRepetition* outer = design.CreateNewShapeRepetition("Outer", 14, false);
    // Builds the chain outer, rows, bar. Offering outer as the base of rows would close a loop.
    rows->SetInnerShape(bar);
    outer->SetInnerShape(rows);
    // Three copies along direction 0 and a single one along direction 1 decide which spacing
    // fields are enabled further down.
    rows->SetNumberInDirection(0, 3);
    rows->SetNumberInDirection(1, 1);
    rows->SetOffset(0, Vector_3(0.0, 5.0, 0.0));
    ShownWindow<CSplitFrameShapeRepetition> window(document, rows);
    auto& form = static_cast<CFormViewShapeRepetition&>(window.Form());

    // Filling changes nothing in the shape.
    EXPECT_EQ(rows->GetOffsetDir(), 0u);
    EXPECT_EQ(rows->GetNumberInDirection(0), 3u);
    auto* base = window.On<QComboBox>(CFormViewShapeRepetition::ID_BASE);
    // Not itself, and not the repetition that repeats it.
    EXPECT_EQ(Entries(base), (std::vector<std::string>{"Bar"}));
    EXPECT_EQ(base->currentIndex(), 0);
    auto* direction = window.On<QComboBox>(CFormViewShapeRepetition::ID_OFFSET_DIRECTION);
    EXPECT_EQ(direction->currentIndex(), 0);
    // Relies on the x, y and z ids being consecutive. isHidden reads the widget's own flag, so a
    // parent that is not on screen does not affect the answer.
    const auto offsetShown = [&](int d) {
        return !form.Control(CFormViewShapeRepetition::ID_OFFSET_X + d)->isHidden();
    };
    EXPECT_FALSE(offsetShown(0));
    // The field along the chosen direction is the hidden one: direction 0 hid x, direction 1 hides
    // y and brings x back.
    direction->setCurrentIndex(1);
    form.ShowOffsetControls();
    EXPECT_TRUE(offsetShown(0));
    EXPECT_FALSE(offsetShown(1));
    EXPECT_TRUE(offsetShown(2));
    // The fixed fold belongs to repeated boards only.
    EXPECT_TRUE(form.Control(CFormViewShapeRepetition::ID_FIXED_FOLD)->isHidden());

    QWidget* spacingY = form.Control(CFormViewShapeRepetition::ID_SPACING_X + 1);
    EXPECT_TRUE(form.Control(CFormViewShapeRepetition::ID_SPACING_X)->isEnabled());
    EXPECT_FALSE(spacingY->isEnabled());
    // Spacing needs at least two copies: going from 1 to 2 enables the y field.
    window.On<QSpinBox>(CFormViewShapeRepetition::ID_NUMBER_SPIN_X + 1)->setValue(2);
    EXPECT_TRUE(spacingY->isEnabled());
    EXPECT_EQ(rows->GetNumberInDirection(1), 2u);
    // The direction picked in the list has reached the shape by now; it was 0 after filling.
    EXPECT_EQ(rows->GetOffsetDir(), 1u);

    // Negative spacing counts as none.
    window.On<CNumericUpDownCtrl>(CFormViewShapeRepetition::ID_SPACING_X + 1)->SetValue(-4.0);
    EXPECT_DOUBLE_EQ(CGAL::to_double(rows->GetSpacing().y()), 0.0);
    window.On<CNumericUpDownCtrl>(CFormViewShapeRepetition::ID_SPACING_X + 1)->SetValue(7.5);
    EXPECT_DOUBLE_EQ(CGAL::to_double(rows->GetSpacing().y()), 7.5);

    auto* name = window.On<QLineEdit>(CShapeFormViewHosted::ID_NAME);
    // An empty name is not taken over, so the shape is still called Rows.
    name->setText("");
    EXPECT_EQ(rows->GetName(), "Rows");
    name->setText("Columns");
    EXPECT_EQ(rows->GetName(), "Columns");
}
