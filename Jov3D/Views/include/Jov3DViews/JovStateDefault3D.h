#pragma once

#include <Jov3DViews/JovStateDefault.h>

#include <vector>

class CJov3DView;
class JovStateManager3D;

// The picking of the 3D states: the view's selection names turned into entities and
// sub-entities. Picking modes: 1 sub-entities, 2 entities, 3 both.
class JovStateDefault3D : public JovStateDefault
{
public:
    explicit JovStateDefault3D(const int& stateId = 0) : JovStateDefault(stateId) {}

    void TryAndPick(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y) override;
    void TryAndHighlight(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y) override;
    // Contact points behind the picking ray's start (the near plane) are not taken.
    void TryAndPickHybrid(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y) override;
    // 0 to 5 for the aligned trihedron's axes X, Y, Z and rings about X, Y, Z; -1 otherwise.
    int PickHandle(JovTools::JovStateManager* manager, unsigned int x, unsigned int y);

protected:
    // The mode of the picking flags, 0 (logged under function) when neither is on.
    int PickingMode(const char* function) const;
    static CJov3DView* ViewOf(JovTools::JovStateManager* manager);
};

// The default state of a 3D view: right drag rotates, left drag pans, the wheel zooms, a double
// click picks entities, Escape installs a fresh default state at the next event.
class JovStateDefaultWPicking3D : public JovStateDefault3D
{
public:
    explicit JovStateDefaultWPicking3D(const int& stateId = 0) : JovStateDefault3D(stateId) {}

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    bool OnMouseWheel(JovTools::JovStateManager* manager, unsigned int flags, int16_t delta, unsigned int x,
                      unsigned int y) override;
    void OnRButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnRButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDblClk(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                         unsigned int y) override;
    void OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int repeat,
                   unsigned int flags) override;
    void OnPick(JovTools::JovStateManager*, JovEntities::JovEntity*, unsigned int) override {}
    void OnNoPick(JovTools::JovStateManager*, unsigned int, unsigned int) override {}
    std::string GetStatusText() const override;
    // 4 while the left button is down, 9 while the right one is, else the idle kind.
    int GetCursorKind(bool flag) const override;

protected:
    // The cursor kind of a state waiting for input; each editing state has its own.
    int _idleCursorKind = 1;

private:
    bool _leftDown = false;
    bool _rightDown = false;
};
