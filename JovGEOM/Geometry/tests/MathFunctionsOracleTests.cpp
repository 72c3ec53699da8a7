// Compares the float functions, bit for bit, with an independent numpy float32 model of their
// rules (data/float32_oracle.py) on a few thousand generated inputs.
#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// One value of a case: a float (kept as its bits) or an integer.
struct Value
{
    // Selects which of the two members below counts; comparison and printing ignore the other one.
    bool isFloat = true;
    uint32_t bits = 0;
    long long integer = 0;

    float F() const
    {
        float f;
        // The bytes are copied, not converted, so bits 0x3f800000 come back as 1.0 and any float
        // pattern returns as the float it encodes.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    int I() const { return static_cast<int>(integer); }
    bool operator==(const Value& o) const
    {
        // Floats match by pattern and not by value: a NaN equals a NaN with the same bits, while
        // 0.0 and -0.0 differ. A float never equals an integer, even when both stand for 3.
        return isFloat == o.isFloat && (isFloat ? bits == o.bits : integer == o.integer);
    }
};

Value Of(float f)
{
    // The overload taken depends on the return type of the compared function, so the tag follows
    // the code and not the case file. A function that returned double would be ambiguous here and
    // fail to compile.
    Value v;
    std::memcpy(&v.bits, &f, sizeof f);
    return v;
}

Value Of(int i)
{
    Value v;
    v.isFloat = false;
    v.integer = i;
    return v;
}

std::string Show(const Value& v)
{
    std::ostringstream s;
    // The bits are printed beside the number because the default six digits hide small
    // differences: 44.999996 and 45 both print as 45.
    if (v.isFloat)
        s << v.F() << " (0x" << std::hex << v.bits << ")";
    else
        s << v.integer;
    return s.str();
}

bool Parse(const std::string& token, Value& v)
{
    // A token is a tag, a colon and at least one digit. "f:3f800000" is the float 1.0 from its
    // hexadecimal bits; with another tag the rest is read as a decimal integer.
    if (token.size() < 3 || token[1] != ':')
        return false;
    v.isFloat = token[0] == 'f';
    if (v.isFloat)
        v.bits = static_cast<uint32_t>(std::stoul(token.substr(2), nullptr, 16));
    else
        v.integer = std::stoll(token.substr(2));
    return true;
}

using Function = std::function<std::vector<Value>(const std::vector<Value>&)>;

const std::map<std::string, Function>& Functions()
{
    using In = const std::vector<Value>&;
    // Built on the first call and kept, so the iterator from find and the end it is compared with
    // belong to the same map. The keys are the names that open the lines of the case file.
    static const std::map<std::string, Function> functions = {
        {"CosDegF", [](In i) { return std::vector<Value>{Of(CosDegF(i[0].F()))}; }},
        {"SinDegF", [](In i) { return std::vector<Value>{Of(SinDegF(i[0].F()))}; }},
        {"TanDegF", [](In i) { return std::vector<Value>{Of(TanDegF(i[0].F()))}; }},
        {"AcosDeg", [](In i) { return std::vector<Value>{Of(AcosDeg(i[0].F()))}; }},
        {"AsinDeg", [](In i) { return std::vector<Value>{Of(AsinDeg(i[0].F()))}; }},
        {"NormalizeAngle360", [](In i) { return std::vector<Value>{Of(NormalizeAngle360(i[0].F()))}; }},
        {"NormalizeAngle180", [](In i) { return std::vector<Value>{Of(NormalizeAngle180(i[0].F()))}; }},
        {"AtanDegF", [](In i) { return std::vector<Value>{Of(AtanDegF(i[0].F(), i[1].F()))}; }},
        {"GetSegmentAngleLength",
         [](In i) {
             // Output parameters are returned in the order of the argument list, which must also
             // be the order of the expected values on the case line.
             float a, l;
             GetSegmentAngleLength(i[0].F(), i[1].F(), i[2].F(), i[3].F(), &a, &l);
             return std::vector<Value>{Of(a), Of(l)};
         }},
        {"Slope", [](In i) { return std::vector<Value>{Of(Slope(i[0].F(), i[1].F()))}; }},
        {"Quadrant", [](In i) { return std::vector<Value>{Of(Quadrant(i[0].F(), i[1].F()))}; }},
        {"JovDistance",
         [](In i) {
             const CJovPoint a(i[0].F(), i[1].F());
             const CJovPoint b(i[2].F(), i[3].F());
             return std::vector<Value>{Of(JovDistance(a, b))};
         }},
        {"SegmentEndsFromMiddle",
         [](In i) {
             float o[4];
             SegmentEndsFromMiddle(i[0].F(), i[1].F(), i[2].F(), i[3].F(), &o[0], &o[1], &o[2], &o[3]);
             return std::vector<Value>{Of(o[0]), Of(o[1]), Of(o[2]), Of(o[3])};
         }},
        {"ArcEndPoints",
         [](In i) {
             float o[4];
             ArcEndPoints(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), &o[0], &o[1], &o[2], &o[3]);
             return std::vector<Value>{Of(o[0]), Of(o[1]), Of(o[2]), Of(o[3])};
         }},
        {"EllipseArcEndPoints",
         [](In i) {
             float o[4];
             EllipseArcEndPoints(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), i[5].F(), i[6].F(), &o[0], &o[1],
                                 &o[2], &o[3]);
             return std::vector<Value>{Of(o[0]), Of(o[1]), Of(o[2]), Of(o[3])};
         }},
        {"ArcFromCenterAndEnds",
         [](In i) {
             float s, w, r;
             ArcFromCenterAndEnds(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), i[5].F(), &s, &w, &r);
             return std::vector<Value>{Of(s), Of(w), Of(r)};
         }},
        {"IsPointOnSegment",
         [](In i) {
             // The seventh input is the integer end mode and is read with I(); F() would take the
             // unused bits of an integer value and give 0.0.
             return std::vector<Value>{
                 Of(IsPointOnSegment(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), i[5].F(), i[6].I(), i[7].F()))};
         }},
        {"IsPointOnArc",
         [](In i) {
             // The angle is compared even when the point is rejected, so it starts from a fixed 0
             // and not from stray bits.
             float angle = 0.0f;
             const int on = IsPointOnArc(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), i[5].F(), i[6].F(), i[7].I(),
                                         i[8].F(), &angle);
             return std::vector<Value>{Of(on), Of(angle)};
         }},
        {"DistancePointToLine",
         [](In i) {
             float d = 0.0f;
             const int ok = DistancePointToLine(i[0].F(), i[1].F(), i[2].F(), i[3].F(), i[4].F(), &d);
             // Without a distance just the status is returned. The vector comparison includes the
             // length, so such a case must list one output and a successful one two.
             return ok ? std::vector<Value>{Of(ok), Of(d)} : std::vector<Value>{Of(ok)};
         }},
        {"RoundToDecimals", [](In i) { return std::vector<Value>{Of(RoundToDecimals(i[0].I(), i[1].F()))}; }},
        {"RoundToInt", [](In i) { return std::vector<Value>{Of(RoundToInt(i[0].F()))}; }},
    };
    return functions;
}

TEST(MathFunctionsOracle, MatchesTheFloat32ModelBitForBit)
{
    const std::string script = JOV_TEST_DATA_DIR "/float32_oracle.py";
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string cases = testing::TempDir() + "float32_oracle_" + std::to_string(getpid()) + ".txt";
    // The script fills the case file named by its last argument, so it must finish before the file
    // is opened. The 300 passed here is also the least count per function demanded at the end.
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), script, "20240611", "300", cases}), 0)
        << "the numpy model did not run";
    std::ifstream lines(cases);
    ASSERT_TRUE(lines.good());
    std::string line;
    std::map<std::string, int> checked;
    int mismatches = 0;
    while (std::getline(lines, line))
    {
        std::istringstream in(line);
        std::string name;
        size_t nIn = 0, nOut = 0;
        // A line holds the name, the number of inputs, the number of outputs and then the values:
        // a Slope case has the counts 2 and 1 followed by three tokens.
        ASSERT_TRUE(static_cast<bool>(in >> name >> nIn >> nOut)) << line;
        std::vector<Value> values;
        std::string token;
        while (in >> token)
        {
            Value v;
            ASSERT_TRUE(Parse(token, v)) << line;
            values.push_back(v);
        }
        // Must precede the split below: with too few values, begin() + nIn could run past the end
        // of the vector.
        ASSERT_EQ(values.size(), nIn + nOut) << line;
        const auto f = Functions().find(name);
        ASSERT_NE(f, Functions().end()) << "unknown function " << name;
        const std::vector<Value> inputs(values.begin(), values.begin() + nIn);
        const std::vector<Value> expected(values.begin() + nIn, values.end());
        const std::vector<Value> actual = f->second(inputs);
        // Counted before the comparison, so a function whose results differ still counts as
        // covered.
        ++checked[name];
        if (actual == expected)
            continue;
        // Every mismatch is counted but just the first 20 are described, which keeps the log
        // readable when a whole function is off.
        if (++mismatches <= 20)
        {
            std::ostringstream what;
            what << name << "(";
            for (const Value& v : inputs)
                what << " " << Show(v);
            what << " ): expected";
            for (const Value& v : expected)
                what << " " << Show(v);
            what << ", got";
            for (const Value& v : actual)
                what << " " << Show(v);
            ADD_FAILURE() << what.str();
        }
    }
    lines.close();
    // Reached after ordinary mismatches too; a fatal assertion above returns earlier and leaves
    // the case file in place.
    std::remove(cases.c_str());
    EXPECT_EQ(mismatches, 0);
    // Each name counted was found in the table, so equal sizes mean that no entry of the table
    // went without cases.
    EXPECT_EQ(checked.size(), Functions().size()) << "every function is compared";
    for (const auto& [name, count] : checked)
        EXPECT_GE(count, 300) << name;
}
} // namespace
