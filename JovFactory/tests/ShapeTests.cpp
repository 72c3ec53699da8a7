/*
 * Checks how a shape turns an offset mode into a reference point, how its update count moves, and
 * when a cached box has to be computed again. The tests build a document and a TestShape on the
 * stack, and two of them set the box by hand. Results are read back through the shape and through
 * its computations counter, which tells a cached answer from a new one.
 */
#include "FactoryTestKinds.h"

#include <JovBasics/TransformationHelpers.h>

#include <gtest/gtest.h>

#include <stdexcept>

using FactoryTests::TestShape;
using JovEntities::JovShape;

TEST(JovShape, OffsetModesCarryTheReferencePointToTheOrigin)
{
    JovEntities::JovFactoryBase document;
    TestShape shape(1, &document);
    shape.box = Bbox_3(0, 0, 0, 10, 20, 4);
    struct Case
    {
        JovShape::enuOffset mode;
        Point_3 point;
    };
    for (const Case& c : std::vector<Case>{{JovShape::OFFSET_ORIGIN, Point_3(0, 0, 0)},
                                           {JovShape::OFFSET_MIN, Point_3(0, 0, 0)},
                                           {JovShape::OFFSET_CENTER, Point_3(5, 10, 2)},
                                           {JovShape::OFFSET_BOTTOM_CENTER, Point_3(5, 10, 0)},
                                           {JovShape::OFFSET_ORIGIN_2, Point_3(0, 0, 0)}})
    {
        // With the box from (0, 0, 0) to (10, 20, 4), the centre is (5, 10, 2), and the bottom
        // centre keeps the lowest z, giving (5, 10, 0).
        EXPECT_EQ(shape.SetPositionOffset(c.mode, nullptr).Point(), c.point);
        EXPECT_EQ(shape.GetOffsetTransformation()(c.point), CGAL::ORIGIN);
    }
    // A non-zero offset is set first, so the final check can tell a reset to the origin from a
    // point left unchanged by the rejected mode.
    shape.SetPositionOffset(JovShape::OFFSET_CENTER, nullptr);
    try
    {
        shape.SetPositionOffset(static_cast<JovShape::enuOffset>(5), nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        // Searching backwards from position 0 can match at the start only, so this is a prefix
        // test; the file and line in the middle of the message stay unchecked.
        EXPECT_EQ(std::string(e.what()).rfind("Exception in JovShape::SetPositionOffset() : File ", 0), 0u);
        EXPECT_NE(std::string(e.what()).find(" ) : invalid offset type.\n"), std::string::npos);
    }
    EXPECT_EQ(shape.GetOffsetPosition().Point(), CGAL::ORIGIN);
}

TEST(JovShape, ModificationsCountAndReachTheDependents)
{
    JovEntities::JovFactoryBase document;
    TestShape shape(1, &document);
    TestShape container(2, &document);
    shape.AddChild(&container);
    const unsigned int start = shape.GetUpdateCount();
    // The second call finds the shape already modified and still counts, while clearing the flag
    // later does not.
    shape.SetModified(true);
    shape.SetModified(true);
    EXPECT_EQ(shape.GetUpdateCount(), start + 2);
    shape.SetModified(false);
    EXPECT_EQ(shape.GetUpdateCount(), start + 2);
    EXPECT_FALSE(container.IsModified());
    EXPECT_THROW(shape.DrawSolid(nullptr, nullptr), std::logic_error);
}

TEST(JovShape, BoxCacheIsKeyedOnTheWholePlacement)
{
    JovEntities::JovFactoryBase document;
    TestShape shape(1, &document);
    shape.box = Bbox_3(0, 0, 0, 1, 1, 1);
    shape.SetModified(false);
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    const Aff_transformation_3 aboutX =
        JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(90.0, Vector_3(1, 0, 0), CGAL::ORIGIN);
    const Aff_transformation_3 scaled(CGAL::SCALING, 2.0);

    shape.CachedBoxOf(identity);
    shape.CachedBoxOf(identity);
    EXPECT_EQ(shape.computations, 1);
    // Placements whose origin and x axis agree are still different keys.
    shape.CachedBoxOf(aboutX);
    shape.CachedBoxOf(scaled);
    EXPECT_EQ(shape.computations, 3);
    shape.CachedBoxOf(scaled);
    EXPECT_EQ(shape.computations, 3);
    // The key is unchanged here, so the fourth computation comes from the modified flag alone.
    shape.SetModified(true);
    shape.CachedBoxOf(scaled);
    EXPECT_EQ(shape.computations, 4);

    // A flat box is returned as computed and never served from the cache.
    shape.SetModified(false);
    shape.box = Bbox_3(0, 0, 0, 5, 5, 0);
    shape.SetModified(true);
    shape.SetModified(false);
    EXPECT_EQ(shape.CachedBoxOf(scaled), Bbox_3(0, 0, 0, 5, 5, 0));
    EXPECT_EQ(shape.CachedBoxOf(scaled), Bbox_3(0, 0, 0, 5, 5, 0));
    EXPECT_EQ(shape.computations, 6);
}
