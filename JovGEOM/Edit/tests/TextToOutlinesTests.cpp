// Text to outlines on shipped DejaVu fonts: the pieces against fontTools' reading of the same
// glyphs (on-curve points, and the exact cubic form of the quadratic pieces), closed contours,
// the turn by the text's angle, and what gives nothing.
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/TextToOutlines.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <TestSupport/HostApplication.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include <QFontDatabase>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFace = "DejaVu Sans";
// Whole pixels taken downward, and the font engine's 1/64 pixel.
constexpr double kPixel = 1.0 + 1.0 / 32.0;

// The Qt platform without a display, for the length of the fixture.
class OffscreenPlatform
{
public:
    OffscreenPlatform()
    {
        if (const char* value = std::getenv("QT_QPA_PLATFORM"))
            m_previous = value;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~OffscreenPlatform()
    {
        if (m_previous)
            ::setenv("QT_QPA_PLATFORM", m_previous->c_str(), 1);
        else
            ::unsetenv("QT_QPA_PLATFORM");
    }

private:
    std::optional<std::string> m_previous;
};

struct Point
{
    double x, y;
};

// One piece of an outline in pixels from the glyph's origin, y upward: a straight piece (two
// points) or a cubic one (start, control 1, control 2, end).
struct Piece
{
    bool curve;
    Point p[4];
    Point Start() const { return p[0]; }
    Point End() const { return curve ? p[3] : p[1]; }
};

bool NearOutline(Point a, Point b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A GUI application on the offscreen platform with the DejaVu faces registered, and a view of
// one pixel per millimetre.
class TextOutlines : public testing::Test
{
protected:
    TextOutlines()
    {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            if (QFontDatabase::addApplicationFont(QString(kFontFolder) + file) < 0)
                ADD_FAILURE() << kFontFolder << file << " cannot be read: scripts/setup installs fonts-dejavu-core";
        engine.SetDeviceSize(1000, 1000, 1000.0f);
    }

    static std::unique_ptr<CBddText> Text(const std::string& text, float height, float angle = 0.0f,
                                          int32_t weight = 400, const std::string& face = kFace)
    {
        return std::make_unique<CBddText>(30.0f, 40.0f, angle, height, 0, CListAsso(), 6, LineTypes::Crease, 9, 0.0f, 0,
                                          0, text, face, weight, 0);
    }

    // The pieces made, in pixels from the text's reference point.
    std::vector<Piece> Pieces(const CBdd& text)
    {
        const double perPixel = engine.DeviceToWorldLength(1.0f);
        const auto pixel = [&](float x, float y) {
            return Point{(x - text.GetX()) / perPixel, (y - text.GetY()) / perPixel};
        };
        const auto at = [&](const CJovPoint& q) { return pixel(q.GetX(), q.GetY()); };
        std::vector<Piece> pieces;
        for (int32_t k = 1; k <= base.GetCount(); ++k)
        {
            CBdd* e = base.GetEntityAt(k);
            EXPECT_EQ(e->GetLayer(), text.GetLayer());
            EXPECT_EQ(e->GetLineType(), text.GetLineType());
            EXPECT_EQ(e->GetGroup(), text.GetGroup());
            EXPECT_EQ(e->GetAssoList().GetCount(), 0);
            if (auto* chain = dynamic_cast<CBddBezier*>(e))
            {
                const CBezierCurve& c = chain->GetCurve();
                for (int32_t i = 0; i < c.GetCount(); ++i)
                {
                    const CBezier& b = c.GetAt(i);
                    pieces.push_back(
                        {true, {at(b.GetStart()), at(b.GetControl1()), at(b.GetControl2()), at(b.GetEnd())}});
                }
            }
            else
            {
                EXPECT_EQ(e->GetType(), 1);
                float x1, y1, x2, y2;
                SegmentEndsFromMiddle(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), &x1, &y1, &x2, &y2);
                pieces.push_back({false, {pixel(x1, y1), pixel(x2, y2)}});
            }
        }
        return pieces;
    }

    OffscreenPlatform platform; // before the application
    HostApplication application{true};
    CEG engine;
    TestSupport::RecordingDC dc;
    CSuperBase base;
};

// fontTools' pieces of the glyph, quadratic pieces given in the exact cubic form.
std::vector<Piece> FontPieces(const std::string& file, char32_t code, int32_t size)
{
    std::string output;
    const int status =
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/glyph_outline_oracle.py",
                                 std::string(kFontFolder) + file, std::to_string(code), std::to_string(size)},
                                output);
    EXPECT_EQ(status, 0) << "fontTools did not run (scripts/setup installs python3-fonttools): " << output;
    std::istringstream in(output);
    in.imbue(std::locale::classic());
    std::vector<Piece> pieces;
    for (std::string kind; in >> kind;)
    {
        Point a{}, b{}, c{};
        if (kind == "L" && in >> a.x >> a.y >> b.x >> b.y)
            pieces.push_back({false, {a, b}});
        else if (kind == "Q" && in >> a.x >> a.y >> b.x >> b.y >> c.x >> c.y)
            pieces.push_back({true,
                              {a,
                               {a.x + 2.0 / 3.0 * (b.x - a.x), a.y + 2.0 / 3.0 * (b.y - a.y)},
                               {c.x + 2.0 / 3.0 * (b.x - c.x), c.y + 2.0 / 3.0 * (b.y - c.y)},
                               c}});
    }
    EXPECT_FALSE(pieces.empty());
    return pieces;
}

bool SamePiece(const Piece& a, const Piece& b, double tolerance)
{
    if (a.curve != b.curve)
        return false;
    for (int i = 0; i < (a.curve ? 4 : 2); ++i)
        if (!NearOutline(a.p[i], b.p[i], tolerance))
            return false;
    return true;
}

// Every piece made is one of the font's; every piece of the font at least two pixels long was
// made (shorter ones may vanish on the pixel grid).
void ExpectSameOutline(const std::vector<Piece>& made, const std::vector<Piece>& font, double tolerance)
{
    for (const Piece& m : made)
    {
        bool found = false;
        for (const Piece& f : font)
            found = found || SamePiece(m, f, tolerance);
        EXPECT_TRUE(found) << (m.curve ? "curve" : "line") << " from " << m.Start().x << ", " << m.Start().y << " to "
                           << m.End().x << ", " << m.End().y;
    }
    for (const Piece& f : font)
    {
        if (std::hypot(f.End().x - f.Start().x, f.End().y - f.Start().y) < 2.0)
            continue;
        bool found = false;
        for (const Piece& m : made)
            found = found || SamePiece(m, f, tolerance);
        EXPECT_TRUE(found) << "missing " << (f.curve ? "curve" : "line") << " from " << f.Start().x << ", "
                           << f.Start().y << " to " << f.End().x << ", " << f.End().y;
    }
}

// Closed contours: at every point as many pieces start as end.
void ExpectClosedContours(const std::vector<Piece>& pieces)
{
    std::map<std::pair<long, long>, int> balance;
    const auto key = [](Point p) { return std::make_pair(std::lround(p.x * 64), std::lround(p.y * 64)); };
    for (const Piece& p : pieces)
    {
        ++balance[key(p.Start())];
        --balance[key(p.End())];
    }
    for (const auto& [point, count] : balance)
        EXPECT_EQ(count, 0) << "a contour is open at " << point.first / 64.0 << ", " << point.second / 64.0;
}
} // namespace

TEST_F(TextOutlines, GlyphPiecesMatchTheFontFile)
{
    struct Case
    {
        const char* what;
        const char* text;
        char32_t code;
        int32_t weight;
        const char* file;
        float height;
        float zoom; // pixels per millimetre
    };
    const Case cases[] = {
        {"a letter with curves and lines", "g", U'g', 400, "DejaVuSans.ttf", 200, 1},
        {"only the first letter", "gA", U'g', 400, "DejaVuSans.ttf", 200, 1},
        {"a code above 127", "\xc3\xa9t\xc3\xa9", U'\u00e9', 400, "DejaVuSans.ttf", 200, 1},
        {"bold", "B", U'B', 700, "DejaVuSans-Bold.ttf", 150, 1},
        {"twice the zoom, a grid twice as fine", "&", U'&', 400, "DejaVuSans.ttf", 100, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        base.RemoveAll();
        engine.SetDeviceSize(1000, 1000, 1000.0f / c.zoom);
        auto text = Text(c.text, c.height, 0.0f, c.weight);
        ASSERT_TRUE(TextToOutlines(&dc, &engine, text.get(), &base));
        const std::vector<Piece> made = Pieces(*text);
        ASSERT_GT(made.size(), 4u);
        ExpectClosedContours(made);
        ExpectSameOutline(made, FontPieces(c.file, c.code, static_cast<int32_t>(c.height * c.zoom)), kPixel);
    }
}

TEST_F(TextOutlines, TitleBlockTextIsOutlinedLikeAText)
{
    CBddTextCartouche text(30.0f, 40.0f, 0.0f, 120.0f, 0, CListAsso(), 2, LineTypes::Cut, 3, 0.0f, 0, 0, "R", kFace,
                           400, 1);
    ASSERT_TRUE(TextToOutlines(&dc, &engine, &text, &base));
    const std::vector<Piece> made = Pieces(text);
    ExpectClosedContours(made);
    // The underline is not part of the glyph.
    ExpectSameOutline(made, FontPieces("DejaVuSans.ttf", U'R', 120), kPixel);
}

// At 90 degrees the outline is the one at 0 turned a quarter turn counter-clockwise about the
// reference point (within the pixel each takes downward).
TEST_F(TextOutlines, AngleTurnsTheOutline)
{
    auto upright = Text("G", 160);
    ASSERT_TRUE(TextToOutlines(&dc, &engine, upright.get(), &base));
    std::vector<Piece> turned = Pieces(*upright);
    for (Piece& p : turned)
        for (Point& q : p.p)
            q = {-q.y, q.x};
    base.RemoveAll();
    auto quarter = Text("G", 160, 90.0f);
    ASSERT_TRUE(TextToOutlines(&dc, &engine, quarter.get(), &base));
    const std::vector<Piece> made = Pieces(*quarter);
    ExpectClosedContours(made);
    ExpectSameOutline(made, turned, 1.0 + 1e-3);
    ExpectSameOutline(turned, made, 1.0 + 1e-3);
}

TEST_F(TextOutlines, TextsThatGiveNothing)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* face;
    };
    const Case cases[] = {{"a blank first", " A", kFace}, {"the stroke font", "A", ""}, {"no text", "", kFace}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto text = Text(c.text, 50, 0.0f, 400, c.face);
        EXPECT_TRUE(TextToOutlines(&dc, &engine, text.get(), &base));
        EXPECT_EQ(base.GetCount(), 0);
    }
}

TEST_F(TextOutlines, RefusedArgumentsAddNothing)
{
    auto text = Text("A", 50);
    CBddSeg segment;
    EXPECT_FALSE(TextToOutlines(nullptr, &engine, text.get(), &base));
    EXPECT_FALSE(TextToOutlines(&dc, nullptr, text.get(), &base));
    EXPECT_FALSE(TextToOutlines(&dc, &engine, nullptr, &base));
    EXPECT_FALSE(TextToOutlines(&dc, &engine, text.get(), nullptr));
    EXPECT_FALSE(TextToOutlines(&dc, &engine, &segment, &base));
    auto turnedByNoNumber = Text("A", 50, std::nanf(""));
    EXPECT_FALSE(TextToOutlines(&dc, &engine, turnedByNoNumber.get(), &base));
    EXPECT_EQ(base.GetCount(), 0);
}

// The context's font is the caller's again afterwards; a text under a pixel high is outlined at
// one pixel.
TEST_F(TextOutlines, ContextFontIsPutBackAndTinyTextsTakeOnePixel)
{
    TextFont before;
    before.face = "Elsewhere";
    before.height = 17;
    dc.SelectFont(before);
    auto text = Text("W", 0.2f);
    ASSERT_TRUE(TextToOutlines(&dc, &engine, text.get(), &base));
    EXPECT_EQ(dc.GetFont().face, "Elsewhere");
    EXPECT_EQ(dc.GetFont().height, 17);
    for (const Piece& p : Pieces(*text))
        for (const Point& q : {p.Start(), p.End()})
            EXPECT_TRUE(NearOutline(q, {0, 0}, 2.0)) << q.x << ", " << q.y;
}

// Without a GUI application there is no font engine: refused, nothing added.
TEST(TextOutlinesWithoutApplication, AreRefused)
{
    CBddText text(0, 0, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 0, "A", kFace, 400, 0);
    CEG engine;
    engine.SetDeviceSize(100, 100, 100.0f);
    TestSupport::RecordingDC dc;
    CSuperBase base;
    EXPECT_FALSE(TextToOutlines(&dc, &engine, &text, &base));
    EXPECT_EQ(base.GetCount(), 0);
}
