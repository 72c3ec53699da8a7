#pragma once

#include <cstdint>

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
