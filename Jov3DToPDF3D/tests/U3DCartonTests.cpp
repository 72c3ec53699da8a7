// Scenes written as U3D and read back by the independent decoder: the bundled carton's nodes and
// meshes, its motions against the scene's key frames, and the boards posed by the decoded last key
// frames against the 3D program's own folding at time 1.
#include "SceneDesign.h"

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <U3D/U3DWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovFaceVisitorGetBoundingBox.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
typedef std::array<double, 16> Matrix4; // column by column
typedef std::array<double, 4> Quaternion;

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    return out;
}

// x -> R x + d, R the turn of the unit quaternion (w, x, y, z).
Matrix4 Pose(const Quaternion& q, const std::array<double, 3>& d)
{
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    return {1 - 2 * (y * y + z * z),
            2 * (x * y + w * z),
            2 * (x * z - w * y),
            0,
            2 * (x * y - w * z),
            1 - 2 * (x * x + z * z),
            2 * (y * z + w * x),
            0,
            2 * (x * z + w * y),
            2 * (y * z - w * x),
            1 - 2 * (x * x + y * y),
            0,
            d[0],
            d[1],
            d[2],
            1};
}

std::array<double, 3> Apply(const Matrix4& m, const std::array<double, 3>& p)
{
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    return out;
}

std::string Hex(const std::string& name)
{
    static const char* digits = "0123456789abcdef";
    std::string hex = "x";
    for (unsigned char c : name)
        hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

struct Key
{
    double time;
    std::array<double, 3> displacement;
    Quaternion rotation;
};

// What the decoder read: nodes with their parents and matrices, meshes with their positions,
// and the key frames of each animated node.
struct Decoded
{
    struct Node
    {
        std::string parent;
        Matrix4 matrix;
    };
    std::map<std::string, Node> nodes;
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::array<double, 3>>> positions;
    std::map<std::string, std::vector<Key>> keys; // by the node the track moves
    std::map<std::string, std::vector<std::string>> animations;

    static Decoded Of(const PDF3DIntermediateScene& scene, const std::string& path)
    {
        std::string error;
        EXPECT_TRUE(U3DWriter::WriteFile(scene, path, &error)) << error;
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess(
                      {TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", path},
                      output),
                  0)
            << output;
        Decoded d;
        std::istringstream in(output);
        std::string mesh;
        for (std::string line; std::getline(in, line);)
        {
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;)
                w.push_back(s);
            if (w.empty())
                continue;
            if (w[0] == "node" && w[1] != "view")
            {
                Node node{w[3], {}};
                for (int i = 0; i < 16; ++i)
                    node.matrix[i] = std::stod(w[4 + i]);
                d.nodes[w[2]] = node;
                d.order.push_back(w[2]);
            }
            else if (w[0] == "mesh")
                mesh = w[1];
            else if (w[0] == "position")
                d.positions[mesh].push_back({std::stod(w[1]), std::stod(w[2]), std::stod(w[3])});
            else if (w[0] == "animation")
                d.animations[w[1]].assign(w.begin() + 4, w.end());
            else if (w[0] == "key")
                d.keys[w[2]].push_back({std::stod(w[3]),
                                        {std::stod(w[4]), std::stod(w[5]), std::stod(w[6])},
                                        {std::stod(w[7]), std::stod(w[8]), std::stod(w[9]), std::stod(w[10])}});
        }
        return d;
    }

    // A node's place in the world when every animated node stands at its last key frame.
    Matrix4 World(const std::string& node) const
    {
        const Node& n = nodes.at(node);
        Matrix4 local = n.matrix;
        const auto k = keys.find(node);
        if (k != keys.end() && !k->second.empty())
            local = Multiply(Pose(k->second.back().rotation, k->second.back().displacement), local);
        return n.parent == "x" ? local : Multiply(World(n.parent), local);
    }

    Bbox_3 PosedBox() const
    {
        Bbox_3 box;
        for (const auto& [node, points] : positions)
        {
            const Matrix4 world = World(node);
            for (const auto& p : points)
            {
                const auto q = Apply(world, p);
                box += Bbox_3(q[0], q[1], q[2], q[0], q[1], q[2]);
            }
        }
        return box;
    }
};

// The 3D program's folding at time 1: every solid placed and its boards folded by the assembly's
// strategy, each face's outer contour at both heights of the board (0 and the thickness), where
// the converter's boards lie too.
Bbox_3 ProgramFoldingAtTimeOne(const JovEntities::JovAssembly& assembly)
{
    JovEntities::JovStrategyAnimationAssembly strategy(&assembly);
    strategy.SetTime(1.0);
    Bbox_3 box;
    for (JovEntities::JovSolid* solid : assembly.GetSolids())
    {
        const auto* board = dynamic_cast<const JovEntities::JovShapeFoldable*>(solid->GetShape());
        if (board == nullptr)
            continue;
        JovEntities::JovFaceVisitorGetBoundingBox visitor;
        board->ProcessFaceVisitor(&visitor, strategy.GetPosition(solid).ToTransformation(), &strategy, solid, nullptr);
        box += visitor.GetBoundingBox();
    }
    return box;
}

typedef std::vector<std::array<double, 3>> Points;

// The vertices of a model file as assimp reads it, through the ASCII STL it writes of it.
Points AssimpPoints(const std::string& model, const std::string& stl)
{
    std::string output;
    EXPECT_EQ(TestSupport::RunProcess({"assimp", "export", model, stl, "-fstl"}, output), 0) << output;
    Points points;
    std::ifstream in(stl);
    for (std::string word; in >> word;)
        if (word == "vertex")
        {
            std::array<double, 3> p{};
            in >> p[0] >> p[1] >> p[2];
            points.push_back(p);
        }
    return points;
}

// How many points of some have no point of others within a thousandth of a millimetre.
std::size_t Unmatched(const Points& some, const Points& others)
{
    std::size_t count = 0;
    for (const auto& p : some)
        count += std::none_of(others.begin(), others.end(), [&](const std::array<double, 3>& q) {
            return std::fabs(p[0] - q[0]) <= 1e-3 && std::fabs(p[1] - q[1]) <= 1e-3 && std::fabs(p[2] - q[2]) <= 1e-3;
        });
    return count;
}

void ExpectSameBox(const Bbox_3& ours, const Bbox_3& oracle, double tolerance)
{
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_NEAR(ours.min(r), oracle.min(r), tolerance) << "axis " << r;
        EXPECT_NEAR(ours.max(r), oracle.max(r), tolerance) << "axis " << r;
    }
}

// Axis and angle of a key frame as the writer's unit quaternion; no axis is no turn.
Quaternion Rotation(const PDF3DNodeTransform& t)
{
    const auto& a = t.GetAxis();
    const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (n == 0.0 || t.GetAngle() == 0.0)
        return {1, 0, 0, 0};
    const double s = std::sin(t.GetAngle() / 2) / n;
    return {std::cos(t.GetAngle() / 2), a[0] * s, a[1] * s, a[2] * s};
}

// Every movement with key frames, decoded, equals the scene's within single precision.
void ExpectKeysOfTheScene(const PDF3DRigidAnimation& animation, const Decoded& decoded)
{
    std::size_t moved = 0;
    for (const PDF3DRANodeMovementData& movement : animation.GetNodeMovements())
    {
        SCOPED_TRACE(movement.GetName());
        const auto& frames = movement.GetKeyFrames();
        const auto found = decoded.keys.find(Hex(movement.GetName()));
        if (frames.empty())
        {
            EXPECT_EQ(found, decoded.keys.end());
            continue;
        }
        ++moved;
        ASSERT_NE(found, decoded.keys.end());
        ASSERT_EQ(found->second.size(), frames.size());
        double time = 0.0;
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            const Key& key = found->second[i];
            const PDF3DNodeTransform& t = frames[i].GetTransform();
            const Quaternion q = Rotation(t);
            const double sign =
                key.rotation[0] * q[0] + key.rotation[1] * q[1] + key.rotation[2] * q[2] + key.rotation[3] * q[3] < 0
                    ? -1.0
                    : 1.0;
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(sign * key.rotation[c], q[c], 1e-6) << "frame " << i;
            // The centre stays where it is: R c + d = c + t.
            const std::array<double, 3> c =
                t.HasCenterOfRotation() ? t.GetCenterOfRotation() : std::array<double, 3>{0, 0, 0};
            const auto turned = Apply(Pose(key.rotation, key.displacement), c);
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(turned[r], c[r] + t.GetTranslation()[r], 1e-6 * std::max(1.0, std::fabs(c[r]) + 1e3))
                    << "frame " << i;
            EXPECT_NEAR(key.time, time, 1e-6 * std::max(1.0, time)) << "frame " << i;
            time += frames[i].GetDuration();
        }
        EXPECT_EQ(decoded.animations.count(Hex(movement.GetName())), 1u);
    }
    EXPECT_EQ(decoded.keys.size(), moved);
}
} // namespace

TEST(U3DCarton, DecodedNodeMeshAndMaterialCountsEqualTheScene)
{
    TestSupport::WrapperFactoryScope wrappers;
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    PDF3DExport::AssemblySceneBuilder builder(&scene, &animation, document.get(), 0);
    builder.ProcessAssembly();
    ASSERT_EQ(scene.Check(), "");

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "carton.u3d").string();
    std::string error;
    ASSERT_TRUE(U3DWriter::WriteFile(scene, path, &error)) << error;
    std::string output;
    ASSERT_EQ(
        TestSupport::RunProcess(
            {TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", path}, output),
        0)
        << output;

    std::size_t groups = 0, models = 0, meshes = 0, materials = 0, faces = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string word, kind;
        words >> word >> kind;
        groups += word == "node" && kind == "group";
        models += word == "node" && kind == "model";
        meshes += word == "mesh";
        materials += word == "material";
        faces += word == "face";
    }
    std::size_t sceneMeshes = 0, sceneFaces = 0;
    std::set<const PDF3DMaterial*> sceneMaterials;
    for (int i = 0; i < static_cast<int>(scene.GetNoModels()); ++i)
    {
        const PDF3DModel& model = scene.GetModel(i);
        if (!model.HasGeometry())
            continue;
        ++sceneMeshes;
        sceneFaces += model.GetTriangles().size() / 3;
        sceneMaterials.insert(model.GetMaterial());
    }
    ASSERT_GT(sceneMeshes, 0u);
    EXPECT_EQ(groups + models, scene.GetNoModels());
    EXPECT_EQ(models, sceneMeshes);
    EXPECT_EQ(meshes, sceneMeshes);
    EXPECT_EQ(faces, sceneFaces);
    EXPECT_EQ(materials, sceneMaterials.size());
}

TEST(U3DCarton, MotionsEqualTheSceneAndTheLastKeyFramesFoldTheCartonAsTheProgramDoes)
{
    TestSupport::WrapperFactoryScope wrappers;
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    animation.SetName("Animation");
    PDF3DExport::AssemblySceneBuilder builder(&scene, &animation, document.get(), 0);
    builder.SetDuration(15.0f);
    builder.ProcessAssembly();
    scene.AddRigidAnimation(animation);
    ASSERT_EQ(scene.Check(), "");
    ASSERT_GT(animation.GetNodeMovements().size(), 1u);

    TestSupport::ScopedTempDir dir;
    const Decoded decoded = Decoded::Of(scene, (dir.Path() / "carton.u3d").string());
    ExpectKeysOfTheScene(animation, decoded);

    const Bbox_3 folded = ProgramFoldingAtTimeOne(*document->GetAssemblyById(0));
    const Bbox_3 ours = decoded.PosedBox();
    ExpectSameBox(ours, folded, 1e-3);
    // Folded up: the box rises well above the board's thickness.
    EXPECT_GT(ours.zmax() - ours.zmin(), 10.0);
}

// The carton frozen flat and frozen folded: every point of the decoded U3D stream, posed by its
// nodes' last key frames, is a point of the OBJ converter's output for the same step, as assimp
// reads it, and the other way round; the board lies at the same height in both.
TEST(U3DCarton, FrozenAtAStepThePointsAreThoseOfTheObjConverter)
{
    TestSupport::WrapperFactoryScope wrappers;
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    TestSupport::ScopedTempDir dir;
    const std::string design = (dir.Path() / "carton.des3").string();
    std::string error;
    ASSERT_TRUE(SampleCarton::CartonSample::Save(*document, design, error)) << error;
    const int last = static_cast<int>(document->GetAssemblyById(0)->GetNoAnimationSteps()) - 1;
    for (const int step : {0, last})
    {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::string obj = (dir.Path() / ("carton" + std::to_string(step) + ".obj")).string();
        std::string log;
        ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", design, "-o", obj, "-f", std::to_string(step)}, log),
                  0)
            << log;
        const Points oracle = AssimpPoints(obj, obj + ".stl");

        PDF3DIntermediateScene scene;
        PDF3DRigidAnimation animation;
        animation.SetName("Animation");
        PDF3DExport::AssemblySceneBuilder builder(&scene, &animation, document.get(), 0);
        builder.SetFreezed(step);
        builder.ProcessAssembly();
        scene.AddRigidAnimation(animation);
        ASSERT_EQ(scene.Check(), "");
        const Decoded decoded = Decoded::Of(scene, (dir.Path() / ("carton" + std::to_string(step) + ".u3d")).string());
        Points ours;
        for (const auto& [node, points] : decoded.positions)
        {
            const Matrix4 world = decoded.World(node);
            for (const auto& p : points)
                ours.push_back(Apply(world, p));
        }
        ASSERT_GT(oracle.size(), 100u);
        EXPECT_EQ(Unmatched(oracle, ours), 0u) << "of " << oracle.size() << " points of the OBJ output";
        EXPECT_EQ(Unmatched(ours, oracle), 0u) << "of " << ours.size() << " points of the U3D stream";
    }
}

// A board folding either way, its hinge anywhere in the board's thickness: the faces posed by the
// decoded last key frames lie where the program's own folding puts them.
TEST(U3DBoard, LastKeyFramesFoldEitherWayAsTheProgramDoes)
{
    const struct
    {
        double angle;
        double foldPosition;
    } cases[] = {{90.0, 0.5}, {-90.0, 0.5}, {60.0, 0.2}, {-60.0, 0.2}, {-150.0, 0.8}, {120.0, 1.0}, {-45.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + ", fold position " + std::to_string(c.foldPosition));
        PDF3DTest::SceneDesign d;
        JovEntities::JovShapeFoldable* board = d.AddBoard("Flap", c.angle);
        board->SetFoldRelativePosition(c.foldPosition);
        d.Place(board, "Carton");
        d.animation.SetName("Animation");
        d.Build();
        d.scene.AddRigidAnimation(d.animation);
        ASSERT_EQ(d.scene.Check(), "");
        TestSupport::ScopedTempDir dir;
        const Decoded decoded = Decoded::Of(d.scene, (dir.Path() / "board.u3d").string());
        ExpectKeysOfTheScene(d.animation, decoded);
        ExpectSameBox(decoded.PosedBox(), ProgramFoldingAtTimeOne(*d.assembly), 1e-3);
    }
}
