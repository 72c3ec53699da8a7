// Every candidate of every construction kernel, over random inputs, checked by an independent
// numpy script (data/construction_residuals.py): the distance to each tangent input equals the
// radius, each given point lies on it, centres and directions are where the kernel says.
#include "ConstructionFixture.h"

#include <Input/ConstructionKernels.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// One input: a line (x, y, angle), a circle (x, y, radius), a point (x, y), or a number.
struct Input
{
    // One letter of a kernel's kinds string. RandomInputs sets it before anything else reads it,
    // so the default only fills a fresh object.
    char kind = 'P';
    // Meaning depends on kind: x, y, degrees for L; x, y, radius for C; x, y for P. A number sits
    // in v[0] and leaves the other two at zero.
    float v[3] = {0.0f, 0.0f, 0.0f};
    // Filled only for L and C, null for points and numbers. The unique_ptr makes an Input movable
    // but not copyable, hence the std::move in RandomInputs.
    std::unique_ptr<CBdd> entity;
};

class Args
{
public:
    explicit Args(const std::vector<Input>& inputs) : m_inputs(inputs) {}
    // Null unless the letter at position i is L or C.
    const CBdd* E(size_t i) const { return m_inputs[i].entity.get(); }
    float X(size_t i) const { return m_inputs[i].v[0]; }
    float Y(size_t i) const { return m_inputs[i].v[1]; }
    // Same slot as X, under another name so that a scalar does not read like a coordinate in the
    // table.
    float S(size_t i) const { return m_inputs[i].v[0]; }
    // The cast truncates, which loses nothing here: N holds 1 to 5 and B holds 0 or 1.
    int32_t N(size_t i) const { return static_cast<int32_t>(m_inputs[i].v[0]); }

private:
    const std::vector<Input>& m_inputs;
};

using Run = std::function<int32_t(CEG*, CSuperBase*, const Args&)>;

// One row of the table: what to draw at random, and how to hand it to the kernel.
struct Kernel
{
    // First word of the record written for the script.
    const char* name;
    // L line, C circle, P point, R radius, D signed distance, A angle, N count, B both-sides flag.
    const char* kinds;
    // Must read its arguments in the order of kinds, since the positions are not checked against
    // the letters.
    Run run;
};

// The kernel name is turned into a string, while the call is written out separately, so both
// spellings must agree. The call may use e, b and a, the parameters of the lambda. Its commas
// stand inside parentheses, so the preprocessor takes it as one argument.
#define KERNEL(name, kinds, call)                                                                                      \
    {                                                                                                                  \
#name, kinds, [](CEG * e, CSuperBase * b, const Args& a) { return call; }                                      \
    }

const std::vector<Kernel>& Kernels()
{
    // Built once, at the first call. One random generator serves the rows in turn, so inserting or
    // moving a row changes the inputs drawn for the rows after it.
    static const std::vector<Kernel> kernels = {
        KERNEL(CalcDrtHorizontale, "P", CalcDrtHorizontale(e, a.X(0), a.Y(0), b, 0, 0, 0)),
        KERNEL(CalcDrtVerticale, "P", CalcDrtVerticale(e, a.X(0), a.Y(0), b, 0, 0, 0)),
        KERNEL(CalcDrtMediatrice, "L", CalcDrtMediatrice(e, a.E(0), b, 0, 0, 0)),
        KERNEL(CalcDrtParallDist, "LDB", CalcDrtParallDist(e, a.E(0), a.S(1), a.N(2), b, 0, 0, 0)),
        KERNEL(CalcDrtParallPt, "LP", CalcDrtParallPt(e, a.E(0), a.X(1), a.Y(1), b, 0, 0, 0)),
        KERNEL(CalcDrtPerpPt, "LP", CalcDrtPerpPt(e, a.E(0), a.X(1), a.Y(1), b, 0, 0, 0)),
        KERNEL(CalcDrtAnglePt, "LPA", CalcDrtAnglePt(e, a.E(0), a.X(1), a.Y(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcDrtBissectrices, "LL", CalcDrtBissectrices(e, a.E(0), a.E(1), b, 0, 0, 0)),
        KERNEL(CalcDrtDivAngle, "LLN", CalcDrtDivAngle(e, a.E(0), a.E(1), a.N(2), b, 0, 0, 0)),
        KERNEL(CalcDrtTgCrclPt, "CP", CalcDrtTgCrclPt(e, a.E(0), a.X(1), a.Y(1), b, 0, 0, 0)),
        KERNEL(CalcDrtTgCrclParall, "CL", CalcDrtTgCrclParall(e, a.E(0), a.E(1), b, 0, 0, 0)),
        KERNEL(CalcDrtTg2Crcls, "CC", CalcDrtTg2Crcls(e, a.E(0), a.E(1), b, 0, 0, 0)),
        KERNEL(CalcDrtDivSegment, "PPN", CalcDrtDivSegment(e, a.X(0), a.Y(0), a.X(1), a.Y(1), a.N(2), b, 0, 0, 0)),
        KERNEL(CalcCrclPtDrtRay, "PLR", CalcCrclPtDrtRay(e, a.X(0), a.Y(0), a.E(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcCrcl2PtsRay, "PPR", CalcCrcl2PtsRay(e, a.X(0), a.Y(0), a.X(1), a.Y(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcCrcl2PtsCentreDrt, "PPL",
               CalcCrcl2PtsCentreDrt(e, a.X(0), a.Y(0), a.X(1), a.Y(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrcl3Pts, "PPP", CalcCrcl3Pts(e, a.X(0), a.Y(0), a.X(1), a.Y(1), a.X(2), a.Y(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg2DrtsPt, "LLP", CalcCrclTg2DrtsPt(e, a.E(0), a.E(1), a.X(2), a.Y(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg3Drts, "LLL", CalcCrclTg3Drts(e, a.E(0), a.E(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrt2Pts, "LPP", CalcCrclTgDrt2Pts(e, a.E(0), a.X(1), a.Y(1), a.X(2), a.Y(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrtCentre, "PL", CalcCrclTgDrtCentre(e, a.X(0), a.Y(0), a.E(1), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrtPtRay, "PRL", CalcCrclTgDrtPtRay(e, a.X(0), a.Y(0), a.S(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg2DrtsRay, "LLR", CalcCrclTg2DrtsRay(e, a.E(0), a.E(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg2CrclsRay, "CCR", CalcCrclTg2CrclsRay(e, a.E(0), a.E(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg2CrclsPt, "CCP", CalcCrclTg2CrclsPt(e, a.E(0), a.E(1), a.X(2), a.Y(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg3Crcls, "CCC", CalcCrclTg3Crcls(e, a.E(0), a.E(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgCrcl2Pts, "CPP", CalcCrclTgCrcl2Pts(e, a.E(0), a.X(1), a.Y(1), a.X(2), a.Y(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgCrclCentre, "CP", CalcCrclTgCrclCentre(e, a.E(0), a.X(1), a.Y(1), b, 0, 0, 0)),
        KERNEL(CalcCrclTgCrclPtRay, "PRC", CalcCrclTgCrclPtRay(e, a.X(0), a.Y(0), a.S(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrt2Crcls, "LCC", CalcCrclTgDrt2Crcls(e, a.E(0), a.E(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrtCrclPt, "PLC", CalcCrclTgDrtCrclPt(e, a.X(0), a.Y(0), a.E(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrtCrclRay, "LCR", CalcCrclTgDrtCrclRay(e, a.E(0), a.E(1), a.S(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTgDrtCrclCentreDrt, "LCL", CalcCrclTgDrtCrclCentreDrt(e, a.E(0), a.E(1), a.E(2), b, 0, 0, 0)),
        KERNEL(CalcCrclTg2DrtsCrcl, "LLC", CalcCrclTg2DrtsCrcl(e, a.E(0), a.E(1), a.E(2), b, 0, 0, 0)),
    };
    return kernels;
}
#undef KERNEL

// Signed distance from the point to the infinite line, positive on the left of its direction. For
// a line through the origin at 0 degrees the point (3, 4) gives 4; at 90 degrees it gives -3.
// Callers that want a plain distance take the absolute value.
double LineDistance(const Input& line, double px, double py)
{
    // The angle is kept in degrees, std::sin and std::cos want radians.
    const double a = line.v[2] * 3.14159265358979323846 / 180.0;
    return -(px - line.v[0]) * std::sin(a) + (py - line.v[1]) * std::cos(a);
}

// Inputs away from the tolerance edges: lines 5 degrees apart, points and circles half a unit
// clear of every line, circle and tangency.
bool WellApart(const std::vector<Input>& in)
{
    // Ordered pairs are visited both ways round, because the mixed tests below know one order
    // only: line before point, line before circle, circle before point.
    for (size_t i = 0; i < in.size(); ++i)
    {
        for (size_t j = 0; j < in.size(); ++j)
        {
            if (i == j)
                continue;
            const Input& p = in[i];
            const Input& q = in[j];
            // Means something only when both inputs have a position. For a number it is computed
            // too, but no branch below uses it.
            const double d = std::hypot(p.v[0] - q.v[0], p.v[1] - q.v[1]);
            if (p.kind == 'L' && q.kind == 'L')
            {
                // Lines have no sense here, so directions are compared modulo 180. For 359 and 1
                // degrees: 358 becomes 178, and the smaller of 178 and 2 is 2, which is refused.
                const double apart = std::fmod(std::fabs(p.v[2] - q.v[2]), 180.0);
                if (std::min(apart, 180.0 - apart) < 5.0)
                    return false;
            }
            if (p.kind == 'L' && q.kind == 'P' && std::fabs(LineDistance(p, q.v[0], q.v[1])) < 0.5)
                return false;
            // Refuses near tangency, not crossing. With radius 10, a centre 9.7 from the line is
            // refused, while a line through the centre passes.
            if (p.kind == 'L' && q.kind == 'C' && std::fabs(std::fabs(LineDistance(p, q.v[0], q.v[1])) - q.v[2]) < 0.5)
                return false;
            // Too close to the circle itself, or to its centre, where the direction from centre to
            // point is ill defined.
            if (p.kind == 'C' && q.kind == 'P' && (std::fabs(d - p.v[2]) < 0.5 || d < 0.5))
                return false;
            // Nearly concentric, nearly touching from outside (d close to the sum of the radii) or
            // from inside (d close to their difference). Radii 10 and 4 with centres 14.2 apart
            // miss the outer tangency by only 0.2 and are refused.
            if (p.kind == 'C' && q.kind == 'C' &&
                (d < 1.0 || std::fabs(d - p.v[2] - q.v[2]) < 0.5 || std::fabs(d - std::fabs(p.v[2] - q.v[2])) < 0.5))
                return false;
            if (p.kind == 'P' && q.kind == 'P' && d < 1.0)
                return false;
        }
    }
    return true;
}

// Draws one input for each letter of kinds, in that order, and returns the first set that
// WellApart accepts.
std::vector<Input> RandomInputs(const char* kinds, std::mt19937& random)
{
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    std::uniform_real_distribution<float> direction(0.0f, 360.0f);
    std::uniform_real_distribution<float> radius(2.0f, 25.0f);
    std::uniform_real_distribution<float> length(1.0f, 20.0f);
    std::uniform_int_distribution<int> count(1, 5);
    // A refused set is thrown away whole and drawn again. The loop has no other exit, so a new
    // kinds string must leave acceptable sets within the ranges above.
    for (;;)
    {
        std::vector<Input> in;
        for (const char* k = kinds; *k != '\0'; ++k)
        {
            Input input;
            input.kind = *k;
            switch (*k)
            {
            case 'L':
                input.v[0] = coordinate(random);
                input.v[1] = coordinate(random);
                input.v[2] = direction(random);
                // Built from the very floats that are later written out, so kernel and script work
                // on the same line.
                input.entity = ConstructionTest::Line(input.v[0], input.v[1], input.v[2]);
                break;
            case 'C':
                input.v[0] = coordinate(random);
                input.v[1] = coordinate(random);
                input.v[2] = radius(random);
                input.entity = ConstructionTest::Circle(input.v[0], input.v[1], input.v[2]);
                break;
            case 'P':
                input.v[0] = coordinate(random);
                input.v[1] = coordinate(random);
                break;
            case 'D':
                // Counts 2 and 4 give plus, 1, 3 and 5 minus. The magnitude starts at 1, so a
                // distance of zero does not occur.
                input.v[0] = length(random) * (count(random) % 2 == 0 ? 1.0f : -1.0f);
                break;
            case 'A':
                // A quarter of a turn at most: 0 to 90 degrees.
                input.v[0] = direction(random) / 4.0f;
                break;
            case 'N':
                input.v[0] = static_cast<float>(count(random));
                break;
            case 'B':
                input.v[0] = static_cast<float>(count(random) % 2);
                break;
            default:
                // R ends here, as would a letter without a case of its own.
                input.v[0] = length(random);
                break;
            }
            in.push_back(std::move(input));
        }
        if (WellApart(in))
            return in;
    }
}
} // namespace

// Writes one record per random case to a text file and lets the script judge them all in one run.
// Its exit status decides the test.
TEST_F(ConstructionKernelTest, EveryCandidateSatisfiesItsConditionsForNumpy)
{
    TestSupport::ScopedTempDir work;
    const std::filesystem::path cases = work.Path() / "candidates.txt";
    {
        std::ofstream out(cases);
        // Nine significant digits bring a float back unchanged, so the script sees no rounding of
        // its input.
        out << std::setprecision(9);
        // A fixed seed, so that a failing case comes back on the next run.
        std::mt19937 random(20261219);
        for (const Kernel& kernel : Kernels())
        {
            for (int i = 0; i < 150; ++i)
            {
                const std::vector<Input> in = RandomInputs(kernel.kinds, random);
                // The candidates stay: emptying the database would make it store its group
                // names again with the next candidate.
                const int32_t first = candidates.GetCount() + 1;
                // The result is not judged here but goes into the record. Candidates are counted
                // from 1 and pile up, so with 7 already stored this case is read from 8 on.
                const int32_t result = kernel.run(&engine, &candidates, Args(in));
                // Record layout: name, kinds, result, the numbers of each input, then a group
                // after a bar for each candidate. For "LP" that is five input numbers, x y angle
                // and x y, followed by " | L x y angle" for a line found.
                out << kernel.name << ' ' << kernel.kinds << ' ' << result;
                for (const Input& input : in)
                    for (size_t k = 0; k < (input.kind == 'L' || input.kind == 'C' ? 3u
                                            : input.kind == 'P'                    ? 2u
                                                                                   : 1u);
                         ++k)
                        out << ' ' << input.v[k];
                for (const ConstructionTest::Candidate& c : ConstructionTest::Read(candidates, first))
                    out << " | " << (c.type == 1 ? 'L' : 'C') << ' ' << c.x << ' ' << c.y << ' '
                        << (c.type == 1 ? c.angle : c.radius);
                out << '\n';
            }
        }
        // Stops here if a write failed, so that the script is not run on a cut file.
        ASSERT_TRUE(out.good());
    }
    std::string report;
    const int status = TestSupport::RunProcess(
        {TestSupport::Python3(), JOV_TEST_DATA_DIR "/construction_residuals.py", cases.string()}, report);
    // The report explains a failure, and is printed below on success as well.
    EXPECT_EQ(status, 0) << report;
    std::cout << report;
}
