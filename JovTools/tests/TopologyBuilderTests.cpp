/*
 * Draws small die lines and carton sheets into a factory, runs the topology builder over them and
 * checks the faces, folds, messages and shapes that result. A build visits the drawing, cleans its
 * segments into a graph and derives faces and folds from it; a click then selects one connected
 * blank, which can be turned into a foldable shape once. Several results are also compared with
 * those of an external Shapely script, which works from the builder's cleaned segments. Two tests
 * address the arrangement beneath the builder directly, to check how it rejects bad segments and
 * splits inputs where they meet.
 */
#include <JovTools/TopologyArrangement.h>
#include <JovBasics/AngleMath.h>

#include <JovTools/JovVisitorTopologyBuilder.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovJobListener.h>
#include <JovBasics/JovLoop.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <CGAL/assertions_behaviour.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <memory>
#include <set>

using JovEntities::JovFace;
using JovEntities::JovFold;
using JovTools::JovVisitorTopologyBuilder;

namespace
{
// Source name expected with the builder's log messages; it has to match the logged name exactly.
const char* const Builder = "JovTools::JovVisitorTopologyBuilder::DoWork";
// The pens that matter here: crease lines can become folds, cut lines only bound faces.
const unsigned char Cut = 1, Crease = 6;
// Turns degrees into radians; the 0.5 * Degree used below is about 0.0087.
const double Degree = JovBasics::AngleMath::kPi / 180.0;

// Asks for an abort at the first progress report and counts the reports, so a test can tell
// whether the job went on regardless.
class AbortListener : public JovBasics::JovJobListener
{
public:
    void OnJobInitialize() override {}
    void OnJobBegin(const int&, const std::string&) override {}
    void OnJobProgress(const int&, const std::string&) override
    {
        ++progress;
        AbortJob();
    }
    void OnJobEnd(const int& code, const std::string&) override { endCode = code; }
    int progress = 0;
    int endCode = -100;
};

// Holds the lines of one drawing. Build can be called repeatedly and with different builders, and
// lines added in between show up in the next build.
struct Drawing
{
    JovEntities::JovFactory factory;

    void Line(unsigned char pen, double x0, double y0, double x1, double y1)
    {
        factory.CreateNewSegment(pen, nullptr, Point_2(x0, y0), Point_2(x1, y1));
    }
    void Rectangle(unsigned char pen, double x0, double y0, double x1, double y1)
    {
        Line(pen, x0, y0, x1, y0);
        Line(pen, x1, y0, x1, y1);
        Line(pen, x1, y1, x0, y1);
        Line(pen, x0, y1, x0, y0);
    }
    void Sheet(int columns, int rows, double tolerance)
    {
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(columns, rows, tolerance, 7))
            Line(s.type, s.x1, s.y1, s.x2, s.y2);
    }
    // A tray: base [0,100]x[0,60], walls 20 deep, each corner square split by a diagonal crease
    // into two gussets.
    void Tray()
    {
        // The creases cut each other at the base corners. That makes 13 faces: the base, 4 walls
        // and 8 gussets. The 16 folds are the 4 base edges, 8 edges between wall and gusset, and 4
        // diagonals.
        Rectangle(Cut, -20, -20, 120, 80);
        for (double x : {0.0, 100.0})
            Line(Crease, x, -20, x, 80);
        for (double y : {0.0, 60.0})
            Line(Crease, -20, y, 120, y);
        Line(Crease, 0, 0, -20, -20);
        Line(Crease, 100, 0, 120, -20);
        Line(Crease, 100, 60, 120, 80);
        Line(Crease, 0, 60, -20, 80);
    }
    void Build(JovVisitorTopologyBuilder& builder) { factory.ProcessVisitor(&builder, JovEntities::JovFilter()); }
};

// Writes a face as a WKT polygon, the outer loop first and the holes after it, for the script to
// read.
std::string Wkt(const JovFace& face)
{
    std::ostringstream out;
    // Keeps the decimal point a dot whatever the global locale is.
    out.imbue(std::locale::classic());
    // 17 significant digits are enough to read back exactly the same double.
    out.precision(17);
    out << "POLYGON (";
    for (std::size_t l = 0; l < face.GetNoLoops(); ++l)
    {
        const JovBasics::JovLoop& loop = *face.GetLoop(l);
        out << (l ? ", (" : "(");
        // Runs one step past the end, and the modulo brings back the first point to close the
        // ring: four points are written as 0, 1, 2, 3, 0. The loop must hold at least one point.
        for (std::size_t i = 0; i <= loop.size(); ++i)
        {
            const Point_2& p = loop[static_cast<unsigned int>(i % loop.size())].first;
            out << (i ? ", " : "") << p.x() << ' ' << p.y();
        }
        out << ')';
    }
    out << ")\n";
    return out.str();
}

// Whether shapely's polygonize of the builder's cleaned segments gives the builder's faces and
// fold count.
bool ShapelyAgrees(const JovVisitorTopologyBuilder& builder)
{
    TestSupport::ScopedTempDir dir;
    const auto segments = dir.Path() / "segments.txt";
    const auto faces = dir.Path() / "faces.txt";
    {
        // Both streams live in this inner block, so they are flushed and closed before the script
        // opens the files.
        std::ofstream f(segments);
        f.imbue(std::locale::classic());
        f.precision(17);
        const JovBasics::JovTree& graph = builder.GetSegmentGraph();
        for (unsigned int i = 0; i < graph.GetNoSegments(); ++i)
        {
            Segment_2 s;
            unsigned char type = 0;
            graph.GetSegment(i, s, type);
            // The type goes out as an int, since an unsigned char would be written as a character.
            f << s.source().x() << ' ' << s.source().y() << ' ' << s.target().x() << ' ' << s.target().y() << ' '
              << int(type) << '\n';
        }
        std::ofstream g(faces);
        for (const JovFace* face : builder.GetFaces())
            g << Wkt(*face);
    }
    const std::string script = std::string(JOV_TEST_DATA_DIR) + "/shapely_topology.py";
    // The fold count is passed as an argument, as the files hold only segments and faces. An exit
    // code of 0 means agreement.
    return TestSupport::RunShapely(script,
                                   {segments.string(), faces.string(), std::to_string(builder.GetFolds().size())}) == 0;
}

} // namespace

TEST(JovVisitorTopologyBuilder, SimpleDrawingsGiveTheirFacesAndFolds)
{
    struct Case
    {
        const char* name;
        std::function<void(Drawing&)> draw;
        // Totals over the whole drawing; holes counts the inner loops of all faces together.
        std::size_t faces, folds, holes;
        // Straight pieces expected in each fold, not in the whole drawing.
        std::size_t pieces = 1;
    };
    const Case cases[] = {
        {"rectangle", [](Drawing& d) { d.Rectangle(Cut, 0, 0, 100, 50); }, 1, 0, 0},
        {"rectangle split by a crease",
         [](Drawing& d) {
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Line(Crease, 40, 0, 40, 50);
         },
         2, 1, 0},
        // An arc drawn with the crease pen arrives in straight pieces: one fold.
        {"crease in three pieces",
         [](Drawing& d) {
             // The three crease pieces separate the same two faces, so they must end up as one
             // fold with three pieces.
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Line(Crease, 40, 0, 45, 20);
             d.Line(Crease, 45, 20, 45, 30);
             d.Line(Crease, 45, 30, 40, 50);
         },
         2, 1, 0, 3},
        // The cleaning of the segment graph prunes a crease that ends inside a face.
        {"dangling crease",
         [](Drawing& d) {
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Line(Crease, 0, 25, 60, 25);
         },
         1, 0, 0},
        {"cut-out hole: the scrap inside goes",
         [](Drawing& d) {
             // The inner rectangle becomes a hole in the outer face but no face of its own,
             // because no crease ties it to the board.
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Rectangle(Cut, 40, 20, 60, 30);
         },
         1, 0, 1},
        {"hole with a crease on its rim: the flap inside stays",
         [](Drawing& d) {
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Line(Cut, 40, 20, 60, 20);
             d.Line(Cut, 60, 20, 60, 30);
             d.Line(Cut, 60, 30, 40, 30);
             // This one crease side connects the inner rectangle to the board. It is therefore
             // kept as a second face, while the outer face still has its hole.
             d.Line(Crease, 40, 30, 40, 20);
         },
         2, 1, 1},
        {"two separate blanks",
         [](Drawing& d) {
             // The blanks do not touch, and one build has to return the faces and folds of both.
             d.Rectangle(Cut, 0, 0, 100, 50);
             d.Line(Crease, 40, 0, 40, 50);
             d.Rectangle(Cut, 200, 0, 300, 50);
             d.Line(Crease, 240, 0, 240, 50);
         },
         4, 2, 0},
        {"tray with corner gussets", [](Drawing& d) { d.Tray(); }, 13, 16, 0},
    };
    for (const Case& c : cases)
    {
        Drawing drawing;
        c.draw(drawing);
        // Lengths up to 0.3 and directions within half a degree are the tolerances used for these
        // drawings.
        JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
        drawing.Build(builder);
        EXPECT_EQ(builder.GetFaces().size(), c.faces) << c.name;
        EXPECT_EQ(builder.GetFolds().size(), c.folds) << c.name;
        std::size_t holes = 0;
        // The first loop of a face is its outline, so the holes are the loops beyond it.
        for (const JovFace* face : builder.GetFaces())
            holes += face->GetNoLoops() - 1;
        EXPECT_EQ(holes, c.holes) << c.name;
        for (const JovFold* fold : builder.GetFolds())
        {
            EXPECT_TRUE(fold->IsValidTopo()) << c.name << ": " << fold->ToString();
            // The pieces of one crease between the same faces all end in its one fold.
            std::size_t pieces = 0;
            // A curve of n points has n - 1 pieces. Summing over the curves gives the same number
            // whether the pieces were joined into one curve or kept apart.
            for (const JovEntities::JovFoldCurve& curve : fold->GetFoldCurves())
                pieces += curve.GetPoints().size() - 1;
            EXPECT_EQ(pieces, c.pieces) << c.name << ": " << fold->ToString();
        }
        EXPECT_TRUE(ShapelyAgrees(builder)) << c.name;
    }
}

TEST(JovVisitorTopologyBuilder, RectangleAndCreaseIdsAndMessages)
{
    // Has to exist before the build, since it captures only what is logged during its lifetime.
    TestSupport::CapturingAppender log;
    Drawing drawing;
    drawing.Rectangle(Cut, 0, 0, 100, 50);
    JovVisitorTopologyBuilder rectangle;
    drawing.Build(rectangle);
    ASSERT_EQ(rectangle.GetFaces().size(), 1u);
    EXPECT_EQ(rectangle.GetFaces()[0]->GetId(), 1u);
    EXPECT_EQ(rectangle.GetFaces()[0]->GetOuterLoop()->size(), 4u);
    EXPECT_TRUE(log.Contains(nsCLog::DEBUG, Builder, "Number of faces found : 1"));

    // Added to the same drawing, so the second builder sees the rectangle and the crease together.
    drawing.Line(Crease, 40, 0, 40, 50);
    JovVisitorTopologyBuilder split;
    drawing.Build(split);
    ASSERT_EQ(split.GetFolds().size(), 1u);
    const JovFold* fold = split.GetFolds()[0];
    EXPECT_EQ(fold->GetId(), 1u);
    // Ids start at 1 for faces and for folds, each with a numbering of its own.
    EXPECT_EQ(fold->GetFaceId1(), 1u);
    EXPECT_EQ(fold->GetFaceId2(), 2u);
    EXPECT_EQ(split.GetNoFaces(), 2);
    // Both halves carry the fold edge on their outer loop.
    for (const JovFace* face : split.GetFaces())
        EXPECT_EQ(face->GetOuterLoop()->countFoldSegments(), 1u) << face->GetId();
}

TEST(JovVisitorTopologyBuilder, IllPairedAndShortFoldsAreDropped)
{
    TestSupport::CapturingAppender log;
    Drawing drawing;
    // Two outer edges drawn with the crease pen border one face each.
    drawing.Line(Crease, 0, 0, 100, 0);
    drawing.Line(Cut, 100, 0, 100, 50);
    drawing.Line(Crease, 100, 50, 0, 50);
    drawing.Line(Cut, 0, 50, 0, 0);
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    drawing.Build(builder);
    EXPECT_EQ(builder.GetFaces().size(), 1u);
    EXPECT_TRUE(builder.GetFolds().empty());
    // The two creases were found and counted before their removal, so this number differs from the
    // size of the fold list.
    EXPECT_EQ(builder.GetNoFolds(), 2);
    // A warning: the drawing is ordinary input, and the board stands without those folds.
    std::size_t removals = 0;
    for (const TestSupport::LogLine& line : log.Lines())
    {
        removals += line.message == "Removing ill-paired folds..." ? 1 : 0;
        EXPECT_LT(line.severity, nsCLog::ERROR) << line.message;
    }
    EXPECT_EQ(removals, 1u);

    // Panels hanging on creases 0.9 long, five in a row: the build tells them in one line, with
    // how many there were and the first of them.
    Drawing shortFold;
    // Each step adds a left panel 10 wide and a right panel 20 wide that share the edge x = 10
    // from y to y + 0.9. With a step of 40 the pairs stay 10 apart, so five pairs give ten
    // separate faces.
    for (int k = 0; k < 5; ++k)
    {
        const double y = 40.0 * k;
        shortFold.Line(Cut, 0, y, 10, y);
        shortFold.Line(Crease, 10, y, 10, y + 0.9);
        shortFold.Line(Cut, 10, y + 0.9, 10, y + 10);
        shortFold.Line(Cut, 10, y + 10, 0, y + 10);
        shortFold.Line(Cut, 0, y + 10, 0, y);
        // The right side of the crease is also covered by the cut edge of this rectangle, and the
        // short crease must still be recognized there.
        shortFold.Rectangle(Cut, 10, y - 20, 30, y + 0.9);
    }
    TestSupport::CapturingAppender shortLog;
    JovVisitorTopologyBuilder shortBuilder(0.3, 0.5 * Degree);
    shortFold.Build(shortBuilder);
    EXPECT_EQ(shortBuilder.GetFaces().size(), 10u);
    EXPECT_TRUE(shortBuilder.GetFolds().empty());
    std::vector<std::string> told;
    for (const TestSupport::LogLine& line : shortLog.Lines())
        if (line.message.find("length") != std::string::npos)
            told.push_back(line.message);
    ASSERT_EQ(told.size(), 1u);
    // Ten for five creases, because each lies on the outer loops of two faces. Searching backwards
    // from position 0 makes this a test for the start of the message.
    EXPECT_EQ(told[0].rfind("10 fold segments of outer loops skipped because length < 1; the first: segment ", 0), 0u)
        << told[0];
    EXPECT_NE(told[0].find(", length = 0.9"), std::string::npos) << told[0];
}

TEST(JovVisitorTopologyBuilder, CartonSheetMatchesShapely)
{
    Drawing drawing;
    // Two by two cartons, so the numbers per carton are multiplied by four.
    drawing.Sheet(2, 2, 0.3);
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    drawing.Build(builder);
    // Per carton: glue flap, four panels (the first in four by two crossing creases), eight flaps.
    EXPECT_EQ(builder.GetFaces().size(), 4u * 16u);
    EXPECT_TRUE(ShapelyAgrees(builder));
}

// Lines drawn twice, or in two overlapping halves, as drawings from other programs often have
// them, give the clean sheet's graph, faces and folds, and one warning for all the duplicates.
TEST(JovVisitorTopologyBuilder, RepeatedLinesGiveTheCleanSheet)
{
    using Lines = TestSupport::DieLineStyle::Lines;
    // Each call makes a new drawing, so nothing carries over from one style to the next; the
    // results stay in the builder given.
    const auto build = [](const TestSupport::DieLineStyle& style, JovVisitorTopologyBuilder& builder) {
        Drawing drawing;
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(2, 2, 0.3, 7, style))
            drawing.Line(s.type, s.x1, s.y1, s.x2, s.y2);
        drawing.Build(builder);
    };
    const auto segments = [](const JovVisitorTopologyBuilder& builder) {
        // A multiset ignores the order in the graph but would still show a segment that was left
        // in twice.
        std::multiset<std::vector<double>> set;
        const JovBasics::JovTree& graph = builder.GetSegmentGraph();
        for (unsigned int i = 0; i < graph.GetNoSegments(); ++i)
        {
            Segment_2 s;
            unsigned char type = 0;
            graph.GetSegment(i, s, type);
            // Crossings found from other pieces of the same lines differ in the last bits.
            const auto round = [](const Point_2& p) {
                return Point_2(std::round(p.x() * 1e6) / 1e6, std::round(p.y() * 1e6) / 1e6);
            };
            // Sorting the two ends removes the drawing direction: (40, 50) to (40, 0) and its
            // reverse give the same entry.
            const Point_2 a = std::min(round(s.source()), round(s.target()));
            const Point_2 b = std::max(round(s.source()), round(s.target()));
            set.insert({a.x(), a.y(), b.x(), b.y(), double(type)});
        }
        return set;
    };
    const auto warnings = [](const TestSupport::CapturingAppender& log) {
        std::vector<std::string> lines;
        for (const TestSupport::LogLine& line : log.Lines())
            if (line.severity == nsCLog::WARNING)
                lines.push_back(line.message);
        return lines;
    };

    // Drawn once, clean and jittered.
    std::unique_ptr<JovVisitorTopologyBuilder> once[2];
    // Index 0 belongs to the clean sheet and index 1 to the jittered one, here and for the
    // builders.
    std::vector<std::string> onceWarnings[2];
    for (int jittered = 0; jittered < 2; ++jittered)
    {
        TestSupport::CapturingAppender log;
        once[jittered] = std::make_unique<JovVisitorTopologyBuilder>(0.3, 0.5 * Degree);
        // The first field of the style says clean, so it is true for index 0.
        build({jittered == 0, Lines::Once}, *once[jittered]);
        onceWarnings[jittered] = warnings(log);
        // Per carton: glue flap, four panels (the first in four by two crossing creases), eight
        // flaps; the four side creases, eight flap hinges and the two crossing creases in two.
        EXPECT_EQ(once[jittered]->GetFaces().size(), 4u * 16u);
        EXPECT_EQ(once[jittered]->GetFolds().size(), 4u * 20u);
    }

    // The sheet has 192 lines, and drawing each twice leaves one duplicate per line. The
    // overlapping halves fall short by the stubs that are joined end to end: 192 - 2 = 190 clean
    // and 192 - 1 = 191 jittered.
    const struct
    {
        TestSupport::DieLineStyle style;
        const char* summary;
    } cases[] = {
        {{true, Lines::Twice}, "192 duplicate segments merged"},
        // One per line whose halves overlap by more than the tolerance: the halves of two of the
        // four 3-long stubs overlap by 0.3 less a rounding, so their inner ends merge and the
        // halves meet end to end, to be joined as a straight chain instead.
        {{true, Lines::OverlappingHalves}, "190 duplicate segments merged"},
        {{false, Lines::Twice}, "192 duplicate segments merged"},
        // Jittered, one stub comes out shorter than 3, its halves overlapping by less than 0.3.
        {{false, Lines::OverlappingHalves}, "191 duplicate segments merged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.style.clean ? "clean " : "jittered ") + std::to_string(int(c.style.lines)));
        const JovVisitorTopologyBuilder& reference = *once[c.style.clean ? 0 : 1];
        TestSupport::CapturingAppender log;
        JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
        build(c.style, builder);
        EXPECT_EQ(builder.GetFaces().size(), reference.GetFaces().size());
        EXPECT_EQ(builder.GetFolds().size(), reference.GetFolds().size());
        // Halves are one line again before any splitting, so jittered ones too meet the ends
        // near them where the line drawn once does.
        EXPECT_EQ(segments(builder), segments(reference));
        std::vector<std::string> expected = onceWarnings[c.style.clean ? 0 : 1];
        // The summary is expected ahead of the warnings that the single drawing gives anyway; the
        // order is checked as well.
        expected.insert(expected.begin(), c.summary);
        EXPECT_EQ(warnings(log), expected);
    }
}

TEST(JovVisitorTopologyBuilder, EmptyDrawingSaysSoOnce)
{
    TestSupport::CapturingAppender log;
    Drawing drawing;
    JovVisitorTopologyBuilder builder;
    drawing.Build(builder);
    EXPECT_TRUE(builder.GetFaces().empty());
    // Counts warnings from every source, so a second one about the same empty drawing would fail
    // the test.
    std::size_t lines = 0;
    for (const TestSupport::LogLine& line : log.Lines())
        lines += line.severity == nsCLog::WARNING ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovVisitorTopologyBuilder::Finish",
                             "The drawing holds no cut or crease line"));
    // A click on an empty result is answered with false, not with an exception.
    EXPECT_FALSE(builder.FindConnectedSetOfFaces(Point_2(0, 0)));
}

// A crease drawn over a cut, or two creases over one another, still fold; the test of the
// covered edge finds the crease wherever it lies in the graph.
TEST(JovVisitorTopologyBuilder, SegmentIsFoldFindsTheCreaseOnTheEdge)
{
    Drawing drawing;
    drawing.Rectangle(Cut, 0, 0, 100, 50);
    drawing.Line(Crease, 40, 0, 40, 50);
    // Covers the whole crease with a cut; the crease must still win, giving one of the two folds
    // expected.
    drawing.Line(Cut, 40, 0, 40, 50);
    // Thirty separate squares, 10 wide and 10 apart, fill the graph before the second crease is
    // drawn, so finding that crease cannot depend on its being near the start.
    for (int k = 0; k < 30; ++k)
        drawing.Rectangle(Cut, 200 + 20 * k, 0, 210 + 20 * k, 10);
    drawing.Line(Crease, 60, 0, 60, 50);
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    drawing.Build(builder);
    EXPECT_EQ(builder.GetFolds().size(), 2u);
    const struct
    {
        // The edge may run either way, cover part of a crease, or reach past its end, as 20 to 70
        // does on a crease ending at 50. It fails when it is 0.5 to the side, more than the 0.3
        // tolerance, or when it starts beyond the crease's end.
        Segment_2 edge;
        bool fold;
    } cases[] = {
        {Segment_2(Point_2(40, 0), Point_2(40, 50)), true},
        {Segment_2(Point_2(40, 50), Point_2(40, 0)), true},
        {Segment_2(Point_2(40, 10), Point_2(40, 20)), true},
        {Segment_2(Point_2(60, 20), Point_2(60, 70)), true},
        {Segment_2(Point_2(40.5, 0), Point_2(40.5, 50)), false},
        {Segment_2(Point_2(0, 0), Point_2(100, 0)), false},
        {Segment_2(Point_2(200, 0), Point_2(210, 0)), false},
        {Segment_2(Point_2(40, 60), Point_2(40, 80)), false},
        // Shorter than the tolerance: no direction, so anything aligned with it counts.
        {Segment_2(Point_2(40, 25), Point_2(40.01, 25)), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(builder.SegmentIsFold(c.edge), c.fold) << c.edge;
}

TEST(JovVisitorTopologyBuilder, ClickPicksOneBlankAndHandsItOverOnce)
{
    TestSupport::WrapperFactoryScope wrappers;
    TestSupport::CapturingAppender log;
    Drawing drawing;
    drawing.Sheet(2, 1, 0.3);
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    drawing.Build(builder);
    // Taken now, because creating the shape removes its faces from the builder.
    const std::size_t all = builder.GetFaces().size();

    EXPECT_FALSE(builder.FindConnectedSetOfFaces(Point_2(-500, -500)));
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovVisitorTopologyBuilder::FindConnectedSetOfFaces",
                             "Could not find a face unser point (-500, -500)! Existing ..."));
    // The failed click selected nothing, so there is nothing to build a shape from and the result
    // is null.
    EXPECT_EQ(builder.CreateShapeFoldable(1, 90.0, 0.0, "Nothing"), nullptr);

    ASSERT_TRUE(builder.FindConnectedSetOfFaces(Point_2(150, 20)));
    // The face under the click is the first of the selection and later becomes the face the shape
    // is anchored to.
    const JovFace* clicked = builder.GetShapeFaces().front();
    EXPECT_TRUE(clicked->IsPointInside(Point_2(150, 20)));
    // The sheet holds two equal cartons that are not connected, so the selection is half of all
    // faces.
    EXPECT_EQ(builder.GetShapeFaces().size(), all / 2);
    JovEntities::JovShapeFoldable* shape = builder.CreateShapeFoldable(1, 90.0, 0.0, "Foldable");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetAnchoredFace(), clicked);
    EXPECT_EQ(shape->GetFaces().size(), all / 2);
    // The faces of the other carton stay in the builder, ready for a click of their own.
    EXPECT_EQ(builder.GetFaces().size(), all - all / 2);
    EXPECT_TRUE(log.Contains(nsCLog::DEBUG, "JovTools::JovVisitorTopologyBuilder::CreateShapeFoldable",
                             "Remaining faces: " + std::to_string(all - all / 2) + " { "));
    for (const JovFold* fold : shape->GetFolds())
        EXPECT_TRUE(clicked == fold->GetFace1() || std::find(shape->GetFaces().begin(), shape->GetFaces().end(),
                                                             fold->GetFace1()) != shape->GetFaces().end());
    // The choice went with the shape: a second creation has nothing to give.
    EXPECT_TRUE(builder.GetShapeFaces().empty());
    // The faces handed over are gone from the builder, and the other carton needs a new click
    // before it can be created.
    EXPECT_EQ(builder.CreateShapeFoldable(1, 90.0, 0.0, "Again"), nullptr);
}

TEST(JovVisitorTopologyBuilder, GussetsReceiveCornerRules)
{
    TestSupport::WrapperFactoryScope wrappers;
    TestSupport::CapturingAppender log;
    Drawing drawing;
    drawing.Tray();
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    // Detection is off unless it is asked for, as the second builder below shows.
    builder.SetAllowFaceLoopDetection(true);
    drawing.Build(builder);
    ASSERT_TRUE(builder.FindConnectedSetOfFaces(Point_2(50, 30)));
    // Keyed by the smallest x and y of each diagonal, which differ at the four corners: (-20,
    // -20), (100, -20), (100, 60) and (-20, 60). A corner ruled twice would count once.
    std::set<std::pair<double, double>> ruledDiagonals;
    for (const JovFold* fold : builder.GetShapeFolds())
        if (fold->HasFoldRule())
        {
            EXPECT_EQ(fold->GetFoldRule()->GetType(), JovEntities::JovFoldRule::CORNER) << fold->ToString();
            // Each diagonal spans 20 in both directions, while the other creases run along an
            // axis, so equal extents single out the diagonals.
            const Segment_2 s = fold->ToSegment();
            // The master is the gusset's diagonal crease.
            EXPECT_NEAR(std::fabs(s.to_vector().x()), std::fabs(s.to_vector().y()), 1e-9) << fold->ToString();
            ruledDiagonals.insert({std::min(s.source().x(), s.target().x()), std::min(s.source().y(), s.target().y())});
        }
    EXPECT_EQ(ruledDiagonals.size(), 4u);
    EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovTools::JovVisitorTopologyBuilder::UpdateFaceLoopCollector",
                             "Identified pattern Corner on face loop "));
    EXPECT_NE(builder.CreateShapeFoldable(1, 90.0, 0.0, "Tray"), nullptr);

    JovVisitorTopologyBuilder off(0.3, 0.5 * Degree);
    drawing.Build(off);
    ASSERT_TRUE(off.FindConnectedSetOfFaces(Point_2(50, 30)));
    EXPECT_FALSE(off.HasFoldLoops());
    EXPECT_THROW(off.GetFirstFaceLoop(), std::runtime_error);
    // Calling the update directly does not get round the switch: there are still no loops.
    off.UpdateFaceLoopCollector();
    EXPECT_FALSE(off.HasFoldLoops());
}

TEST(JovVisitorTopologyBuilder, AbortAfterTheFirstSegmentLeavesNothing)
{
    Drawing drawing;
    drawing.Tray();
    JovVisitorTopologyBuilder builder(0.3, 0.5 * Degree);
    AbortListener listener;
    builder.AddListener(&listener);
    drawing.Build(builder);
    // Exactly one report: the job checks for the abort before it goes on to a second segment.
    EXPECT_EQ(listener.progress, 1);
    EXPECT_EQ(listener.endCode, JovBasics::JovJob::END_ABORTED);
    EXPECT_FALSE(builder.EndedSuccessfully());
    // An aborted build leaves no partial result for callers to pick up.
    EXPECT_TRUE(builder.GetFaces().empty());
    EXPECT_TRUE(builder.GetFolds().empty());
    EXPECT_EQ(builder.GetNoFaces(), 0);
}

TEST(JovVisitorTopologyBuilder, DegenerateAndNonFiniteSegmentsStayOutInEveryBuild)
{
    typedef JovTools::TopologyArrangement::Input Input;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Four sides of a square, with a segment of zero length and one with a NaN coordinate placed
    // between them, so that skipping them must not disturb the inputs that follow.
    const std::vector<Input> inputs = {
        {Segment_2(Point_2(0, 0), Point_2(10, 0)), 0, 0},   {Segment_2(Point_2(5, 5), Point_2(5, 5)), 1, 0},
        {Segment_2(Point_2(10, 0), Point_2(10, 10)), 2, 0}, {Segment_2(Point_2(nan, 0), Point_2(3, 3)), 3, 1},
        {Segment_2(Point_2(10, 10), Point_2(0, 10)), 4, 0}, {Segment_2(Point_2(0, 10), Point_2(0, 0)), 5, 0},
    };
    std::vector<std::pair<int, std::string>> failures;
    JovTools::TopologyArrangement arrangement;
    ASSERT_TRUE(arrangement.Insert(
        inputs, [](const int&) { return true; },
        [&](const Input& input, const std::string& what) {
            failures.push_back({input.index, what});
        }));
    // Both rejected inputs are reported twice and in input order, so the failure callback must
    // cope with the same index coming again.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Cannot construct a degenerate segment."},
        {3, "Cannot construct a segment with non-finite coordinates."},
        {1, "Cannot construct a degenerate segment."},
        {3, "Cannot construct a segment with non-finite coordinates."}};
    EXPECT_EQ(failures, expected);
    std::size_t faces = 0;
    arrangement.ForEachBoundedFace([&](const JovTools::TopologyArrangement::Face& face) {
        ++faces;
        // The square closes from the four valid sides, without an extra vertex or hole from the
        // rejected inputs.
        EXPECT_EQ(face.outer.size(), 4u);
        EXPECT_TRUE(face.holes.empty());
    });
    EXPECT_EQ(faces, 1u);
}

// Inputs that meet only at their ends are built without computing crossings; every other way
// of meeting (a crossing, an end inside another input, a stretch in common, a line twice) must
// still be split where the inputs meet.
TEST(JovVisitorTopologyBuilder, InputsMeetingAnywhereButAtTheirEndsAreSplitWhereTheyMeet)
{
    typedef JovTools::TopologyArrangement::Input Input;
    struct Case
    {
        const char* name;
        std::vector<Segment_2> extra;
        // Edges are added up over the faces, so an edge between two faces counts twice. Shared
        // edges are those on outer loops that carry more than one input id.
        std::size_t faces, outerEdges, holeEdges, sharedEdges, vertices;
    };
    const auto s = [](const double& x0, const double& y0, const double& x1, const double& y1) {
        return Segment_2(Point_2(x0, y0), Point_2(x1, y1));
    };
    const std::vector<Segment_2> square = {s(0, 0, 10, 0), s(10, 0, 10, 10), s(10, 10, 0, 10), s(0, 10, 0, 0)};
    // More lines meeting elsewhere than at their ends than go in one by one: the full sweep.
    const int k = 33;
    std::vector<Segment_2> lattice;
    for (int i = 0; i < k; ++i)
    {
        // Half a step off the ends, so no line falls on a side of the square: the first is at
        // about 0.15 and the last at about 9.85.
        const double at = (i + 0.5) * 10.0 / k;
        lattice.push_back(s(at, -1, at, 11));
        lattice.push_back(s(-1, at, 11, at));
    }
    // 33 lines each way give 34 strips each way, or 1156 cells. The ends that stick out do not
    // meet one another and enclose nothing.
    const std::size_t cells = (k + 1) * (k + 1);
    // The vertices of the lattice are 4 corners, 8k for the crossings with the sides and the free
    // ends, and k * k inner crossings. The crossing diagonals make four triangles, hence 12 edges
    // and 5 vertices. In the last case the triangle hangs on a side, so its edges join the outline
    // of the outer face, 8 + 3 = 11, and no hole is counted.
    const std::vector<Case> cases = {
        {"a lattice of lines across", lattice, cells, 4 * cells, 0, 0, 4 + 8 * k + k * k},
        {"square alone", {}, 1, 4, 0, 0, 4},
        {"crossing diagonals", {s(0, 0, 10, 10), s(10, 0, 0, 10)}, 4, 12, 0, 0, 5},
        {"a line across", {s(-1, 5, 11, 5)}, 2, 8, 0, 0, 8},
        {"an end inside a side", {s(5, 0, 5, 10)}, 2, 8, 0, 0, 6},
        {"a spike from inside a side", {s(5, 0, 5, -5)}, 1, 5, 0, 0, 6},
        {"a stretch from a shared end", {s(0, 0, 5, 0)}, 1, 5, 0, 1, 5},
        {"a stretch inside a side", {s(2, 0, 8, 0)}, 1, 6, 0, 1, 6},
        {"a side twice", {s(0, 0, 10, 0)}, 1, 4, 0, 1, 4},
        {"a side twice, reversed", {s(10, 0, 0, 0)}, 1, 4, 0, 1, 4},
        {"a line on from a corner", {s(0, 0, -5, 0)}, 1, 4, 0, 0, 5},
        {"a hole", {s(2, 2, 4, 2), s(4, 2, 4, 4), s(4, 4, 2, 4), s(2, 4, 2, 2)}, 2, 8, 4, 0, 8},
        {"a corner inside a side", {s(3, 0, 6, 3), s(6, 3, 3, 4), s(3, 4, 3, 0)}, 2, 11, 0, 0, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each input takes its position as its index, and the last field tells the square (0) from
        // the added lines (1).
        std::vector<Input> inputs;
        for (const Segment_2& segment : square)
            inputs.push_back({segment, static_cast<int>(inputs.size()), 0});
        for (const Segment_2& segment : c.extra)
            inputs.push_back({segment, static_cast<int>(inputs.size()), 1});
        JovTools::TopologyArrangement arrangement;
        ASSERT_TRUE(arrangement.Insert(
            inputs, [](const int&) { return true; },
            [](const Input&, const std::string& what) { ADD_FAILURE() << what; }));
        std::size_t faces = 0, outerEdges = 0, holeEdges = 0, sharedEdges = 0;
        arrangement.ForEachBoundedFace([&](const JovTools::TopologyArrangement::Face& face) {
            ++faces;
            outerEdges += face.outer.size();
            for (const JovTools::TopologyArrangement::Edge& edge : face.outer)
                sharedEdges += edge.ids.size() > 1 ? 1 : 0;
            for (const auto& hole : face.holes)
                holeEdges += hole.size();
        });
        std::size_t vertices = 0;
        // Counts free ends too, such as the tip of a spike, which no bounded face would show.
        arrangement.ForEachVertex([&](const Point_2&, const std::vector<std::pair<int, int>>&) { ++vertices; });
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(outerEdges, c.outerEdges);
        EXPECT_EQ(holeEdges, c.holeEdges);
        EXPECT_EQ(sharedEdges, c.sharedEdges);
        EXPECT_EQ(vertices, c.vertices);
        // One more than the bounded faces, for the unbounded face around them.
        EXPECT_EQ(arrangement.GetNoFaces(), c.faces + 1);
    }
}

TEST(JovVisitorTopologyBuilder, DebugDumpsAndCGALSettings)
{
    TestSupport::ScopedTempDir dir;
    const std::string prefix = (dir.Path() / "dbg").string();
    Drawing drawing;
    drawing.Rectangle(Cut, 0, 0, 100, 50);
    drawing.Line(Crease, 40, 0, 40, 50);

    JovVisitorTopologyBuilder quiet;
    EXPECT_FALSE(quiet.IsDebug());
    drawing.Build(quiet);
    // Without debug mode a build must not write any file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    // Puts known settings in place and keeps the previous ones; each CGAL setter returns what it
    // replaces, which is how the check below reads them back.
    const CGAL::Failure_behaviour behaviour = CGAL::set_error_behaviour(CGAL::THROW_EXCEPTION);
    const CGAL::Failure_function handler = CGAL::set_error_handler(nullptr);
    JovVisitorTopologyBuilder builder;
    builder.SetDebug(true);
    builder.SetDebugFilePath(prefix);
    drawing.Build(builder);
    // One build writes five dumps, numbered from 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(std::filesystem::exists(prefix + "_" + std::to_string(i) + ".des")) << i;
    drawing.Build(builder);
    // The numbering goes on in the second build, 5 to 9, so the earlier dumps are not overwritten.
    EXPECT_TRUE(std::filesystem::exists(prefix + "_9.des"));
    EXPECT_EQ(builder.GetNewDebugFilePath(), prefix + "_10.des");
    // The second build replaces the results of the first; adding to them would give two folds.
    EXPECT_EQ(builder.GetFolds().size(), 1u);
    // The builder's CGAL settings ended with its build.
    EXPECT_EQ(CGAL::set_error_handler(handler), nullptr);
    // Restores the settings from before the test and, by its return value, checks that the build
    // had put back what it found.
    EXPECT_EQ(CGAL::set_error_behaviour(behaviour), CGAL::THROW_EXCEPTION);

    // No prefix: a private folder, never the current one.
    JovVisitorTopologyBuilder unnamed;
    unnamed.SetDebug(true);
    const std::filesystem::path path = unnamed.GetNewDebugFilePath();
    // A path without a parent would put the dumps into the current folder.
    EXPECT_NE(path.parent_path(), std::filesystem::path());
    EXPECT_EQ(path.filename(), "_0.des");
    // The folder is not part of the test's own temporary one, so it is removed here.
    std::filesystem::remove_all(path.parent_path());
}
