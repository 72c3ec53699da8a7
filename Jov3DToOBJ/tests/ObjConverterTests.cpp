/*
 * Runs the converter as a separate program on a sample carton and judges it by exit status,
 * console output and the files it leaves. The fixture saves the carton twice, without and with a
 * printed image. One test compares the OBJ with what assimp reads from it and with the document's
 * own geometry; the other goes through the ways a run can fail.
 */
#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using SampleCarton::CartonSample;

// Fresh for each test: its own folder, the two design files in it and the document they were saved
// from, which gives the expected extent.
struct ObjConverter : ::testing::Test
{
    ObjConverter()
    {
        // Set before the document is built and the print applied, since textures are made through
        // this factory.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        design = (dir.Path() / "carton.des3").string();
        plainDesign = (dir.Path() / "plain.des3").string();
        document = CartonSample::BuildDocument();
        std::string plainError;
        // Saved before ApplyPrint changes the document; the order is what makes this design the
        // one without a texture.
        EXPECT_TRUE(CartonSample::Save(*document, plainDesign, plainError)) << plainError;
        const std::string print = (dir.Path() / "print.png").string();
        EXPECT_TRUE(CartonSample::WritePrint(print));
        EXPECT_TRUE(CartonSample::ApplyPrint(*document, print));
        std::string error;
        EXPECT_TRUE(CartonSample::Save(*document, design, error)) << error;
    }
    ~ObjConverter() override
    {
        // The document goes first, while the factory its textures came from is still set.
        document.reset();
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    }

    // Returns the program's exit status; args follow the program path, and output receives what it
    // printed.
    int Run(const std::vector<std::string>& args, std::string& output)
    {
        std::vector<std::string> argv{JOV_OBJ_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return TestSupport::RunProcess(argv, output);
    }

    TestSupport::ScopedTempDir dir;
    std::string design;
    std::string plainDesign;
    std::unique_ptr<JovEntities::JovFactory> document;
};

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, without translating line ends.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The prefix should end in its blank: "v " counts vertices but not "vt " or "vn " lines. rfind
// from position 0 looks at the start of the line only, not at later matches.
long long LinesStartingWith(const std::string& text, const std::string& prefix)
{
    long long count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}
} // namespace

TEST_F(ObjConverter, FoldedCartonReadsBackWithEveryFaceMeshAndThreeMaterials)
{
    const auto out = dir.Path() / "out" / "box.obj";
    std::filesystem::create_directories(out.parent_path());
    std::string log;
    ASSERT_EQ(Run({"-i", design, "-o", out.string()}, log), 0) << log;
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "out" / "box.mtl")) << log;

    // assimp reads every face the file lists, and the folded carton's extent.
    const TestSupport::AssimpInfo raw = TestSupport::RunAssimpInfo(out.string(), {"-r"});
    // The "-r" run reads the file raw, without assimp's post-processing, so its face count can be
    // compared with the "f " lines.
    ASSERT_TRUE(raw.Read() && raw.hasBox) << raw.report;
    EXPECT_EQ(raw.faces, LinesStartingWith(ReadAll(out), "f "));
    EXPECT_GT(raw.faces, 0);
    JovEntities::JovStrategyFoldStatus folded(1.0);
    // The expected box is computed from the document and not from the export, so a mesh that is
    // misplaced or missing at the rim shows up.
    const Bbox_3 box =
        document->GetAssemblyById(0)->GetSolids().front()->Bbox(&folded, Aff_transformation_3(CGAL::IDENTITY));
    for (int i = 0; i < 3; ++i)
    {
        // The tolerance allows for the six significant digits in the file: 123.4567 is written as
        // 123.457, off by 0.0003.
        EXPECT_NEAR(raw.minimum[i], box.min(i), 1e-3) << "axis " << i;
        EXPECT_NEAR(raw.maximum[i], box.max(i), 1e-3) << "axis " << i;
    }
    for (const char* side : {"INT", "EXT", "EDGE"})
        EXPECT_NE(raw.report.find(std::string("'mtl_carton_") + side + "'"), std::string::npos) << raw.report;

    // Without the print, assimp's own vertex count is the file's (with it, assimp splits the points
    // of its merged textured meshes further); flat or folded, the faces are the same.
    const auto plain = dir.Path() / "out" / "plain.obj";
    // log is used again here, so a failure message shows this run's output.
    ASSERT_EQ(Run({"-i", plainDesign, "-o", plain.string()}, log), 0) << log;
    const TestSupport::AssimpInfo plainInfo = TestSupport::RunAssimpInfo(plain.string());
    ASSERT_TRUE(plainInfo.Read()) << plainInfo.report;
    EXPECT_EQ(plainInfo.vertices, LinesStartingWith(ReadAll(plain), "v "));
    EXPECT_EQ(plainInfo.faces, raw.faces);

    // Every image the library names lies beside it and decodes.
    std::istringstream mtl(ReadAll(dir.Path() / "out" / "box.mtl"));
    std::string line;
    JovImageStoreGdiplus store;
    // Counted because the loop alone would also pass for a library that names no image at all.
    int maps = 0;
    while (std::getline(mtl, line))
        if (line.rfind("map_Kd ", 0) == 0)
        {
            ++maps;
            // "map_Kd " is seven characters long; what follows is the image name, relative to the
            // library's folder.
            const auto image = dir.Path() / "out" / line.substr(7);
            EXPECT_TRUE(std::filesystem::is_regular_file(image)) << image;
            // LoadFromFile hands over the image, and a null result means that it could not be
            // decoded.
            const std::unique_ptr<const JovEntities::JovImage> decoded(store.LoadFromFile(image.string()));
            EXPECT_NE(decoded, nullptr) << image;
        }
    // The printed outside is the one textured side.
    EXPECT_EQ(maps, 1);
}

// Checks that the statuses differ by cause: 0 for help, 255 for an input that is absent or a
// folder, 2 for an unknown option, and 1 for a failure while loading or writing.
TEST_F(ObjConverter, FailuresEndWithANonZeroStatus)
{
    std::string log;
    EXPECT_EQ(Run({"--help"}, log), 0);
    EXPECT_NE(log.find("Allowed options"), std::string::npos);
    EXPECT_EQ(Run({}, log), 255);
    EXPECT_NE(log.find("Input file path was not set."), std::string::npos);
    EXPECT_EQ(Run({"-i", dir.Path().string()}, log), 255);
    EXPECT_EQ(Run({"-i", design, "--unknown"}, log), 2);

    // A folder that cannot take the output (its parent is a regular file, which blocks root too).
    const auto blocker = dir.Path() / "file";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // converter runs.
    std::ofstream(blocker) << "x";
    EXPECT_EQ(Run({"-i", design, "-o", (blocker / "box.obj").string()}, log), 1) << log;
    EXPECT_NE(log.find("ERROR"), std::string::npos) << log;

    // A file that is no design: the loader throws, the frame reports it.
    const std::string notDesign = (dir.Path() / "junk.des3").string();
    // The extension is that of a design, so only the content can be the reason for the refusal.
    std::ofstream(notDesign) << "not a design";
    EXPECT_EQ(Run({"-i", notDesign}, log), 1) << log;
    EXPECT_NE(log.find("Exception caught: "), std::string::npos) << log;
}
