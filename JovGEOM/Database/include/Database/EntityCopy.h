#pragma once

#include <Database/CBdd.h>

#include <typeinfo>

// The values every entity's own copy takes from another of its class, in the order that lets
// the copy's own locks act on its geometry: attributes, reference values through the virtual
// setters, then the flags. The lock byte, the pattern and the class's fields come after.
template <class Entity>
inline void CopyEntityValues(Entity& to, const Entity& from)
{
    to.SetType(from.GetType());
    to.SetHidden(from.IsHidden());
    to.SetLayer(from.GetLayer());
    to.SetLineType(from.GetLineType());
    to.SetGroup(from.GetGroup());
    to.SetAttribute1(from.GetAttribute1());
    to.SetAttribute2(from.GetAttribute2());
    // Both exactly of the class (as in every clone): its own overriders, called directly. The
    // virtual calls, for each entity of a database copy, cost more than the values they move.
    if (typeid(to) == typeid(Entity) && typeid(from) == typeid(Entity))
    {
        to.Entity::SetX(from.Entity::GetX());
        to.Entity::SetY(from.Entity::GetY());
        to.Entity::SetZ(from.Entity::GetZ());
        to.Entity::SetAngle(from.Entity::GetAngle());
        to.Entity::SetRadius(from.Entity::GetRadius());
    }
    else
    {
        to.SetX(from.GetX());
        to.SetY(from.GetY());
        to.SetZ(from.GetZ());
        to.SetAngle(from.GetAngle());
        to.SetRadius(from.GetRadius());
    }
    to.SetErased(from.IsErased(), 1, 0);
    to.SetMarked(from.IsMarked());
    to.SetSelected(from.IsSelected());
    to.SetInvisible(from.IsInvisible());
}
