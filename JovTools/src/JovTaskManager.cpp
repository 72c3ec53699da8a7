#include <JovTools/JovTaskManager.h>

#include <JovTools/JovTask.h>
#include <JovTools/JovTaskManagerListener.h>

namespace JovTools
{
JovTaskManager::JovTaskManager() : _pListener(nullptr), _pWorkingTask(nullptr) {}

JovTaskManager::~JovTaskManager() = default;

template <class Call>
void JovTaskManager::Dispatch(Call call)
{
    DeferredDeletion<JovTask>::Scope scope(_deferred);
    // Without a default task there is nobody to hear the event.
    if (JovTask* task = GetWorkingTask())
        call(*task);
}

void JovTaskManager::OnMouseMove(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovTask& t) { t.OnMouseMove(flags, x, y); });
}

bool JovTaskManager::OnMouseWheel(unsigned int flags, int16_t delta, unsigned int x, unsigned int y)
{
    bool answer = false;
    Dispatch([&](JovTask& t) { answer = t.OnMouseWheel(flags, delta, x, y); });
    return answer;
}

void JovTaskManager::OnRButtonDown(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovTask& t) { t.OnRButtonDown(flags, x, y); });
}

void JovTaskManager::OnRButtonUp(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovTask& t) { t.OnRButtonUp(flags, x, y); });
}

void JovTaskManager::OnLButtonDown(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovTask& t) { t.OnLButtonDown(flags, x, y); });
}

void JovTaskManager::OnLButtonUp(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovTask& t) { t.OnLButtonUp(flags, x, y); });
}

void JovTaskManager::OnKeyDown(unsigned int key, unsigned int repeat, unsigned int flags)
{
    Dispatch([&](JovTask& t) { t.OnKeyDown(key, repeat, flags); });
}

void JovTaskManager::UpdateView()
{
    if (_pListener != nullptr)
        _pListener->RefreshView();
}

void JovTaskManager::Retire(std::unique_ptr<JovTask> task)
{
    if (task && _pWorkingTask == task.get())
        _pWorkingTask = nullptr;
    _deferred.Retire(std::move(task));
}

void JovTaskManager::SetDefaultTask(JovTask* task)
{
    if (task == nullptr || task == _pDefaultTask.get())
        return;
    Retire(std::move(_pDefaultTask));
    _pDefaultTask.reset(task);
    task->SetTaskManager(this);
}

void JovTaskManager::PushTask(JovTask* task)
{
    if (task == nullptr || task == _pCurrentTask.get())
        return;
    Retire(std::move(_pCurrentTask));
    _pCurrentTask.reset(task);
    task->SetTaskManager(this);
    _pWorkingTask = task;
}

void JovTaskManager::EndCurrentTask()
{
    Retire(std::move(_pCurrentTask));
    _pWorkingTask = nullptr;
}

void JovTaskManager::SwitchToDefaultTask() { _pWorkingTask = _pDefaultTask.get(); }

void JovTaskManager::SwitchToCurrentTask()
{
    _pWorkingTask = _pCurrentTask ? _pCurrentTask.get() : _pDefaultTask.get();
}

JovTask* JovTaskManager::GetWorkingTask()
{
    if (_pWorkingTask == nullptr)
        _pWorkingTask = _pDefaultTask.get();
    return _pWorkingTask;
}
} // namespace JovTools
