#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// Deletes duplicated and overlapping segments, arcs and Bezier chains (GestBddFusionDoubles) of
// the current selection when it holds more than one entity, else of the whole drawing. With a view
// the user is first offered to explode the poses of that list (text 3021), the merged entities are
// drawn again and text 3020 ends in the status bar; without one (the save step) nothing is drawn
// or asked. Nonzero when something was deleted or shortened, or poses were exploded.
int32_t GSupprEntDoubles(CWnd* view, CEG* engine, CSuperBase* database, float tolerance);
