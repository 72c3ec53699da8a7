#pragma once

#include <JovFactory/JovFoldingStrategy.h>

namespace JovEntities
{
// Interactive folding: a click on a face starts the fold it hangs on moving to the other end,
// one time increment per angle request. The movement lives in the fold's transition state.
class JovStrategyFaceClicking : public JovFoldingStrategy
{
public:
    JovStrategyFaceClicking() = default;

    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    // Visible, at the origin.
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    // Starts a new count of the folds still moving.
    void TimerTick() override;
    bool IsCompleted() const override { return _runningCount == 0; }
    enuType GetType() const override { return FACE_CLICKING; }

    // The fold crossed towards this face reverses on the next angle request that sees it.
    void SetClickedFace(const int& faceId);
    const int& GetClickedFace() const { return _clickedFaceId; }
    const int& GetRunningCount() const { return _runningCount; }

private:
    mutable int _clickedFaceId = 0;
    mutable int _runningCount = 0;
};
} // namespace JovEntities
