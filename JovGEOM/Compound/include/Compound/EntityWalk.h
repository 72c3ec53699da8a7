#pragma once

#include <cstdint>

class CBdd;
class CSuperBase;

// Generic access to the entities of the current base for callers that do not know the classes.

// A walk's callback: 0 stops the walk.
using EntityCallback = int32_t (*)(CBdd* entity);

// The number of entities of the current base, erased ones included; 0 without a base.
int32_t GestBddPel();
// Calls callback for every entity that is not hidden, in key order; the count is taken once, so
// entities a callback appends are not visited, and the base's current key is restored. 0 for an
// empty base (or none), else the last callback result (1 when none was called).
int32_t GestBddParcourtBase(EntityCallback callback);
// The same for every entity, hidden and erased ones included.
int32_t GestBddParcourtToutBase(EntityCallback callback);
// A new entity of source's class holding a copy of it, owned by the caller and in no base; null
// for a null source or a class it does not know.
CBdd* GestBddCloneEntity(CBdd* source);

class CCA;
class CEG;
class CWnd;

// The statistics of the built-in base: the number of entities (erased ones included) and of a
// few kinds by type code.
struct BDDSTAT
{
    int32_t entities;
    int32_t segments;           // 1
    int32_t arcs;               // 5
    int32_t texts;              // 34
    int32_t titleBlockTexts;    // 35
    int32_t distanceDimensions; // 25
    int32_t brokenLines;        // 200
    int32_t facets;             // 210
    int32_t members;            // 201
};

// The key values of one entity of the built-in base, from its virtual getters (angle in degrees).
struct BDDINFO
{
    int32_t index; // 1-based
    int32_t type;
    uint8_t layer;
    uint8_t lineType;
    uint8_t group;
    float x;
    float y;
    float z;
    float radius;
    float angle;
};

// Renumbers the live entities of the current base from 3 in key order; erased entities and
// questionnaires keep their numbers.
void GestBddRenumber();
// Hides every entity of the current base for which filter is false and shows the others; a
// pose is shown when one of its placed copies passes, a sub-drawing's contents are filtered one
// by one (the sub-drawing keeps its flag). Erased entities stay hidden. An empty expression
// shows every live entity.
void BddFiltre(const CCA* filter);
// box (xmin, ymin, xmax, ymax) over the shown entities of the current base; left untouched
// when the base is empty.
void GestBddMinMaxBox(CEG* pEG, float box[4]);
// Shows the size of the rectangle circumscribed to the geometry (segments, points, arcs,
// ellipses, Bezier chains, NURBS curves, poses) in the status bar and draws it once with pen 5
// on the window; nothing without such geometry.
void BddRectExInscrit(CWnd* pCWnd, CEG* pEG);
// Moves the whole drawing, hidden and erased entities and the contents of sub-drawings
// included, by (-x, -y). Poses move so that their placed copies move by (-x, -y) too.
void GestBddSetOrigin(float x, float y);
// Reverses the direction of a segment (its bridges follow), an arc that is no full circle, an
// ellipse, a Bezier chain or a NURBS curve (its writing order toggles): 1 when changed, else 0
// (also for a null entity).
uint8_t GestBddInverseSens(CBdd* entity);
// Fills stat from the built-in base: 0 (counts 0) when it is empty, else 1. The base's cursor
// is left after its last entity.
int32_t GestBddStatistiques(BDDSTAT* stat);
// Fills info for the entity at the 1-based index of the built-in base: 1; 0 with every field
// zero when there is no such entity.
int32_t GestBddInfoEntite(int32_t index, BDDINFO* info);
// The hook run after a drawing is opened, read or merged: 1, nothing changed.
int32_t GestBddApresLecture(CEG* pEG, CSuperBase* pSB);
