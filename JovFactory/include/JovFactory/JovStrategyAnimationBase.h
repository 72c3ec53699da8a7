#pragma once

#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovPositionLink.h>

namespace JovEntities
{
class JovShape;

// The folding state at a normalised time: every fold at its table's angle, every solid
// interpolated between its step positions, and a solid linked to a face of a base solid kept
// where that face takes it. Steps s lie at s / M.
class JovStrategyAnimationBase : public JovFoldingStrategy
{
public:
    JovStrategyAnimationBase() = default;

    // The container rule for a shape, the solid's fold status for an entity, else the time.
    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    // The solid's fold status interpolated at the current time; links are not followed.
    virtual double GetFoldStatus(const JovEntity3D* entity) const;
    // The solid's position at step, following a link set at the step before.
    virtual JovPositionLink GetPositionAtStep(const int& step, const JovEntity3D* entity) const;
    // Where face faceId of a foldable shape sits in the shape's frame at foldStatus; the
    // identity for any other shape.
    virtual Aff_transformation_3 TransfToSubEntity(const JovShape* shape, const int& faceId,
                                                   const double& foldStatus) const;
    virtual double GetTime() const = 0;
    // s / M; 0 without steps.
    virtual double GetStepTime(const int& step) const;
    // The largest step, computed on first use.
    virtual const int& GetMaxStep() const;

    void ResetMaxStep();
    // The document of a solid, else null.
    static JovFactory* GetFactory(const JovEntity3D* entity);

protected:
    // Stores the largest step in _maxStep.
    virtual void ComputeMaxStep() const = 0;

    mutable int _maxStep = -1;

private:
    // The first stored position whose step time is above t, less one; -1 when none is at or before t.
    int StepBefore(const std::vector<JovPositionLink>& positions, const double& t) const;
    // X's placement composed with the place of face in solid's shape at X's fold status.
    Aff_transformation_3 FacePlacement(const JovPosition& position, const JovSolid* solid, const int& faceId) const;
};
} // namespace JovEntities
