#pragma once

#include <cstdint>

namespace JovTools
{
class JovTaskManager;

// A handler of a task manager's window events (Win32-style arguments, as the interaction
// states take them). The manager it is bound to is not owned.
class JovTask
{
public:
    JovTask() = default;
    JovTask(const JovTask&) = default;
    JovTask& operator=(const JovTask&) = default;
    virtual ~JovTask() = default;

    virtual void OnMouseMove(unsigned int flags, unsigned int x, unsigned int y) = 0;
    virtual bool OnMouseWheel(unsigned int flags, int16_t delta, unsigned int x, unsigned int y) = 0;
    virtual void OnRButtonDown(unsigned int flags, unsigned int x, unsigned int y) = 0;
    virtual void OnRButtonUp(unsigned int flags, unsigned int x, unsigned int y) = 0;
    virtual void OnLButtonDown(unsigned int flags, unsigned int x, unsigned int y) = 0;
    virtual void OnLButtonUp(unsigned int flags, unsigned int x, unsigned int y) = 0;
    virtual void OnKeyDown(unsigned int key, unsigned int repeat, unsigned int flags) = 0;

    void SetTaskManager(JovTaskManager* manager) { _pManager = manager; }
    JovTaskManager* GetTaskManager() const { return _pManager; }
    // Asks the manager's listener, if any, to repaint; the task must be bound.
    void UpdateView();

private:
    JovTaskManager* _pManager = nullptr;
};
} // namespace JovTools
