/*
 * Covers the text form in which a Mesh saves and loads its triangles: a count line, then one line
 * per triangle with three points and three 0 or 1 flags. Most tests export a mesh, damage or
 * inspect the file as raw bytes, and import it into a fresh mesh. They check that values survive
 * exactly, that a failed import keeps just the complete triangles read before the fault, and that
 * a failed export leaves earlier files as they were. The last test uses the stream operators for a
 * single triangle directly.
 */
#include <JovBasics/Mesh.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

using CGAL::Triangle_3Edges;
using JovBasics::Mesh;

namespace
{
// Binary mode keeps line ends as they are on disk, so string offsets equal file offsets. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// text is on file before the caller reads it.
void WriteAll(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<Triangle_3Edges> Contents(const Mesh& m) { return std::vector<Triangle_3Edges>(m.begin(), m.end()); }

// Coordinates that a 6-digit dump would lose, and every flag pattern.
Mesh AwkwardMesh()
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Eight values rotated over eight triangles bring every value to every coordinate position.
    // That puts -0.0 into an x coordinate of triangles 2, 4 and 7, where the sign check of the
    // round trip looks for it.
    const double values[] = {0.1, 1234567.891, -0.0, 1e-300, 1.0 / 3, -2.5e17, tiny, 100};
    Mesh m;
    for (int k = 0; k < 8; ++k)
    {
        // Triangle k starts at values[k] and wraps around; its flags are the bits of k, so k = 5
        // gives true, false, true.
        auto v = [&](int i) { return values[(k + i) % 8]; };
        m.addTriangle(Triangle_3Edges(Point_3(v(0), v(1), v(2)), Point_3(v(3), v(4), v(5)), Point_3(v(6), v(7), v(0)),
                                      k & 1, k & 2, k & 4));
    }
    return m;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own ScopedTempDir and
// file names can repeat between tests.
class TriangleListFile : public ::testing::Test
{
protected:
    TestSupport::ScopedTempDir dir;
    std::string File(const char* name) const { return (dir.Path() / name).string(); }
};
} // namespace

TEST_F(TriangleListFile, WritesTheDocumentedText)
{
    Mesh empty;
    ASSERT_TRUE(empty.exportFile(File("empty.txt")));
    EXPECT_EQ(ReadAll(File("empty.txt")), "0\n");

    Mesh one;
    // The value 1234567 has seven digits and would turn into 1.23457e+06 at the default stream
    // precision.
    one.addTriangle(Triangle_3Edges(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0.5, 100, 1234567), true, false, true));
    ASSERT_TRUE(one.exportFile(File("one.txt")));
    EXPECT_EQ(ReadAll(File("one.txt")), "1\n(0, 0, 0) - (1, 0, 0) - (0.5, 100, 1234567) 1 0 1\n");
}

TEST_F(TriangleListFile, ReadsBackExactlyWhatItWrote)
{
    const Mesh written = AwkwardMesh();
    ASSERT_TRUE(written.exportFile(File("mesh.txt")));
    Mesh read;
    ASSERT_TRUE(read.importFile(File("mesh.txt")));
    ASSERT_EQ(read.size(), written.size());
    for (unsigned int i = 0; i < read.size(); ++i)
    {
        const Triangle_3Edges a = written.getTriangle(i), b = read.getTriangle(i);
        EXPECT_EQ(a, b) << "triangle " << i;
        // Equality of -0.0 and 0.0 would hide a lost sign.
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(std::signbit(a[v].x()), std::signbit(b[v].x()));
    }
}

TEST_F(TriangleListFile, NumbersDoNotFollowTheLocale)
{
    const char* found = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    if (found == nullptr)
        found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    ASSERT_NE(found, nullptr) << "setup installs the French and German locales";
    std::locale previous = std::locale::global(std::locale(found));

    // The results are kept in variables and asserted only after the locale is restored: a failing
    // ASSERT returns at once and would leave the changed locale to later tests.
    const Mesh written = AwkwardMesh();
    const bool wrote = written.exportFile(File("mesh.txt"));
    Mesh read;
    const bool readOk = read.importFile(File("mesh.txt"));
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");

    ASSERT_TRUE(wrote);
    ASSERT_TRUE(readOk);
    EXPECT_EQ(Contents(read), Contents(written));
    // Triangle 0 starts with these three values. A French or German decimal comma would write 0,1
    // here, which a reader could not tell from two fields.
    EXPECT_NE(ReadAll(File("mesh.txt")).find("(0.1, 1234567.891, -0)"), std::string::npos);
}

TEST_F(TriangleListFile, ImportAppendsAndAMissingFileChangesNothing)
{
    const Mesh written = AwkwardMesh();
    ASSERT_TRUE(written.exportFile(File("mesh.txt")));
    Mesh m;
    const Triangle_3Edges first(Point_3(9, 9, 9), Point_3(8, 9, 9), Point_3(9, 8, 9), true, true, true);
    m.addTriangle(first);

    EXPECT_FALSE(m.importFile(File("missing.txt")));
    EXPECT_EQ(m.size(), 1u);

    ASSERT_TRUE(m.importFile(File("mesh.txt")));
    ASSERT_EQ(m.size(), 1 + written.size());
    EXPECT_EQ(m.getTriangle(0), first);
    EXPECT_EQ(m.getTriangle(1), written.getTriangle(0));
}

TEST_F(TriangleListFile, TruncatedFilesFailAndKeepTheWholeTrianglesBeforeTheCut)
{
    const Mesh written = AwkwardMesh();
    ASSERT_TRUE(written.exportFile(File("mesh.txt")));
    const std::string text = ReadAll(File("mesh.txt"));
    // Offsets just after each line end: that many whole triangles survive the cut.
    std::vector<size_t> lineEnds;
    // The first entry is the end of the count line, so entry k belongs to triangle k.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            lineEnds.push_back(i + 1);

    // Stops short of the cut that removes only the final line end, because that text still holds
    // every triangle in full.
    for (size_t cut = 0; cut + 1 < text.size(); ++cut)
    {
        WriteAll(File("cut.txt"), text.substr(0, cut));
        Mesh read;
        EXPECT_FALSE(read.importFile(File("cut.txt"))) << "cut at " << cut;
        // With the line end of triangle 1 at offset 59, a cut at 59 keeps all of its characters
        // and counts it, while a cut at 58 loses the last flag and does not.
        size_t whole = 0;
        for (size_t k = 1; k < lineEnds.size(); ++k)
            whole += lineEnds[k] - 1 <= cut; // the line without its end is complete
        ASSERT_EQ(read.size(), whole) << "cut at " << cut;
        for (unsigned int i = 0; i < read.size(); ++i)
            EXPECT_EQ(read.getTriangle(i), written.getTriangle(i));
    }
}

TEST_F(TriangleListFile, MalformedFilesFail)
{
    const std::string good = "(0, 0, 0) - (1, 0, 0) - (0, 1, 0) 1 0 1\n";
    // The field kept is the number of triangles still added before the failure. The count
    // 4294967296 is 2^32 and is refused outright, while 4000000000 fits in 32 bits, so the one
    // triangle present is read before the missing second one fails. The binary text passes its
    // length of 6, as it would otherwise end at the zero byte.
    struct Case
    {
        const char* what;
        std::string text;
        unsigned int kept;
    } cases[] = {
        {"empty file", "", 0},
        {"no count", good, 0},
        {"negative count", "-1\n" + good, 0},
        {"count beyond 32 bits", "4294967296\n" + good, 0},
        {"huge count, one triangle", "4000000000\n" + good, 1},
        {"flag other than 0 or 1", "1\n(0, 0, 0) - (1, 0, 0) - (0, 1, 0) 1 2 1\n", 0},
        {"missing separator", "1\n(0, 0, 0) (1, 0, 0) - (0, 1, 0) 1 0 1\n", 0},
        {"number with a decimal comma", "1\n(0,5, 0, 0) - (1, 0, 0) - (0, 1, 0) 1 0 1\n", 0},
        {"text for a number", "1\n(x, 0, 0) - (1, 0, 0) - (0, 1, 0) 1 0 1\n", 0},
        {"endless number", "1\n(" + std::string(100000, '1') + ", 0, 0) - (1, 0, 0) - (0, 1, 0) 1 0 1\n", 0},
        {"binary bytes", std::string("1\n\0\xff\x01(", 6), 0},
    };
    for (const Case& c : cases)
    {
        WriteAll(File("bad.txt"), c.text);
        Mesh read;
        EXPECT_FALSE(read.importFile(File("bad.txt"))) << c.what;
        EXPECT_EQ(read.size(), c.kept) << c.what;
    }
}

TEST_F(TriangleListFile, AFailedWriteLeavesTheTargetAlone)
{
    WriteAll(File("kept.txt"), "previous");
    // A directory in place of the file: the rename over it fails.
    std::filesystem::create_directory(File("taken"));
    EXPECT_FALSE(AwkwardMesh().exportFile(File("taken")));
    EXPECT_FALSE(AwkwardMesh().exportFile(File("no/such/folder/mesh.txt")));
    EXPECT_EQ(ReadAll(File("kept.txt")), "previous");
    // The directory "taken" is no regular file, so the count of 1 is kept.txt alone and a leftover
    // from either failed export would raise it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file stays behind";
}

// A disk that fills up during the export: the write says so and the earlier list stays.
TEST_F(TriangleListFile, AWriteCutShortKeepsTheOldFile)
{
    Mesh big;
    for (int i = 0; i < 200; ++i)
        big.addTriangle(Triangle_3Edges(Point_3(i, 0.1, 0.2), Point_3(i, 1.3, 0.4), Point_3(i, 0.5, 1.6), 1, 0, 1));
    TestSupport::ExpectFailedWriteKeepsOldFile("mesh.txt",
                                               [&](const std::string& path) { return big.exportFile(path); });
}

TEST(TriangleStreamOperators, ReadOneTriangleAndLeaveTheRest)
{
    // Leading blanks are skipped and reading stops after the third flag. The second read then
    // meets "(garbage", where a number should follow the bracket.
    std::istringstream in("  (1, 2, 3) - (4, 5, 6) - (7, 8, 9) 1 0 1 (garbage");
    Triangle_3Edges t;
    ASSERT_TRUE(in >> t);
    EXPECT_EQ(t, Triangle_3Edges(Point_3(1, 2, 3), Point_3(4, 5, 6), Point_3(7, 8, 9), true, false, true));
    const Triangle_3Edges before = t;
    EXPECT_FALSE(in >> t);
    EXPECT_EQ(t, before) << "a failed read leaves the triangle alone";

    std::ostringstream out;
    out << before;
    // The operator adds no line end of its own.
    EXPECT_EQ(out.str(), "(1, 2, 3) - (4, 5, 6) - (7, 8, 9) 1 0 1");
}
