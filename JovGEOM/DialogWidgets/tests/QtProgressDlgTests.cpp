/*
 * Drives a progress dialog from its setup to its closing, and checks the Qt window that shows it.
 * The calls go to CProgressDlg, which opens a QtProgressDlg once the Qt windows are installed; the
 * test finds that window among the application's top-level widgets and reads its bar and label.
 * Cancel goes the other way, from a click in the window to CheckCancelButton.
 */
#include <DialogWidgets/QtProgressDlg.h>

#include "DialogTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
QtProgressDlg* OpenWindow()
{
    // The progress dialog is not asked for its window. Hidden ones are skipped, so a null result
    // means that none is open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<QtProgressDlg*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(QtProgressDlg, ShowsTheBarAndReportsCancel)
{
    WidgetApplication();
    InstallQtProgressDialogs();
    {
        CProgressDlg progress;
        progress.SetTitle("Ordering");
        progress.SetRange(0, 4);
        progress.SetStep(1);
        EXPECT_FALSE(progress.CheckCancelButton()) << "never shown";
        ASSERT_TRUE(progress.Create());
        QtProgressDlg* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Ordering");
        progress.StepIt();
        progress.StepIt();
        progress.StepIt();
        EXPECT_EQ(Control<QProgressBar>(window, "bar")->value(), 3);
        EXPECT_EQ(Control<QProgressBar>(window, "bar")->maximum(), 4);
        // Three steps of 1 in a range of 0 to 4 make 75 %.
        EXPECT_EQ(Control<QLabel>(window, "percent")->text().toStdString(), "75 %");
        EXPECT_FALSE(progress.CheckCancelButton());
        Click(window, "cancel");
        EXPECT_TRUE(progress.CheckCancelButton());
        progress.DestroyWindow();
        EXPECT_EQ(OpenWindow(), nullptr);
        EXPECT_FALSE(progress.CheckCancelButton()) << "closed";
    }
    // The window maker is static and would outlast this test, so it is taken out again for the
    // tests that follow.
    CProgressDlg::SetWindowMaker(nullptr);
}
} // namespace
