/*
 * Checks how a task manager routes input between a default task and a current task, and when it
 * deletes them. The recording tasks write to a log that each test declares before its manager,
 * because the tasks still write to it while the manager is being destroyed. A view update travels
 * from a task through its manager to the listener, if there is one.
 */
#include <JovTools/JovTaskDefault.h>
#include <JovTools/JovTaskManager.h>
#include <JovTools/JovTaskManagerListener.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using JovTools::JovTask;
using JovTools::JovTaskManager;

class RecordingTask : public JovTools::JovTaskDefault
{
public:
    RecordingTask(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    ~RecordingTask() override { log.push_back(name + ":destroyed"); }
    void OnMouseMove(unsigned int, unsigned int, unsigned int) override { Write("OnMouseMove"); }
    bool OnMouseWheel(unsigned int, int16_t delta, unsigned int, unsigned int) override
    {
        Write("OnMouseWheel");
        // The result depends on the sign of the delta, so a test can see that the manager passes
        // the task's answer back.
        return delta > 0;
    }
    void OnRButtonDown(unsigned int, unsigned int, unsigned int) override { Write("OnRButtonDown"); }
    void OnRButtonUp(unsigned int, unsigned int, unsigned int) override { Write("OnRButtonUp"); }
    void OnLButtonDown(unsigned int, unsigned int, unsigned int) override
    {
        Write("OnLButtonDown");
        // A task that ends itself from its own handler.
        if (endOnClick)
            GetTaskManager()->EndCurrentTask();
        // Uses members after the task may have ended itself; the manager must therefore delay the
        // deletion until the handler returns.
        Write("after end");
    }
    void OnLButtonUp(unsigned int, unsigned int, unsigned int) override { Write("OnLButtonUp"); }
    void OnKeyDown(unsigned int, unsigned int, unsigned int) override
    {
        Write("OnKeyDown");
        UpdateView();
    }

    std::string name;
    std::vector<std::string>& log;
    bool endOnClick = false;

private:
    void Write(const std::string& call) { log.push_back(name + ":" + call); }
};

class CountingListener : public JovTools::JovTaskManagerListener
{
public:
    void RefreshView() override { ++refreshes; }
    int refreshes = 0;
};

TEST(TaskManager, EventsGoToTheDefaultTaskUntilACurrentTaskIsChosen)
{
    std::vector<std::string> log;
    JovTaskManager manager;
    auto* fallback = new RecordingTask("default", log);
    manager.SetDefaultTask(fallback);
    EXPECT_EQ(fallback->GetTaskManager(), &manager);
    manager.OnMouseMove(0, 1, 1);
    EXPECT_EQ(manager.GetWorkingTask(), fallback);

    auto* current = new RecordingTask("current", log);
    manager.PushTask(current);
    EXPECT_EQ(current->GetTaskManager(), &manager);
    EXPECT_TRUE(manager.OnMouseWheel(0, 120, 0, 0));
    // Changes only where events go. The current task is kept, so SwitchToCurrentTask can return to
    // it.
    manager.SwitchToDefaultTask();
    manager.OnRButtonDown(0, 0, 0);
    manager.SwitchToCurrentTask();
    manager.OnRButtonUp(0, 0, 0);
    const std::vector<std::string> expected = {"default:OnMouseMove", "current:OnMouseWheel", "default:OnRButtonDown",
                                               "current:OnRButtonUp"};
    EXPECT_EQ(log, expected);
}

TEST(TaskManager, EndingTheCurrentTaskFallsBackToTheDefaultTask)
{
    std::vector<std::string> log;
    JovTaskManager manager;
    manager.SetDefaultTask(new RecordingTask("default", log));
    // With no current task this changes nothing, and the default task goes on working.
    manager.EndCurrentTask();
    EXPECT_EQ(manager.GetWorkingTask(), manager.GetDefaultTask());
    // There is no current task to switch to, so the default task stays in charge.
    manager.SwitchToCurrentTask();
    EXPECT_EQ(manager.GetWorkingTask(), manager.GetDefaultTask());

    auto* current = new RecordingTask("current", log);
    current->endOnClick = true;
    manager.PushTask(current);
    log.clear();
    manager.OnLButtonDown(0, 0, 0);
    manager.OnLButtonUp(0, 0, 0);
    // The task is deleted after its handler has finished but before the next event, which already
    // reaches the default task.
    const std::vector<std::string> expected = {"current:OnLButtonDown", "current:after end", "current:destroyed",
                                               "default:OnLButtonUp"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(manager.GetCurrentTask(), nullptr);
}

TEST(TaskManager, UpdateViewReachesTheListenerOnlyWhenOneIsSet)
{
    std::vector<std::string> log;
    JovTaskManager manager;
    manager.SetDefaultTask(new RecordingTask("default", log));
    // No listener is set yet, so this view update goes nowhere and is not made up for later.
    manager.OnKeyDown(13, 1, 0);
    CountingListener listener;
    manager.SetListener(&listener);
    manager.OnKeyDown(13, 1, 0);
    manager.UpdateView();
    // One refresh came through the task's key handler and one from the direct call.
    EXPECT_EQ(listener.refreshes, 2);
    // Lives on the stack and was never given to a manager, so its UpdateView has nobody to forward
    // to.
    RecordingTask unbound("unbound", log);
    EXPECT_NO_THROW(unbound.UpdateView());
}

TEST(TaskManager, OwnsItsTasksAndDropsEventsWithoutAnyTask)
{
    std::vector<std::string> log;
    {
        // The inner scope destroys the manager first, so the log is complete when it is compared.
        JovTaskManager manager;
        manager.OnMouseMove(0, 0, 0);
        EXPECT_FALSE(manager.OnMouseWheel(0, 120, 0, 0));
        manager.SetDefaultTask(new RecordingTask("first", log));
        manager.SetDefaultTask(new RecordingTask("second", log));
        manager.PushTask(new RecordingTask("current", log));
    }
    // Replacing the default task deletes the first one at once; on destruction the current task
    // goes before the default one.
    const std::vector<std::string> expected = {"first:destroyed", "current:destroyed", "second:destroyed"};
    EXPECT_EQ(log, expected);
}
} // namespace
