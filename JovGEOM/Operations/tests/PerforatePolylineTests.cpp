/*
 * Checks how a polyline is cut into perforation dashes: starting with a gap, gaps of length skip
 * and dashes of length cut alternate along the whole line. The pattern runs on across the
 * vertices, but each piece is a straight segment, so a dash that passes a vertex becomes two
 * pieces. One table lists the pieces expected for valid input and a second lists the input that
 * must be refused with a null list. Each returned list and its segments belong to the caller.
 */
#include <Database/PerforatePolyline.h>

#include <Database/CBddSeg.h>
#include <Database/CPerfo.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A dash from its start to its end, in the direction of the polyline.
struct Piece
{
    float x1, y1, x2, y2;
};

class PerforatePolyline : public ProgramProfileTest
{
protected:
    // The pieces of the list as their ends, freeing the segments the caller owns.
    static std::vector<Piece> TakePieces(CListe* raw)
    {
        std::unique_ptr<CListe> list(raw);
        std::vector<Piece> pieces;
        for (int32_t key = 1; key <= list->GetCount(); ++key)
        {
            std::unique_ptr<CBdd> held(list->GetEntityAt(key));
            auto* seg = dynamic_cast<CBddSeg*>(held.get());
            // An ASSERT cannot be used in a function that returns a value, so the null case is
            // reported here and then skipped by hand.
            EXPECT_NE(seg, nullptr);
            if (!seg)
                continue;
            EXPECT_EQ(seg->IsHidden(), 0);
            // Layer 7 and group 3 are the values that the tests pass in, and each piece must carry
            // them.
            EXPECT_EQ(seg->GetLayer(), 7);
            EXPECT_EQ(seg->GetLineType(), LineTypes::Perfo);
            EXPECT_EQ(seg->GetGroup(), 3);
            // A segment stores its centre, half length and angle, so its ends lie one radius
            // either side of the centre. The leftward dash from x 4 to x 1 has centre 2.5, radius
            // 1.5 and angle 180: dx is -1.5, which gives 4 as the start and 1 as the end.
            const float dx = seg->GetRadius() * CosDegF(seg->GetAngle());
            const float dy = seg->GetRadius() * SinDegF(seg->GetAngle());
            pieces.push_back({seg->GetX() - dx, seg->GetY() - dy, seg->GetX() + dx, seg->GetY() + dy});
        }
        // The segments were already freed in the loop, so the list drops its pointers to them
        // before it is destroyed itself.
        list->RemoveAll();
        return pieces;
    }
};

TEST_F(PerforatePolyline, DashesFollowTheEdges)
{
    struct Case
    {
        const char* what;
        std::vector<PolylinePoint> points;
        int32_t skip, cut;
        std::vector<Piece> pieces;
    };
    // In the bend case the line is 13 long, and the dashes cover the distances 1 to 5, 6 to 10 and
    // 11 to 15. The first is split at the corner at distance 3, and the last is cut off at 13,
    // which is y = 10 on the second edge.
    const Case cases[] = {
        {"dashes crossing vertices split there",
         {{0, 0}, {4, 0}, {8, 0}, {12, 0}},
         2,
         3,
         {{2, 0, 4, 0}, {4, 0, 5, 0}, {7, 0, 8, 0}, {8, 0, 10, 0}}},
        {"one edge", {{0, 0}, {12, 0}}, 2, 3, {{2, 0, 5, 0}, {7, 0, 10, 0}}},
        {"the last dash stops at the last point", {{0, 0}, {4, 0}}, 2, 3, {{2, 0, 4, 0}}},
        {"no skip", {{0, 0}, {6, 0}}, 0, 3, {{0, 0, 3, 0}, {3, 0, 6, 0}}},
        {"a bend, the second edge upwards",
         {{0, 0}, {3, 0}, {3, 10}},
         1,
         4,
         {{1, 0, 3, 0}, {3, 0, 3, 2}, {3, 3, 3, 7}, {3, 8, 3, 10}}},
        {"a repeated point adds no piece",
         {{0, 0}, {4, 0}, {4, 0}, {8, 0}},
         2,
         3,
         {{2, 0, 4, 0}, {4, 0, 5, 0}, {7, 0, 8, 0}}},
        {"leftwards", {{10, 5}, {0, 5}}, 6, 3, {{4, 5, 1, 5}}},
        {"a gap longer than the polyline", {{0, 0}, {4, 0}}, 5, 3, {}},
        {"one point", {{1, 1}}, 2, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CListe* list = GestBddPerforePolyligne(c.points.data(), static_cast<int32_t>(c.points.size()), 7,
                                               LineTypes::Perfo, 3, CPerfo(c.skip, c.cut));
        // A valid line too short for any dash gives an empty list. Null is kept for refused input.
        ASSERT_NE(list, nullptr);
        const std::vector<Piece> pieces = TakePieces(list);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(pieces[i].x1, c.pieces[i].x1, 1e-4);
            EXPECT_NEAR(pieces[i].y1, c.pieces[i].y1, 1e-4);
            EXPECT_NEAR(pieces[i].x2, c.pieces[i].x2, 1e-4);
            EXPECT_NEAR(pieces[i].y2, c.pieces[i].y2, 1e-4);
        }
    }
}

TEST_F(PerforatePolyline, RefusesWhatWouldNeverEnd)
{
    const PolylinePoint line[] = {{0, 0}, {12, 0}};
    // The second edge is 6e38 long, beyond the largest float of about 3.4e38, so the length cannot
    // be held as a float.
    const PolylinePoint far[] = {{0, 0}, {3e38f, 0}, {-3e38f, 0}};
    struct Case
    {
        const char* what;
        const PolylinePoint* points;
        int32_t count;
        int32_t skip, cut;
    };
    // Skip plus cut is the advance per dash. At 0, as with -3 + 3, or below 0, as with -5 + 3, the
    // position would never reach the end of the line.
    const Case cases[] = {
        {"no cut", line, 2, 3, 0},
        {"a negative cut", line, 2, 3, -1},
        {"skip + cut of 0", line, 2, -3, 3},
        {"skip + cut below 0", line, 2, -5, 3},
        {"no points", line, 0, 2, 3},
        {"a null polyline", nullptr, 2, 2, 3},
        {"a length past the largest float", far, 3, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CListe> list(
            GestBddPerforePolyligne(c.points, c.count, 7, LineTypes::Perfo, 3, CPerfo(c.skip, c.cut)));
        EXPECT_EQ(list, nullptr);
    }
}
} // namespace
