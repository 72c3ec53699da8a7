// Flat design loading: CF2 into groups, the DXF import modes and their lists, PostScript through
// the converter, the work paths, and the files nothing reads.
#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace JovEntities;

namespace
{
// The Python script the tests run beside the program: "lines" writes the DXF of the mode tests,
// "count" prints how many entities a DXF holds.
const std::string kPeer = std::string(JOV_TEST_DATA_DIR) + "/flat_design_peer.py";

// Binary mode keeps the line ends and bytes as given, which the later byte comparison of a file
// relies on.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The segments still belong to the factory they were found in, so a drawing may be used only as
// long as its document lives. Arcs are merely counted.
struct FlatDrawing
{
    std::vector<const JovSegment*> segments;
    std::size_t arcs = 0;
};

// Walks the factory with a visitor limited to 2D entities and sorts them by dynamic type; an
// entity that is neither segment nor arc is passed over.
FlatDrawing DrawingOf(const JovFactory& factory)
{
    struct Collector : JovFactoryVisitorConst
    {
        void Initialize(const JovFactoryBase*) override {}
        bool Process(const JovEntity* e) override
        {
            if (const auto* s = dynamic_cast<const JovSegment*>(e))
                drawing.segments.push_back(s);
            else if (dynamic_cast<const JovArc*>(e) != nullptr)
                ++drawing.arcs;
            return true;
        }
        void Finish() override {}
        FlatDrawing drawing;
    } collector;
    factory.ProcessVisitor(&collector, JovFilter::Filter2D);
    return collector.drawing;
}

// The test's own settings store: tests run in parallel processes and must not see each other's
// import settings.
class DxfSettingsScope
{
public:
    DxfSettingsScope()
    {
        // These are process-wide defaults, so a scope has to exist before the document under test
        // reads its import settings.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(_dir.Path().string()));
    }
    // Removing the group name removes the keys below it, so the next case starts from the
    // defaults. The folder, a member, is still there at this point.
    ~DxfSettingsScope() { QSettings().remove("DxfImport"); }
    void Set(const char* key, const QVariant& value) { QSettings().setValue(QString("DxfImport/") + key, value); }

private:
    TestSupport::ScopedTempDir _dir;
};

// A CF2 sub-model placed twice must give two sets of entities, both in the group named after the
// sub-model.
TEST(FlatDesign, Cf2ModelsBecomeNamedGroupsWithPlacedCopies)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const auto path = dir.Path() / "box.cf2";
    // MAIN has one line and places "lid" at x = 0 and x = 50; "lid" has one line and one arc. That
    // makes 1 + 2 = 3 segments and 2 arcs.
    WriteText(path, "$BOF\nMAIN,box\nC,lid,0,0,0,1,1\nC,lid,50,0,0,1,1\nL,1,1,0,0,0,10,0,0,0\nEND\n"
                    "SUB,lid\nL,1,2,0,0,0,0,5,0,0\nA,1,1,0,1,0,0,1,0,0,1,0,0\nEND\n$EOF\n");
    CJov3DDoc doc;
    ASSERT_TRUE(doc.Load2DFile(path.string()));
    EXPECT_TRUE(messages->shown.empty());
    // Read into a document, the drawing replaces its own: a change; opened, it is the file's.
    EXPECT_TRUE(doc.IsModified());
    CJov3DDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path.string()));
    EXPECT_FALSE(opened.IsModified());
    const FlatDrawing drawing = DrawingOf(doc.GetFactory());
    ASSERT_EQ(drawing.segments.size(), 3u);
    EXPECT_EQ(drawing.arcs, 2u);
    // Only the line of "lid" is a crease, so its two copies give {"lid": 2} and the line of MAIN
    // adds no entry.
    std::map<std::string, int> creasesByGroup;
    for (const JovSegment* s : drawing.segments)
        if (s->GetPen()->GetCode() == JovPen::PENFOLD)
            ++creasesByGroup[s->GetGroup()->GetName()];
    EXPECT_EQ(creasesByGroup, (std::map<std::string, int>{{"lid", 2}}));
}

// A CF2 file that cannot be opened, a file of no reader and a native file that is no drawing:
// nothing read, the user told, false.
TEST(FlatDesign, WhatCannotBeReadFails)
{
    for (const char* name : {"absent.cf2", "notes.txt", "noextension"})
    {
        Jov3DTest::ScriptedMessagesScope messages;
        TestSupport::ScopedTempDir dir;
        const auto path = dir.Path() / name;
        // The two files that do exist hold CF2 lines under names without the CF2 extension, so
        // their content alone must not get them read.
        if (std::string(name) != "absent.cf2")
            WriteText(path, "MAIN\nL,1,1,0,0,0,1,0,0,0\n");
        CJov3DDoc doc;
        EXPECT_FALSE(doc.Load2DFile(path.string())) << name;
        EXPECT_EQ(messages->shown, std::vector<std::string>{"Unknown file format."}) << name;
        EXPECT_EQ(DrawingOf(doc.GetFactory()).segments.size(), 0u);
    }
}

// A DXF that reads without error yet holds no entity gives the user nothing to fold: refused,
// with the reason in the log.
TEST(FlatDesign, DxfWithoutDrawingFails)
{
    // One file has no content at all, the other is well formed with an empty ENTITIES section;
    // both must end in the same refusal.
    const std::pair<const char*, const char*> cases[] = {
        {"empty.dxf", ""},
        {"sections.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
    };
    for (const auto& [name, text] : cases)
    {
        Jov3DTest::ScriptedMessagesScope messages;
        TestSupport::CapturingAppender log;
        TestSupport::ScopedTempDir dir;
        const auto path = dir.Path() / name;
        WriteText(path, text);
        CJov3DDoc doc;
        EXPECT_FALSE(doc.Load2DFile(path.string())) << name;
        EXPECT_EQ(messages->shown, std::vector<std::string>{"Unknown file format."}) << name;
        EXPECT_TRUE(log.Contains(nsCLog::ERROR, "CJov3DDoc::Load2DFile", "no drawing in " + path.string())) << name;
    }
}

// One setting of the import and the pens it must give. The name is also used as the test's name,
// so it may hold only letters and digits.
struct ModeCase
{
    const char* name;
    // Keys are given without the "DxfImport/" prefix, which Set adds. An empty list tests the
    // import's defaults.
    std::vector<std::pair<const char*, QVariant>> settings;
    // Pen code of the lines of flat_design_peer.py, in order.
    std::vector<unsigned char> pens;
};

constexpr unsigned char kFlatCut = JovPen::PENCUT;
constexpr unsigned char kFlatCrease = JovPen::PENFOLD;

// The last three lines lie on layers the 2D program writes: crease, dimension and half-cut,
// whatever the mode, unless the user's own lists name the layer.
const ModeCase kModes[] = {
    {"Defaults", {}, {kFlatCut, kFlatCrease, kFlatCut, kFlatCut, kFlatCut, kFlatCrease, 3, 5}},
    {"ByLayer",
     {{"Mode", 0}, {"LayersCut", "0;"}, {"LayersCrease", "CUTL;20"}, {"LayerDefaultInterp", 2}},
     {kFlatCut, kFlatCrease, kFlatCrease, kFlatCut, kFlatCut, kFlatCrease, 3, 5}},
    {"ByLayerBlankBefore20",
     {{"Mode", 0}, {"LayersCut", "CUTL"}, {"LayersCrease", " 20;"}, {"LayerDefaultInterp", 2}},
     {kFlatCrease, kFlatCrease, kFlatCut, kFlatCrease, kFlatCrease, kFlatCrease, 3, 5}},
    {"ByLayerListsWinOverThe2DProgramsLayers",
     {{"Mode", 0}, {"LayersCut", "Crease"}, {"LayersCrease", "20;Dimension"}},
     {kFlatCut, kFlatCrease, kFlatCut, kFlatCut, kFlatCut, kFlatCut, kFlatCrease, 5}},
    {"ByColour",
     {{"Mode", 1}, {"ColorCut", "1;7"}, {"ColorCrease", "2;;3"}},
     {kFlatCut, kFlatCut, kFlatCrease, kFlatCrease, kFlatCut, kFlatCrease, 3, 5}},
    {"ByColourSkipsWhatIsNoNumber",
     {{"Mode", 1}, {"ColorCut", "x;+7"}, {"ColorCrease", "2;3.5;-1;3"}},
     {kFlatCut, kFlatCut, kFlatCrease, kFlatCrease, kFlatCut, kFlatCrease, 3, 5}},
    {"OtherModeIsTheBuiltInLayerRule",
     {{"Mode", 5}, {"LayersCrease", "CUTL"}, {"ColorCrease", "1"}},
     {kFlatCut, kFlatCrease, kFlatCut, kFlatCut, kFlatCut, kFlatCrease, 3, 5}},
};

class FlatDesignDxfModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(FlatDesignDxfModes, TypeTheLines)
{
    const ModeCase& c = GetParam();
    // Comes before the settings are written and the file is loaded, so that both use the private
    // store.
    DxfSettingsScope settings;
    for (const auto& [key, value] : c.settings)
        settings.Set(key, value);
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::CapturingAppender log;
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "lines.dxf").string();
    // The lines come from a separate script and not from the program's own DXF writer, so a
    // mistake shared by writer and reader cannot hide.
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), kPeer, "lines", path}), 0);

    CJov3DDoc doc;
    ASSERT_TRUE(doc.Load2DFile(path));
    // A line that the load drops keeps this 0 in the comparison.
    std::vector<unsigned char> pens(c.pens.size(), 0);
    // The loop runs over a member of the returned object, which keeps that whole temporary alive
    // until the loop ends.
    for (const JovSegment* s : DrawingOf(doc.GetFactory()).segments)
    {
        // The x of a line's start point is its index: a line starting at x = 2 fills pens[2]. The
        // order in which the factory hands out the lines therefore does not matter, and lround
        // absorbs small errors in the coordinate.
        const auto n = static_cast<std::size_t>(std::lround(s->GetPoint(0).x()));
        // Also stops a negative x, which the cast turns into a very large index.
        ASSERT_LT(n, pens.size());
        pens[n] = s->GetPen()->GetCode();
    }
    EXPECT_EQ(pens, c.pens);
    // The pens are the same as in "ByColour", so the warnings are what shows that the odd entries
    // were noticed; the 3 after "3.5" and "-1" must still be read.
    if (std::string(c.name) == "ByColourSkipsWhatIsNoNumber")
    {
        EXPECT_TRUE(log.Contains(nsCLog::WARNING, "CJov3DDoc::Load2DFile", "\"x\""));
        EXPECT_TRUE(log.Contains(nsCLog::WARNING, "CJov3DDoc::Load2DFile", "\"3.5\""));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatDesignDxfModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// A work path is reserved, not written: the caller gets a name that no file has yet, in a folder
// closed to other users.
TEST(FlatDesign, WorkPathsAreFreshAndPrivate)
{
    // The same prefix and extension twice must still give two different paths.
    const std::string a = CJov3DDoc::GetTempFilePath("TEMPDXF", "dxf");
    const std::string b = CJov3DDoc::GetTempFilePath("TEMPDXF", "dxf");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b})
    {
        const std::filesystem::path path(p);
        EXPECT_EQ(path.extension(), ".dxf");
        // Just the first three letters of the prefix are required, so "TEMPDXF" shows as "TEM" at
        // the start of the name.
        EXPECT_EQ(path.filename().string().rfind("TEM", 0), 0u) << p;
        // A ".tmp" file of the same stem holds the name, while the ".dxf" itself must not exist
        // yet.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(p).replace_extension(".tmp"))) << p;
        EXPECT_FALSE(std::filesystem::exists(path)) << p;
        const auto perms = std::filesystem::status(path.parent_path()).permissions();
        // Keeps only the bits of group and others: 0700 leaves none, 0750 would leave 0050 and
        // fail.
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
    }
    CJov3DDoc doc;
    doc.SetTitle("Box");
    const std::string folder = doc.GetTempDirPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind("Box", 0), 0u);
    // Every call makes a folder, so a caller that needs the same one again has to keep the
    // returned path.
    EXPECT_NE(doc.GetTempDirPath(), folder);
}

TEST(FlatDesign, AWorkFolderRemovedWhileRunningIsMadeAgain)
{
    // Asking for a file path is enough to have the work folder made; its parent path is that
    // folder.
    const std::filesystem::path first =
        std::filesystem::path(CJov3DDoc::GetTempFilePath("TEMPDXF", "dxf")).parent_path();
    // Checked before remove_all, so that a failed call does not lead to removing an empty path.
    ASSERT_FALSE(first.empty());
    std::filesystem::remove_all(first);
    CJov3DDoc doc;
    const std::string folder = doc.GetTempDirPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The document's folder lies inside the shared work folder, and that one must be as private
    // when made again as it was the first time.
    const auto perms = std::filesystem::status(std::filesystem::path(folder).parent_path()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

std::size_t PeerCount(const std::string& dxf)
{
    std::string output;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), kPeer, "count", dxf}, output), 0) << output;
    // stoul throws on empty text, so a script that printed nothing counts as 0 and the failure
    // above is what gets reported.
    return static_cast<std::size_t>(std::stoul(output.empty() ? "0" : output));
}

// The first path is one line and the second two joined lines, so a conversion must give 1 + 2 = 3
// segments.
const char kEps[] = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                    "newpath 10 10 moveto 110 10 lineto stroke\n"
                    "newpath 10 50 moveto 60 90 lineto 110 50 lineto stroke\nshowpage\n";

// The design has as many entities as the converter's own DXF holds; the flat design path names
// the work DXF; a ".ai" is converted from a work copy, leaving the EPS beside it alone.
TEST(FlatDesign, PostScriptLoadsThroughTheConverter)
{
    TestSupport::ScopedTempDir dir;
    WriteText(dir.Path() / "box.eps", kEps);
    WriteText(dir.Path() / "art.ai", kEps);
    const std::string userEps = "%!PS the user's own file\n";
    // Has the name a conversion of "art.ai" would use if it put its EPS beside the source; the
    // last check compares its bytes.
    WriteText(dir.Path() / "art.eps", userEps);
    const std::string reference = (dir.Path() / "reference.dxf").string();
    ASSERT_EQ(
        TestSupport::RunProcess({"pstoedit", "-f", "dxf_s", "-ndt", (dir.Path() / "box.eps").string(), reference}), 0);
    const std::size_t expected = PeerCount(reference);
    // Pins the reference to the three lines of kEps, so that two empty results cannot pass as
    // equal.
    ASSERT_EQ(expected, 3u);
    ASSERT_EQ(TestSupport::RunProcess({"ps2pdf", (dir.Path() / "box.eps").string(), (dir.Path() / "box.pdf").string()}),
              0);
    // The PDF gets a reference of its own, converted with the extra interpreter option, before it
    // is compared with that of the EPS.
    const std::string pdfReference = (dir.Path() / "pdf.dxf").string();
    ASSERT_EQ(TestSupport::RunProcess({"pstoedit", "-psarg", "-dNEWPDF=false", "-f", "dxf_s", "-ndt",
                                       (dir.Path() / "box.pdf").string(), pdfReference}),
              0);
    // A PDF flat design opens with the drawing of the EPS it was made from.
    ASSERT_EQ(PeerCount(pdfReference), expected);

    for (const auto& [name, count] : std::vector<std::pair<const char*, std::size_t>>{
             {"box.eps", expected}, {"art.ai", expected}, {"box.pdf", PeerCount(pdfReference)}})
    {
        Jov3DTest::ScriptedMessagesScope messages;
        CJov3DDoc doc;
        // The converter may draw nothing from a PDF: an empty result is refused, never opened.
        if (count == 0)
        {
            EXPECT_FALSE(doc.Load2DFile((dir.Path() / name).string())) << name;
            EXPECT_EQ(messages->shown, std::vector<std::string>{"Unknown file format."}) << name;
            continue;
        }
        ASSERT_TRUE(doc.Load2DFile((dir.Path() / name).string())) << name;
        EXPECT_TRUE(messages->shown.empty()) << name;
        EXPECT_EQ(DrawingOf(doc.GetFactory()).segments.size(), count) << name;
        EXPECT_EQ(std::filesystem::path(doc.GetFlatDesignPath()).extension(), ".dxf") << name;
        // The work DXF must not land in the user's folder beside the source.
        EXPECT_NE(std::filesystem::path(doc.GetFlatDesignPath()).parent_path(), dir.Path()) << name;
        EXPECT_FALSE(doc.IsConvertedFile());
    }
    EXPECT_EQ(Jov3DTest::Bytes((dir.Path() / "art.eps").string()), userEps);
}

// Run by the test below in a process of its own: converts the file JOV_TEST_POSTSCRIPT names and
// exits, its work DXF still present until then.
TEST(FlatDesign, DISABLED_ConvertsPostScriptThenExits)
{
    // Set by the parent test; run by hand without it, the test stops at the check below.
    const char* source = std::getenv("JOV_TEST_POSTSCRIPT");
    ASSERT_NE(source, nullptr);
    Jov3DTest::ScriptedMessagesScope messages;
    CJov3DDoc doc;
    ASSERT_TRUE(doc.Load2DFile(source));
    // The work DXF must last as long as the document uses it; only the end of the process has to
    // remove it.
    EXPECT_TRUE(std::filesystem::is_regular_file(doc.GetFlatDesignPath()));
}

// A program that converted a PostScript drawing leaves nothing of it in the temporary folder.
TEST(FlatDesign, ThePostScriptWorkFilesGoWithTheProcess)
{
    TestSupport::ScopedTempDir dir;
    // Apart from the folder of the source, so that whatever is found in it afterwards was left by
    // the child process.
    TestSupport::ScopedTempDir temp;
    WriteText(dir.Path() / "art.ai", kEps);
    // The link Linux keeps to the running program, so the child is this same test binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* before = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate what getenv returned; later the old pointer
    // is compared with null only.
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    ::setenv("JOV_TEST_POSTSCRIPT", (dir.Path() / "art.ai").c_str(), 1);
    std::string output;
    const int status = TestSupport::RunProcess(
        {self, "--gtest_also_run_disabled_tests", "--gtest_filter=FlatDesign.DISABLED_ConvertsPostScriptThenExits"},
        output);
    ::unsetenv("JOV_TEST_POSTSCRIPT");
    // The environment is put back before the checks, as a failed ASSERT would skip it. A TMPDIR
    // that was not set is unset again, not left empty.
    if (before != nullptr)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_EQ(status, 0) << output;
    // A filter that matches no test also exits with 0, so the output must say that one test really
    // ran.
    ASSERT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
        left.push_back(entry.path().string());
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(left.empty()) << left.front();
}

// A conversion that breaks must reach the user as one message with the file and a reason, not as
// the plain "Unknown file format."
TEST(FlatDesign, FailedConversionTellsWhy)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "broken.eps").string();
    WriteText(path, "this is no PostScript at all\n");
    CJov3DDoc doc;
    EXPECT_FALSE(doc.Load2DFile(path));
    ASSERT_EQ(messages->shown.size(), 1u);
    // rfind from position 0 tests how the text starts; what follows is the converter's own wording
    // and is left open.
    EXPECT_EQ(messages->shown[0].rfind("Failed to load file \"" + path + "\" for the following reason:\n ", 0), 0u)
        << messages->shown[0];
    std::string error;
    // "x.svg" is not even created, so the error must come from looking at the extension before the
    // file.
    EXPECT_FALSE(ConvertPostScriptToDxf((dir.Path() / "x.svg").string(), (dir.Path() / "x.dxf").string(), error));
    EXPECT_EQ(error, "Unexpected file extension");
}
} // namespace
