/*
 * Links 3D entities to the entities that depend on them and passes deletion and modification down
 * those links. The links must not form a cycle, since the walks over them are recursive and keep
 * no record of visited entities.
 */
#include <JovFactory/JovEntity3D.h>

#include <stdexcept>

namespace JovEntities
{
JovEntity3D::JovEntity3D(const unsigned int& id, JovFactoryBase* factory) : JovNamedEntity(id, factory) {}

bool JovEntity3D::Is2D() const { return false; }
bool JovEntity3D::Is3D() const { return true; }
bool JovEntity3D::IsType() const { return false; }
bool JovEntity3D::IsNamed() const { return true; }

void JovEntity3D::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    JovEntity::SetDeleted(factory, deleted);
    // Reads the front anew each round, because a dependent normally removes itself while it is
    // being deleted, which changes the list.
    while (!_dependents.Empty())
    {
        JovEntity3D* first = _dependents.Front();
        first->SetDeleted(factory, deleted);
        // A dependent that failed to unhook itself would make this loop endless.
        if (!_dependents.Empty() && _dependents.Front() == first)
            RemoveChild(first);
    }
}

void JovEntity3D::SetModified(const bool& modified) const
{
    JovNamedEntity::SetModified(modified);
    for (JovEntity3D* dependent : _dependents.Items())
        dependent->SetModified(modified);
}

JovSolid* JovEntity3D::asSolid() { return nullptr; }
JovShape* JovEntity3D::asShape() { return nullptr; }
bool JovEntity3D::IsDependingOn(const JovEntity3D*) const { return false; }

// Searches direct and indirect dependents: if B depends on this and C on B, the answer for C is
// true.
bool JovEntity3D::IsADependancyOf(const JovEntity3D* other) const
{
    for (const JovEntity3D* dependent : _dependents.Items())
        if (dependent == other || dependent->IsADependancyOf(other))
            return true;
    return false;
}

// Refuses itself and its own dependents, which would close a cycle.
bool JovEntity3D::CanDependOn(const JovEntity3D* other) const { return other != this && !IsADependancyOf(other); }

void JovEntity3D::Draw(JovGraphics*, const JovFoldingStrategy*) const
{
    // Reached only when a derived class that gets drawn does not provide its own Draw.
    throw std::runtime_error("JovEntity3D::Draw() should not be called!");
}

void JovEntity3D::EvaluateDrawingPoints() const
{
    throw std::runtime_error("Method EvaluateDrawingPoints() should not be called");
}

void JovEntity3D::AddChild(JovEntity3D* child) const { _dependents.Add(child); }

void JovEntity3D::RemoveChild(JovEntity3D* child) const { _dependents.Remove(child); }
} // namespace JovEntities
