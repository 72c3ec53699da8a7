#pragma once

#include <Database/CBdd.h>

// The values every entity's own copy takes from another of its class, in the order that lets
// the copy's own locks act on its geometry: attributes, reference values through the virtual
// setters, then the flags. The lock byte, the pattern and the class's fields come after.
inline void CopyEntityValues(CBdd& to, const CBdd& from)
{
    to.SetType(from.GetType());
    to.SetHidden(from.IsHidden());
    to.SetLayer(from.GetLayer());
    to.SetLineType(from.GetLineType());
    to.SetGroup(from.GetGroup());
    to.SetAttribute1(from.GetAttribute1());
    to.SetAttribute2(from.GetAttribute2());
    to.SetX(from.GetX());
    to.SetY(from.GetY());
    to.SetZ(from.GetZ());
    to.SetAngle(from.GetAngle());
    to.SetRadius(from.GetRadius());
    to.SetErased(from.IsErased(), 1, 0);
    to.SetMarked(from.IsMarked());
    to.SetSelected(from.IsSelected());
    to.SetInvisible(from.IsInvisible());
}
