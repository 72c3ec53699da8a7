// The 3D view panel's rules: the engine's orientation after sliders, fields, presets and axis
// picks, and what the controls show.
#include <Dialogs/ViewRotationPanel.h>

#include <Compound/StructureEntities.h>
#include <Database/CBddSeg.h>
#include <Database/CListNoeud.h>
#include <Output/CEG.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using Control = ViewRotationPanel::Control;

// The point is taken by value because the engine transforms the coordinates in place; the caller's
// point stays as it was.
std::array<float, 3> Project(const CEG& engine, std::array<float, 3> p)
{
    engine.TransformPoint3D(p[0], p[1], p[2]);
    return p;
}

void ExpectPoint(const std::array<float, 3>& got, const std::array<float, 3>& want)
{
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4) << "coordinate " << i;
}

// Compares all 16 matrix entries, so two views are the same only if every turn adds up to the same
// orientation, however it was reached.
void ExpectSameView(const CEG& a, const CEG& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.GetViewMatrix()[i], b.GetViewMatrix()[i], 1e-9) << "entry " << i;
}

// The nodes are numbered from 1 in the order given. An empty list makes a member without nodes,
// which gives no axis.
CBddIACMember Member(std::initializer_list<std::array<float, 3>> points)
{
    CListNoeud nodes;
    int32_t number = 1;
    for (const auto& p : points)
        nodes.AddNumbered(number++, p[0], p[1], p[2]);
    return CBddIACMember(0, 0, 1, 0, 0, 0, "M", "T", nodes);
}

// The panel writes the x and y angles of the view through the two pointers, so the tests can read
// them back from viewX and viewY.
struct ViewRotationPanelTest : ::testing::Test
{
    void SetUp() override
    {
        panel.SetAngleTargets(&viewX, &viewY);
        panel.Initialise();
    }
    CEG engine;
    ViewRotationPanel panel;
    float viewX = 0.0f;
    float viewY = 0.0f;
};
} // namespace

TEST_F(ViewRotationPanelTest, TheXSliderAtItsTopShows180AndTurnsTheViewByTheDifference)
{
    viewX = 30.0f;
    panel.SyncFromView();
    // The slider runs against the angle: 30 degrees stand at -30, and the top end -180 means 180.
    // Slider texts are padded on the left to three characters.
    EXPECT_EQ(panel.GetForm().sliders[Control::AboutX], -30);
    EXPECT_EQ(panel.GetForm().texts[Control::AboutX], " 30");

    EXPECT_TRUE(panel.OnSlider(engine, Control::AboutX, -180));
    EXPECT_EQ(panel.GetForm().texts[Control::AboutX], "180");
    EXPECT_FLOAT_EQ(viewX, 180.0f);
    // The view already stood at 30, so moving to 180 turns the engine by the difference only, 180
    // - 30 = 150.
    CEG turned;
    turned.RotateX(150.0f);
    ExpectSameView(engine, turned);
}

TEST_F(ViewRotationPanelTest, ATypedAngleThenTheSliderTurnFromTheTypedOne)
{
    panel.EditForm().texts[Control::AboutX] = "30";
    EXPECT_TRUE(panel.OnAngleText(engine, Control::AboutX));
    EXPECT_EQ(panel.GetForm().sliders[Control::AboutX], -30);
    // The typed 30 has become the current angle, so the slider adds only 10 degrees. The total is
    // one turn of 40; without that link it would be 70.
    EXPECT_TRUE(panel.OnSlider(engine, Control::AboutX, -40));
    CEG turned;
    turned.RotateX(40.0f);
    ExpectSameView(engine, turned);
    EXPECT_FLOAT_EQ(viewX, 40.0f);
}

TEST_F(ViewRotationPanelTest, FieldTextsOutsideTheRangeOrNotNumbersTurnNothing)
{
    const struct
    {
        const char* text;
        bool turns;
    } cases[] = {{"181", false}, {"-181", false}, {"abc", false}, {"0", false}, {"-180", true}, {"12.7", true}};
    // Each case has a fresh engine and panel, so the angle before it is 0. That is why "0" turns
    // nothing although it is in range, while -180 is still accepted.
    for (const auto& c : cases)
    {
        CEG fresh;
        ViewRotationPanel p;
        p.Initialise();
        p.EditForm().texts[Control::AboutZ] = c.text;
        EXPECT_EQ(p.OnAngleText(fresh, Control::AboutZ), c.turns) << c.text;
        // The text stays as typed.
        EXPECT_EQ(p.GetForm().texts[Control::AboutZ], c.text);
    }
}

TEST_F(ViewRotationPanelTest, PresetsGiveTheirOrientationWhateverCameBefore)
{
    // Where the world's axes land on the screen for each preset.
    const struct
    {
        int32_t preset;
        std::array<float, 3> up; // the image of (0, 0, 1)
    } cases[] = {{1, {0, 0, 1}}, {2, {0, 1, 0}}, {3, {0, 1, 0}}};
    for (const auto& c : cases)
    {
        // A turn before each preset makes sure the preset replaces the orientation instead of
        // adding to it: the turned engine and a new one must end with the same matrix.
        panel.OnSlider(engine, Control::AboutY, -33);
        panel.EditForm().preset = c.preset;
        EXPECT_TRUE(panel.OnPreset(engine));
        ExpectPoint(Project(engine, {0, 0, 1}), c.up);
        CEG again;
        panel.EditForm().preset = c.preset;
        panel.OnPreset(again);
        ExpectSameView(engine, again);
        EXPECT_EQ(panel.GetForm().texts, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    }
    // The view's own angles are not the preset's.
    EXPECT_FLOAT_EQ(viewY, 33.0f);
    // Preset 0 stands for no choice and reports false.
    panel.EditForm().preset = 0;
    EXPECT_FALSE(panel.OnPreset(engine));
}

TEST_F(ViewRotationPanelTest, TheAxisSliderWaitsForAPickThenTurnsAboutThePickedLine)
{
    // No axis has been picked yet, so the slider reports false and the engine keeps its identity
    // view.
    EXPECT_FALSE(panel.OnSlider(engine, Control::AboutAxis, -90));
    ExpectSameView(engine, CEG());

    // Not a structure-analysis entity: nothing known.
    CBddSeg segment;
    EXPECT_FALSE(panel.OnAxisPicked(engine, segment));
    EXPECT_FALSE(panel.IsAxisKnown());

    panel.OnSlider(engine, Control::AboutX, -20);
    // A vertical member through (10, 0, 0): the view starts from the identity about it.
    const CBddIACMember member = Member({{10, 0, 0}, {10, 0, 5}, {10, 0, 9}});
    // The pick drops the 20 degree x turn made just before: the matrix is the identity again, and
    // later axis turns count from there.
    EXPECT_TRUE(panel.OnAxisPicked(engine, member));
    EXPECT_TRUE(panel.IsAxisKnown());
    ExpectSameView(engine, CEG());

    // The point (11, 0, 0) lies 1 from the picked line, so a quarter turn takes it to (10, 1, 0).
    // A turn about the origin would give (0, 11, 0) instead.
    EXPECT_TRUE(panel.OnSlider(engine, Control::AboutAxis, -90));
    EXPECT_EQ(panel.GetForm().texts[Control::AboutAxis], " 90");
    EXPECT_EQ(panel.GetForm().texts[Control::AboutX], "0");
    // A quarter turn counter-clockwise about the line x = 10.
    ExpectPoint(Project(engine, {11, 0, 0}), {10, 1, 0});
    // The x angle member is kept: the next x slider turns by its difference.
    EXPECT_FLOAT_EQ(panel.GetAngle(Control::AboutX), 20.0f);
}

TEST_F(ViewRotationPanelTest, AMemberWithoutNodesKeepsTheAxisAsItWas)
{
    const CBddIACMember empty = Member({});
    // The entity is of the right kind, so the pick is accepted, yet without nodes there is no line
    // to turn about and the axis slider still refuses.
    EXPECT_TRUE(panel.OnAxisPicked(engine, empty));
    EXPECT_FALSE(panel.IsAxisKnown());
    EXPECT_FALSE(panel.OnSlider(engine, Control::AboutAxis, -45));
}

TEST_F(ViewRotationPanelTest, StoredTextsComeBackOnTheSlidersAndTheViewpointTurnsTheEngine)
{
    panel.EditForm().texts[Control::AboutX] = "45";
    panel.OnAngleText(engine, Control::AboutX);
    const std::array<std::string, 3> stored = panel.StoredTexts();
    EXPECT_EQ(stored[0], "45");

    ViewRotationPanel reopened;
    reopened.Initialise();
    // Loading fills both the text and its slider, again with the sign reversed: "45" puts the
    // slider at -45.
    reopened.LoadStoredAngles(stored);
    EXPECT_EQ(reopened.GetForm().texts[Control::AboutX], "45");
    EXPECT_EQ(reopened.GetForm().sliders[Control::AboutX], -45);

    CEG viewed;
    // The last text is not a number and counts as 0, so the engine gets the rotation (10, 20, 0).
    // The panel takes over the angles as well.
    reopened.OnViewpoint(viewed, {"10", "20", "x"});
    CEG expected;
    expected.SetRotation(10.0f, 20.0f, 0.0f);
    ExpectSameView(viewed, expected);
    EXPECT_FLOAT_EQ(reopened.GetAngle(Control::AboutY), 20.0f);
}
