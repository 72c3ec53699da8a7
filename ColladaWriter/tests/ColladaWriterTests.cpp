/*
 * Builds COLLADA documents through the insert functions, saves them and checks what a reader gets
 * back, first with pugixml, then with xmllint, assimp and a Python script. Small helpers make
 * meshes, look positions and merged geometry. The ColladaDocument fixture starts each of its tests
 * from a loaded skeleton, and ColladaScene puts a complete scene on top of it. Inserts change the
 * live document through root, while most checks see the saved file, so an insert has to come
 * before the save to be noticed. The last test needs no document and checks fold keys and rotation
 * texts.
 */
#include <ColladaWriter/ColladaAnimation.h>
#include <ColladaWriter/ColladaGeometry.h>
#include <ColladaWriter/ColladaMaterial.h>
#include <ColladaWriter/ColladaScene.h>
#include <ColladaWriter/ColladaSkeleton.h>
#include <ColladaWriter/ColladaText.h>
#include <ColladaWriter/JovFaceVisitorCollada.h>

#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Collada::MaterialMesh;
using Collada::TriangleGroup;

// The process under a locale with a decimal comma (locales-all provides it).
class GermanLocale
{
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor. A
    // named locale also becomes the C locale, so printf-style output changes along with the
    // streams. If the system lacks de_DE.UTF-8, the std::locale constructor throws and the test
    // fails at once.
    GermanLocale() : m_previous(std::locale::global(std::locale("de_DE.UTF-8"))) {}
    // Runs also when a failed ASSERT leaves the test early, so the decimal comma does not leak
    // into later tests of the process.
    ~GermanLocale() { std::locale::global(m_previous); }

private:
    std::locale m_previous;
};

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are stored, which the check for the byte order mark
    // relies on. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names of an element's child elements, joined by commas.
std::string ChildNames(const pugi::xml_node& node)
{
    // Text nodes are children too and would add an empty name. The line breaks and indentation of
    // a saved file do not show up, because pugixml's default parsing drops text that is only white
    // space.
    std::string names;
    for (const pugi::xml_node& child : node.children())
        names += (names.empty() ? "" : ",") + std::string(child.name());
    return names;
}

// If several nodes match, the first in document order counts. A path without a match gives a null
// node whose text is "", so a missing element shows up as a failed comparison and not as a crash.
std::string Text(const pugi::xml_node& node, const char* path) { return node.select_node(path).node().text().get(); }

// Reads up to the first token that is no number and returns what it has by then, so callers check
// the count before they use the values.
std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    // A new stream takes over the global locale, and under GermanLocale it would not read the
    // point as the decimal mark.
    in.imbue(std::locale::classic());
    std::vector<double> numbers;
    double v;
    while (in >> v)
        numbers.push_back(v);
    return numbers;
}

// One face of the unit cube: 4 points, 2 triangles, normals outwards.
void AddCubeFace(std::vector<Point_3>& points, std::vector<Vector_3>& normals, std::vector<JovBasics::Tri_>& tris,
                 int axis, int sign)
{
    // Indices start behind the points already there, so several faces can share one mesh. The
    // second face starts at 4 and, on the positive side, gets the triangles 4 5 6 and 4 6 7.
    const unsigned int base = static_cast<unsigned int>(points.size());
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners)
    {
        double p[3];
        p[axis] = sign > 0 ? 1.0 : 0.0;
        // The corners lie in the plane of the two axes that follow in cyclic order, which keeps
        // the system right-handed for all three axes. Axis 1 on the positive side with corner (1,
        // 0) gives the point (0, 1, 1).
        p[(axis + 1) % 3] = c[0];
        p[(axis + 2) % 3] = c[1];
        points.emplace_back(p[0], p[1], p[2]);
        double n[3] = {0, 0, 0};
        n[axis] = sign;
        normals.emplace_back(n[0], n[1], n[2]);
    }
    // Seen from the positive end of the axis the corners run counter-clockwise. That order suits a
    // normal along +axis; a face at 0 looks the other way and needs the reverse order, or its
    // winding would contradict its normal.
    if (sign > 0)
    {
        tris.emplace_back(base, base + 1, base + 2);
        tris.emplace_back(base, base + 2, base + 3);
    }
    else
    {
        tris.emplace_back(base, base + 2, base + 1);
        tris.emplace_back(base, base + 3, base + 2);
    }
}

// Three faces of the unit cube (axis 0, 1, 2 on the given sides) under one material symbol.
MaterialMesh HalfCube(const std::string& material, int sign)
{
    // Gives 12 points and 6 triangles. Neighbouring faces do not share corners, because a corner
    // needs a different normal in each face. The signs -1 and 1 together make the closed cube with
    // 12 triangles.
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
    std::vector<JovBasics::Tri_> tris;
    for (int axis = 0; axis < 3; ++axis)
        AddCubeFace(points, normals, tris, axis, sign);
    MaterialMesh m;
    m.material = material;
    // The mesh wants both counts up front, which is why points and triangles are collected in
    // vectors first.
    m.mesh.Initialize(static_cast<unsigned int>(points.size()), static_cast<unsigned int>(tris.size()));
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        m.mesh.SetPoint(i, points[i]);
        m.mesh.SetNormal(i, normals[i]);
        // Each run of four points gets (0, 0), (1, 0), (0, 1) and (1, 1) in turn.
        m.mesh.SetTextureCoord(i, Point_2(i % 2, (i / 2) % 2));
    }
    for (unsigned int t = 0; t < tris.size(); ++t)
        m.mesh.SetTriangle(t, tris[t]);
    return m;
}

// Gives each point the normal (0, 0, 1), whichever way the triangles face, and the texture
// coordinate (0, 0) where uv is too short. With no points and no triangles it still makes a mesh
// that carries its material name.
MaterialMesh Mesh(const std::vector<Point_3>& points, const std::vector<JovBasics::Tri_>& tris,
                  const std::string& material, const std::vector<Point_2>& uv = {})
{
    MaterialMesh m;
    m.material = material;
    m.mesh.Initialize(static_cast<unsigned int>(points.size()), static_cast<unsigned int>(tris.size()));
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        m.mesh.SetPoint(i, points[i]);
        m.mesh.SetNormal(i, Vector_3(0, 0, 1));
        m.mesh.SetTextureCoord(i, i < uv.size() ? uv[i] : Point_2(0, 0));
    }
    for (unsigned int t = 0; t < tris.size(); ++t)
        m.mesh.SetTriangle(t, tris[t]);
    return m;
}

// Takes the same two steps for all geometry tests: MergeMeshes fills one set of arrays with one
// triangle group per mesh, then InsertGeometry writes them as a single geometry element. The
// offset acts in the first step.
CXmlNodeWrapper WriteGeometry(const CXmlNodeWrapper& root, const std::string& name,
                              const std::vector<MaterialMesh>& meshes, const Vector_3& offset = Vector_3(0, 0, 0))
{
    std::vector<Point_3> positions;
    std::vector<Vector_3> normals;
    std::vector<Point_2> uv;
    std::vector<TriangleGroup> groups;
    Collada::MergeMeshes(meshes, offset, positions, normals, uv, groups);
    return Collada::InsertGeometry(root, name, positions, normals, uv, groups);
}

Aff_transformation_3 Translation(double x, double y, double z)
{
    return Aff_transformation_3(CGAL::TRANSLATION, Vector_3(x, y, z));
}

// A look position turned by angle (radians) about the axis.
JovEntities::JovLookPosition Look(double width, double cx, double cy, Vector_3 axis, double angle)
{
    JovEntities::JovLookPosition look;
    look.width = width;
    look.centre = Point_2(cx, cy);
    // The axis may have any length except zero, since it is divided by its length here; without
    // that, (1, 2, 3) would not give a unit quaternion.
    axis = axis / std::sqrt(axis.squared_length());
    // A turn by angle a is the quaternion of cos(a/2) and the unit axis times sin(a/2). A quarter
    // turn about x gives about (0.707, 0.707, 0, 0).
    const double s = std::sin(angle / 2);
    look.rotation =
        _3dmath::unitquaternion(_3dmath::quaternion(std::cos(angle / 2), s * axis.x(), s * axis.y(), s * axis.z()));
    return look;
}

// A document fresh from the skeleton, saved and read back for the checks.
class ColladaDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use root
        // without checking it. The root element is fetched only after loading, and a test that
        // loads another skeleton fetches it again.
        ASSERT_TRUE(Collada::LoadSkeleton(document));
        root = CXmlNodeWrapper(document.GetRootElement());
    }

    // The document as a reader sees it in the indented file.
    pugi::xml_node Reload()
    {
        // A second call overwrites this file and loads it into saved again, which makes the nodes
        // from the first call invalid.
        const std::filesystem::path path = dir.Path() / "reload.dae";
        EXPECT_TRUE(document.SaveIndented(path.string()));
        EXPECT_TRUE(saved.load_file(path.c_str()));
        return saved.document_element();
    }

    TestSupport::ScopedTempDir dir;
    CXmlDocumentWrapper document;
    CXmlNodeWrapper root;
    // Owns the tree that the nodes returned by Reload point into, so it is a member and not a
    // local of Reload.
    pugi::xml_document saved;
};

TEST_F(ColladaDocument, TheSkeletonHoldsEveryLibraryInOrderAndEmpty)
{
    const pugi::xml_node collada = Reload();
    EXPECT_STREQ(collada.name(), "COLLADA");
    EXPECT_STREQ(collada.attribute("xmlns").value(), "http://www.collada.org/2005/11/COLLADASchema");
    EXPECT_STREQ(collada.attribute("version").value(), "1.4.1");
    // The joined names cover presence, order and extra elements in one comparison.
    EXPECT_EQ(ChildNames(collada), "asset,library_images,library_materials,library_effects,library_geometries,"
                                   "library_cameras,library_animations,library_visual_scenes,scene");
    EXPECT_EQ(ChildNames(collada.child("asset")), "contributor,unit,up_axis");
    // The attribute gives the length of one unit in metres, so the coordinates are in millimetres.
    EXPECT_STREQ(collada.child("asset").child("unit").attribute("meter").value(), "0.001");
    // The animation element is there from the start but empty; the insert functions put their
    // sources, samplers and channels into it.
    EXPECT_EQ(ChildNames(collada.child("library_animations").child("animation")), "");
    // This one node is the Model node: solid nodes go inside it, a camera node goes in front of
    // it.
    EXPECT_EQ(ChildNames(collada.child("library_visual_scenes").child("visual_scene")), "node");
    EXPECT_STREQ(collada.child("scene").child("instance_visual_scene").attribute("url").value(), "#MainScene");
}

// The number texts, under a locale that prints numbers with a decimal comma.
TEST_F(ColladaDocument, NumberTextsKeepTheirPointUnderAGermanLocale)
{
    // Stays in force until the test ends, so the inserts, the save and the reading back all run
    // under the decimal comma.
    const GermanLocale german;
    WriteGeometry(root, "Quad",
                  {Mesh({Point_3(1, 2, 3), Point_3(0.5, 0, 0), Point_3(0, 1, 0)}, {JovBasics::Tri_(0, 1, 2)}, "m",
                        {Point_2(0.25, 0), Point_2(1, 1), Point_2(0, 0.5)})},
                  Vector_3(0, 0, 2));
    const std::vector<std::pair<double, Aff_transformation_3>> transforms = {
        {0, Aff_transformation_3(CGAL::IDENTITY)}, {0.5, Translation(10, 20, 30)}, {1, Translation(1.5, 0, 0)}};
    // Key times run from 0 to 1 and are stretched by the last argument: 0.5 with 10 becomes the
    // 5.000000 in Lid_input.
    Collada::InsertTransformAnimation(root, "Lid", "Lid/transform", transforms, 10);
    Collada::InsertAngleAnimation(root, "Cube_f1", "Cube/r_1.ANGLE", {{0, 0}, {0.5, 45.5}, {1, 90}}, 10);
    Collada::InsertSolidNode(root, "Box", "Box",
                             JovEntities::JovPosition::FromTransformation(Aff_transformation_3(CGAL::IDENTITY), 0));
    JovEntities::JovMaterial material;
    material.shininess = 0.5f;
    Collada::InsertMaterial(root, "plain", material, false);

    const pugi::xml_node collada = Reload();
    const pugi::xml_node mesh = collada.select_node("library_geometries/geometry/mesh").node();
    // The offset moves positions, not normals; v becomes 1 - v.
    EXPECT_EQ(Text(mesh, "source[1]/float_array"),
              "1.000000 2.000000 5.000000 0.500000 0.000000 2.000000 0.000000 1.000000 2.000000");
    EXPECT_EQ(Text(mesh, "source[2]/float_array"),
              "0.000000 0.000000 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000 1.000000");
    // Only the second value of each pair changes: (0.25, 0) becomes 0.25 1, (1, 1) becomes 1 0,
    // and (0, 0.5) stays as it is.
    EXPECT_EQ(Text(mesh, "source[3]/float_array"), "0.250000 1.000000 1.000000 0.000000 0.000000 0.500000");
    // Every corner has its three indices, and the text ends in a blank.
    EXPECT_EQ(Text(mesh, "triangles/p"), "0 0 0 1 1 1 2 2 2 ");

    // The transform and the angle animation share this one element, so their sources are told
    // apart by id.
    const pugi::xml_node main = collada.select_node("library_animations/animation").node();
    EXPECT_EQ(Text(main, "source[@id='Lid_input']/float_array"), "0.000000 5.000000 10.000000");
    EXPECT_EQ(Text(main, "source[@id='Lid_interpolation']/Name_array"), "LINEAR LINEAR LINEAR");
    const pugi::xml_node output = main.select_node("source[@id='Lid_output']").node();
    // Three keys with 16 matrix values each make 48, and the stride tells a reader to take 16 per
    // key.
    EXPECT_STREQ(output.child("float_array").attribute("count").value(), "48");
    EXPECT_STREQ(output.select_node("technique_common/accessor").node().attribute("stride").value(), "16");
    EXPECT_STREQ(output.select_node("technique_common/accessor/param").node().attribute("type").value(), "float4x4");
    const std::string identity = "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
                                 "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000";
    // Matrices are written row by row, so the translation (10, 20, 30) stands at the end of the
    // first three rows and not in the last row.
    const std::string translated = "1.000000 0.000000 0.000000 10.000000 0.000000 1.000000 0.000000 20.000000 "
                                   "0.000000 0.000000 1.000000 30.000000 0.000000 0.000000 0.000000 1.000000";
    const std::string outputText = output.child("float_array").text().get();
    // Compares the first two of the three matrices; the extra 1 in the length is the blank between
    // them.
    EXPECT_EQ(outputText.substr(0, identity.size() + 1 + translated.size()), identity + " " + translated);
    EXPECT_EQ(Text(main, "source[@id='Cube_f1_output']/float_array"), "0.000000 45.500000 90.000000");
    EXPECT_STREQ(main.select_node("source[@id='Cube_f1_output']/float_array").node().attribute("count").value(), "3");
    EXPECT_EQ(Text(main, "source[@id='Cube_f1_interpolation']/Name_array"), "LINEAR LINEAR LINEAR");

    // The node id is the given id with "n_" in front, the same prefix that animation targets get.
    EXPECT_EQ(Text(collada, "library_visual_scenes/visual_scene/node/node[@id='n_Box']/matrix"), identity);
    EXPECT_EQ(Text(collada, "library_effects/effect/profile_COMMON/technique/phong/shininess/float"), "0.500000");
    const std::string diffuse = Text(collada, "library_effects/effect/profile_COMMON/technique/phong/diffuse/color");
    // The default colour itself is not pinned down here. It is enough that the text has no comma
    // and reads as four numbers.
    EXPECT_EQ(diffuse.find(','), std::string::npos) << diffuse;
    EXPECT_EQ(Numbers(diffuse).size(), 4u) << diffuse;
}

TEST_F(ColladaDocument, ElementsStandInTheOrderOfTheirInsertPositions)
{
    // One point without triangles is enough, since only the order counts. These geometries also
    // serve the two cases on empty triangles at the end of the table.
    for (const char* name : {"first", "second", "third"})
        WriteGeometry(root, name, {Mesh({Point_3(0, 0, 0)}, {}, "m")});
    Collada::InsertAngleAnimation(root, "A", "Cube/r_a.ANGLE", {{0, 0}, {1, 90}}, 1);
    Collada::InsertAngleAnimation(root, "B", "Cube/r_b.ANGLE", {{0, 0}, {1, 45}}, 1);
    const JovEntities::JovPosition origin =
        JovEntities::JovPosition::FromTransformation(Aff_transformation_3(CGAL::IDENTITY), 0);
    Collada::InsertSolidNode(root, "S1", "S1", origin);
    Collada::InsertSolidNode(root, "S2", "S2", origin);
    Collada::InsertCamera(root, "Camera-Camera", Look(100, 0, 0, Vector_3(1, 0, 0), 0));
    JovEntities::JovMaterial material(JovEntities::JovMaterial::GOLD);
    Collada::InsertMaterial(root, "opaque", material, false);
    Collada::InsertMaterial(root, "glass", material, true);

    const pugi::xml_node collada = Reload();
    std::string geometries;
    for (const pugi::xml_node& g : collada.child("library_geometries").children())
        geometries += g.attribute("id").value() + std::string(" ");
    const pugi::xml_node main = collada.select_node("library_animations/animation").node();
    std::string sources;
    for (const pugi::xml_node& s : main.children("source"))
        sources += s.attribute("id").value() + std::string(" ");
    const pugi::xml_node scene = collada.select_node("library_visual_scenes/visual_scene").node();
    const pugi::xml_node effects = collada.child("library_effects");

    // Each case compares two plain texts that are worked out before the loop, so a mismatch is
    // reported under its own name and does not stop the others.
    struct OrderCase
    {
        const char* what;
        std::string actual;
        std::string expected;
    };
    // New geometries go in front, while the other elements keep the order of the calls. COLLADA
    // wants the sources of an animation before its samplers and those before its channels, so the
    // three sources of B have to go in between the sources and the sampler of A. Simply appending
    // B would break that grouping.
    const OrderCase cases[] = {
        {"geometries newest first", geometries, "mesh_third mesh_second mesh_first "},
        {"main after two channels", ChildNames(main),
         "source,source,source,source,source,source,sampler,sampler,channel,channel"},
        {"sources of the first channel first", sources,
         "A_input A_interpolation A_output B_input B_interpolation B_output "},
        {"first channel first", main.child("channel").attribute("source").value(), "#A_sampler"},
        {"channel target", main.child("channel").attribute("target").value(), "n_Cube/r_a.ANGLE"},
        {"sampler inputs", ChildNames(main.child("sampler")), "input,input,input"},
        {"camera node before Model",
         std::string(scene.first_child().attribute("id").value()) + "," + scene.last_child().attribute("id").value(),
         "Camera,Model"},
        {"camera node content", ChildNames(scene.first_child()), "matrix,instance_camera"},
        {"solid nodes in call order", ChildNames(scene.child("node").next_sibling()), "node,node"},
        {"first solid node", scene.last_child().first_child().attribute("id").value(), "n_S1"},
        {"plain phong", ChildNames(effects.first_child().select_node("profile_COMMON/technique/phong").node()),
         "emission,ambient,diffuse,specular,shininess,reflectivity"},
        {"transparent phong", ChildNames(effects.last_child().select_node("profile_COMMON/technique/phong").node()),
         "emission,ambient,diffuse,specular,shininess,reflectivity,transparent,transparency"},
        {"materials in call order",
         std::string(collada.child("library_materials").first_child().attribute("id").value()) + "," +
             collada.child("library_materials").last_child().attribute("id").value(),
         "opaque_ID,glass_ID"},
        {"geometry without triangles", ChildNames(collada.select_node("library_geometries/geometry/mesh").node()),
         "source,source,source,vertices,triangles"},
        {"empty triangles",
         std::string(
             collada.select_node("library_geometries/geometry/mesh/triangles").node().attribute("count").value()) +
             "|" + Text(collada, "library_geometries/geometry/mesh/triangles/p"),
         "0|"},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // A second document counts its channels from zero again.
    CXmlDocumentWrapper second;
    ASSERT_TRUE(Collada::LoadSkeleton(second));
    const CXmlNodeWrapper secondRoot(second.GetRootElement());
    // If the count of channels outlived the first document, these inserts would compute their
    // positions from two channels that this document does not have.
    Collada::InsertAngleAnimation(secondRoot, "C", "Cube/r_c.ANGLE", {{0, 0}}, 1);
    Collada::InsertAngleAnimation(secondRoot, "D", "Cube/r_d.ANGLE", {{0, 0}}, 1);
    const std::filesystem::path path = dir.Path() / "second.dae";
    ASSERT_TRUE(second.Save(path.string()));
    // Uses a pugixml document of its own, because loading into saved would destroy the tree that
    // main still points into for the comparison below.
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_file(path.c_str()));
    const pugi::xml_node secondMain = reread.select_node("COLLADA/library_animations/animation").node();
    EXPECT_EQ(ChildNames(secondMain), ChildNames(main));
    EXPECT_STREQ(secondMain.child("channel").attribute("source").value(), "#C_sampler");
}

TEST_F(ColladaDocument, MergedMeshesReferToTheirOwnPartOfTheArrays)
{
    std::vector<Point_3> positions;
    std::vector<Vector_3> normals;
    std::vector<Point_2> uv;
    std::vector<TriangleGroup> groups;
    const std::vector<Point_3> four = {Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(1, 1, 0), Point_3(0, 1, 0)};
    const std::vector<Point_3> three = {Point_3(0, 0, 1), Point_3(1, 0, 1), Point_3(0, 1, 1)};
    // The third mesh is empty on purpose, to see what merging does with a material that has no
    // geometry.
    Collada::MergeMeshes({Mesh(four, {JovBasics::Tri_(0, 1, 2), JovBasics::Tri_(0, 2, 3)}, "a"),
                          Mesh(three, {JovBasics::Tri_(2, 1, 0)}, "b"), Mesh({}, {}, "c")},
                         Vector_3(0, 0, 0), positions, normals, uv, groups);
    ASSERT_EQ(positions.size(), 7u);
    EXPECT_EQ(normals.size(), 7u);
    EXPECT_EQ(uv.size(), 7u);
    // An ASSERT, because the lines below index into groups and would read past its end if one were
    // missing.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].material, "b");
    ASSERT_EQ(groups[1].triangles.size(), 1u);
    const Collada::TriangleDesc& t = groups[1].triangles[0];
    // The first mesh takes places 0 to 3, so the second starts at 4 and its triangle (2, 1, 0)
    // becomes (6, 5, 4). Positions, normals and texture coordinates shift alike; one corner is
    // checked for each.
    EXPECT_EQ(t.vertexIndices[0], 6u);
    EXPECT_EQ(t.normalIndices[1], 5u);
    EXPECT_EQ(t.texCoordIndices[2], 4u);
    // The empty mesh still gets its group, so groups and meshes match one to one.
    EXPECT_TRUE(groups[2].triangles.empty());
}

TEST_F(ColladaDocument, ATexturedMaterialSamplesItsImage)
{
    JovEntities::JovMaterial material(JovEntities::JovMaterial::DEFAULT);
    for (float& v : material.transpMat)
        v = 1.0f;
    material.transparency = 0.0f;
    // With true as the last argument the effect also gets the elements transparent and
    // transparency, which carry the values 1 and 0 set above unchanged.
    Collada::InsertTexturedMaterial(root, "side", "Box/side.png", material, "side_image", true);
    const pugi::xml_node collada = Reload();
    const pugi::xml_node image = collada.select_node("library_images/image").node();
    EXPECT_STREQ(image.attribute("id").value(), "side_image");
    EXPECT_EQ(Text(image, "init_from"), "Box/side.png");
    const pugi::xml_node profile = collada.select_node("library_effects/effect/profile_COMMON").node();
    // The effect reaches its image through a chain: the diffuse texture names the sampler, the
    // sampler names the surface, and the surface names the image id. The checks follow each link,
    // since one name that does not match leaves the material without its texture. The parameter
    // names have hyphens where the image id has an underscore.
    EXPECT_EQ(ChildNames(profile), "newparam,newparam,technique");
    EXPECT_EQ(Text(profile, "newparam[1]/surface/init_from"), "side_image");
    EXPECT_EQ(Text(profile, "newparam[1]/surface/mipmap_generate"), "0");
    EXPECT_EQ(Text(profile, "newparam[2]/sampler2D/source"), "side-image-surface");
    const pugi::xml_node phong = profile.select_node("technique/phong").node();
    EXPECT_EQ(ChildNames(phong.child("diffuse")), "texture");
    EXPECT_STREQ(phong.child("diffuse").child("texture").attribute("texture").value(), "side-image-sampler");
    EXPECT_STREQ(phong.child("diffuse").child("texture").attribute("texcoord").value(), "UVSET0");
    EXPECT_EQ(Text(phong, "transparent/color"), "1.000000 1.000000 1.000000 1.000000");
    EXPECT_EQ(Text(phong, "transparency/float"), "0.000000");
    EXPECT_STREQ(collada.select_node("library_materials/material/instance_effect").node().attribute("url").value(),
                 "#side_effect");
}

TEST(ColladaWriter, WriterOfADocumentWithoutItsLibrariesRefusesToWriteBlind)
{
    CXmlDocumentWrapper document;
    // The text is well-formed XML and has a root element, so the exceptions below come from the
    // absent libraries and not from loading.
    ASSERT_TRUE(document.LoadFromText("<COLLADA/>"));
    const CXmlNodeWrapper root(document.GetRootElement());
    EXPECT_THROW(WriteGeometry(root, "x", {}), std::logic_error);
    EXPECT_THROW(Collada::InsertAngleAnimation(root, "a", "b", {}, 1), std::logic_error);
}

// Adds the rotation behind the existing children of the node. An animation finds it by its sid:
// "r_a" in the node n_Cube is reached as n_Cube/r_a.ANGLE. The text holds the axis, here x, and
// then the angle in degrees, here 0.
void AppendRotate(CXmlNodeWrapper& node, const char* sid)
{
    CXmlNodeWrapper rotate(node.InsertElementAt(node.GetChildCount(), "rotate"));
    rotate.SetAttribute("sid", sid);
    rotate.SetText("1 0 0 0");
}

// A complete little scene, read back by outside readers.
class ColladaScene : public ColladaDocument
{
protected:
    // Adds to whatever document holds at the moment, so it needs a fresh skeleton each time;
    // called twice on one document it would insert the camera, the cube and the materials again.
    void Build(const JovEntities::JovLookPosition& look)
    {
        // The length is given because the data contains zero bytes, where a plain C string would
        // end. The stream is a temporary and closes at the end of the statement, so the file is
        // complete before an outside reader opens it.
        std::ofstream(dir.Path() / "wood.png", std::ios::binary)
            .write("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
                   "\x01\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\xDA\x63\xFC\xCF"
                   "\xC0\x50\x0F\x00\x04\x85\x01\x80\x84\xA9\x8C\x21\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
                   "\x82",
                   70);
        // What the exporter adds to the asset, which the schema asks for.
        CXmlNodeWrapper asset(root.SelectNode("asset"));
        // Places 1 to 3 lie between contributor and unit. The schema fixes the order of the
        // children of asset, so these cannot simply be appended.
        CXmlNodeWrapper(asset.InsertElementAt(1, "created")).SetText("2026-01-01T00:00:00");
        CXmlNodeWrapper(asset.InsertElementAt(2, "keywords")).SetText("test");
        CXmlNodeWrapper(asset.InsertElementAt(3, "modified")).SetText("2026-01-01T00:00:00");
        Collada::InsertCamera(root, "Camera-Camera", look);
        // Both halves become one geometry with two triangle groups, and their material names are
        // the symbols that the instance binds below.
        WriteGeometry(root, "Cube", {HalfCube("plain", -1), HalfCube("wood", 1)});
        Collada::InsertMaterial(root, "plain", JovEntities::JovMaterial(JovEntities::JovMaterial::RUBY), false);
        Collada::InsertTexturedMaterial(root, "wood", "wood.png", JovEntities::JovMaterial(), "wood_image", false);

        CXmlNodeWrapper cube = Collada::InsertSolidNode(
            root, "Cube", "Cube", JovEntities::JovPosition::FromTransformation(Translation(10, 0, 0), 0));
        AppendRotate(cube, "r_a");
        // The schema wants the transforms of a node first, then its instances, then its child
        // nodes. As each element is appended at the end, the order of these statements has to keep
        // to that.
        CXmlNodeWrapper instance(cube.InsertElementAt(cube.GetChildCount(), "instance_geometry"));
        instance.SetAttribute("url", "#mesh_Cube");
        CXmlNodeWrapper bind(instance.InsertElementAt(0, "bind_material"));
        CXmlNodeWrapper common(bind.InsertElementAt(0, "technique_common"));
        // The symbol repeats the material name of a triangle group, and the target is the id that
        // the material insert makes by adding "_ID".
        for (const char* symbol : {"plain", "wood"})
        {
            CXmlNodeWrapper m(common.InsertElementAt(common.GetChildCount(), "instance_material"));
            m.SetAttribute("symbol", symbol);
            m.SetAttribute("target", "#" + std::string(symbol) + "_ID");
            CXmlNodeWrapper input(m.InsertElementAt(0, "bind_vertex_input"));
            // UVSET0 is the name that the effect's texture asks for. This ties it to the TEXCOORD
            // input with set 0 in the mesh.
            input.SetAttribute("semantic", "UVSET0");
            input.SetAttribute("input_semantic", "TEXCOORD");
            input.SetAttribute("input_set", "0");
        }
        // A face below the solid, folding about its own axis, as the face tree writes it.
        CXmlNodeWrapper face(cube.InsertElementAt(cube.GetChildCount(), "node"));
        face.SetAttribute("id", "n_Cube_f1");
        face.SetAttribute("name", "Cube_f1");
        AppendRotate(face, "r_1");
        Collada::InsertSolidNode(root, "Lid", "Lid",
                                 JovEntities::JovPosition::FromTransformation(Aff_transformation_3(CGAL::IDENTITY), 0));

        // Targets are given without the prefix: Cube_f1/r_1.ANGLE becomes n_Cube_f1/r_1.ANGLE,
        // which is the id set on the face node above.
        Collada::InsertAngleAnimation(root, "Cube_fa", "Cube/r_a.ANGLE", {{0, 0}, {1, 90}}, 4);
        Collada::InsertAngleAnimation(root, "Cube_f1", "Cube_f1/r_1.ANGLE", {{0, 0}, {0.5, 30}, {1, 60}}, 4);
        Collada::InsertTransformAnimation(root, "Lid", "Lid/transform",
                                          {{0, Aff_transformation_3(CGAL::IDENTITY)}, {1, Translation(0, 0, 5)}}, 4);
        path = dir.Path() / "scene.dae";
        ASSERT_TRUE(document.SaveIndented(path.string()));
    }

    // Set at the end of Build, so it is empty until a scene has been built.
    std::filesystem::path path;
};

TEST_F(ColladaScene, OutsideReadersTakeTheWholeScene)
{
    Build(Look(100, 0, 0, Vector_3(1, 0, 0), 0));
    // The saved file starts with the UTF-8 byte order mark.
    EXPECT_EQ(ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");

    std::string lint;
    // Without a schema, xmllint checks only that the XML is well formed; --noout keeps the
    // document itself out of the captured output.
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", path.string()}, lint), 0)
        << "xmllint (libxml2-utils, scripts/setup):\n"
        << lint;

    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(path.string());
    ASSERT_TRUE(info.Read()) << info.report;
    // The cube's six faces of two triangles each; the Lid node has no geometry.
    EXPECT_EQ(info.faces, 12) << info.report;
    EXPECT_EQ(info.materials, 2) << info.report;
    const auto fields = TestSupport::ReportFields(info.report);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Cameras"), 1) << info.report;
    // One channel for each of the three animation inserts in Build: two angles and one matrix.
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Animation Channels"), 3) << info.report;

    std::string output;
    const int status =
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/check_collada.py", path.string()}, output);
    EXPECT_EQ(status, 0) << "python3-collada (scripts/setup) reads the document:\n" << output;
    EXPECT_NE(output.find("valid\n"), std::string::npos) << output;
    // The line break ends the number, so that a count such as 10 does not pass for 1.
    EXPECT_NE(output.find("geometries 1\n"), std::string::npos) << output;
    EXPECT_NE(output.find("materials 2\n"), std::string::npos) << output;
    EXPECT_NE(output.find("images 1\n"), std::string::npos) << output;
    EXPECT_NE(output.find("cameras 1\n"), std::string::npos) << output;
    EXPECT_NE(output.find("bound 1\n"), std::string::npos) << output;
}
// The rows of the matrix assimp gives the node, from its text dump.
std::vector<double> AssimpNodeMatrix(const std::filesystem::path& model, const std::string& node, std::string& report)
{
    // The dump lies beside the model in the temporary folder and is replaced by the next call. Any
    // failure gives an empty list, which the caller notices by the count and explains with report.
    const std::filesystem::path dump = model.parent_path() / "dump.assxml";
    const int status = TestSupport::RunProcess({"assimp", "dump", model.string(), dump.string()}, report);
    if (status != 0)
    {
        report = "assimp dump (assimp-utils, scripts/setup) failed:\n" + report;
        return {};
    }
    pugi::xml_document document;
    if (!document.load_file(dump.c_str()))
        return {};
    // The name goes into the query as it is, so it must not contain a single quote. A node that is
    // not found gives an empty text and so no numbers.
    const std::string query = "//Node[@name='" + node + "']/Matrix4";
    return Numbers(document.select_node(query.c_str()).node().text().get());
}

struct CameraCase
{
    const char* what;
    JovEntities::JovLookPosition look;
    // The whole placement, row by row, where it is plain to see; empty otherwise.
    std::vector<double> exact;
};

TEST_F(ColladaScene, TheCameraStandsWhereTheLookPositionSeesFrom)
{
    // One absolute tolerance for all comparisons, to allow for the rounding in the number texts
    // and in the float view matrix.
    const double eps = 1e-3;
    // A width of 100 puts the camera 400 above its centre, and the centre (20, 10) moves it to
    // (20, -10, 400). The turned cases leave the exact matrix empty and rely on the relations
    // checked in the loop.
    const CameraCase cases[] = {
        // Straight down, the screen's up along +Y.
        {"above the origin", Look(100, 0, 0, Vector_3(1, 0, 0), 0), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 400, 0, 0, 0, 1}},
        // The view's centre is (x, -y) of the look position's, as the 3D view shows it.
        {"above another point",
         Look(100, 20, 10, Vector_3(1, 0, 0), 0),
         {1, 0, 0, 20, 0, 1, 0, -10, 0, 0, 1, 400, 0, 0, 0, 1}},
        {"turned about x", Look(100, 0, 0, Vector_3(1, 0, 0), M_PI / 2), {}},
        {"turned about a slanted axis", Look(50, 0, 0, Vector_3(1, 2, 3), 0.7), {}},
    };
    for (const CameraCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The fixture's skeleton serves only one scene, so each case loads a new one; otherwise
        // the second case would find the first camera still in the document.
        ASSERT_TRUE(Collada::LoadSkeleton(document));
        root = CXmlNodeWrapper(document.GetRootElement());
        Build(c.look);
        std::string report;
        const std::vector<double> m = AssimpNodeMatrix(path, "Camera", report);
        ASSERT_EQ(m.size(), 16u) << report;
        // The 16 values come row by row, so the axes are the columns and the position stands at 3,
        // 7 and 11.
        const auto at = [&](int r, int col) { return m[4 * r + col]; };
        EXPECT_NEAR(at(3, 0), 0, eps);
        EXPECT_NEAR(at(3, 1), 0, eps);
        EXPECT_NEAR(at(3, 2), 0, eps);
        EXPECT_NEAR(at(3, 3), 1, eps);
        // A camera looks along its -Z with its Y up; no scale, no mirror.
        const Vector_3 x(at(0, 0), at(1, 0), at(2, 0)), up(at(0, 1), at(1, 1), at(2, 1));
        // The third column is the camera's +Z, so the viewing direction is its negative.
        const Vector_3 direction(-at(0, 2), -at(1, 2), -at(2, 2));
        const Vector_3 position(at(0, 3), at(1, 3), at(2, 3));
        EXPECT_NEAR(x.squared_length(), 1, eps);
        EXPECT_NEAR(up.squared_length(), 1, eps);
        EXPECT_NEAR(direction.squared_length(), 1, eps);
        EXPECT_NEAR(x * up, 0, eps);
        EXPECT_NEAR(up * direction, 0, eps);
        // With unit axes at right angles the determinant is either 1 or -1, and -1 would mean a
        // mirrored camera.
        EXPECT_NEAR(CGAL::determinant(x, up, -direction), 1, eps);

        // The view: value 4c + r is row r, column c; it takes the eye to its origin, the viewing
        // direction to its +Z and the screen's up to its +Y.
        float v[16];
        c.look.GetMatrix16(v);
        // The weight w is 1 for a point and 0 for a direction, so the translation in v[12] to
        // v[14] moves the eye but not the two directions.
        const auto view = [&](const Vector_3& p, double w) {
            return Vector_3(v[0] * p.x() + v[4] * p.y() + v[8] * p.z() + v[12] * w,
                            v[1] * p.x() + v[5] * p.y() + v[9] * p.z() + v[13] * w,
                            v[2] * p.x() + v[6] * p.y() + v[10] * p.z() + v[14] * w);
        };
        const Vector_3 eye = view(position, 1), ahead = view(direction, 0), screenUp = view(up, 0);
        EXPECT_NEAR(eye.squared_length(), 0, eps) << eye;
        // For a unit direction under a rigid view, a z near 1 leaves next to nothing for x and y,
        // so one component is enough.
        EXPECT_NEAR(ahead.z(), 1, eps) << ahead;
        EXPECT_NEAR(screenUp.y(), 1, eps) << screenUp;

        // The eye stays four widths from the view's centre.
        const Vector_3 centre(c.look.centre.x(), -c.look.centre.y(), 0);
        // For the width 50 of the slanted case, this asks for a distance of 200.
        EXPECT_NEAR(std::sqrt((position - centre).squared_length()), 4 * c.look.width, eps) << position;
        // Runs zero times for the cases without an exact matrix.
        for (std::size_t i = 0; i < c.exact.size(); ++i)
            EXPECT_NEAR(m[i], c.exact[i], eps) << i;
    }
}
} // namespace

// Fold keys in the one-key-per-step form some readers need: each interval split into equal
// steps, the last key kept; rotation texts in six significant digits, "-0" kept.
TEST(ColladaFaceNodes, ResampledKeysAndRotationTexts)
{
    using Keys = std::vector<std::pair<double, double>>;
    using Collada::JovFaceVisitorColladaNode;
    // One interval in 30 steps has 30 + 1 keys. Key j lies at j/30, and its angle is 3j because 90
    // degrees spread over 30 steps make 3 per step.
    const Keys twoKeys = JovFaceVisitorColladaNode::Resample({{0, 0}, {1, 90}}, 30);
    ASSERT_EQ(twoKeys.size(), 31u);
    for (std::size_t j = 0; j < twoKeys.size(); ++j)
    {
        EXPECT_NEAR(twoKeys[j].first, j / 30.0, 1e-12);
        EXPECT_NEAR(twoKeys[j].second, 3.0 * j, 1e-9);
    }
    // Two intervals give 2 * 30 + 1 keys, as the key at 0.5 ends one and starts the next but
    // appears only once.
    EXPECT_EQ(JovFaceVisitorColladaNode::Resample({{0, 0}, {0.5, 90}, {1, 0}}, 30).size(), 61u);
    // A single key has no interval to split and comes back unchanged.
    EXPECT_EQ(JovFaceVisitorColladaNode::Resample({{0.5, 45}}, 30), (Keys{{0.5, 45}}));
    EXPECT_TRUE(JovFaceVisitorColladaNode::Resample({}, 30).empty());

    struct Case
    {
        Vector_3 axis;
        double angle;
        const char* text;
    };
    // Six significant digits round 0.1234567 to 0.123457 and 179.9999999 up to 180, while a value
    // as small as 1e-7 gets an exponent.
    const Case cases[] = {{Vector_3(1, 0, -0.0), 90, "1 0 -0 90"},
                          {Vector_3(0.1234567, -0.5, 1e-7), -12.5, "0.123457 -0.5 1e-07 -12.5"},
                          {Vector_3(0, 1, 0), 179.9999999, "0 1 0 180"}};
    // In force for the loop below, so a text that followed the global locale would show -12,5 in
    // place of -12.5.
    GermanLocale german;
    for (const Case& c : cases)
        EXPECT_EQ(JovFaceVisitorColladaNode::RotationText(c.axis, c.angle), c.text);
}
