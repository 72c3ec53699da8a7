#pragma once

#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovFoldingStrategy.h>

namespace JovEntities
{
class JovAssembly;

// The animation of an assembly: a frame counter over its steps, 100 frames per step, listening
// to the assembly to follow its number of steps. So far only what the solids' sampling needs:
// placements interpolated between the two step positions around the current time.
class JovStrategyAnimationAssembly : public JovFoldingStrategy, public JovAssemblyListener
{
public:
    static const int FRAMES_PER_STEP = 100;

    // Registers with the assembly (when not null) and takes its largest step index.
    explicit JovStrategyAnimationAssembly(const JovAssembly* assembly);
    JovStrategyAnimationAssembly(const JovStrategyAnimationAssembly&) = delete;
    JovStrategyAnimationAssembly& operator=(const JovStrategyAnimationAssembly&) = delete;
    ~JovStrategyAnimationAssembly() override;

    // Current frame = int(frames per step x largest step index x t).
    void SetTime(const double& t);
    double GetTime() const;
    const int& GetMaxStep() const { return _maxStep; }

    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    // At the last frame.
    bool IsCompleted() const override;
    enuType GetType() const override { return ANIMATION_ASSEMBLY; }

    void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) override;
    void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) override;

private:
    const JovAssembly* _pAssembly;
    int _maxStep;
    int _frame;
};
} // namespace JovEntities
