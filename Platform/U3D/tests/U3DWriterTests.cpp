// The writer's files read back by the independent decoder in data/u3d_decode.py.
#include <U3D/U3DBitWriter.h>
#include <U3D/U3DWriter.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace
{
// This script is the check on both classes under test: the tests write bytes to a temporary
// directory, run the script on them in a child process and compare the words it prints with the
// values that went in.
const std::string DECODER = JOV_TEST_DATA_DIR "/u3d_decode.py";

// Gives the form in which the tests expect names and strings in the decoder's output: an "x", then
// two lowercase hex digits for each byte, so "ab" becomes "x6162". The prefix keeps an empty
// string visible as the word "x", and a name with spaces stays one word when a line is split.
std::string Hex(const std::string& name)
{
    static const char* digits = "0123456789abcdef";
    std::string hex = "x";
    // The bytes are taken as unsigned: a negative char from a UTF-8 sequence would index before
    // the digits.
    for (unsigned char c : name)
    {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The assertion is fatal only to this function, which must return void for that. A caller carries
// on after a failed write, with the test already marked as failed.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

// The decoder's lines, split into words; fails the test when it does not succeed.
std::vector<std::vector<std::string>> Decode(const std::vector<std::string>& arguments, int expectedStatus = 0)
{
    // The interpreter comes first and the script second, so the caller's arguments start with the
    // decoder's mode, "values" or "scene".
    std::vector<std::string> argv{TestSupport::Python3(), DECODER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    const int status = TestSupport::RunProcess(argv, output);
    // A non-fatal check, because a fatal one cannot stand in a function that returns a value.
    // Callers still get the lines after a mismatch. Passing 1 as the expected status turns the
    // check round: the decoder then has to refuse the input.
    EXPECT_EQ(status, expectedStatus) << output;
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        // The entry is added before the words are read, so a blank line gives an empty vector;
        // ByWord skips those.
        lines.emplace_back();
        for (std::string w; words >> w;)
            lines.back().push_back(w);
    }
    return lines;
}

struct BitCase
{
    const char* what;
    std::string kinds;
    // Writes the values and appends to the second argument the words the decoder must print for
    // them, in the same order.
    std::function<void(U3DBitWriter&, std::vector<std::string>&)> write;
};

// Each case writes with a fresh writer and states the expected words; the decoder then reads the
// bytes by the list of kinds at the same index. Nothing in the bytes is compared directly, so the
// check is that both sides agree on the coding.
TEST(U3DBitWriterTests, ValuesReadBackThroughTheIndependentDecoder)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<BitCase> cases = {
        {"every 8-bit value", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             for (int v = 0; v < 256; ++v)
             {
                 w.WriteU8(static_cast<uint8_t>(v));
                 e.push_back(std::to_string(v));
             }
         }},
        {"extremes of the plain integers", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             // The last value, -1, is read back with the kind u32, so its 32 set bits are expected
             // as 4294967295.
             w.WriteU16(0), w.WriteU16(65535), w.WriteU32(0), w.WriteU32(0xFFFFFFFFu), w.WriteU64(0),
                 w.WriteU64(0xFFFFFFFFFFFFFFFFull), w.WriteI32(-1);
             e = {"0", "65535", "0", "4294967295", "0", "18446744073709551615", "4294967295"};
         }},
        {"negative and special floats", "",
         [inf](U3DBitWriter& w, std::vector<std::string>& e) {
             // The literal 1e-45f rounds to the smallest subnormal float, 2^-149, and
             // 3.4028235e38f is the largest finite one. The expected words show these floats
             // widened to double, hence the many digits. Negative zero must keep its sign.
             for (float f : {-1.5f, -0.0f, inf, -inf, 1e-45f, 3.4028235e38f})
                 w.WriteF32(f);
             e = {"-1.5", "-0.0", "inf", "-inf", "1.401298464324817e-45", "3.4028234663852886e+38"};
         }},
        {"empty and UTF-8 strings", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             // Lengths have to count bytes, not characters: the third string is a single character
             // of three bytes. Comparing in hex keeps the output's text encoding out of the
             // result.
             for (const std::string s : {"", "Boîte pliée", "\xe7\xae\xb1", "a"})
             {
                 w.WriteString(s);
                 e.push_back(Hex(s));
             }
         }},
        {"a long run of one symbol in a dynamic context, past its rescaling", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             for (int i = 0; i < 20000; ++i)
             {
                 w.WriteCompressedU32(1, 7);
                 e.push_back("7");
             }
         }},
        {"dynamic context: escapes, 0 and 2^32-1, mixed with plain values", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             // Ten values of which four are distinct, so each first appearance meets a context
             // that has not seen it, and the repeats of 0, 5 and 2^32-1 meet one that has.
             const uint32_t values[] = {0, 0xFFFFFFFFu, 5, 0, 5, 0xFFFFFFFFu, 123456789, 5, 5, 0};
             for (uint32_t v : values)
             {
                 w.WriteCompressedU32(3, v);
                 // A plain byte after every compressed value makes the coder switch between the
                 // two modes each time; 0xA5 must come back as 165. A switch that lost or shifted
                 // bits would spoil the values that follow.
                 w.WriteU8(0xA5);
                 e.push_back(std::to_string(v));
                 e.push_back("165");
             }
         }},
        {"compressed bytes in a dynamic context: escapes to a plain byte, then learnt", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             // Each value goes out twice, as a byte in context 2 and as a 32-bit value in context
             // 3, so the two ways of coding alternate while each context learns only from its own
             // values.
             for (uint8_t v : {0, 255, 7, 7, 0, 255, 7})
             {
                 w.WriteCompressedU8(2, v);
                 w.WriteCompressedU32(2 + 1, v);
                 e.push_back(std::to_string(v));
                 e.push_back(std::to_string(v));
             }
         }},
        {"static contexts at their edges, and ranges too large for one", "",
         [](U3DBitWriter& w, std::vector<std::string>& e) {
             // For each range the lowest, highest and middle values are written: range 1000 gives
             // 0, 999 and 500, while range 1 gives 0 three times. The ranges 0x3FFF and 0x4000 are
             // neighbours, 16383 and 16384.
             for (uint32_t range : {1u, 2u, 3u, 1000u, 0x3FFFu, 0x4000u, 200000u})
                 for (uint32_t v : {0u, range - 1, range / 2})
                 {
                     w.WriteCompressedU32(U3DBitWriter::StaticContext(range), v);
                     e.push_back(std::to_string(v));
                 }
         }},
    };
    // The decoder needs the kinds of the values; cases above list them through their writes.
    const std::vector<std::string> kinds = {
        [] {
            // The kinds are joined by commas with none in front. Their number must equal the
            // number of values written, 256 here, or the decoder would stop early or read on past
            // the data.
            std::string k;
            for (int i = 0; i < 256; ++i)
                k += (i ? ",u8" : "u8");
            return k;
        }(),
        "u16,u16,u32,u32,u64,u64,u32",
        "f32,f32,f32,f32,f32,f32",
        "s,s,s,s",
        [] {
            // The repeat count must stay equal to the 20000 in the matching case above.
            std::string k;
            for (int i = 0; i < 20000; ++i)
                k += (i ? ",c1" : "c1");
            return k;
        }(),
        [] {
            // One pair for each of the ten values: the compressed one in context 3, then the plain
            // byte.
            std::string k;
            for (int i = 0; i < 10; ++i)
                k += (i ? ",c3,u8" : "c3,u8");
            return k;
        }(),
        [] {
            // Seven pairs, in the order of the writes: the byte in context 2 before the 32-bit
            // value in context 3.
            std::string k;
            for (int i = 0; i < 7; ++i)
                k += (i ? ",b2,c3" : "b2,c3");
            return k;
        }(),
        [] {
            // The ranges must be the same, in the same order, as in the matching case. The context
            // number comes from the same StaticContext call the writes use, and appears three
            // times per range for the three values.
            std::string k;
            for (uint32_t range : {1u, 2u, 3u, 1000u, 0x3FFFu, 0x4000u, 200000u})
                for (int i = 0; i < 3; ++i)
                    k += (k.empty() ? "c" : ",c") + std::to_string(U3DBitWriter::StaticContext(range));
            return k;
        }(),
    };
    // Cases and kinds are paired by index alone, so a case added to one list needs its entry at
    // the same place in the other. The check is fatal because the loop would otherwise index past
    // the shorter list.
    ASSERT_EQ(kinds.size(), cases.size());
    TestSupport::ScopedTempDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        // Contexts learn from what has been written, so every case needs its own writer to start
        // where the decoder starts.
        U3DBitWriter writer;
        std::vector<std::string> expected;
        cases[i].write(writer, expected);
        const auto path = dir.Path() / "bits";
        WriteBytes(path, writer.Finish());
        const auto lines = Decode({"values", path.string(), kinds[i]});
        std::vector<std::string> decoded;
        // The lines are flattened into one list, so it does not matter how the decoder spreads the
        // values over lines.
        for (const auto& line : lines)
            decoded.insert(decoded.end(), line.begin(), line.end());
        EXPECT_EQ(decoded, expected);
    }
}

TEST(U3DBitWriterTests, PlainValuesAreLittleEndianBytesAndRunsCompress)
{
    U3DBitWriter plain;
    plain.WriteU32(0x04030201u);
    plain.WriteString("ab");
    // The integer comes lowest byte first. The string is its byte count as a 16-bit integer, here
    // 2 and 0, followed by the bytes without a terminator.
    EXPECT_EQ(plain.Finish(), (std::vector<uint8_t>{1, 2, 3, 4, 2, 0, 'a', 'b'}));

    U3DBitWriter run;
    for (int i = 0; i < 10000; ++i)
        run.WriteCompressedU32(1, 0);
    // 200 bytes for 10000 symbols is 0.16 bits each, which is only reached if the context adapts
    // to the repeated symbol.
    EXPECT_LT(run.Finish().size(), 200u) << "a run of one symbol must cost far less than a byte each";
}

// A matrix here is twelve numbers, column by column: three columns of the linear part, the
// identity in this case, then the translation. The fourth row is not stored.
PDF3DModel::Matrix Translation(double x, double y, double z) { return {1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z}; }

// A unit square at height offset, with its fourth corner raised by 0.1, split along the diagonal
// from vertex 0 to vertex 2. The fourth normal differs from the others but still has unit length
// (0.36 + 0.64 = 1), so normals read back in the wrong order would show.
PDF3DModel Mesh(const std::string& name, int parent, double offset)
{
    PDF3DModel m;
    m.SetName(name);
    m.SetParentIndex(parent);
    m.SetPositions({0, 0, offset, 1, 0, offset, 1, 1, offset, 0, 1, offset + 0.1});
    m.SetNormals({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0.6, 0.8});
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// A carton-like asset: a group holding two panels that share an asset name, one textured, and a
// third with an empty texture, under a view.
struct Asset
{
    PDF3DIntermediateScene scene;
    std::vector<unsigned char> pixels;
    Asset()
    {
        PDF3DMaterial* board = scene.CreateMaterial();
        board->SetName("Board");
        board->SetAmbient(0.1, 0.2, 0.3, 1);
        // The fourth number, 0.5, is expected back on its own as the last number of the material's
        // line, after the shininess.
        board->SetDiffuse(0.8, 0.7, 0.6, 0.5);
        board->SetSpecular(0.25, 0.25, 0.25, 1);
        board->SetEmissive(0, 0, 0.125, 1);
        board->SetShininess(0.375);
        PDF3DMaterial* ink = scene.CreateMaterial();
        ink->SetName("Board"); // two materials of one name
        ink->SetDiffuse(0, 0, 1, 1);

        PDF3DModel group;
        group.SetName("Carton");
        // A quarter turn about z, which takes x to y and y to -x, with a translation. Being
        // unsymmetric, it shows up a matrix read back with rows and columns swapped.
        group.SetMatrix({0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30});
        scene.AddModel(group);
        // Parents are given by index in the order of AddModel: the group is 0, the two panels are
        // 1 and 2, and the flap below hangs from 2, a mesh under a mesh. Changing the order of the
        // additions changes the tree.
        PDF3DModel a = Mesh("Panel", 0, 0);
        a.SetMaterial(board);
        a.SetMatrix(Translation(1, 2, 3));
        // Six pixels of four bytes, the first byte rising by 40 from 0 to 200 so that no two
        // pixels are alike. The vector must be full before its data() is handed to the texture, as
        // growing it can move the bytes.
        for (int i = 0; i < 3 * 2; ++i)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(40 * i), 128, 255, 200});
        a.SetTexture(PDF3DTexture(3, 2, pixels.data(), 4, 1, 0.8, 1));
        a.SetTextureMode(1);
        a.SetTextureCoordinates({0, 0, 1, 0, 1, 1, 0, 1});
        // One index for each of the four vertices, so vertex i takes coordinate pair i.
        a.SetTextureCoordinateIndices({0, 1, 2, 3});
        scene.AddModel(a);
        PDF3DModel b = Mesh("Panel", 0, 5);
        b.SetMaterial(ink);
        b.SetTexture(PDF3DTexture());
        scene.AddModel(b);
        PDF3DModel c = Mesh("Flap", 2, -2);
        c.SetMaterial(board);
        scene.AddModel(c);
        PDF3DView view;
        view.SetName("Carton"); // as the group: nodes share one name space
        view.SetViewAngle(30);
        view.SetCameraMatrix(Translation(0, 0, 100));
        scene.SetView(view);
    }
};

// Groups the lines by their first word and keeps their order within each group. The word stays at
// index 0, so the fields start at 1. Looking up a missing word yields an empty list, which is why
// the tests assert a group's size before indexing it.
std::map<std::string, std::vector<std::vector<std::string>>> ByWord(const std::vector<std::vector<std::string>>& lines)
{
    std::map<std::string, std::vector<std::vector<std::string>>> by;
    for (const auto& line : lines)
        if (!line.empty())
            by[line[0]].push_back(line);
    return by;
}

// Covers the whole path of a static scene: tree, names, matrices, mesh arrays, materials, shaders
// and image. The nodes are expected in the order of the scene's models, with the view last.
TEST(U3DWriterTests, AssetReadsBackWithItsTreeGeometryMaterialsAndImage)
{
    Asset asset;
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "asset.u3d").string();
    std::string error;
    ASSERT_TRUE(U3DWriter::WriteFile(asset.scene, path, &error)) << error;
    // The directory is passed as well because the texture check below opens an image file that the
    // decoder names.
    auto by = ByWord(Decode({"scene", path, dir.Path().string()}));

    // The second "Panel" gets a suffix, since nodes refer to one another by name and equal names
    // could not be told apart.
    const auto names = U3DWriter::NodeNames(asset.scene);
    EXPECT_EQ(names, (std::vector<std::string>{"Carton", "Panel", "Panel-2", "Flap"}));
    EXPECT_EQ(asset.scene.GetModel(2).GetName(), "Panel") << "the scene keeps its names";

    ASSERT_EQ(by["node"].size(), 5u); // four models and the view
    for (std::size_t i = 0; i < asset.scene.GetNoModels(); ++i)
    {
        const PDF3DModel& model = asset.scene.GetModel(static_cast<int>(i));
        const auto& node = by["node"][i];
        // Four words for the kind, the name and the parent after the line's own word, then the
        // sixteen numbers of a 4 by 4 matrix.
        ASSERT_EQ(node.size(), 20u);
        EXPECT_EQ(node[1], model.HasGeometry() ? "model" : "group");
        EXPECT_EQ(node[2], Hex(names[i]));
        EXPECT_EQ(node[3],
                  model.GetParentIndex() < 0 ? "x" : Hex(names[static_cast<std::size_t>(model.GetParentIndex())]));
        const auto& m = model.GetMatrix();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
            {
                // The file has the full matrix, column by column, while the model stores three
                // rows; the missing row is 0, 0, 0, 1. For column 3, row 1 of the group this reads
                // m[10], which is 20, and compares it with word 17.
                const double want = row == 3 ? (column == 3 ? 1 : 0) : m[static_cast<std::size_t>(3 * column + row)];
                EXPECT_NEAR(std::stod(node[static_cast<std::size_t>(4 + 4 * column + row)]), want, 1e-6);
            }
    }
    EXPECT_EQ(by["node"][4][1], "view");
    // The view shares its name with the group, which came first and kept it, so the view takes the
    // suffix.
    EXPECT_EQ(by["node"][4][2], Hex("Carton-2"));
    ASSERT_EQ(by["view"].size(), 1u);
    EXPECT_EQ(std::stod(by["view"][0][2]), 30.0);

    // Geometry: one mesh per mesh model, its arrays in single precision.
    ASSERT_EQ(by["mesh"].size(), 3u);
    std::size_t positionLine = 0, normalLine = 0, faceLine = 0;
    for (std::size_t k = 0; k < 3; ++k)
    {
        // Model 0 is the group and has no geometry, so mesh k belongs to model k + 1.
        const PDF3DModel& model = asset.scene.GetModel(static_cast<int>(k + 1));
        const auto& mesh = by["mesh"][k];
        EXPECT_EQ(mesh[1], Hex(names[k + 1]));
        EXPECT_EQ(mesh[2], "2");
        EXPECT_EQ(mesh[3], "4");
        EXPECT_EQ(mesh[4], "4");
        EXPECT_EQ(mesh[5], k == 0 ? "4" : "0") << "the empty texture brings no coordinates";
        for (std::size_t v = 0; v < 4; ++v, ++positionLine, ++normalLine)
            for (std::size_t c = 0; c < 3; ++c)
            {
                EXPECT_FLOAT_EQ(std::stof(by["position"][positionLine][c + 1]),
                                static_cast<float>(model.GetPositions()[3 * v + c]));
                EXPECT_FLOAT_EQ(std::stof(by["normal"][normalLine][c + 1]),
                                static_cast<float>(model.GetNormals()[3 * v + c]));
            }
        for (std::size_t f = 0; f < 2; ++f, ++faceLine)
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_EQ(std::stoi(by["face"][faceLine][c + 1]), model.GetTriangles()[3 * f + c]);
    }

    // Two materials (one name repeated), three shaders: the textured one names the image.
    ASSERT_EQ(by["material"].size(), 2u);
    const auto& board = by["material"][0];
    // The order of the numbers on a material line: ambient, diffuse, specular and emissive with
    // three components each, then shininess and opacity. They begin at word 2, after the name.
    const std::vector<double> colours{0.1, 0.2, 0.3, 0.8, 0.7, 0.6, 0.25, 0.25, 0.25, 0, 0, 0.125, 0.375, 0.5};
    for (std::size_t c = 0; c < colours.size(); ++c)
        EXPECT_FLOAT_EQ(std::stof(board[c + 2]), static_cast<float>(colours[c]));
    // Both materials are called "Board" in the scene, so the writer has to make the names differ
    // for a shader to refer to the right one.
    EXPECT_NE(by["material"][0][1], by["material"][1][1]);
    // The board material serves both the textured panel and the flap, yet each needs its own
    // shader, as only one of them has an image.
    ASSERT_EQ(by["shader"].size(), 3u);
    EXPECT_EQ(by["shader"][0].size(), 4u) << "textured shader: material and texture";
    EXPECT_EQ(by["shader"][1].size(), 3u) << "the empty texture leaves the material alone";
    ASSERT_EQ(by["shading"].size(), 3u);

    ASSERT_EQ(by["texture"].size(), 1u);
    const auto& texture = by["texture"][0];
    EXPECT_EQ(texture[2], "3");
    EXPECT_EQ(texture[3], "2");
    std::string size;
    // A separate program opens the extracted image, so its size and format are confirmed without
    // the writer's own code.
    ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%w %h %m", texture[5]}, size), 0) << size;
    EXPECT_EQ(size, "3 2 PNG");
}

TEST(U3DWriterTests, DecoderRejectsCutAndMisSizedFiles)
{
    Asset asset;
    const std::vector<uint8_t> good = U3DWriter::Encode(asset.scene);
    // Takes the bytes by value and returns the changed copy, so every case starts from the same
    // good file. The value is stored lowest byte first, as U3D integers are.
    const auto patchU32 = [](std::vector<uint8_t> b, std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    // A U3D block begins with three 32-bit fields, its type, data size and metadata size. The
    // header block has 12 bytes of these and 24 of data, which makes 36.
    const std::size_t second = 36; // the block after the header
    // The data size lies four bytes into the block; the two bytes read here carry sizes up to
    // 65535.
    const uint32_t secondSize = good[second + 4] | good[second + 5] << 8;
    // The size changes leave the file's length alone, so they break only the agreement between a
    // stated size and the data. The declaration size sits at 12 + 8, past the header block's own
    // three fields and two of its values, and is set to the size of the whole file.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut in the last block", std::vector<uint8_t>(good.begin(), good.end() - 8)},
        {"cut after a block", std::vector<uint8_t>(good.begin(), good.begin() + 36)},
        {"block four bytes too long", patchU32(good, second + 4, secondSize + 4)},
        {"block one byte too short", patchU32(good, second + 4, secondSize - 1)},
        {"wrong declaration size", patchU32(good, 12 + 8, static_cast<uint32_t>(good.size()))},
        {"trailing bytes",
         [&] {
             auto b = good;
             b.insert(b.end(), 4, 0);
             return b;
         }()},
    };
    TestSupport::ScopedTempDir dir;
    const auto goodPath = dir.Path() / "good.u3d";
    WriteBytes(goodPath, good);
    // The unchanged file must decode first; without this, a decoder that refused everything would
    // pass the cases below.
    EXPECT_FALSE(Decode({"scene", goodPath.string()}).empty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto path = dir.Path() / "bad.u3d";
        WriteBytes(path, c.bytes);
        Decode({"scene", path.string()}, 1);
    }
}

TEST(U3DWriterTests, LargeMeshIsWrittenWholeAndDecodesWhole)
{
    // 200000 triangles on a strip of 100002 vertices: indices past any static context.
    const int triangles = 200000;
    // The quad between two neighbouring columns gives two triangles, so 200000 triangles need
    // 100001 columns of two vertices, 200002 in all.
    const int columns = triangles / 2 + 1;
    std::vector<double> positions;
    for (int i = 0; i < columns; ++i)
        positions.insert(positions.end(), {double(i), 0, 0, double(i), 1, 0});
    std::vector<int32_t> faces;
    // Column i owns vertices 2i at the bottom and 2i + 1 at the top. Both triangles of a quad wind
    // the same way, so the strip faces one side throughout.
    for (int i = 0; i + 1 < columns; ++i)
        faces.insert(faces.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
    PDF3DIntermediateScene scene;
    PDF3DModel model;
    model.SetName("Strip");
    std::vector<double> normals;
    for (std::size_t i = 0; i < positions.size(); i += 3)
        normals.insert(normals.end(), {0, 0, 1});
    model.SetPositions(positions);
    model.SetNormals(normals);
    model.SetTriangles(faces);
    scene.AddModel(model);
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "strip.u3d").string();
    std::string error;
    ASSERT_TRUE(U3DWriter::WriteFile(scene, path, &error)) << error;
    auto by = ByWord(Decode({"scene", path}));
    ASSERT_EQ(by["mesh"].size(), 1u);
    EXPECT_EQ(by["mesh"][0][2], std::to_string(triangles));
    ASSERT_EQ(by["face"].size(), static_cast<std::size_t>(triangles));
    ASSERT_EQ(by["position"].size(), 2u * columns);
    // The last triangle is 199999, 200000, 200001. Finding it in its place shows that neither the
    // count nor the large indices were cut short.
    const std::size_t last = static_cast<std::size_t>(triangles - 1);
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(std::stoi(by["face"][last][c + 1]), faces[3 * last + c]);
    EXPECT_EQ(std::stod(by["position"].back()[1]), columns - 1);
}

// The scalar part comes first, then x, y and z; AxisAngle, Turn and the key checks all rely on
// this order.
typedef std::array<double, 4> Quaternion;

// Scales the axis to unit length itself, so callers may pass any length. A zero axis or a zero
// angle means no turn and returns the identity, which also avoids dividing by zero. For the axis
// (0, 0, 0.7071) and the angle 1.2 the result is (cos 0.6, 0, 0, sin 0.6), about (0.825, 0, 0,
// 0.565).
Quaternion AxisAngle(double x, double y, double z, double radians)
{
    const double n = std::sqrt(x * x + y * y + z * z);
    if (n == 0.0 || radians == 0.0)
        return {1, 0, 0, 0};
    const double s = std::sin(radians / 2) / n;
    return {std::cos(radians / 2), x * s, y * s, z * s};
}

// v turned by the unit quaternion q.
std::array<double, 3> Turn(const Quaternion& q, const std::array<double, 3>& v)
{
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

struct Frame
{
    // The time from this key to the next one; the last key of each list has 0.
    double duration;
    std::array<double, 3> translation;
    // The axis, which need not have unit length, followed by the angle in radians.
    std::array<double, 4> axisAngle;
    bool centred;
    std::array<double, 3> centre;
    std::array<double, 3> scale{1, 1, 1};
};

PDF3DRANodeMovementData Movement(const std::string& name, const std::vector<Frame>& frames)
{
    PDF3DRANodeMovementData movement(name, 0);
    for (const Frame& f : frames)
    {
        PDF3DRAKeyFrame frame(1);
        frame.SetDuration(f.duration);
        frame.SetNodeName(name);
        PDF3DNodeTransform t;
        t.SetTranslation(f.translation[0], f.translation[1], f.translation[2]);
        t.SetRotation(f.axisAngle[0], f.axisAngle[1], f.axisAngle[2], f.axisAngle[3]);
        // Only face frames turn about a centre; for the others the transform keeps whatever centre
        // it starts with.
        if (f.centred)
            t.SetCenterOfRotation(f.centre[0], f.centre[1], f.centre[2]);
        t.SetScale(f.scale[0], f.scale[1], f.scale[2]);
        frame.SetTransform(t);
        movement.AddKeyFrame(frame);
    }
    return movement;
}

TEST(U3DWriterTests, AnimationReadsBackAsMotionsOnTheNodesTheyMove)
{
    Asset asset;
    const double pi = 3.14159265358979323846;
    // A solid's frames: positions with unnormalised axes, the identity among them, scales that
    // shrink, nearly vanish and mirror (as a fold band's strips take); a face's frames: turns
    // about a fold line through (10, 0, 0), up to 179.5 degrees.
    const std::vector<Frame> carton = {
        {7.5, {0, 0, 0}, {0, 0, 0, 0}, false, {}},
        {7.5, {5, 1, -2}, {0, 0, 0.7071, 1.2}, false, {}, {1, 0.5, 1e-3}},
        {0, {1000, -250.5, 3}, {1, 1, 0, 3.0}, false, {}, {1.25, 1, -0.75}},
    };
    const std::vector<Frame> flap = {
        {5, {0, 0, 0}, {0, 1, 0, 0}, true, {10, 0, 0}},
        {10, {0, 0, 0}, {0, 1, 0, pi / 2}, true, {10, 0, 0}},
        {0, {0, 0, 0}, {0, 1, 0, 179.5 * pi / 180}, true, {10, 0, 0.25}},
    };
    PDF3DRigidAnimation animation;
    animation.SetName("Animation");
    animation.AddNodeMovement(Movement("Carton", carton));
    animation.AddNodeMovement(Movement("Panel", {})); // nothing to play
    // Movements find their node by name, and the frameless "Panel" must leave no trace: three
    // movements go in, two animations come out.
    animation.AddNodeMovement(Movement("Flap", flap));
    asset.scene.AddRigidAnimation(animation);

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "animated.u3d").string();
    std::string error;
    ASSERT_TRUE(U3DWriter::WriteFile(asset.scene, path, &error)) << error;
    auto by = ByWord(Decode({"scene", path}));

    // The group's chain holds its node and the animation, the mesh node's its node, its shading
    // and the animation.
    ASSERT_EQ(by["animation"].size(), 2u);
    ASSERT_EQ(by["motion"].size(), 2u);
    // The third word is the animation's place in the node's chain counted from 0: 1 after the
    // group's node alone, 2 after a mesh's node and shading. The motion takes the node's name with
    // a suffix.
    EXPECT_EQ(by["animation"][0],
              (std::vector<std::string>{"animation", Hex("Carton"), "1", "1", Hex("Carton-Motion")}));
    EXPECT_EQ(by["animation"][1], (std::vector<std::string>{"animation", Hex("Flap"), "2", "1", Hex("Flap-Motion")}));
    ASSERT_EQ(by["track"].size(), 2u);
    EXPECT_EQ(by["track"][0], (std::vector<std::string>{"track", Hex("Carton-Motion"), Hex("Carton"), "3"}));
    EXPECT_EQ(by["track"][1], (std::vector<std::string>{"track", Hex("Flap-Motion"), Hex("Flap"), "3"}));

    ASSERT_EQ(by["key"].size(), 6u);
    std::size_t line = 0;
    for (const auto* frames : {&carton, &flap})
    {
        // Key times are sums of the durations before them and start again for each node: 0, 7.5
        // and 15 for the carton, 0, 5 and 15 for the flap.
        double time = 0.0;
        for (const Frame& f : *frames)
        {
            SCOPED_TRACE("key " + std::to_string(line));
            const auto& key = by["key"][line++];
            ASSERT_EQ(key.size(), 14u);
            const Quaternion q = AxisAngle(f.axisAngle[0], f.axisAngle[1], f.axisAngle[2], f.axisAngle[3]);
            // A motion key holds only a displacement and a rotation about the origin, so a turn
            // about a centre c has to add c minus the turned c. For the flap's second key, c =
            // (10, 0, 0) turned 90 degrees about y is (0, 0, -10), and the displacement is (10, 0,
            // 10).
            std::array<double, 3> displacement = f.translation;
            if (f.centred)
            {
                const auto turned = Turn(q, f.centre);
                for (int i = 0; i < 3; ++i)
                    displacement[i] += f.centre[i] - turned[i];
            }
            // The tolerances grow with the size of the values, since single precision keeps about
            // seven digits: 15 for the longest time, 1000 for the largest translation.
            EXPECT_NEAR(std::stod(key[3]), time, 1e-6 * 15);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(std::stod(key[4 + i]), displacement[i], 1e-6 * 1000);
            // The same rotation: q or -q.
            const double sign = std::stod(key[7]) * q[0] + std::stod(key[8]) * q[1] + std::stod(key[9]) * q[2] +
                                            std::stod(key[10]) * q[3] <
                                        0
                                    ? -1.0
                                    : 1.0;
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(sign * std::stod(key[7 + i]), q[i], 1e-6);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(std::stod(key[11 + i]), f.scale[i], 1e-6 * 1000);
            // Added after the checks, because a key stands at the start of its own duration.
            time += f.duration;
        }
    }

    // A key frame count past the data is refused, not read for ever.
    std::vector<uint8_t> bytes = U3DWriter::Encode(asset.scene);
    // The bytes that open the carton's track: a 16-bit name length of 6, the name and a 32-bit key
    // count of 3. The explicit lengths are needed because the literals contain zero bytes, where a
    // string would otherwise end.
    const std::string count = std::string("\x06\x00", 2) + "Carton" + std::string("\x03\x00\x00\x00", 4);
    const auto at = std::search(bytes.begin(), bytes.end(), count.begin(), count.end());
    ASSERT_NE(at, bytes.end());
    // The count follows the two length bytes and six letters, at offset 8; filling it makes it
    // 4294967295.
    std::fill(at + 8, at + 12, 0xFF);
    const auto wild = dir.Path() / "wild.u3d";
    WriteBytes(wild, bytes);
    Decode({"scene", wild.string()}, 1);

    // A movement must move a model.
    animation.AddNodeMovement(Movement("Lid", carton));
    asset.scene.AddRigidAnimation(animation);
    try
    {
        // Encode reports a refusal by throwing, whereas WriteFile returns false and fills in the
        // error text. The message must quote the name that matched no model.
        U3DWriter::Encode(asset.scene);
        ADD_FAILURE() << "a movement of no model was written";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("'Lid'"), std::string::npos) << e.what();
    }
}

TEST(U3DWriterTests, RefusesWhatItCannotWriteAndKeepsTheOldFile)
{
    PDF3DModel badIndex = Mesh("Bad", PDF3DModel::NO_PARENT, 0);
    // Mesh has vertices 0 to 3, so index 9 points past them.
    badIndex.SetTriangles({0, 1, 9});
    const PDF3DModel longName = Mesh(std::string(70000, 'n'), PDF3DModel::NO_PARENT, 0);
    const struct
    {
        const char* what;
        PDF3DModel model;
        const char* reason;
    } cases[] = {
        {"a triangle past the vertices", badIndex, "Bad"},
        {"a name longer than a U16 counts", longName, "65535"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PDF3DIntermediateScene scene;
        scene.AddModel(c.model);
        TestSupport::ScopedTempDir dir;
        const auto path = dir.Path() / "old.u3d";
        // A three-byte file stands at the target beforehand, so the size check at the end of the
        // loop shows whether a failed write truncated or replaced it.
        WriteBytes(path, {1, 2, 3});
        std::string error;
        EXPECT_FALSE(U3DWriter::WriteFile(scene, path.string(), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(std::filesystem::file_size(path), 3u);
    }
}
} // namespace
