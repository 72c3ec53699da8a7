/*
 * Runs jobs with a progress window attached as listener and checks its title, text, cancelling,
 * modality and stored position. ScriptedJob works on the calling thread, so a test can inspect the
 * window between two notifications from inside the job. CountingThreadJob works on its own thread;
 * there the window's display changes only when the test serves the event queue, while a cancel
 * takes effect without it. Listeners are added before Begin, and flags set within a job start at
 * the opposite of the expected value, so a script that did not run fails the test.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ProgressWnd.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovThreadJob.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <functional>

namespace
{
// A job on the calling thread whose work is the test's own steps.
class ScriptedJob : public JovBasics::JovJob
{
public:
    // The work receives the job itself, so the test's lambda can send notifications and ask for
    // the abort state. Its return value becomes the result of DoWork.
    explicit ScriptedJob(std::function<unsigned int(ScriptedJob&)> work) : _work(std::move(work)) {}

protected:
    unsigned int DoWork() override { return _work(*this); }

private:
    std::function<unsigned int(ScriptedJob&)> _work;
};

class EndRecorder : public JovBasics::JovJobListener
{
public:
    void OnJobInitialize() override {}
    void OnJobBegin(const int&, const std::string&) override {}
    void OnJobProgress(const int&, const std::string&) override {}
    void OnJobEnd(const int& code, const std::string&) override { endCode = code; }
    // Keeps this start value if OnJobEnd is not called.
    int endCode = 12345;
};

class ProgressWndTest : public ::testing::Test
{
protected:
    // The window stores its position in the settings when it is destroyed, so without a reset one
    // test could place the window of the next.
    void SetUp() override { Jov3DWidgetsTest::ResetSettings(); }
};

struct TitleCase
{
    bool withBar;
    int maximum;
    int notifications;
    std::string progressText;
    QString title;
    QString text;
};

TEST_F(ProgressWndTest, TitleAndTextFollowTheNotifications)
{
    // The two percentages have different sources. With a maximum of 4 and two notifications that
    // both report position 1, the title shows 2/4 = 50% and the text 1/4 = 25%.
    const TitleCase cases[] = {
        // A maximum of 0 never yields a percentage: the plain title stays.
        {true, 0, 3, "", "Progress ", "Processing. Completed  [0%]"},
        {true, 4, 2, "", "Progress  [50%]", "Processing. Completed  [25%]"},
        {false, 4, 2, "", "Progress ...", "Processing. Please wait..."},
        // A progress text replaces the percentage line.
        {true, 4, 1, "Meshing faces", "Progress  [25%]", "Meshing faces"},
    };
    for (const TitleCase& c : cases)
    {
        SCOPED_TRACE(c.title.toStdString() + " / " + c.text.toStdString());
        CProgressWnd wnd(nullptr, c.withBar);
        QString titleSeen, textSeen;
        ScriptedJob job([&](ScriptedJob& self) {
            self.OnBegin(c.maximum, "Loading");
            EXPECT_EQ(wnd.Text(), "Loading");
            for (int i = 1; i <= c.notifications; ++i)
                // The given position feeds the text only; the title counts notifications.
                self.OnProgress(1, c.progressText);
            // Title and text are read while the job is still running, before the end notification
            // can change them.
            titleSeen = wnd.windowTitle();
            textSeen = wnd.Text();
            return 0u;
        });
        job.AddListener(&wnd);
        // Begin returns after the work is done, as this job uses the calling thread; the values
        // captured by the lambda are complete from here on.
        EXPECT_TRUE(job.Begin());
        EXPECT_EQ(titleSeen, c.title);
        EXPECT_EQ(textSeen, c.text);
        EXPECT_FALSE(wnd.IsJobRunning());
    }
}

TEST_F(ProgressWndTest, EscAbortsAtTheNextProgressNotification)
{
    QMainWindow main;
    main.show();
    // Null stands for the progress window, which is created anew in each round and so cannot be
    // named in this list.
    for (QWidget* target : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&main)})
    {
        SCOPED_TRACE(target ? "Esc in the main window" : "Esc in the progress window");
        CProgressWnd wnd(nullptr, true);
        EndRecorder recorder;
        bool abortedBeforeNext = true;
        bool hiddenAfterEsc = false;
        ScriptedJob job([&](ScriptedJob& self) {
            self.OnBegin(10, "");
            self.OnProgress(1, "");
            // Esc hides the window and marks it as cancelled, but the job learns of it when the
            // window handles the next notification. The abort state is therefore read once before
            // and once after OnProgress(2).
            QTest::keyClick(target ? target : &wnd, Qt::Key_Escape);
            hiddenAfterEsc = wnd.isHidden();
            abortedBeforeNext = self.IsAbortRequested();
            self.OnProgress(2, "");
            return self.IsAbortRequested() ? 1u : 0u;
        });
        job.AddListener(&wnd);
        job.AddListener(&recorder);
        job.Begin();
        EXPECT_TRUE(wnd.IsCancelled());
        EXPECT_TRUE(hiddenAfterEsc);
        EXPECT_FALSE(abortedBeforeNext);
        EXPECT_EQ(recorder.endCode, JovBasics::JovJob::END_ABORTED);
    }
}

TEST_F(ProgressWndTest, OtherWindowsTakeNoInputAndStayOpenWhileTheJobRuns)
{
    QMainWindow main;
    auto* button = new QPushButton("Close document", &main);
    main.setCentralWidget(button);
    main.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    CProgressWnd wnd(nullptr, true);
    bool closed = true;
    bool modal = false;
    ScriptedJob job([&](ScriptedJob& self) {
        self.OnBegin(2, "");
        // Read inside the job, because the modality is lifted again when the job ends.
        modal = wnd.windowModality() == Qt::ApplicationModal;
        // The main window has to refuse to close here and accept the same call after the job.
        closed = main.close();
        QTest::mouseClick(button, Qt::LeftButton);
        self.OnProgress(1, "");
        return 0u;
    });
    job.AddListener(&wnd);
    job.Begin();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(clicks, 0);

    // The job is over: the program is free again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(wnd.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(main.close());
}

struct PlaceCase
{
    // An invalid QVariant means that the key is not written at all, which differs from a stored
    // value that cannot be read.
    QVariant x, y;
    bool centred;
};

TEST_F(ProgressWndTest, StoredPositionIsUsedOnlyWhenOnTheScreen)
{
    QWidget owner;
    owner.setGeometry(200, 150, 600, 400);
    owner.show();
    // One unusable coordinate rejects the pair: 5,-3 is centred on the owner although 5 alone
    // would be fine.
    const PlaceCase cases[] = {
        {QVariant(), QVariant(), true},
        {-1, -1, true},
        {100000, 5, true},
        {5, -3, true},
        {"x", 20, true},
        {30, 40, false},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(c.x.toString().toStdString() + "," + c.y.toString().toStdString());
        // Needed in every round, since the window of the round before has stored 60,70.
        Jov3DWidgetsTest::ResetSettings();
        {
            QSettings settings;
            if (c.x.isValid())
                settings.setValue("Settings/X", c.x);
            if (c.y.isValid())
                settings.setValue("Settings/Y", c.y);
        }
        CProgressWnd wnd(&owner);
        const QPoint expected = c.centred ? owner.frameGeometry().center() - QPoint(wnd.width() / 2, wnd.height() / 2)
                                          : QPoint(c.x.toInt(), c.y.toInt());
        EXPECT_EQ(wnd.pos(), expected);
        wnd.move(60, 70);
        // Destroying the window is what saves the position; moving it is not relied upon for that.
        wnd.DestroyWindow();
        QSettings settings;
        EXPECT_EQ(settings.value("Settings/X").toInt(), 60);
        EXPECT_EQ(settings.value("Settings/Y").toInt(), 70);
    }
}

// A worker that reports a fixed number of steps, or stops when asked.
class CountingThreadJob : public JovBasics::JovThreadJob
{
public:
    explicit CountingThreadJob(int steps) : _steps(steps) {}
    // Joins in this destructor because the worker uses DoWork, _steps and stepsDone of this class.
    // Waiting in a base destructor would come after these are gone.
    ~CountingThreadJob() override { Join(); }
    // A plain int written by the worker, so read it after Join.
    int stepsDone = 0;

protected:
    unsigned int DoWork() override
    {
        OnBegin(_steps, "Working");
        for (int i = 1; i <= _steps; ++i)
        {
            OnProgress(i, "Step " + std::to_string(i));
            // Checked right after the notification, as that is where a listener can request the
            // abort. The step is not counted then, which is why a cancel before the start gives 0
            // steps.
            if (IsAbortRequested())
                return 1;
            ++stepsDone;
        }
        return 0;
    }

private:
    int _steps;
};

TEST_F(ProgressWndTest, WorkerNotificationsAreAppliedOnTheWindowThreadInOrder)
{
    CProgressWnd wnd(nullptr, true);
    CountingThreadJob job(8);
    job.AddListener(&wnd);
    ASSERT_TRUE(job.Begin());
    // Join makes sure that all notifications are sent, yet they are still queued, as this thread
    // has not served its events.
    job.Join();
    // Nothing from the worker has touched the window yet.
    EXPECT_EQ(wnd.Text(), "Processing. Please wait...");
    EXPECT_TRUE(wnd.IsJobRunning());
    QCoreApplication::processEvents();
    // All eight notifications counted against a maximum of 8 give 100%.
    EXPECT_EQ(wnd.windowTitle(), "Progress  [100%]");
    EXPECT_FALSE(wnd.IsJobRunning());
    EXPECT_EQ(job.stepsDone, 8);
}

TEST_F(ProgressWndTest, CancelReachesAWorkerJob)
{
    CProgressWnd wnd(nullptr, true);
    // Cancelled before the job exists; the request must survive Begin and stop the worker at its
    // first step.
    wnd.OnCancel();
    CountingThreadJob job(5);
    EndRecorder recorder;
    job.AddListener(&wnd);
    job.AddListener(&recorder);
    ASSERT_TRUE(job.Begin());
    job.Join();
    EXPECT_EQ(job.stepsDone, 0);
    EXPECT_EQ(recorder.endCode, JovBasics::JovJob::END_ABORTED);
    QCoreApplication::processEvents();
}

TEST_F(ProgressWndTest, QueuedNotificationsDieWithTheWindow)
{
    CountingThreadJob job(3);
    {
        CProgressWnd wnd(nullptr, true);
        job.AddListener(&wnd);
        ASSERT_TRUE(job.Begin());
        // The order matters: after Join the worker sends nothing more, and removing the listener
        // before the block ends leaves the job without a pointer to a destroyed window.
        job.Join();
        job.RemoveListener(&wnd);
    }
    // The window is gone with its queue: serving the events touches nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(job.stepsDone, 3);
}
} // namespace
