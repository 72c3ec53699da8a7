#pragma once

namespace JovEntities
{
class JovDimension;
class JovSolid;

// Told of every change of an assembly's content and steps (animation strategies, views, model
// trees). Listeners register themselves and must detach before they are destroyed.
class JovAssemblyListener
{
public:
    virtual void OnSolidAdded(JovSolid*) {}
    virtual void OnSolidRemoved(JovSolid*) {}
    virtual void OnDimensionAdded(JovDimension*) {}
    virtual void OnDimensionRemoved(JovDimension*) {}
    virtual void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) = 0;
    virtual void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) = 0;

protected:
    // Never destroyed through this interface.
    ~JovAssemblyListener() = default;
};
} // namespace JovEntities
