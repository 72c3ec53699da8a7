// The mesher on STEP and IGES solids made by OpenCASCADE itself, judged by admesh: a closed
// mesh of the exact volume, finer with a smaller deflexion, and nothing written on a failure.
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The -1 defaults stand for "not reported", so a field missing from admesh's output cannot pass
// for a real count or volume.
struct AdmeshReport
{
    int status = -1;
    std::string text;
    long long facets = -1;
    double volume = -1;
};

AdmeshReport Admesh(const fs::path& stl)
{
    AdmeshReport report;
    report.status = TestSupport::RunProcess({"admesh", stl.string()}, report.text);
    const auto fields = TestSupport::ReportFields(report.text);
    report.facets = TestSupport::ReportNumber(fields, "Number of facets");
    // "Number of parts : 1   Volume : 24000.000000" holds two fields on one line.
    std::smatch match;
    // The capture takes only the number after "Volume", sign and exponent included; without a
    // match the volume stays -1.
    if (std::regex_search(report.text, match, std::regex(R"(Volume\s*:\s*([-0-9.eE+]+))")))
        report.volume = std::atof(match[1].str().c_str());
    return report;
}

// The file name is chosen apart from the format, so callers can try each spelling of the
// extension. EXPECT is used because ASSERT needs a function returning void; after a failure the
// path is still returned and the test goes on.
fs::path MakeFixture(const fs::path& folder, const std::string& kind, const std::string& format,
                     const std::string& name)
{
    const fs::path path = folder / name;
    EXPECT_EQ(TestSupport::RunProcess({JOV_CAD_FIXTURE, kind, format, path.string()}), 0) << path;
    return path;
}

// Runs the built program with real arguments. The deflexion stays text so that tests can also pass
// values which are not numbers; console receives the output that the tests search for messages.
int Mesh(const fs::path& input, const fs::path& output, const std::string& deflexion, std::string& console)
{
    return TestSupport::RunProcess({JOV_SOLIDMESHER, "-i", input.string(), "-o", output.string(), "-d", deflexion},
                                   console);
}
} // namespace

// The four cases cover all four accepted extensions, and "box.IGS" also shows that upper case is
// accepted. The cylinder has radius 10 and height 25, hence pi * 100 * 25, about 7854.
TEST(SolidMesher, BoxesAndCylindersGiveClosedMeshesOfTheirVolume)
{
    TestSupport::ScopedTempDir folder;
    struct Case
    {
        const char* kind;
        const char* format;
        const char* name;
        double volume;
    };
    const Case cases[] = {
        {"box", "step", "box.step", 40.0 * 30.0 * 20.0},
        {"box", "iges", "box.IGS", 40.0 * 30.0 * 20.0},
        {"cylinder", "step", "cylinder.stp", M_PI * 100.0 * 25.0},
        {"cylinder", "iges", "cylinder.iges", M_PI * 100.0 * 25.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path input = MakeFixture(folder.Path(), c.kind, c.format, c.name);
        const fs::path output = folder.Path() / (std::string(c.name) + ".stl");
        std::string console;
        // ASSERT ends the whole test here, since without an STL the admesh checks below would only
        // add misleading failures.
        ASSERT_EQ(Mesh(input, output, "0.001", console), 0) << console;
        EXPECT_NE(console.find("Wrote "), std::string::npos) << console;
        const AdmeshReport report = Admesh(output);
        ASSERT_EQ(report.status, 0) << report.text;
        const auto fields = TestSupport::ReportFields(report.text);
        EXPECT_NE(report.text.find("All facets connected"), std::string::npos) << report.text;
        // admesh repairs a mesh as it loads it, so a sound final state proves little; the repair
        // counts must all be 0 to show that the file was closed and rightly wound as written.
        for (const char* field : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                                  "Facets reversed", "Backwards edges", "Normals fixed"})
            EXPECT_EQ(TestSupport::ReportNumber(fields, field), 0) << field << "\n" << report.text;
        // One percent leaves 240 for the box of 24000 and about 79 for the cylinder, whose flat
        // facets cannot match the round wall exactly.
        EXPECT_NEAR(report.volume, c.volume, c.volume * 0.01) << report.text;
    }
}

// 0.1 and 0.0001 are the ends of the range the program accepts, so this also checks that both
// limits are allowed.
TEST(SolidMesher, AFinerDeflexionGivesMoreFacets)
{
    TestSupport::ScopedTempDir folder;
    const fs::path input = MakeFixture(folder.Path(), "cylinder", "step", "cylinder.step");
    std::string console;
    ASSERT_EQ(Mesh(input, folder.Path() / "coarse.stl", "0.1", console), 0) << console;
    ASSERT_EQ(Mesh(input, folder.Path() / "fine.stl", "0.0001", console), 0) << console;
    const AdmeshReport coarse = Admesh(folder.Path() / "coarse.stl");
    const AdmeshReport fine = Admesh(folder.Path() / "fine.stl");
    ASSERT_EQ(coarse.status, 0) << coarse.text;
    ASSERT_EQ(fine.status, 0) << fine.text;
    EXPECT_GT(fine.facets, coarse.facets);
    // More facets alone would not prove a better mesh, so the fine volume must also lie closer to
    // the exact pi * 2500.
    EXPECT_LT(std::abs(fine.volume - M_PI * 2500.0), std::abs(coarse.volume - M_PI * 2500.0));
}

// Each case must give a non-zero status, a message with "Error" and no output file.
TEST(SolidMesher, FailuresEndNonZeroAndWriteNothing)
{
    TestSupport::ScopedTempDir folder;
    const fs::path good = MakeFixture(folder.Path(), "box", "step", "good.step");
    const fs::path damaged = folder.Path() / "damaged.step";
    {
        std::ifstream in(good, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Keeps the first third of a good file, so it still starts as STEP, then breaks off in a
        // malformed entity.
        std::ofstream(damaged, std::ios::binary) << text.substr(0, text.size() / 3) << "#99=GARBAGE((;\n";
    }
    const fs::path emptyIges = folder.Path() / "empty.igs";
    std::ofstream(emptyIges) << "not an IGES file at all\n";
    const fs::path text = folder.Path() / "model.txt";
    std::ofstream(text) << "solid\n";

    struct Case
    {
        fs::path input;
        std::string deflexion;
    };
    // The first four vary the input: damaged, wrong content, unknown extension, missing. The rest
    // use a good file with a bad deflexion: 0.5 is above the range and 0.00001 below it, "0,01"
    // stops parsing at the comma, "nan" parses but is not finite, and the empty text counts as a
    // missing value.
    const Case cases[] = {
        {damaged, "0.01"}, {emptyIges, "0.01"}, {text, "0.01"}, {folder.Path() / "none.stp", "0.01"},
        {good, "0.5"},     {good, "0.00001"},   {good, "0,01"}, {good, "nan"},
        {good, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input.filename().string() + " -d " + c.deflexion);
        // All cases share this path, so a file left by one case would make the later ones fail
        // too.
        const fs::path output = folder.Path() / "out.stl";
        std::string console;
        EXPECT_NE(Mesh(c.input, output, c.deflexion, console), 0) << console;
        EXPECT_NE(console.find("Error"), std::string::npos) << console;
        EXPECT_FALSE(fs::exists(output));
    }
    std::string console;
    // First -o and -d are missing; then a complete command line is followed by an unknown option.
    // Arguments are checked before any file is opened, so the relative "x.stl" is not created.
    EXPECT_NE(TestSupport::RunProcess({JOV_SOLIDMESHER, "-i", good.string()}, console), 0);
    EXPECT_NE(
        TestSupport::RunProcess({JOV_SOLIDMESHER, "-i", good.string(), "-o", "x.stl", "-d", "0.01", "-z"}, console), 0);
}

// Blanks and both kinds of quote appear in the folder, and the output name has them too; a path
// split or unquoted on the way would name another file.
TEST(SolidMesher, PathsWithBlanksAndQuotesArriveWhole)
{
    TestSupport::ScopedTempDir folder;
    const fs::path sub = folder.Path() / "my \"quoted\" parts 'x'";
    fs::create_directories(sub);
    const fs::path input = MakeFixture(sub, "box", "iges", "a box.igs");
    const fs::path output = sub / "out put \"1\".stl";
    std::string console;
    ASSERT_EQ(Mesh(input, output, "0.01", console), 0) << console;
    // A box has 6 flat faces of 2 triangles each.
    EXPECT_EQ(Admesh(output).facets, 12);
}
