#pragma once

#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovStrategyAnimationBase.h>

#include <vector>

namespace JovEntities
{
class JovAssembly;
class JovStrategyAnimationListener;

// The player of a folding sequence: the current position is a frame number from 0 to M x F
// (M the largest step, F the frames per step), moved by timer ticks, sliders and steps, with
// the listeners told of every change of the player's position and step.
class JovStrategyAnimation : public JovStrategyAnimationBase
{
public:
    enum enuMode : int32_t
    {
        // Plays to one end and completes.
        MODE_ONCE = 0,
        // Bounces between the ends, never completes.
        MODE_REPEAT = 1
    };

    JovStrategyAnimation() = default;

    void TimerTick() override;
    bool IsCompleted() const override;
    // The largest step whose first frame is not after the position.
    int GetCurrentStepFloor() const override;
    // pos / (M x F); 0 without steps.
    double GetTime() const override;
    // The saved look position of the assembly at the current time.
    virtual JovLookPosition GetLookPosition(const JovAssembly* assembly) const;

    // Listeners are not owned and stay registered for the strategy's life.
    void AddListener(JovStrategyAnimationListener* listener);

    const int& GetPos() const { return _pos; }
    // The player's position in the range: (max - min) x pos / (M x F), truncated; 0 without steps.
    int GetCurrentPos() const;
    // Back from a player position; an empty range gives frame 0.
    void SetCurrentPos(const int& playerPos);
    void SetCurrentStep(const int& step);
    void ToStepMin();
    void ToStepMax();
    // Without update or notification.
    void ToPosMin();
    void ToPosMax();
    void SetPosRange(const int& minimum, const int& maximum);
    const int& GetPosMin() const { return _posMin; }
    const int& GetPosMax() const { return _posMax; }
    void SetIncrementPos(const int& increment) { _increment = increment; }
    void SetDirection(const int& direction) { _direction = direction; }
    const int& GetDirection() const { return _direction; }
    // The step whose first frame is nearest; the lower one on a tie.
    int GetCurrentStep() const;
    void SetMode(const enuMode& mode);
    const enuMode& GetMode() const { return _mode; }
    void SwitchMode();
    // Spreads n frames over the steps; without steps F stays.
    void SetNoFrames(const int& n);
    // At least one frame per step.
    void SetNoFramesPerStep(const int& n);
    const int& GetNoFramesPerStep() const { return _framesPerStep; }

protected:
    void NotifyOnPosChanged() const;
    void NotifyOnStepChanged() const;
    void NotifyOnMaxStepChanged() const;
    void NotifyOnModeChanged() const;
    // M x F, in frames.
    int LastFrame() const;

    int _pos = 0;

private:
    int _posMin = 0;
    int _posMax = 255;
    int _increment = 1;
    int _framesPerStep = 100;
    int _direction = 1;
    enuMode _mode = MODE_ONCE;
    std::vector<JovStrategyAnimationListener*> _listeners;
    mutable int _lastNotifiedPos = -1;
    mutable int _lastNotifiedStep = -1;
};
} // namespace JovEntities
