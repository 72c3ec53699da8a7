#pragma once

#include <JovFactory/JovPosition.h>

#include <JovBasics/JovKernel.h>

#include <cstdint>

namespace JovEntities
{
class JovEntity3D;
class JovFace;
class JovFactory;
class JovFold;
class JovShapeFoldable;
class JovSolid;

// Gives fold angles and solid positions at the current time or step. Walks are given a pointer
// to const and tell it, before asking an angle, which fold crossing they are on: the context
// setters are const and write mutable fields.
class JovFoldingStrategy
{
public:
    enum enuType : int32_t
    {
        ANIMATION_ASSEMBLY = 0,
        ANIMATION_FOLDABLE = 1,
        FACE_CLICKING = 2,
        ANGLE_STEP_DEFINITION = 3,
        FOLD_STATUS = 4
    };

    JovFoldingStrategy() = default;
    JovFoldingStrategy(const JovFoldingStrategy&) = default;
    JovFoldingStrategy& operator=(const JovFoldingStrategy&) = default;
    virtual ~JovFoldingStrategy() = default;

    // readOnly true: answer without advancing any transition.
    virtual double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const = 0;
    virtual JovPosition GetPosition(const JovEntity3D* entity) const = 0;
    // Counts one change; views redraw when the count moved.
    virtual void Update() { ++_updateCount; }
    virtual void TimerTick() {}
    // Whether a running movement has ended.
    virtual bool IsCompleted() const = 0;
    virtual enuType GetType() const = 0;
    // Prepares the strategy for a document before it is asked for positions.
    virtual void Initialize(const JovFactory* /*factory*/) const {}
    // The whole animation step shown now; a strategy without steps is always at step 0.
    virtual int GetCurrentStepFloor() const { return 0; }

    // The fold being crossed goes from nearFace to farFace.
    void SetFace(const JovFace* nearFace, const JovFace* farFace) const
    {
        _pNearFace = nearFace;
        _pFarFace = farFace;
    }
    const JovFace* GetNearFace() const { return _pNearFace; }
    const JovFace* GetFarFace() const { return _pFarFace; }
    void SetFold(const JovFold* fold) { _pFold = fold; }
    const JovFold* GetFold() const { return _pFold; }
    void SetShape(const JovShapeFoldable* shape) const { _pShape = shape; }
    const JovShapeFoldable* GetShape() const { return _pShape; }
    void SetSolid(JovSolid* solid) { _pSolid = solid; }
    JovSolid* GetSolid() const { return _pSolid; }
    // Number of angle requests a click-driven fold takes from one end to the other; at least 1.
    void SetNoTimeIncrement(const int& divisor) { _timeIncrementDivisor = divisor < 1 ? 1 : divisor; }
    const int& GetNoTimeIncrement() const { return _timeIncrementDivisor; }
    const unsigned int& GetUpdateCount() const { return _updateCount; }
    // The full placement of GetPosition(entity).
    Aff_transformation_3 GetTransformation(const JovEntity3D* entity) const;

protected:
    // The fold status a shape passing itself as the entity asks for: the container's fixed
    // percentage when it uses one, else 1.0 (the last step). False when entity is not a shape.
    static bool ContainerFoldStatus(const JovEntity3D* entity, double& status);

    mutable const JovShapeFoldable* _pShape = nullptr;
    JovSolid* _pSolid = nullptr;
    mutable const JovFace* _pFarFace = nullptr;
    mutable const JovFace* _pNearFace = nullptr;
    const JovFold* _pFold = nullptr;
    unsigned int _updateCount = 1;
    int _timeIncrementDivisor = 9;
};
} // namespace JovEntities
