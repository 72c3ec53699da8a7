#pragma once

#include <cstdint>

class CBdd;
class CDC;
class CEG;
class CSuperBase;

// The operations layer works on one drawing database at a time, the current base: the attached
// database, or the built-in one while nothing is attached. It never owns or deletes the
// attached database. Failures write one trace line and answer 0; nothing is shown to the user.

// The attached database (not owned) and whether one is attached. Attached with a null pointer
// is a state every operation reports ("Echec dans <name> DocBase est nul") and refuses.
extern CSuperBase* DocBase;
extern int32_t bBaseAttache;

// The database used while nothing is attached; it lives as long as the program.
CSuperBase& BuiltInBase();

// The current base for the operation named: the built-in base when nothing is attached, the
// attached one otherwise; null, with the trace line "Echec dans <operation> DocBase est nul",
// when attached but null.
CSuperBase* ResolveCurrentBase(const char* operation);

// Makes pSB current. 1 attached; 0 when pSB is null or a base is attached already (also the
// same one), with the reasons traced.
int32_t GestBddAttachBase(CSuperBase* pSB);
// Traces "Detache base" and forgets the attached base (which is not touched): 1 when a
// non-null base was attached, else 0. Nothing is attached afterwards.
int32_t GestBddDetachBase();
// The current base, never null (the built-in base, with the trace line, when attached is null).
CSuperBase* BddSupprGetBase();
// Empties the current base: entities deleted, group, layer and line-type tables cleared.
int32_t BddTermine();
// The entity with the database key number (1 .. count) in *out, null when none has it; 1
// whenever out is given (the caller tests the entity), 0 without out or current base.
int32_t BddLireEntite(CBdd** out, int32_t number);
// Appends the entity to the current base, which owns and numbers it: 1. On 0 the caller keeps
// the entity.
int32_t BddEcrireEntite(CBdd* entity);
// Zooms the engine to the extents of the drawing's shown entities with a margin of a twentieth
// of each extent, the window left becoming the previous one; an empty drawing (or one whose
// extents are not finite) changes nothing. Shows the extents' size in the status bar. Draws
// nothing.
void BddRecadrer(CEG* pEG);
// Draws the current base. Without a device context only while a file or plotter output device
// is active (the entities then reach its writer). The database's draw result, or 0.
int32_t BddDrawAll(CDC* pDC, CEG* pEG, int32_t mode);
// Draws the profiles of the current base that are neither erased nor hidden, keeping its
// current position: 1 when the base holds entities, else 0.
int32_t GestBddDrawProfils(CDC* pDC, CEG* pEG, int32_t mode);
