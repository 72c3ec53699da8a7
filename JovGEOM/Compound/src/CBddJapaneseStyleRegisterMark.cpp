/*
 * Draws register marks around the extents of a base drawing: circles and bars at the middle of
 * each side, centre lines, corner lines and ticks where creases meet the edge. Each Draw first
 * reloads the sizes if asked to, then reads the frame and the creases from the base again, so the
 * marks follow its current geometry. Drawing and picking build their pieces with the same function
 * and so agree on positions. The sizes are loaded from and saved to the program profile through
 * one table.
 */
#include <Compound/CBddJapaneseStyleRegisterMark.h>

#include <Compound/OutlineLooks.h>
#include <Compound/RectanglePick.h>
#include <Database/CSuperBase.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Database/PickTests.h>
#include <Output/TextDrawing.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr const char* kSection = "Preferences";
constexpr int32_t kMarkPen = 13;
constexpr int kLabelText = 3069;
constexpr uint8_t kNoLabelLayer = 16;
constexpr float kLabelRise = 5.0f; // device units above the frame
constexpr int32_t kStrokeFont = 1;
constexpr int32_t kLabelWeight = 400;
constexpr int32_t kOutlineMarkHalfSize = 3;
// Largest sine or cosine for a crease to count as parallel to an axis, about 0.057 degrees: a
// crease at 0.05 degrees passes as horizontal, one at 0.1 does not.
constexpr float kAxisTolerance = 0.001f;

struct Line
{
    float x1, y1, x2, y2;
};

struct Circle
{
    float cx, cy, r;
};

// Every piece of the marks for one frame and one set of sizes, in drawing order.
struct Marks
{
    std::vector<Circle> circles;
    std::vector<Line> bars;
    std::vector<Line> centreLines;
    std::vector<Line> cornerLines;
    std::vector<Line> ticks;
};

Marks BuildMarks(const float frame[4], const CBddJapaneseStyleRegisterMark::Sizes& s,
                 const std::vector<float>& horizontal, const std::vector<float>& vertical)
{
    const float x0 = frame[0], y0 = frame[1], x1 = frame[2], y1 = frame[3];
    const float mx = (x0 + x1) / 2.0f;
    const float my = (y0 + y1) / 2.0f;
    // Circles and bars sit at twice the centre gap from the frame, while centre lines, corner
    // lines and ticks start at the corner gap. With a centre gap of 3 and a frame from (0, 0) to
    // (100, 200), the left centre is (-6, 100).
    const float cg2 = 2.0f * s.centreGap;
    const float kg = s.cornerGap;
    Marks m;
    // Left, bottom, right, top.
    const float centres[4][2] = {{x0 - cg2, my}, {mx, y0 - cg2}, {x1 + cg2, my}, {mx, y1 + cg2}};
    if (s.centreDiameter > 0.0f)
        for (const auto& c : centres)
            m.circles.push_back({c[0], c[1], s.centreDiameter / 2.0f});
    if (s.centreWidth > 0.0f)
    {
        const float hw = s.centreWidth / 2.0f;
        for (int i = 0; i < 4; ++i)
        {
            // Even entries are the left and right sides, whose bars stand upright; the bottom and
            // top ones lie flat.
            const bool upright = i % 2 == 0;
            const float cx = centres[i][0], cy = centres[i][1];
            m.bars.push_back(upright ? Line{cx, cy - hw, cx, cy + hw} : Line{cx - hw, cy, cx + hw, cy});
        }
    }
    if (s.centreLength > 0.0f)
    {
        const float cl = s.centreLength;
        m.centreLines = {{x0 - kg, my, x0 - kg - cl, my},
                         {mx, y0 - kg, mx, y0 - kg - cl},
                         {x1 + kg, my, x1 + kg + cl, my},
                         {mx, y1 + kg, mx, y1 + kg + cl}};
    }
    // Bottom-left, bottom-right, top-right, top-left, each pointing away from the frame.
    const float corners[4][4] = {{x0, y0, -1, -1}, {x1, y0, 1, -1}, {x1, y1, 1, 1}, {x0, y1, -1, 1}};
    // Measured from the corner itself, so it includes the gap. For a corner at (0, 0) pointing
    // down and left, gap 3 and length 10 give reach 13, and the lines (-3, 0) to (-13, 0), (-3, 0)
    // to (-3, -13), (0, -3) to (-13, -3) and (0, -3) to (0, -13).
    const float reach = kg + s.cornerLength;
    for (const auto& k : corners)
    {
        const float cx = k[0], cy = k[1], sx = k[2], sy = k[3];
        m.cornerLines.push_back({cx + sx * kg, cy, cx + sx * reach, cy});
        m.cornerLines.push_back({cx + sx * kg, cy, cx + sx * kg, cy + sy * reach});
        m.cornerLines.push_back({cx, cy + sy * kg, cx + sx * reach, cy + sy * kg});
        m.cornerLines.push_back({cx, cy + sy * kg, cx, cy + sy * reach});
    }
    if (s.creaseLength > 0.0f)
    {
        const float crl = s.creaseLength;
        // Each crease gives a tick on both opposite sides, ending at the corner gap. With gap 3
        // and length 3, a horizontal crease at y = 40 gets a left tick from x0 - 6 to x0 - 3.
        for (float y : horizontal)
        {
            m.ticks.push_back({x0 - kg - crl, y, x0 - kg, y});
            m.ticks.push_back({x1 + kg + crl, y, x1 + kg, y});
        }
        for (float x : vertical)
        {
            m.ticks.push_back({x, y0 - kg - crl, x, y0 - kg});
            m.ticks.push_back({x, y1 + kg + crl, x, y1 + kg});
        }
    }
    return m;
}

// The settings of the seven sizes, in the order of Sizes, with their defaults.
struct SizeSettingKey
{
    const char* key;
    const char* defaultText;
    // Names the member the setting fills, so that loading and saving share one loop body.
    float CBddJapaneseStyleRegisterMark::Sizes::*size;
};
using RegisterSizes = CBddJapaneseStyleRegisterMark::Sizes;
// A size added to Sizes needs a row here, or it is neither loaded nor saved.
constexpr SizeSettingKey kSizeSettings[] = {
    {"JapCenterGap", "3.0", &RegisterSizes::centreGap},
    {"JapCenterLength", "8.0", &RegisterSizes::centreLength},
    {"JapCenterWidth", "25.0", &RegisterSizes::centreWidth},
    {"JapCenterDiameter", "3.0", &RegisterSizes::centreDiameter},
    {"JapCornerGap", "3.0", &RegisterSizes::cornerGap},
    {"JapCornerLength", "10.0", &RegisterSizes::cornerLength},
    {"JapCreaseLength", "3.0", &RegisterSizes::creaseLength},
};
} // namespace

CBddJapaneseStyleRegisterMark::CBddJapaneseStyleRegisterMark()
    : CBdd(des99::kTypeRegisterMark), m_frame{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX}
{
}

CBddJapaneseStyleRegisterMark::CBddJapaneseStyleRegisterMark(const float& centreGap, const float& centreLength,
                                                             const float& centreWidth, const float& centreDiameter,
                                                             const float& cornerGap, const float& cornerLength,
                                                             const float& creaseLength)
    : CBddJapaneseStyleRegisterMark()
{
    // These sizes hold only while m_loadSettings is off; otherwise the next draw replaces them
    // from the profile.
    m_sizes = {centreGap, centreLength, centreWidth, centreDiameter, cornerGap, cornerLength, creaseLength};
}

CBddJapaneseStyleRegisterMark::~CBddJapaneseStyleRegisterMark() = default;

CBddJapaneseStyleRegisterMark* CBddJapaneseStyleRegisterMark::CopyFrom(CBddJapaneseStyleRegisterMark* other)
{
    if (!other || other == this)
        return this;
    CopyAttributes(other);
    std::copy(other->m_frame, other->m_frame + 4, m_frame);
    m_verticalCreases = other->m_verticalCreases;
    m_horizontalCreases = other->m_horizontalCreases;
    m_sizes = other->m_sizes;
    m_loadSettings = other->m_loadSettings;
    m_base = other->m_base;
    return this;
}

int32_t CBddJapaneseStyleRegisterMark::ReadWriteDes(CFile* file, int32_t mode, uint32_t /*end*/,
                                                    PendingAssociations* /*pending*/)
{
    if (!file)
        return des99::kResultNoFile;
    // The record only opens: a record must name its type, and the marks are rebuilt at every draw.
    if (mode == 1)
    {
        RecordWriter out(*file);
        WriteRecordStart(out);
    }
    // Modes other than 1 leave both the file and the object untouched and still report success.
    return 0;
}

void CBddJapaneseStyleRegisterMark::Update(CEG* engine)
{
    LoadSettings();
    Rebuild(engine);
}

void CBddJapaneseStyleRegisterMark::LoadSettings()
{
    if (!m_loadSettings)
        return;
    m_sizes = LoadRegisterMarkSizes();
}

// Without a base the frame and the creases stay as they were. Otherwise both are rebuilt from
// nothing, so that geometry or creases removed from the base leave no marks behind.
void CBddJapaneseStyleRegisterMark::Rebuild(CEG* engine)
{
    if (!m_base)
        return;
    m_frame[0] = m_frame[1] = FLT_MAX;
    m_frame[2] = m_frame[3] = -FLT_MAX;
    m_base->GetGeometryExtents(engine, m_frame);
    m_verticalCreases.clear();
    m_horizontalCreases.clear();
    // A draw must not move the cursor of a walk that is drawing the base.
    const int32_t current = m_base->GetCurrentKey();
    const int32_t count = m_base->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        const CBdd* e = m_base->GetEntityAt(key);
        // Only visible, unerased segments with the crease line type give ticks.
        if (!e || e->GetType() != des99::kTypeSegment || e->GetLineType() != LineTypes::Crease || e->IsErased() ||
            e->IsHidden())
            continue;
        // The sine is near zero at 0 and at 180 degrees, so the direction of the segment does not
        // matter. One coordinate is enough for a crease parallel to an axis; slanted creases match
        // neither test and get no tick.
        if (std::fabs(SinDegF(e->GetAngle())) < kAxisTolerance)
            m_horizontalCreases.push_back(e->GetY());
        else if (std::fabs(CosDegF(e->GetAngle())) < kAxisTolerance)
            m_verticalCreases.push_back(e->GetX());
    }
    m_base->GoTo(current);
}

bool CBddJapaneseStyleRegisterMark::HasFrame() const
{
    // A drawing without geometry leaves the frame empty: there is nothing to mark.
    return m_frame[0] <= m_frame[2] && m_frame[1] <= m_frame[3] && std::isfinite(m_frame[0]) &&
           std::isfinite(m_frame[1]) && std::isfinite(m_frame[2]) && std::isfinite(m_frame[3]);
}

// Measures the base again, but works with the sizes and settings already loaded. With no base or
// no geometry the box is left alone.
void CBddJapaneseStyleRegisterMark::UpdateExtents(CEG* engine, float box[4])
{
    if (!m_base)
        return;
    m_frame[0] = m_frame[1] = FLT_MAX;
    m_frame[2] = m_frame[3] = -FLT_MAX;
    m_base->GetGeometryExtents(engine, m_frame);
    if (!HasFrame())
        return;
    // With gap 3, corner length 10 and centre length 8, the margin is the larger of 13 and 11, so
    // 13 on each side.
    const float margin = std::max(m_sizes.cornerGap + m_sizes.cornerLength, m_sizes.cornerGap + m_sizes.centreLength);
    box[0] = m_frame[0] - margin;
    box[1] = m_frame[1] - margin;
    box[2] = m_frame[2] + margin;
    box[3] = m_frame[3] + margin;
}

void CBddJapaneseStyleRegisterMark::DrawMarks(CDC* dc, CEG* engine) const
{
    if (!HasFrame())
        return;
    const Marks m = BuildMarks(m_frame, m_sizes, m_horizontalCreases, m_verticalCreases);
    for (const Circle& c : m.circles)
        DrawArc(dc, engine, c.cx + c.r, c.cy, c.cx + c.r, c.cy, c.cx, c.cy, c.r, 0.0f, 360.0f, 0, 0.0f);
    for (const auto* lines : {&m.bars, &m.centreLines, &m.cornerLines, &m.ticks})
        for (const Line& l : *lines)
            DrawSegmentBridged(dc, engine, l.x1, l.y1, l.x2, l.y2, 0, 0.0f);
}

// Stops at the first line hit in this order, bars, centre lines, corner lines, so the distance
// reported is that line's and not necessarily the smallest.
int32_t CBddJapaneseStyleRegisterMark::Pick(CSelect* selection) const
{
    if (!HasFrame())
        return 0;
    // Circles and crease ticks are not pickable.
    const Marks m = BuildMarks(m_frame, m_sizes, m_horizontalCreases, m_verticalCreases);
    for (const auto* lines : {&m.bars, &m.centreLines, &m.cornerLines})
        for (const Line& l : *lines)
        {
            int32_t distance = 0;
            if (HitTestSegment(selection, l.x1, l.y1, l.x2, l.y2, &distance))
            {
                selection->AddEntity(const_cast<CBddJapaneseStyleRegisterMark*>(this), distance);
                return 1;
            }
        }
    return 0;
}

int32_t CBddJapaneseStyleRegisterMark::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    // Must come first: the drawing, the pick and the rectangle tests below all read the frame and
    // creases it refreshes.
    Update(engine);
    const bool white = GetProgramProfile().GetProfileInt(kSection, "Fond Ecran", 0) != 0;
    const float* f = m_frame;
    const auto draw = [&](OutlineLook look) {
        DrawMarks(dc, engine);
        if (look != OutlineLook::Erase || GetLayer() == kNoLabelLayer || !HasFrame())
            return;
        // Converting from device units keeps the label the same distance above the frame's top
        // right corner at any zoom. Without an engine it sits right on the corner.
        const float rise = engine ? engine->DeviceToWorldLength(kLabelRise) : 0.0f;
        DrawTextLines(dc, engine, LanguageLibrary::GetText(kLabelText), f[2], f[3] + rise, 0.0f, 0.0f, 0.0f, 0,
                      kStrokeFont, "", kLabelWeight, 0);
    };
    // Mode 4 shows the selected look as the other outline entities do: the whole-drawing draw
    // paints selected entities in that mode.
    if (DrawOutlineLook(dc, *this, mode, kMarkPen, white, draw))
        return 1;
    switch (mode)
    {
    case 6:
        if (!HasFrame())
            return 1;
        DrawRectangleSidesScreen(dc, engine, MakeRectangleCorners(f[0], f[1], f[2] - f[0], f[3] - f[1]));
        DrawSquareMark(dc, engine, f[0], f[1], kOutlineMarkHalfSize);
        DrawSquareMark(dc, engine, f[0], f[3], kOutlineMarkHalfSize);
        return 1;
    case 10:
        return Pick(selection);
    default:
        if (mode < 11 || mode > 18)
            return 1;
        // The window and half-plane tests take the frame as a rectangle (modes 13 and 14 included).
        if (!HasFrame())
            return mode <= 13 ? 0 : 1;
        return PickRectangle(*this, selection, mode, MakeRectangleCorners(f[0], f[1], f[2] - f[0], f[3] - f[1]));
    }
}

// Each setting falls back on the default text of its table row.
CBddJapaneseStyleRegisterMark::Sizes LoadRegisterMarkSizes()
{
    RegisterSizes sizes;
    for (const SizeSettingKey& setting : kSizeSettings)
        sizes.*setting.size = static_cast<float>(GetProgramProfileReal(kSection, setting.key, setting.defaultText));
    return sizes;
}

bool SaveRegisterMarkSizes(const CBddJapaneseStyleRegisterMark::Sizes& sizes)
{
    bool written = true;
    for (const SizeSettingKey& setting : kSizeSettings)
        written = WriteProgramProfileReal(kSection, setting.key, sizes.*setting.size, 6) && written;
    return written;
}
