#pragma once

#include <cstdint>
#include <vector>

class CSuperBase;

// The pose made by the layout tools: reference point and position both (x, y), radius 1, layer 1,
// line type 0, not hidden, no association. Owned by the caller.
class CBddPose* MakeLayoutPose(float x, float y, float angle, int32_t group, int32_t symmetry);

// Adds to database the poses of a grid of rows by columns copies of group, the model holding the
// place (0, 0) and the last row one pose more than the others. Even rows start at x = 0, angle 0;
// odd rows at oddRowX, turned by 180 in mode 3, else with symmetry = mode. Columns advance by
// stepX; rows by rowStepY, except after an odd row in mode 3, where y grows by extraY - rowStepY.
// The count of poses added.
int32_t PoseLayoutGrid(CSuperBase* database, int32_t group, int32_t rows, int32_t columns, int32_t mode, float stepX,
                       float extraY, float oddRowX, float rowStepY);

class CBddPose;
class CEG;

// Repeats the model of group and the pattern (poses placed around it, not owned) over cells of a
// format of formatWidth x formatHeight. The model's box is that of its own entities in the current
// drawing; a cell spans the model with its pattern. Modes 0 and 1 step by the cell's size plus the
// gaps; mode 2 steps columns so and
// rows by (step1X, step1Y); mode 3 and others step columns by step 1 and rows by (step2X,
// step2Y). Of the 50 x 50 cells but the first, each copy (the model, then the pattern poses) is
// added as a pose to database while the union of everything placed keeps within the format. The
// count of poses added.
int32_t CreatePosePattern(CSuperBase* database, CEG* engine, int32_t group, float formatWidth, float formatHeight,
                          float gapX, float gapY, float step1X, float step1Y, float step2X, float step2Y, int32_t mode,
                          const std::vector<CBddPose*>& pattern);
