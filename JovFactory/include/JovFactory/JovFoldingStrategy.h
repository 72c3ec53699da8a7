#pragma once

#include <JovFactory/JovPosition.h>

namespace JovEntities
{
class JovEntity3D;
class JovFace;
class JovFactory;
class JovFold;

// Gives fold angles and solid positions at the current time or step. Walks are given a pointer
// to const and tell it, before asking an angle, which fold crossing they are on.
class JovFoldingStrategy
{
public:
    JovFoldingStrategy() = default;
    virtual ~JovFoldingStrategy() = default;

    // readOnly true: answer without advancing any transition.
    virtual double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const = 0;
    virtual JovPosition GetPosition(const JovEntity3D* entity) const = 0;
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

protected:
    mutable const JovFace* _pFarFace = nullptr;
    mutable const JovFace* _pNearFace = nullptr;
};
} // namespace JovEntities
