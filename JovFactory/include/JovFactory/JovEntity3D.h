#pragma once

#include <JovFactory/JovNamedEntity.h>
#include <JovFactory/JovStableList.h>

#include <vector>

namespace JovEntities
{
class JovFoldingStrategy;
class JovGraphics;
class JovShape;
class JovSolid;

// A named entity that takes part in dependency links (a solid depends on its shape, a dimension
// on what it measures) and draws in 3D. Dependents are not owned.
class JovEntity3D : public JovNamedEntity
{
public:
    JovEntity3D(const unsigned int& id, JovFactoryBase* factory);
    JovEntity3D& operator=(const JovEntity3D& other) = default;

    bool Is2D() const override;
    bool Is3D() const override;
    bool IsType() const override;
    bool IsNamed() const override;
    // Also deletes the dependents; each dependent takes itself out of this entity's list.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;
    // Also passes the flag to every dependent, in list order.
    void SetModified(const bool& modified) const override;

    virtual JovSolid* asSolid();
    virtual JovShape* asShape();
    virtual bool IsDependingOn(const JovEntity3D* other) const;
    // True when other depends on this entity, directly or through a chain of dependents.
    virtual bool IsADependancyOf(const JovEntity3D* other) const;
    // False when a link would close a cycle.
    virtual bool CanDependOn(const JovEntity3D* other) const;
    virtual void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy) const;

    void AddChild(JovEntity3D* child) const;
    void RemoveChild(JovEntity3D* child) const;
    bool HasChildrens() const { return !_dependents.Empty(); }
    const std::vector<JovEntity3D*>& GetDependents() const { return _dependents.Items(); }

protected:
    void EvaluateDrawingPoints() const override;

    // A shape may have thousands of solids: removing one must not walk the others.
    mutable JovStableList<JovEntity3D> _dependents;
};
} // namespace JovEntities
