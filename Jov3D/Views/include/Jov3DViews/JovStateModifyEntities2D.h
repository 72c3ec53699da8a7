#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

namespace JovEntities
{
class JovSegment;
}

// Drags an end point of a segment: a release on the point takes it, the point follows the
// cursor, and the next release places it, on the nearest special point of another visible
// entity unless Shift is held, as one undoable edit.
class JovStateModifyEntities2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32946;
    static constexpr int kCommandId = 243;

    explicit JovStateModifyEntities2D(const int& stateId = kStateId);

    void OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    std::string GetStatusText() const override;

    int GetPhase() const { return _phase; }
    JovEntities::JovSegment* GetSegment() const { return _pSegment; }

private:
    JovEntities::JovSegment* _pSegment = nullptr;
    Point_2 _startPoint = Point_2(0, 0);
    int _pointIndex = -1;
    int _phase = 0;
};
