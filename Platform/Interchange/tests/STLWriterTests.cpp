/*
 * Tests the STL writer by exporting small boxes and checking the result both as raw bytes and
 * through the external admesh tool, which has to be available to run. Box builds the triangles,
 * WriteSolid sends them through the writer as one named solid, and Admesh turns the tool's report
 * into fields to compare. The tests cover both encodings, several solids in one file, calls out of
 * order and failed writes. Each works in a temporary directory of its own and reads the target
 * only after Close or after the writer is destroyed.
 */
#include <Interchange/STL_Writer_A.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Triangle = std::array<std::array<double, 3>, 3>;

// The twelve outward-wound triangles of an axis-aligned box.
std::vector<Triangle> Box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // The winding is outward only if each lower bound is below its upper one; swapping one pair
    // would turn the box inside out.
    const double xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    // The corner number is read as three bits: 4 selects x, 2 selects y and 1 selects z. Corner 6
    // is binary 110, which gives (x1, y1, z0).
    auto v = [&](int i) { return std::array<double, 3>{xs[(i >> 2) & 1], ys[(i >> 1) & 1], zs[i & 1]}; };
    // The faces come in the order x0, x1, y0, y1, z0, z1, each going counter-clockwise as seen
    // from outside. For 0, 1, 3 the edges run along +z and then +y, whose cross product points to
    // -x, away from the box.
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<Triangle> out;
    for (const auto& q : quads)
    {
        // Both halves share the diagonal from q[0] to q[2] and keep the quad's direction, so they
        // face the same way.
        out.push_back({v(q[0]), v(q[1]), v(q[2])});
        out.push_back({v(q[0]), v(q[2]), v(q[3])});
    }
    return out;
}

// Gives the same normal to every facet, so a box, whose faces differ in direction, has to be
// written with kZero.
bool WriteSolid(stllib::STL_Writer_A& writer, const std::string& name, const std::vector<Triangle>& triangles,
                const double normal[3])
{
    bool ok = writer.WriteSolidHeader(name);
    for (const Triangle& t : triangles)
    {
        const double v[3][3] = {{t[0][0], t[0][1], t[0][2]}, {t[1][0], t[1][1], t[1][2]}, {t[2][0], t[2][1], t[2][2]}};
        // The call stands before && so that it still runs after an earlier failure; the same goes
        // for WriteSolidEnd below.
        ok = writer.WriteFacet(v, normal) && ok;
    }
    return writer.WriteSolidEnd() && ok;
}

// Binary mode keeps line ends and byte counts exactly as stored. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Callers check status before using the fields, because a failed run may leave no report to parse.
std::map<std::string, std::string> Admesh(const std::string& path, int& status)
{
    std::string output;
    status = TestSupport::RunProcess({"admesh", path}, output);
    return TestSupport::ReportFields(output);
}

const double kZero[3] = {0, 0, 0};
} // namespace

TEST(STLWriter, AsciiBoxPassesAdmeshWithUnitOutwardNormals)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "box.stl").string();
    stllib::STL_Writer_A writer;
    ASSERT_TRUE(writer.Open(path));
    // A normal that is not of unit length (the mean of corner normals) is written unit length;
    // a zero normal is taken from the winding.
    const double longNormal[3] = {0, 0, 0.3333};
    ASSERT_TRUE(WriteSolid(writer, "board", Box(0, 0, 0, 40, 60, 100), kZero));
    ASSERT_TRUE(writer.Close());

    int status = 0;
    const auto fields = Admesh(path, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Number of facets"), 12);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Number of parts"), 1);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Degenerate facets"), 0);
    // Zero means the tool had no normal to correct, so those derived from the winding agree with
    // the vertices.
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Normals fixed"), 0);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Backwards edges"), 0);
    EXPECT_EQ(fields.at("Header"), "solid board");

    stllib::STL_Writer_A second;
    ASSERT_TRUE(second.Open(path));
    second.WriteSolidHeader("n");
    // Counter-clockwise in the xy plane, so it faces +z like longNormal. Dividing 0.3333 by its
    // own length gives the 1e+00 expected below.
    const double v[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    second.WriteFacet(v, longNormal);
    ASSERT_TRUE(second.Close());
    EXPECT_NE(ReadAll(path).find("facet normal 0e+00 0e+00 1e+00"), std::string::npos) << ReadAll(path);
}

TEST(STLWriter, TwoSolidsKeepTheirNamesAndEachPassesAdmesh)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "two.stl").string();
    stllib::STL_Writer_A writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(WriteSolid(writer, "carton 1", Box(0, 0, 0, 10, 10, 10), kZero));
    ASSERT_TRUE(WriteSolid(writer, "carton_2", Box(20, 0, 0, 30, 10, 10), kZero));
    // The count runs on across solids: 12 facets for each of two boxes.
    EXPECT_EQ(writer.GetFacetCount(), 24u);
    ASSERT_TRUE(writer.Close());

    // admesh reads one solid per file: split at each solid's end and check every part.
    const std::string text = ReadAll(path);
    std::vector<std::string> names;
    std::size_t start = 0;
    long long facets = 0;
    while (start < text.size())
    {
        // The leading newline ties the match to the start of a line. The next search begins at end
        // + 1 to step over it and so finds the newline that closes the endsolid line.
        const std::size_t end = text.find("\nendsolid", start);
        ASSERT_NE(end, std::string::npos);
        const std::size_t lineEnd = text.find('\n', end + 1);
        const std::string part = text.substr(start, lineEnd + 1 - start);
        // "solid " takes six characters. In "solid carton 1" the newline is at index 14, so 14 - 6
        // = 8 characters are taken, the whole name with its space.
        names.push_back(part.substr(6, part.find('\n') - 6));
        const std::string partPath = (dir.Path() / ("part" + std::to_string(names.size()) + ".stl")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before admesh opens it.
        std::ofstream(partPath, std::ios::binary) << part;
        int status = 0;
        const auto fields = Admesh(partPath, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(TestSupport::ReportNumber(fields, "Number of parts"), 1);
        facets += TestSupport::ReportNumber(fields, "Number of facets");
        start = lineEnd + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"carton 1", "carton_2"}));
    EXPECT_EQ(facets, 24);
}

TEST(STLWriter, BinaryFileCountsEveryFacetAndReadsAsBinary)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "bin.stl").string();
    stllib::STL_Writer_A writer(stllib::STL_Writer_A::BINARY);
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(WriteSolid(writer, "a", Box(0, 0, 0, 10, 10, 10), kZero));
    ASSERT_TRUE(WriteSolid(writer, "b", Box(20, 0, 0, 30, 10, 10), kZero));
    ASSERT_TRUE(writer.Close());

    const std::string bytes = ReadAll(path);
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes per facet (twelve 4-byte
    // floats and a 2-byte attribute), here 1284 bytes in all.
    ASSERT_EQ(bytes.size(), 84u + 24u * 50u);
    // Many readers take a file that begins with "solid" for ASCII, so the binary header must start
    // differently.
    EXPECT_NE(bytes.compare(0, 5, "solid"), 0);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(count, 24u);
    int status = 0;
    const auto fields = Admesh(path, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(fields.at("File type"), "Binary STL file");
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Number of facets"), 24);
    // The binary format has no solid boundaries. The tool finds two parts because the boxes, at x
    // 0 to 10 and 20 to 30, share no edge.
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Number of parts"), 2);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Normals fixed"), 0);
}

TEST(STLWriter, SolidLeftOpenIsEndedAndFacetOutsideASolidIsRefused)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "open.stl").string();
    stllib::STL_Writer_A writer;
    ASSERT_TRUE(writer.Open(path));
    const double v[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // No solid has been started yet. The refusal does not spoil the writer: the later calls work
    // and Close succeeds.
    EXPECT_FALSE(writer.WriteFacet(v, kZero));
    writer.WriteSolidHeader("first");
    writer.WriteFacet(v, kZero);
    // Starting a solid while one is open ends the first, and Close does the same for the second.
    writer.WriteSolidHeader("second");
    writer.WriteFacet(v, kZero);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ReadAll(path).find("endsolid first\nsolid second\n") != std::string::npos, true);
    const std::string text = ReadAll(path);
    // "endsolid second" and its newline make 16 characters, so this also proves that nothing
    // follows them.
    EXPECT_EQ(text.substr(text.size() - 16), "endsolid second\n");
}

TEST(STLWriter, UnwritableTargetFailsAndLeavesNothing)
{
    TestSupport::ScopedTempDir dir;
    // A parent that is a regular file blocks the write even for root.
    const std::string blocker = (dir.Path() / "file").string();
    std::ofstream(blocker) << "x";
    stllib::STL_Writer_A writer;
    // After a failed Open the later calls must report failure too, instead of seeming to succeed.
    EXPECT_FALSE(writer.Open(blocker + "/out.stl"));
    EXPECT_FALSE(writer.WriteSolidHeader("s"));
    EXPECT_FALSE(writer.Close());

    // Destroyed without Close: the target keeps what it had.
    const std::string kept = (dir.Path() / "kept.stl").string();
    std::ofstream(kept) << "old";
    {
        // The inner scope destroys the writer before the checks, with a solid still open and Close
        // never called.
        stllib::STL_Writer_A abandoned;
        ASSERT_TRUE(abandoned.Open(kept));
        abandoned.WriteSolidHeader("s");
    }
    EXPECT_EQ(ReadAll(kept), "old");
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        entries += e.is_regular_file() ? 1 : 0;
    // Only "file" and "kept.stl" may remain; a temporary file left behind by either writer would
    // raise the count.
    EXPECT_EQ(entries, 2u);
}

// A disk that fills up during the export, in either encoding (the binary header is written last,
// at the start of the file): Close says so and the earlier file stays.
TEST(STLWriter, FailedWriteKeepsTheOldFile)
{
    for (const auto encoding : {stllib::STL_Writer_A::ASCII, stllib::STL_Writer_A::BINARY})
        TestSupport::ExpectFailedWriteKeepsOldFile("big.stl", [encoding](const std::string& path) {
            stllib::STL_Writer_A writer(encoding);
            bool ok = writer.Open(path) && writer.WriteSolidHeader("boxes");
            // Up to 200 boxes of 12 facets, which in binary is 2400 * 50 = 120000 bytes of facet
            // data. The loop stops at the first failure reported.
            for (int i = 0; ok && i < 200; ++i)
                ok = WriteSolid(writer, "box", Box(i, 0, 0, i + 1, 1, 1), kZero);
            // Close comes first so that it runs even when ok is already false, and so that an
            // error showing up only at closing still counts.
            return writer.Close() && ok;
        });
}
