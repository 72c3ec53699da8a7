#pragma once

namespace JovEntities
{
class JovAssembly;
class JovDimension;
class JovSolid;

// Told of every change of an assembly's content and steps (animation strategies, views, model
// trees). Listeners register themselves and must detach before they are destroyed.
class JovAssemblyListener
{
public:
    // The assembly that tells: a listener of several assemblies needs no look-up by the solid's
    // assembly id. On a removal the solid is still listed and whole.
    virtual void OnSolidAdded(JovAssembly*, JovSolid*) {}
    virtual void OnSolidRemoved(JovAssembly*, JovSolid*) {}
    virtual void OnDimensionAdded(JovDimension*) {}
    virtual void OnDimensionRemoved(JovDimension*) {}
    virtual void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) = 0;
    virtual void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) = 0;

protected:
    // Never destroyed through this interface.
    ~JovAssemblyListener() = default;
};
} // namespace JovEntities
