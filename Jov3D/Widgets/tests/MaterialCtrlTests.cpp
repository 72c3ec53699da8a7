/*
 * Checks how the material control turns a material into its four rows (colour, contrast,
 * brightness, shininess) and back, and how it lays out and reports edits. The two conversion
 * functions are tested on plain values without a widget. The fixture tests go through SetMaterial
 * and GetMaterial on a shown control and count its Command signals, which must come from edits and
 * not from showing a material.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ColourPopup.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/MaterialCtrl.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using ColourPicker::ColourRef;
using ColourPicker::Rgb;
using JovEntities::JovMaterial;

namespace
{
// The one specular value fills all three components. The fourth components are left as the DEFAULT
// constructor sets them.
JovMaterial Material(const float (&diffuse)[3], const float (&ambient)[3], float specular, float shininess)
{
    JovMaterial material(JovMaterial::DEFAULT);
    for (int i = 0; i < 3; ++i)
    {
        material.diffMat[i] = diffuse[i];
        material.ambiMat[i] = ambient[i];
        material.specMat[i] = specular;
    }
    material.shininess = shininess;
    return material;
}

// For "bright", diffuse 2, 1, 0.5 is divided by 2 to give 1, 0.5, 0.25, and times 255, with
// fractions cut off, 255, 127, 63. Contrast is 1 minus ambient red over scaled red, 1 - 0.5 / 1 =
// 50 percent. "no red" has a zero there and must give 0 instead of dividing by it.
TEST(MaterialValues, MaterialsShowAsTheRowsExpect)
{
    struct Case
    {
        const char* name;
        JovMaterial material;
        ColourRef colour;
        // Brightness is the specular value in percent. Shininess runs backwards, as 128 minus the
        // material's value: 100 shows as 28, and 200 is held at 0.
        int contrast, brightness, shininess;
    } cases[] = {
        // The largest diffuse component above 1 scales all three; contrast uses
        // the scaled red.
        {"bright", Material({2.f, 1.f, 0.5f}, {0.5f, 0.f, 0.f}, 0.25f, 100.f), Rgb(255, 127, 63), 50, 25, 28},
        {"flat", Material({0.4f, 0.6f, 0.8f}, {0.4f, 0.6f, 0.8f}, 0.f, 128.f), Rgb(102, 153, 204), 0, 0, 0},
        {"no red", Material({0.f, 1.f, 0.f}, {0.f, 0.5f, 0.f}, 1.f, 0.f), Rgb(0, 255, 0), 0, 100, 128},
        // Out of range values stay inside the sliders and the colour bytes.
        {"odd", Material({-0.5f, 0.5f, 0.5f}, {-1.f, 0.f, 0.f}, 2.f, 200.f), Rgb(0, 127, 127), 0, 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CMaterialCtrl::ControlValues values = CMaterialCtrl::ValuesFromMaterial(c.material);
        EXPECT_EQ(values.colour, c.colour);
        EXPECT_EQ(values.contrast, c.contrast);
        EXPECT_EQ(values.brightness, c.brightness);
        EXPECT_EQ(values.shininess, c.shininess);
    }
}

TEST(MaterialValues, RowsMakeTheMaterialAndComeBackUnchanged)
{
    CMaterialCtrl::ControlValues values;
    values.colour = Rgb(255, 102, 51);
    values.contrast = 30;
    values.brightness = 40;
    values.shininess = 28;
    const JovMaterial material = CMaterialCtrl::MaterialFromValues(values);
    EXPECT_FLOAT_EQ(material.diffMat[0], 1.f);
    EXPECT_FLOAT_EQ(material.diffMat[1], 0.4f);
    // Contrast 30 leaves 1 - 0.3 = 0.7 of the diffuse colour as ambient: 1 * 0.7 for red and 51 /
    // 255 * 0.7 for blue.
    EXPECT_FLOAT_EQ(material.ambiMat[0], 0.7f);
    EXPECT_FLOAT_EQ(material.ambiMat[2], 0.2f * 0.7f);
    EXPECT_FLOAT_EQ(material.specMat[1], 0.4f);
    EXPECT_FLOAT_EQ(material.ambiMat[3], 1.f);
    EXPECT_FLOAT_EQ(material.shininess, 100.f);
    // The automatic colour counts as black.
    values.colour = ColourPicker::kAutomaticColour;
    EXPECT_FLOAT_EQ(CMaterialCtrl::MaterialFromValues(values).diffMat[0], 0.f);

    // Every slider position survives the trip through the stored floats.
    for (int step = 0; step <= 128; ++step)
    {
        CMaterialCtrl::ControlValues in;
        // Red stays at 255, so the largest diffuse component is 1 and nothing is rescaled, and the
        // contrast always has a red to be measured against.
        in.colour = Rgb(255, step, 255 - step);
        // Contrast and brightness end at 100, while shininess runs on to 128.
        in.contrast = std::min(step, 100);
        in.brightness = std::min(step, 100);
        in.shininess = step;
        const CMaterialCtrl::ControlValues out =
            CMaterialCtrl::ValuesFromMaterial(CMaterialCtrl::MaterialFromValues(in));
        EXPECT_EQ(out.colour, in.colour) << step;
        EXPECT_EQ(out.contrast, in.contrast) << step;
        EXPECT_EQ(out.brightness, in.brightness) << step;
        EXPECT_EQ(out.shininess, in.shininess) << step;
    }
}

class MaterialCtrlTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    void SetUp() override
    {
        // The id comes back as the second argument of Command.
        ControlNotify::SetControlId(&control, 1404);
        control.resize(300, 100);
        control.show();
    }
    CMaterialCtrl control;
};

TEST_F(MaterialCtrlTest, RowsAreLaidOutAndCaptioned)
{
    // Four rows share the height of 100, so each is 24 high and its controls 22, which leaves a
    // gap of 2.
    const int row = 100 / 4 - 1;
    EXPECT_EQ(control.Caption(2)->geometry(), QRect(0, 2 * row, 80, row - 2));
    EXPECT_EQ(control.Caption(3)->text(), "Shininess");
    EXPECT_EQ(control.ColourButton()->geometry(), QRect(80, 0, 60, row - 2));
    EXPECT_EQ(control.Slider(3)->geometry(), QRect(80, 3 * row, 300 - 1 - 80, row - 2));
    EXPECT_EQ(control.Slider(3)->maximum(), 128);
    EXPECT_EQ(control.ColourButton()->GetColour(), ColourPicker::kAutomaticColour);
    control.setEnabled(false);
    EXPECT_FALSE(control.Slider(1)->isEnabled());
    EXPECT_FALSE(control.ColourButton()->isEnabled());
}

TEST_F(MaterialCtrlTest, ShowingIsSilentAndEveryEditTellsTheOwner)
{
    QSignalSpy spy(&control, &CMaterialCtrl::Command);
    control.SetMaterial(Material({0.4f, 0.6f, 0.8f}, {0.2f, 0.3f, 0.4f}, 0.5f, 128.f));
    EXPECT_EQ(spy.count(), 0);
    // 1 - 0.2 / 0.4 gives contrast 50, and 128 - 128 gives shininess 0.
    EXPECT_EQ(control.Slider(1)->value(), 50);
    EXPECT_EQ(control.Slider(3)->value(), 0);

    // Setting a slider from code counts as an edit here, so SetMaterial has to keep its own slider
    // changes from being reported.
    control.Slider(3)->setValue(28);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), ControlNotify::kEditChange);
    EXPECT_EQ(spy[0][1].toInt(), 1404);
    EXPECT_FLOAT_EQ(control.GetMaterial().shininess, 100.f);

    // A colour previewed in the palette reaches the owner at once; cancelling
    // restores the button's colour without a word.
    const ColourRef before = control.ColourButton()->GetColour();
    QTest::mouseClick(control.ColourButton(), Qt::LeftButton);
    // The click returns while the palette is still open, so the popup can be driven with keys from
    // here.
    CColourPopup* popup = control.ColourButton()->Popup();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_NE(control.ColourButton()->GetColour(), before);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(control.ColourButton()->GetColour(), before);
    // The owner heard of the previewed colour but not of its return, so only asking GetMaterial
    // again shows that red is back at 102 / 255 = 0.4.
    EXPECT_FLOAT_EQ(control.GetMaterial().diffMat[0], 0.4f);
}

TEST_F(MaterialCtrlTest, WhiteBackgroundColoursTheCaptions)
{
    control.SetWhiteBackground(true);
    // The expected colours come from the control's own palette, so the test holds under any theme;
    // "white" means the palette's Base colour.
    EXPECT_EQ(ColourPicker::ToQColor(control.Caption(1)->GetBkColour()), control.palette().color(QPalette::Base));
    control.SetWhiteBackground(false);
    EXPECT_EQ(ColourPicker::ToQColor(control.Caption(1)->GetBkColour()), control.palette().color(QPalette::Button));
}
} // namespace
