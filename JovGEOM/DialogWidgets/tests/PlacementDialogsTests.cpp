// The imposition and pose placement dialogs driven through their controls, on a model square of
// group 1 (0..10) and its poses.
#include <DialogWidgets/PlacementDialogs.h>

#include "DialogTestSupport.h"

#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds a settings file, a base and a message recorder for each test, and makes the first two the
// program's current ones while the test runs. The declaration order matters: the profile's path
// comes from dir.
class PlacementDialog : public ::testing::Test
{
protected:
    PlacementDialog()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
        GestBddAttachBase(&base);
        AddSquare(0, 0, 10, 1);
    }
    ~PlacementDialog() override
    {
        // This body runs before the members are destroyed, so the program is never left pointing
        // at a dead base or profile.
        GestBddDetachBase();
        SetProgramProfile(nullptr);
    }

    void AddSquare(float x0, float y0, float size, uint8_t group)
    {
        const float x1 = x0 + size, y1 = y0 + size;
        // The first corner is repeated at the end, so that side i always runs from corner i to
        // corner i + 1, the closing side included.
        const float corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (int i = 0; i < 4; ++i)
        {
            float angle = 0, length = 0;
            GetSegmentAngleLength(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1], &angle, &length);
            // A segment is given by its middle, angle and half length: the side from (0,0) to
            // (10,0) becomes centre (5,0) and half length 5.
            base.AddEntity(new CBddSeg((corners[i][0] + corners[i + 1][0]) / 2, (corners[i][1] + corners[i + 1][1]) / 2,
                                       angle, length / 2, 0, CListAsso(), 1, LineTypes::Cut, group, -1, -1));
        }
    }
    CBddPose* AddPose(float x, float y, float angle = 0)
    {
        auto* pose = new CBddPose(x, y, angle, 1.0f, 0, CListAsso(), 1, LineType(0), 1, x, y, 0);
        base.AddEntity(pose);
        return pose;
    }
    std::vector<CBddPose*> LivePoses()
    {
        std::vector<CBddPose*> poses;
        // Keys run from 1 up to and including GetCount. Erased poses are filtered out, so a pose
        // that was added and then removed is not counted.
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            if (auto* pose = dynamic_cast<CBddPose*>(base.GetEntityAt(key)); pose && !pose->IsErased())
                poses.push_back(pose);
        return poses;
    }
    std::string Setting(const char* section, const char* key)
    {
        return profile.GetProfileString(section, key, "<none>");
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    CSuperBase base;
    CEG engine;
    // Answers message boxes with IDOK and records them, so a refusal does not stop the test
    // waiting for a user.
    TestSupport::MessageRecorder boxes{IDOK};
};

// isVisibleTo asks whether the widget would show when the dialog does, so it does not depend on
// the dialog being on screen. The id must be that of an existing child.
bool Shown(QWidget* dialog, const char* id) { return dialog->findChild<QWidget*>(id)->isVisibleTo(dialog); }
} // namespace

TEST_F(PlacementDialog, StepAndRepeatChecksOnlyTheCurrentWay)
{
    QtImpositionDialogs dialogs(nullptr);
    StepAndRepeatSettings settings;
    std::vector<bool> states;
    // Set up before the dialog opens, because the modal call below does not return until the
    // dialog closes. The checks made inside are collected in states and compared afterwards.
    WhenModal([&](QWidget* top) {
        states.push_back(Shown(top, "1017") && !Shown(top, "1021") && !Shown(top, "1024") && !Shown(top, "1250"));
        // An invalid count keeps way 1.
        Control<QLineEdit>(top, "1017")->setText("two");
        Control<QRadioButton>(top, "1030")->click();
        // Leaving way 1 checks its fields first: "two" is refused, radio button 1029 is checked
        // again and the fields of way 1 stay.
        states.push_back(Control<QRadioButton>(top, "1029")->isChecked() && Shown(top, "1017"));
        Control<QLineEdit>(top, "1017")->setText("4");
        Control<QLineEdit>(top, "1018")->setText("3");
        Control<QRadioButton>(top, "1030")->click();
        states.push_back(Shown(top, "1021") && Shown(top, "1035") && !Shown(top, "1017"));
        // A way-3 field is not looked at while way 2 is chosen.
        Control<QLineEdit>(top, "1024")->setText("wide");
        Control<QLineEdit>(top, "1021")->setText("700");
        Control<QLineEdit>(top, "1022")->setText("500");
        Control<QLineEdit>(top, "1026")->setText("2.5");
        Control<QCheckBox>(top, "1023")->click();
        // Check box 1250 was hidden at the start; it appears once head to tail, 1023, is checked.
        states.push_back(Shown(top, "1250"));
        Control<QCheckBox>(top, "1250")->click();
        // Button ids are the dialog results: "1" is OK and "2" is Cancel.
        Click(top, "1");
    });
    ASSERT_TRUE(dialogs.AskStepAndRepeat(nullptr, settings));
    EXPECT_EQ(states, (std::vector<bool>{true, true, true, true}));
    // The one message is for "two"; "wide" in a field of way 3 raised none.
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(settings.mode, 2);
    EXPECT_EQ(settings.group, 1);
    EXPECT_TRUE(settings.headToTail);
    EXPECT_TRUE(settings.extraGapOnTurnedRows);
    // The counts typed in way 1 are returned too, though way 2 was chosen.
    EXPECT_EQ(settings.columns, 4);
    EXPECT_EQ(settings.rows, 3);
    EXPECT_FLOAT_EQ(settings.spacingX, 2.5f);
    EXPECT_FLOAT_EQ(settings.fillWidth, 700.0f);
    EXPECT_FLOAT_EQ(settings.fillHeight, 500.0f);
    EXPECT_FLOAT_EQ(settings.pitchWidth, 0.0f);
}

TEST_F(PlacementDialog, StepAndRepeatRefusesNegativeAndOversizedValues)
{
    // A negative count, a count one above the largest 32-bit integer (2147483647), and a spacing
    // beyond the range of a float, about 3.4e38. The last goes into the spacing field, the others
    // into the column count.
    for (const char* typed : {"-1", "2147483648", "1e40"})
    {
        CRepXY dialog(nullptr);
        bool open = false;
        WhenModal([&](QWidget* top) {
            Control<QLineEdit>(top, std::string(typed) == "1e40" ? "1026" : "1017")->setText(typed);
            Click(top, "1");
            // OK must have left the dialog open. The Cancel that follows closes it, so the modal
            // call can return.
            open = top->isVisible();
            Click(top, "2");
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << typed;
        EXPECT_TRUE(open) << typed;
    }
}

TEST_F(PlacementDialog, OverlapParametersShowTheStoredTextsAndStoreWholeNumbers)
{
    struct Case
    {
        int32_t poses;
        bool spacingX, spacingY, picture;
    };
    // The number of poses decides what is shown: one pose has both spacings, two have the X
    // spacing and the picture, three only the picture.
    for (const Case& c : {Case{1, true, true, false}, Case{2, true, false, true}, Case{3, false, false, true}})
    {
        CDlgOverlapParameters dialog(nullptr);
        dialog.poseCount = c.poses;
        dialog.group = 1;
        std::vector<std::string> texts;
        bool spacingX = false, spacingY = false, picture = false;
        WhenModal([&](QWidget* top) {
            for (const char* id : {"1586", "1587", "1591", "1592", "1593"})
                texts.push_back(EditText(top, id));
            spacingX = Shown(top, "1591") && Shown(top, "1589");
            spacingY = Shown(top, "1592") && Shown(top, "1590");
            picture = Shown(top, "1615");
            Control<QLineEdit>(top, "1591")->setText("2.6");
            // Only the first case presses OK and checks the texts, while the settings file is
            // still empty; the texts are therefore the defaults. The later cases look only at what
            // is visible.
            Click(top, c.poses == 1 ? "1" : "2");
        });
        const int32_t result = dialog.DoModal();
        if (c.poses == 1)
        {
            EXPECT_EQ(texts, (std::vector<std::string>{"2000.", "2000.", "0.", "0.", "1"}));
            ASSERT_EQ(result, IDOK);
            // The dialog keeps the 2.6 as typed, but the settings file gets the nearest whole
            // number, 3, and not the cut-off 2.
            EXPECT_FLOAT_EQ(dialog.spacingX, 2.6f);
            EXPECT_EQ(Setting("POSES", "ESPACEX"), "3");
            EXPECT_EQ(Setting("POSES", "FORMATX"), "2000");
        }
        EXPECT_EQ(spacingX, c.spacingX) << c.poses;
        EXPECT_EQ(spacingY, c.spacingY) << c.poses;
        EXPECT_EQ(picture, c.picture) << c.poses;
    }
}

TEST_F(PlacementDialog, DisplacementShowsTheDirectionsWithAContactAndMovesAtOnce)
{
    // Poses at 50 and 80: the first meets the model on its left and the other pose on its right.
    CBddPose* pose = AddPose(50, 0);
    AddPose(80, 0);
    QtPosePlacementDialogs dialogs(nullptr);
    std::vector<bool> shown;
    float afterLeft = 0;
    WhenModal([&](QWidget* top) {
        // All squares lie between y = 0 and 10, so nothing can be met above or below and those two
        // buttons stay hidden.
        for (const char* id : {"1343", "1594", "1595", "1596"})
            shown.push_back(Shown(top, id));
        Control<QLineEdit>(top, "1597")->setText("0");
        Click(top, "1343");
        afterLeft = pose->GetPositionX();
        Control<QLineEdit>(top, "1597")->setText("3");
        Click(top, "2");
    });
    EXPECT_TRUE(dialogs.RunDisplacementByContact(nullptr, &base, pose, 1));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    // With a gap of 0 the pose goes left until it touches the model, whose right side is at x =
    // 10.
    EXPECT_FLOAT_EQ(afterLeft, 10.0f);
    EXPECT_FLOAT_EQ(pose->GetPositionX(), 10.0f) << "Cancel keeps the move";
    // Neither the move nor the cancelled 3 is stored. The result is still true, since it tells
    // whether the pose moved and not which button closed the dialog.
    EXPECT_EQ(Setting("IMPOSITION", "space"), "<none>");

    // OK stores the gap; no move: the dialog reports no change.
    WhenModal([&](QWidget* top) { Click(top, "1"); });
    EXPECT_FALSE(dialogs.RunDisplacementByContact(nullptr, &base, pose, 1));
    // The default gap, 5, shows that the 3 typed before Cancel was forgotten.
    EXPECT_EQ(Setting("IMPOSITION", "space"), "5.000000");
}

TEST_F(PlacementDialog, NearestPoseAddsOnePerClickAndRemovesOnlyTheLast)
{
    const float box[4] = {0, 0, 10, 10};
    QtPosePlacementDialogs dialogs(nullptr);
    std::vector<bool> removable;
    WhenModal([&](QWidget* top) {
        // In this dialog 1343 removes the last pose; in the displacement dialog the same id moves
        // left.
        removable.push_back(Control<QPushButton>(top, "1343")->isEnabled());
        for (const char* side : {"1594", "1617", "1344"})
            Click(top, side);
        removable.push_back(Control<QPushButton>(top, "1343")->isEnabled());
        Click(top, "1343");
        // Disabled again though two poses remain: only the pose added last can be taken back, and
        // only once.
        removable.push_back(Control<QPushButton>(top, "1343")->isEnabled());
        Click(top, "2");
    });
    EXPECT_TRUE(dialogs.RunNearestPoseCreation(nullptr, &engine, &base, box, 1, false));
    EXPECT_EQ(removable, (std::vector<bool>{false, true, false}));
    const std::vector<CBddPose*> poses = LivePoses();
    // Three were added and the third removed. Cancel keeps the other two, and the call reports a
    // change.
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_FLOAT_EQ(poses[0]->GetAngle(), 0.0f);
    // The model ends at x = 10, and 10 + 5 = 15.
    EXPECT_FLOAT_EQ(poses[0]->GetPositionX(), 15.0f) << "right of the model, the default spacing 5";
    EXPECT_FLOAT_EQ(poses[1]->GetPositionY(), 15.0f) << "above it";
    EXPECT_EQ(Setting("IMPOSITION", "space"), "<none>");

    CDlgNearestPoseCreation turned(nullptr);
    turned.referenceTurned = 1;
    // With a turned reference the side codes swap in pairs, 0 with 1 and 2 with 3.
    EXPECT_EQ(turned.SideCode(0), 1);
    EXPECT_EQ(turned.SideCode(1), 0);
    EXPECT_EQ(turned.SideCode(2), 3);
    EXPECT_EQ(turned.SideCode(3), 2);
}
