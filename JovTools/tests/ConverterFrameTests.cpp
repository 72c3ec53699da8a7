/*
 * Checks the command-line frame shared by converters: how it parses options, which status and text
 * it gives when a run ends early, and how it wraps the export. The parsing tests go through two
 * helpers that feed arguments to a frame with captured streams and return the outcome as one
 * value, so expectations read status, text and settings together. Other tests call RunGuarded or
 * the static name and step checks directly. Where an input must exist, a small file is written
 * into a temporary folder before parsing.
 */
#include <JovTools/JovConverterFrame.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Outcome of one parse, detached from the frame and the streams that produced it, so it can be
// examined after both are gone.
struct FrameRun
{
    bool goesOn = false;
    // Starts at 99, so an expected 0 is met only when the frame really wrote a status.
    int status = 99;
    std::string out;
    std::string err;
    JovTools::JovConverterFrame::Settings settings;
};

FrameRun Parse(JovTools::JovConverterFrame& frame, const std::vector<std::string>& args)
{
    // These streams end with this call, so their text is copied into the result before returning.
    std::ostringstream out, err;
    frame.SetStreams(out, err);
    // The first entry takes the place of the program name, as in main; options start at the
    // second. The version line expected below begins with the same text.
    std::vector<const char*> argv{"Jov3DToOBJ"};
    // The pointers refer into args, which outlives the call to the frame's Parse.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    FrameRun run;
    run.goesOn = frame.Parse(static_cast<int>(argv.size()), argv.data(), run.status);
    run.out = out.str();
    run.err = err.str();
    run.settings = frame.GetSettings();
    return run;
}

// Shorthand for tests that need no frame of their own: each call gets a fresh one, so no option
// carries over from an earlier parse.
FrameRun Parse(const std::vector<std::string>& args, bool withTexture = true)
{
    JovTools::JovConverterFrame frame(".obj", "Displays this help message", withTexture);
    return Parse(frame, args);
}
} // namespace

TEST(ConverterFrame, InputChecksEndWithStatusMinusOne)
{
    TestSupport::ScopedTempDir dir;
    const std::string folder = dir.Path().string();
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // The rows go from no input at all to one that is absent. An output alone does not make up for
    // the missing input, and /dev/null exists but is neither a folder nor a regular file, so it
    // needs its own message. Texts are compared whole, final newline included.
    const std::vector<Case> cases = {
        {{}, "Input file path was not set.\n"},
        {{"-o", "x.obj"}, "Input file path was not set.\n"},
        {{"-i", folder}, "File " + folder + " is a folder, not a file! -> Exiting\n"},
        {{"-i", "/dev/null"}, "File /dev/null is no plain file! -> Exiting\n"},
        {{"-i", folder + "/missing.des3"}, "File " + folder + "/missing.des3 could not be found! -> Exiting\n"},
    };
    for (const Case& c : cases)
    {
        const FrameRun run = Parse(c.args);
        EXPECT_FALSE(run.goesOn);
        EXPECT_EQ(run.status, JovTools::JovConverterFrame::STATUS_INPUT);
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(ConverterFrame, HelpPrintsTheTableAndRejectedLinesAreUsageErrors)
{
    const FrameRun help = Parse({"--help"});
    EXPECT_FALSE(help.goesOn);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Allowed options:"), std::string::npos);
    // Each piece is searched separately, so column spacing may change freely, but names, short
    // forms and shown defaults may not.
    for (const char* line : {"-h [ --help ]", "Displays this help message", "-i [ --input ] arg", "Input file path",
                             "-s [ --texture ] arg (=512)", "-f [ --freeze ] arg (=-1)", "-t [ --time ] arg (=1)",
                             "Freezed at step", "Assembly ID", "Texture image size", "Default time"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n" << help.out;
    // Without texture support the option must leave the help altogether; the search is
    // case-sensitive and would hit the lower-case option name.
    EXPECT_EQ(Parse({"-h"}, false).out.find("texture"), std::string::npos);

    // --version answers on standard output and ends the run, as --help does.
    const FrameRun version = Parse({"--version", "-i", "ignored.des3"});
    // The input named here is never created, so the run must end before any look at the file.
    EXPECT_FALSE(version.goesOn);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Jov3DToOBJ (jov-suite) ") + JOV_SUITE_VERSION + "\n");
    EXPECT_TRUE(version.err.empty());

    // Three ways to fail: an unknown option, a word where a number is due, and a decimal comma.
    // The usage status, not the input one, is expected although the test creates no file named a.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"}, {"-i", "a", "-a", "many"}, {"-i", "a", "-t", "1,5"}})
    {
        const FrameRun run = Parse(args);
        EXPECT_FALSE(run.goesOn);
        EXPECT_EQ(run.status, JovTools::JovConverterFrame::STATUS_USAGE);
        EXPECT_NE(run.err.find("Allowed options"), std::string::npos);
    }
}

TEST(ConverterFrame, OptionsTakeTheirFirstValueAndTheOutputDefaultsToTheInputsName)
{
    TestSupport::ScopedTempDir dir;
    const std::string a = (dir.Path() / "a.des3").string();
    const std::string b = (dir.Path() / "b.des3").string();
    const std::string bare = (dir.Path() / "bare").string();
    // The temporary stream closes at the end of the statement, so each file is on disk before a
    // parse checks for it.
    for (const std::string& p : {a, b, bare})
        std::ofstream(p) << "x";

    // Repeats are mixed on purpose: the input twice in short form, the output once short and once
    // long. Both inputs exist, so taking the first cannot be a side effect of the second being
    // absent.
    FrameRun run = Parse({"-i", a, "-i", b, "-o", "first.obj", "--output", "second.obj", "-a", "3", "-s", "1024", "-f",
                          "2", "--time", "0.5"});
    ASSERT_TRUE(run.goesOn);
    EXPECT_EQ(run.settings.inputPath, a);
    EXPECT_EQ(run.settings.outputPath, "first.obj");
    EXPECT_EQ(run.settings.assemblyId, 3u);
    EXPECT_EQ(run.settings.textureSize, 1024u);
    EXPECT_EQ(run.settings.freezeStep, 2);
    EXPECT_DOUBLE_EQ(run.settings.defaultTime, 0.5);

    // An empty output counts as not given: the path is derived from the input by swapping the
    // extension, a.des3 to a.obj, in the same folder. The other settings must show their defaults.
    run = Parse({"-i", a, "-o", ""});
    ASSERT_TRUE(run.goesOn);
    EXPECT_EQ(run.settings.outputPath, (dir.Path() / "a.obj").string());
    EXPECT_EQ(run.settings.textureSize, 512u);
    EXPECT_EQ(run.settings.freezeStep, -1);
    EXPECT_DOUBLE_EQ(run.settings.defaultTime, 1.0);
    // With no extension to swap, the default one is appended.
    EXPECT_EQ(Parse({"-i", bare}).settings.outputPath, bare + ".obj");
}

TEST(ConverterFrame, ALongNamedTableWithASignedAssemblyAndNoTime)
{
    TestSupport::ScopedTempDir dir;
    const std::string design = (dir.Path() / "box.des3").string();
    std::ofstream(design) << "x";
    // Builds a new frame from the same layout on each call, so help, valid and rejected lines all
    // meet the same option table.
    const auto parse = [&](const std::vector<std::string>& args) {
        JovTools::JovConverterFrame::TableLayout layout;
        layout.defaultExtension = ".pdf";
        layout.helpText = "Displays this help message";
        layout.shortNames = false;
        layout.signedAssembly = true;
        layout.withTime = false;
        // The two hooks add options at fixed places in the table; the order of the help text is
        // checked below to prove where they land.
        layout.afterAssembly = [](boost::program_options::options_description_easy_init& add) {
            add("camPosition", boost::program_options::value<std::vector<std::string>>(), "Camera position");
        };
        layout.afterFreeze = [](boost::program_options::options_description_easy_init& add) {
            add("duration", boost::program_options::value<float>()->default_value(15.0f), "Animation duration");
        };
        JovTools::JovConverterFrame frame(layout);
        return Parse(frame, args);
    };

    const FrameRun help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    // With short names off, neither the bracketed form of an option nor the time option may show.
    for (const char* absent : {"-h [", "-i [", "--time", "Default time"})
        EXPECT_EQ(help.out.find(absent), std::string::npos) << absent << "\n" << help.out;
    // A failed find gives npos, the largest size_t. Since each position must be strictly below the
    // next, a missing assembly, camera or texture entry breaks the chain, and the last check
    // covers duration.
    const std::size_t assembly = help.out.find("--assembly arg (=0)");
    const std::size_t camera = help.out.find("--camPosition arg");
    const std::size_t texture = help.out.find("--texture arg (=512)");
    const std::size_t duration = help.out.find("--duration arg (=15)");
    EXPECT_LT(assembly, camera);
    EXPECT_LT(camera, texture);
    EXPECT_LT(texture, duration);
    EXPECT_NE(duration, std::string::npos) << help.out;

    FrameRun run = parse({"--input", design, "--assembly", "-1"});
    ASSERT_TRUE(run.goesOn) << run.err;
    // The signed -1 is kept in an unsigned field and wraps to 2^32 - 1 = 4294967295.
    EXPECT_EQ(run.settings.assemblyId, 4294967295u);
    EXPECT_EQ(run.settings.outputPath, (dir.Path() / "box.pdf").string());
    // The time setting holds its default even though the table offers no such option.
    EXPECT_DOUBLE_EQ(run.settings.defaultTime, 1.0);
    // Options the layout leaves out must be refused, not ignored: first the short input name, then
    // the time.
    for (const std::vector<std::string>& rejected :
         std::vector<std::vector<std::string>>{{"-i", design}, {"--input", design, "--time", "0.5"}})
        EXPECT_EQ(parse(rejected).status, JovTools::JovConverterFrame::STATUS_USAGE);
}

TEST(ConverterFrame, EveryFailureOfTheExportGivesANonZeroStatus)
{
    JovTools::JovConverterFrame frame(".stl", "Displays this help message", false, " could not be found! -> Existing");
    std::ostringstream out, err;
    frame.SetStreams(out, err);
    EXPECT_EQ(frame.RunGuarded([] { return true; }), 0);
    EXPECT_EQ(frame.RunGuarded([] { return false; }), JovTools::JovConverterFrame::STATUS_FAILED);
    EXPECT_EQ(
        frame.RunGuarded([]() -> bool { throw std::runtime_error("Failed to retrieve valid assembly with id = 7"); }),
        JovTools::JovConverterFrame::STATUS_FAILED);
    // Only the exception left text: neither the true nor the false result may write to the error
    // stream. The stream is then emptied so the next check sees its own message alone.
    EXPECT_EQ(err.str(), "Exception caught: \nFailed to retrieve valid assembly with id = 7\n");
    err.str("");
    // An int does not derive from std::exception, so this reaches the handler for unknown types,
    // which has no message to print.
    EXPECT_EQ(frame.RunGuarded([]() -> bool { throw 42; }), JovTools::JovConverterFrame::STATUS_FAILED);
    EXPECT_EQ(err.str(), "Unknown exception caught.\n");
}

TEST(ConverterFrame, DesignNamesBecomeFileNamesInsideTheFolder)
{
    // Separators and spaces become underscores, and a leading dot gets one in front:
    // ../../etc/passwd turns into .._.._etc_passwd, then _.._.._etc_passwd. The accented letter is
    // two bytes, yet with the space after it yields two underscores, not three. An empty name
    // becomes a single underscore, so there is always a file to name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"box_EXT.png", "box_EXT.png"},
        {"../../etc/passwd", "_.._.._etc_passwd"},
        {"..", "_.."},
        {".hidden.png", "_.hidden.png"},
        {"a/b\\c d.png", "a_b_c_d.png"},
        {"caf\xC3\xA9 box.png", "caf__box.png"},
        {"", "_"},
    };
    for (const auto& [name, expected] : cases)
    {
        EXPECT_EQ(JovTools::JovConverterFrame::SanitizedFileName(name), expected) << name;
        const std::filesystem::path joined = JovTools::JovConverterFrame::JoinInsideFolder("/out/dir", name);
        EXPECT_EQ(joined.parent_path(), std::filesystem::path("/out/dir")) << name;
        // Normalising would expose a name that climbs out: /out/dir/.. has another parent once
        // resolved, while /out/dir/_.. is an ordinary entry and stays put.
        EXPECT_EQ(joined.lexically_normal().parent_path(), std::filesystem::path("/out/dir")) << name;
    }
}

// A value outside its option's range is refused on the command line, naming the option, before
// the input is even looked at; the edges of each range pass.
TEST(ConverterFrame, ValuesOutOfRangeAreUsageErrorsNamingTheirOption)
{
    TestSupport::ScopedTempDir dir;
    const std::string design = (dir.Path() / "box.des3").string();
    std::ofstream(design) << "x";
    struct Case
    {
        std::vector<std::string> args;
        const char* refused; // empty: taken
    };
    // Both edges of a range are paired with a value just past them where it matters: 16384 passes
    // and 16385 does not, and 4294967296 is one more than 32 bits hold. An assembly of -1 is
    // refused here, unlike in the signed layout above. Since nan compares false with everything,
    // it is only caught by requiring the value to lie inside the range.
    const std::vector<Case> cases = {
        {{"-s", "0"}, "Error: the option '--texture' takes a texture size from 8 to 16384 pixels\n"},
        {{"-s", "-5"}, "Error: the option '--texture' takes a texture size from 8 to 16384 pixels\n"},
        {{"-s", "16385"}, "Error: the option '--texture' takes"},
        {{"-s", "8"}, ""},
        {{"-s", "16384"}, ""},
        {{"-f", "-2"}, "Error: the option '--freeze' takes -1 (not frozen) or a step from 0\n"},
        {{"-f", "-1"}, ""},
        {{"-f", "99"}, ""}, // against the design's steps once it is read
        {{"-a", "-1"}, "Error: the option '--assembly' takes an assembly id from 0 to 4294967295\n"},
        {{"-a", "4294967296"}, "Error: the option '--assembly' takes"},
        {{"-a", "4294967295"}, ""},
        {{"-t", "1.5"}, "Error: the option '--time' takes a time from 0 to 1\n"},
        {{"-t", "-0.1"}, "Error: the option '--time' takes"},
        {{"-t", "nan"}, "Error: the option '--time' takes"},
        {{"-t", "0"}, ""},
    };
    for (const Case& c : cases)
    {
        // The valid input comes first in every case, so only the appended value can cause a
        // refusal.
        std::vector<std::string> args{"-i", design};
        args.insert(args.end(), c.args.begin(), c.args.end());
        JovTools::JovConverterFrame frame(".obj", "Displays this help message", true);
        const FrameRun run = Parse(frame, args);
        const std::string refused = c.refused;
        EXPECT_EQ(run.goesOn, refused.empty()) << c.args[0] << " " << c.args[1] << "\n" << run.err;
        if (refused.empty())
            continue;
        EXPECT_EQ(run.status, JovTools::JovConverterFrame::STATUS_USAGE) << c.args[1];
        // Searching backwards from position 0 can match only at the very start, so a row may give
        // just the beginning of the message.
        EXPECT_EQ(run.err.rfind(refused, 0), 0u) << run.err;
    }
    // The missing input is not looked for when a value is refused.
    JovTools::JovConverterFrame frame(".obj", "Displays this help message", true);
    // Were the file looked up first, this would end with the input status instead.
    EXPECT_EQ(Parse(frame, {"-i", (dir.Path() / "none.des3").string(), "-s", "0"}).status,
              JovTools::JovConverterFrame::STATUS_USAGE);
}

TEST(ConverterFrame, AFrozenStepPastTheAssemblysLastIsRefusedAsAUsageError)
{
    struct Case
    {
        int step;
        unsigned int steps;
        const char* refusal;
    };
    // The second number is a count, so the last valid step is one less: with 4 steps, 3 passes and
    // 4 is refused. With no steps there is no last one to name, and the text says none. Not
    // freezing, -1, is accepted even then.
    const Case cases[] = {
        {-1, 0, ""},
        {0, 4, ""},
        {3, 4, ""},
        {4, 4, "Freeze step 4 exceeds maximum (3): the option '--freeze' takes -1 or a step from 0 to 3"},
        {0, 0, "Freeze step 0 exceeds maximum (none): the option '--freeze' takes -1 only: the assembly has no steps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JovTools::JovConverterFrame::FrozenStepRefusal(c.step, c.steps), c.refusal) << c.step;

    JovTools::JovConverterFrame frame(".obj", "Displays this help message", true);
    std::ostringstream out, err;
    frame.SetStreams(out, err);
    // This exception type must be told apart from other failures: it gives the usage status and an
    // Error: prefix, where the runtime_error above gave STATUS_FAILED and the Exception caught
    // text.
    EXPECT_EQ(frame.RunGuarded([]() -> bool { throw JovTools::JovOptionRefused("the option '--freeze' takes 0"); }),
              JovTools::JovConverterFrame::STATUS_USAGE);
    EXPECT_EQ(err.str(), "Error: the option '--freeze' takes 0\n");
}
