// The command line each converting task gives its program, read from recording fakes that stand
// beside a copy of the runner.
#include "RunnerFixture.h"

#include <functional>
#include <map>

namespace
{
using Generator = Jov3DExporter::ExporterJobGenerator;

// These names serve as the fakes' file names, as the stems of their logs and as the keys of the
// expected calls. A program absent from the list would get no fake, and its log would not be read
// back.
const char* const kPrograms[] = {"Jov3DToPDF3D", "Jov3DToCollada", "Jov3DToFBX",
                                 "Jov3DToOBJ",   "Jov3DToSTL",     "JovMaterialReplacer"};

// A fake that appends its arguments to <its name>.log (one a line, then "--end--") and writes the
// file its --output names.
std::string RecordingFake(const fs::path& log)
{
    // Appending with >> lets several runs of one program gather in one log. printf writes an
    // argument as it stands, where echo could take it for an option or an escape. The log's path
    // stands in single quotes, so a blank in it does no harm but an apostrophe would end the
    // quote.
    return "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; done\necho -- --end-- >> '" +
           log.string() +
           "'\nfor a in \"$@\"; do case \"$a\" in --output=*) echo made > \"${a#--output=}\";; esac; done\n";
}

// Gives for each program its calls in the order they were logged. A program that never ran has no
// log, so reading stops at once and its key stays absent, which the test's count() relies on.
std::map<std::string, std::vector<std::vector<std::string>>> Recorded(const fs::path& folder)
{
    std::map<std::string, std::vector<std::vector<std::string>>> calls;
    for (const char* program : kPrograms)
    {
        std::ifstream in(folder / (std::string(program) + ".log"));
        std::vector<std::string> call;
        for (std::string line; std::getline(in, line);)
        {
            // echo prints its first "--" too, so the marker line is "-- --end--". The clear()
            // after the move puts the vector back into a known empty state for the next call;
            // arguments not followed by a marker are dropped.
            if (line == "-- --end--")
                calls[program].push_back(std::move(call)), call.clear();
            else
                call.push_back(line);
        }
    }
    return calls;
}

struct CommandRow
{
    const char* what;
    // Must be one of kPrograms, or no log would answer for this row.
    const char* program;
    // Adds the task given the design and output path numbers.
    std::function<void(Generator&, int design, int output)> add;
    // The expected arguments after --input and --output.
    std::vector<std::string> expected;
};
} // namespace

// All rows go into one job and one run. Since whole argument lists are compared, a missing,
// additional or reordered option fails, and so do calls of one program that come in another order
// than their tasks.
TEST_F(RunnerFixture, EachConvertingTaskGivesItsProgramTheOptionsOfItsAttributes)
{
    const std::array<float, 6> background{1, 1, 1, 0, 0, 0};
    const std::array<float, 2> nearFar{20, 400};
    // The four vectors all differ, so two of them swapped on the way to the command line would
    // show in the expected strings. Floats are written with two decimals: 1.5 becomes 1.50.
    const Generator::Vector3 position{0, 0, -200}, look{0, 0, 1}, up{0, 1, 0}, centre{1.5f, 0, 0};
    // A freeze step of -1 leaves --freeze out while 0 is a real step and gives --freeze=0;
    // likewise an FBX format of -1 leaves --format out. Numbers passed as time appear in short
    // form, 1 as "1" and 0.25 as "0.25".
    const std::vector<CommandRow> rows = {
        {"OBJ, not frozen",
         "Jov3DToOBJ",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToObj(d, 3, o, -1, 0.5, 1024); },
         {"--assembly=3", "--texture=1024", "--time=0.5"}},
        {"OBJ frozen at step 0",
         "Jov3DToOBJ",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToObj(d, 0, o, 0, 1, 512); },
         {"--assembly=0", "--texture=512", "--freeze=0", "--time=1"}},
        {"STL, assembly -1 written unsigned",
         "Jov3DToSTL",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToStl(d, static_cast<unsigned>(-1), o, 2, 0.25); },
         {"--assembly=4294967295", "--freeze=2", "--time=0.25"}},
        {"FBX, default format",
         "Jov3DToFBX",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToFbx(d, 1, o, -1, 1, 2048, -1); },
         {"--assembly=1", "--texture=2048", "--time=1"}},
        {"FBX, format 8 frozen",
         "Jov3DToFBX",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToFbx(d, 1, o, 4, 1, 512, 8); },
         {"--assembly=1", "--texture=512", "--freeze=4", "--format=8", "--time=1"}},
        {"COLLADA for assimp",
         "Jov3DToCollada",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToCollada(d, 0, o, -1, 1, true, false, 1024, 90, "png"); },
         {"--assembly=0", "--texture=1024", "--time=1", "--assimp", "--texquality=90", "--texformat=png"}},
        {"COLLADA for the other modeller",
         "Jov3DToCollada",
         [](Generator& g, int d, int o) { g.AddTaskDes3ToCollada(d, 0, o, 1, 0, false, true, 512, 100, "jpg"); },
         {"--assembly=0", "--texture=512", "--freeze=1", "--time=0", "--C4D", "--texquality=100", "--texformat=jpg"}},
        {"PDF with near and far",
         "Jov3DToPDF3D",
         [&](Generator& g, int d, int o) {
             // The 15 arrives as --duration here, not as --time. The lambda holds references to
             // the arrays and vectors above, which live until the test ends.
             g.AddTaskDes3ToPdf3d(d, 2, o, -1, 15, 1024, background, true, nearFar, position, look, up, centre, "Day");
         },
         {"--assembly=2", "--centerRotation=1.50 0.00 0.00", "--camPosition=0.00 0.00 -200.00",
          "--camLookDir=0.00 0.00 1.00", "--camUpDir=0.00 1.00 0.00", "--texture=1024", "--duration=15",
          "--bgColor=1.00 1.00 1.00 0.00 0.00 0.00", "--nearFarPlane=20.00 400.00", "--openFile=false",
          "--lightingScheme=Day"}},
        {"PDF frozen, no near and far",
         "Jov3DToPDF3D",
         [&](Generator& g, int d, int o) {
             // The same nearFar goes in with the flag false, so it is the flag and not the values
             // that drops --nearFarPlane.
             g.AddTaskDes3ToPdf3d(d, 0, o, 3, 0.25, 512, background, false, nearFar, position, look, up, centre, "CAD");
         },
         {"--assembly=0", "--centerRotation=1.50 0.00 0.00", "--camPosition=0.00 0.00 -200.00",
          "--camLookDir=0.00 0.00 1.00", "--camUpDir=0.00 1.00 0.00", "--texture=512", "--freeze=3", "--duration=0.25",
          "--bgColor=1.00 1.00 1.00 0.00 0.00 0.00", "--openFile=false", "--lightingScheme=CAD"}},
        {"materials collected as bmp",
         "JovMaterialReplacer",
         [](Generator& g, int d, int o) { g.AddTaskDes3ExtractTextures(d, o, "bmp"); },
         {"--format=0"}},
        {"materials collected as jpg",
         "JovMaterialReplacer",
         [](Generator& g, int d, int o) { g.AddTaskDes3ExtractTextures(d, o, "jpg"); },
         {"--format=1"}},
        {"materials collected as png",
         "JovMaterialReplacer",
         [](Generator& g, int d, int o) { g.AddTaskDes3ExtractTextures(d, o, "png"); },
         {"--format=2"}},
    };

    const fs::path runner = PrivateRunner();
    // The fakes must be in place before the run, and the log names must be those Recorded() opens.
    for (const char* program : kPrograms)
        WriteScript(runner.parent_path() / program,
                    RecordingFake(runner.parent_path() / (std::string(program) + ".log")));
    // A design path with a blank and a leading dash stays one argument and no option.
    const fs::path design = dir.Path() / "-my design.des3";
    WriteAll(design, "design");
    job.Initialize();
    const int d = job.AddPath(Stored(design), true);
    // Has the shape of Recorded()'s result, so the two can be compared program by program.
    std::map<std::string, std::vector<std::vector<std::string>>> expected;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // A number of its own for each output, "out 0" to "out 11", keeps one task's file from
        // standing in for another's. The blank also tests that the output path stays one argument.
        const fs::path out = dir.Path() / ("out " + std::to_string(i));
        rows[i].add(job, d, job.AddPath(Stored(out), true));
        std::vector<std::string> args{"--input=" + design.string(), "--output=" + out.string()};
        args.insert(args.end(), rows[i].expected.begin(), rows[i].expected.end());
        expected[rows[i].program].push_back(args);
    }
    // The replace mode gets the job's design path, which wins over the task file's outputFile.
    const fs::path materials = dir.Path() / "materials.xml";
    WriteAll(materials, "<ReplaceTask/>");
    // Added after the rows, so it must be the fourth call of JovMaterialReplacer, behind the three
    // that collect materials.
    job.AddTaskDes3ReplaceTextures(job.AddPath(Stored(materials), true),
                                   job.AddPath(Stored(dir.Path() / "new.des3"), true));
    expected["JovMaterialReplacer"].push_back(
        {"--generate=" + materials.string(), "--output=" + (dir.Path() / "new.des3").string()});
    // The runner is a separate process that works from the saved job, so saving has to come before
    // Run.
    ASSERT_TRUE(job.Save());

    std::string log;
    Run(runner, log);
    const auto calls = Recorded(runner.parent_path());
    for (const auto& [program, wanted] : expected)
    {
        // An assertion, since at() below would throw for a program that was never started.
        ASSERT_TRUE(calls.count(program)) << program << "\n" << log;
        EXPECT_EQ(calls.at(program), wanted) << program;
    }
    // Every task succeeded: the fakes write the output they are named, the replace run's too.
    EXPECT_EQ(Statuses(), std::vector<std::string>(rows.size() + 1, "SUCCESS")) << log;
    // Nothing in the test creates this file: it exists because the fake received its path in
    // --output.
    EXPECT_TRUE(fs::exists(dir.Path() / "new.des3"));
}
