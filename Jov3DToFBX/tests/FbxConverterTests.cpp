/*
 * Runs the FBX converter as a separate program on a sample carton and checks its exit status, its
 * messages and the files it leaves. The fixture saves the carton with and without a print, and the
 * tests pass those designs or altered copies to the program. Results are judged from outside: by
 * the report of the assimp tool, by the OBJ converter given the same options, and by a Python
 * script that walks the binary records. The helpers between fixture and tests turn these reports
 * and the ASCII file into trees, lists and sets that can be compared.
 */
#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace
{
using SampleCarton::CartonSample;
namespace fs = std::filesystem;

struct FbxConverter : ::testing::Test
{
    // The order matters: the plain design is saved before ApplyPrint changes the shared document,
    // and the texture factory is set before any image is handled.
    FbxConverter()
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        design = (dir.Path() / "carton.des3").string();
        plainDesign = (dir.Path() / "plain.des3").string();
        document = CartonSample::BuildDocument();
        std::string error;
        EXPECT_TRUE(CartonSample::Save(*document, plainDesign, error)) << error;
        const std::string print = (dir.Path() / "print.png").string();
        EXPECT_TRUE(CartonSample::WritePrint(print));
        EXPECT_TRUE(CartonSample::ApplyPrint(*document, print));
        EXPECT_TRUE(CartonSample::Save(*document, design, error)) << error;
        fs::create_directories(dir.Path() / "out");
    }
    // The document and the textures it was given go first, while the factory is still set.
    ~FbxConverter() override
    {
        document.reset();
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    }

    // Puts the program's name in front of the arguments, runs it and returns its exit status; what
    // it printed is left in output for the failure messages.
    static int Run(const char* program, const std::vector<std::string>& args, std::string& output)
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        return TestSupport::RunProcess(argv, output);
    }
    int Fbx(const std::vector<std::string>& args, std::string& output) { return Run(JOV_FBX_PROGRAM, args, output); }

    fs::path Out(const std::string& name) const { return dir.Path() / "out" / name; }

    // Members are destroyed in reverse order, so being declared first keeps the folder in place
    // until the others are gone.
    TestSupport::ScopedTempDir dir;
    std::string design;
    std::string plainDesign;
    std::unique_ptr<JovEntities::JovFactory> document;
};

// Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The node tree `assimp info -v` draws: each node's parent, depth and whether it holds a mesh.
struct NodeTree
{
    struct Node
    {
        std::string parent;
        int depth = 0;
        bool hasMesh = false;
    };
    // Keyed by name alone: if two nodes shared a name the later one would replace the earlier
    // here, while order would list the name twice.
    std::map<std::string, Node> nodes;
    std::vector<std::string> order;

    std::vector<std::string> Children(const std::string& name) const
    {
        std::vector<std::string> out;
        // Going through order rather than the map returns the children as the report draws them,
        // not alphabetically. A node bearing its parent's own name is left out.
        for (const std::string& n : order)
            if (nodes.at(n).parent == name && n != name)
                out.push_back(n);
        return out;
    }
};

// Rebuilds the tree from the indentation of the drawing. The stack holds the names from the root
// down to the latest node, so a line's depth alone tells its parent.
NodeTree ParseTree(const std::string& report)
{
    NodeTree tree;
    const size_t start = report.find("Node hierarchy:");
    // Without the heading the tree stays empty, which callers test through order before they use
    // it.
    if (start == std::string::npos)
        return tree;
    std::istringstream lines(report.substr(start));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> stack;
    while (std::getline(lines, line) && !line.empty())
    {
        // The drawing before the name takes two characters per level (UTF-8 box characters).
        const size_t mark = line.find("\xe2\x95\xb4");
        // Below the root, a line without its mark is the transform of the node above it.
        if (mark == std::string::npos && !tree.order.empty())
            continue;
        size_t nameAt = 0;
        int depth = 0;
        if (mark != std::string::npos)
        {
            // The name starts after the three bytes of the mark.
            nameAt = mark + 3;
            int characters = 0;
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. A prefix
            // of four characters, mark included, thus gives depth 2 however many bytes it takes.
            for (size_t i = 0; i < nameAt; ++i)
                characters += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
            depth = characters / 2;
        }
        std::string name = line.substr(nameAt);
        const size_t meshAt = name.find(" (mesh");
        NodeTree::Node node;
        node.hasMesh = meshAt != std::string::npos;
        // When the node has no mesh note, meshAt is npos and substr keeps the whole name.
        name = name.substr(0, meshAt);
        // Cuts the stack back to the node's ancestors. With RootNode, carton and a face on it, a
        // line of depth 2 leaves RootNode and carton, so carton becomes the parent; the name is
        // then pushed for lines deeper still.
        stack.resize(static_cast<size_t>(depth));
        node.depth = depth;
        node.parent = depth > 0 ? stack.back() : "";
        stack.push_back(name);
        tree.nodes[name] = node;
        tree.order.push_back(name);
    }
    return tree;
}

// Mesh names by index, as `assimp info` lists them.
std::vector<std::string> MeshNames(const std::string& report)
{
    std::vector<std::string> names;
    // Matches an indented index followed by the name in parentheses, a colon and an opening
    // bracket, and captures the name.
    const std::regex entry(R"(^\s+\d+ \(([^)]*)\): \[)");
    // If the heading is missing, find returns npos; min turns that into the report's size, so
    // substr yields an empty string instead of throwing.
    std::istringstream lines(report.substr(std::min(report.size(), report.find("Meshes:  (name)"))));
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch m;
        // Lines ahead of the first entry are passed over, and the first one after the list that
        // does not match ends it, so later tables of the report cannot add names.
        if (std::regex_search(line, m, entry))
            names.push_back(m[1]);
        else if (!names.empty())
            break;
    }
    return names;
}

// The ASCII file's geometries in writing order: whether each carries texture coordinates.
std::vector<bool> GeometryHasUv(const std::string& text)
{
    std::vector<bool> out;
    const std::string marker = "\n\tGeometry: ";
    for (size_t at = text.find(marker); at != std::string::npos;)
    {
        // The end of the header line shows that there is text left to search; without it the loop
        // finishes after this geometry.
        const size_t next = text.find("\n\t", at + marker.size());
        // An object closes with a brace behind exactly one tab. Braces of nested lists stand
        // behind more tabs and do not match.
        size_t end = text.find("\n\t}", at + 1);
        // A geometry with no closing brace is taken to run to the end of the text.
        const size_t block = end == std::string::npos ? text.size() : end;
        out.push_back(text.substr(at, block - at).find("LayerElementUV:") != std::string::npos);
        at = text.find(marker, next == std::string::npos ? text.size() : block);
    }
    return out;
}

// "<kind> <name>" of every object of the ASCII file, kinds as the binary walker names them.
std::multiset<std::string> AsciiObjects(const std::string& text)
{
    std::multiset<std::string> out;
    const std::regex object("\n\t(Model|Geometry|Material|Texture|Video): [0-9]+, \"[A-Za-z]+::([^\"]*)\"");
    // Names are kept for models and materials alone; a geometry, texture or video becomes its kind
    // and one space. The binary test trims its lines the same way. A multiset keeps repeats, so
    // ten geometries differ from nine.
    for (std::sregex_iterator it(text.begin(), text.end(), object), end; it != end; ++it)
        out.insert((*it)[1].str() + " " + ((*it)[1] == "Model" || (*it)[1] == "Material" ? (*it)[2].str() : ""));
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The length is tested first because the subtraction is unsigned: for "x" and "_ext", 1 - 4
    // would wrap round to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// These endings belong to the meshes given the exterior material, the one side the sample prints.
// Inside and cut edge meshes must not match.
bool TakesExteriorLook(const std::string& mesh)
{
    return EndsWith(mesh, "_ext") || EndsWith(mesh, "_edgef") || EndsWith(mesh, "_edgeff");
}

// The boxes may differ by 0.001 on an axis, which leaves room for numbers rounded on their way
// through text. A failed ASSERT here leaves this helper, not the test that called it.
void ExpectSameBox(const TestSupport::AssimpInfo& a, const TestSupport::AssimpInfo& b, const std::string& what)
{
    ASSERT_TRUE(a.hasBox && b.hasBox) << what << "\n" << a.report << b.report;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(a.minimum[i], b.minimum[i], 1e-3) << what << " axis " << i;
        EXPECT_NEAR(a.maximum[i], b.maximum[i], 1e-3) << what << " axis " << i;
    }
}
} // namespace

TEST_F(FbxConverter, AsciiFileHoldsTheFaceTreeMaterialsAndTexture)
{
    std::string log;
    // The output is named .u3d on purpose: the converter has to replace the ending with that of
    // the format it writes, and leave nothing under the name given.
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("box.u3d").string()}, log), 0) << log;
    EXPECT_FALSE(fs::exists(Out("box.u3d")));
    const fs::path fbx = Out("box.fbx");
    const std::string text = ReadAll(fbx);
    // rfind with position 0 looks at the start of the text only, so this is a test for a prefix.
    ASSERT_EQ(text.rfind("; FBX 7.5.0", 0), 0u) << "not the ASCII writer";

    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(fbx.string(), {"-v"});
    ASSERT_TRUE(info.Read()) << info.report;
    // One material for each side of the board, however many faces share it.
    EXPECT_EQ(info.materials, 3);
    for (const char* side : {"INT", "EXT", "EDGE"})
        EXPECT_NE(info.report.find(std::string("'m_carton_") + side + "'"), std::string::npos) << side;

    // Root, solid, anchored face, then each face under the one it was reached from, every face
    // with its four meshes; cut edges may be empty and keep their node.
    const NodeTree tree = ParseTree(info.report);
    ASSERT_FALSE(tree.order.empty()) << info.report;
    EXPECT_EQ(tree.order.front(), "RootNode");
    EXPECT_EQ(tree.Children("RootNode"), std::vector<std::string>{"carton"});
    const std::vector<std::string> anchored = tree.Children("carton");
    // Must hold before anchored[0] is read below.
    ASSERT_EQ(anchored.size(), 1u);
    const std::regex faceName("f_carton_[0-9]+");
    EXPECT_TRUE(std::regex_match(anchored[0], faceName)) << anchored[0];
    int faces = 0;
    for (const std::string& name : tree.order)
    {
        if (!std::regex_match(name, faceName))
            continue;
        ++faces;
        const NodeTree::Node& node = tree.nodes.at(name);
        // A face hangs from the solid or from another face; a node left directly under the root
        // would fail here.
        EXPECT_TRUE(node.parent == "carton" || std::regex_match(node.parent, faceName))
            << name << " under " << node.parent;
        for (const char* suffix : {"_int", "_ext", "_edgec", "_edgef"})
        {
            const auto mesh = tree.nodes.find(name + suffix);
            // Stops the test when the node is missing, since the next line reads through the
            // iterator.
            ASSERT_NE(mesh, tree.nodes.end()) << name << suffix;
            EXPECT_EQ(mesh->second.parent, name);
        }
        EXPECT_TRUE(tree.nodes.at(name + "_ext").hasMesh) << name;
        // The rounded band of the fold it was reached over, as every static format writes it.
        EXPECT_EQ(tree.nodes.count(name + "_edgeff"), node.parent == "carton" ? 0u : 1u) << name;
    }
    // Shows that the loop really met faces; with a pattern that matched nothing, its checks would
    // pass unseen.
    EXPECT_GT(faces, 2);

    // Texture coordinates on exactly the meshes of the printed outside.
    const std::vector<std::string> meshes = MeshNames(info.report);
    const std::vector<bool> uv = GeometryHasUv(text);
    // The two lists are paired by position below, so they must be equally long. The mesh count
    // from the report also rules out that both parsers came back empty.
    ASSERT_EQ(meshes.size(), uv.size());
    ASSERT_EQ(static_cast<long long>(meshes.size()), info.meshes);
    for (size_t k = 0; k < meshes.size(); ++k)
        EXPECT_EQ(uv[k], TakesExteriorLook(meshes[k])) << meshes[k];

    // The one image, in the image folder, named relative to the file, and decoding.
    const std::regex file("RelativeFilename: \"([^\"]+)\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, file));
    // Folder and image take their names from the output file: box.fbx gives the folder box and an
    // image beginning with box_fbx, followed by shape and side.
    EXPECT_EQ(m[1].str(), "box/box_fbx_carton_EXT.png");
    JovImageStoreGdiplus store;
    // Loading the image proves more than its existence would: a truncated file would be there but
    // not decode.
    const std::unique_ptr<const JovEntities::JovImage> decoded(store.LoadFromFile(Out(m[1].str()).string()));
    EXPECT_NE(decoded, nullptr);

    // Without the print: no texture coordinates, no image, the same geometry.
    ASSERT_EQ(Fbx({"-i", plainDesign, "-o", Out("plain.fbx").string()}, log), 0) << log;
    const std::string plainText = ReadAll(Out("plain.fbx"));
    EXPECT_EQ(plainText.find("LayerElementUV:"), std::string::npos);
    EXPECT_EQ(plainText.find("RelativeFilename:"), std::string::npos);
    const TestSupport::AssimpInfo plain = TestSupport::RunAssimpInfo(Out("plain.fbx").string());
    ASSERT_TRUE(plain.Read()) << plain.report;
    // The print changes the look and not the shape, so both designs must give equally many faces.
    EXPECT_EQ(plain.faces, info.faces);
}

// Uses the OBJ converter as the yardstick: for the same time options both programs must put the
// carton in the same place with the same number of faces.
TEST_F(FbxConverter, PlacementMatchesTheObjConverterAtEachTime)
{
    struct Case
    {
        std::vector<std::string> args;
        // Some fold is bent: its rounded band has area (a flat one's is left out).
        bool bent;
    };
    // No option, three frozen steps and a time between steps. At step 0 the carton is flat, the
    // one case in which no rounded band may appear.
    const std::vector<Case> cases = {
        {{}, true}, {{"-f", "0"}, false}, {{"-f", "1"}, true}, {{"-f", "3"}, true}, {{"-t", "0.5"}, true}};
    for (const Case& c : cases)
    {
        std::string label;
        // The options become the label, so a failure tells which case it belongs to.
        for (const std::string& a : c.args)
            label += a + " ";
        std::vector<std::string> fbxArgs{"-i", design, "-o", Out("p.fbx").string(), "-v", "1"};
        std::vector<std::string> objArgs{"-i", design, "-o", Out("p.obj").string()};
        fbxArgs.insert(fbxArgs.end(), c.args.begin(), c.args.end());
        objArgs.insert(objArgs.end(), c.args.begin(), c.args.end());
        std::string log;
        ASSERT_EQ(Fbx(fbxArgs, log), 0) << label << log;
        ASSERT_EQ(Run(JOV_OBJ_PROGRAM, objArgs, log), 0) << label << log;
        const TestSupport::AssimpInfo fbx = TestSupport::RunAssimpInfo(Out("p.fbx").string());
        const TestSupport::AssimpInfo obj = TestSupport::RunAssimpInfo(Out("p.obj").string());
        ASSERT_TRUE(fbx.Read() && obj.Read()) << label << fbx.report << obj.report;
        ExpectSameBox(fbx, obj, label);
        const std::vector<std::string> meshes = MeshNames(fbx.report);
        // An empty band keeps its node but has no entry in the mesh list, so the list tells a bent
        // fold from a flat one, which the node tree could not.
        const bool rounded =
            std::any_of(meshes.begin(), meshes.end(), [](const std::string& n) { return EndsWith(n, "_edgeff"); });
        EXPECT_EQ(rounded, c.bent) << label;
        EXPECT_EQ(fbx.faces, obj.faces) << label;
    }
}

// Exports one step twice, with the face tree and with -r. The meshes must lie in the same place in
// both, whatever node they hang from.
TEST_F(FbxConverter, RootFlagHangsEveryMeshFromTheRootInAssemblyCoordinates)
{
    std::string log;
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("tree.fbx").string(), "-f", "2"}, log), 0) << log;
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("flat.fbx").string(), "-f", "2", "-r"}, log), 0) << log;
    const TestSupport::AssimpInfo tree = TestSupport::RunAssimpInfo(Out("tree.fbx").string(), {"-v"});
    const TestSupport::AssimpInfo flat = TestSupport::RunAssimpInfo(Out("flat.fbx").string(), {"-v"});
    ASSERT_TRUE(tree.Read() && flat.Read()) << tree.report << flat.report;
    // With the flag the placement must be in the points themselves, as no node is left to carry
    // it. Equal boxes show that it was neither lost nor applied twice.
    ExpectSameBox(flat, tree, "root flag");
    EXPECT_EQ(flat.meshes, tree.meshes);

    const NodeTree nodes = ParseTree(flat.report);
    ASSERT_FALSE(nodes.order.empty()) << flat.report;
    // Holds both when the solid has no node and when its node has no children.
    EXPECT_TRUE(nodes.Children("carton").empty());
    const std::regex meshName("f_carton_[0-9]+_(int|ext|edgec|edgef|edgeff)");
    int meshNodes = 0;
    for (const std::string& name : nodes.order)
    {
        if (name == "RootNode" || name == "carton")
            continue;
        EXPECT_TRUE(std::regex_match(name, meshName)) << "no face nodes: " << name;
        EXPECT_EQ(nodes.nodes.at(name).parent, "RootNode") << name;
        ++meshNodes;
    }
    // There may be more nodes than meshes, because an empty mesh keeps its node.
    EXPECT_GE(meshNodes, flat.meshes);
}

// Compares the two writers object by object at the same frozen step; the order in which they write
// does not matter.
TEST_F(FbxConverter, BinaryFileHoldsTheObjectsOfTheAsciiFile)
{
    std::string log;
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("a.fbx").string(), "-v", "1", "-f", "1"}, log), 0) << log;
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("b.fbx").string(), "-v", "0", "-f", "1"}, log), 0) << log;
    std::string walked;
    ASSERT_EQ(TestSupport::RunProcess({"python3", JOV_FBX_WALKER, Out("b.fbx").string()}, walked), 0) << walked;
    std::istringstream lines(walked);
    std::string line;
    std::getline(lines, line);
    // The walker prints the file's version first, so this line has to be taken off before the
    // objects are read.
    EXPECT_EQ(line, "version 7400");
    std::multiset<std::string> binary;
    // Lines of other kinds are cut at the first space and given one back, so a geometry becomes
    // "Geometry " as in AsciiObjects.
    while (std::getline(lines, line))
        if (line.rfind("Model ", 0) == 0 || line.rfind("Material ", 0) == 0)
            binary.insert(line);
        else
            binary.insert(line.substr(0, line.find(' ')) + " ");
    const std::multiset<std::string> ascii = AsciiObjects(ReadAll(Out("a.fbx")));
    EXPECT_EQ(binary, ascii);
    // These counts make sure that the equality above did not come from two empty sets.
    EXPECT_EQ(ascii.count("Material m_carton_EXT"), 1u);
    EXPECT_EQ(ascii.count("Texture "), 1u);
    EXPECT_GT(ascii.count("Geometry "), 10u);
}

// Assimp reads the binary file as it reads the ASCII one: the same meshes, faces, vertices and
// extent, frozen and animated, and the walker finds every nested list closed by its null record.
TEST_F(FbxConverter, BinaryFileReadsBackAsTheAsciiFile)
{
    // Covers the animated export with -1, the flat carton at step 0 and a folded one at step 3.
    for (const char* freeze : {"-1", "0", "3"})
    {
        std::string log;
        // Puts the step into the file names, as in f0a.fbx and f0b.fbx, so that a failed export
        // cannot be hidden by a file of an earlier round.
        const std::string stem = std::string("f") + freeze;
        ASSERT_EQ(Fbx({"-i", design, "-o", Out(stem + "a.fbx").string(), "-v", "1", "-f", freeze}, log), 0) << log;
        ASSERT_EQ(Fbx({"-i", design, "-o", Out(stem + "b.fbx").string(), "-v", "0", "-f", freeze}, log), 0) << log;
        const TestSupport::AssimpInfo ascii = TestSupport::RunAssimpInfo(Out(stem + "a.fbx").string());
        const TestSupport::AssimpInfo binary = TestSupport::RunAssimpInfo(Out(stem + "b.fbx").string());
        ASSERT_TRUE(ascii.Read()) << ascii.report;
        ASSERT_TRUE(binary.Read()) << freeze << binary.report;
        EXPECT_EQ(binary.meshes, ascii.meshes) << freeze;
        EXPECT_EQ(binary.faces, ascii.faces) << freeze;
        EXPECT_EQ(binary.vertices, ascii.vertices) << freeze;
        EXPECT_EQ(binary.materials, ascii.materials) << freeze;
        // The limits compared below mean something only if both reports gave a box.
        ASSERT_TRUE(binary.hasBox && ascii.hasBox) << binary.report;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(binary.minimum[k], ascii.minimum[k], 1e-3) << freeze;
            EXPECT_NEAR(binary.maximum[k], ascii.maximum[k], 1e-3) << freeze;
        }
        std::string walked;
        // An independent check of the record structure, since a reader may accept a file whose
        // lists are not closed as they should be.
        EXPECT_EQ(
            TestSupport::RunProcess({"python3", JOV_FBX_WALKER, "--strict", Out(stem + "b.fbx").string()}, walked), 0)
            << walked;
    }
}

TEST_F(FbxConverter, WriterIndexChoosesTheFileAndItsName)
{
    struct Case
    {
        const char* format;
        int status;
        const char* written;
    };
    // -1 takes the ASCII writer; listed formats without a writer fail; an index past the list (0
    // to 16) is refused as a usage error that names it.
    const std::vector<Case> cases = {{nullptr, 0, "x.fbx"}, {"-1", 0, "x.fbx"}, {"17", 2, nullptr}, {"99", 2, nullptr},
                                     {"-2", 2, nullptr},    {"0", 0, "x.fbx"},  {"7", 0, "x.obj"},  {"8", 0, "x.dae"},
                                     {"9", 1, nullptr},     {"2", 1, nullptr},  {"6", 1, nullptr}};
    for (const Case& c : cases)
    {
        const std::string label = c.format ? c.format : "none";
        // A folder for each case, so that the listing below shows only what this run wrote.
        const fs::path folder = dir.Path() / ("v" + label);
        fs::create_directories(folder);
        std::vector<std::string> args{"-i", design, "-o", (folder / "x.u3d").string()};
        if (c.format)
            args.insert(args.end(), {"-v", c.format});
        std::string log;
        EXPECT_EQ(Fbx(args, log), c.status) << label << log;
        std::vector<std::string> files;
        // Folders are passed over: the image folder is expected next to the file and is not
        // counted as output here.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().filename().string());
        if (c.written == nullptr)
        {
            EXPECT_TRUE(files.empty()) << label;
            // Status 2 is a usage error that repeats the refused value, so 17 gives a message
            // ending in "not 17". Status 1 means that the index is in the list but has no writer.
            const std::string says = c.status == 2 ? "Error: the option '--format' takes -1 (FBX ascii) or a format "
                                                     "index from 0 to 16, not " +
                                                         label + "\n"
                                                   : "No writer for format index";
            EXPECT_NE(log.find(says), std::string::npos) << label << log;
            continue;
        }
        EXPECT_NE(std::find(files.begin(), files.end(), c.written), files.end()) << label;
        // Temporary files are recognised by a leading dot; a successful export must have renamed
        // or removed them.
        EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) { return f[0] == '.'; }), 0)
            << label << ": a temporary was left";
        if (label == "7")
        {
            // The OBJ writer makes two files, and the material library has to be put in place
            // along with the main one.
            EXPECT_NE(std::find(files.begin(), files.end(), "x.mtl"), files.end()) << "the OBJ's library";
        }
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo((folder / c.written).string());
        // Reading the file back shows that its content fits the ending it was given, whichever
        // writer was chosen.
        EXPECT_TRUE(info.Read()) << label << info.report;
        EXPECT_GT(info.faces, 0) << label;
    }
}

// --open hands the written file to the desktop's handler; one that cannot show it (status 3: no
// program for the type) or none at all is a warning that names the file, and the export stands.
TEST_F(FbxConverter, OpenSaysWhenNothingCouldOpenTheFile)
{
    const fs::path bin = dir.Path() / "bin";
    fs::create_directories(bin);
    struct Case
    {
        const char* opener; // the script's body; null: no opener on PATH
        const char* warning;
    };
    const Case cases[] = {
        {"printf '%s' \"$1\" > \"${0%/*}/opened\"", nullptr},
        {"echo 'no method available for opening'; exit 3", "xdg-open ended with status 3"},
        {nullptr, "cannot start xdg-open: No such file or directory"},
    };
    for (const Case& c : cases)
    {
        // Clears what the previous case left. The third case needs the opener gone, and the first
        // must not find an old record.
        fs::remove(bin / "xdg-open");
        fs::remove(bin / "opened");
        if (c.opener)
        {
            // The stream is a temporary and closes at the end of this statement, so the script is
            // complete before it is run.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << c.opener << "\n";
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        const fs::path fbx = Out("opened.fbx");
        std::string log;
        // env, called by its full path, narrows PATH to the test's own folder. A desktop opener
        // installed on the machine is therefore not found, and no window opens during the test.
        ASSERT_EQ(TestSupport::RunProcess({"/usr/bin/env", "PATH=" + bin.string(), JOV_FBX_PROGRAM, "-i", design, "-o",
                                           fbx.string(), "--open"},
                                          log),
                  0)
            << log;
        // Must hold in all three cases: the export stands whether or not the file could be shown.
        EXPECT_TRUE(TestSupport::RunAssimpInfo(fbx.string()).Read());
        if (c.warning == nullptr)
        {
            // The script prints without a newline, so the record must equal the path exactly.
            EXPECT_EQ(ReadAll(bin / "opened"), fbx.string());
            EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
            continue;
        }
        EXPECT_NE(log.find("Warning: " + fbx.string() + " was written but could not be opened: " + c.warning),
                  std::string::npos)
            << log;
    }
}

// Checks the exit statuses: 0 for help, 255 without arguments, 2 for an unknown option and 1 for
// an export that fails. A failed export must leave no new file and must not touch an old one.
TEST_F(FbxConverter, FailuresEndWithANonZeroStatus)
{
    std::string log;
    EXPECT_EQ(Fbx({"--help"}, log), 0);
    EXPECT_NE(log.find("Allowed options"), std::string::npos);
    for (const char* option : {"--format", "--root", "--open", "--freeze", "--time"})
        EXPECT_NE(log.find(option), std::string::npos) << option;
    EXPECT_EQ(Fbx({}, log), 255);
    EXPECT_EQ(Fbx({"-i", design, "--unknown"}, log), 2);

    // The image folder's place taken by a file: the folder cannot be made.
    std::ofstream(Out("blocked")) << "x";
    // The images for blocked.fbx belong in a folder named blocked, the name the file above has
    // taken.
    EXPECT_EQ(Fbx({"-i", design, "-o", Out("blocked.fbx").string()}, log), 1) << log;
    EXPECT_FALSE(fs::exists(Out("blocked.fbx")));

    // An image that cannot take its place (a folder in the way) fails the export, which names
    // it and writes nothing.
    fs::create_directories(Out("img") / "img_fbx_carton_EXT.png");
    EXPECT_EQ(Fbx({"-i", design, "-o", Out("img.fbx").string()}, log), 1) << log;
    // The message must carry the image's full path and the system's reason, so that the user can
    // find what is in the way.
    EXPECT_NE(log.find("cannot replace " + (Out("img") / "img_fbx_carton_EXT.png").string() + ": Is a directory"),
              std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(Out("img.fbx")));

    // A good file stays as it was when the next export cannot write.
    ASSERT_EQ(Fbx({"-i", design, "-o", Out("keep.fbx").string()}, log), 0) << log;
    const std::string good = ReadAll(Out("keep.fbx"));
    // Takes away the image folder that the good export made and puts a file in its place, so the
    // second export fails as blocked.fbx did, this time with an earlier result to protect.
    fs::remove_all(Out("keep"));
    std::ofstream(Out("keep")) << "x";
    EXPECT_EQ(Fbx({"-i", design, "-o", Out("keep.fbx").string()}, log), 1) << log;
    // Byte for byte the same: the failed run neither emptied nor partly rewrote the file.
    EXPECT_EQ(ReadAll(Out("keep.fbx")), good);
}

TEST_F(FbxConverter, AssetSolidKeepsItsNodeWhileTheObjConverterWritesItsMesh)
{
    // A tetrahedron asset placed at (300, 0, 0) beside the carton.
    JovEntities::JovShapeAsset* asset = document->CreateNewShapeAsset("bottle", 0, false);
    auto* mesh = new JovEntities::JovAssetMesh(nullptr);
    const uint32_t dimensions[4] = {0, 0, 0, 0};
    const std::vector<Point_3> points{Point_3(0, 0, 0), Point_3(10, 0, 0), Point_3(0, 20, 0), Point_3(0, 0, 30)};
    // Four points and four triangles, the sizes that the two loops below fill.
    mesh->Allocate(4, 4, dimensions);
    for (uint32_t i = 0; i < 4; ++i)
    {
        mesh->SetPoint(i, points[i]);
        mesh->SetNormal(i, Vector_3(0, 0, 1));
    }
    // Four triangles on four corners close the tetrahedron; they are the 4 added to the carton's
    // face count further down.
    const uint32_t faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (uint32_t f = 0; f < 4; ++f)
        mesh->SetFace(f, JovEntities::JovAssetFace(3, faces[f]));
    mesh->SetMaterialIndex(0);
    asset->AddMesh(mesh);
    asset->AddMaterial(JovEntities::JovMaterial(), nullptr, false, false, false);
    asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
    asset->ResetDims(true);
    // The link moves the solid by 300 along x and leaves the other axes alone.
    document->GetAssemblyById(0)->CreateNewSolid(
        asset, "bottle",
        {JovEntities::JovPositionLink(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(300, 0, 0)), 1.0)});
    const std::string withAsset = (dir.Path() / "asset.des3").string();
    std::string error;
    ASSERT_TRUE(CartonSample::Save(*document, withAsset, error)) << error;

    std::string log;
    // All three exports use step 3, so the carton has the same shape in each and differences come
    // from the asset or the format.
    ASSERT_EQ(Fbx({"-i", withAsset, "-o", Out("asset.fbx").string(), "-f", "3"}, log), 0) << log;
    ASSERT_EQ(Run(JOV_OBJ_PROGRAM, {"-i", withAsset, "-o", Out("asset.obj").string(), "-f", "3"}, log), 0) << log;
    ASSERT_EQ(Run(JOV_OBJ_PROGRAM, {"-i", design, "-o", Out("carton.obj").string(), "-f", "3"}, log), 0) << log;
    const TestSupport::AssimpInfo fbx = TestSupport::RunAssimpInfo(Out("asset.fbx").string(), {"-v"});
    const TestSupport::AssimpInfo obj = TestSupport::RunAssimpInfo(Out("asset.obj").string());
    const TestSupport::AssimpInfo carton = TestSupport::RunAssimpInfo(Out("carton.obj").string());
    ASSERT_TRUE(fbx.Read() && obj.Read() && carton.Read()) << fbx.report << obj.report << carton.report;

    // The OBJ converter writes the asset where the solid stands.
    ASSERT_TRUE(obj.hasBox && carton.hasBox);
    EXPECT_EQ(obj.faces, carton.faces + 4);
    // The corner at x = 10 moved by 300 gives 310, the largest x of the whole assembly.
    EXPECT_NEAR(obj.maximum[0], 310.0, 1e-3);
    // In z and y the asset is not moved, so the limits are the larger of its height 30 and the
    // carton's, and the smaller of 0 and the carton's.
    EXPECT_NEAR(obj.maximum[2], std::max(30.0, carton.maximum[2]), 1e-3);
    EXPECT_NEAR(obj.minimum[1], std::min(0.0, carton.minimum[1]), 1e-3);

    // The FBX file has the asset's node with its mesh under it, where the OBJ file has it.
    const NodeTree tree = ParseTree(fbx.report);
    ASSERT_EQ(tree.nodes.count("bottle"), 1u) << fbx.report;
    EXPECT_EQ(tree.nodes.at("bottle").parent, "RootNode");
    // Must hold before front() is called on the list below.
    ASSERT_EQ(tree.Children("bottle").size(), 1u) << fbx.report;
    EXPECT_TRUE(tree.nodes.at(tree.Children("bottle").front()).hasMesh);
    // Equal face counts and boxes show that the FBX file holds the tetrahedron too, in the place
    // the solid's link gives it.
    EXPECT_EQ(fbx.faces, obj.faces);
    ExpectSameBox(fbx, obj, "asset");
}

TEST_F(FbxConverter, AssemblyWithoutSolidsStillGivesAReadableFile)
{
    JovEntities::JovAssembly* assembly = document->GetAssemblyById(0);
    // The list is asked for again on each pass, so no iterator is held across a removal.
    while (!assembly->GetSolids().empty())
        assembly->RemoveSolid(assembly->GetSolids().front());
    const std::string empty = (dir.Path() / "empty.des3").string();
    std::string error;
    ASSERT_TRUE(CartonSample::Save(*document, empty, error)) << error;
    for (const char* format : {"0", "1"})
    {
        std::string log;
        const fs::path out = Out(std::string("empty") + format + ".fbx");
        ASSERT_EQ(Fbx({"-i", empty, "-o", out.string(), "-v", format}, log), 0) << format << log;
        // For the binary file, format 0, this and the exit status are what is checked; the closer
        // look below is at the ASCII one.
        EXPECT_GT(fs::file_size(out), 0u) << format;
    }
    // Assimp reads back only its ASCII file: the whole of it, braces closed.
    const std::string text = ReadAll(Out("empty1.fbx"));
    // A file cut short would have more opening than closing braces.
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'), std::count(text.begin(), text.end(), '}'));
    std::string report;
    // The status is not tested, just printed with a failure; what counts is that the reader did
    // not run out of text.
    const int status = TestSupport::RunProcess({"assimp", "info", Out("empty1.fbx").string()}, report);
    EXPECT_EQ(report.find("unexpected end of file"), std::string::npos) << status << report;
    EXPECT_NE(text.find("Model::empty"), std::string::npos);
}

TEST_F(FbxConverter, PlacedSolidLandsWhereTheObjConverterPutsIt)
{
    // A quarter turn about z and a move: a transposed or dropped placement shows in the box.
    JovEntities::JovSolid* solid = document->GetAssemblyById(0)->GetSolids().front();
    std::vector<JovEntities::JovPositionLink> positions;
    // Four links with the same placement and the values 0, 1/3, 2/3 and 1, so the solid stands in
    // the same place at whichever step is exported. The matrix sends (x, y, z) to (100 - y, 50 +
    // x, z + 7): the point (10, 0, 0) lands at (100, 60, 7).
    for (int s = 0; s <= 3; ++s)
        positions.emplace_back(Aff_transformation_3(0, -1, 0, 100, 1, 0, 0, 50, 0, 0, 1, 7), s / 3.0);
    solid->SetPositions(positions);
    const std::string placed = (dir.Path() / "placed.des3").string();
    std::string error;
    ASSERT_TRUE(CartonSample::Save(*document, placed, error)) << error;

    std::string log;
    ASSERT_EQ(Run(JOV_OBJ_PROGRAM, {"-i", placed, "-o", Out("placed.obj").string(), "-f", "2"}, log), 0) << log;
    const TestSupport::AssimpInfo obj = TestSupport::RunAssimpInfo(Out("placed.obj").string());
    ASSERT_TRUE(obj.Read()) << obj.report;
    // Covers both ways of carrying a placement: in the solid's node without the flag, and in the
    // points with -r. Both must give the OBJ file's box.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"-r"}})
    {
        std::vector<std::string> args{"-i", placed, "-o", Out("placed.fbx").string(), "-f", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_EQ(Fbx(args, log), 0) << log;
        const TestSupport::AssimpInfo fbx = TestSupport::RunAssimpInfo(Out("placed.fbx").string());
        ASSERT_TRUE(fbx.Read()) << fbx.report;
        ExpectSameBox(fbx, obj, extra.empty() ? "tree" : "root flag");
    }
}
