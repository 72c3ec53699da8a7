#pragma once

#include <JovFactory/JovFoldingStrategy.h>

namespace JovEntities
{
// Plays a folding sequence: the current position is a frame number over max step x frames per
// step, and every fold stands at the angle of its table at the matching normalised time. So
// far the time model only; the player (ticks, modes, listeners) and the solids' interpolated
// positions build on it.
class JovStrategyAnimation : public JovFoldingStrategy
{
public:
    JovStrategyAnimation() = default;

    // Container rule first, else the current time.
    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    // Visible at the origin, with the current time as its fold status.
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    // Nothing moves by itself yet.
    bool IsCompleted() const override { return true; }
    int GetCurrentStepFloor() const override;

    // The largest step, computed on first use (ComputeMaxStep).
    const int& GetMaxStep() const;
    void ResetMaxStep();
    // pos / (M x F); 0 without steps.
    double GetTime() const;
    // s / M; 0 without steps.
    double GetStepTime(const int& step) const;

    const int& GetPos() const { return _pos; }
    // The player's position in the range: (max - min) x pos / (M x F), truncated; 0 without steps.
    int GetCurrentPos() const;
    // Back from a player position; an empty range gives frame 0.
    void SetCurrentPos(const int& playerPos);
    void SetCurrentStep(const int& step);
    void SetPosRange(const int& minimum, const int& maximum);
    const int& GetPosMin() const { return _posMin; }
    const int& GetPosMax() const { return _posMax; }
    // Spreads n frames over the steps (at least one per step); without steps F stays.
    void SetNoFrames(const int& n);
    // At least one frame per step.
    void SetNoFramesPerStep(const int& n);
    const int& GetNoFramesPerStep() const { return _framesPerStep; }

protected:
    // Stores the largest step in _maxStep.
    virtual void ComputeMaxStep() const = 0;

    mutable int _maxStep = -1;

private:
    int _pos = 0;
    int _posMin = 0;
    int _posMax = 255;
    int _framesPerStep = 100;
};
} // namespace JovEntities
