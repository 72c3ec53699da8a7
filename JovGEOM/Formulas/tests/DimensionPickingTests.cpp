// Picking the entities that go with a parameter dimension: windows and vectors scripted as
// clicks and keys, the picked entities marked.
#include "InputLoopFixture.h"

#include <Formulas/DimensionPicking.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Three short segments of middles (50, 50), (150, 50) and (300, 200) on an attached base.
class DimensionPicking : public ::testing::Test, public InputLoopFixture
{
protected:
    DimensionPicking()
    {
        GestBddAttachBase(&base);
        for (const auto& [x, y] : {std::pair{50.0f, 50.0f}, {150.0f, 50.0f}, {300.0f, 200.0f}})
        {
            segments.push_back(new CBddSeg(x, y, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
            base.AddEntity(segments.back());
        }
        dimension = new CBddCoteDistance();
        dimension->SetLineType(LineTypes::Construction);
        dimension->SetText("L");
        dimension->SetX(100.0f);
        dimension->SetY(20.0f);
        dimension->SetRadius(50.0f);
    }
    ~DimensionPicking() override
    {
        GestBddDetachBase();
        if (dimension != nullptr && base.GetCount() == 3)
            delete dimension;
    }
    std::vector<int32_t> Marks() const
    {
        std::vector<int32_t> marks;
        for (const CBdd* segment : segments)
            marks.push_back(segment->IsMarked());
        return marks;
    }

    CSuperBase base;
    std::vector<CBdd*> segments;
    CBddCote* dimension = nullptr;
};

const float kEscape = std::nanf("");

TEST_F(DimensionPicking, NewDimensionAddedAndEachWindowMarked)
{
    const int32_t made = SharedEntityCount();
    // A window over the first two segments and its vector; a window over the third whose vector
    // is cancelled, which ends the picking before it is marked.
    const int32_t result = Drive({{30, 30}, {170, 70}, {0, 0}, {10, 0}, {280, 180}, {320, 220}, {kEscape, 0}},
                                 [&] { return PickEntitiesForDimension(view.get(), &engine, &base, dimension, 1); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(base.GetCount(), 4);
    EXPECT_EQ(SharedEntityCount(), made + 1);
    EXPECT_FALSE(dimension->IsMarked());
}

TEST_F(DimensionPicking, ExistingDimensionAndAnEmptyWindow)
{
    base.AddEntity(dimension);
    const int32_t result = Drive({{280, 180}, {320, 220}, {0, 0}, {0, 10}, {500, 500}, {510, 510}, {30, 30}, {70, 70}},
                                 [&] { return PickEntitiesForDimension(view.get(), &engine, &base, dimension, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 0, 1})); // the last window is never read
    EXPECT_EQ(base.GetCount(), 4);
    EXPECT_EQ(PickEntitiesForDimension(nullptr, &engine, &base, dimension, 1), 1);
    EXPECT_EQ(base.GetCount(), 4);
}
} // namespace
