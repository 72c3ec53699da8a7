/*
 * Holds what shapes made of other shapes have in common: a fixed folding percentage, the copying
 * of shared fields, and the test that keeps assemblies from containing themselves. CanContain
 * climbs from the container to the assemblies that place it, then asks the candidate whether it
 * leads down to one of them.
 */
#include <JovFactory/JovShapeContainer.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovSolid.h>

#include <vector>

namespace JovEntities
{
namespace
{
// The assemblies whose drawing reaches shape: those that place it through a solid, directly or
// through containers that hold it.
void CollectPlacingAssemblies(const JovFactory* document, const JovEntity3D* entity,
                              std::vector<const JovAssembly*>& assemblies, std::vector<const JovEntity3D*>& visited)
{
    // An entity reached by two routes is handled once, which also ends the recursion if dependents
    // form a ring.
    for (const JovEntity3D* seen : visited)
        if (seen == entity)
            return;
    visited.push_back(entity);
    for (JovEntity3D* dependent : entity->GetDependents())
    {
        if (const JovSolid* solid = dependent->asSolid())
        {
            for (const JovAssembly* assembly : document->GetAssemblies())
                if (assembly->GetId() == solid->GetAssemblyId())
                    assemblies.push_back(assembly);
        }
        else if (dependent->IsType())
            CollectPlacingAssemblies(document, dependent, assemblies, visited);
    }
}
} // namespace

JovShapeContainer::JovShapeContainer(const unsigned int& id, JovFactoryBase* factory)
    : JovShape(id, factory), _usesFixedFoldingPercentage(true), _fixedFoldingPercentage(1.0)
{
}

JovShapeContainer& JovShapeContainer::operator=(const JovShapeContainer& other)
{
    JovShape::operator=(other);
    _usesFixedFoldingPercentage = other._usesFixedFoldingPercentage;
    _fixedFoldingPercentage = other._fixedFoldingPercentage;
    return *this;
}

bool JovShapeContainer::IsFoldable() const { return false; }

Point_3 JovShapeContainer::GetPointCoord(const JovEntity3D*, const JovFoldingStrategy*, const Point_3&,
                                         const JovPointAdditionalData&) const
{
    return CGAL::ORIGIN;
}

void JovShapeContainer::SetFixedFoldingPercentage(const bool& used, const double& percentage)
{
    _usesFixedFoldingPercentage = used;
    _fixedFoldingPercentage = percentage;
}

// Suppose a solid of assembly 7 places this container: a shape that itself refers to assembly 7 is
// refused, since drawing 7 would come back to 7. Null is refused as well.
bool JovShapeContainer::CanContain(const JovShape* inner) const
{
    if (inner == nullptr || !CanDependOn(inner))
        return false;
    const auto* document = dynamic_cast<const JovFactory*>(_pFactory);
    // Without a JovFactory there is no assembly list to search, so the CanDependOn answer stands
    // alone.
    if (document == nullptr)
        return true;
    std::vector<const JovAssembly*> assemblies;
    std::vector<const JovEntity3D*> visited;
    CollectPlacingAssemblies(document, this, assemblies, visited);
    for (const JovAssembly* assembly : assemblies)
        if (inner->IsReferringToAssemblyDownward(assembly))
            return false;
    return true;
}

// Returns the copy if the target makes one; otherwise the original, but only when it already
// belongs to the target, so that no shape is shared between factories.
const JovShape* JovShapeContainer::CloneOrShare(JovFactory* target, const JovShape* inner)
{
    if (const auto* clone = dynamic_cast<const JovShape*>(target->CreateClone(inner)))
        return clone;
    return const_cast<JovShape*>(inner)->GetFactory() == target ? inner : nullptr;
}

// The folding percentage is left to the caller.
void JovShapeContainer::CopyContainerInto(JovShapeContainer& clone) const
{
    clone.SetName(GetName());
    clone.SetGuid(GetGuid());
    clone._offsetPosition = _offsetPosition;
}
} // namespace JovEntities
