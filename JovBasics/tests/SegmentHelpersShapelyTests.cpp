// Crossings and overlaps of generated segment pairs, judged by shapely on the same data.
#include <JovBasics/SegmentHelpers.h>
#include <JovBasics/AngleMath.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using JovBasics::SegmentHelpers;

namespace
{
namespace fs = std::filesystem;

// One generated input: two segments and the tolerance to call the helper with. The kind selects
// the check that follows.
struct Pair
{
    std::string kind; // "cross" or "near"
    Segment_2 s1, s2;
    double eps;
};

// What shapely answered for one pair.
struct Answer
{
    std::string kind;
    std::string raw, lengthened; // cross: "point", "none" or "other"
    Point_2 rawPoint, lengthenedPoint;
    double dmax = 0;     // near
    std::string overlap; // near: "segment", "none" or "other"
    Segment_2 overlapSegment;
};

Point_2 Along(const Point_2& p, const Vector_2& u, double t) { return p + t * u; }

Vector_2 Direction(double angle) { return Vector_2(std::cos(angle), std::sin(angle)); }

// Pairs crossing at P with random directions at least 15 degrees apart. Each end lies well
// beyond P, within eps of it (on the segment or just short of it), or 1.5 to 3 eps short.
std::vector<Pair> CrossingPairs(std::mt19937& rng, int count)
{
    const double eps = 0.01;
    // The gap between 0.7 and 1.5 eps keeps ends away from the eps threshold, where rounding could
    // tip the verdict. Turns of 15 to 165 degrees keep the lines from being nearly parallel in
    // either sense.
    std::uniform_real_distribution<double> coord(-100, 100), angle(0, 2 * JovBasics::AngleMath::kPi),
        turn(JovBasics::AngleMath::kPi / 12, JovBasics::AngleMath::kPi - JovBasics::AngleMath::kPi / 12),
        length(0.5, 20), near(0.3 * eps, 0.7 * eps), far(1.5 * eps, 3 * eps), pick(0, 1);
    // Signed distance by which a segment passes P: 60% long, 15% 0.003 to 0.007 past it, 15% as
    // much short of it, 10% 0.015 to 0.03 short.
    auto reach = [&]() {
        const double r = pick(rng);
        if (r < 0.6)
            return length(rng);
        if (r < 0.75)
            return near(rng);
        if (r < 0.9)
            return -near(rng);
        return -far(rng);
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < count; ++i)
    {
        const Point_2 p(coord(rng), coord(rng));
        const double a1 = angle(rng);
        const Vector_2 u1 = Direction(a1), u2 = Direction(a1 + turn(rng));
        // Only s1's target and s2's source get a doubtful reach; the other two ends lie at least
        // 0.5 from P.
        pairs.push_back({"cross", Segment_2(Along(p, u1, -length(rng)), Along(p, u1, reach())),
                         Segment_2(Along(p, u2, -reach()), Along(p, u2, length(rng))), eps});
    }
    return pairs;
}

// Nearly collinear pairs: s2's ends at random places along s1's line, each offset across it
// by up to 0.8 eps, or one of them by 1.5 to 5 eps.
std::vector<Pair> NearCollinearPairs(std::mt19937& rng, int count)
{
    const double eps = 0.001;
    std::uniform_real_distribution<double> coord(-100, 100), angle(0, 2 * JovBasics::AngleMath::kPi), length(5, 50),
        where(-0.5, 1.5), close(-0.8 * eps, 0.8 * eps), far(1.5 * eps, 5 * eps), pick(0, 1);
    std::vector<Pair> pairs;
    while (static_cast<int>(pairs.size()) < count)
    {
        const Point_2 p(coord(rng), coord(rng));
        const Vector_2 u = Direction(angle(rng));
        const Vector_2 n(-u.y(), u.x());
        const double l = length(rng);
        const double t0 = where(rng) * l, t1 = where(rng) * l;
        if (std::fabs(t1 - t0) < 5)
            continue; // keep s2 long enough that its tilt stays below 1e-3
        double d0 = close(rng), d1 = close(rng);
        // In about a quarter of the pairs one end, chosen at random, is moved clearly out of
        // tolerance to either side.
        if (pick(rng) < 0.25)
            (pick(rng) < 0.5 ? d0 : d1) = (pick(rng) < 0.5 ? 1 : -1) * far(rng);
        const Segment_2 s1(p, Along(p, u, l));
        const Segment_2 s2(Along(p, u, t0) + d0 * n, Along(p, u, t1) + d1 * n);
        // Reversing s1 in about half of the pairs covers segments running against each other.
        pairs.push_back({"near", pick(rng) < 0.5 ? s1 : s1.opposite(), s2, eps});
    }
    return pairs;
}

// Writes one line per pair, runs the script and reads its answers back in file order. The caller
// matches answers to pairs by index, so the script has to answer line for line.
std::vector<Answer> AskShapely(const std::vector<Pair>& pairs, const fs::path& dir)
{
    const fs::path in = dir / "pairs.txt";
    const fs::path out = dir / "answers.txt";
    {
        // The block closes the file, and so flushes it, before the script opens it.
        std::ofstream f(in);
        // Guards against a global locale with a decimal comma; 17 digits then bring a double back
        // unchanged.
        f.imbue(std::locale::classic());
        f.precision(17);
        for (const Pair& c : pairs)
            f << c.kind << ' ' << c.s1.source().x() << ' ' << c.s1.source().y() << ' ' << c.s1.target().x() << ' '
              << c.s1.target().y() << ' ' << c.s2.source().x() << ' ' << c.s2.source().y() << ' ' << c.s2.target().x()
              << ' ' << c.s2.target().y() << ' ' << c.eps << '\n';
    }
    const std::string script = std::string(JOV_TEST_DATA_DIR) + "/shapely_segments.py";
    // ASSERT needs a void function, so a failure here does not end the test; stopping is left to
    // the caller's size check.
    EXPECT_EQ(TestSupport::RunShapely(script, {in.string(), out.string()}), 0);

    std::vector<Answer> answers;
    std::ifstream f(out);
    std::string line;
    while (std::getline(f, line))
    {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        Answer a;
        s >> a.kind;
        // Coordinates follow only after the word point; otherwise p keeps its old value.
        auto readPoint = [&s](std::string& what, Point_2& p) {
            s >> what;
            if (what == "point")
            {
                double x, y;
                s >> x >> y;
                p = Point_2(x, y);
            }
        };
        if (a.kind == "cross")
        {
            readPoint(a.raw, a.rawPoint);
            readPoint(a.lengthened, a.lengthenedPoint);
        }
        else
        {
            s >> a.dmax >> a.overlap;
            if (a.overlap == "segment")
            {
                double x1, y1, x2, y2;
                s >> x1 >> y1 >> x2 >> y2;
                a.overlapSegment = Segment_2(Point_2(x1, y1), Point_2(x2, y2));
            }
        }
        answers.push_back(a);
    }
    return answers;
}

// A temporary directory that lives as long as the object. The random suffix keeps parallel runs
// apart.
class ScratchDir
{
public:
    ScratchDir()
    {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("jov-segments-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir()
    {
        // The error_code overload reports a failed removal without throwing a filesystem error,
        // which a destructor must not let escape.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool SamePoint(const Point_2& a, const Point_2& b, double tolerance)
{
    return std::sqrt(CGAL::squared_distance(a, b)) <= tolerance;
}

bool SameSegment(const Segment_2& a, const Segment_2& b, double tolerance)
{
    return (SamePoint(a.source(), b.source(), tolerance) && SamePoint(a.target(), b.target(), tolerance)) ||
           (SamePoint(a.source(), b.target(), tolerance) && SamePoint(a.target(), b.source(), tolerance));
}

// Takes over the segments CutSegments allocates, also when a check returns early. Slots 0 and 1
// belong to s1, 2 and 3 to s2; unused ones stay null, which delete accepts.
struct OwnedPieces
{
    Segment_2* raw[4] = {nullptr, nullptr, nullptr, nullptr};
    ~OwnedPieces()
    {
        for (Segment_2* p : raw)
            delete p;
    }
};

// CutSegments against shapely's crossing point: true exactly when the crossing is more than
// eps from both ends of one segment; every piece ends at the crossing.
void CheckCrossing(const Pair& c, const Answer& a, int& checked)
{
    const bool hit = a.raw == "point";
    const bool lengthenedHit = a.lengthened == "point";
    // Even the lengthened segments miss each other, so no cut may be reported.
    if (!hit && a.lengthened == "none")
    {
        OwnedPieces pieces;
        bool first = false, second = false;
        EXPECT_FALSE(SegmentHelpers::CutSegments(c.s1, c.s2, c.eps, first, second, pieces.raw))
            << c.s1 << " / " << c.s2;
        ++checked;
        return;
    }
    // Without a single crossing point there is nothing to compare, and the pair is not counted as
    // checked.
    if (!hit && !lengthenedHit)
        return;
    // A segment ending just short of the other has no raw crossing, yet the other may still be cut
    // at the point found on the lengthened ones.
    const Point_2 p = hit ? a.rawPoint : a.lengthenedPoint;
    auto away = [&](const Point_2& end) { return std::sqrt(CGAL::squared_distance(end, p)) > c.eps; };
    // A segment counts as cut only when the crossing is clear of both its ends. If s1 stops 0.005
    // past P with eps 0.01, first is false, while s2 running far beyond P on both sides makes
    // second true.
    const bool first = away(c.s1.source()) && away(c.s1.target());
    const bool second = away(c.s2.source()) && away(c.s2.target());

    OwnedPieces pieces;
    bool firstCut = false, secondCut = false;
    const bool result = SegmentHelpers::CutSegments(c.s1, c.s2, c.eps, firstCut, secondCut, pieces.raw);
    EXPECT_EQ(result, first || second) << c.s1 << " / " << c.s2;
    EXPECT_EQ(firstCut, first) << c.s1 << " / " << c.s2;
    EXPECT_EQ(secondCut, second) << c.s1 << " / " << c.s2;
    const Point_2 ends[4] = {c.s1.source(), c.s1.target(), c.s2.source(), c.s2.target()};
    for (int k = 0; k < 4; ++k)
    {
        // A piece depends on its own end alone: with s1's source 10 away and its target 0.005
        // away, piece 0 exists and piece 1 does not, although firstCut is false.
        EXPECT_EQ(pieces.raw[k] != nullptr, away(ends[k])) << "piece " << k << " of " << c.s1 << " / " << c.s2;
        if (!pieces.raw[k])
            continue;
        // Even pieces run from a segment's source to the crossing, odd ones from the crossing to
        // its target.
        const Point_2 inner = k % 2 == 0 ? pieces.raw[k]->target() : pieces.raw[k]->source();
        const Point_2 outer = k % 2 == 0 ? pieces.raw[k]->source() : pieces.raw[k]->target();
        EXPECT_TRUE(SamePoint(inner, p, 1e-9)) << inner << " vs shapely " << p;
        EXPECT_EQ(outer, ends[k]);
    }
    ++checked;
}

// NearIntersection against shapely: true with shapely's overlap when every end lies within
// eps of the other line and the segments share a stretch; false when an end is clearly
// farther or the segments are apart along the line.
void CheckNear(const Pair& c, const Answer& a, int& checked)
{
    const double eps = c.eps;
    Segment_2 overlap;
    const bool result = SegmentHelpers::NearIntersection(c.s1, c.s2, overlap, eps);
    // Cases near the limit are left out: with eps 0.001, a dmax between 0.0009 and 0.0011 is not
    // judged, nor is an overlap up to 0.01 long.
    if (a.dmax >= 1.1 * eps)
    {
        EXPECT_FALSE(result) << c.s1 << " / " << c.s2 << " dmax " << a.dmax;
        ++checked;
    }
    else if (a.dmax <= 0.9 * eps && a.overlap == "none")
    {
        EXPECT_FALSE(result) << c.s1 << " / " << c.s2;
        ++checked;
    }
    else if (a.dmax <= 0.9 * eps && a.overlap == "segment" && a.overlapSegment.squared_length() > 1e-4)
    {
        EXPECT_TRUE(result) << c.s1 << " / " << c.s2;
        if (result)
        {
            EXPECT_TRUE(SameSegment(overlap, a.overlapSegment, 1e-6)) << overlap << " vs shapely " << a.overlapSegment;
        }
        ++checked;
    }
}
} // namespace

TEST(SegmentHelpersShapely, CrossingsAndOverlapsAgree)
{
    // A fixed seed repeats the same pairs with one standard library; the distributions' exact
    // output is not prescribed, so another library may produce others.
    std::mt19937 rng(20240611);
    std::vector<Pair> pairs = CrossingPairs(rng, 250);
    const std::vector<Pair> near = NearCollinearPairs(rng, 250);
    pairs.insert(pairs.end(), near.begin(), near.end());

    ScratchDir dir;
    const std::vector<Answer> answers = AskShapely(pairs, dir.path());
    // The loop below indexes both lists together, so it must not run on a short list of answers.
    ASSERT_EQ(answers.size(), pairs.size());

    int crossings = 0, overlaps = 0, overlapsTrue = 0;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        ASSERT_EQ(answers[i].kind, pairs[i].kind);
        if (pairs[i].kind == "cross")
            CheckCrossing(pairs[i], answers[i], crossings);
        else
        {
            CheckNear(pairs[i], answers[i], overlaps);
            // Adds 0 or 1 to count the pairs within tolerance that truly overlap, so that the
            // final limit shows the comparison was not fed with rejections only.
            overlapsTrue += answers[i].dmax <= 0.9 * pairs[i].eps && answers[i].overlap == "segment";
        }
    }
    // Nearly every generated pair is clear-cut; make sure the comparison really ran.
    EXPECT_GT(crossings, 230);
    EXPECT_GT(overlaps, 200);
    EXPECT_GT(overlapsTrue, 60);
}
