/*
 * Fills a database with copies of one group's pose, either as a plain grid worked out from given
 * steps or as a repeated pattern that has to fit a format. Both routes skip the cell at the origin
 * and hand each new pose from MakeLayoutPose to the database while counting it. The pattern route
 * first measures the group's model, then tests each copy against a box that grows with the
 * accepted ones.
 */
#include <Production/PoseGrids.h>

#include <Compound/CBddPose.h>
#include <Database/CSuperBase.h>
#include <Compound/LineStatistics.h>
#include <Compound/PoseModel.h>

#include <cmath>

CBddPose* MakeLayoutPose(float x, float y, float angle, int32_t group, int32_t symmetry)
{
    return new CBddPose(x, y, angle, 1.0f, 0, CListAsso(), 1, LineType{0}, static_cast<uint8_t>(group), x, y,
                        static_cast<uint8_t>(symmetry));
}

// For rows and columns of at least 1 the result is rows * columns: the origin is left out and one
// pose is added past the end of the last row. With 2 rows and 3 columns the first row adds 2, the
// second adds 3 plus the extra one, 6 in all.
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
        // In mode 3 the two steps of a row pair add up to extraY: with rowStepY 30 and extraY 50
        // the rows lie at 0, 30, 50, 80 and 100.
        y += odd && mode == 3 ? extraY - rowStepY : rowStepY;
    }
    return added;
}

namespace
{
constexpr int32_t kPatternCells = 50;

bool Turned(float angle, int32_t symmetry) { return std::fabs(angle - 180.0f) <= 1e-6f || symmetry == 3; }

// The model's box placed at (x, y), turned by 180 degrees about the origin first when asked.
void PlacedBox(const float model[4], bool turned, float x, float y, float out[4])
{
    if (turned)
    {
        // Swapping the negated corners keeps the minimum before the maximum: {0, 0, 10, 5} becomes
        // {-10, -5, 0, 0}.
        out[0] = -model[2];
        out[1] = -model[3];
        out[2] = -model[0];
        out[3] = -model[1];
    }
    else
        CopyBoundingBox(model, out);
    TranslateBoundingBox(out, x, y);
}
} // namespace

int32_t CreatePosePattern(CSuperBase* database, CEG* engine, int32_t group, float formatWidth, float formatHeight,
                          float gapX, float gapY, float step1X, float step1Y, float step2X, float step2Y, int32_t mode,
                          const std::vector<CBddPose*>& pattern)
{
    float model[4];
    ResetBoundingBox(model);
    PoseModelOwnExtents(engine, model, group, nullptr);
    // Written as negated comparisons so that NaN extents are refused along with an inverted box.
    if (!(model[0] <= model[2]) || !(model[1] <= model[3]))
        return 0;

    // The model is the first copy of every cell: the cell spans it with its pattern.
    float patternBox[4];
    CopyBoundingBox(model, patternBox);
    for (const CBddPose* pose : pattern)
    {
        float box[4];
        PlacedBox(model, Turned(pose->GetAngle(), pose->GetSymmetry()), pose->GetPositionX(), pose->GetPositionY(),
                  box);
        UnionBoundingBox(patternBox, box, patternBox);
    }
    const float width = patternBox[2] - patternBox[0];
    const float height = patternBox[3] - patternBox[1];

    float columnX = width + gapX, columnY = 0.0f, rowX = 0.0f, rowY = height + gapY;
    if (mode == 2)
    {
        rowX = step1X;
        rowY = step1Y;
    }
    else if (mode != 0 && mode != 1)
    {
        columnX = step1X;
        columnY = step1Y;
        rowX = step2X;
        rowY = step2Y;
    }

    float running[4];
    CopyBoundingBox(patternBox, running);
    int32_t added = 0;
    // A copy is kept only when the box around it and all those kept so far still fits the format,
    // and only then does that box grow. A refused copy is skipped without ending the loops, so the
    // visiting order decides which copies get in.
    const auto place = [&](float x, float y, float angle) {
        float box[4];
        PlacedBox(model, Turned(angle, 0), x, y, box);
        float joined[4];
        UnionBoundingBox(running, box, joined);
        if (BoxExceedsSize(joined, formatWidth, formatHeight))
            return;
        database->AddEntity(MakeLayoutPose(x, y, angle, group, 0));
        CopyBoundingBox(joined, running);
        ++added;
    };
    for (int32_t i = 0; i < kPatternCells; ++i)
        for (int32_t j = 0; j < kPatternCells; ++j)
        {
            if (i == 0 && j == 0)
                continue;
            const float originX = static_cast<float>(i) * rowX + static_cast<float>(j) * columnX;
            const float originY = static_cast<float>(i) * rowY + static_cast<float>(j) * columnY;
            // The references themselves hold the cells their steps lead to.
            const bool reference = (mode == 3 && i == 0 && j == 1) || ((mode == 2 || mode == 3) && i == 1 && j == 0);
            if (!reference)
                place(originX, originY, 0.0f);
            for (const CBddPose* pose : pattern)
                place(pose->GetPositionX() + originX, pose->GetPositionY() + originY,
                      pose->GetSymmetry() == 3 ? 180.0f : pose->GetAngle());
        }
    return added;
}
