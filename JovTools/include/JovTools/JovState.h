#pragma once

#include <JovFactory/JovFilter.h>

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <string>

namespace JovBasics
{
class JovContactPoint;
}

namespace JovEntities
{
class JovEntity;
class JovGraphics;
} // namespace JovEntities

namespace JovTools
{
class JovStateManager;

// One interactive mode of a view (picking solids, drawing a rectangle, ...). The manager owns
// the current state and passes it the view's events, Win32-style: mouse handlers get the
// key-state flags and the cursor's window position, key handlers the virtual-key code, the
// repeat count and the key flags. Derived states read the fields directly.
class JovState
{
public:
    static constexpr unsigned int KEY_ESCAPE = 27;

    explicit JovState(const int& stateId);
    JovState(const JovState&) = default;
    JovState& operator=(const JovState&) = default;
    virtual ~JovState() = default;

    // Called once when the state becomes current.
    virtual void Initialize(JovStateManager* manager);
    virtual void OnMouseMove(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    virtual bool OnMouseWheel(JovStateManager* manager, unsigned int flags, int16_t delta, unsigned int x,
                              unsigned int y);
    virtual void OnRButtonDown(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnRButtonUp(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonDown(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    // Picks (hybrid or plain) when picking is on, else reports a plane-only double click as no
    // pick; then records the position, possibly moved by the pick, and notifies.
    virtual void OnLButtonDblClk(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnLButtonUp(JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y);
    virtual void OnKeyUp(JovStateManager* manager, unsigned int key, unsigned int repeat, unsigned int flags);
    // Escape quits the state (at the manager's next event); other keys are ignored.
    virtual void OnKeyDown(JovStateManager* manager, unsigned int key, unsigned int repeat, unsigned int flags);
    virtual void OnHighlight(JovEntities::JovEntity* entity, const unsigned int& subEntity);
    virtual void OnPick(JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int subEntity);
    virtual void OnNoPick(JovStateManager* manager, unsigned int x, unsigned int y);
    virtual void OnPickHybrid(JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int subEntity,
                              const JovBasics::JovContactPoint& first, const JovBasics::JovContactPoint& second);
    virtual void OnPlaneIntersect(JovStateManager* manager, const Point_3& point);
    // The view's picking at a window position, which it may move; results go to OnPick,
    // OnHighlight, OnPickHybrid or OnNoPick.
    virtual void TryAndPick(JovStateManager* manager, unsigned int& x, unsigned int& y) = 0;
    virtual void TryAndHighlight(JovStateManager* manager, unsigned int& x, unsigned int& y) = 0;
    virtual void TryAndPickHybrid(JovStateManager* manager, unsigned int& x, unsigned int& y) = 0;
    virtual void Draw(JovEntities::JovGraphics* renderer) const;
    virtual void DrawMessage(JovEntities::JovGraphics* renderer) const;
    virtual std::string GetStatusText() const = 0;
    virtual int GetStateID() const;
    virtual void Quit(JovStateManager* manager);

    void StartPicking(const bool& pickEntities, const bool& pickSubEntities);
    // The picking options stay.
    void StopPicking();
    bool IsPickingEnabled() const { return _pickingEnabled; }
    void SetHybridPicking(const bool& hybrid);
    bool IsHybridPickingEnabled() const { return _hybridPicking; }

    void StartPlaneIntersectionTracking(const Point_3& point, const Vector_3& normal);
    void StopPlaneIntersectionTracking();
    bool IsPlaneIntersectionTrackingEnabled() const { return _planeTracking; }

    // Stores the text, then notifies when it differs from the stored one, so that listeners
    // asking GetStatusText see the new text.
    void SetStatusMessage(JovStateManager* manager, const std::string& text);
    void ClearStatusMessage();

    const JovEntities::JovFilter& GetJovFilter() const { return _viewFilter; }
    void SetViewFilter(JovStateManager* manager, const JovEntities::JovFilter& filter);
    void UpdateView(JovStateManager* manager);

protected:
    unsigned int _leftX, _leftY;
    unsigned int _rightX, _rightY;
    unsigned int _cursorX, _cursorY;
    bool _pickingEnabled;
    bool _pickEntities;
    bool _pickSubEntities;
    bool _hybridPicking;
    std::string _statusMessage;
    JovEntities::JovFilter _viewFilter;
    int _stateId;
    Point_3 _planePoint;
    Vector_3 _planeNormal;
    bool _planeTracking;

    // Installs state through the manager; this state may still finish the running handler.
    void ChangeState(JovStateManager* manager, JovState* state);
};
} // namespace JovTools
