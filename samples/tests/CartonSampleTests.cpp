/*
 * Checks the sample carton at three levels: the die-line strokes, the foldable board built from
 * them, and the files the sample program writes. Most tests build a document in memory, or load
 * the bundled design, and measure the bounding box of the board at a fold status between 0 (flat)
 * and 1 (all steps done). The fixture installs the texture wrapper factory that building needs,
 * while the two program tests run the executable as a separate process and need no fixture.
 * Expected sizes come from the carton's own constants, so a changed panel size moves the
 * expectations with it, but the counts of panels and creases are written out.
 */
#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyFoldStatus.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovTools/JovDesLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace
{
struct Carton : ::testing::Test
{
    // The factory is one setting for the whole process, so it has to be in place before a test
    // builds or loads a document, and the destructor clears it again. GoogleTest makes a new
    // fixture for each test, so each one starts with its own factory.
    Carton() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus()); }
    ~Carton() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }
};

Bbox_3 BoxAt(const JovEntities::JovShapeFoldable& board, double status)
{
    // The identity placement and the null solid leave only the fold status to shape the box, so
    // the result is in the board's own coordinates. BuildDocument places step s at status s / 3:
    // status 1/3 has the tube closed, 2/3 the bottom flaps too, and 1 the top flaps as well.
    JovEntities::JovStrategyFoldStatus strategy(status);
    return board.Bbox(&strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
}
} // namespace

using SampleCarton::CartonSample;

TEST_F(Carton, DieLineCutsTheOutlineAndCreasesTheHinges)
{
    // A type not met before starts at zero in the map, so the strokes can be counted without
    // listing the types first.
    std::map<unsigned char, int> counts;
    for (const auto& s : CartonSample::DieLine())
        ++counts[s.type];
    // Three side hinges, the glue flap's and eight flap hinges; 13 panels' outer edges.
    EXPECT_EQ(counts[6], 12);
    // Each of the 13 panels has four edges, 52 in all. A crease takes up one edge of each of its
    // two panels, so 12 creases use 24 and leave 28 cuts.
    EXPECT_EQ(counts[1], 4 * 13 - 2 * 12);
}

TEST_F(Carton, FoldStepsCloseTheBlankIntoTheCartonsBox)
{
    auto document = CartonSample::BuildDocument();
    // The board belongs to the document, so the document must stay alive for as long as this
    // pointer is used.
    const JovEntities::JovShapeFoldable* board = CartonSample::Board(*document);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetFaces().size(), 13u);
    EXPECT_EQ(board->GetFolds().size(), 12u);

    // Flat, the blank runs from x = -15 (glue flap) to 200 and from y = -35 (bottom flaps) to 135
    // (top flaps), so the box is 215 by 170 mm and no thicker than the board.
    const Bbox_3 flat = BoxAt(*board, 0.0);
    EXPECT_NEAR(flat.xmax() - flat.xmin(), 2 * CartonSample::A + 2 * CartonSample::B + CartonSample::GLUE, 1e-6);
    EXPECT_NEAR(flat.ymax() - flat.ymin(), CartonSample::H + 2 * CartonSample::FLAP, 1e-6);
    EXPECT_LE(flat.zmax() - flat.zmin(), CartonSample::THICKNESS + 1e-6);

    // Folded: the side panels make an A x B tube H high, its flaps closing the ends.
    const Bbox_3 box = BoxAt(*board, 1.0);
    const double sizes[3] = {box.xmax() - box.xmin(), box.ymax() - box.ymin(), box.zmax() - box.zmin()};
    // Allows one board thickness at each end of a dimension, 1 mm in all for 0.5 mm board, because
    // the panel outlines have no thickness but the folded walls do.
    const double tolerance = 2 * CartonSample::THICKNESS + 1e-6;
    EXPECT_NEAR(sizes[0], CartonSample::A, tolerance);
    EXPECT_NEAR(sizes[1], CartonSample::H, tolerance);
    EXPECT_NEAR(sizes[2], CartonSample::B, tolerance);
}

TEST_F(Carton, BoardIsTheBlankTheDieLineDraws)
{
    auto document = CartonSample::BuildDocument();
    const JovEntities::JovShapeFoldable* board = CartonSample::Board(*document);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetAnchoredFace(), nullptr);
    // This is the point (30, 50), the middle of the first side panel, where BuildDocument picks
    // the blank. The anchored face stays put while the others turn, which is why the folded box
    // measures A along x, H along y and B along z.
    EXPECT_TRUE(board->GetAnchoredFace()->IsPointInside(Point_2(CartonSample::A / 2, CartonSample::H / 2)));

    // One fold per crease stroke, lying on it end to end; no crease split or merged.
    std::vector<SampleCarton::DieLineStroke> creases;
    for (const auto& s : CartonSample::DieLine())
        if (s.type == 6)
            creases.push_back(s);
    // Counts the folds found on each crease. Together with the check that each fold lies on a
    // crease, a count of exactly one proves the match in both directions: a split crease would
    // leave folds that fit no stroke, and a lost one a count of zero.
    std::vector<int> foldsOn(creases.size(), 0);
    for (const JovEntities::JovFold* fold : board->GetFolds())
    {
        const Segment_2 line = fold->ToSegment();
        bool onACrease = false;
        for (std::size_t c = 0; c < creases.size(); ++c)
        {
            const Point_2 a(creases[c].x1, creases[c].y1), b(creases[c].x2, creases[c].y2);
            // A fold may run either way along its crease, so both pairings of the end points are
            // tried. The limit is on the squared distance: 1e-6 means a thousandth of a
            // millimetre.
            if ((CGAL::squared_distance(line.source(), a) < 1e-6 && CGAL::squared_distance(line.target(), b) < 1e-6) ||
                (CGAL::squared_distance(line.source(), b) < 1e-6 && CGAL::squared_distance(line.target(), a) < 1e-6))
            {
                ++foldsOn[c];
                onACrease = true;
            }
        }
        EXPECT_TRUE(onACrease) << fold->ToString();
        EXPECT_FALSE(fold->HasFoldRule()) << fold->ToString();
        // One angle for each of the steps 0 to 3, four in all, with step 0 as the flat state.
        EXPECT_EQ(fold->GetAngleSteps().size(), static_cast<std::size_t>(CartonSample::STEPS + 1)) << fold->ToString();
    }
    for (std::size_t c = 0; c < creases.size(); ++c)
        EXPECT_EQ(foldsOn[c], 1) << "crease " << c;
}

TEST_F(Carton, NativeFileKeepsTheBoardAndItsFoldSteps)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "carton.des3").string();
    std::string error;
    {
        // The inner block ends the built document's life before the file is read, so what is
        // checked below can only come from the file.
        auto document = CartonSample::BuildDocument();
        ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(*document, path, error)) << error;
    }
    JovEntities::JovFactory loaded;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(path, loaded, error)) << error;
    const JovEntities::JovShapeFoldable* board = CartonSample::Board(loaded);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetFaces().size(), 13u);
    const Bbox_3 box = BoxAt(*board, 1.0);
    const double tolerance = 2 * CartonSample::THICKNESS + 1e-6;
    EXPECT_NEAR(box.xmax() - box.xmin(), CartonSample::A, tolerance);
    EXPECT_NEAR(box.ymax() - box.ymin(), CartonSample::H, tolerance);
    EXPECT_NEAR(box.zmax() - box.zmin(), CartonSample::B, tolerance);
    // Positions are stored per step, including the flat one, so three fold steps give four.
    EXPECT_EQ(loaded.GetAssemblyById(0)->GetSolids().front()->GetNoPositions(),
              static_cast<std::size_t>(CartonSample::STEPS + 1));
}

TEST_F(Carton, BundledSampleIsTheOneTheProgramMakes)
{
    JovEntities::JovFactory bundled;
    std::string error;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(JOV_SOURCE_DIR "/samples/carton.des3", bundled, error)) << error;
    const JovEntities::JovShapeFoldable* board = CartonSample::Board(bundled);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetFaces().size(), 13u);
    // BuildDocument puts no print on the board; ApplyPrint does. A texture type other than none
    // shows that the bundled design carries its print.
    EXPECT_NE(board->GetTextureType(CGAL::eSide::EXTERIOR), JovEntities::JovTextureWrapperBase::TEXTURE_NONE);
    const Bbox_3 box = BoxAt(*board, 1.0);
    const double tolerance = 2 * CartonSample::THICKNESS + 1e-6;
    EXPECT_NEAR(box.xmax() - box.xmin(), CartonSample::A, tolerance);
    EXPECT_NEAR(box.ymax() - box.ymin(), CartonSample::H, tolerance);
    EXPECT_NEAR(box.zmax() - box.zmin(), CartonSample::B, tolerance);
}

// With the build's date the program writes the same bytes every run: the bundled files are what
// it makes, so regenerating them changes nothing that nothing else changed.
TEST(CartonFiles, TheProgramMakesTheBundledFilesByteForByte)
{
    // Each run gets a folder of its own, so the second cannot overwrite the files it is compared
    // with.
    TestSupport::ScopedTempDir first, second;
    // The program reads the date from its environment, so it must be set before either run. It
    // seeds the identifiers, which would otherwise differ from run to run.
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", JOV_SAMPLE_DATE_EPOCH, 1), 0);
    const int firstRun = TestSupport::RunProcess({JOV_MAKE_SAMPLE, first.Path().string()});
    const int secondRun = TestSupport::RunProcess({JOV_MAKE_SAMPLE, second.Path().string()});
    // Cleared before the exit codes are asserted: a failed ASSERT leaves the test at once, and the
    // variable would stay set for the tests that follow.
    unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(firstRun, 0);
    ASSERT_EQ(secondRun, 0);
    for (const char* name : {"carton.des", "carton.des3", "carton-print.png"})
    {
        const std::string made = TestSupport::FileBytes(first.Path() / name);
        // Two empty results would compare equal, so the content is checked for being there before
        // it is compared.
        EXPECT_FALSE(made.empty()) << name;
        // Comparing inside EXPECT_TRUE keeps the raw bytes of the files out of the failure
        // message.
        EXPECT_TRUE(made == TestSupport::FileBytes(second.Path() / name)) << name << " differs run to run";
        EXPECT_TRUE(made == TestSupport::FileBytes(std::string(JOV_SOURCE_DIR "/samples/") + name))
            << name << " is not what the program makes: cmake --build <dir> --target SampleFiles";
    }
}

// The program takes one existing folder; help is help, and an option or a missing folder is refused
// by name before anything is written.
TEST(CartonFiles, TheProgramNamesWhatIsWrongWithItsCommandLine)
{
    TestSupport::ScopedTempDir dir;
    const std::string missing = (dir.Path() / "missing").string();
    // The program names the offending argument only when there is exactly one. With none or two it
    // prints the usage line alone, even if the first is a valid folder. The expected text covers
    // both streams, since help goes to standard output and refusals to standard error.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string output;
    } cases[] = {
        {{"--help"}, 0, "Usage: MakeSampleCarton <folder>\n"},
        {{"-h"}, 0, "Usage: MakeSampleCarton <folder>\n"},
        {{"--verbose"}, 2, "MakeSampleCarton: unknown option --verbose\nUsage: MakeSampleCarton <folder>\n"},
        {{missing}, 2, "MakeSampleCarton: " + missing + " is no folder\nUsage: MakeSampleCarton <folder>\n"},
        {{}, 2, "Usage: MakeSampleCarton <folder>\n"},
        {{dir.Path().string(), "extra"}, 2, "Usage: MakeSampleCarton <folder>\n"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> argv{JOV_MAKE_SAMPLE};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess(argv, output), c.status) << output;
        EXPECT_EQ(output, c.output);
    }
    // Covers the last case, where a real folder was given with one argument too many, and the
    // missing folder, which must not have been created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The solid's box follows the board's fold state, whichever strategy asks, not only its placement.
TEST_F(Carton, SolidBoxFollowsTheFoldState)
{
    auto document = CartonSample::BuildDocument();
    const JovEntities::JovShapeFoldable* board = CartonSample::Board(*document);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(document->GetAssemblyById(0), nullptr);
    const JovEntities::JovSolid* solid = document->GetAssemblyById(0)->GetSolids().front();
    // The status goes back to 0 after 1, so a box remembered from an earlier state would show up
    // as a mismatch. 0.5 lies between two steps, 1/3 and 2/3.
    for (const double status : {0.0, 1.0, 0.0, 0.5})
    {
        JovEntities::JovStrategyFoldStatus strategy(status);
        // The expected box is the board's own, placed by the transformation the same strategy
        // gives for this solid. The comparison below is exact, with no tolerance.
        const Bbox_3 expected = board->Bbox(&strategy, strategy.GetTransformation(solid), solid);
        EXPECT_EQ(solid->Bbox(&strategy, Aff_transformation_3(CGAL::IDENTITY)), expected) << status;
    }
}

// The print covers the blank from its lower left corner (the glue flap's edge, the bottom flaps'
// edge) over its whole extent, in a fresh design and in the bundled one.
TEST_F(Carton, PrintCoversTheBlankFromItsCorner)
{
    TestSupport::ScopedTempDir dir;
    const std::string print = (dir.Path() / "print.png").string();
    // The picture has to be on disk first, because ApplyPrint loads it from this path.
    ASSERT_TRUE(CartonSample::WritePrint(print));
    auto fresh = CartonSample::BuildDocument();
    ASSERT_TRUE(CartonSample::ApplyPrint(*fresh, print));
    JovEntities::JovFactory bundled;
    // The print's picture is read into the design's image store.
    bundled.SetImageStore(new JovImageStoreGdiplus());
    std::string error;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(JOV_SOURCE_DIR "/samples/carton.des3", bundled, error)) << error;
    const std::pair<const char*, JovEntities::JovFactory*> designs[] = {{"fresh", fresh.get()}, {"bundled", &bundled}};
    for (const auto& [label, document] : designs)
    {
        JovEntities::JovShapeFoldable* board = CartonSample::Board(*document);
        ASSERT_NE(board, nullptr) << label;
        const JovEntities::JovTextureWrapperMulti* outside = board->GetTextureWrapper(CGAL::eSide::EXTERIOR);
        ASSERT_NE(outside, nullptr) << label;
        const JovEntities::JovTextureItem* item = outside->GetItemAtIndex(0);
        ASSERT_NE(item, nullptr) << label;
        // The corner is (-15, -35) and the extent 215 by 170 mm. The picture is 512 by 256 pixels,
        // so filling the blank stretches it rather than keeping its proportions.
        EXPECT_NEAR(item->GetPosition().x(), -CartonSample::GLUE, 1e-6) << label;
        EXPECT_NEAR(item->GetPosition().y(), -CartonSample::FLAP, 1e-6) << label;
        EXPECT_NEAR(item->GetWidth(), 2 * CartonSample::A + 2 * CartonSample::B + CartonSample::GLUE, 1e-6) << label;
        EXPECT_NEAR(item->GetHeight(), CartonSample::H + 2 * CartonSample::FLAP, 1e-6) << label;
    }
}

// The bundled design keeps one point of view, for its first step, that comes back as stored.
TEST_F(Carton, BundledSampleKeepsItsPointOfView)
{
    auto made = CartonSample::BuildDocument();
    ASSERT_TRUE(CartonSample::StorePointOfView(*made));
    // Stored twice, it is still one.
    ASSERT_TRUE(CartonSample::StorePointOfView(*made));
    JovEntities::JovFactory bundled;
    std::string error;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(JOV_SOURCE_DIR "/samples/carton.des3", bundled, error)) << error;
    const auto expected = made->GetAssemblyById(0)->GetLookPositions();
    ASSERT_EQ(expected.size(), 1u);
    const auto looks = bundled.GetAssemblyById(0)->GetLookPositions();
    ASSERT_EQ(looks.size(), 1u);
    // The first of each pair is the step the view belongs to; StorePointOfView removes the view of
    // step 0 before adding its own, which keeps a repeated call at one entry.
    EXPECT_EQ(looks.front().first, 0);
    const JovEntities::JovLookPosition& look = looks.front().second;
    EXPECT_NEAR(look.width, expected.front().second.width, 1e-9);
    EXPECT_NEAR(look.centre.x(), CartonSample::A / 2, 1e-9);
    EXPECT_NEAR(look.centre.y(), CartonSample::H / 2, 1e-9);
    // The file keeps single precision.
    EXPECT_NEAR(look.rotation.scalarPart(), expected.front().second.rotation.scalarPart(), 1e-6);
    // A scalar part of 1 means no rotation, so this rules out a view that came back unturned.
    EXPECT_NE(look.rotation.scalarPart(), 1.0);
    JovEntities::JovFactory empty;
    // A new document has no assembly 0 to hold the view, so the call reports false instead of
    // storing anything.
    EXPECT_FALSE(CartonSample::StorePointOfView(empty));
}
