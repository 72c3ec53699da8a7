#include <JovTools/JovStateManager.h>

#include <JovTools/JovState.h>
#include <JovTools/JovStateManagerListener.h>

#include <algorithm>

namespace JovTools
{
JovStateManager::JovStateManager() : _quitRequired(false) {}

JovStateManager::~JovStateManager() = default;

template <class Call>
void JovStateManager::Dispatch(Call call)
{
    // No handler runs yet: the state that quit goes at once.
    ApplyQuit();
    DeferredDeletion<JovState>::Scope scope(_deferred);
    if (_pCurrentState)
        call(*_pCurrentState);
}

void JovStateManager::OnMouseMove(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnMouseMove(this, flags, x, y); });
}

bool JovStateManager::OnMouseWheel(unsigned int flags, int16_t delta, unsigned int x, unsigned int y)
{
    bool answer = false;
    Dispatch([&](JovState& s) { answer = s.OnMouseWheel(this, flags, delta, x, y); });
    return answer;
}

void JovStateManager::OnRButtonDown(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnRButtonDown(this, flags, x, y); });
}

void JovStateManager::OnRButtonUp(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnRButtonUp(this, flags, x, y); });
}

void JovStateManager::OnLButtonDown(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnLButtonDown(this, flags, x, y); });
}

void JovStateManager::OnLButtonDblClk(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnLButtonDblClk(this, flags, x, y); });
}

void JovStateManager::OnLButtonUp(unsigned int flags, unsigned int x, unsigned int y)
{
    Dispatch([&](JovState& s) { s.OnLButtonUp(this, flags, x, y); });
}

void JovStateManager::OnKeyDown(unsigned int key, unsigned int repeat, unsigned int flags)
{
    Dispatch([&](JovState& s) { s.OnKeyDown(this, key, repeat, flags); });
}

void JovStateManager::OnKeyUp(unsigned int key, unsigned int repeat, unsigned int flags)
{
    Dispatch([&](JovState& s) { s.OnKeyUp(this, key, repeat, flags); });
}

void JovStateManager::RequireQuit() { _quitRequired = true; }

void JovStateManager::ApplyQuit()
{
    if (!QuitRequired())
        return;
    ChangeState(CreateDefaultState());
    _quitRequired = false;
}

const bool& JovStateManager::QuitRequired() const { return _quitRequired; }

void JovStateManager::ChangeState(JovState* state)
{
    if (state == nullptr || state == _pCurrentState.get())
        return;
    _deferred.Retire(std::move(_pCurrentState));
    _quitRequired = false;
    _pCurrentState.reset(state);
    try
    {
        _pCurrentState->Initialize(this);
    }
    catch (...)
    {
    }
}

void JovStateManager::ClearState()
{
    _deferred.Retire(std::move(_pCurrentState));
    _quitRequired = false;
}

void JovStateManager::AddListener(JovStateManagerListener* listener)
{
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void JovStateManager::RemoveListener(JovStateManagerListener* listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void JovStateManager::NotifyListeners()
{
    // A listener may detach itself while it is told.
    const std::vector<JovStateManagerListener*> listeners = _listeners;
    for (JovStateManagerListener* listener : listeners)
        if (_pCurrentState)
            listener->UpdateStatusText(_pCurrentState->GetStatusText());
}

JovEntities::JovFilter JovStateManager::GetJovFilter()
{
    return _pCurrentState ? _pCurrentState->GetJovFilter() : JovEntities::JovFilter();
}

int JovStateManager::GetCurrentStateID() const { return _pCurrentState ? _pCurrentState->GetStateID() : 0; }
} // namespace JovTools
