#include <Production/PoseGrids.h>

#include <Compound/CBddPose.h>
#include <Database/CSuperBase.h>

CBddPose* MakeLayoutPose(float x, float y, float angle, int32_t group, int32_t symmetry)
{
    return new CBddPose(x, y, angle, 1.0f, 0, CListAsso(), 1, LineType{0}, static_cast<uint8_t>(group), x, y,
                        static_cast<uint8_t>(symmetry));
}

int32_t PoseLayoutGrid(CSuperBase* database, int32_t group, int32_t rows, int32_t columns, int32_t mode, float stepX,
                       float extraY, float oddRowX, float rowStepY)
{
    int32_t added = 0;
    float y = 0.0f;
    for (int32_t i = 0; i < rows; ++i)
    {
        const bool odd = i % 2 == 1;
        float x = odd ? oddRowX : 0.0f;
        const float angle = odd && mode == 3 ? 180.0f : 0.0f;
        const int32_t symmetry = odd && mode != 3 ? mode : 0;
        for (int32_t j = 0; j <= columns; ++j)
        {
            const bool lastRowExtra = i == rows - 1 && j == columns;
            if ((i != 0 || j != 0) && (j < columns || lastRowExtra))
            {
                database->AddEntity(MakeLayoutPose(x, y, angle, group, symmetry));
                ++added;
            }
            x += stepX;
        }
        y += odd && mode == 3 ? extraY - rowStepY : rowStepY;
    }
    return added;
}
