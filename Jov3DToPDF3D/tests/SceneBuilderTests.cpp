/*
 * Builds small documents in memory, exports them to a PDF3D scene and checks the resulting model
 * nodes, matrices, materials and textures. Most tests follow one path: shapes are created on a
 * SceneDesign and placed as solids, Build runs the export, and the finished nodes are looked up by
 * name. The builder caches materials and textures per shape and side, so several results depend on
 * what was cached before the question is asked. A few tests call the matrix conversion and the
 * angle interpolation directly, without a scene.
 */
#include "SceneDesign.h"

#include <Jov3DToPDF3D/JovFaceVisitorPDF3DModels.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeRepetition.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using PDF3DTest::SceneDesign;

namespace
{
// One entry per node: its name, then its parent's name, which is empty for a root. Comparing two
// vectors is order-sensitive, so an expected tree must list nodes in the order SceneDesign::Tree
// returns them.
typedef std::vector<std::pair<std::string, std::string>> Tree;

// The four face node models of the two-face board under parent, with their parts, and the bent
// fold's band on the hanging face: a node on its hinge holding its five strips.
Tree BoardTree(const std::string& prefix, const std::string& parent)
{
    // f2 hangs under f1, yet its name carries only the prefix, so a name alone does not show the
    // nesting. With prefix "_Carton" the band becomes "_Carton_f2_fold0".
    const std::string f1 = prefix + "_f1";
    const std::string f2 = prefix + "_f2";
    const std::string band = f2 + "_fold0";
    Tree tree{{f1, parent},    {f1 + "_0", f1}, {f1 + "_1", f1}, {f1 + "_2", f1}, {f1 + "_3", f1}, {f2, f1},
              {f2 + "_0", f2}, {f2 + "_1", f2}, {f2 + "_2", f2}, {f2 + "_3", f2}, {band, f2}};
    // Strips count from 1, whereas face parts count from 0. A board gives 16 entries in total: 5
    // for f1 with its parts, 5 for f2 with its parts, and 6 for the band with its strips.
    for (const char* ring : {"_1", "_2", "_3", "_4", "_5"})
        tree.emplace_back(band + ring, band);
    return tree;
}

Tree Join(Tree a, const Tree& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(PAVisitorPDF3DModels, ModelTreesAndNames)
{
    // make fills an empty design, and expected is the complete tree, so an extra node fails a case
    // just as a missing one does.
    struct Case
    {
        const char* what;
        std::function<void(SceneDesign&)> make;
        Tree expected;
    };
    // Built by a lambda that is called on the spot, so the result can be const. The suffix holds
    // the copy's index in directions 0, 1 and 2, the last running fastest. All six boards hang
    // directly under "_Stack", with no node per row or copy: 1 + 6 * 16 = 97 entries.
    const auto stack = [] {
        Tree tree{{"_Stack", ""}};
        for (const char* copy : {"_0_0_0", "_0_0_1", "_0_0_2", "_1_0_0", "_1_0_1", "_1_0_2"})
            tree = Join(tree, BoardTree(std::string("_Stack") + copy, "_Stack"));
        return tree;
    }();
    const Case cases[] = {
        {"solid of a tessellated shape",
         [](SceneDesign& d) { d.Place(d.AddFacet("Lid"), "Box"); },
         {{"_Box", ""}, {"_Box_Lid", "_Box"}}},
        {"solid of a board", [](SceneDesign& d) { d.Place(d.AddBoard("Flap"), "Carton"); },
         Join({{"_Carton", ""}}, BoardTree("_Carton", "_Carton"))},
        {"2 x 1 x 3 repetition of a board",
         [](SceneDesign& d) {
             // "Row" does not turn up in the expected names: copies are named after the solid
             // "Stack" plus their indices.
             JovEntities::JovShapeRepetition* row = d.document.CreateNewShapeRepetition("Row", 0, false);
             row->SetInnerShape(d.AddBoard("Flap"));
             row->SetNumberInDirection(0, 2);
             row->SetNumberInDirection(1, 1);
             row->SetNumberInDirection(2, 3);
             d.Place(row, "Stack");
         },
         stack},
        {"assembly shape",
         [](SceneDesign& d) {
             // The inner assembly is wrapped in a shape before it is placed. Its solid "Cup" then
             // appears under "_Tray", and the assembly's own name "Inner" is left out of the path.
             JovEntities::JovAssembly* inner = d.document.CreateNewAssembly(1, 0, "Inner");
             d.Place(d.AddFacet("Mug"), "Cup", inner);
             d.Place(d.document.CreateNewShapeAssembly(inner, 0, false), "Tray");
         },
         {{"_Tray", ""}, {"_Tray_Cup", "_Tray"}, {"_Tray_Cup_Mug", "_Tray_Cup"}}},
        {"composite shape",
         [](SceneDesign& d) {
             JovEntities::JovShapeComposite* pallet = d.document.CreateNewShapeComposite("Load", 0, false);
             pallet->AddNewItem(d.AddFacet("Crate"), JovEntities::JovPosition());
             d.Place(pallet, "Pallet");
         },
         // Each item's shape, as in the other exports.
         {{"_Pallet", ""}, {"_Pallet_Crate", "_Pallet"}}},
        {"dimension",
         [](SceneDesign& d) {
             const JovEntities::JovSolid* box = d.Place(d.AddFacet("Lid"), "Box");
             // The dimension runs between two points on the same box. The expected tree is that of
             // the box alone, so a dimension must add no model node.
             d.assembly->CreateNewDimension(JovEntities::JovDimension::DimTypeZ, JovEntities::JovDimension::TextValue,
                                            box, -1, CGAL::ORIGIN, CGAL::eSide::INTERIOR, box, -1, Point_3(0, 0, 1),
                                            CGAL::eSide::INTERIOR, Vector_2(1, 1));
             // Makes sure the dimension really exists, since otherwise the unchanged tree would
             // prove nothing. A fatal assertion only returns from this lambda, which must return
             // void; the checks after make still run.
             ASSERT_EQ(d.assembly->GetDimensions().size(), 1u);
         },
         {{"_Box", ""}, {"_Box_Lid", "_Box"}}},
        {"accented names keep one character per letter",
         [](SceneDesign& d) { d.Place(d.AddFacet("Tapa"), "Caf\xC3\xA9 box"); },
         {{"_Caf_box", ""}, {"_Caf_box_Tapa", "_Caf_box"}}},
    };
    for (const Case& c : cases)
    {
        // A new design for each case keeps node names, cached materials and listener messages of
        // one case out of the next.
        SceneDesign design;
        c.make(design);
        const PDF3DIntermediateScene& scene = design.Build();
        EXPECT_EQ(design.Tree(), c.expected) << c.what;
        EXPECT_EQ(scene.Check(), "") << c.what;
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(design.listener.errors.empty()) << c.what << ": " << design.listener.errors.front();
    }
}

TEST(PAVisitorPDF3DModels, RepetitionCopiesAreSpacedAndShapesKeepTheirOffset)
{
    SceneDesign design;
    JovEntities::JovShapeRepetition* row = design.document.CreateNewShapeRepetition("Row", 0, false);
    row->SetInnerShape(design.AddBoard("Flap"));
    row->SetNumberInDirection(0, 2);
    row->SetNumberInDirection(1, 1);
    row->SetNumberInDirection(2, 3);
    // Step between neighbouring copies: copy _1_0_2 lies 1 * 30 along x and 2 * 5 = 10 along z
    // from the first one.
    row->SetSpacing(Vector_3(30, 0, 5));
    design.Place(row, "Stack");
    const PDF3DIntermediateScene& scene = design.Build();
    // Shifts are measured against the first copy, so whatever offset the board itself has cancels
    // out.
    const auto origin = design.Model("_Stack_0_0_0_f1").GetMatrix();
    for (const auto& [copy, dx, dz] : std::vector<std::tuple<std::string, double, double>>{
             {"_0_0_1", 0, 5}, {"_0_0_2", 0, 10}, {"_1_0_0", 30, 0}, {"_1_0_2", 30, 10}})
    {
        const auto m = design.Model("_Stack" + copy + "_f1").GetMatrix();
        // Entries 9 to 11 of the matrix are the translation, so 9 is x and 11 is z.
        EXPECT_NEAR(m[9] - origin[9], dx, 1e-9) << copy;
        EXPECT_NEAR(m[11] - origin[11], dz, 1e-9) << copy;
    }
    // Only anchored faces carry a matrix: the others hang flat under them for the animation.
    EXPECT_FALSE(design.Model("_Stack_0_0_0_f2").HasMatrix());
    // The parts of an anchored face have no matrix either; only the face node above them is
    // positioned.
    EXPECT_FALSE(design.Model("_Stack_0_0_0_f1_1").HasMatrix());
    EXPECT_EQ(scene.Check(), "");
}

TEST(ModelConventions, KitMatrixIsColumnByColumnThenTranslation)
{
    // The twelve numbers fill three rows of four, so the translation is the last column: 4, 8, 12.
    // The expected matrix reads the columns 1 5 9, 2 6 10 and 3 7 11 first and puts the
    // translation at the end.
    const Aff_transformation_3 T(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    const PDF3DModel::Matrix expected{1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12};
    EXPECT_EQ(PDF3DExport::ToKitMatrix(T), expected);
}

TEST(JovFaceVisitorPDF3DModels, PartsAndRoundedFolds)
{
    struct Case
    {
        const char* what;
        double angle;
        int freeze;
        // Names of the expected rounded fold nodes, empty where the fold stays sharp.
        std::vector<std::string> rounded;
        // Side whose material the rounded fold takes. It is read only when such a node is found,
        // so -1 stands for "none".
        int roundedSide;
    };
    // A rounded fold needs both a frozen step and a clear bend: the animated and flat exports have
    // none, and 0.8 degrees is too little. The sign of the angle picks the side: -30 takes the
    // material of side 0, 45 that of side 1.
    const Case cases[] = {
        {"animated export", -30.0, -1, {}, -1},
        {"frozen at the flat step", -30.0, 0, {}, -1},
        {"frozen at 0.8 degrees", 0.8, 1, {}, -1},
        {"frozen at -30 degrees", -30.0, 1, {"_Carton_2_roundedFold"}, 0},
        {"frozen at 45 degrees", 45.0, 1, {"_Carton_2_roundedFold"}, 1},
    };
    for (const Case& c : cases)
    {
        SceneDesign design;
        JovEntities::JovShapeFoldable* board = design.AddBoard("Flap", c.angle);
        design.Place(board, "Carton");
        const PDF3DIntermediateScene& scene = design.Build(c.freeze);
        std::vector<std::string> rounded;
        // The ordinary band is called "_fold0", so searching for "roundedFold" does not pick it
        // up.
        for (const auto& [name, parent] : design.Tree())
            if (name.find("roundedFold") != std::string::npos)
            {
                rounded.push_back(name);
                EXPECT_EQ(parent, "_Carton_f2") << c.what;
                // Compares pointers, so the fold must reuse the cached material of that side; an
                // equal copy would fail.
                EXPECT_EQ(design.Model(name).GetMaterial(),
                          design.builder.GetMaterial(board, static_cast<uint32_t>(c.roundedSide)))
                    << c.what;
            }
        EXPECT_EQ(rounded, c.rounded) << c.what;
        EXPECT_EQ(scene.Check(), "") << c.what;
    }
}

TEST(JovFaceVisitorPDF3DModels, FaceWithoutEdgesGetsOnlyItsTwoSides)
{
    SceneDesign design;
    JovEntities::JovShapeFoldable* board = design.document.CreateNewShapeFoldable("Bare", 0, false);
    // The id 7 comes back in the node name "_Sheet_f7". With no edges on the face, parts _2 and _3
    // of a normal board face are absent.
    auto* face = new JovEntities::JovFace(7);
    board->AddFace(face);
    board->SetAnchoredFace(face);
    design.Place(board, "Sheet");
    design.Build();
    // The extra parentheses around the Tree literal keep the macro from splitting it at its
    // commas.
    EXPECT_EQ(
        design.Tree(),
        (Tree{{"_Sheet", ""}, {"_Sheet_f7", "_Sheet"}, {"_Sheet_f7_0", "_Sheet_f7"}, {"_Sheet_f7_1", "_Sheet_f7"}}));
}

TEST(JovFaceVisitorPDF3DModels, AngleAtTime)
{
    typedef std::vector<std::pair<double, double>> Samples;
    struct Case
    {
        Samples samples;
        double t;
        double angle;
    };
    const Samples three{{0.0, 0.0}, {0.5, 90.0}, {1.0, 45.0}};
    // No samples give 0 and a single sample holds everywhere. Before the first sample its angle is
    // held, so t = -1 gives 0 and not -180. Inside a segment the angle is linear: t = 0.75 gives
    // 90 + 0.5 * (45 - 90) = 67.5. At t = 1.5 the same segment runs on: 90 + 2 * (45 - 90) = 0.
    // Where two samples share a time, the earlier one wins, giving 20.
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{{0.2, 30.0}}, 0.9, 30.0},
        {three, -1.0, 0.0},
        {three, 0.0, 0.0},
        {three, 0.25, 45.0},
        {three, 0.5, 90.0},
        {three, 0.75, 67.5},
        {three, 1.0, 45.0},
        // Beyond the last sample the last segment goes on, it does not hold 45.
        {three, 1.5, 0.0},
        {{{0.0, 10.0}, {0.5, 20.0}, {0.5, 40.0}}, 0.5, 20.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PDF3DExport::JovFaceVisitorPDF3DModels::AngleAtTime(c.samples, c.t), c.angle, 1e-12)
            << "t = " << c.t << ", " << c.samples.size() << " samples";
}

TEST(AssemblySceneBuilder, OneMaterialAndTexturePerSide)
{
    SceneDesign design;
    JovEntities::JovShapeFoldable* board = design.AddBoard("Flap");
    board->SetTexture(CGAL::eSide::EXTERIOR, new PDF3DTest::PixelMulti(2, 1, {0xFF102030u, 0x80A0B0C0u}));
    design.Place(board, "Left");
    design.Place(board, "Right");
    const PDF3DIntermediateScene& scene = design.Build();

    // The same board is placed twice, yet the count stays at three for both solids together,
    // because materials belong to the shape and not to its placement.
    EXPECT_EQ(scene.GetNoMaterials(), 3u);
    for (const char* part : {"_f1_0", "_f1_1", "_f1_2", "_f2_3"})
        EXPECT_EQ(design.Model(std::string("_Left") + part).GetMaterial(),
                  design.Model(std::string("_Right") + part).GetMaterial())
            << part;
    EXPECT_NE(design.Model("_Left_f1_0").GetMaterial(), design.Model("_Left_f1_1").GetMaterial());
    // The fold edges take the exterior's material; only the exterior is textured.
    EXPECT_EQ(design.Model("_Left_f1_3").GetMaterial(), design.Model("_Left_f1_1").GetMaterial());
    EXPECT_TRUE(design.Model("_Left_f1_1").HasTexture());
    // Pixels are shared across solids and also across faces: f1 on the left and f2 on the right
    // use one buffer.
    EXPECT_TRUE(design.Model("_Left_f1_1").GetTexture().SharesPixelsWith(design.Model("_Right_f2_1").GetTexture()));
    EXPECT_EQ(design.Model("_Left_f1_1").GetTextureMode(), 1);
    EXPECT_FALSE(design.Model("_Left_f1_0").HasTexture());
    EXPECT_TRUE(design.Model("_Left_f1_0").GetTextureCoordinates().empty());
    EXPECT_FALSE(design.Model("_Left_f1_3").HasTexture()) << "fold edges carry coordinates only";
    // Cache keys are the shape's id and the side, where 1 is the exterior.
    EXPECT_TRUE(design.builder.HasTexture({board->GetId(), 1}));
    EXPECT_FALSE(design.builder.HasTexture({board->GetId(), 0}));
    EXPECT_EQ(scene.Check(), "");

    PDF3DExport::JovFaceVisitorPDF3DModels visitor(&design.builder, nullptr, -1, "");
    visitor.SetShape(board);
    // The visitor throws for a side that has no texture, unlike the builder's GetTexture, which
    // returns an empty one for an unknown key.
    EXPECT_THROW(visitor.GetTexture(0), std::runtime_error);
}

TEST(AssemblySceneBuilder, MaterialsOfOtherShapeKinds)
{
    using JovEntities::JovMaterial;
    SceneDesign design;
    JovEntities::JovShapeTessellated* lid = design.AddFacet("Lid");
    lid->SetMaterial(JovMaterial(JovMaterial::GOLD));
    // Gold as well, but never placed, so Build caches no material for it and the later request
    // falls through to the default.
    JovEntities::JovShapeTessellated* spare = design.AddFacet("Spare");
    spare->SetMaterial(JovMaterial(JovMaterial::GOLD));
    design.Place(lid, "Box");
    design.Build();

    // Its own material was cached before the mesh model asked for it.
    const PDF3DMaterial* own = design.Model("_Box_Lid").GetMaterial();
    ASSERT_NE(own, nullptr);
    // A MaterialColors row holds ambient from index 0, diffuse from 4, specular from 8 and
    // shininess at 12, so index 4 is the first diffuse component.
    EXPECT_FLOAT_EQ(static_cast<float>(own->GetDiffuse()[0]), JovMaterial::MaterialColors[JovMaterial::GOLD][4]);
    EXPECT_EQ(design.builder.GetMaterial(lid, 0), own);

    // Asked without a cached one, a shape that is neither a board nor an asset gets light grey.
    const PDF3DMaterial* grey = design.builder.GetMaterial(spare, 0);
    const float* row = JovMaterial::MaterialColors[JovMaterial::LIGHT_GREY];
    EXPECT_FLOAT_EQ(static_cast<float>(grey->GetAmbient()[0]), row[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(grey->GetDiffuse()[1]), row[5]);
    EXPECT_FLOAT_EQ(static_cast<float>(grey->GetSpecular()[2]), row[10]);
    EXPECT_FLOAT_EQ(static_cast<float>(grey->GetShininess()), row[12]);
    // The default is cached by the first request, so a second one returns the same pointer.
    EXPECT_EQ(design.builder.GetMaterial(spare, 0), grey);
}

TEST(AssemblySceneBuilder, TextureCacheKeepsTheFirstAndFillsMissingKeys)
{
    SceneDesign design;
    const unsigned char a[4] = {1, 2, 3, 4};
    const unsigned char b[4] = {5, 6, 7, 8};
    EXPECT_FALSE(design.builder.HasTexture({3, 1}));
    // Asking for an unknown key stores an empty texture under it. HasTexture therefore reports
    // that a key is present, not that it has pixels, and it has to be checked before this call to
    // see false.
    EXPECT_TRUE(design.builder.GetTexture({3, 1}).IsEmpty());
    EXPECT_TRUE(design.builder.HasTexture({3, 1}));

    design.builder.AddTexture({4, 0}, PDF3DTexture(1, 1, a, 4, 4, 0.85, 1));
    // A second texture under the same key is ignored, so the pixels stay those of a.
    design.builder.AddTexture({4, 0}, PDF3DTexture(1, 1, b, 4, 4, 0.85, 1));
    EXPECT_EQ(design.builder.GetTexture({4, 0}).GetPixels(), std::vector<unsigned char>(a, a + 4));
    // These two keys each differ from {4, 0} in one half, so both the id and the side must take
    // part in the lookup.
    EXPECT_FALSE(design.builder.HasTexture({4, 1}));
    EXPECT_FALSE(design.builder.HasTexture({5, 0}));
}

TEST(AssemblySceneBuilder, SettersAndFrozenTime)
{
    {
        SceneDesign design;
        // The listener is attached before the setters here because they report at the moment they
        // are called.
        design.builder.SetListener(&design.listener);
        design.builder.SetFreezed(1);
        design.builder.SetDuration(15.0f);
        // Compares the whole list: once a step is frozen, SetDuration stores its value but reports
        // nothing.
        EXPECT_EQ(design.listener.infos, std::vector<std::string>{"Freezed at step : 1"});
        design.Place(design.AddFacet("Lid"), "Box");
        EXPECT_DOUBLE_EQ(design.builder.freezeTime(), 1.0);
        EXPECT_DOUBLE_EQ(design.builder.GetDuration(), 15.0);
    }
    {
        SceneDesign design;
        design.builder.SetListener(&design.listener);
        design.builder.SetFreezed(-1);
        design.builder.SetDuration(7.5f);
        EXPECT_EQ(design.listener.infos, std::vector<std::string>{"Animation duration : 7.5"});
        // With -1 there is no frozen step, so asking for its time throws.
        EXPECT_THROW(design.builder.freezeTime(), std::runtime_error);
    }
    {
        // Attached after the setters, as the program does: nothing is said.
        SceneDesign design;
        design.builder.SetFreezed(0);
        design.builder.SetDuration(15.0f);
        EXPECT_TRUE(design.listener.infos.empty());
        // The third argument is null here. freezeTime then throws even with a step set, while
        // ProcessAssembly returns quietly and adds no models.
        PDF3DExport::AssemblySceneBuilder unloaded(&design.scene, &design.animation, nullptr, 0);
        unloaded.SetFreezed(0);
        EXPECT_THROW(unloaded.freezeTime(), std::runtime_error);
        unloaded.ProcessAssembly();
        EXPECT_EQ(design.scene.GetNoModels(), 0u);
    }
}

TEST(AssemblySceneBuilder, TexturesReachTheSceneAsBlueGreenRedAlpha)
{
    SceneDesign design;
    JovEntities::JovShapeFoldable* board = design.AddBoard("Flap");
    // Each pixel is a 32-bit number with alpha in the top byte, then red, green and blue.
    // 0xFF102030 must come out as the bytes 30 20 10 FF.
    board->SetTexture(CGAL::eSide::EXTERIOR, new PDF3DTest::PixelMulti(2, 1, {0xFF102030u, 0x80A0B0C0u}));
    design.Place(board, "Box");
    design.Build();
    const PDF3DTexture& texture = design.Model("_Box_f1_1").GetTexture();
    EXPECT_EQ(texture.GetWidth(), 2u);
    EXPECT_EQ(texture.GetHeight(), 1u);
    EXPECT_EQ(texture.GetPixels(), (std::vector<unsigned char>{0x30, 0x20, 0x10, 0xFF, 0xC0, 0xB0, 0xA0, 0x80}));
    EXPECT_EQ(texture.GetComponents(), 4);
    EXPECT_EQ(texture.GetCompressionKind(), 4);
    // The quality passes through a float, and 0.85f widened to double is not equal to 0.85, so the
    // expected value takes the same route.
    EXPECT_DOUBLE_EQ(texture.GetQuality(), static_cast<double>(0.85f));
    EXPECT_EQ(texture.GetCompressed(), 1);
    // Texture coordinates one per vertex, indexed 0 .. n-1.
    const PDF3DModel& outside = design.Model("_Box_f1_1");
    // Two values per vertex, so 4 vertices need 8 coordinates.
    ASSERT_EQ(outside.GetTextureCoordinates().size(), 2 * outside.GetNoVertices());
    for (std::size_t i = 0; i < outside.GetNoVertices(); ++i)
        EXPECT_EQ(outside.GetTextureCoordinateIndices()[i], static_cast<int32_t>(i));
}
