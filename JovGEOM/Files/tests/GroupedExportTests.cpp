// The grouped and layered exports: the structure lines of the CF2 and DDES2 files, their round
// trip through the readers, and the Illustrator-style and DXF files judged by outside readers
// (Ghostscript, pstoedit, ezdxf, qpdf, pdfinfo; scripts/setup installs them, a missing one fails).
#include <Compound/CBddPose.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Files/GroupedExports.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>
#include <Output/OutputDeviceCode.h>
#include <Services/Pathes.h>

#include "OutputHarness.h"

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Lines that start with one of the prefixes, in file order.
std::vector<std::string> LinesStarting(const std::string& text, std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> out;
    for (const std::string& line : Lines(text))
        for (const char* prefix : prefixes)
            if (line.rfind(prefix, 0) == 0)
            {
                out.push_back(line);
                break;
            }
    return out;
}

// A current drawing built entity by entity, exported and read back through the dispatchers.
class GroupedExportTest : public OutputHarness::OutputProfileTest
{
protected:
    GroupedExportTest()
    {
        InstallGroupedExportRoutes();
        InstallTextImportRoutes();
        InstallV8DrawingRoutes();
        GestBddAttachBase(&db);
        PerforationDisplay = 7; // neither on nor off: every route must give it back
    }
    ~GroupedExportTest() override
    {
        GestBddDetachBase();
        PerforationDisplay = 0;
    }

    template <class T>
    T* Add(T* entity, LineType lineType, uint8_t group)
    {
        entity->SetLineType(lineType);
        entity->SetGroup(group);
        db.AddEntity(entity);
        return entity;
    }
    CBddSeg* Segment(float x1, float y1, float x2, float y2, LineType lineType, uint8_t group)
    {
        auto* s = new CBddSeg();
        s->SetFromEnds(x1, y1, x2, y2);
        return Add(s, lineType, group);
    }
    CBddArc* Arc(float cx, float cy, float r, float start, float sweep, LineType lineType, uint8_t group)
    {
        auto* a = new CBddArc();
        a->SetX(cx);
        a->SetY(cy);
        a->SetRadius(r);
        a->SetAngle(start);
        a->SetSweepAngle(sweep);
        return Add(a, lineType, group);
    }
    CBddPose* Pose(uint8_t group, float x, float y, float angle, uint8_t symmetry = 0)
    {
        return Add(new CBddPose(0, 0, angle, 0, 0, CListAsso(), 1, 1, group, x, y, symmetry), 1, group);
    }
    CBddText* Text(const std::string& text, LineType lineType, uint8_t group)
    {
        return Add(new CBddText(5, 5, 0, 3, 0, CListAsso(), 1, lineType, group, 0, 1, 0, text, "", 400, 0), lineType,
                   group);
    }

    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    // Each entity of the current drawing in words, sorted: kind, group, line type and geometry.
    std::vector<std::string> Described()
    {
        std::vector<std::string> out;
        char text[160];
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            CBdd* e = db.GetEntityAt(key);
            if (auto* s = dynamic_cast<CBddSeg*>(e))
                std::snprintf(text, sizeof text, "segment g%d t%d %.2f %.2f %.2f %.2f", s->GetGroup(), s->GetLineType(),
                              s->GetX(), s->GetY(), s->GetAngle(), s->GetRadius());
            else if (auto* a = dynamic_cast<CBddArc*>(e))
                // The files hold the ends to the hundredth: the angles to a tenth of a degree.
                std::snprintf(text, sizeof text, "arc g%d t%d %.2f %.2f %.2f %.1f %.1f", a->GetGroup(),
                              a->GetLineType(), a->GetX(), a->GetY(), a->GetRadius(), a->GetAngle(),
                              a->GetSweepAngle());
            else if (auto* p = dynamic_cast<CBddPose*>(e))
                std::snprintf(text, sizeof text, "pose g%d %.2f %.2f %.2f s%d", p->GetGroup(), p->GetPositionX(),
                              p->GetPositionY(), p->GetAngle(), p->GetSymmetry());
            else
                std::snprintf(text, sizeof text, "type %d g%d", e->GetType(), e->GetGroup());
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder messages;
    CSuperBase db;
};
} // namespace

// One subroutine per group: a call at the origin when the group is first met, one at each of its
// poses with the mirror pair of its symmetry; a group of texts only is called but has no
// subroutine, and a pose of the main drawing calls nothing.
TEST_F(GroupedExportTest, Cf2StructureLines)
{
    db.AddGroup(1, "lid");
    db.AddGroup(2, "tab");
    db.AddGroup(3, "label");
    Segment(0, 0, 100, 0, LineTypes::Cut, 0);
    Segment(0, 10, 50, 10, LineTypes::Cut, 1);
    Segment(0, 20, 50, 20, LineTypes::Crease, 1);
    Arc(80, 80, 10, 0, 90, LineTypes::HalfCut, 2);
    Pose(1, 100, 0, 90);
    Pose(2, 0, 200, 0, 1);
    Text("ABC", LineTypes::Text, 3);
    Pose(0, 5, 5, 0);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("die.cf2"), 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    const std::string file = OutputHarness::ReadBytes(PathOf("die.cf2"));
    const std::vector<std::string> expected = {
        "END", // of the header's order block
        "MAIN,JOVALEN",
        "C,lid,0.0,0.0,0,1,1",
        "C,tab,0.0,0.0,0,1,1",
        "C,lid,100.00,0.00,90.00,1,1",
        "C,tab,0.00,200.00,0.00,-1,1",
        "C,label,0.0,0.0,0,1,1",
        "L,1,1,0,0.00,0.00,100.00,0.00,0,0.0",
        "T,1,46,0,5.00,5.00,0.00,3.00,2.70",
        "END",
        "SUB,lid",
        "L,1,1,0,0.00,10.00,50.00,10.00,0,0.0",
        "L,1,2,0,0.00,20.00,50.00,20.00,0,0.0",
        "END",
        "SUB,tab",
        "A,1,4,0,90.00,80.00,80.00,90.00,80.00,80.00,1,0,0.0",
        "END",
        "$EOF",
    };
    EXPECT_EQ(LinesStarting(file, {"MAIN", "C,", "L,", "A,", "T,", "SUB", "END", "$EOF"}), expected) << file;
}

// One design per group, the texts in design 0, a layout placing every design once at the origin
// and then at each pose.
TEST_F(GroupedExportTest, Ddes2StructureLines)
{
    Segment(0, 10, 50, 10, LineTypes::Cut, 1);
    Text("ABC", LineTypes::Text, 1);
    Arc(80, 80, 10, 0, 90, LineTypes::Crease, 0);
    Pose(1, 100, 0, 90, 3);
    Pose(9, 1, 2, 0); // a design of no curves
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("die.dd2"), 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    const std::string file = OutputHarness::ReadBytes(PathOf("die.dd2"));
    const std::vector<std::string> expected = {
        "DDES2",
        "M",
        "*",
        "DESIGN0",
        "TEXT 5.00 5.00 3.00 2.70 0.00 800",
        "ABC",
        "END",
        "*",
        "DESIGN1",
        "LINE 0.00 10.00 50.00 10.00 100 0.356 0 0.0",
        "END",
        "*",
        "DESIGN2",
        "ARC 90.00 80.00 80.00 90.00 80.00 80.00 10.00 200 0.356 0 0.0",
        "END",
        "*",
        "DESIGN3",
        "END",
        "%",
        "LAYOUT",
        "DESIGN0",
        "0 0 1 1 0 0 0 1 1",
        "DESIGN1",
        "0 0 1 1 0 0 0 1 1",
        "DESIGN2",
        "0 0 1 1 0 0 0 1 1",
        "DESIGN3",
        "0 0 1 1 0 0 0 1 1",
        "DESIGN1",
        "100.00 0.00 1 1 0 0 90.00 -1 -1",
        "DESIGN3",
        "1.00 2.00 1 1 0 0 0.00 1 1",
        "END",
        "EOF",
    };
    EXPECT_EQ(Lines(file), expected) << file;
}

// A grouped drawing with poses exported as CF2 and as DDES2 and read back by the readers gives
// the same entities, groups and poses; CF2 keeps the group names too. (A DDES2 file has no main
// drawing: its designs are numbered groups, so this drawing has none.)
TEST_F(GroupedExportTest, Cf2AndDdes2RoundTrips)
{
    struct Case
    {
        const char* name;
        bool mainDrawing;
    };
    for (const Case c : {Case{"die.cf2", true}, Case{"die.dde", false}})
    {
        SCOPED_TRACE(c.name);
        db.RemoveAll();
        db.AddGroup(1, "lid");
        db.AddGroup(2, "tab");
        if (c.mainDrawing)
            Segment(0, 0, 100, 0, LineTypes::Cut, 0);
        Segment(0, 10, 50, 10, LineTypes::Cut, 1);
        Segment(0, 20, 50, 30, LineTypes::Crease, 1);
        Pose(1, 100, 0, 90);
        Arc(80, 80, 10, 30, 200, LineTypes::Cut, 2);
        Pose(2, 0, 200, 0);
        Pose(1, -50, 25, 180);
        const std::vector<std::string> before = Described();
        ASSERT_EQ(GestFicWrite(nullptr, PathOf(c.name), 0), 1);
        db.RemoveAll();
        ASSERT_EQ(GestFicRead(PathOf(c.name), nullptr), 1);
        EXPECT_EQ(Described(), before);
        if (c.mainDrawing)
        {
            EXPECT_EQ(db.GetProfileGroupName(1), "lid");
            EXPECT_EQ(db.GetProfileGroupName(2), "tab");
        }
    }
}

// "EV": one DXF layer per group of more than one entity (groups 1 to 12 as "A" to "L", group 0
// as "M"), as ezdxf reads it; a group of one entity and groups from 13 on are not written, a text
// counts as a member but is not written.
TEST_F(GroupedExportTest, GroupLayersAsEzdxfReadsThem)
{
    Segment(0, 0, 10, 0, LineTypes::Cut, 0);
    Arc(20, 20, 5, 0, 90, LineTypes::Crease, 0);
    Segment(0, 10, 10, 10, LineTypes::Cut, 1);
    Text("ABC", LineTypes::Text, 1);
    Segment(0, 20, 10, 20, LineTypes::Cut, 2); // alone in its group
    Segment(0, 30, 10, 30, LineTypes::Cut, 12);
    Segment(0, 40, 10, 40, LineTypes::Crease, 12);
    Segment(0, 50, 10, 50, LineTypes::Cut, 13);
    Segment(0, 60, 10, 60, LineTypes::Cut, 13);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("groups.ev"), 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys, ezdxf\n"
                                       "d = ezdxf.readfile(sys.argv[1])\n"
                                       "for e in d.modelspace():\n"
                                       "    print(e.dxftype(), e.dxf.layer)\n",
                                       PathOf("groups.ev")},
                                      output),
              0)
        << output;
    EXPECT_EQ(output, "LINE M\nARC M\nLINE A\nLINE L\nLINE L\n");
}

// "IT": the cut, half-cut and crease layers in this order, each written even when empty, with
// perforated lines as one plain line in the cut layer; Ghostscript draws it with the prolog.
TEST_F(GroupedExportTest, ThreeLayerFile)
{
    Segment(20, 20, 120, 20, LineTypes::Perfo, 0);
    Segment(20, 40, 120, 40, LineTypes::Crease, 1);
    Segment(20, 60, 120, 60, LineTypes::Axis, 1); // in none of the three
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("die.it"), 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    const std::string file = OutputHarness::ReadBytes(PathOf("die.it"));
    const std::vector<std::string> layers = LinesStarting(file, {"%AI5_BeginLayer", "%AI5_EndLayer", "("});
    const std::vector<std::string> expected = {"%AI5_BeginLayer", "(Cut) Ln",     "%AI5_EndLayer--",
                                               "%AI5_BeginLayer", "(HalfCut) Ln", "%AI5_EndLayer--",
                                               "%AI5_BeginLayer", "(Crease) Ln",  "%AI5_EndLayer--"};
    EXPECT_EQ(layers, expected) << file;
    // One path start per line: the perforated line is not cut into dashes.
    const std::vector<std::string> lines = Lines(file);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.size() > 2 && line.substr(line.size() - 2) == " m"; }),
        2)
        << file;
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(
                  {"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=bbox", PathOf("die.it")}, output),
              0)
        << output;
    EXPECT_NE(output.find("%%HiResBoundingBox:"), std::string::npos) << output;

    // With nothing to draw the three layers still stand.
    db.RemoveAll();
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("empty.it"), 0), 1);
    EXPECT_EQ(LinesStarting(OutputHarness::ReadBytes(PathOf("empty.it")), {"%AI5_BeginLayer", "%AI5_EndLayer", "("}),
              expected);
}

// The layered EPS: a generic layer for what is no curve, then one layer per line type with the
// perforated lines in the cut layer. Ghostscript's bbox device takes it, and pstoedit turns it
// back into a DXF in which ezdxf finds each line in the layer of its line type's colour (red cut,
// blue crease, cyan half-cut), the perforated dashes among the cut lines and nothing else.
TEST_F(GroupedExportTest, LayeredEpsThroughGhostscriptPstoeditAndEzdxf)
{
    Segment(20, 20, 120, 20, LineTypes::Cut, 0);
    Segment(20, 40, 120, 40, LineTypes::Perfo, 0);
    Segment(20, 60, 120, 60, LineTypes::Crease, 1);
    Segment(20, 80, 120, 80, LineTypes::HalfCut, 0);
    Segment(20, 100, 120, 100, LineTypes::Construction, 0);
    Text("ABC", LineTypes::Construction, 0);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("die.eps"), 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    const std::string eps = OutputHarness::ReadBytes(PathOf("die.eps"));
    // A text on a construction line opens no generic layer; construction lines have no layer.
    EXPECT_EQ(LinesStarting(eps, {"("}), (std::vector<std::string>{"(Cut) Ln", "(HalfCut) Ln", "(Crease) Ln"})) << eps;
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(
                  {"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=bbox", PathOf("die.eps")}, output),
              0)
        << output;
    ASSERT_NE(output.find("%%HiResBoundingBox:"), std::string::npos) << output;

    ASSERT_EQ(TestSupport::RunProcess(
                  {"pstoedit", "-q", "-dt", "-f", "dxf_s:-ctl -mm -polyaslines", PathOf("die.eps"), PathOf("die.dxf")},
                  output),
              0)
        << output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys, ezdxf\n"
                                       "d = ezdxf.readfile(sys.argv[1])\n"
                                       "found = set()\n"
                                       "for e in d.modelspace():\n"
                                       "    if e.dxftype() != 'LINE':\n"
                                       "        found.add(e.dxftype())\n"
                                       "    else:\n"
                                       "        found.add('%s %.0f %.0f' % (e.dxf.layer, e.dxf.start.y, e.dxf.end.y))\n"
                                       "print('\\n'.join(sorted(found)))\n",
                                       PathOf("die.dxf")},
                                      output),
              0)
        << output;
    EXPECT_EQ(output, "C00-00-FF 60 60\nC00-FF-FF 80 80\nCFF-00-00 20 20\nCFF-00-00 40 40\n");

    // A text on a cut line is drawn in the generic layer, before the line-type layers.
    Text("DEF", LineTypes::Cut, 0);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("text.ai"), 0), 1);
    EXPECT_EQ(LinesStarting(OutputHarness::ReadBytes(PathOf("text.ai")), {"("}),
              (std::vector<std::string>{"(Annotation) Ln", "(Cut) Ln", "(HalfCut) Ln", "(Crease) Ln"}));
}

// The PDF export: made from a work EPS by Ghostscript, it passes qpdf's check and pdfinfo reads
// it; the work files are gone. A converter that fails, or leaves no PDF, answers 0 and leaves the
// former destination as it was.
TEST_F(GroupedExportTest, PdfExportReplacesTheDestinationOnlyWithAValidPdf)
{
    Segment(20, 20, 120, 20, LineTypes::Cut, 0);
    Segment(20, 60, 120, 60, LineTypes::Crease, 0);
    const std::string pdf = PathOf("die.pdf");
    ASSERT_EQ(GestFicWrite(nullptr, pdf, 0), 1);
    EXPECT_EQ(PerforationDisplay, 7);
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf}, output), 0) << output;
    ASSERT_EQ(TestSupport::RunProcess({"pdfinfo", pdf}, output), 0) << output;
    // One page the size of the drawing and its margins: 120 x 60 mm.
    EXPECT_EQ(LinesStarting(output, {"Pages:"}), std::vector<std::string>{"Pages:           1"}) << output;
    EXPECT_NE(output.find("340.15 x 170.08 pts"), std::string::npos) << output;
    const auto workFiles = [] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Pathes::GetTempDirectory()))
            count += entry.path().filename().string().rfind("$tm", 0) == 0;
        return count;
    };
    EXPECT_EQ(workFiles(), 0);

    const std::string former = OutputHarness::ReadBytes(pdf);
    struct Case
    {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"failing", "exit 1"},
        {"no pdf",
         "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) printf 'no pdf' > \"${a#-sOutputFile=}\";; esac; done"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path stub = dir.Path() / "gs-stub";
        {
            std::ofstream(stub) << "#!/bin/sh\n" << c.script << "\n";
        }
        fs::permissions(stub, fs::perms::owner_all);
        ASSERT_TRUE(profile.WriteProfileString("Preferences", "Ghostscript", stub.string()));
        EXPECT_EQ(GestFicWrite(nullptr, pdf, 0), 0);
        EXPECT_EQ(OutputHarness::ReadBytes(pdf), former);
        EXPECT_EQ(workFiles(), 0);
        EXPECT_EQ(PerforationDisplay, 7);
    }
}

// A destination that cannot be written answers 0 with the message box, on every route.
TEST_F(GroupedExportTest, UnwritableDestinationsAreReported)
{
    Segment(20, 20, 120, 20, LineTypes::Cut, 1);
    for (const char* name : {"a.cf2", "a.dd2", "a.eps", "a.ai", "a.pdf", "a.it", "a.ev"})
    {
        SCOPED_TRACE(name);
        messages.boxes.clear();
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(std::string("missing/") + name), 0), 0);
        EXPECT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(PerforationDisplay, 7);
    }
}
