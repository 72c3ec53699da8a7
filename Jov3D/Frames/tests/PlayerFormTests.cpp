/*
 * Drives the animation player form through its handlers and its real widgets, then reads the
 * results back from the solid's positions, the animation, the settings and recorded movie files.
 * Build wires one document, an assembly view and the player together, and nearly every test starts
 * with it. Time passes by calling OnTimerTick directly, so a run is counted in ticks rather than
 * seconds. The form, its two property pages and the animation all work on the same solid, so a
 * change made through one is checked in the others. The movie tests also need ffprobe, which
 * decodes the finished file.
 */
#include "Jov3DTestSupport.h"

#include <Jov3DFrames/FormViewPlayer.h>

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3DWidgets/ListCtrlStepPosition.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace
{
using JovEntities::JovPosition;
using JovEntities::JovPositionLink;

// Two triangles share the edge from a to c. The corner d is raised to z = 5, so they do not lie in
// one plane.
JovEntities::JovShapeTessellated* Box(JovEntities::JovFactory& factory, const std::string& name)
{
    JovEntities::JovShapeTessellated* shape = factory.CreateNewShapeTessellated(name, 0, false);
    const Point_3 a(0, 0, 0), b(10, 0, 0), c(10, 10, 0), d(0, 10, 5);
    shape->AddFacet(a, b, c, CGAL::NULL_VECTOR);
    shape->AddFacet(a, c, d, CGAL::NULL_VECTOR);
    return shape;
}

// An assembly (id 1) of two rigid solids with the given number of positions, in its view with
// the player form beside it.
class PlayerForm : public ::testing::Test
{
protected:
    // Four positions give three steps to play between, numbered 0 to 3. The order matters to the
    // checks: the view gets its assembly id before OnInitialUpdate, the view and player are tied
    // both ways before they are shown, and events are processed before IsInitialised is read.
    void Build(int positions)
    {
        JovEntities::JovFactory& factory = document.GetFactory();
        assembly = factory.CreateNewAssembly(1, 0, "Scene");
        std::vector<JovPositionLink> steps;
        // Position i lies at x = i with no rotation, so at the start X(step) equals the step
        // number. Later tests use this to tell which step a value came from: an x of 3 found at
        // step 0 must have come from step 3.
        for (int i = 0; i < positions; ++i)
            steps.push_back(JovPosition(Point_3(i, 0, 0), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0));
        solid = assembly->CreateNewSolid(Box(factory, "Box"), "Box_0", steps);
        assembly->CreateNewSolid(Box(factory, "Lid"), "Lid_0", steps);
        view = std::make_unique<CJov3DViewAssembly>(&document);
        view->SetAssemblyId(1);
        // The odd size is deliberate input for the movie test, which expects a 200 by 148 picture:
        // 203 and 150 each brought down to a multiple of four.
        view->resize(203, 150);
        view->OnInitialUpdate();
        player = std::make_unique<CFormViewPlayer>();
        player->SetView(view.get());
        view->SetPlayer(player.get());
        view->show();
        player->show();
        QApplication::processEvents();
        ASSERT_TRUE(player->IsInitialised());
        ASSERT_NE(player->Animation(), nullptr);
    }
    // The view lets go of the player before the player is destroyed, so it never holds a pointer
    // to a dead form. The whole settings group goes too; otherwise AutoReverse or launchWMP set by
    // one test would still be there for the next.
    void TearDown() override
    {
        if (view)
            view->SetPlayer(nullptr);
        player.reset();
        view.reset();
        QSettings().remove("Settings");
    }
    // The cast gives null when the id belongs to another kind of widget. Callers use the result
    // without a check, so the type named must match the control.
    template <class Widget>
    Widget* Get(int id) const
    {
        return dynamic_cast<Widget*>(player->Control(id));
    }
    JovEntities::JovStrategyAnimationAssembly& Animation() const { return *player->Animation(); }
    // The limit keeps an animation that never ends from hanging the test. The loop ends the same
    // way for a stop and for a spent limit, so callers check IsPlaying afterwards.
    void TickUntilStopped(int limit)
    {
        for (int i = 0; i < limit && player->IsPlaying(); ++i)
            player->OnTimerTick();
    }
    double X(int step) const { return CGAL::to_double(solid->GetPosition(step).Point().x()); }

    // Declared before the view and the player, so it is destroyed after them; the view is built on
    // a pointer to it.
    CJov3DDoc document;
    JovEntities::JovAssembly* assembly = nullptr;
    JovEntities::JovSolid* solid = nullptr;
    std::unique_ptr<CJov3DViewAssembly> view;
    std::unique_ptr<CFormViewPlayer> player;
};
} // namespace

// Build is not used here because the document must hold no assembly with id 9. The player then has
// no animation, and each handler has to return without one.
TEST_F(PlayerForm, AViewWithoutItsAssemblyLeavesThePlayerIdle)
{
    view = std::make_unique<CJov3DViewAssembly>(&document);
    view->SetAssemblyId(9);
    view->OnInitialUpdate();
    player = std::make_unique<CFormViewPlayer>();
    player->SetView(view.get());
    player->show();
    QApplication::processEvents();
    EXPECT_EQ(player->Animation(), nullptr);
    player->OnPlay(1);
    player->OnTimerTick();
    player->OnInsertStep();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->StartMovie(1, "unused", 1, 20));
}

TEST_F(PlayerForm, OneStepAssemblyDisablesThePlayerButKeepsInsertAndTheSpin)
{
    Build(1);
    for (int id : {CFormViewPlayer::ID_SLIDER, CFormViewPlayer::ID_TO_START, CFormViewPlayer::ID_TO_END,
                   CFormViewPlayer::ID_DELETE_STEP, CFormViewPlayer::ID_BACKWARD, CFormViewPlayer::ID_FORWARD,
                   CFormViewPlayer::ID_PAUSE})
        EXPECT_FALSE(player->Control(id)->isEnabled()) << id;
    // Insert stays enabled because it is the way out of the one-step state: with a single position
    // there is nothing to play, delete or slide over.
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_INSERT_STEP)->isEnabled());
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_STEP)->isEnabled());
    // Inserting a step makes a second one and enables the player.
    Get<QPushButton>(CFormViewPlayer::ID_INSERT_STEP)->click();
    // The new position becomes the current one. Steps count from 0, so two positions with the
    // second one current read as step 1.
    EXPECT_EQ(solid->GetNoPositions(), 2u);
    EXPECT_EQ(player->GetCurrentStep(), 1);
    EXPECT_EQ(Get<QSpinBox>(CFormViewPlayer::ID_STEP)->value(), 1);
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_DELETE_STEP)->isEnabled());
}

TEST_F(PlayerForm, ForwardAtTheEndReplaysAndBackwardAtTheStartPlaysFromTheEnd)
{
    Build(4);
    player->OnToEnd();
    EXPECT_EQ(Animation().GetCurrentPos(), Animation().GetPosMax());
    player->OnPlay(1);
    EXPECT_TRUE(player->IsPlaying());
    // No tick has run since OnPlay, so this position is the one OnPlay itself set when it found
    // the animation already at the end.
    EXPECT_EQ(Animation().GetCurrentPos(), Animation().GetPosMin());
    EXPECT_FALSE(player->Control(CFormViewPlayer::ID_FORWARD)->isEnabled());
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_PAUSE)->isEnabled());
    // 3 steps of 100 frames at 2 frames a tick: 150 ticks, then the tick that stops.
    TickUntilStopped(1000);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Animation().GetCurrentPos(), Animation().GetPosMax());
    EXPECT_EQ(player->GetCurrentStep(), 3);
    EXPECT_EQ(Get<QSpinBox>(CFormViewPlayer::ID_STEP)->value(), 3);

    player->OnToStart();
    player->OnPlay(-1);
    EXPECT_EQ(Animation().GetCurrentPos(), Animation().GetPosMax());
    player->OnPause();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_BACKWARD)->isEnabled());
    EXPECT_FALSE(player->Control(CFormViewPlayer::ID_PAUSE)->isEnabled());
}

// Three positions make two steps, or 200 frames, which is 100 ticks one way. A limit of 1000 ticks
// therefore reaches an end several times over, and still being in play afterwards shows that the
// ends only turn the direction.
TEST_F(PlayerForm, AutoReverseNeverStopsAndIsRemembered)
{
    Build(3);
    Get<QCheckBox>(CFormViewPlayer::ID_AUTO_REVERSE)->click();
    EXPECT_EQ(Animation().GetMode(), JovEntities::JovStrategyAnimation::MODE_REPEAT);
    EXPECT_EQ(QSettings().value("Settings/AutoReverse").toInt(), 1);
    player->OnPlay(1);
    TickUntilStopped(1000);
    EXPECT_TRUE(player->IsPlaying());
    player->OnPause();
}

TEST_F(PlayerForm, AStepFromTheAnimationMovesTheSpinWithoutGoingBackToIt)
{
    Build(4);
    player->OnPlay(1);
    // 100 frames per step at 2 a tick: step 1 begins at tick 50.
    for (int i = 0; i < 51; ++i)
        player->OnTimerTick();
    // 51 ticks at 2 frames each come to frame 102, which is inside step 1: 102 % 100 leaves 2. The
    // spin shows 1 while the animation stands past that step's first frame.
    const int frame = Animation().GetPos();
    EXPECT_EQ(Get<QSpinBox>(CFormViewPlayer::ID_STEP)->value(), 1);
    EXPECT_EQ(Animation().GetPos(), frame);
    EXPECT_NE(frame % 100, 0);
    player->OnPause();
    // The user's spin moves the animation to the step's first frame.
    Get<QSpinBox>(CFormViewPlayer::ID_STEP)->setValue(2);
    EXPECT_EQ(Animation().GetPos(), 200);
    EXPECT_EQ(player->GetCurrentStep(), 2);
}

TEST_F(PlayerForm, ChosenSolidFillsThePagesAndTheSliderHidesThem)
{
    Build(4);
    player->SetSolid(solid);
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_TABS)->isVisible());
    EXPECT_EQ(Get<QLineEdit>(CFormViewPlayer::ID_NAME)->text(), "Box_0");
    // The label shows the shape's name, while the edit field holds the solid's own name. Several
    // solids could share one shape, so the two are kept apart.
    EXPECT_EQ(Get<QLabel>(CFormViewPlayer::ID_TYPE)->text(), "( Box )");
    EXPECT_EQ(player->windowTitle(), "Edit solid Box_0 ...");
    CListCtrlStepPosition* list = player->DisplacementsPage().List();
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->columnCount(), 6);
    // Column 1 holds x, and row 3 is step 3, so the text is the x given in Build.
    EXPECT_EQ(list->GetItemText(3, 1), "3");

    // A name the assembly refuses is logged and the solid keeps its name.
    Get<QLineEdit>(CFormViewPlayer::ID_NAME)->setText("Lid_0");
    EXPECT_EQ(solid->GetName(), "Box_0");
    Get<QLineEdit>(CFormViewPlayer::ID_NAME)->setText("Base");
    EXPECT_EQ(solid->GetName(), "Base");

    // Moving the slider drops the chosen solid, so GetSolid gives null and the controls that
    // describe it are hidden.
    Get<QSlider>(CFormViewPlayer::ID_SLIDER)->setValue(100);
    EXPECT_EQ(player->GetSolid(), nullptr);
    for (int id :
         {CFormViewPlayer::ID_NAME, CFormViewPlayer::ID_NAME_LABEL, CFormViewPlayer::ID_TYPE, CFormViewPlayer::ID_TABS})
        EXPECT_FALSE(player->Control(id)->isVisible()) << id;
}

TEST_F(PlayerForm, GeneralPropertiesEditTheCurrentStep)
{
    Build(4);
    player->SetSolid(solid);
    Get<QSpinBox>(CFormViewPlayer::ID_STEP)->setValue(3);
    CDlgEditSolidGeneralProperties& page = player->GeneralPage();
    auto* visibility = dynamic_cast<QComboBox*>(page.Control(CDlgEditSolidGeneralProperties::ID_VISIBILITY));
    // The combo index is stored directly as the visibility status: index 2 becomes status 2, and
    // the list on the other page shows it as T without being reloaded by the test.
    visibility->setCurrentIndex(2);
    EXPECT_EQ(solid->GetPosition(3).GetVisibilityStatus(), 2);
    EXPECT_EQ(player->DisplacementsPage().List()->GetItemText(3, 5), "T");
    // A rigid solid: no fold controls.
    EXPECT_FALSE(page.Control(CDlgEditSolidGeneralProperties::ID_FOLD_SPIN)->isVisibleTo(&page));

    // Two quarter turns about Z through the point, then none.
    auto* angle = dynamic_cast<QComboBox*>(page.Control(CDlgEditSolidGeneralProperties::ID_ANGLE));
    EXPECT_EQ(angle->currentText(), "90");
    for (int i = 0; i < 2; ++i)
        dynamic_cast<QPushButton*>(page.Control(CDlgEditSolidGeneralProperties::ID_ROTATE_Z))->click();
    // Two turns of 90 degrees take (1, 0, 0) to (-1, 0, 0), and the step's point then moves it by
    // 3, giving x = 2. The point itself must stay at x = 3, since the solid turns about it.
    const Aff_transformation_3 placed = solid->GetPosition(3).ToTransformation();
    const Point_3 p = placed.transform(Point_3(1, 0, 0));
    EXPECT_NEAR(CGAL::to_double(p.x()), 3 - 1, 1e-9);
    EXPECT_NEAR(CGAL::to_double(p.y()), 0, 1e-9);
    EXPECT_DOUBLE_EQ(X(3), 3);
    dynamic_cast<QPushButton*>(page.Control(CDlgEditSolidGeneralProperties::ID_RESET_ROTATION))->click();
    EXPECT_EQ(solid->GetPosition(3).Quaternion().toString(), _3dmath::unitquaternion().toString());

    // Typing a coordinate stores it.
    dynamic_cast<CNumericUpDownCtrl*>(page.Control(CDlgEditSolidGeneralProperties::ID_X))->SetValue(7.5);
    EXPECT_DOUBLE_EQ(X(3), 7.5);
    EXPECT_EQ(player->DisplacementsPage().List()->GetItemText(3, 1), "7.5");
}

TEST_F(PlayerForm, AfterALinkedStepTheCoordinatesAreLockedAndTheLinkCanBeRemoved)
{
    Build(4);
    // This is a copy, so the link takes effect only once SetPosition writes it back. That happens
    // before SetSolid, so the pages are filled with the link already in place.
    JovPositionLink linked = solid->GetPosition(1);
    const JovEntities::JovSolid* lid = assembly->GetSolids().back();
    linked.SetLink(static_cast<int>(solid->GetId()), static_cast<int>(lid->GetId()), -1, -1);
    solid->SetPosition(1, linked);
    player->SetSolid(solid);
    Get<QSpinBox>(CFormViewPlayer::ID_STEP)->setValue(2);
    CDlgEditSolidGeneralProperties& page = player->GeneralPage();
    // Step 1 carries the link, and step 2, which follows it, is the one locked: its coordinates
    // and rotation are disabled and its row is greyed, but visibility can still be edited.
    EXPECT_FALSE(page.Control(CDlgEditSolidGeneralProperties::ID_X)->isEnabled());
    EXPECT_FALSE(page.Control(CDlgEditSolidGeneralProperties::ID_ROTATE_Y)->isEnabled());
    EXPECT_TRUE(page.Control(CDlgEditSolidGeneralProperties::ID_VISIBILITY)->isEnabled());
    EXPECT_TRUE(player->DisplacementsPage().List()->IsRowGreyed(2));

    // The link is removed at the step that holds it, so the spin goes back to 1. The same attach
    // button offers removal when the current step is linked.
    Get<QSpinBox>(CFormViewPlayer::ID_STEP)->setValue(1);
    auto* attach = dynamic_cast<QPushButton*>(page.Control(CDlgEditSolidGeneralProperties::ID_ATTACH));
    EXPECT_EQ(attach->text(), "Remove link...");
    attach->click();
    EXPECT_FALSE(solid->GetPosition(1).Linked(&document.GetFactory()));
}

TEST_F(PlayerForm, CopyToAllStepsAndDropOfOneRowOnAnother)
{
    Build(4);
    player->SetSolid(solid);
    CDlgEditSolidDisplacements& page = player->DisplacementsPage();
    // A finished cell edit is stored at once.
    page.List()->SetItemText(2, 1, "9.25");
    page.OnListNotify(10002, 2, 1);
    EXPECT_DOUBLE_EQ(X(2), 9.25);
    // The target combo has one entry more than there are steps: "All" comes first, so step n is
    // entry n + 1.
    ASSERT_EQ(page.ToCombo()->count(), 5);
    EXPECT_EQ(page.ToCombo()->itemText(0), "All");
    // Row 3 is copied onto row 0, so step 0 takes x = 3 in both the solid and the list.
    page.OnListNotify(10004, 3, 0);
    EXPECT_DOUBLE_EQ(X(0), 3);
    EXPECT_EQ(page.List()->GetItemText(0, 1), "3");
    // The source combo has no "All" entry, so index 1 is step 1. By now the x values are 3, 1,
    // 9.25 and 3, and step 1 is the only one with x = 1, so finding 1 everywhere proves the
    // source.
    page.FromCombo()->setCurrentIndex(1);
    page.ToCombo()->setCurrentIndex(0);
    page.OnCopy();
    for (int step = 0; step < 4; ++step)
        EXPECT_DOUBLE_EQ(X(step), 1) << step;
}

TEST_F(PlayerForm, MovieOfTheWholeAnimationOneFramePerTick)
{
    Build(4);
    QSettings().setValue("Settings/launchWMP", 0);
    TestSupport::ScopedTempDir folder;
    // The names carry no extension; the format number decides both the ending added to the file
    // name and the codec found in it.
    const struct
    {
        int format;
        const char* name;
        const char* file;
        const char* codec;
    } cases[] = {{1, "davids_box", "davids_box.avi", "codec_name=mjpeg"}, {0, "box", "box.wmv", "codec_name=wmv2"}};
    for (const auto& c : cases)
    {
        // Played backwards before: the movie still runs from the first frame to the last.
        player->OnPlay(-1);
        ASSERT_TRUE(player->StartMovie(c.format, (folder.Path() / c.name).string(), 1, 20));
        // 20 frames over 3 steps: 6 frames a step, 18 in all.
        TickUntilStopped(100);
        EXPECT_FALSE(player->IsPlaying());
        // The 20 frames asked for are shared by integer division, 20 / 3 = 6 a step, so the movie
        // has 18. The second movie must report 18 as well and not 36, so the count starts again
        // for each recording.
        EXPECT_EQ(view->GetRecordedFrames(), 18) << c.file;
        const std::string file = (folder.Path() / c.file).string();
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::string probe;
        // With -count_frames ffprobe decodes the stream instead of trusting its header, so a file
        // that was not properly closed would show up here.
        ASSERT_EQ(TestSupport::RunProcess({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                           "-show_entries", "stream=codec_name,width,height,nb_read_frames", "-of",
                                           "default=noprint_wrappers=1", file},
                                          probe),
                  0)
            << "ffprobe (scripts/setup installs ffmpeg): " << probe;
        for (const char* line : {c.codec, "width=200", "height=148", "nb_read_frames=18"})
            EXPECT_NE(probe.find(line), std::string::npos) << line << " in\n" << probe;
    }
}

// With one position there are no steps to divide the 20 frames over, yet the file must still hold
// one frame and playing must end by itself.
TEST_F(PlayerForm, AMovieOfAnAssemblyWithoutStepsHoldsItsOnePicture)
{
    Build(1);
    QSettings().setValue("Settings/launchWMP", 0);
    TestSupport::ScopedTempDir folder;
    ASSERT_TRUE(player->StartMovie(1, (folder.Path() / "still").string(), 1, 20));
    TickUntilStopped(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(view->GetRecordedFrames(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "still.avi"));
}

TEST_F(PlayerForm, PauseClosesTheMovieWithTheFramesSoFar)
{
    Build(4);
    QSettings().setValue("Settings/launchWMP", 0);
    TestSupport::ScopedTempDir folder;
    ASSERT_TRUE(player->StartMovie(1, (folder.Path() / "part.avi").string(), 1, 20));
    // Five ticks record five of the 18 frames the whole movie would have. OnPause has to close the
    // file as well as stop the animation, or ffprobe could not read those five.
    for (int i = 0; i < 5; ++i)
        player->OnTimerTick();
    player->OnPause();
    EXPECT_FALSE(view->IsRecording());
    std::string probe;
    ASSERT_EQ(
        TestSupport::RunProcess({"ffprobe", "-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames",
                                 "-of", "default=noprint_wrappers=1", (folder.Path() / "part.avi").string()},
                                probe),
        0)
        << probe;
    EXPECT_NE(probe.find("nb_read_frames=5"), std::string::npos) << probe;

    // A movie that cannot be opened is reported and nothing plays.
    Jov3DTest::ScriptedMessagesScope shown;
    EXPECT_FALSE(player->StartMovie(1, (folder.Path() / "missing" / "x.avi").string(), 1, 20));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(shown->shown.size(), 1u);
}

// "<" and ">" move the assembly by one step, the spin and the slider with it; the spin follows
// the slider; the play buttons show their pictures.
TEST_F(PlayerForm, TheArrowButtonsStepByOneAndThePlayButtonsShowPictures)
{
    Build(4);
    auto* back = Get<QPushButton>(CFormViewPlayer::ID_TO_START);
    auto* next = Get<QPushButton>(CFormViewPlayer::ID_TO_END);
    auto* spin = Get<QSpinBox>(CFormViewPlayer::ID_STEP);
    auto* slider = Get<QSlider>(CFormViewPlayer::ID_SLIDER);
    struct Click
    {
        QPushButton* button;
        int step;
    };
    // The third and fourth clicks on next both expect step 3, and the last two on back both expect
    // 0: a click at either end leaves the step where it is.
    const Click clicks[] = {{next, 1}, {next, 2}, {next, 3}, {next, 3}, {back, 2}, {back, 1}, {back, 0}, {back, 0}};
    for (const Click& c : clicks)
    {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(player->GetCurrentStep(), c.step);
        EXPECT_EQ(spin->value(), c.step);
        EXPECT_EQ(Animation().GetPos(), c.step * 100);
        EXPECT_EQ(slider->value(), Animation().GetCurrentPos());
    }
    // Half-way through 300 frames is frame 150, in the middle of step 1. Back then goes to the
    // start of that same step, frame 100, and not to step 0.
    slider->setValue(slider->maximum() / 2);
    EXPECT_EQ(spin->value(), 1) << "half-way through three steps";
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(spin->value(), 1);
    EXPECT_EQ(Animation().GetPos(), 100);

    // Each picture covers part of its button; play backwards is play mirrored.
    std::map<int, QImage> pictures;
    for (int id : {CFormViewPlayer::ID_BACKWARD, CFormViewPlayer::ID_FORWARD, CFormViewPlayer::ID_PAUSE})
    {
        QWidget* button = player->Control(id);
        EXPECT_GE(button->width(), 24) << id;
        EXPECT_FALSE(button->toolTip().isEmpty()) << id;
        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A pixel near the left edge at half height stands for the button's own background, away
        // from the picture in the middle. A pixel counts as marked when its grey value differs
        // from it by more than 60.
        const QRgb ground = image.pixel(2, image.height() / 2);
        int marked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                marked += std::abs(qGray(image.pixel(x, y)) - qGray(ground)) > 60 ? 1 : 0;
        // More than a twenty-fifth of the area must be marked: a 24 by 24 button has 576 pixels,
        // so at least 24 of them.
        EXPECT_GT(marked, image.width() * image.height() / 25) << id;
        pictures[id] = image;
    }
    const QImage& forward = pictures[CFormViewPlayer::ID_FORWARD];
    const QImage& backward = pictures[CFormViewPlayer::ID_BACKWARD];
    // distance reads both images with the first one's coordinates, so different sizes would read
    // outside the second.
    ASSERT_EQ(forward.size(), backward.size());
    const auto distance = [](const QImage& a, const QImage& b) {
        long long sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return sum;
    };
    // The mirrored picture need not match exactly, as button edges and smoothing may differ a
    // little; it must be over four times closer than the unmirrored one. Two identical pictures
    // fail too, since their distance is 0 and nothing is less than 0.
    EXPECT_LT(distance(forward, backward.mirrored(true, false)), distance(forward, backward) / 4);
}
