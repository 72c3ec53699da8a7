#pragma once

#include <JovFactory/JovFoldingStrategy.h>

#include <vector>

namespace JovEntities
{
// Editing the angle of a fold at one step: a click on a face swings the fold it hangs on from
// the angle the step had before its last edit to the new one, in 100 angle requests.
class JovStrategyAngleStepDefinition : public JovFoldingStrategy
{
public:
    JovStrategyAngleStepDefinition() = default;

    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    // Forgets the folds in motion until the next requests report them again.
    void TimerTick() override;
    bool IsCompleted() const override { return _foldsInMotion.empty(); }
    enuType GetType() const override { return ANGLE_STEP_DEFINITION; }

    void SetClickedFace(const int& faceId);
    const int& GetClickedFace() const { return _clickedFaceId; }
    void SetStep(const int& step) { _currentStep = step; }
    const int& GetStep() const { return _currentStep; }
    void KeepAsFolding(const JovFold* fold) const;
    const std::vector<const JovFold*>& GetFoldsInMotion() const { return _foldsInMotion; }

private:
    int _currentStep = 0;
    mutable int _clickedFaceId = 0;
    mutable std::vector<const JovFold*> _foldsInMotion;
};
} // namespace JovEntities
