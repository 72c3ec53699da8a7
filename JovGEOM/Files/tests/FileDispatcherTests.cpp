// The two file dispatchers: their routing tables, the native route and save, the plain file
// outputs checked by outside readers, the conversion roads through stub programs and pstoedit.
#include <Database/CBddDib.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <DatabaseFixtures.h>
#include <Files/GestFic.h>
#include <Files/OutsideConverters.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Services/Pathes.h>
#include <TestSupport/FileSizeLimit.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// comparison with expected content then fails instead of throwing.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed by
// the end of the statement and a program started next finds it whole.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The point given is the middle of the segment, the angle is in degrees and the length is halved.
// Segment(50, 20, 0, 40) runs from (10, 20) to (90, 20); Segment(50, 60, 90, 30) runs from (50,
// 30) to (50, 90).
CBddSeg* Segment(float x, float y, float angle, float halfLength)
{
    auto* segment = new CBddSeg();
    segment->SetX(x);
    segment->SetY(y);
    segment->SetAngle(angle);
    segment->SetRadius(halfLength);
    return segment;
}

// What a route was called with.
struct Call
{
    std::string route;
    std::string path;
    // Stays -1 for reads, because an import reader is handed no device code. A writer's code is a
    // uint16_t and so can never be mistaken for it.
    int32_t device = -1;
    // PerforationDisplay as it stood inside the route, which may differ from its value before and
    // after the dispatcher call.
    int32_t perforation = -1;
};

// The current base holds two segments; every route of both dispatchers records its calls.
class FileDispatcherTest : public ProgramProfileTest
{
protected:
    // Sets up a base with known content, then puts a recorder on each import and export route. The
    // recorders capture this, so the destructor has to take them out again before the fixture
    // dies.
    FileDispatcherTest()
    {
        db.AddEntity(Segment(50.0f, 20.0f, 0.0f, 40.0f));
        db.AddEntity(Segment(50.0f, 60.0f, 90.0f, 30.0f));
        // The dispatcher calls name no base: what they save or fill is the attached one. Tests
        // that read a file back therefore swap this attachment for a base of their own.
        GestBddAttachBase(&db);
        // The routes installed before are kept to be given back: the tests after these read
        // and write through them.
        for (int32_t r = 0; r < static_cast<int32_t>(ImportRoute::Count); ++r)
            installedReaders.push_back(
                SetImportReader(static_cast<ImportRoute>(r), [this, r](const std::string& path, CEG*) {
                    calls.push_back({"read" + std::to_string(r), path, -1, PerforationDisplay});
                    // Looked up when the route is called, not when it is installed, so a test can
                    // change readAnswer between two reads.
                    return readAnswer;
                }));
        for (int32_t r = 0; r < static_cast<int32_t>(ExportRoute::Count); ++r)
            installedWriters.push_back(
                SetExportWriter(static_cast<ExportRoute>(r), [this, r](CEG*, const std::string& path, uint16_t code) {
                    calls.push_back({"write" + std::to_string(r), path, code, PerforationDisplay});
                    // A recording writer claims success without creating a file. A file found on
                    // disk after an export therefore came from the dispatcher's own writers.
                    return 1;
                }));
        PerforationDisplay = 7; // neither on nor off: every route must give it back
    }
    // Undoes the constructor while the members still exist: the recorders refer to this object,
    // and the base must be detached before db is destroyed.
    ~FileDispatcherTest() override
    {
        // The constructor pushed the former readers in route order, so the route number is also
        // the index into the vector.
        for (int32_t r = 0; r < static_cast<int32_t>(ImportRoute::Count); ++r)
            SetImportReader(static_cast<ImportRoute>(r), installedReaders[static_cast<std::size_t>(r)]);
        for (int32_t r = 0; r < static_cast<int32_t>(ExportRoute::Count); ++r)
            SetExportWriter(static_cast<ExportRoute>(r), installedWriters[static_cast<std::size_t>(r)]);
        GestBddDetachBase();
        // These two outlive the fixture; left as they are, the value 7 would carry over into the
        // next test.
        PerforationDisplay = 0;
        OutputDeviceCode = 0;
    }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Temp() const { return Pathes::GetTempDirectory(); }

    // An executable shell script standing in for an outside program.
    std::string Stub(const std::string& name, const std::string& body)
    {
        // The script lands in the test's own folder, and the returned path is what tests store as
        // a program setting. The body sees its arguments as $1, $2 and so on.
        const fs::path path = dir.Path() / name;
        WriteText(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path.string();
    }

    static std::string Route(ImportRoute r) { return "read" + std::to_string(static_cast<int32_t>(r)); }
    static std::string Route(ExportRoute r) { return "write" + std::to_string(static_cast<int32_t>(r)); }

    TestSupport::TemporaryHome home;
    CSuperBase db;
    // Reads and writes share this list in call order. Tests clear it before counting, since calls
    // from earlier steps otherwise add up.
    std::vector<Call> calls;
    int32_t readAnswer = 1;
    std::vector<ImportReader> installedReaders;
    std::vector<ExportWriter> installedWriters;
    // Collects message boxes for the whole test. Counts are cumulative unless a test clears boxes,
    // which several checks below rely on.
    TestSupport::MessageRecorder messages;
};

std::string Lower(std::string s)
{
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values other than EOF, which a plain char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

TEST(FilePaths, SplitFileExtensionTakesOneToFourCharactersAfterTheLastDot)
{
    struct Case
    {
        const char* path;
        int32_t ok;
        const char* base;
        const char* extension;
    };
    // The refusals cover five characters after the dot, none after it, nothing before it, and a
    // last dot that belongs to a folder: in "/d.old/folder/box" what follows the dot is
    // "old/folder/box". In "a.b.dxf" only the last dot counts, so the base keeps the first.
    const Case cases[] = {
        {"/d/box.des", 1, "/d/box", "des"},
        {"/d/box.DES3", 1, "/d/box", "DES3"},
        {"/d/box.n", 1, "/d/box", "n"},
        {"/d/box.abcde", 0, "", ""},
        {"/d.old/folder/box", 0, "", ""},
        {"/d/box.", 0, "", ""},
        {".des", 0, "", ""},
        {"a.b.dxf", 1, "a.b", "dxf"},
    };
    for (const Case& c : cases)
    {
        // Fresh strings for each case, so nothing is carried over from the previous path. After a
        // refusal both are expected to be empty.
        std::string base, extension;
        EXPECT_EQ(SplitFileExtension(c.path, base, extension), c.ok) << c.path;
        EXPECT_EQ(base, c.base) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
    std::string base, extension;
    EXPECT_EQ(SplitFileExtension(nullptr, base, extension), 0);
    // Backslash and slash both count as separators, and the last one stays in the result, so a
    // file name can be appended directly.
    EXPECT_EQ(GetDirectoryPart("C:\\JOVALEN\\box.des"), "C:\\JOVALEN\\");
    EXPECT_EQ(GetDirectoryPart("/d/box.des"), "/d/");
    // Without a separator the whole name comes back, not an empty string. A caller cannot take the
    // result for a folder without checking.
    EXPECT_EQ(GetDirectoryPart("box.des"), "box.des");
}

TEST_F(FileDispatcherTest, ImportRoutesFollowTheExtensionInEitherCase)
{
    // Several extensions may share a route: four lead to Hpgl and two to Ddes. The keys are upper
    // case; the loop below also tries each in lower case.
    const std::map<std::string, ImportRoute> table = {
        {"DXF", ImportRoute::Dxf},     {"COO", ImportRoute::BeamModel}, {"IAC", ImportRoute::Iac},
        {"DX3", ImportRoute::DxfInch}, {"N", ImportRoute::Lcd},         {"IGS", ImportRoute::Iges},
        {"HGL", ImportRoute::Hpgl},    {"PLT", ImportRoute::Hpgl},      {"TRA", ImportRoute::Hpgl},
        {"HPG", ImportRoute::Hpgl},    {"CF2", ImportRoute::Cf2},       {"DDE", ImportRoute::Ddes},
        {"DD2", ImportRoute::Ddes},    {"CNC", ImportRoute::Cnc},
    };
    for (const auto& [ext, route] : table)
        for (const std::string& e : {ext, Lower(ext)})
        {
            calls.clear();
            // The file does not exist. Routing goes by the name alone here, and the recorder does
            // not open the path.
            const std::string path = PathOf("drawing." + e);
            EXPECT_EQ(GestFicRead(path, nullptr), 1) << e;
            ASSERT_EQ(calls.size(), 1u) << e;
            EXPECT_EQ(calls[0].route, Route(route)) << e;
            EXPECT_EQ(calls[0].path, path) << e;
            EXPECT_EQ(PerforationDisplay, 7) << e;
        }
    // The reader's answer is passed on.
    readAnswer = 0;
    // Without this check, a dispatcher that answered 1 whenever a reader was found would pass the
    // loop above.
    EXPECT_EQ(GestFicRead(PathOf("drawing.cf2"), nullptr), 0);

    // An executable reads the V8 drawing of its base; a ".des" without the signature is V8 too.
    readAnswer = 1;
    calls.clear();
    // The extension is replaced, not appended: "setup.exe" is handed on as "setup.DES", in upper
    // case.
    EXPECT_EQ(GestFicRead(PathOf("setup.exe"), nullptr), 1);
    // For ".des" the name is not enough: the content decides between the native reader and the V8
    // route, so this file must really exist.
    WriteText(PathOf("old.des"), std::string(200, '\0'));
    EXPECT_EQ(GestFicRead(PathOf("old.des"), nullptr), 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].route, Route(ImportRoute::V8Drawing));
    EXPECT_EQ(calls[0].path, PathOf("setup.DES"));
    EXPECT_EQ(calls[1].path, PathOf("old.des"));

    // No extension, a five-letter one, an unknown one: nothing called.
    calls.clear();
    for (const char* name : {"drawing", "drawing.dxfxx", "drawing.xyz", "drawing.bmp"})
        EXPECT_EQ(GestFicRead(PathOf(name), nullptr), 0) << name;
    EXPECT_TRUE(calls.empty());
}

TEST_F(FileDispatcherTest, ForeignReaderReadsItsBufferBackThroughTheDispatcher)
{
    // As every foreign reader does: write the buffer, read it back natively from inside the
    // outer call, which then answers what the inner one did.
    ASSERT_EQ(GestFicSaveBase(Temp() + "$buffer.des"), 1);
    // Starts empty, so the two entities counted at the end can only have come through the buffer
    // saved from db.
    CSuperBase imported;
    GestBddDetachBase();
    GestBddAttachBase(&imported);
    // Takes the place of the recorder on this route, so calls stays empty here. The fixture's
    // destructor puts the installed reader back.
    SetImportReader(ImportRoute::Cf2,
                    [&](const std::string&, CEG*) { return GestFicRead(Temp() + "$buffer.des", nullptr); });
    EXPECT_EQ(GestFicRead(PathOf("die.CF2"), nullptr), 1);
    EXPECT_EQ(imported.GetCount(), 2);
    // imported is a local, so it has to be detached before it goes out of scope. Attaching db
    // again restores what the destructor expects to detach.
    GestBddDetachBase();
    GestBddAttachBase(&db);
}

TEST_F(FileDispatcherTest, RoutesWithoutTheirReaderOrWriterAnswerZero)
{
    // An empty function unregisters the route. The dispatcher has to test for that before calling,
    // as invoking an empty std::function throws.
    SetImportReader(ImportRoute::Cf2, {});
    SetExportWriter(ExportRoute::Cf2, {});
    EXPECT_EQ(GestFicRead(PathOf("a.cf2"), nullptr), 0);
    EXPECT_EQ(GestFicWrite(nullptr, PathOf("a.cf2"), 0), 0);
    // The refusal comes before any file is created under the target name.
    EXPECT_FALSE(fs::exists(PathOf("a.cf2")));
}

TEST_F(FileDispatcherTest, NativeSaveAndReadGiveTheDrawingBack)
{
    CEG engine(&db);
    // Values unlike each other and partly negative, so that swapped or dropped window bounds would
    // show in the comparison after the read.
    engine.SetWindow(-10.0f, -5.0f, 110.0f, 95.0f);
    // "3D" is saved natively under the path with ".DES" appended, ".des3" and ".des" as they are.
    for (const char* name : {"box.3D", "box.des3", "box.DES"})
    {
        // Where the file is expected: "box.3D" becomes "box.3D.DES", while the other two names are
        // used unchanged.
        const std::string path = PathOf(name) + (std::string(name) == "box.3D" ? ".DES" : "");
        ASSERT_EQ(GestFicWrite(&engine, PathOf(name), 0), 1) << name;
        ASSERT_TRUE(fs::exists(path)) << name;

        // A new base per name. Reading into db would mix the file's entities with the two already
        // there, and the count would prove nothing.
        CSuperBase readBack;
        GestBddDetachBase();
        GestBddAttachBase(&readBack);
        CEG view(&readBack);
        ASSERT_EQ(GestFicRead(path, &view), 1) << name;
        EXPECT_EQ(readBack.GetCount(), 2) << name;
        // The expected values are taken from the engine and not from the literals passed to
        // SetWindow, so the test holds even if the engine adjusts the window it was given.
        EXPECT_FLOAT_EQ(view.GetHomeWindow().xMin, engine.GetWindowXMin()) << name;
        EXPECT_FLOAT_EQ(FileExtents[3], engine.GetWindowYMax()) << name;
        // The engine was never switched to window mode 1, so the file has to come back as mode 0.
        EXPECT_EQ(FileWindowMode, 0) << name;
        GestBddDetachBase();
        GestBddAttachBase(&db);
    }
    EXPECT_EQ(GestFicSaveBase(PathOf("plain.des")), 1);
    EXPECT_TRUE(fs::exists(PathOf("plain.des")));
    // GestFicSaveBase does not route by extension as GestFicWrite does: a DXF name is refused. The
    // empty list of boxes checked below shows that this refusal is silent.
    EXPECT_EQ(GestFicSaveBase(PathOf("plain.dxf")), 0);
    EXPECT_EQ(PerforationDisplay, 7);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FileDispatcherTest, ThreeDViewTravelsWithTheNativeFile)
{
    CEG engine(&db);
    engine.SetWindow(0.0f, 0.0f, 100.0f, 80.0f);
    // Two non-zero angles keep the matrix away from the identity, which a freshly made view could
    // match without reading anything.
    engine.SetRotation(30.0f, 0.0f, 45.0f);
    engine.SetWindowMode(1);
    ASSERT_EQ(GestFicWrite(&engine, PathOf("view.des3"), 0), 1);
    CSuperBase readBack;
    GestBddDetachBase();
    GestBddAttachBase(&readBack);
    CEG view(&readBack);
    // Cleared so that the 1 expected after the read must come from the file and not from an
    // earlier step.
    FileWindowMode = 0;
    ASSERT_EQ(GestFicRead(PathOf("view.des3"), &view), 1);
    EXPECT_EQ(FileWindowMode, 1);
    EXPECT_EQ(view.GetWindowMode(), 1);
    // Compares the full 4 by 4 matrix, so the rotation has to survive the file with double
    // precision and not just the mode flag.
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(view.GetViewMatrix()[i], engine.GetViewMatrix()[i]) << i;
    GestBddDetachBase();
    GestBddAttachBase(&db);
}

TEST_F(FileDispatcherTest, ForcedV8SavesTheBaseAsV8)
{
    // With this setting both ways of saving, GestFicWrite and GestFicSaveBase, hand a native name
    // to the V8 writer instead of saving it themselves.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "FichiersForcerV8", "1"));
    EXPECT_EQ(GestFicWrite(nullptr, PathOf("box.des"), 0), 1);
    EXPECT_EQ(GestFicSaveBase(PathOf("other.DES")), 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].route, Route(ExportRoute::V8Drawing));
    EXPECT_EQ(calls[0].path, PathOf("box.des"));
    EXPECT_EQ(calls[1].path, PathOf("other.DES"));
    // The recorder writes nothing, so a file here would mean that the native save had run as well.
    EXPECT_FALSE(fs::exists(PathOf("box.des")));
}

TEST_F(FileDispatcherTest, ExportRoutesFollowExtensionAndFormatCode)
{
    struct Case
    {
        const char* name;
        // 0 leaves the choice to the extension. Another code can override it: "a.des" with 15 goes
        // to the three-layer route and not to the native save.
        int32_t format;
        std::string route;
        // The name the route must receive. An empty string marks a case that calls no route and is
        // judged by the file on disk instead; its other expectations are then not read.
        const char* written;
        int32_t device;
        int32_t perforation; // during the route
    };
    // The perforation column shows three behaviours: forced to 1, forced to 0, or left at the
    // fixture's 7. One route can carry different device codes, 4 for "eps" and "PDF" but 10 for
    // "ai". With code 10 the V8 writer gets the path without its extension, "a" for "a.dxf".
    const Case cases[] = {
        {"a.wmf", 0, Route(ExportRoute::Metafile), "a.wmf", 0, 7},
        {"a.cf2", 0, Route(ExportRoute::Cf2), "a.cf2", 3, 7},
        {"a.dde", 0, Route(ExportRoute::Ddes2), "a.dde", 13, 1},
        {"a.DD2", 0, Route(ExportRoute::Ddes2), "a.DD2", 13, 1},
        {"a.it", 0, Route(ExportRoute::ThreeLayerIllustrator), "a.it", 14, 0},
        {"a.eps", 0, Route(ExportRoute::LayeredIllustrator), "a.eps", 4, 7},
        {"a.PDF", 0, Route(ExportRoute::LayeredIllustrator), "a.PDF", 4, 7},
        {"a.ai", 0, Route(ExportRoute::LayeredIllustrator), "a.ai", 10, 7},
        {"a.ev", 0, Route(ExportRoute::GroupLayers), "a.ev", 9, 1},
        {"a.iac", 0, Route(ExportRoute::Iac), "a.iac", 0, 7},
        {"a.coo", 0, Route(ExportRoute::BeamModel), "a.coo", 0, 7},
        {"a.dxf", 10, Route(ExportRoute::V8Drawing), "a", 0, 7},
        {"a.dxf", 12, Route(ExportRoute::GroupLayers), "a.dxf", 9, 1},
        {"a.des", 15, Route(ExportRoute::ThreeLayerIllustrator), "a.des", 14, 0},
        {"a.dxf", 14, Route(ExportRoute::V8Drawing), "", 0, 0}, // 14: by extension (a plain DXF)
    };
    for (const Case& c : cases)
    {
        calls.clear();
        const int32_t answer = GestFicWrite(nullptr, PathOf(c.name), c.format);
        EXPECT_EQ(answer, 1) << c.name << " " << c.format;
        // Checked after the call, whereas the recorded value was taken during it. Together they
        // prove that the dispatcher changes the setting only for the length of the route.
        EXPECT_EQ(PerforationDisplay, 7) << c.name;
        if (std::string(c.written).empty())
        {
            EXPECT_TRUE(calls.empty());
            // Earlier cases with "a.dxf" went to recorders that create nothing, so this file can
            // only come from the present case.
            EXPECT_TRUE(fs::exists(PathOf(c.name)));
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.name << " " << c.format;
        EXPECT_EQ(calls[0].route, c.route) << c.name << " " << c.format;
        EXPECT_EQ(calls[0].path, PathOf(c.written)) << c.name;
        EXPECT_EQ(calls[0].device, c.device) << c.name;
        EXPECT_EQ(calls[0].perforation, c.perforation) << c.name;
    }
    // Pictures are the export command's own; no extension and unknown ones write nothing, and
    // say so with the file's name.
    calls.clear();
    messages.boxes.clear();
    const std::vector<const char*> refused = {"a.bmp", "a.JPG", "a", "a.xyz", "a.dxfxx"};
    for (const char* name : refused)
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(name), 0), 0) << name;
    EXPECT_TRUE(calls.empty());
    // Exactly one box per refused name, in the order of the calls, which is what lets the loop
    // below match them by index.
    ASSERT_EQ(messages.boxes.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(messages.boxes[i].text, "No export writes a file of this type: " + PathOf(refused[i]));
    EXPECT_FALSE(fs::exists(PathOf("a.bmp")));
    EXPECT_EQ(PerforationDisplay, 7);
}

TEST_F(FileDispatcherTest, PlainOutputsAreWrittenUnderTheirNames)
{
    // Each file under the name given: "T" and the filter code 16 write the same EPS.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("a.t"), 0), 1);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("b.eps"), 16), 1);
    EXPECT_EQ(Bytes(PathOf("a.t")), Bytes(PathOf("b.eps")));
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(Bytes(PathOf("a.t")).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    for (const char* name : {"a.hgl", "a.PLT", "a.n", "a.dxf", "a.wiz"})
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(name), 0), 1) << name;
    // The filter code 11 writes the profiles' DXF under the path as it is, like "WIZ".
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("p.dxf"), 11), 1);
    EXPECT_EQ(Bytes(PathOf("p.dxf")), Bytes(PathOf("a.wiz")));
    EXPECT_TRUE(fs::exists(PathOf("a.n")));
    EXPECT_TRUE(fs::exists(PathOf("a.wiz")));
    // These formats are written by the dispatcher without passing through a replaceable route,
    // which is why real files appear although the recorders are installed.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PerforationDisplay, 7);
    EXPECT_EQ(OutputDeviceCode, 0);
}

TEST_F(FileDispatcherTest, OutsideReadersJudgeThePlainOutputs)
{
    // ezdxf finds the two segments of the DXF export.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("a.dxf"), 0), 1);
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), "-c",
                   "import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "for e in sorted(d.modelspace().query('LINE'), key=lambda e: e.dxf.start.y):\n"
                   "    print('%.1f %.1f %.1f %.1f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n",
                   PathOf("a.dxf")},
                  output),
              0)
        << output;
    // The first segment has its middle at (50, 20), angle 0 and half length 40, so x runs from 50
    // - 40 to 50 + 40. The second, turned by 90 degrees around (50, 60) with half length 30, runs
    // from y = 30 to y = 90.
    EXPECT_NE(output.find("10.0 20.0 90.0 20.0"), std::string::npos) << output;
    EXPECT_NE(output.find("50.0 30.0 50.0 90.0"), std::string::npos) << output;

    // hp2xx reads the HP-GL/2 export without ignoring a command.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("a.hgl"), 0), 1);
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-t", "-f", PathOf("a.pbm"), PathOf("a.hgl")}, output), 0)
        << output;
    EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;

    // Ghostscript's ink box of the EPS 3.0 export is the drawing's extents, in points.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("a.t"), 0), 1);
    ASSERT_EQ(TestSupport::RunProcess({"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=bbox", PathOf("a.t")},
                                      output),
              0)
        << output;
    // Ghostscript's bbox device prints its result on the error stream, so the check depends on
    // RunProcess collecting that stream too.
    const std::size_t at = output.find("%%HiResBoundingBox:");
    ASSERT_NE(at, std::string::npos) << output;
    // 19 is the length of "%%HiResBoundingBox:", so the stream starts right at the four numbers.
    std::istringstream box(output.substr(at + 19));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    box >> x0 >> y0 >> x1 >> y1;
    // An inverted box, so that the first entity's bounds replace these values whatever they are.
    float extents[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    CEG engine(&db);
    db.GetExtents(&engine, extents);
    const std::string eps = Bytes(PathOf("a.t"));
    // Only the sizes are compared, so the position on the page does not matter. The segments span
    // 80 by 70 mm, about 226.8 by 198.4 points; the 1.5 point tolerance leaves room for the width
    // of the strokes.
    EXPECT_NEAR(x1 - x0, (extents[2] - extents[0]) * 72.0 / 25.4, 1.5) << output;
    EXPECT_NEAR(y1 - y0, (extents[3] - extents[1]) * 72.0 / 25.4, 1.5) << output;
}

TEST_F(FileDispatcherTest, FailedWritesKeepTheFormerFile)
{
    for (const char* name : {"keep.des", "keep.dxf"})
    {
        // Longer than the 256 bytes allowed below and easy to recognise, so a truncated or partly
        // overwritten file would differ.
        const std::string earlier(4096, 'x');
        WriteText(PathOf(name), earlier);
        int32_t answer = 1;
        {
            // The limit holds only inside this block. It must be lifted before the checks, which
            // may themselves have to write to a log file.
            TestSupport::FileSizeLimit fullDisk(256);
            ASSERT_TRUE(fullDisk.Active());
            answer = GestFicWrite(nullptr, PathOf(name), 0);
        }
        EXPECT_EQ(answer, 0) << name;
        // Holds only if the writer leaves the target alone until the new content is complete;
        // opening the target itself for writing would already have emptied it.
        EXPECT_EQ(Bytes(PathOf(name)), earlier) << name;
    }
    // An output that cannot be opened is reported and answered 0.
    messages.boxes.clear();
    EXPECT_EQ(GestFicWrite(nullptr, PathOf("missing/a.hgl"), 0), 0);
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(PerforationDisplay, 7);
}

TEST_F(FileDispatcherTest, DwgRoadsGoThroughTheConverters)
{
    // The stub converter turns the one drawing of its source folder into the work DXF.
    ASSERT_TRUE(profile.WriteProfileString(
        "Preferences", "EveryDWG",
        Stub("everydwg",
             "[ -f \"$1/\\$tempdwg.dwg\" ] && [ \"$3\" = ACAD14 ] && cp \"$1/\\$tempdwg.dwg\" \"$2/\\$tempdwg.dxf\"")));
    // The stub expects the source folder, the target folder and ACAD14 as its first three
    // arguments, and merely copies the file. The escaped dollar keeps the shell from expanding
    // $tempdwg as a variable. The space in the name checks that the road copes with such paths.
    WriteText(PathOf("in put.dwg"), "0\nEOF\n");
    EXPECT_EQ(GestFicRead(PathOf("in put.dwg"), nullptr), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].route, Route(ImportRoute::Dxf));
    EXPECT_EQ(calls[0].path, Temp() + "$tempdwg.dxf");
    // The work DXF is gone once the call returns, so a reader has to take what it needs during its
    // own call and must not keep the path.
    EXPECT_FALSE(fs::exists(Temp() + "$tempdwg.dxf"));
    EXPECT_FALSE(fs::exists(Temp() + "stylekit/$tempdwg.dwg"));
    // The final read's answer is the road's.
    readAnswer = 0;
    EXPECT_EQ(GestFicRead(PathOf("in put.dwg"), nullptr), 0);

    // DXF to DWG: the stub leaves the DWG beside the work DXF, which replaces the target.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "DConvertCon",
                                           Stub("dconvert", "[ \"$2\" = -acad26 ] && cp \"$1\" \"${1%.dxf}.dwg\"")));
    // The stub strips ".dxf" from its first argument and adds ".dwg", so "$tempo.dxf" yields
    // "$tempo.dwg" in the same folder.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("out.dwg"), 0), 1);
    // The stub copies its input unchanged, so finding a DXF section name here proves that a real
    // export went through the converter and reached the target.
    EXPECT_NE(Bytes(PathOf("out.dwg")).find("ENTITIES"), std::string::npos);
    EXPECT_FALSE(fs::exists(Temp() + "$tempo.dxf"));
    EXPECT_FALSE(fs::exists(Temp() + "$tempo.dwg"));
    EXPECT_TRUE(messages.boxes.empty());

    // A converter that leaves nothing, or none at all: 0, the former target kept.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "DConvertCon", Stub("dnothing", "exit 0")));
    WriteText(PathOf("out.dwg"), "former");
    // The program runs and exits with 0 but leaves no DWG. Success is therefore judged by the file
    // produced, not by the exit code.
    EXPECT_EQ(GestFicWrite(nullptr, PathOf("out.dwg"), 0), 0);
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "DConvertCon", PathOf("no-such-program")));
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "EveryDWG", PathOf("no-such-program")));
    EXPECT_EQ(GestFicWrite(nullptr, PathOf("out.dwg"), 0), 0);
    EXPECT_EQ(Bytes(PathOf("out.dwg")), "former");
    readAnswer = 1;
    calls.clear();
    EXPECT_EQ(GestFicRead(PathOf("in put.dwg"), nullptr), 0);
    EXPECT_TRUE(calls.empty());
    // The list was empty before the converter that leaves nothing, and it is not cleared in
    // between. The count of 2 thus also shows that this converter raised no box.
    EXPECT_EQ(messages.boxes.size(), 2u); // message 314, once per missing program
    EXPECT_EQ(PerforationDisplay, 7);
}

TEST_F(FileDispatcherTest, FoldingProgramGetsTheExportAndThePictureAsTwoArguments)
{
    const std::string record = PathOf("arguments.txt");
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Pliao",
                                           Stub("pliao", "for a in \"$@\"; do echo \"[$a]\"; done > '" + record +
                                                             ".part' && mv '" + record + ".part' '" + record + "'")));
    auto* picture = new CBddDib();
    // Quotes, spaces and something that looks like an option: if the command were joined into one
    // string and split again, this name would arrive as several arguments.
    picture->SetFileName("logo \" -x \".bmp");
    db.AddEntity(picture);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("fold.pli"), 0), 1);
    // Up to 6000 waits of 20 ms, about two minutes, before the check below fails. The stub renames
    // a finished ".part" file, so the loop cannot catch a half-written record.
    for (int i = 0; i < 6000 && !fs::exists(record); ++i)
        ::usleep(20000);
    // The program was given the file under its own name.
    EXPECT_EQ(Bytes(record), "[" + PathOf("fold.pli") + "]\n[logo \" -x \".bmp]\n");
    // Otherwise the next wait would end at once on the record of the first run.
    fs::remove(record);
    // The filter code 13 takes the same route on the path as it is.
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("fold.pli.DXF"), 13), 1);
    // The program is not waited for: its record appears whole once it has run.
    for (int i = 0; i < 6000 && !fs::exists(record); ++i)
        ::usleep(20000);
    EXPECT_EQ(Bytes(record), "[" + PathOf("fold.pli.DXF") + "]\n[logo \" -x \".bmp]\n");

    // Without the program the export fails, says why, writes nothing and leaves the earlier
    // file of its name as it was; a program that cannot be started likewise.
    WriteText(PathOf("fold.pli"), "earlier");
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Pliao", ""));
    for (const char* name : {"fold.pli", "new.pli"})
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(name), 0), 0) << name;
    // A total for the whole test: the two successful exports above raised no box, and each failed
    // one raised one.
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_NE(messages.boxes[0].text.find("for the folding export (the setting Preferences/Pliao is empty)"),
              std::string::npos)
        << messages.boxes[0].text;
    // Written without the execute permission that Stub sets, so the file exists but starting it
    // fails. That is a different failure from the empty setting and has its own message.
    WriteText(PathOf("not-a-program"), "text");
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Pliao", PathOf("not-a-program")));
    for (const char* name : {"fold.pli", "new.pli"})
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(name), 0), 0) << name;
    ASSERT_EQ(messages.boxes.size(), 4u);
    // Boxes 0 and 1 belong to the empty setting, so index 2 is the first one from this program.
    EXPECT_NE(messages.boxes[2].text.find(PathOf("not-a-program") + " could not be started"), std::string::npos)
        << messages.boxes[2].text;
    EXPECT_EQ(Bytes(PathOf("fold.pli")), "earlier");
    EXPECT_FALSE(fs::exists(PathOf("new.pli")));
}

TEST_F(FileDispatcherTest, PostScriptRoadConvertsThroughPstoedit)
{
    // A 72 pt line becomes a one-inch line of the work DXF that the inch reader is handed.
    std::string judged;
    SetImportReader(ImportRoute::DxfInch, [&](const std::string& path, CEG*) {
        calls.push_back({"inch", path, -1, PerforationDisplay});
        std::string output;
        // The measuring has to happen inside the reader, because the work DXF is deleted before
        // the outer read returns.
        TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                 "import sys, ezdxf\n"
                                 "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE'):\n"
                                 "    print('%.4f' % (e.dxf.end - e.dxf.start).magnitude)\n",
                                 path},
                                judged);
        return 1;
    });
    // The line runs from x = 10 to x = 82, which is 72 points, and at 72 points to the inch the
    // expected length is 1.0000.
    WriteText(PathOf("line.ai"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n"
                                 "newpath 10 10 moveto 82 10 lineto stroke\nshowpage\n");
    // Set to 1 beforehand to show that this road puts the mode back to 0, even though the reader
    // called here does not touch it.
    FileWindowMode = 1;
    EXPECT_EQ(GestFicRead(PathOf("line.ai"), nullptr), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(judged, "1.0000\n");
    EXPECT_EQ(FileWindowMode, 0);
    // No work file is left.
    for (const auto& entry : fs::directory_iterator(Temp()))
        EXPECT_NE(entry.path().filename().string().rfind("$tm", 0), 0u) << entry.path();

    // A file pstoedit cannot convert, or no pstoedit at all: 0, no read, no work file.
    calls.clear();
    WriteText(PathOf("bad.pdf"), "not a pdf");
    EXPECT_EQ(GestFicRead(PathOf("bad.pdf"), nullptr), 0);
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Pstoedit", PathOf("no-pstoedit")));
    // Created after the failed PDF read, so the first and last messages checked below belong to
    // the read without pstoedit.
    TestSupport::StatusRecorder status;
    EXPECT_EQ(GestFicRead(PathOf("line.ai"), nullptr), 0);
    // One box in all: the file that pstoedit could not convert raised none, only the missing
    // program did.
    EXPECT_EQ(messages.boxes.size(), 1u); // message 314
    // The road announces itself, shows the reason, and hides the progress bar at the end.
    ASSERT_FALSE(status.Messages().empty());
    EXPECT_EQ(status.Messages().front(), "Converting the file...");
    EXPECT_EQ(status.Messages().back(), "Error : could not find pstoedit");
    ASSERT_FALSE(status.progress.empty());
    EXPECT_EQ(status.progress.back().first, -1);
    EXPECT_TRUE(calls.empty());
    for (const auto& entry : fs::directory_iterator(Temp()))
        EXPECT_NE(entry.path().filename().string().rfind("$tm", 0), 0u) << entry.path();
}

TEST_F(FileDispatcherTest, BlockBuffersOfThisProcessAloneAreDeleted)
{
    const std::string temp = Temp();
    // The first four share the "$buff" beginning but carry no block number, so a deletion by that
    // beginning alone would take too much.
    const std::vector<std::string> kept = {"$buffer.des", "$buffer.TXT", "$buffer.PRF", "$buffer.PON",
                                           "$buff1_0.des"}; // another process's block
    for (const std::string& name : kept)
        WriteText(temp + name, "x");
    // Two block numbers and two extensions, so deleting only the first block or only the drawings
    // would not pass. The names come from BlockBufferPath, which keeps the test free of the naming
    // pattern.
    WriteText(BlockBufferPath(0, ".des"), "x");
    WriteText(BlockBufferPath(12, ".TXT"), "x");
    GestFicDeleteBlockBuffers();
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(temp + name)) << name;
    EXPECT_FALSE(fs::exists(BlockBufferPath(0, ".des")));
    EXPECT_FALSE(fs::exists(BlockBufferPath(12, ".TXT")));
}

TEST_F(FileDispatcherTest, MissingThreeDProgramIsReported)
{
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Jovalen3D", ""));
    // The drawing was not created; the empty setting alone is enough for the answer 0 and a single
    // box.
    EXPECT_EQ(GestFicSendTo3D(PathOf("box.des3")), 0);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(FileDispatcherTest, EpsBecomesPdfThroughGhostscript)
{
    // The box of 100 by 50 points is what the PDF page must measure, and it differs from common
    // paper sizes. The space in the name must survive the command line.
    WriteText(PathOf("box one.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n"
                                     "newpath 10 10 moveto 90 40 lineto stroke\nshowpage\n");
    ASSERT_EQ(RunEps2Pdf(PathOf("box one.eps")), 1);
    std::string output;
    // The PDF is expected beside the EPS, under the same base name.
    ASSERT_EQ(TestSupport::RunProcess({"pdfinfo", PathOf("box one.pdf")}, output), 0) << output;
    EXPECT_NE(output.find("100 x 50 pts"), std::string::npos) << output;
    // Ghostscript of the settings missing: message 314, nothing converted.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Ghostscript", PathOf("no-gs")));
    // The PDF of the first run still lies in the folder, so only the answer and the message tell
    // that nothing was converted this time.
    EXPECT_EQ(RunEps2Pdf(PathOf("box one.eps")), 0);
    EXPECT_EQ(messages.boxes.size(), 1u);
}
