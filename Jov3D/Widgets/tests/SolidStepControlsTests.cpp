/*
 * Checks the controls for the steps of a solid: the position list, the rotation dialog and the
 * movie dialog. The list turns a position into cell texts and reads edited cells back, with a
 * column layout that depends on whether the solid has a fold status. The rotation dialog keeps
 * three angles and a quaternion in step, and the movie dialog goes from settings to controls and
 * back on accept. Both dialogs take their input before InitDialog, which fills the controls from
 * it.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/DlgEditSolidRotations.h>
#include <Jov3DWidgets/DlgGenerateMovieFile.h>
#include <Jov3DWidgets/ListCtrlStepPosition.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <JovFactory/JovPositionLink.h>

#include <JovBasics/TransformationHelpers.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

namespace
{
using JovEntities::JovPosition;
using JovEntities::JovPositionLink;

// Semicolons separate the columns and each starts with its caption. The position in the string is
// the column number used below: here Fold % is 5 and Visible is 6, whereas without the fold column
// Visible moves to 5.
const char* const kFoldColumns =
    "#,35,1,0,1;x,50,1,1,2;y,50,1,1,2;z,50,1,1,2;Quat,95,1,0,5;Fold %,52,1,1,2;Visible,48,1,1,0";
const char* const kRigidColumns = "#,35,1,0,1;x,50,1,1,2;y,50,1,1,2;z,50,1,1,2;Quat,95,1,0,5;Visible,50,1,1,0";

// Builds a step with a default quaternion. The fold status is a fraction, shown as a percentage in
// the list, and the visibility numbers 0, 1 and 2 appear there as N, Y and T.
JovPositionLink At(double x, double y, double z, int visibility, double fold)
{
    return JovPosition(Point_3(x, y, z), _3dmath::unitquaternion(),
                       static_cast<JovPosition::eVisibilityStatus>(visibility), fold);
}
} // namespace

TEST(StepPositionList, CoordinatesLoseTrailingZerosAndTheirPoint)
{
    const struct
    {
        double value;
        // Only zeros behind the point are dropped, so 10 keeps its own. -3.0004 loses its fourth
        // decimal first, then the zeros and the point.
        const char* text;
    } cases[] = {{2.0, "2"}, {0.125, "0.125"}, {10.0, "10"}, {12.5, "12.5"}, {-3.0004, "-3"}, {0.0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CListCtrlStepPosition::FormatCoordinate(c.value), c.text) << c.value;
}

TEST(StepPositionList, RowsShowAndReadBackWithAndWithoutTheFoldColumn)
{
    Jov3DWidgetsTest::EnsureApplication();
    CListCtrlStepPosition list;
    list.SetColumnHeader(QString::fromLatin1(kFoldColumns));
    // Rows must exist before SetRow, which ignores an index beyond the list.
    list.ResetRows(3);
    list.SetRow(1, At(12.5, 3, -0.25, 2, 0.4));
    EXPECT_EQ(list.GetItemText(1, 0), "1");
    EXPECT_EQ(list.GetItemText(1, 1), "12.5");
    EXPECT_EQ(list.GetItemText(1, 2), "3");
    EXPECT_EQ(list.GetItemText(1, 3), "-0.25");
    EXPECT_EQ(list.GetItemText(1, 4).toStdString(), _3dmath::unitquaternion().toString());
    EXPECT_EQ(list.GetItemText(1, 5), "40");
    EXPECT_EQ(list.GetItemText(1, 6), "T");
    // An unreadable coordinate reads back as 0; it does not keep the 9 that the target position
    // holds.
    list.SetItemText(1, 1, "not a number");
    list.SetItemText(1, 5, "75");
    // Starts with values that differ from the row, so a field that ReadRow skips is noticed.
    JovPositionLink back = At(9, 9, 9, 1, 0);
    list.ReadRow(1, back);
    EXPECT_DOUBLE_EQ(CGAL::to_double(back.Point().x()), 0);
    EXPECT_DOUBLE_EQ(CGAL::to_double(back.Point().z()), -0.25);
    EXPECT_DOUBLE_EQ(back.GetFoldStatus(), 0.75);
    EXPECT_EQ(back.GetVisibilityStatus(), 2);

    // A rigid solid: six columns, the visibility in column 5 and the fold status kept.
    list.SetColumnHeader(QString::fromLatin1(kRigidColumns));
    list.ResetRows(1);
    list.SetRow(0, At(1, 2, 3, 0, 0.5));
    EXPECT_EQ(list.GetItemText(0, 5), "N");
    const struct
    {
        // N is looked for before T, as TN gives 0, and a text with neither of them counts as
        // visible.
        const char* text;
        int visibility;
    } codes[] = {{"N", 0}, {"Y", 1}, {"T", 2}, {"?", 1}, {"TN", 0}};
    for (const auto& c : codes)
    {
        list.SetItemText(0, 5, QString::fromLatin1(c.text));
        // There is no fold column to read, so ReadRow must leave the 0.3 of the passed position
        // alone.
        JovPositionLink read = At(0, 0, 0, 1, 0.3);
        list.ReadRow(0, read);
        EXPECT_EQ(read.GetVisibilityStatus(), c.visibility) << c.text;
        EXPECT_DOUBLE_EQ(read.GetFoldStatus(), 0.3);
    }
}

TEST(StepPositionList, TheRowAfterALinkedStepIsGreyAndRowZeroNever)
{
    Jov3DWidgetsTest::EnsureApplication();
    CListCtrlStepPosition list;
    list.SetColumnHeader(QString::fromLatin1(kRigidColumns));
    list.ResetRows(3);
    JovPositionLink linked = At(0, 0, 0, 1, 0);
    linked.SetLink(1, 2, 0, 0);
    list.SetRow(0, linked);
    // Row 1 is itself unlinked, yet it stays grey: the state comes from the link of the row above.
    list.SetRow(1, At(0, 0, 0, 1, 0));
    EXPECT_FALSE(list.IsRowGreyed(0));
    EXPECT_TRUE(list.IsRowGreyed(1));
    EXPECT_FALSE(list.IsRowGreyed(2));
    // A rebuilt list starts unlinked; rows beyond the list are left alone.
    list.SetRow(7, linked);
    list.ResetRows(3);
    EXPECT_FALSE(list.IsRowGreyed(1));
}

TEST(EditSolidRotations, AnglesShowTheQuaternionAndEditsRebuildIt)
{
    Jov3DWidgetsTest::EnsureApplication();
    // The angles are in degrees, one for each axis in the order of the dialog's three fields.
    const Aff_transformation_3 turn =
        JovBasics::TransformationHelpers::EulerAnglesToTransformation(CGAL::ORIGIN, Vector_3(30, -20, 90));
    CDlgEditSolidRotations dialog;
    dialog.SetQuaternion(JovEntities::JovPositionBase::TransformationToQuaternion(turn));
    dialog.InitDialog();
    EXPECT_NEAR(dialog.Angle(0)->GetValue(), 30, 0.05);
    EXPECT_NEAR(dialog.Angle(1)->GetValue(), -20, 0.05);
    EXPECT_NEAR(dialog.Angle(2)->GetValue(), 90, 0.05);
    EXPECT_EQ(dialog.QuaternionText()->text().toStdString(), dialog.GetQuaternion().toString());

    // A half turn about Z.
    dialog.Angle(0)->SetValue(0);
    dialog.Angle(1)->SetValue(0);
    dialog.Angle(2)->SetValue(180);
    const Aff_transformation_3 r = JovEntities::JovPositionBase(CGAL::ORIGIN, dialog.GetQuaternion()).Rotation();
    // The result is checked on a point, since a quaternion and its negative describe the same
    // rotation but differ as values. A half turn takes (1,0,0) to (-1,0,0).
    const Point_3 p = r.transform(Point_3(1, 0, 0));
    EXPECT_NEAR(CGAL::to_double(p.x()), -1, 1e-9);
    EXPECT_NEAR(CGAL::to_double(p.y()), 0, 1e-9);
    EXPECT_EQ(dialog.QuaternionText()->text().toStdString(), dialog.GetQuaternion().toString());
}

TEST(GenerateMovieFile, StartsFromTheSettingsAndStoresTheAnswersOnOk)
{
    Jov3DWidgetsTest::EnsureApplication();
    // The values expected below are the defaults for empty settings, so leftovers from another
    // test would break them.
    Jov3DWidgetsTest::ResetSettings();
    CDlgGenerateMovieFile dialog;
    dialog.m_filePath = "/d/box";
    dialog.InitDialog();
    EXPECT_TRUE(dialog.m_launchPlayer);
    EXPECT_EQ(dialog.m_duration, 10);
    EXPECT_EQ(dialog.m_framesPerSecond, 20);
    EXPECT_EQ(dialog.FileEdit()->Edit()->text(), "/d/box");
    EXPECT_FALSE(dialog.Control(CDlgGenerateMovieFile::ID_QUICKTIME)->isEnabled());
    EXPECT_TRUE(dialog.Control(CDlgGenerateMovieFile::ID_WINDOW_SIZE)->isEnabled());
    // A real click, so that the dialog's own handling of the format choice runs and disables the
    // window size control.
    static_cast<QRadioButton*>(dialog.Control(CDlgGenerateMovieFile::ID_AVI))->click();
    EXPECT_FALSE(dialog.Control(CDlgGenerateMovieFile::ID_WINDOW_SIZE)->isEnabled());
    // The spins keep to their ranges.
    auto* duration = static_cast<QSpinBox*>(dialog.Control(CDlgGenerateMovieFile::ID_DURATION));
    auto* rate = static_cast<QSpinBox*>(dialog.Control(CDlgGenerateMovieFile::ID_FRAME_RATE));
    // 900 and 2 are outside the ranges; the spin boxes hold 600 and 5, and these are the values
    // stored on accept.
    duration->setValue(900);
    rate->setValue(2);
    static_cast<QCheckBox*>(dialog.Control(CDlgGenerateMovieFile::ID_LAUNCH))->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.m_format, CDlgGenerateMovieFile::FORMAT_AVI);
    EXPECT_EQ(QSettings().value("Settings/duration").toInt(), 600);
    EXPECT_EQ(QSettings().value("Settings/noFramesPerSec").toInt(), 5);
    EXPECT_EQ(QSettings().value("Settings/launchWMP").toInt(), 0);

    // A new dialog has no answers of its own, so what it shows must come from the settings written
    // by the first.
    CDlgGenerateMovieFile again;
    again.InitDialog();
    EXPECT_FALSE(again.m_launchPlayer);
    EXPECT_EQ(again.m_duration, 600);
}
