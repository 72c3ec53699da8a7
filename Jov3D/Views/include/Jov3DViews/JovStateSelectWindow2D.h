#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

// Two clicks give a window; every visible entity whose box overlaps it has its selection
// inverted. The rubber band shows between the clicks.
class JovStateSelectWindow2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32968;

    explicit JovStateSelectWindow2D(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;

    int GetClicks() const { return _clicks; }

private:
    int _clicks = 0;
    Point_2 _firstCorner = Point_2(0, 0);
    Point_2 _secondCorner = Point_2(0, 0);
};
