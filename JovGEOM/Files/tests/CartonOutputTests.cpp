// The sample carton through the exports a user takes to the next program: the EPS and the PDF
// with the shipped prolog, rendered by Ghostscript and compared with the drawing; the DXF read by
// ezdxf, read back by the program itself with its shipped layer mapping, and kept as the fixture
// the 3D side folds (JovAutoGenerator's tests). Every reader is installed by scripts/setup; a
// missing one fails.
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Files/GroupedExports.h>
#include <Files/TextImporters.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Services/Pathes.h>

#include "OutputHarness.h"

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const fs::path kCarton = fs::path(JOVGEOM_SOURCE_DIR) / ".." / "samples" / "carton.des";
// The DXF of the carton as this program writes it, which the 3D side's tests fold.
const fs::path kCartonDxf =
    fs::path(JOVGEOM_SOURCE_DIR) / ".." / "JovAutoGenerator" / "tests" / "data" / "carton_jovgeom.dxf";
constexpr double kPoints = 72.0 / 25.4;

struct Box
{
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    void Add(double x, double y)
    {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool Empty() const { return x0 > x1; }
};

// One line of the drawing: its line type and its ends, rounded to the hundredth and ordered.
std::string Described(const CBddSeg& s)
{
    const double a = s.GetAngle() * M_PI / 180.0;
    double x1 = s.GetX() - s.GetRadius() * std::cos(a), y1 = s.GetY() - s.GetRadius() * std::sin(a);
    double x2 = s.GetX() + s.GetRadius() * std::cos(a), y2 = s.GetY() + s.GetRadius() * std::sin(a);
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1))
        std::swap(x1, x2), std::swap(y1, y2);
    char text[96];
    // +0.0 keeps a rounded -0.00 from reading differently from 0.00.
    std::snprintf(text, sizeof text, "t%d %.2f %.2f %.2f %.2f", s.GetLineType(), std::round(x1 * 100) / 100 + 0.0,
                  std::round(y1 * 100) / 100 + 0.0, std::round(x2 * 100) / 100 + 0.0, std::round(y2 * 100) / 100 + 0.0);
    return text;
}

class CartonOutputTest : public OutputHarness::OutputProfileTest
{
protected:
    CartonOutputTest()
    {
        InstallGroupedExportRoutes();
        InstallTextImportRoutes();
        // The shipped prolog, as a user's export finds it.
        profile.WriteProfileString("Preferences", "AiPrologFile", "");
        GestBddAttachBase(&db);
    }
    ~CartonOutputTest() override { GestBddDetachBase(); }

    bool LoadCarton()
    {
        CEG view(&db);
        return GestFicRead(kCarton.string(), &view) == 1 && db.GetCount() > 0;
    }

    // The lines of the current drawing, sorted; every entity must be a line.
    std::vector<std::string> Lines(CSuperBase& base)
    {
        std::vector<std::string> out;
        for (int32_t key = 1; key <= base.GetCount(); ++key)
        {
            const auto* s = dynamic_cast<const CBddSeg*>(base.GetEntityAt(key));
            EXPECT_NE(s, nullptr) << "entity " << key;
            if (s)
                out.push_back(Described(*s));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The box in millimetres of the lines of one line type.
    Box LinesBox(LineType type)
    {
        Box box;
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            if (const auto* s = dynamic_cast<const CBddSeg*>(db.GetEntityAt(key)); s && s->GetLineType() == type)
            {
                const double a = s->GetAngle() * M_PI / 180.0;
                box.Add(s->GetX() - s->GetRadius() * std::cos(a), s->GetY() - s->GetRadius() * std::sin(a));
                box.Add(s->GetX() + s->GetRadius() * std::cos(a), s->GetY() + s->GetRadius() * std::sin(a));
            }
        return box;
    }

    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder messages;
    CSuperBase db;
};

// The pixel boxes of the red (cut) and the blue (crease) ink of a picture, y downwards.
struct Inks
{
    Box red, blue;
    int other = 0;
};

Inks InksOf(const QImage& picture)
{
    Inks inks;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb p = picture.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r > 200 && g > 200 && b > 200)
                continue;
            if (r > 150 && g < 110 && b < 110)
                inks.red.Add(x, y);
            else if (b > r + 60 && b > g + 60)
                inks.blue.Add(x, y);
            else
                ++inks.other;
        }
    return inks;
}
} // namespace

// The EPS runs in Ghostscript with nothing but the file, and the PDF made from it shows the same
// picture: at 72 dots per inch the red ink covers the cut lines' box and the blue ink the
// creases' box, each to within the stroke, at the place the EPS bounding box gives them.
TEST_F(CartonOutputTest, EpsAndPdfRenderTheCartonsCutsAndCreases)
{
    ASSERT_TRUE(LoadCarton());
    const Box cut = LinesBox(LineTypes::Cut), crease = LinesBox(LineTypes::Crease);
    ASSERT_FALSE(cut.Empty());
    ASSERT_FALSE(crease.Empty());

    ASSERT_EQ(GestFicWrite(nullptr, PathOf("carton.eps"), 0), 1);
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("carton.pdf"), 0), 1);
    EXPECT_TRUE(messages.boxes.empty());
    const std::string eps = OutputHarness::ReadBytes(PathOf("carton.eps"));
    const std::string prolog = OutputHarness::ReadBytes(Pathes::FindDataFile("Resource_AI5.txt"));
    ASSERT_FALSE(prolog.empty());
    EXPECT_NE(eps.find("%%BeginProlog\n" + prolog + "\n%%EndProlog\n"), std::string::npos);
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    const auto at = eps.find("%%BoundingBox:");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(eps.c_str() + at + 14, "%d %d %d %d", &bx0, &by0, &bx1, &by1), 4);

    for (const char* name : {"carton.eps", "carton.pdf"})
    {
        SCOPED_TRACE(name);
        const std::string png = PathOf(std::string(name) + ".png");
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-dEPSCrop", "-r72",
                                           "-sDEVICE=png16m", "-sOutputFile=" + png, PathOf(name)},
                                          output),
                  0)
            << output;
        EXPECT_EQ(output, "");
        QImage picture(QString::fromStdString(png));
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(picture.width(), bx1 - bx0, 1);
        EXPECT_NEAR(picture.height(), by1 - by0, 1);
        const Inks inks = InksOf(picture);
        ASSERT_FALSE(inks.red.Empty());
        ASSERT_FALSE(inks.blue.Empty());
        EXPECT_EQ(inks.other, 0);
        const auto expectBox = [&](const Box& ink, const Box& mm, const char* what) {
            SCOPED_TRACE(what);
            const double px0 = mm.x0 * kPoints - bx0, px1 = mm.x1 * kPoints - bx0;
            const double py0 = picture.height() - (mm.y1 * kPoints - by0);
            const double py1 = picture.height() - (mm.y0 * kPoints - by0);
            EXPECT_NEAR(ink.x0, px0, 2.0);
            EXPECT_NEAR(ink.x1, px1, 2.0);
            EXPECT_NEAR(ink.y0, py0, 2.0);
            EXPECT_NEAR(ink.y1, py1, 2.0);
        };
        expectBox(inks.red, cut, "cut");
        expectBox(inks.blue, crease, "crease");
    }
}

// A missing prolog fails the EPS and the PDF export with a message naming it; no file is left.
TEST_F(CartonOutputTest, AMissingPrologFailsTheExport)
{
    ASSERT_TRUE(LoadCarton());
    const std::string missing = PathOf("nowhere/Resource_AI5.txt");
    profile.WriteProfileString("Preferences", "AiPrologFile", missing);
    for (const char* name : {"carton.eps", "carton.pdf"})
    {
        SCOPED_TRACE(name);
        messages.boxes.clear();
        EXPECT_EQ(GestFicWrite(nullptr, PathOf(name), 0), 0);
        EXPECT_FALSE(fs::exists(PathOf(name)));
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  "The PostScript prolog " + missing + " could not be read: the EPS file was not written.");
    }
}

// The DXF keeps every line type through ezdxf and through the program's own import: creases on
// layer "Crease" (colour 5, entities BYLAYER), cuts on "Cut" (colour 1). The file is the one the
// 3D side's tests fold.
TEST_F(CartonOutputTest, DxfRoundTripKeepsTheLineTypes)
{
    ASSERT_TRUE(LoadCarton());
    const std::vector<std::string> original = Lines(db);
    ASSERT_EQ(original.size(), 40u);
    std::map<std::string, int> types;
    for (const std::string& line : original)
        ++types[line.substr(0, line.find(' '))];
    EXPECT_EQ(types, (std::map<std::string, int>{{"t1", 28}, {"t6", 12}}));

    const std::string dxf = PathOf("carton.dxf");
    ASSERT_EQ(GestFicWrite(nullptr, dxf, 0), 1);
    // JOVGEOM_WRITE_GOLDEN=1 rewrites the fixture (to be read through before it is committed).
    if (std::getenv("JOVGEOM_WRITE_GOLDEN") != nullptr)
        fs::copy_file(dxf, kCartonDxf, fs::copy_options::overwrite_existing);
    EXPECT_EQ(OutputHarness::ReadBytes(dxf), OutputHarness::ReadBytes(kCartonDxf))
        << "the 3D side's fixture " << kCartonDxf << " is no longer what the program writes";

    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys, ezdxf, collections\n"
                                       "d = ezdxf.readfile(sys.argv[1])\n"
                                       "n = collections.Counter()\n"
                                       "for e in d.modelspace():\n"
                                       "    layer = d.layers.get(e.dxf.layer)\n"
                                       "    n[(e.dxftype(), e.dxf.layer, e.dxf.color, layer.color)] += 1\n"
                                       "for k in sorted(n):\n"
                                       "    print(*k, n[k])\n",
                                       dxf},
                                      output),
              0)
        << output;
    EXPECT_EQ(output, "LINE Crease 256 5 12\nLINE Cut 256 1 28\n");

    CSuperBase readBack;
    GestBddDetachBase();
    GestBddAttachBase(&readBack);
    EXPECT_EQ(GestFicRead(dxf, nullptr), 1);
    EXPECT_EQ(Lines(readBack), original);
    GestBddDetachBase();
    GestBddAttachBase(&db);
}
