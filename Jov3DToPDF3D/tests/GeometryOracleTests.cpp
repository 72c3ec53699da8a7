// The scenes of the bundled carton and of every shape kind against the OBJ converter's output,
// read back by assimp.
#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/DesignScene.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>
#include <U3D/U3DWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovFactory.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <sstream>

namespace
{
struct Box
{
    std::array<double, 3> min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max()};
    std::array<double, 3> max{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::lowest()};
};

// The box of every mesh model's vertices, each placed by its model's accumulated matrix.
Box SceneBox(const PDF3DIntermediateScene& scene)
{
    Box box;
    for (int i = 0; i < static_cast<int>(scene.GetNoModels()); ++i)
    {
        const std::vector<double>& p = scene.GetModel(i).GetPositions();
        const PDF3DModel::Matrix m = scene.GetWorldMatrix(i);
        for (std::size_t v = 0; v + 2 < p.size(); v += 3)
            for (int r = 0; r < 3; ++r)
            {
                const double x = m[r] * p[v] + m[3 + r] * p[v + 1] + m[6 + r] * p[v + 2] + m[9 + r];
                box.min[r] = std::min(box.min[r], x);
                box.max[r] = std::max(box.max[r], x);
            }
    }
    return box;
}
} // namespace

TEST(SceneGeometry, FlatCartonSpansTheBoxOfTheObjOutputAtTimeZero)
{
    TestSupport::WrapperFactoryScope wrappers;
    TestSupport::ScopedTempDir dir;
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    const std::string design = (dir.Path() / "carton.des3").string();
    std::string error;
    ASSERT_TRUE(SampleCarton::CartonSample::Save(*document, design, error)) << error;

    const std::string obj = (dir.Path() / "carton.obj").string();
    std::string log;
    ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", design, "-o", obj, "-t", "0"}, log), 0) << log;
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(obj);
    ASSERT_TRUE(info.Read() && info.hasBox) << info.report;
    Box oracle;
    std::copy(std::begin(info.minimum), std::end(info.minimum), oracle.min.begin());
    std::copy(std::begin(info.maximum), std::end(info.maximum), oracle.max.begin());

    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    PDF3DExport::AssemblySceneBuilder builder(&scene, &animation, document.get(), 0);
    builder.ProcessAssembly();
    ASSERT_EQ(scene.Check(), "");
    const Box ours = SceneBox(scene);
    // Both place the board from its interior side up.
    const double tolerance = 1e-3;
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_NEAR(ours.min[r], oracle.min[r], tolerance) << "axis " << r;
        EXPECT_NEAR(ours.max[r], oracle.max[r], tolerance) << "axis " << r;
    }
    // A flat die-line: wider than the thickness in x and y.
    EXPECT_GT(ours.max[0] - ours.min[0], 100.0);
    EXPECT_GT(ours.max[1] - ours.min[1], 100.0);
}

// The design with every shape kind, frozen flat and frozen folded (with its fold bands): the U3D
// stream, read back by the block decoder, holds the triangles the OBJ converter writes (assimp,
// raw), and the flat scene spans its box.
TEST(SceneGeometry, EveryShapeKindHasTheTrianglesOfTheObjOutput)
{
    for (const int step : {0, 1})
    {
        SCOPED_TRACE("frozen at step " + std::to_string(step));
        TestSupport::WrapperFactoryScope wrappers;
        TestSupport::ScopedTempDir dir;
        const std::string design = JOV_SOURCE_DIR "/JovTools/tests/fuzz/DesLoader/design.des3";
        const std::string obj = (dir.Path() / "kinds.obj").string();
        std::string log;
        ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", design, "-o", obj, "-f", std::to_string(step)}, log),
                  0)
            << log;
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(obj, {"-r"});
        ASSERT_TRUE(info.Read() && info.hasBox) << info.report;

        PDF3DExport::DesignScene loaded;
        std::string message;
        ASSERT_TRUE(loaded.Load(design, 512, message)) << message;
        PDF3DIntermediateScene scene;
        PDF3DRigidAnimation animation;
        EXPECT_TRUE(loaded.Build(scene, animation, 0, step, 15.0f, nullptr).empty());
        const std::string u3d = (dir.Path() / "kinds.u3d").string();
        std::string error;
        ASSERT_TRUE(U3DWriter::WriteFile(scene, u3d, &error)) << error;
        std::string decoded;
        ASSERT_EQ(TestSupport::RunProcess(
                      {TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", u3d},
                      decoded),
                  0)
            << decoded;
        long long faces = 0;
        std::istringstream lines(decoded);
        for (std::string line; std::getline(lines, line);)
            faces += line.rfind("face ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(faces, info.faces);

        // Folded, the faces stand where the animation's movements put them, which the models'
        // own matrices do not hold.
        if (step != 0)
            continue;
        const Box ours = SceneBox(scene);
        for (int r = 0; r < 3; ++r)
        {
            EXPECT_NEAR(ours.min[r], info.minimum[r], 1e-3) << "axis " << r;
            EXPECT_NEAR(ours.max[r], info.maximum[r], 1e-3) << "axis " << r;
        }
    }
}
