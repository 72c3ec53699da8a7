/*
 * Runs the STL converter as a separate process on designs saved in a temporary folder and judges
 * its files with outside readers. One test has admesh count the facets of each named solid, one
 * has assimp measure the folded and the flat carton, and the last checks exit statuses and
 * messages. The fixture supplies the folder and the process call.
 */
#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/FaceMeshTotals.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
using SampleCarton::CartonSample;

struct StlConverter : ::testing::Test
{
    // This factory serves the documents built inside the test process. The converter is another
    // process and installs its own when its exporter is created.
    StlConverter() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus()); }
    ~StlConverter() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    // A failed save is recorded but does not stop the test, so the path is returned either way.
    std::string Save(const JovEntities::JovFactory& document, const std::string& name)
    {
        const std::string path = (dir.Path() / name).string();
        std::string error;
        EXPECT_TRUE(CartonSample::Save(document, path, error)) << error;
        return path;
    }

    int Run(const std::vector<std::string>& args, std::string& output)
    {
        std::vector<std::string> argv{JOV_STL_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return TestSupport::RunProcess(argv, output);
    }

    TestSupport::ScopedTempDir dir;
};

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as written, so the line searches below see the real line ends. A
    // file that cannot be opened gives an empty text, hence no solids.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Solid
{
    std::string name;
    std::map<std::string, std::string> admesh;
};

// Each named solid of an ASCII STL file, as admesh (which reads one solid a file) judges it.
std::vector<Solid> AdmeshPerSolid(const std::string& path, const std::filesystem::path& scratch)
{
    const std::string text = ReadAll(path);
    std::vector<Solid> solids;
    std::size_t start = 0;
    while (start < text.size())
    {
        // The leading newline makes the match begin a line. Text after the last end line has no
        // further match and ends the loop.
        const std::size_t end = text.find("\nendsolid", start);
        if (end == std::string::npos)
            break;
        const std::size_t lineEnd = text.find('\n', end + 1);
        const std::string part = text.substr(start, lineEnd + 1 - start);
        const std::string partPath = (scratch / ("solid" + std::to_string(solids.size()) + ".stl")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before admesh reads it.
        std::ofstream(partPath, std::ios::binary) << part;
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess({"admesh", partPath}, output), 0) << output;
        // Six is the length of "solid " with its blank. In "solid second carton" the newline is at
        // 19, so 13 characters are taken and a name with a blank stays whole.
        solids.push_back({part.substr(6, part.find('\n') - 6), TestSupport::ReportFields(output)});
        start = lineEnd + 1;
    }
    return solids;
}

} // namespace

TEST_F(StlConverter, EachBoardIsOneNamedSolidWithEveryTriangle)
{
    auto document = CartonSample::BuildDocument();
    JovEntities::JovAssembly* assembly = document->GetAssemblyById(0);
    JovEntities::JovSolid* first = assembly->GetSolids().front();
    // Both solids use one shape, so a single triangle total, computed below, holds for both.
    JovEntities::JovSolid* second = assembly->CreateNewSolid(first->GetShape());
    second->SetName("second carton");
    std::vector<JovEntities::JovPositionLink> moved;
    // Each position keeps its fold status and gets a shift of 200 along x as its placement, so the
    // second carton folds as the first does.
    for (const JovEntities::JovPositionLink& p : first->StepPositions())
        moved.emplace_back(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(200, 0, 0)), p.GetFoldStatus());
    second->SetPositions(moved);
    const std::string design = Save(*document, "two.des3");

    const std::string out = (dir.Path() / "two.stl").string();
    std::string log;
    ASSERT_EQ(Run({"-i", design, "-o", out}, log), 0) << log;
    // The expected count comes from the face meshes in this process, at fold status 1.0, and not
    // from the converter's own output.
    JovEntities::JovStrategyFoldStatus folded(1.0);
    const auto totals = TestSupport::FaceMeshTotals::Of(*CartonSample::Board(*document), &folded, first);
    const std::vector<Solid> solids = AdmeshPerSolid(out, dir.Path());
    // Stops the test here on a wrong count, since the next lines index both solids.
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].name, first->GetName());
    EXPECT_EQ(solids[1].name, "second carton");
    for (const Solid& s : solids)
    {
        EXPECT_EQ(TestSupport::ReportNumber(s.admesh, "Number of facets"), static_cast<long long>(totals.triangles));
        EXPECT_EQ(TestSupport::ReportNumber(s.admesh, "Degenerate facets"), 0);
    }
}

TEST_F(StlConverter, FoldedSampleHasTheCartonsBoxAndAFrozenFirstStepIsFlat)
{
    const std::string design = Save(*CartonSample::BuildDocument(), "carton.des3");
    std::string log;
    const std::string folded = (dir.Path() / "folded.stl").string();
    const std::string flat = (dir.Path() / "flat.stl").string();
    ASSERT_EQ(Run({"-i", design, "-o", folded}, log), 0) << log;
    // Freezing at step 0 must give the unfolded board, so the same design is written twice and
    // only the fold state differs.
    ASSERT_EQ(Run({"-i", design, "-o", flat, "-f", "0"}, log), 0) << log;

    // Compares extents, not corners, so the place of the carton in space does not matter.
    auto box = [](const std::string& path) {
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(path);
        EXPECT_TRUE(info.Read() && info.hasBox) << info.report;
        const double* lo = info.minimum;
        const double* hi = info.maximum;
        return std::array<double, 3>{hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    };
    const auto closed = box(folded);
    // The folded box may differ from the nominal A, H and B by up to two board thicknesses, plus
    // 0.01 for rounding.
    const double tolerance = 2 * CartonSample::THICKNESS + 0.01;
    EXPECT_NEAR(closed[0], CartonSample::A, tolerance);
    EXPECT_NEAR(closed[1], CartonSample::H, tolerance);
    EXPECT_NEAR(closed[2], CartonSample::B, tolerance);
    const auto open = box(flat);
    // Unfolded, the four side panels and the glue flap lie in a row along x, and the extent in z
    // is the bare board. No fold adds to it, so 0.01 is enough.
    EXPECT_NEAR(open[0], 2 * CartonSample::A + 2 * CartonSample::B + CartonSample::GLUE, 0.01);
    EXPECT_NEAR(open[2], CartonSample::THICKNESS, 0.01);
}

TEST_F(StlConverter, UnwritableOutputIsAnErrorAndLeavesNoFile)
{
    const std::string design = Save(*CartonSample::BuildDocument(), "carton.des3");
    // A regular file stands where a folder is needed, so opening the output fails whatever the
    // user's rights are.
    const auto blocker = dir.Path() / "file";
    std::ofstream(blocker) << "x";
    std::string log;
    EXPECT_EQ(Run({"-i", design, "-o", (blocker / "box.stl").string()}, log), 1) << log;
    EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
    // The path and the system's reason.
    EXPECT_NE(log.find("Cannot write " + (blocker / "box.stl").string() + ": open: Not a directory"), std::string::npos)
        << log;
    EXPECT_FALSE(std::filesystem::exists(blocker / "box.stl"));
    // A missing input must be distinguishable from a failed write: 255, the low byte of -1,
    // against 1.
    EXPECT_EQ(Run({"-i", (dir.Path() / "missing.des3").string()}, log), 255);
    EXPECT_NE(log.find("could not be found! -> Exiting"), std::string::npos) << log;
}
