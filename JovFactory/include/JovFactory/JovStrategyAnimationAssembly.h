#pragma once

#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovStrategyAnimation.h>

namespace JovEntities
{
class JovAssembly;

// The animation of an assembly, following its number of steps as steps are added or removed.
// Not copyable: it is registered with its assembly until destroyed.
class JovStrategyAnimationAssembly : public JovStrategyAnimation, public JovAssemblyListener
{
public:
    static constexpr int FRAMES_PER_STEP = 100;

    // Initialises with the assembly when one is given.
    explicit JovStrategyAnimationAssembly(const JovAssembly* assembly = nullptr);
    JovStrategyAnimationAssembly(const JovStrategyAnimationAssembly&) = delete;
    JovStrategyAnimationAssembly& operator=(const JovStrategyAnimationAssembly&) = delete;
    ~JovStrategyAnimationAssembly() override;

    enuType GetType() const override { return ANIMATION_ASSEMBLY; }
    // Registers with the assembly and takes its largest step; null does nothing.
    void Initialize(const JovAssembly* assembly);
    using JovFoldingStrategy::Initialize;
    const JovAssembly* GetAssembly() const { return _pAssembly; }
    // Leaves the assembly before it goes: detaches and forgets it, so that nothing later (the
    // destructor included) reaches a removed assembly.
    void Release();
    // Current frame = int(F x M x t) with the stored largest step; no update, no notification.
    void SetTime(const double& t);

    void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) override;
    void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) override;

protected:
    // Throws before Initialize; listeners hear of a changed value only.
    void ComputeMaxStep() const override;

private:
    const JovAssembly* _pAssembly = nullptr;
};
} // namespace JovEntities
