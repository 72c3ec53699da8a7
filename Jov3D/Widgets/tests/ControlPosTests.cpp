/*
 * Tests how registered controls move or stretch when their parent changes size, and that an empty
 * area widget keeps its colour and stays without text. The fixture places a control at (100, 50)
 * in a parent of 300 by 200 and uses that size as both the last known and the minimum size.
 * ResizeParent then applies a new size, and the tests compare the control's geometry.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ControlPos.h>
#include <Jov3DWidgets/CtrlReferentialPos.h>

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace
{
class ControlPosTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // The parent must be declared before the control, because its address is used here. It also
    // owns the control and deletes it.
    ControlPosTest() : control(new QWidget(&parent))
    {
        parent.resize(300, 200);
        control->setGeometry(100, 50, 40, 20);
        anchors.m_pParent = &parent;
        anchors.m_nOldParentWidth = anchors.m_nMinParentWidth = 300;
        anchors.m_nOldParentHeight = anchors.m_nMinParentHeight = 200;
    }

    void ResizeParent(int width, int height)
    {
        parent.resize(width, height);
        // MoveControls works from the difference between the stored parent size and the present
        // one, so it has to follow the resize.
        anchors.MoveControls();
    }

    QWidget parent;
    QWidget* control;
    CControlPos anchors;
};

TEST_F(ControlPosTest, BelowTheMinimumTheControlsStayWhereTheyWere)
{
    anchors.AddControl(control, CControlPos::kMoveRight);
    ResizeParent(250, 200);
    EXPECT_EQ(control->geometry(), QRect(100, 50, 40, 20));
    // The true width is stored even below the minimum. The next step still counts from 300, so
    // growing to 320 shifts the control by 20 and not by 70.
    EXPECT_EQ(anchors.m_nOldParentWidth, 250);
    ResizeParent(320, 200);
    EXPECT_EQ(control->geometry(), QRect(120, 50, 40, 20));
}

TEST_F(ControlPosTest, WithoutMinimumEveryChangeShiftsByTheDifference)
{
    anchors.m_bNoMinimum = true;
    anchors.AddControl(control, CControlPos::kMoveRight | CControlPos::kStretchDown);
    ResizeParent(250, 230);
    // The width shrinks by 50 and the height grows by 30, so x goes from 100 to 50 and the height
    // from 20 to 50. The second resize undoes the height and moves x by 70.
    EXPECT_EQ(control->geometry(), QRect(50, 50, 40, 50));
    ResizeParent(320, 200);
    EXPECT_EQ(control->geometry(), QRect(120, 50, 40, 20));
}

TEST_F(ControlPosTest, FlagsCombine)
{
    struct Case
    {
        int flags;
        QRect moved;
    };
    // The parent grows by 30 across and 10 down.
    const Case cases[] = {
        {CControlPos::kMoveRight, QRect(130, 50, 40, 20)},
        {CControlPos::kMoveDown, QRect(100, 60, 40, 20)},
        {CControlPos::kStretchRight, QRect(100, 50, 70, 20)},
        {CControlPos::kStretchDown, QRect(100, 50, 40, 30)},
        {CControlPos::kStretchRight | CControlPos::kStretchDown, QRect(100, 50, 70, 30)},
        // The top moves by 10 and the bottom by 20.
        {CControlPos::kMoveDown | CControlPos::kStretchDown, QRect(100, 60, 40, 30)},
    };
    for (const Case& c : cases)
    {
        parent.resize(300, 200);
        // Takes the restored 300 by 200 as the new starting size, so that going back from the last
        // case is not counted as a change.
        anchors.UpdateParentSize();
        anchors.RemoveAllControls();
        control->setGeometry(100, 50, 40, 20);
        ASSERT_TRUE(anchors.AddControl(control, c.flags));
        ResizeParent(330, 210);
        EXPECT_EQ(control->geometry(), c.moved) << c.flags;
    }
}

TEST_F(ControlPosTest, WithoutAParentNothingMoves)
{
    CControlPos orphan;
    EXPECT_FALSE(orphan.AddControl(control, CControlPos::kMoveRight));
    orphan.m_nOldParentWidth = 300;
    orphan.MoveControls();
    orphan.UpdateParentSize();
    // Without a parent there is no size to read, and the stored one is kept.
    EXPECT_EQ(orphan.m_nOldParentWidth, 300);
    EXPECT_EQ(orphan.ControlCount(), 0u);

    anchors.AddControl(control, CControlPos::kMoveRight);
    anchors.m_pParent = nullptr;
    parent.resize(400, 200);
    anchors.MoveControls();
    EXPECT_EQ(control->geometry(), QRect(100, 50, 40, 20));
    // The resize was not recorded either, as the parent was detached before MoveControls ran.
    EXPECT_EQ(anchors.m_nOldParentWidth, 300);
}

TEST_F(ControlPosTest, AControlThatIsGoneIsSkipped)
{
    auto* other = new QWidget(&parent);
    other->setGeometry(10, 10, 5, 5);
    // Registered first, so the deleted control is met before the live one, which must still move
    // by 10.
    anchors.AddControl(other, CControlPos::kMoveRight);
    anchors.AddControl(control, CControlPos::kMoveRight);
    delete other;
    ResizeParent(310, 200);
    EXPECT_EQ(control->geometry(), QRect(110, 50, 40, 20));
}

TEST(CtrlReferentialPos, IsAnEmptyAreaOnTheWindowColour)
{
    Jov3DWidgetsTest::EnsureApplication();
    CCtrlReferentialPos area;
    area.resize(30, 20);
    const QImage picture = area.grab().toImage();
    EXPECT_EQ(picture.pixelColor(15, 10).rgb(), area.palette().color(QPalette::Base).rgb());
    QTest::mouseClick(&area, Qt::LeftButton);
    EXPECT_TRUE(area.text().isEmpty());
}
} // namespace
