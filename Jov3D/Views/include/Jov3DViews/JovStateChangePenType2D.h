#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

// A click on an entity turns a cut line into a crease and any other line into a cut, one undo
// step per click; a click on nothing is the default click.
class JovStateChangePenType2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32950;
    explicit JovStateChangePenType2D(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
};

// Two clicks give a window; every 2D entity whose box overlaps it goes to the group and the layer
// chosen in "Select group and layer...", as one undo step.
class JovStateChangeGrpLayer : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32949;
    explicit JovStateChangeGrpLayer(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    std::string GetStatusText() const override;
    int GetCursorKind(bool) const override { return 2; }

    int GetPhase() const { return _phase; }

private:
    int _phase = 0;
    Point_2 _firstCorner = Point_2(0, 0);
    Point_2 _secondCorner = Point_2(0, 0);
};
