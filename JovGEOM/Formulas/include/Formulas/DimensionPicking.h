#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;
class CWnd;

// The prompts of the picking.
constexpr int32_t DimensionPickWindowPrompt = 41516;
constexpr int32_t DimensionPickFirstPointPrompt = 41521;
constexpr int32_t DimensionPickSecondPointPrompt = 41522;

// Lets the user show which entities go with a parameter dimension: again and again a crossing
// window of entities and a displacement vector (two points); the entities of each window are
// marked and drawn highlighted, and stay marked. With add set the dimension is new: it is added to
// the database (counted among the entities the drawing tools made) and highlighted while the user
// picks. Ends at an empty or cancelled window or a cancelled vector, the dimension then unmarked
// and drawn normally. Windows and vectors are not kept. Always 1; nothing happens without a
// view, an engine, a database or a dimension.
int32_t PickEntitiesForDimension(CWnd* view, CEG* engine, CSuperBase* database, CBdd* dimension, int32_t add);
