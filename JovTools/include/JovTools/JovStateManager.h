#pragma once

#include <JovFactory/JovFilter.h>

#include <JovTools/DeferredDeletion.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace JovTools
{
class JovState;
class JovStateManagerListener;

// Owned by a view: holds the current interaction state and hands it the view's events. A quit
// the state requests takes effect at the next event, which goes to the default state.
// A state replaced while one of its own handlers runs lives until that event's dispatch
// returns, so the handler may finish.
class JovStateManager
{
public:
    JovStateManager();
    JovStateManager(const JovStateManager&) = delete;
    JovStateManager& operator=(const JovStateManager&) = delete;
    virtual ~JovStateManager();

    virtual void OnMouseMove(unsigned int flags, unsigned int x, unsigned int y);
    // The state's answer; false without a state.
    virtual bool OnMouseWheel(unsigned int flags, int16_t delta, unsigned int x, unsigned int y);
    virtual void OnRButtonDown(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnRButtonUp(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonDown(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonDblClk(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonUp(unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnKeyDown(unsigned int key, unsigned int repeat, unsigned int flags);
    virtual void OnKeyUp(unsigned int key, unsigned int repeat, unsigned int flags);
    // The view repaints itself.
    virtual void RefreshView() = 0;
    virtual void RequireQuit();
    // Installs a new default state when a quit was required.
    virtual void ApplyQuit();
    virtual const bool& QuitRequired() const;
    // A new state, owned by the caller until installed.
    virtual JovState* CreateDefaultState() = 0;

    // Takes ownership of state (not null), replaces the current one, clears the quit request and
    // initialises it; what Initialize throws is dropped and the state stays current.
    void ChangeState(JovState* state);
    // No state afterwards; the quit request is cleared.
    void ClearState();

    void AddListener(JovStateManagerListener* listener);
    void RemoveListener(JovStateManagerListener* listener);
    // Each listener, in order, receives the current state's status text; nothing without a state.
    void NotifyListeners();

    // The current state's view filter, or one that accepts everything.
    JovEntities::JovFilter GetJovFilter();
    int GetCurrentStateID() const;
    JovState* GetCurrentState() const { return _pCurrentState.get(); }

private:
    template <class Call>
    void Dispatch(Call call);

    std::unique_ptr<JovState> _pCurrentState;
    bool _quitRequired;
    std::vector<JovStateManagerListener*> _listeners;
    // Declared last: replaced objects go before the current ones.
    DeferredDeletion<JovState> _deferred;
};
} // namespace JovTools
