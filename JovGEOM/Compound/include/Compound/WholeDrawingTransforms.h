#pragma once

#include <cstdint>

class CBdd;
class CSuperBase;

// One transformation applied to every entity of a database or a list of entities (erased and
// hidden ones too), each kind by its own rule. No drawing, no undo state: the caller redraws and
// saves. Sub-drawing contents follow their sub-drawing, nested ones to a bounded depth.

// Translation by (toX - fromX, toY - fromY) through MoveRotateEntity. Fills the move list with
// the database's entities and clears the copy mode. A lone dimension is translated too. 0 for a
// null database (traced), else 1.
int32_t MoveBaseEntities(CSuperBase* base, float fromX, float fromY, float toX, float toY, float unused);

// Each point p becomes (p - c) * k + c + (dx, dy). Sub-drawings place their contents and take the
// scale; construction lines keep their infinite length; with k < 0 arcs and elliptic arcs turn by
// a half turn. Nonzero when an entity was transformed; 0 for a null or empty database.
int32_t ScaleBaseEntities(CSuperBase* base, float cx, float cy, float dx, float dy, float k);

// Reflection in the line through (cx, cy) at axisAngle degrees, in place or as copies appended to
// target (a null target means in place). Profiles and poses are left alone. 1; 0 for a null base.
int32_t MirrorBaseEntities(CSuperBase* base, CSuperBase* target, float cx, float cy, float axisAngle, int32_t inPlace);

// The sides of a picture a reflection negates.
enum class PictureFlip
{
    None,
    Both,
    Height,
    Width
};

// One entity reflected in the line through (cx, cy) at axisAngle degrees by the rules of
// MirrorBaseEntities: its marked flag cleared, a sub-drawing's contents reflected with it (their
// pictures not flipped), a NURBS curve's control points reflected as they are.
void ReflectEntity(CBdd* entity, float cx, float cy, float axisAngle, PictureFlip flip);

// Rotation about (cx, cy) that turns the direction towards (x1, y1) into that towards (x2, y2).
// 0 for a null database or a direction point within 0.0001 of the centre (nothing changes), else
// nonzero when an entity was rotated.
int32_t RotateBaseTwoPoints(CSuperBase* base, float cx, float cy, float x1, float y1, float x2, float y2);
