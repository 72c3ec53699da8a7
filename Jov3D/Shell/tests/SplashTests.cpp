/*
 * Tests the start-up picture in two ways: through CJov3DApp, which shows it during InitInstance,
 * and as a CSplashWnd made directly. For the program's own start, the pause is replaced by a
 * callback, so the checks run at the moment the splash stands and no time is spent waiting. The
 * direct tests set a picture and options first and then call Create, which loads the picture and
 * makes the window. A splash refuses to close until it is allowed to.
 */
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>
#include <Jov3DShell/SplashWnd.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
class Splash : public ShellTest
{
};

// Searches Qt's list of top-level widgets, so it also finds a splash that the application owns
// privately. Null means that none exists.
CSplashWnd* ShownSplash()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<CSplashWnd*>(widget))
            return splash;
    return nullptr;
}

// sendEvent delivers at once, so the effect can be checked on the next line. The buttons are those
// held after the event: the left one for a press, none for a release. A move has no button of its
// own.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // Taken from the widget's present position, so the same local point gives another global one
    // after a drag.
    const QPoint global = widget.mapToGlobal(local);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}
} // namespace

// The splash stands while start-up pauses, before the main frame is made, and is gone after.
TEST_F(Splash, AStartWithoutAFileShowsTheProgramsPictureForASecond)
{
    CJov3DApp app(programFile);
    std::vector<int> pauses;
    // Runs inside InitInstance. A failed ASSERT here leaves only the callback, and the start goes
    // on.
    app.SetSplashPause([&](int milliseconds) {
        pauses.push_back(milliseconds);
        EXPECT_EQ(app.GetMainFrame(), nullptr);
        CSplashWnd* splash = ShownSplash();
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(splash->size(), QSize(360, 220));
        EXPECT_EQ(splash->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        // The picture's ground (246, 246, 246) in its corners is see-through, its panel is not.
        EXPECT_FALSE(splash->mask().contains(QPoint(2, 2)));
        // This is the middle of the 360 x 220 picture.
        EXPECT_TRUE(splash->mask().contains(QPoint(180, 110)));
        EXPECT_FALSE(splash->close()) << "the user cannot close the splash";
    });
    ASSERT_TRUE(app.InitInstance({}));
    // Comparing the whole list checks the length of the pause and that there was exactly one.
    EXPECT_EQ(pauses, std::vector<int>{CJov3DApp::kSplashMilliseconds});
    EXPECT_EQ(ShownSplash(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    app.ExitInstance(0);
}

TEST_F(Splash, AStartWithAFileShowsNoSplash)
{
    CJov3DApp app(programFile);
    // The opener accepts the path without reading it, so the design need not exist.
    app.SetDocumentOpener([](const std::string&) { return true; });
    int pauses = 0;
    app.SetSplashPause([&](int) { ++pauses; });
    ASSERT_TRUE(app.InitInstance({"/designs/box.des3"}));
    EXPECT_EQ(pauses, 0);
    app.ExitInstance(0);
}

// The colour key is 0x00BBGGRR: pure red is 0x0000FF, and only that colour goes see-through.
TEST_F(Splash, TheTransparentColourOfAPictureFileIsSeeThrough)
{
    // The left 20 columns become red and the right 20 stay blue, so the probes at x = 5 and x = 35
    // below each fall well inside one colour.
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, QColor(255, 0, 0));
    const QString file = QString::fromStdString((home.Path() / "splash picture.png").string());
    ASSERT_TRUE(picture.save(file));

    struct Case
    {
        bool transparent;
        uint32_t colour;
        bool redSeeThrough, blueSeeThrough;
    };
    // The first case never sets its colour. In the last one the colour matches no pixel, so
    // nothing may be cut out.
    const Case cases[] = {{false, 0, false, false},
                          {true, 0x0000FF, true, false},
                          {true, 0xFF0000, false, true},
                          {true, 0xF6F6F6, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        CSplashWnd splash;
        splash.SetFileName(file);
        if (c.transparent)
            splash.SetTransparentColor(c.colour);
        ASSERT_TRUE(splash.Create());
        EXPECT_EQ(splash.size(), QSize(40, 10));
        // Qt returns an empty mask when none is set, which means that the whole widget shows.
        // Without this step an opaque splash would count as see-through everywhere.
        const QRegion shown = splash.mask().isEmpty() ? QRegion(splash.rect()) : splash.mask();
        EXPECT_EQ(!shown.contains(QPoint(5, 5)), c.redSeeThrough);
        EXPECT_EQ(!shown.contains(QPoint(35, 5)), c.blueSeeThrough);
        splash.SetOkToClose(true);
    }
}

TEST_F(Splash, TheUserDragsTheSplashButClosesItOnlyOnceStartUpAllows)
{
    for (bool draggable : {true, false})
    {
        SCOPED_TRACE(draggable);
        auto splash = std::make_unique<CSplashWnd>();
        splash->SetResourceName(CMySplashWnd::kPicture);
        splash->SetDraggable(draggable);
        ASSERT_TRUE(splash->Create());
        const QPoint start = splash->pos();
        SendMouse(*splash, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        // The pointer goes from (10, 10) to (40, 30), so a draggable splash moves by (30, 20).
        SendMouse(*splash, QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
        // After the drag the same local point lies (30, 20) further on the screen; the release
        // must not turn that into a second move.
        SendMouse(*splash, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::NoButton);
        EXPECT_EQ(splash->pos(), draggable ? start + QPoint(30, 20) : start);
        // Moves after the release leave it where it is.
        const QPoint dropped = splash->pos();
        SendMouse(*splash, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton);
        EXPECT_EQ(splash->pos(), dropped);

        // close() returns false when the widget ignores the close event.
        EXPECT_FALSE(splash->close());
        EXPECT_TRUE(splash->isVisible());
        std::unique_ptr<CSplashWnd> held(std::move(splash));
        // Stopping works in spite of the refused close just before. It empties the pointer it is
        // given, and an empty pointer gives false, so a second call does no harm.
        EXPECT_TRUE(StopSplashWnd(held));
        EXPECT_EQ(held, nullptr);
        EXPECT_FALSE(StopSplashWnd(held));
    }
    EXPECT_EQ(ShownSplash(), nullptr);
}

TEST_F(Splash, APictureThatCannotBeLoadedMakesNoWindow)
{
    // One name leads to no resource, the other is a null string.
    for (const QString& name : {QString(":/Jov3DShell/bitmaps/none.png"), QString()})
    {
        CSplashWnd splash;
        splash.SetResourceName(name);
        EXPECT_FALSE(splash.Create());
        EXPECT_FALSE(splash.isVisible());
    }
    CSplashWnd fromFile;
    const std::filesystem::path notAPicture = home.Path() / "not a picture.png";
    // Only the six bytes of a GIF signature, with no image data after them, so the file exists but
    // cannot be decoded.
    WriteProgram(notAPicture, "GIF89a");
    fromFile.SetFileName(QString::fromStdString(notAPicture.string()));
    EXPECT_FALSE(fromFile.Create());
    EXPECT_FALSE(fromFile.isVisible());
}
