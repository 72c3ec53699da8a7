/*
 * Checks the splash window from its start to its stop, then the figures and the version line of
 * the about box. The splash tests hand a window to a CSplashLauncher, which owns it from then on,
 * and compare what the launcher reports with the top-level widgets really visible. The about tests
 * feed in fixed figures and version values, so the expected texts do not depend on the machine;
 * one last check reads the machine's own figures.
 */
#include "AppFixture.h"

#include <App/CAboutDlg.h>
#include <App/CJovGEOMApp.h>
#include <App/CMySplashWnd.h>

#include <Services/LanguageLibrary.h>

#include <QApplication>
#include <QMainWindow>

using namespace AppTest;

namespace
{
class SplashAbout : public AppTestBase
{
};

// The cast also accepts classes derived from CSplashWnd, so the program's own CMySplashWnd is
// found too.
CSplashWnd* ShownSplash()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<CSplashWnd*>(widget); splash != nullptr && splash->isVisible())
            return splash;
    return nullptr;
}
} // namespace

// The picture's ground (251, 176, 76) is see-through, the panel is not; the user cannot close
// the splash, the launcher can, and only once.
TEST_F(SplashAbout, TheProgramsPictureShowsWithItsGroundSeeThroughUntilTheLauncherStopsIt)
{
    CSplashLauncher launcher;
    EXPECT_FALSE(launcher.StopSplashThread()) << "nothing started";
    ASSERT_TRUE(launcher.StartSplashThread(std::make_unique<CMySplashWnd>()));
    // A borrowed pointer: the launcher owns the window, and after the stop below it must not be
    // used any more.
    CSplashWnd* splash = launcher.GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(ShownSplash(), splash);
    EXPECT_EQ(splash->size(), QSize(400, 240));
    EXPECT_FALSE(splash->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(splash->mask().contains(QPoint(200, 30)));
    // QWidget::close returns false when the widget refuses the close event, and the window then
    // stays up.
    EXPECT_FALSE(splash->close());
    EXPECT_TRUE(splash->isVisible());

    QMainWindow main;
    main.show();
    EXPECT_TRUE(launcher.StopSplashThread(&main));
    EXPECT_EQ(ShownSplash(), nullptr);
    EXPECT_EQ(launcher.GetSplash(), nullptr);
    EXPECT_FALSE(launcher.StopSplashThread());
}

TEST_F(SplashAbout, APictureThatDoesNotLoadGivesNoWindowButStartAndStopSucceed)
{
    CSplashLauncher launcher;
    auto splash = std::make_unique<CSplashWnd>();
    splash->SetResourceName(":/JovGEOMApp/bitmaps/none.png");
    EXPECT_TRUE(launcher.StartSplashThread(std::move(splash)));
    EXPECT_EQ(launcher.GetSplash(), nullptr);
    EXPECT_EQ(ShownSplash(), nullptr);
    // True although no window was ever shown: a start counts as started even when its picture
    // fails, unlike the stop before any start in the test above.
    EXPECT_TRUE(launcher.StopSplashThread());
}

// Free space is counted in 64 bits: 8 GB free is 8388608 KB, not what is left after a wrap at 4 GB.
TEST_F(SplashAbout, TheAboutBoxShowsTheVersionTheMemoryAndTheFreeSpaceInKilobytes)
{
    // 2097152 blocks of 4096 bytes are 8589934592 bytes, or 8388608 KB. In the next check the
    // result itself, 2^33, no longer fits in 32 bits, and in the last one 512 bytes round down to
    // 0.
    EXPECT_EQ(CAboutDlg::FreeKilobytes(2097152, 4096), 8388608u);
    EXPECT_EQ(CAboutDlg::FreeKilobytes(1ull << 33, 1024), 1ull << 33);
    EXPECT_EQ(CAboutDlg::FreeKilobytes(1, 512), 0u);

    CAboutDlg about;
    about.text = "JovGEOM version 10.0.0.0";
    // Text and figures are set before OnInitDialog, after which the labels are read.
    about.SetSystemFigures({16777216, 8388608, "/work"});
    about.OnInitDialog();
    EXPECT_EQ(about.LabelText(1013), "JovGEOM version 10.0.0.0");
    EXPECT_EQ(about.LabelText(1000), "Physical memory: 16777216 KB");
    EXPECT_EQ(about.LabelText(1001), "Free space on /work: 8388608 KB");

    CAboutDlg unknown;
    // An unknown free space shows a sentence from the language library in place of a number.
    unknown.SetSystemFigures({std::nullopt, std::nullopt, "/work"});
    unknown.OnInitDialog();
    EXPECT_EQ(unknown.LabelText(1001).toStdString(), LanguageLibrary::GetText(113));

    // The machine's own figures are read.
    const CAboutDlg::SystemFigures own = CAboutDlg::QuerySystemFigures(home.Path());
    // An unread figure counts as 0 and fails. Free space only has to be present, since a full disk
    // may rightly report 0.
    EXPECT_GT(own.totalMemoryKilobytes.value_or(0), 0u);
    EXPECT_TRUE(own.freeKilobytes.has_value());
}

TEST_F(SplashAbout, TheVersionLineIsText3070AndTheProductVersionOrNothingWithoutVersionValues)
{
    CFileVersionInfo none;
    none.Load();
    EXPECT_EQ(CJovGEOMApp::AboutText(none), "");

    ProgramVersionValues values;
    values.translations = {0x000004b0u};
    values.strings = {{VersionValueKey(0x000004b0u, "ProductVersion"), "10.2.0.7"},
                      {VersionValueKey(0x040904b0u, "ProductVersion"), "other translation"}};
    CFileVersionInfo version;
    ASSERT_TRUE(version.Load(&values));
    EXPECT_EQ(CJovGEOMApp::AboutText(version), "JovGEOM version 10.2.0.7");
}
