// The asset loader on fixtures written by tests/data/assets/make_assets.py, measured against
// `assimp info` on the same files, and an imported asset carried through a saved design to the
// OBJ and STL converters.
#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovAssetNodeVisitor.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;
using JovEntities::JovShapeAsset;

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with its own temporary
// folder, its own design and an empty share of state from the tests before it.
class AssetLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CJov3DDoc::InstallProcessServices();
        // The assertion is fatal: if the script fails, GoogleTest skips the test body, so the
        // tests can count on the generated models being there.
        ASSERT_EQ(
            TestSupport::RunProcess({TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/assets/make_assets.py",
                                     folder.Path().string()}),
            0);
    }

    std::string Model(const std::string& name) const { return (folder.Path() / "models" / name).string(); }

    // Both checks are non-fatal, so a failed import still returns, with a null shape. The shape is
    // used after the loader is gone, so it must outlive the loader that made it.
    JovShapeAsset* Load(const std::string& path, const std::string& name = "Imported")
    {
        JovShapeAsset* shape = nullptr;
        Jov3DFileLoader loader(path, name, &document.GetFactory(), &shape);
        EXPECT_TRUE(loader.Begin());
        EXPECT_TRUE(loader.EndedSuccessfully());
        return shape;
    }

    // Members are destroyed in reverse order: the folder goes last, after the design and the
    // message scope that may still refer to its files.
    TestSupport::ScopedTempDir folder;
    CJov3DDoc document;
    // Messages collect here over a whole test and are not cleared between loads, so a count covers
    // all imports made so far in that test.
    Jov3DTest::ScriptedMessagesScope messages;
};

struct Counts
{
    long long meshes = 0, triangles = 0, vertices = 0, nodes = 0;
};

// Meshes are taken from the asset's own list, not through the nodes, so a mesh that several nodes
// refer to adds its triangles and vertices once. Nodes can only be counted by walking the tree
// with a visitor.
Counts CountAsset(const JovShapeAsset& asset)
{
    Counts counts;
    counts.meshes = asset.GetNoMeshes();
    for (uint32_t m = 0; m < asset.GetNoMeshes(); ++m)
    {
        counts.triangles += asset.GetMesh(m)->GetNoTriangles();
        counts.vertices += asset.GetMesh(m)->GetNoVertices();
    }
    class NodeCount : public JovEntities::JovAssetNodeVisitor
    {
    public:
        // The transformations and node arguments are of no interest here; one call stands for one
        // node.
        void ProcessNode(const JovEntities::JovAssetNode*, const JovEntities::JovAssetNode*,
                         const Aff_transformation_3&, const Aff_transformation_3&) override
        {
            ++nodes;
        }
        long long nodes = 0;
    } visitor;
    asset.ProcessNodeVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    counts.nodes = visitor.nodes;
    return counts;
}
} // namespace

TEST_F(AssetLoader, CountsEqualAssimpInfoForEachFormat)
{
    // The four imports go into the same design one after another, so this also shows that an
    // earlier asset does not disturb the counts of a later one.
    for (const char* name : {"box.obj", "tetra.stl", "pair.dae", "mixed.ply"})
    {
        SCOPED_TRACE(name);
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(Model(name));
        // Without a readable report the numbers below would mean nothing, so the test stops here.
        ASSERT_TRUE(info.Read()) << info.report;
        const auto fields = TestSupport::ReportFields(info.report);
        JovShapeAsset* asset = Load(Model(name), name);
        ASSERT_NE(asset, nullptr);
        const Counts counts = CountAsset(*asset);
        EXPECT_EQ(counts.meshes, info.meshes);
        EXPECT_EQ(counts.triangles, info.faces);
        EXPECT_EQ(counts.vertices, info.vertices);
        // The node total is looked up in the report's text by its label, unlike the other counts,
        // which come as fields of the parsed result.
        EXPECT_EQ(counts.nodes, TestSupport::ReportNumber(fields, "Nodes"));
        EXPECT_EQ(asset->GetNoMaterials(), static_cast<uint32_t>(info.materials));
        EXPECT_EQ(asset->GetName(), name);
    }
    // Six quads and a quad beside a triangle arrive as triangles only.
    EXPECT_EQ(CountAsset(*Load(Model("box.obj"))).triangles, 12);
    // A quad is split into two triangles: the box gives 6 x 2 = 12, the mixed file 1 x 2 + 1 = 3.
    EXPECT_EQ(CountAsset(*Load(Model("mixed.ply"))).triangles, 3);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AssetLoader, EveryImportIsAShapeOfTheDesignWithASolidInTheFirstAssembly)
{
    JovEntities::JovFactory& factory = document.GetFactory();
    // Checked before the import, so that the single assembly found afterwards can only come from
    // it.
    ASSERT_TRUE(factory.GetAssemblies().empty());
    JovShapeAsset* asset = Load(Model("tetra.stl"), "Tetra");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(factory.GetAssemblies().size(), 1u);
    EXPECT_TRUE(factory.GetAssemblies().front()->HasEntities());
    EXPECT_EQ(asset->GetSizes()[0], 4.0);
    EXPECT_EQ(asset->DimZ(), 4.0);
}

TEST_F(AssetLoader, ObjTextureLandsInLayerZeroWithTheVerticalCoordinateFlipped)
{
    JovShapeAsset* asset = Load(Model("box.obj"));
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->GetNoMaterials(), 1u);
    const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(0);
    ASSERT_NE(texture, nullptr);
    // Width and height differ, so a swap of the two would show.
    EXPECT_EQ(texture->GetPixelWidth(), 16u);
    EXPECT_EQ(texture->GetPixelHeight(), 8u);
    EXPECT_TRUE(asset->UseTexture(0));
    const JovEntities::JovMaterial material = asset->GetMaterial(0u);
    EXPECT_NEAR(material.diffMat[0], 0.8, 1e-6);
    EXPECT_NEAR(material.shininess, 42.0, 1e-6);

    const JovEntities::JovAssetMesh* mesh = asset->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetTextureCoordDimension(0), 2u);
    // Dimension 0 marks a layer without coordinates: the model's single set must not spill into
    // the next layer.
    EXPECT_EQ(mesh->GetTextureCoordDimension(1), 0u);
    // The file's v are 0.2 and 0.7.
    std::set<double> vs;
    // Flipping gives 1 - 0.2 = 0.8 and 1 - 0.7 = 0.3. Rounding to one decimal removes
    // floating-point noise, so that the set holds one entry per distinct value and compares
    // exactly.
    for (uint32_t i = 0; i < mesh->GetNoVertices(); ++i)
        vs.insert(std::round(mesh->GetTextureCoord(0, i).y() * 10.0) / 10.0);
    EXPECT_EQ(vs, (std::set<double>{0.3, 0.8}));
}

TEST_F(AssetLoader, AnEmissiveTextureTakesTheDiffuseOnesLayer)
{
    JovShapeAsset* asset = Load(Model("glow.obj"));
    ASSERT_NE(asset, nullptr);
    const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(0);
    ASSERT_NE(texture, nullptr);
    // The pictures are told apart by width alone: 4 pixels for the emissive one, 16 for the
    // diffuse one.
    EXPECT_EQ(texture->GetPixelWidth(), 4u) << "the 16 x 8 diffuse picture was kept";
}

// A texture name is a path from the model's folder, as the model's tools wrote it: a sibling
// folder's picture loads; a name that leads to no regular file of a picture's size is refused
// without being opened.
TEST_F(AssetLoader, TextureNamesArePathsFromTheModelsFolder)
{
    JovShapeAsset* asset = Load(Model("escape.obj"));
    ASSERT_NE(asset, nullptr);
    const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(0);
    ASSERT_NE(texture, nullptr) << "../secret.png is the sibling folder's picture";
    EXPECT_EQ(texture->GetPixelWidth(), 16u);
    EXPECT_TRUE(messages->shown.empty());

    const fs::path models = folder.Path() / "models";
    const fs::path secret = folder.Path() / "secret.png";
    // Opening a pipe for reading blocks until a writer appears, and none does here: a resolver
    // that opened the file to look at it would hang the test.
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.png").c_str(), 0600), 0);
    {
        std::ofstream huge(folder.Path() / "huge.png", std::ios::binary);
        // Seeking to the limit and writing one byte makes a file of kMaxTextureBytes + 1 bytes,
        // just over what is accepted, without writing the content before it.
        huge.seekp(static_cast<std::streamoff>(Jov3DFileLoader::kMaxTextureBytes));
        huge.put('\0');
    }
    fs::create_symlink(secret, models / "link.png");
    // An empty file stands for a refusal, since the resolver then returns an empty string.
    struct Case
    {
        std::string name;
        fs::path file;
    };
    // Relative names start at the models folder: "models/../../secret.png" goes down one level and
    // up two, ending beside that folder. Backslashes count as separators too. A link resolves to
    // its own path, not to its target's.
    const Case cases[] = {
        {"wood.png", models / "wood.png"},
        {"./wood.png", models / "wood.png"},
        {(models / "wood.png").string(), models / "wood.png"},
        {"..\\secret.png", secret},
        {"../secret.png", secret},
        {secret.string(), secret},
        {"models/../../secret.png", secret},
        {"../models/./wood.png", models / "wood.png"},
        {"link.png", models / "link.png"},
        {"missing.png", {}},
        {"", {}},
        {".", {}},
        {"..", {}},
        {"C:\\textures\\a.png", {}},
        {"../pipe.png", {}},
        {"../huge.png", {}},
    };
    // The comparison is of strings, so the result must come back with its "." and ".." parts
    // already folded; another spelling of the same file would fail.
    for (const Case& c : cases)
        EXPECT_EQ(Jov3DFileLoader::ResolveTexturePath(models.string(), c.name), c.file.string()) << c.name;
}

// The design is in millimetres: the carton written by the converters as OBJ (numbers in
// millimetres), COLLADA (numbers in millimetres, <unit> 0.001 m, which assimp applies) and FBX
// (UnitScaleFactor 0.1 cm) comes in at one size; an FBX file in centimetres ten times as big.
TEST_F(AssetLoader, ModelsComeInMillimetres)
{
    const std::string carton = std::string(JOV_SOURCE_DIR) + "/samples/carton.des3";
    const fs::path out = folder.Path() / "carton";
    fs::create_directories(out);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{JOV_OBJ_PROGRAM, "-i", carton, "-o", (out / "carton.obj").string()},
          {JOV_COLLADA_PROGRAM, "-i", carton, "-o", (out / "carton.dae").string()},
          {JOV_FBX_PROGRAM, "-i", carton, "-o", (out / "carton.fbx").string(), "-v", "1"}})
        ASSERT_EQ(TestSupport::RunProcess(command), 0) << command.front();
    std::string fbx = Jov3DTest::Bytes((out / "carton.fbx").string());
    const std::string unit = "\"UnitScaleFactor\", \"double\", \"Number\", \"\", 0.1";
    const size_t at = fbx.find(unit);
    ASSERT_NE(at, std::string::npos) << "the converter's FBX names its unit";
    // Cutting the last three characters drops "0.1" and the added "1" takes their place. One unit
    // then means 1 cm instead of 1 mm, and the same numbers describe a carton ten times as large.
    std::ofstream((out / "centimetres.fbx").string(), std::ios::binary)
        << fbx.replace(at, unit.size(), unit.substr(0, unit.size() - 3) + "1");
    // OBJ carries no unit, so its sizes serve as the measure for the other formats.
    const std::array<double, 3> folded = Load((out / "carton.obj").string(), "obj")->GetSizes();
    // Guards the comparisons below: an import collapsed to nothing in all formats would otherwise
    // agree with itself.
    ASSERT_GT(folded[0], 10.0);
    const struct
    {
        const char* file;
        double scale;
    } cases[] = {{"carton.dae", 1.0}, {"carton.fbx", 1.0}, {"centimetres.fbx", 10.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        JovShapeAsset* asset = Load((out / c.file).string(), c.file);
        ASSERT_NE(asset, nullptr);
        // The tolerance grows with the scale, 0.001 mm at scale 1 and 0.01 mm at scale 10, so the
        // relative precision asked for stays the same.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(asset->GetSizes()[axis], c.scale * folded[axis], 1e-3 * c.scale) << axis;
    }
}

TEST_F(AssetLoader, NodeMatricesAreDividedOnlyByAUsableD4)
{
    struct Case
    {
        double d4;
        double expectedX;
    };
    // With D4 = 2 the translation 8 becomes 8 / 2 = 4. Dividing by zero or NaN would give values
    // that are not finite, and dividing by infinity would collapse the matrix to zero, so for
    // these the translation stays 8.
    const Case cases[] = {{1.0, 8.0}, {2.0, 4.0}, {0.0, 8.0}, {std::nan(""), 8.0}, {INFINITY, 8.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d4);
        aiNode root("root");
        // The arguments run row by row: the translation (8, 6, 4) is the last column and D4 the
        // last element.
        root.mTransformation = aiMatrix4x4(2, 0, 0, 8, 0, 2, 0, 6, 0, 0, 2, 4, 0, 0, 0, static_cast<ai_real>(c.d4));
        JovShapeAsset asset(1, &document.GetFactory());
        Jov3DFileLoader::ImportNode(nullptr, &root, 0, &asset);
        ASSERT_NE(asset.GetRoot(), nullptr);
        const Aff_transformation_3& T = asset.GetRoot()->GetTransformation();
        // The origin is moved by the translation alone, so the scale of 2 on the diagonal has no
        // part in the result.
        const Point_3 p = T.transform(Point_3(0, 0, 0));
        EXPECT_EQ(p.x(), c.expectedX);
        // The y translation starts at 6 and must be divided by the same D4: for D4 = 2 that is 4 *
        // 6 / 8 = 3.
        EXPECT_EQ(p.y(), c.expectedX * 6 / 8);
        EXPECT_TRUE(std::isfinite(T.m(0, 0)) && std::isfinite(T.m(2, 3)));
    }
}

TEST_F(AssetLoader, UnreadableFilesLeaveTheDesignUnchanged)
{
    const std::string junk = (folder.Path() / "junk.xyz").string();
    std::ofstream(junk) << "nothing a 3D reader knows\n";
    JovShapeAsset* shape = nullptr;
    Jov3DFileLoader loader(junk, "Junk", &document.GetFactory(), &shape);
    // Begin returns true even though nothing was read; the failure shows only in the null shape
    // and the message.
    EXPECT_TRUE(loader.Begin());
    EXPECT_EQ(shape, nullptr);
    ASSERT_EQ(messages->shown.size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this checks the prefix and
    // leaves the wording of the reason open.
    EXPECT_EQ(messages->shown[0].rfind("Failed to load file \"" + junk + "\" for the following reason:\n ", 0), 0u)
        << messages->shown[0];

    Jov3DFileLoader missing((folder.Path() / "none.obj").string(), "None", &document.GetFactory(), &shape);
    EXPECT_TRUE(missing.Begin());
    EXPECT_EQ(shape, nullptr);
    // The one message is still that of the junk file.
    EXPECT_EQ(messages->shown.size(), 1u) << "a missing file says nothing";
    EXPECT_TRUE(document.GetFactory().GetAssemblies().empty());
}

TEST_F(AssetLoader, AnImportedObjSurvivesTheDesignAndTheConverters)
{
    JovShapeAsset* asset = Load(Model("box.obj"), "Box");
    ASSERT_NE(asset, nullptr);
    const std::string design = (folder.Path() / "box.des3").string();
    // The converters are separate programs that read the design from disk, so the asset has to be
    // complete in the saved file.
    ASSERT_TRUE(document.OnSaveDocument(design));
    const std::string obj = (folder.Path() / "out.obj").string();
    const std::string stl = (folder.Path() / "out.stl").string();
    std::string log;
    ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", design, "-o", obj}, log), 0) << log;
    ASSERT_EQ(TestSupport::RunProcess({JOV_STL_PROGRAM, "-i", design, "-o", stl}, log), 0) << log;
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(obj);
    ASSERT_TRUE(info.Read()) << info.report;
    EXPECT_EQ(info.faces, 12);
    ASSERT_TRUE(info.hasBox) << info.report;
    // Extents are compared rather than corners, so the box may lie anywhere in the converter's
    // coordinates.
    EXPECT_NEAR(info.maximum[0] - info.minimum[0], 10.0, 1e-4);
    EXPECT_NEAR(info.maximum[1] - info.minimum[1], 20.0, 1e-4);
    EXPECT_NEAR(info.maximum[2] - info.minimum[2], 5.0, 1e-4);
    // The STL converter writes the asset's triangles where the OBJ converter has them.
    const TestSupport::AssimpInfo solid = TestSupport::RunAssimpInfo(stl);
    ASSERT_TRUE(solid.Read() && solid.hasBox) << solid.report;
    EXPECT_EQ(solid.faces, 12);
    // Here the corners themselves are compared, so a shift between the two converters' outputs
    // would show, not just a difference in size.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(solid.minimum[i], info.minimum[i], 1e-4) << i;
        EXPECT_NEAR(solid.maximum[i], info.maximum[i], 1e-4) << i;
    }
}
