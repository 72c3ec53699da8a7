/*
 * Runs a CPersistentFrame against the "Windows Size" section of a test profile, where Rect holds
 * left, top, right and bottom as text and Icon and Max hold the minimized and maximized flags. For
 * reading, the entries are written first and ActivateFrame then applies them to the new frame. For
 * writing, the frame is destroyed in an inner scope and the entries are read afterwards. ParseRect
 * and FormatRect are also called directly, to check the text form without a window.
 */
#include "AppFixture.h"

#include <App/CPersistentFrame.h>

using namespace AppTest;

namespace
{
class PersistentFrame : public AppTestBase
{
};
} // namespace

TEST_F(PersistentFrame, TheFirstActivationTakesTheStoredRectangleAndState)
{
    struct Case
    {
        const char* rect;
        int icon, max;
        Qt::WindowStates state;
        QRect normal;
    };
    // The text holds edges while QRect takes a width and height: "-008 0020 0500 0400" gives 500 -
    // (-8) = 508 by 400 - 20 = 380.
    const Case cases[] = {
        {"0100 0100 1000 0800", 0, 1, Qt::WindowMaximized, QRect(100, 100, 900, 700)},
        {"0100 0100 1000 0800", 1, 1, Qt::WindowMinimized | Qt::WindowMaximized, QRect(100, 100, 900, 700)},
        {"0100 0100 1000 0800", 1, 0, Qt::WindowMinimized, QRect(100, 100, 900, 700)},
        {"-008 0020 0500 0400", 0, 0, Qt::WindowNoState, QRect(-8, 20, 508, 380)},
        // Fields wider than four characters are read whole.
        {"10000 0020 12000 0400", 0, 0, Qt::WindowNoState, QRect(10000, 20, 2000, 380)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rect);
        Profile::CProfile& settings = UseProfile();
        settings.WriteProfileString("Windows Size", "Rect", c.rect);
        settings.WriteProfileInt("Windows Size", "Icon", c.icon);
        settings.WriteProfileInt("Windows Size", "Max", c.max);
        CPersistentFrame frame;
        frame.ActivateFrame();
        EXPECT_EQ(frame.windowState(), c.state);
        // While minimized or maximized, geometry() is not the restored rectangle, so
        // normalGeometry() is compared instead.
        EXPECT_EQ(frame.isMaximized() || frame.isMinimized() ? frame.normalGeometry() : frame.geometry(), c.normal);
        // Later activations keep what the frame is.
        frame.setWindowState(Qt::WindowNoState);
        // The profile still holds the case's flags, so a second reading would bring back the
        // minimized or maximized state.
        frame.ActivateFrame();
        EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
    }
}

TEST_F(PersistentFrame, AnEmptyOrUnreadableRectangleLeavesTheFrameItsOwnSize)
{
    for (const char* rect : {"", "0100 0100", "abc"})
    {
        SCOPED_TRACE(rect);
        UseProfile().WriteProfileString("Windows Size", "Rect", rect);
        EXPECT_FALSE(CPersistentFrame::ParseRect(rect).isValid());
        CPersistentFrame frame;
        frame.resize(300, 200);
        frame.ActivateFrame();
        EXPECT_EQ(frame.size(), QSize(300, 200));
    }
}

// What the frame stores when it goes, read back by the next frame.
TEST_F(PersistentFrame, DestroyingTheFrameStoresItsPlacementWithCoordinatesKeptInRange)
{
    struct Case
    {
        QRect normal;
        Qt::WindowStates state;
        const char* rect;
        int icon, max;
    };
    // An edge out of range takes its own default from 0, 0, 640, 480, not the nearest limit: top
    // 12000 and bottom 12100 become 0 and 480, while left -8 and right 592 stay.
    const Case cases[] = {
        {QRect(100, 100, 900, 700), Qt::WindowNoState, "0100 0100 1000 0800", 0, 0},
        {QRect(100, 100, 900, 700), Qt::WindowMaximized, "0100 0100 1000 0800", 0, 1},
        {QRect(100, 100, 900, 700), Qt::WindowMinimized | Qt::WindowMaximized, "0100 0100 1000 0800", 1, 1},
        {QRect(100, 100, 900, 700), Qt::WindowMinimized, "0100 0100 1000 0800", 1, 0},
        {QRect(-8, 12000, 600, 100), Qt::WindowNoState, "-008 0000 0592 0480", 0, 0},
        {QRect(-12000, 100, 20000, 100), Qt::WindowNoState, "0000 0100 8000 0200", 0, 0},
        {QRect(10, -12100, 200, 100), Qt::WindowNoState, "0010 0000 0210 0480", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rect);
        Profile::CProfile& settings = UseProfile();
        {
            CPersistentFrame frame;
            // Needed for the destructor to store anything.
            frame.ActivateFrame();
            frame.setWindowState(Qt::WindowNoState);
            // Set while the state is normal, so that it is the normal geometry once c.state
            // applies.
            frame.setGeometry(c.normal);
            frame.setWindowState(c.state);
        }
        const std::string stored = settings.GetProfileString("Windows Size", "Rect", "");
        EXPECT_EQ(stored, c.rect);
        // The default -1 matches no expected flag, so a missing entry fails.
        EXPECT_EQ(settings.GetProfileInt("Windows Size", "Icon", -1), c.icon);
        EXPECT_EQ(settings.GetProfileInt("Windows Size", "Max", -1), c.max);
        EXPECT_TRUE(CPersistentFrame::ParseRect(stored).isValid());
    }
    // Left and right out of range are kept in range too (0 and 640), so the fields always read.
    EXPECT_EQ(CPersistentFrame::FormatRect(QRect(QPoint(-8, 0), QPoint(10099, 479))), "-008 0000 0640 0480");
    // QRect's corner points are inclusive: the stored right edge 640 reads back as 639.
    EXPECT_EQ(CPersistentFrame::ParseRect("-008 0000 0640 0480"), QRect(QPoint(-8, 0), QPoint(639, 479)));
}

TEST_F(PersistentFrame, AFrameNeverActivatedStoresNothing)
{
    Profile::CProfile& settings = UseProfile();
    {
        CPersistentFrame frame;
    }
    EXPECT_EQ(settings.GetProfileString("Windows Size", "Rect", "none"), "none");
}
