// The XML start mode of the real program, run as a script runs it: under a time limit, without
// a display, its exit status and its files judged from outside.
#include <App/CJovGEOMApp.h>
#include <Database/CBdd.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Output/LineType.h>
#include <Profile/CProfile.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>
#include <TestSupport/XmlLint.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// `timeout` ends a hanging program: the limit is the test of "never waits".
constexpr const char* kLimitSeconds = "60";

class BatchMode : public testing::Test
{
protected:
    void SetUp() override
    {
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Under the sanitizers a leak report of the toolkit's at the program's end would take the
        // place of the exit status these tests read; the last option given wins.
        const char* options = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
    }

    std::string PathOf(const std::string& name) const { return (home.Path() / name).string(); }

    // The program on the command file; its exit status, standard output and error in output.
    int Run(const std::string& commandFile)
    {
        const auto start = std::chrono::steady_clock::now();
        const int status =
            TestSupport::RunProcess({"timeout", kLimitSeconds, JOVGEOM_PROGRAM_FILE, "-XML", commandFile}, output);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return status;
    }

    void WriteCommandFile(const std::string& tasks, const std::string& results = "result.xml")
    {
        std::ofstream(PathOf("job.xml"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pathes>"
            << "<PathItem pathID=\"in\" path=\"" << PathOf("box.des") << "\"/>"
            << "<PathItem pathID=\"out\" path=\"" << (results.front() == '/' ? results : PathOf(results)) << "\"/>"
            << "<PathItem pathID=\"dxf\" path=\"" << PathOf("box.dxf") << "\"/>"
            << "</Pathes>" << tasks << "</Job>";
    }

    static std::string ExportTask(const std::string& taskAttributes = "", const std::string& tasks = "quit=\"true\"")
    {
        return "<Tasks " + tasks + "><Task taskID=\"T1\" inputFileID=\"in\" outputFileID=\"out\" " + taskAttributes +
               "><SubTask xsi:type=\"subTaskExport\" ID=\"1\"><Output pathRef=\"dxf\"/></SubTask></Task></Tasks>";
    }

    std::string Log() const
    {
        std::ifstream log(PathOf("job.log"));
        return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    }

    void CopySample(std::size_t keptBytes = 0)
    {
        const fs::path sample = fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des";
        std::ifstream in(sample, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1000u) << sample;
        if (keptBytes != 0)
            bytes.resize(keptBytes);
        std::ofstream(PathOf("box.des"), std::ios::binary) << bytes;
    }

    std::string XPath(const std::string& file, const std::string& expression) const
    {
        const auto result = TestSupport::XmlLintXPath(PathOf(file), expression);
        EXPECT_EQ(result.status, 0) << expression << ": " << result.output;
        return result.output;
    }

    // The LINE and ARC entities ezdxf reads from the file, "<count> <total length>".
    std::string DxfSummary(const std::string& file) const
    {
        const std::string script = "import sys, math, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "n = 0; total = 0.0\n"
                                   "for e in doc.modelspace():\n"
                                   "    if e.dxftype() == 'LINE':\n"
                                   "        n += 1; total += math.dist(e.dxf.start, e.dxf.end)\n"
                                   "print(n, round(total))\n";
        std::string out;
        const int status = TestSupport::RunProcess({TestSupport::Python3(), "-c", script, PathOf(file)}, out);
        EXPECT_EQ(status, 0) << "ezdxf (scripts/setup: python3-ezdxf): " << out;
        return out;
    }

    TestSupport::TemporaryHome home;
    std::string output;
    double seconds = 0.0;
};

TEST_F(BatchMode, ACommandFileThatCannotBeRunEndsTheProgramWithAClearError)
{
    struct Case
    {
        const char* name;
        const char* content; // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"not XML", "\x01\x02 this is no XML <<<"},
        {"cut short", "<?xml version=\"1.0\"?><Job><Pathes><PathItem pathID=\"in\""},
        {"no tasks", "<?xml version=\"1.0\"?><Job><Pathes/></Job>"},
    };
    for (const Case& c : cases)
    {
        const std::string file = PathOf(std::string("job-") + c.name + ".xml");
        if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_EQ(Run(file), 2) << c.name << ": " << output;
        EXPECT_NE(output.find("command file " + file), std::string::npos) << c.name << ": " << output;
        EXPECT_LT(seconds, 30.0) << c.name;
    }
}

// A command line that names no command file, or more than one file, runs nothing and says what it
// lacks or what it did not take.
TEST_F(BatchMode, ACommandLineWithoutOneCommandFileRunsNothingAndSaysWhy)
{
    CopySample();
    WriteCommandFile(ExportTask());
    const struct
    {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"-XML"}, "JovGEOM: -XML takes the command file to run; none was given.\n"},
        {{"-XML", PathOf("job.xml"), PathOf("other.xml")},
         "JovGEOM: -XML runs one command file: " + PathOf("other.xml") + " after " + PathOf("job.xml") +
             " is not taken; nothing was run.\n"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> argv{"timeout", kLimitSeconds, JOVGEOM_PROGRAM_FILE};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(TestSupport::RunProcess(argv, output), 2) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(PathOf("result.xml")));
        EXPECT_FALSE(fs::exists(PathOf("box.dxf")));
    }
}

TEST_F(BatchMode, AGoodTaskExportsTheDrawingAndEndsWithZero)
{
    CopySample();
    WriteCommandFile(ExportTask());
    ASSERT_EQ(Run(PathOf("job.xml")), 0) << output;
    // No box was shown on the way: a fresh start finds its stroke font.
    EXPECT_EQ(output.find("stroke font"), std::string::npos) << output;
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), "SUCCESS");
    std::istringstream summary(DxfSummary("box.dxf"));
    int lines = 0;
    double length = 0.0;
    summary >> lines >> length;
    EXPECT_GT(lines, 10);
    EXPECT_GT(length, 1000.0);
}

// Nobody can close an unattended program: whatever its Tasks element says of quitting, the run
// ends with its status once the results are written (the time limit of Run would say 124).
TEST_F(BatchMode, ARunEndsWithItsStatusWhetherOrNotTheFileAsksToQuit)
{
    struct Case
    {
        const char* tasks;
        std::size_t keptBytes; // 0: the whole drawing
        int status;
        const char* result;
    };
    const Case cases[] = {
        {"", 0, 0, "SUCCESS"},
        {"quit=\"false\"", 0, 0, "SUCCESS"},
        {"quit=\"TRUE\"", 0, 0, "SUCCESS"},
        {"", 1500, 1, "FAILED"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tasks);
        CopySample(c.keptBytes);
        fs::remove(PathOf("result.xml"));
        WriteCommandFile(ExportTask("", c.tasks));
        EXPECT_EQ(Run(PathOf("job.xml")), c.status) << output;
        EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), c.result);
        EXPECT_NE(Log().find("Info : Closing..."), std::string::npos);
    }
}

TEST_F(BatchMode, ADamagedDrawingFailsItsTaskUnlessTheFileAcceptsIt)
{
    struct Case
    {
        const char* attributes;
        int status;
        const char* result;
        bool exported;
    };
    const Case cases[] = {
        {"", 1, "FAILED", false},
        {"acceptDamaged=\"true\"", 0, "SUCCESS", true},
    };
    for (const Case& c : cases)
    {
        CopySample(1500);
        fs::remove(PathOf("box.dxf"));
        fs::remove(PathOf("result.xml"));
        WriteCommandFile(ExportTask(c.attributes));
        EXPECT_EQ(Run(PathOf("job.xml")), c.status) << c.attributes << ": " << output;
        EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), c.result) << c.attributes;
        EXPECT_EQ(fs::exists(PathOf("box.dxf")), c.exported) << c.attributes;
    }
}

TEST_F(BatchMode, AResultsFileThatCannotBeWrittenFailsTheRun)
{
    CopySample();
    WriteCommandFile(ExportTask(), PathOf("no-such-folder/result.xml"));
    EXPECT_EQ(Run(PathOf("job.xml")), 1) << output;
    EXPECT_TRUE(fs::exists(PathOf("box.dxf")));
    const std::string text = Log();
    EXPECT_NE(text.find("Failed to write results file"), std::string::npos) << text;
}

// An export that fails for want of its outside program leaves the earlier file of its name as it
// was, and the message names what is missing.
TEST_F(BatchMode, AnExportWithoutItsOutsideProgramKeepsTheEarlierFile)
{
    CopySample();
    const std::string script = PathOf("not-executable.sh");
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    struct Case
    {
        const char* file;
        const char* key;     // the setting of its program
        std::string program; // what the setting holds
        std::string says;
    };
    const std::vector<Case> cases = {
        {"carton_out.pli", "Pliao", "",
         "The program for the folding export (the setting Preferences/Pliao is empty) cannot be found."},
        {"carton_out.pli", "Pliao", PathOf("no-such-program"),
         "The program " + PathOf("no-such-program") + " cannot be found."},
        {"carton_out.pli", "Pliao", script, "The folding program " + script + " could not be started: "},
        {"carton_out.dwg", "DConvertCon", "",
         "The program for the DWG export (the setting Preferences/DConvertCon is empty) cannot be found."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + c.program);
        Profile::CProfile(CJovGEOMApp::ProfilePath()).WriteProfileString("Preferences", c.key, c.program);
        std::ofstream(PathOf(c.file), std::ios::binary) << "x";
        std::ofstream(PathOf("job.xml"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pathes>"
            << "<PathItem pathID=\"in\" path=\"" << PathOf("box.des") << "\"/>"
            << "<PathItem pathID=\"out\" path=\"" << PathOf("result.xml") << "\"/>"
            << "<PathItem pathID=\"o\" path=\"" << PathOf(c.file) << "\"/></Pathes>"
            << "<Tasks quit=\"true\"><Task taskID=\"T1\" inputFileID=\"in\" outputFileID=\"out\">"
            << "<SubTask xsi:type=\"subTaskExport\" ID=\"1\"><Output pathRef=\"o\"/></SubTask></Task></Tasks></Job>";
        EXPECT_EQ(Run(PathOf("job.xml")), 1) << output;
        EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), "FAILED");
        const std::string reason = XPath("result.xml", "string(//subTaskResult/@errorMessage)");
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
        std::ifstream kept(PathOf(c.file), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "x");
        // Nothing else was left beside it.
        for (const fs::directory_entry& entry : fs::directory_iterator(home.Path()))
        {
            if (entry.path().filename().string().find("carton_out") != std::string::npos)
            {
                EXPECT_EQ(entry.path().filename().string(), c.file);
            }
        }
        Profile::CProfile(CJovGEOMApp::ProfilePath()).WriteProfileString("Preferences", c.key, "");
        fs::remove(PathOf(c.file));
    }
}

// The exports whose names once had ".EPS" or ".DXF" appended write the name given, which an
// outside reader takes; an export that cannot be made fails its sub-task with the writer's
// reason, in the results and in the log, and leaves no file of it behind.
TEST_F(BatchMode, EachExportWritesTheNameAskedForOrFailsWithTheReason)
{
    CopySample();
    const std::string python = TestSupport::Python3();
    const std::vector<std::string> eps = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", "%"};
    const std::vector<std::string> dxf = {python, "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1]); print('read')",
                                          "%"};
    struct Case
    {
        std::string file;
        std::vector<std::string> reader; // empty: the export fails
        std::string says;                // the reader's output, or the reason in the results and the log
    };
    const std::vector<Case> cases = {
        {"out.it", eps, "%%BoundingBox"},
        {"out.t", eps, "%%BoundingBox"},
        {"out.ev", dxf, "read"},
        {"out.wiz", dxf, "read"},
        // No folding program is set up to take the file.
        {"out.pli", {}, "The program for the folding export (the setting Preferences/Pliao is empty) cannot be found."},
        {PathOf("no-such-folder") + "/out.wmf", {}, "Failed to write the metafile " + PathOf("no-such-folder")},
        {"out.xyz", {}, "No export writes a file of this type: " + PathOf("out.xyz")},
    };
    std::string paths, subTasks;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const std::string path = cases[i].file.front() == '/' ? cases[i].file : PathOf(cases[i].file);
        paths += "<PathItem pathID=\"o" + std::to_string(i) + "\" path=\"" + path + "\"/>";
        subTasks += "<SubTask xsi:type=\"subTaskExport\" ID=\"" + std::to_string(i + 1) + "\"><Output pathRef=\"o" +
                    std::to_string(i) + "\"/></SubTask>";
    }
    std::ofstream(PathOf("job.xml"), std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pathes>"
        << "<PathItem pathID=\"in\" path=\"" << PathOf("box.des") << "\"/>"
        << "<PathItem pathID=\"out\" path=\"" << PathOf("result.xml") << "\"/>" << paths << "</Pathes>"
        << "<Tasks quit=\"true\"><Task taskID=\"T1\" inputFileID=\"in\" outputFileID=\"out\">" << subTasks
        << "</Task></Tasks></Job>";
    EXPECT_EQ(Run(PathOf("job.xml")), 1) << output;
    const std::string log = Log();
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const std::string path = c.file.front() == '/' ? c.file : PathOf(c.file);
        const std::string result = "//subTaskResult[@subTaskID='" + std::to_string(i + 1) + "']";
        if (c.reader.empty())
        {
            EXPECT_EQ(XPath("result.xml", "string(" + result + "/@status)"), "FAILED");
            const std::string reason = XPath("result.xml", "string(" + result + "/@errorMessage)");
            EXPECT_EQ(reason.rfind("Failed to generate file : " + path + " : ", 0), 0u) << reason;
            EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
            EXPECT_NE(log.find("Warning : Message answered by default : " + c.says), std::string::npos) << log;
            EXPECT_FALSE(fs::exists(path));
            continue;
        }
        EXPECT_EQ(XPath("result.xml", "string(" + result + "/@status)"), "SUCCESS");
        EXPECT_NE(log.find("Info : File written " + path), std::string::npos) << log;
        ASSERT_TRUE(fs::is_regular_file(path));
        std::vector<std::string> command = c.reader;
        for (std::string& argument : command)
            if (argument == "%")
                argument = path;
        std::string said;
        EXPECT_EQ(TestSupport::RunProcess(command, said), 0) << command.front() << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // Nothing was written under another name.
    for (const fs::directory_entry& entry : fs::directory_iterator(home.Path()))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".EPS"), std::string::npos) << name;
        EXPECT_EQ(name.find(".DXF"), std::string::npos) << name;
    }
}
} // namespace

// Every export of the program, made in one batch run from the bundled carton, and each file read
// by an outside reader: what the program writes unattended is what other tools take.
TEST_F(BatchMode, EveryExportIsReadByItsOutsideReader)
{
    CopySample();
    struct Case
    {
        const char* file;
        // The reader's command; "%" stands for the file.
        std::vector<std::string> reader;
        // A text the reader's output must hold.
        const char* says;
    };
    const std::string python = TestSupport::Python3();
    const std::vector<Case> cases = {
        {"out.dxf",
         {python, "-c",
          "import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
          "print(len(d.modelspace().query('LINE')), 'lines')",
          "%"},
         "40 lines"},
        {"out.plt", {"hp2xx", "-m", "png", "-f", PathOf("plot.png"), "%"}, "HPGL command(s) ignored: 0"},
        // The AI file names the procedure sets an illustration program supplies; it is no
        // stand-alone PostScript, so only the EPS is run.
        {"out.eps", {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", "%"}, "%%BoundingBox"},
        {"out.pdf", {"qpdf", "--check", "%"}, "No syntax or stream encoding errors"},
        {"out.wmf", {"wmf2svg", "-o", PathOf("metafile.svg"), "%"}, ""},
    };
    std::string paths, outputs;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        paths += "<PathItem pathID=\"o" + std::to_string(i) + "\" path=\"" + PathOf(cases[i].file) + "\"/>";
        outputs += "<Output pathRef=\"o" + std::to_string(i) + "\"/>";
    }
    std::ofstream(PathOf("job.xml"), std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pathes>"
        << "<PathItem pathID=\"in\" path=\"" << PathOf("box.des") << "\"/>"
        << "<PathItem pathID=\"out\" path=\"" << PathOf("result.xml") << "\"/>" << paths << "</Pathes>"
        << "<Tasks quit=\"true\"><Task taskID=\"T1\" inputFileID=\"in\" outputFileID=\"out\">"
        << "<SubTask xsi:type=\"subTaskExport\" ID=\"1\">" << outputs << "</SubTask></Task></Tasks></Job>";
    ASSERT_EQ(Run(PathOf("job.xml")), 0) << output;
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), "SUCCESS");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(fs::is_regular_file(PathOf(c.file)));
        EXPECT_GT(fs::file_size(PathOf(c.file)), 100u);
        std::vector<std::string> command = c.reader;
        for (std::string& argument : command)
            if (argument == "%")
                argument = PathOf(c.file);
        std::string said;
        // A missing reader fails here: every one comes from scripts/setup.
        EXPECT_EQ(TestSupport::RunProcess(command, said), 0) << command.front() << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // libwmf drew the metafile's lines.
    std::ifstream svg(PathOf("metafile.svg"));
    const std::string drawn((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(drawn.find("<svg"), std::string::npos);
    EXPECT_NE(drawn.find("<line"), std::string::npos) << drawn.substr(0, 400);
}

// A save in a command file, with nobody to answer: the duplicate merge the options ask for runs
// without a question, the program ends in time, and the file written holds one of the two
// segments drawn on each other (both when the option is off).
TEST_F(BatchMode, ASavedDrawingIsMergedAsTheOptionAsksWithoutWaiting)
{
    for (const int merge : {1, 0})
    {
        SCOPED_TRACE(merge);
        {
            CSuperBase drawing;
            for (float y : {0.0f, 0.0f, 30.0f})
            {
                auto* segment = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
                segment->SetFromEnds(0.0f, y, 100.0f, y);
                drawing.AddEntity(segment);
            }
            ASSERT_EQ(CFicDes99::PrepareNumbers(drawing, 1), 1);
            ASSERT_EQ(CFicDes99(PathOf("box.des"), &drawing).Write(0, 0), 1);
        }
        Profile::CProfile(CJovGEOMApp::ProfilePath()).WriteProfileInt("Preferences", "FichiersEntDoubles", merge);
        std::ofstream(PathOf("job.xml"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pathes>"
            << "<PathItem pathID=\"in\" path=\"" << PathOf("box.des") << "\"/>"
            << "<PathItem pathID=\"out\" path=\"" << PathOf("result.xml") << "\"/>"
            << "<PathItem pathID=\"saved\" path=\"" << PathOf("saved.des") << "\"/></Pathes>"
            << "<Tasks quit=\"true\"><Task taskID=\"T1\" inputFileID=\"in\" outputFileID=\"out\">"
            << "<SubTask xsi:type=\"subTaskExport\" ID=\"1\"><Output "
               "pathRef=\"saved\"/></SubTask></Task></Tasks></Job>";
        ASSERT_EQ(Run(PathOf("job.xml")), 0) << output;
        EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), "SUCCESS");

        CSuperBase saved;
        ASSERT_EQ(CFicDes99(PathOf("saved.des"), &saved).Read(0), CFicDes99::ReadComplete);
        int live = 0;
        for (int32_t key = 1; key <= saved.GetCount(); ++key)
            if (CBdd* entity = saved.GetEntityAt(key); entity && !entity->IsErased())
                ++live;
        EXPECT_EQ(live, merge ? 2 : 3);
    }
}
