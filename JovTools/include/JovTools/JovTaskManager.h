#pragma once

#include <JovTools/DeferredDeletion.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace JovTools
{
class JovTask;
class JovTaskManagerListener;

// Forwards seven window events to the working task: the current task when one was pushed and
// chosen, else the default task. Owns the default and the current task. A task ended or
// replaced while one of its own handlers runs lives until that event returns.
class JovTaskManager
{
public:
    JovTaskManager();
    JovTaskManager(const JovTaskManager&) = delete;
    JovTaskManager& operator=(const JovTaskManager&) = delete;
    virtual ~JovTaskManager();

    // Dropped while no default task is set (the wheel answers false).
    virtual void OnMouseMove(unsigned int flags, unsigned int x, unsigned int y);
    virtual bool OnMouseWheel(unsigned int flags, int16_t delta, unsigned int x, unsigned int y);
    virtual void OnRButtonDown(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnRButtonUp(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonDown(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonUp(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnKeyDown(unsigned int key, unsigned int repeat, unsigned int flags);

    // Not owned.
    void SetListener(JovTaskManagerListener* listener) { _pListener = listener; }
    JovTaskManagerListener* GetListener() const { return _pListener; }
    void UpdateView();

    // Takes ownership and binds the task; a previous default task is destroyed.
    void SetDefaultTask(JovTask* task);
    // Takes ownership and binds the task, which becomes the current and working task; a previous
    // current task is destroyed.
    void PushTask(JovTask* task);
    // Destroys the current task; the next event goes to the default task.
    void EndCurrentTask();
    void SwitchToDefaultTask();
    // The default task when there is no current task.
    void SwitchToCurrentTask();
    // Chooses the default task when none is chosen yet.
    JovTask* GetWorkingTask();
    JovTask* GetDefaultTask() const { return _pDefaultTask.get(); }
    JovTask* GetCurrentTask() const { return _pCurrentTask.get(); }

private:
    template <class Call>
    void Dispatch(Call call);
    void Retire(std::unique_ptr<JovTask> task);

    JovTaskManagerListener* _pListener;
    std::unique_ptr<JovTask> _pDefaultTask;
    std::unique_ptr<JovTask> _pCurrentTask;
    JovTask* _pWorkingTask;
    // Declared last: replaced objects go before the current ones.
    DeferredDeletion<JovTask> _deferred;
};
} // namespace JovTools
