#include <Compound/LineStatistics.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramContextReset.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PenTables.h>
#include <Output/PlotSetup.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>

namespace
{
class LineStatisticsTest : public ::testing::Test
{
protected:
    ~LineStatisticsTest() override { BuiltInBase().RemoveAll(); }
    static CBddSeg* Add(float x, float y, float angle, float half, LineType type, uint8_t layer = 1, uint8_t group = 0)
    {
        auto* s = new CBddSeg(x, y, angle, half, 0, CListAsso(), layer, type, group, 0, 0);
        BuiltInBase().AddEntity(s);
        return s;
    }
};
} // namespace

TEST_F(LineStatisticsTest, LengthsGoToTheirLineTypeAndOnlyCuttingRulesToTheTotal)
{
    Add(0, 0, 0, 50, LineTypes::Cut);
    Add(0, 10, 0, 5, LineTypes::Perfo);
    Add(0, 20, 0, 6, LineTypes::PerfoCrease);
    Add(0, 30, 0, 7, LineTypes::HalfCut);
    Add(0, 40, 0, 8, LineTypes::Crease, 3);
    Add(0, 50, 0, 9, LineTypes::ReversedCrease, 16);
    Add(0, 60, 0, 1000, LineTypes::Axis);
    Add(0, 70, 0, 2000, LineTypes::Dimension);
    Add(0, 80, 0, 5000, LineTypes::Construction);
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    const LineStatisticsRow& r = s.rows[0];
    EXPECT_EQ(s.groupCount, 1);
    EXPECT_EQ(r.multiplicity, 1);
    EXPECT_EQ(r.arcCount, 0);
    EXPECT_FLOAT_EQ(r.cut, 100);
    EXPECT_FLOAT_EQ(r.perfo, 10);
    EXPECT_FLOAT_EQ(r.perfoCrease, 12);
    EXPECT_FLOAT_EQ(r.halfCut, 14);
    EXPECT_FLOAT_EQ(r.crease, 34);
    EXPECT_FLOAT_EQ(r.creaseByLayer[2], 16);
    EXPECT_FLOAT_EQ(r.creaseByLayer[15], 18);
    EXPECT_FLOAT_EQ(r.axis, 2000);
    EXPECT_FLOAT_EQ(r.dimension, 4000);
    EXPECT_FLOAT_EQ(r.total, 100 + 10 + 12 + 14 + 34);
    // The construction line (half length 5000) widens no extents.
    EXPECT_FLOAT_EQ(s.xmin, -2000);
    EXPECT_FLOAT_EQ(s.xmax, 2000);
    EXPECT_FLOAT_EQ(s.ymin, 0);
    EXPECT_FLOAT_EQ(s.ymax, 70);
    EXPECT_FLOAT_EQ(r.xmin, -2000);
    EXPECT_FLOAT_EQ(r.ymax, 70);
    EXPECT_EQ(s.woodX, 0);
    EXPECT_EQ(s.boardX, 0);
}

TEST_F(LineStatisticsTest, ArcsAndEllipticArcsCountAndMeasure)
{
    // A clockwise quarter of radius 10 from (10, 0) down to (0, -10); a whole circle drawn as an
    // ellipse of ratio 1 about (100, 0), measured on its 80 chords; a CUT segment for the box.
    BuiltInBase().AddEntity(new CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, -90));
    BuiltInBase().AddEntity(new CBddEllipse(360, 0, 1, 100, 0, 0, 10, 0, CListAsso(), 3, LineTypes::Crease, 0));
    BuiltInBase().AddEntity(new CBddEllipse(2, 0, 1, 100, 0, 0, 10, 0, CListAsso(), 3, LineTypes::Crease, 0));
    Add(50, 20, 0, 5, LineTypes::Cut);
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    const LineStatisticsRow& r = s.rows[0];
    EXPECT_EQ(r.arcCount, 3);
    EXPECT_NEAR(r.cut, 10 + 15.70796f, 1e-4);
    // 80 chords of 2 r sin(2.25 degrees), and the 2-degree arc as its one chord.
    const double chord = 20 * std::sin(2.25 * M_PI / 180);
    EXPECT_NEAR(r.crease, 80 * chord + 20 * std::sin(M_PI / 180), 1e-3);
    EXPECT_NEAR(r.creaseByLayer[2], r.crease, 1e-6);
    // The ellipse's own box does not replace what the walk holds.
    EXPECT_NEAR(r.xmin, 0, 1e-4);
    EXPECT_NEAR(r.ymin, -10, 1e-4);
    EXPECT_NEAR(r.xmax, 110, 1e-4);
    EXPECT_NEAR(r.ymax, 20, 1e-4);
    EXPECT_NEAR(s.xmin, 0, 1e-4);
    float box[4];
    ASSERT_EQ(GetGroupExtents(nullptr, 0, box), 1);
    EXPECT_NEAR(box[0], 0, 1e-4);
    EXPECT_NEAR(box[2], 110, 1e-4);

    // A crease arc of radius 10 over 90 degrees on layer 5 adds 15.7080 to the crease length, its
    // layer's crease length and the total of its group.
    BuiltInBase().AddEntity(new CBddArc(0, 0, 0, 10, 0, CListAsso(), 5, LineTypes::Crease, 1, 0, 0, 90));
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_NEAR(s.rows[1].crease, 15.7080f, 1e-4);
    EXPECT_NEAR(s.rows[1].creaseByLayer[4], 15.7080f, 1e-4);
    EXPECT_NEAR(s.rows[1].total, 15.7080f, 1e-4);
    EXPECT_EQ(s.rows[1].arcCount, 1);
    EXPECT_EQ(s.groupCount, 2);
}

TEST_F(LineStatisticsTest, BezierChainsMeasureTheirPolyline)
{
    // A straight chain of 30 on PERFO, its handles on the line, and a crease chain of two
    // quarter-like bulges on layer 2 in group 4: outline entities, not arcs.
    CBezierCurve straight;
    straight.AddSegment(0.0f, 0.0f, 30.0f, 0.0f, 10.0f, 0.0f, 20.0f, 0.0f);
    CBezierCurve bulges;
    bulges.AddSegment(0.0f, 10.0f, 10.0f, 20.0f, 0.0f, 15.0f, 5.0f, 20.0f);
    bulges.AddSegment(10.0f, 20.0f, 20.0f, 10.0f, 15.0f, 20.0f, 20.0f, 15.0f);
    BuiltInBase().AddEntity(new CBddBezier(straight, 0, CListAsso(), 1, LineTypes::Perfo, 4));
    auto* crease = new CBddBezier(bulges, 0, CListAsso(), 2, LineTypes::Crease, 4);
    BuiltInBase().AddEntity(crease);
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    const LineStatisticsRow& r = s.rows[4];
    EXPECT_EQ(r.multiplicity, 1);
    EXPECT_EQ(r.arcCount, 0);
    EXPECT_NEAR(r.perfo, 30.0f, 1e-4);
    // The bulges lie between their chords (2 x 14.142) and their control polygons (4 x 7.071).
    EXPECT_GT(r.crease, 28.28f);
    EXPECT_LT(r.crease, 28.29f + 7.0f);
    EXPECT_FLOAT_EQ(r.crease, crease->GetLength());
    EXPECT_FLOAT_EQ(r.creaseByLayer[1], r.crease);
    EXPECT_FLOAT_EQ(r.total, r.perfo + r.crease);
    EXPECT_FLOAT_EQ(r.xmax, 30.0f);
    EXPECT_FLOAT_EQ(r.ymax, 20.0f);
    float box[4];
    ASSERT_EQ(GetGroupModelExtents(nullptr, 4, box), 1);
    EXPECT_FLOAT_EQ(box[3], 20.0f);
}

TEST_F(LineStatisticsTest, GroupsAndLayersOutsideTheRowsAreLeftOut)
{
    // 200 is kept as 232, -24 read as signed: no row. Creases on layers 0 and 17 keep to the
    // crease sum and touch no layer column (nor the DIMENSION field next to it).
    Add(0, 0, 0, 50, LineTypes::Cut, 1, 200);
    Add(0, 0, 0, 4, LineTypes::Crease, 0, 5);
    Add(0, 0, 0, 3, LineTypes::Crease, 17, 5);
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_EQ(s.groupCount, 1);
    EXPECT_EQ(s.rows[5].multiplicity, 1);
    EXPECT_FLOAT_EQ(s.rows[5].crease, 14);
    EXPECT_FLOAT_EQ(s.rows[5].dimension, 0);
    for (float v : s.rows[5].creaseByLayer)
    {
        EXPECT_EQ(v, 0);
    }
    for (int32_t g = 0; g < LineStatisticsGroups; ++g)
    {
        if (g != 5)
        {
            EXPECT_EQ(s.rows[g].multiplicity, 0) << g;
        }
    }
    // The drawing's extents still hold the segment of the out-of-range group.
    EXPECT_FLOAT_EQ(s.xmin, -50);
}

TEST_F(LineStatisticsTest, NothingToMeasureLeavesTheRecordUntouched)
{
    LineStatistics s{};
    s.woodX = 7;
    EXPECT_EQ(ComputeLineStatistics(&s), 0); // empty base
    Add(0, 0, 0, 10, LineTypes::Construction);
    EXPECT_EQ(ComputeLineStatistics(&s), 0); // construction lines only
    EXPECT_EQ(s.woodX, 7);
    EXPECT_EQ(ComputeLineStatistics(nullptr), 0);
    // A later run on a drawing with outlines clears what an earlier record held.
    Add(0, 0, 0, 10, LineTypes::Cut);
    EXPECT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_EQ(s.woodX, 0);
}

TEST_F(LineStatisticsTest, PosesRaiseTheMultiplicityOfTheirGroup)
{
    // Poses are counted by their type code; a bare entity of that code stands in for one.
    const auto pose = [](uint8_t group) {
        auto* e = new CBdd(des99::kTypePose, 0, 1, LineTypes::Cut, group);
        BuiltInBase().AddEntity(e);
    };
    Add(0, 0, 0, 10, LineTypes::Cut, 1, 0);
    for (int i = 0; i < 3; ++i)
        pose(0);
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_EQ(s.rows[0].multiplicity, 4);
    EXPECT_EQ(s.groupCount, 1);
    // A group holding poses but no model cannot be measured.
    pose(4);
    s.woodX = 3;
    EXPECT_EQ(ComputeLineStatistics(&s), 0);
    EXPECT_EQ(s.woodX, 3);
}

TEST_F(LineStatisticsTest, AreaLabelsAndFormatsAreReportedAndOtherEntitiesAddNothing)
{
    const auto surface = [](float area, uint8_t group, LineType type = LineTypes::Cut) {
        BuiltInBase().AddEntity(new CBddSurface(0, 0, 0, 1, area, 0, CListAsso(), 1, type, group));
    };
    const auto board = [](float x, float y, LineType type = LineTypes::Cut) {
        BuiltInBase().AddEntity(new CBddCartImpose(-500, -500, x, y, 0, 0, 0, 0, 0, 0, CListAsso(), 1, type, 0));
    };
    const auto wood = [](float x, float y) {
        auto* format = new CBddBoisImpose(-900, -900, x, y, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0);
        BuiltInBase().AddEntity(format);
        return format;
    };

    // Area labels alone, or formats alone, give nothing to measure.
    surface(12.5f, 2);
    LineStatistics s{};
    EXPECT_EQ(ComputeLineStatistics(&s), 0);
    board(1000, 700);
    EXPECT_EQ(ComputeLineStatistics(&s), 0);

    Add(0, 0, 0, 10, LineTypes::Cut, 1, 2);
    surface(40.0f, 2);                          // the last label of the group wins
    surface(99.0f, 2, LineTypes::Construction); // construction entities count for nothing
    surface(77.0f, 200);                        // no row for the group byte 200
    CBddBoisImpose* die = wood(1100, 800);
    board(5000, 5000, LineTypes::Construction);
    // A dimension on the DIMENSION line type, a picture and a useful surface on CUT measure
    // nothing and widen no extents.
    BuiltInBase().AddEntity(new CBddCoteDistance(0, 300, 0, 50, 0, CListAsso(), 1, LineTypes::Dimension, 2, 5, 1, 0, 0,
                                                 0, 0, 0, 0, 2, "", 0));
    BuiltInBase().AddEntity(new CBddDib(nullptr, 0, 400, 300, 200, 0, CListAsso(), 1, LineTypes::Cut, 2, "a.bmp"));
    BuiltInBase().AddEntity(new CBddSurfUtile(-300, -300, 600, 600, 0, CListAsso(), 1, LineTypes::Cut, 2));
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_FLOAT_EQ(s.rows[2].surfaceArea, 40.0f);
    EXPECT_EQ(s.groupCount, 1);
    EXPECT_FLOAT_EQ(s.boardX, 1000);
    EXPECT_FLOAT_EQ(s.boardY, 700);
    EXPECT_FLOAT_EQ(s.woodX, 1100);
    EXPECT_FLOAT_EQ(s.woodY, 800);
    EXPECT_FLOAT_EQ(s.rows[2].cut, 20);
    EXPECT_FLOAT_EQ(s.rows[2].total, 20);
    EXPECT_FLOAT_EQ(s.rows[2].dimension, 0);
    EXPECT_EQ(s.rows[2].arcCount, 0);
    const float extents[] = {s.xmin, s.ymin, s.xmax, s.ymax};
    const float group[] = {s.rows[2].xmin, s.rows[2].ymin, s.rows[2].xmax, s.rows[2].ymax};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(extents[i], i == 0 ? -10 : i == 2 ? 10 : 0) << i;
        EXPECT_FLOAT_EQ(group[i], extents[i]) << i;
    }

    // A second run on the drawing without its die board (hidden: the walk passes it) reports wood
    // sizes 0.
    die->SetHidden(1);
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_EQ(s.woodX, 0);
    EXPECT_EQ(s.woodY, 0);
    EXPECT_FLOAT_EQ(s.boardX, 1000);
}

TEST_F(LineStatisticsTest, GroupExtentsCoverOnlyTheGroup)
{
    Add(0, 0, 0, 10, LineTypes::Cut, 1, 2);
    Add(100, 5, 90, 5, LineTypes::Crease, 1, 2);
    Add(500, 500, 0, 10, LineTypes::Cut, 1, 3);
    Add(0, 0, 0, 900, LineTypes::Construction, 1, 2);
    float box[4] = {1, 2, 3, 4};
    EXPECT_EQ(GetGroupExtents(nullptr, 7, box), 0);
    EXPECT_EQ(box[0], 1);
    ASSERT_EQ(GetGroupModelExtents(nullptr, 2, box), 1);
    EXPECT_FLOAT_EQ(box[0], -10);
    EXPECT_FLOAT_EQ(box[1], 0);
    EXPECT_FLOAT_EQ(box[2], 100);
    EXPECT_FLOAT_EQ(box[3], 10);
    ASSERT_EQ(GetGroupExtents(nullptr, 3, box), 1);
    EXPECT_FLOAT_EQ(box[0], 490);
}

TEST(BoundingBoxes, OperationsKeepTheMinMaxLayout)
{
    float a[4];
    ResetBoundingBox(a);
    const float b[4] = {1, 2, 5, 8};
    UnionBoundingBox(a, b, a); // an empty box takes the other whole
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a[i], b[i]);
    const float c[4] = {-1, 3, 4, 10};
    UnionBoundingBox(a, c, a);
    EXPECT_EQ(a[0], -1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 5);
    EXPECT_EQ(a[3], 10);
    TranslateBoundingBox(a, 2, -2);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[3], 8);
    float* n = NormalizeBoundingBox(a);
    EXPECT_EQ(n, a);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(a[2], 6);
    EXPECT_EQ(a[3], 8);
    struct
    {
        float w, h;
        bool exceeds;
    } cases[] = {{6, 8, false}, {5.9f, 8, true}, {6, 7.9f, true}, {100, 100, false}};
    for (const auto& k : cases)
        EXPECT_EQ(BoxExceedsSize(a, k.w, k.h), k.exceeds) << k.w << " " << k.h;
    float d[4];
    CopyBoundingBox(c, d);
    EXPECT_EQ(d[3], 10);
}

TEST(ArcMeasures, LengthAndChordCount)
{
    EXPECT_NEAR(ArcLength(10, 90), 15.7080, 1e-4);
    EXPECT_NEAR(ArcLength(10, -90), 15.7080, 1e-4);
    struct
    {
        float sweep;
        int32_t chords;
    } cases[] = {{0, 1}, {1, 1}, {4.4f, 1}, {4.5f, 1}, {9, 2}, {-90, 20}, {360, 80}};
    for (const auto& k : cases)
        EXPECT_EQ(EllipticArcChordCount(k.sweep), k.chords) << k.sweep;
}

namespace
{
// The drawing written as DXF by the whole-drawing output, its lengths summed by ezdxf.
class LineStatisticsOracle : public ProgramProfileTest
{
protected:
    LineStatisticsOracle()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(2000, 1000, 2000.0f);
    }
    ~LineStatisticsOracle() override
    {
        if (OutputIsOpen())
            OutputCloseFile();
        OutputDeviceCode = 0;
        BuiltInBase().RemoveAll();
        ResetProgramContext();
    }
    CEG engine;
};
} // namespace

TEST_F(LineStatisticsOracle, CutLengthMatchesTheExportedDrawing)
{
    const float segments[][4] = {{0, 0, 0, 50},     {50, 25, 90, 25},   {0, 50, 0, 50},
                                 {-50, 25, 90, 25}, {10, 10, 30, 7.5f}, {80, 10, 317, 12.25f}};
    for (const auto& s : segments)
        BuiltInBase().AddEntity(new CBddSeg(s[0], s[1], s[2], s[3], 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    BuiltInBase().AddEntity(
        new CBddNurbs(3, {CJovPoint(0, 0), CJovPoint(20, 40), CJovPoint(60, -20), CJovPoint(90, 30)},
                      {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1}, 0, CListAsso(), 1, LineTypes::Cut, 0));
    // A circle, an arc each way round and half an ellipse.
    BuiltInBase().AddEntity(new CBddArc(20, 20, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360));
    BuiltInBase().AddEntity(new CBddArc(-20, 10, 45, 15, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 120));
    BuiltInBase().AddEntity(new CBddArc(60, 40, 300, 8, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, -70));
    BuiltInBase().AddEntity(new CBddEllipse(180, 20, 0.5f, 30, -10, 35, 30, 0, CListAsso(), 1, LineTypes::Cut, 0));
    // A Bezier chain of two pieces, an S.
    CBezierCurve curve;
    curve.AddSegment(-40, -30, -20, -25, -35, -10, -25, -10);
    curve.AddSegment(-20, -25, 10, -40, -15, -40, 0, -50);
    BuiltInBase().AddEntity(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0));
    LineStatistics s{};
    ASSERT_EQ(ComputeLineStatistics(&s), 1);
    EXPECT_EQ(s.rows[0].arcCount, 4);

    const auto path = dir.Path() / "drawing.dxf";
    ASSERT_EQ(OutputOpenFile(path), 1);
    float box[4] = {-60, -50, 100, 60};
    OutputBegin(box, 12);
    BddDrawAll(nullptr, &engine, 0);
    OutputEnd(5);
    ASSERT_EQ(OutputCloseFile(), 1);
    OutputDeviceCode = 0;

    std::string output;
    ASSERT_EQ(
        TestSupport::RunProcess({TestSupport::Python3(),
                                 (std::filesystem::path(JOV_TEST_DATA_DIR) / "dxf_lengths.py").string(), path.string()},
                                output),
        0)
        << output;
    EXPECT_NEAR(std::stod(output), s.rows[0].cut, 0.05) << output;
    EXPECT_FLOAT_EQ(s.rows[0].total, s.rows[0].cut);
}
