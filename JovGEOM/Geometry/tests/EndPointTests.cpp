/*
 * Tests CExtremites, a collection of segment end points that are inserted by distance from a
 * current point and carry the number of the entity they came from. Small cases with known
 * positions fix the rules for ties, filtering, pairing, marks and copying. PlainEnds then restates
 * those rules as linear searches over a vector, and the last test feeds random ends to both and
 * requires equal answers while a nearest-first chain empties them.
 */
#include <Operations/CExtremites.h>

#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CListe.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{
// Takes the centre, the angle and half the length, so Segment(10, 0, 0, 1) runs from x = 9 to x =
// 11.
CBdd* Segment(float x, float y, float angle, float half, LineType type = LineTypes::Cut, uint8_t layer = 1,
              uint8_t group = 0)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), layer, type, group, 0, 0);
}

// Lists the coordinates in the order held, without entity numbers or marks.
std::vector<std::pair<float, float>> Points(const CExtremites& ends)
{
    std::vector<std::pair<float, float>> points;
    for (int32_t i = 0; i < ends.GetCount(); ++i)
        points.emplace_back(ends.GetAt(i).GetX(), ends.GetAt(i).GetY());
    return points;
}

// The collection as a plain array searched from its start: the reference the fast one must
// match answer for answer.
struct PlainEnds
{
    CJovPoint current;
    std::vector<CExtr> ends;

    void Insert(const CExtr& end)
    {
        const float d = end.Distance(current);
        std::size_t i = 0;
        // The scan stops at the first end that is not nearer, so a new end goes before those at
        // equal distance. The distances are taken from the present current point, so once that has
        // moved the array need not be sorted and the place found still depends on scanning from
        // the start.
        while (i < ends.size() && ends[i].Distance(current) < d)
            ++i;
        ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(i), end);
    }
    int32_t FindNearest(const CJovPoint& p) const
    {
        int32_t found = -1;
        float best = FLT_MAX;
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (ends[i].Distance(p) < best)
            {
                best = ends[i].Distance(p);
                found = static_cast<int32_t>(i);
            }
        return found;
    }
    int32_t GetOtherEnd(int32_t index) const
    {
        const int32_t count = static_cast<int32_t>(ends.size());
        if (index < 0 || index >= count)
            return -1;
        const int32_t n = ends[index].GetNumber();
        // Looks outwards from the index and tries the lower side first, so with two candidates
        // equally far away in the array the one before wins. The largest possible offset is count
        // - 1.
        for (int32_t k = 1; k < count; ++k)
        {
            if (index - k >= 0 && ends[index - k].GetNumber() == n)
                return index - k;
            if (index + k < count && ends[index + k].GetNumber() == n)
                return index + k;
        }
        return -1;
    }
    void RemoveByNumber(int32_t number)
    {
        // Walks backwards so that erasing an end does not shift those still to be examined.
        for (std::size_t i = ends.size(); i-- > 0;)
            if (ends[i].GetNumber() == number)
                ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(i));
    }
};

TEST(EndPoints, InsertKeepsNearestFirstAndPutsEqualDistancesBefore)
{
    CExtremites ends;
    for (float x : {5.0f, 1.0f, 3.0f})
        ends.Insert(CExtr(7, x, 0.0f));
    EXPECT_EQ(Points(ends), (std::vector<std::pair<float, float>>{{1, 0}, {3, 0}, {5, 0}}));
    // (0, 3) is as far from the origin as (3, 0) and must land in front of it.
    ends.Insert(CExtr(8, 0.0f, 3.0f));
    EXPECT_EQ(Points(ends), (std::vector<std::pair<float, float>>{{1, 0}, {0, 3}, {3, 0}, {5, 0}}));

    // The current point moved under held ends: they keep their places, a new end goes before the
    // first one that is not nearer, scanning from the start.
    ends.SetCurrentPoint(CJovPoint(5.0f, 0.0f));
    // The new end is 1 from the moved current point and the first held end, (1, 0), is 4 away, so
    // the scan stops at once and inserts at the front. That (5, 0) at the back has distance 0
    // plays no part.
    ends.Insert(CExtr(9, 4.0f, 0.0f));
    EXPECT_EQ(Points(ends), (std::vector<std::pair<float, float>>{{4, 0}, {1, 0}, {0, 3}, {3, 0}, {5, 0}}));
    EXPECT_THROW(ends.GetAt(5), std::invalid_argument);
    EXPECT_THROW(ends.GetAt(-1), std::invalid_argument);
}

TEST(EndPoints, CollectEndsChecksTheValueAndSendsEntitiesWithoutEndsToTheRest)
{
    CSuperBase base;
    base.AddEntity(Segment(0, 0, 0, 1));                           // 3: cut
    base.AddEntity(Segment(10, 0, 0, 1, LineTypes::Text, 2, 11));  // 4: line type 12, layer 2, group 11
    base.AddEntity(Segment(20, 0, 0, 1, LineTypes::Construction)); // 5: no ends
    auto* text = new CBddText;
    text->SetLineType(LineTypes::Cut);
    base.AddEntity(text); // 6: no ends
    CBdd* erased = Segment(30, 0, 0, 1, LineTypes::Crease);
    base.AddEntity(erased);
    erased->SetErased(1, 0);
    CBdd* hidden = Segment(40, 0, 0, 1, LineTypes::HalfCut);
    hidden->SetHidden(1);
    base.AddEntity(hidden);

    struct Case
    {
        int32_t by;
        int32_t value;
        int32_t result;
    };
    // The first number selects the property compared: 1 line type, 2 layer, 3 group; 4 selects
    // nothing and gives -1. The same -1 is returned when no entity that is neither erased nor
    // hidden has the value, so the erased crease and the hidden half cut count as absent.
    for (const Case& c : std::vector<Case>{{1, 13, -1},
                                           {1, 200, -1}, // -56 as a signed byte
                                           {1, -1, -1},
                                           {1, 12, 2},
                                           {2, 16, -1},
                                           {2, 2, 2},
                                           {3, 12, -1},
                                           {3, 11, 2},
                                           {4, 1, -1},
                                           {1, 6, -1}, // only an erased crease
                                           {1, 5, -1}, // only a hidden half cut
                                           {1, 1, 2}})
    {
        // Fresh containers for each case, because CollectEnds adds to what they already hold.
        CExtremites ends;
        CListe rest;
        EXPECT_EQ(ends.CollectEnds(&base, c.by, c.value, &rest), c.result) << c.by << " " << c.value;
    }

    CExtremites ends;
    CListe rest;
    // The cut segment gives two ends; the text has the same line type but no ends and goes to the
    // rest list.
    EXPECT_EQ(ends.CollectEnds(&base, 1, LineTypes::Cut, &rest), 2);
    ASSERT_EQ(rest.GetCount(), 1);
    EXPECT_EQ(rest.GetEntityAt(1), text);
    // The result is 0 and not -1: an entity has this line type, but it gives no ends and is only
    // added to the rest.
    EXPECT_EQ(ends.CollectEnds(&base, 1, LineTypes::Construction, &rest), 0);
    EXPECT_EQ(rest.GetCount(), 2);
    // The collection is not emptied first; both ends carry the entity's key.
    EXPECT_EQ(ends.CollectEnds(&base, 1, LineTypes::Text, &rest), 2);
    ASSERT_EQ(ends.GetCount(), 4);
    // Keys count from 1, so the segment around the origin is number 1 and the one around x = 10 is
    // number 2. Its ends at 9 and 11 are farther from the origin and come last.
    EXPECT_EQ(ends.GetAt(0).GetNumber(), 1);
    EXPECT_EQ(ends.GetAt(3).GetNumber(), 2);
    EXPECT_EQ(ends.CollectEnds(nullptr, 1, 1, &rest), -1);
    EXPECT_EQ(ends.CollectEnds(&base, 1, 1, nullptr), -1);
    EXPECT_EQ(ends.AddEnds(nullptr, &rest), -1);
}

TEST(EndPoints, CoincidenceOtherEndsAndPartners)
{
    CExtremites ends;
    // The ends lie on the x axis at increasing distance, so the indices are 0 to 3 for x = 1 to 4.
    // Number 3 has both ends, at 0 and 2; numbers 4 and 5 have one each.
    ends.Insert(CExtr(3, 1.0f, 0.0f));
    ends.Insert(CExtr(4, 2.0f, 0.0f));
    ends.Insert(CExtr(3, 3.0f, 0.0f));
    ends.Insert(CExtr(5, 4.0f, 0.0f));

    // The initial 99 shows that found indices are appended and the vector is not cleared.
    std::vector<int32_t> indices{99};
    // A gap of 0.05 counts as coincident, one of 0.1 does not.
    EXPECT_EQ(ends.FindCoincident(CJovPoint(1.05f, 0.0f), indices), 1);
    EXPECT_EQ(ends.FindCoincident(CJovPoint(1.0f, 0.1f), indices), 0);
    EXPECT_EQ(indices, (std::vector<int32_t>{99, 0}));

    CExtr out;
    EXPECT_EQ(ends.GetOtherEnd(0, out), 2);
    EXPECT_EQ(out.GetX(), 3.0f);
    EXPECT_EQ(ends.GetOtherEnd(3, out), -1); // its entity gave only this end
    EXPECT_EQ(ends.GetOtherEnd(4, out), -1);
    EXPECT_EQ(ends.GetOtherEnd(-1, out), -1);
    // The end is looked up by its contents, found at index 2, and the other end of number 3 is
    // returned. At x = 3.5 nothing matches, so there is no partner.
    EXPECT_EQ(ends.FindPartner(CExtr(3, 3.0f, 0.0f), out), 0);
    EXPECT_EQ(ends.FindPartner(CExtr(3, 3.5f, 0.0f), out), -1);
    CExtr marked(3, 3.0f, 0.0f);
    // The mark is part of the match: the marked end is not found until the held end at index 2 is
    // marked too.
    marked.SetMark(1);
    EXPECT_EQ(ends.FindPartner(marked, out), -1);
    ends.SetMarkAt(2, 1);
    EXPECT_EQ(ends.FindPartner(marked, out), 0);

    EXPECT_FALSE(ends.RemoveByNumber(0));
    EXPECT_FALSE(ends.RemoveByNumber(9));
    EXPECT_TRUE(ends.RemoveByNumber(3));
    EXPECT_EQ(Points(ends), (std::vector<std::pair<float, float>>{{2, 0}, {4, 0}}));
}

TEST(EndPoints, ComparisonAndCopies)
{
    const CExtr a(3, 1.0f, 2.0f);
    // Adding 1e-7 to 1.0f rounds to the next float, about 1.2e-7 higher. Points compare with a
    // tolerance and are equal here, while ends compare exactly and differ.
    const CExtr b(3, 1.0f + 1e-7f, 2.0f);
    EXPECT_TRUE(a.GetPoint() == b.GetPoint());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.IsNear(b, 1e-6f));
    // The distance is exactly 0.5, so a gap equal to the tolerance is not near.
    EXPECT_FALSE(a.IsNear(CExtr(3, 1.5f, 2.0f), 0.5f));
    EXPECT_EQ(CExtr().GetNumber(), -1);

    CExtremites source;
    source.SetCurrentPoint(CJovPoint(10.0f, 10.0f));
    source.Insert(CExtr(3, 9.0f, 10.0f));
    source.Insert(CExtr(3, 0.0f, 0.0f));
    const CExtremites copied(source);
    // Copy construction leaves the current point at its default, whereas assignment below carries
    // it over. In both cases the ends keep their order, and assignment also replaces the end held
    // before.
    EXPECT_EQ(copied.GetCurrentPoint().GetX(), 0.0f);
    EXPECT_EQ(Points(copied), Points(source));
    CExtremites assigned;
    assigned.Insert(CExtr(8, 1.0f, 1.0f));
    assigned = source;
    EXPECT_EQ(assigned.GetCurrentPoint().GetX(), 10.0f);
    EXPECT_EQ(Points(assigned), Points(source));
}

// Random ends on a coarse grid (many equal distances), more than the plain scan handles, with
// removals and queries interleaved and the current point moved: every answer as the plain array's.
TEST(EndPoints, SearchStructuresAnswerAsThePlainArray)
{
    std::mt19937 random(87);
    // 600 ends on 21 by 21 grid positions make equal distances and even identical points frequent,
    // which puts the tie rules to the test.
    std::uniform_int_distribution<int> coordinate(0, 20);
    for (int round = 0; round < 4; ++round)
    {
        CExtremites fast;
        PlainEnds plain;
        const CJovPoint start(static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)));
        fast.SetCurrentPoint(start);
        plain.current = start;
        for (int32_t n = 1; n <= 300; ++n)
            for (int k = 0; k < 2; ++k)
            {
                const CExtr end(n, static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)));
                fast.Insert(end);
                plain.Insert(end);
            }
        if (round == 1)
        {
            // A moved current point: later inserts scan from the start.
            const CJovPoint moved(3.0f, 17.0f);
            fast.SetCurrentPoint(moved);
            plain.current = moved;
            // These entities get a single end each, so the chain below also meets ends for which
            // no other end exists.
            for (int32_t n = 301; n <= 340; ++n)
            {
                const CExtr end(n, static_cast<float>(coordinate(random)), 1.0f);
                fast.Insert(end);
                plain.Insert(end);
            }
        }
        std::vector<std::pair<float, float>> expected;
        for (const CExtr& e : plain.ends)
            expected.emplace_back(e.GetX(), e.GetY());
        ASSERT_EQ(Points(fast), expected);
        // Chain nearest-first, as the optimisation does.
        CJovPoint at = start;
        while (fast.GetCount() > 0)
        {
            ASSERT_EQ(fast.GetCount(), static_cast<int32_t>(plain.ends.size()));
            CExtr nearest;
            // The index is compared before it is used on the plain array, and the tie rule must
            // agree as well as the distance. Each pass removes at least one end, so the loop
            // finishes.
            const int32_t i = fast.FindNearest(at, nearest);
            ASSERT_EQ(i, plain.FindNearest(at));
            ASSERT_EQ(nearest, plain.ends[i]);
            CExtr other;
            const int32_t j = fast.GetOtherEnd(i, other);
            ASSERT_EQ(j, plain.GetOtherEnd(i));
            // Reads a random position to check access by index between removals; the array is not
            // empty here, since the counts were found equal and above zero.
            const int32_t probe = static_cast<int32_t>(random() % plain.ends.size());
            ASSERT_EQ(fast.GetAt(probe), plain.ends[probe]);
            // The chain goes on from the far end of the entity just taken, or from the same point
            // if that entity had one end.
            at = j >= 0 ? other.GetPoint() : nearest.GetPoint();
            ASSERT_TRUE(fast.RemoveByNumber(nearest.GetNumber()));
            plain.RemoveByNumber(nearest.GetNumber());
        }
        EXPECT_TRUE(plain.ends.empty());
    }
}
} // namespace
