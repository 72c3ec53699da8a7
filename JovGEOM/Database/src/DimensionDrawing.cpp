/*
 * Draws the dimension annotations (linear, cylinder, radius, diameter, angle, leader and arrow
 * line) and tests whether a pick touches them. The public functions mostly drop the parameters
 * they don't need and hand the rest to the helpers in the unnamed namespace. Those work out points
 * in world units, build and measure the text as Parts, and draw through either the device or the
 * screen primitives. The hit tests rebuild their points from the same formulas, so a change of
 * geometry has to be checked against both uses. InitCoteMetrics runs before a text height is read
 * from GetCoteMetrics.
 */
#include <Database/DimensionDrawing.h>

#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>
#include <Output/TextDrawing.h>

#include "CoteSupport.h"
#include <Output/OutputProfile.h>

#include <cmath>

namespace
{
// The characters of the stroke font's diameter and degree signs.
const std::string kDiameterPrefix = "\xED ";
const std::string kDegreeSign = "\xB0";
const std::string kSixBlanks = "      ";

struct Point
{
    float x;
    float y;
};

// Angles are in degrees from the x axis towards the y axis. A negative length goes the opposite
// way, which callers use to reach the other end of a segment: from (0, 0) at 90 degrees, 5 gives
// (0, 5) and -5 gives (0, -5).
Point Along(Point p, float angle, float length)
{
    return {p.x + length * CosDegF(angle), p.y + length * SinDegF(angle)};
}

float PixelsToWorld(const CEG* engine, float pixels)
{
    // The fraction of a pixel is cut off before the conversion, so 12.7 counts as 12. Without an
    // engine the result is 0, and the lengths derived from it shrink to nothing.
    return engine ? engine->DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(pixels))) : 0.0f;
}

float PlotterText() { return static_cast<float>(OutputProfile::Number("Traceur", "texte", "10")); }

// The spacing: the default text height on the screen, the plotted text height on a device.
float Spacing(const CEG* engine, bool screen)
{
    // The screen flag wins over the device code: an outline keeps the pixel based height even
    // while a device is selected. The plotted height is used as a world length as it stands,
    // without PixelsToWorld.
    if (!screen && OutputDeviceCode != 0)
        return PlotterText();
    return PixelsToWorld(engine, GetCoteMetrics().textHeight);
}

// The pieces of one text. DrawCoteText writes main, value and suffix one after the other, then
// lower and upper at half height behind them. The width belongs to the strings as they were when
// measured, so a change to one of them calls for a new measurement.
struct Parts
{
    std::string main, value, lower, upper, suffix;
    float width = 0.0f;
};

// The parts of a dimension text: the tolerances appended when shown, then split unless the text
// is shown unchanged; value is the formatted measure (empty for none).
Parts MakeParts(const CEG* engine, std::string_view text, bool tolerances, float upperTolerance, float lowerTolerance,
                int32_t textMode, const std::string& value)
{
    Parts parts;
    std::string copy(text);
    if (tolerances)
    {
        std::string t;
        FormatCoteTolerance(upperTolerance, 1.0f, 3, t);
        copy += "\\ " + t;
        FormatCoteTolerance(lowerTolerance, 1.0f, 3, t);
        copy += "\\ " + t;
    }
    // A text shown unchanged stays whole in main, separators and tolerances included, and the
    // measured value is left out.
    if (textMode)
        parts.main = copy;
    else
    {
        // The outputs come in the order main, suffix, lower, upper, while the measuring and
        // drawing calls take main, value, lower, upper, suffix. They are all strings, so a swap
        // would still compile.
        SplitCoteText(copy, parts.main, parts.suffix, parts.lower, parts.upper);
        parts.value = value;
    }
    parts.width = MeasureCoteText(engine, parts.main, parts.value, parts.lower, parts.upper, parts.suffix);
    return parts;
}

std::string Formatted(float measure, float scale, int16_t decimals)
{
    std::string text;
    FormatCoteValue(measure, scale, decimals, text);
    return text;
}

// The point given is the middle of the text; DrawCoteText steps back half the width from it, so
// parts.width has to be up to date.
void Text(CDC* dc, const CEG* engine, Point centre, float angle, const Parts& parts)
{
    DrawCoteText(dc, engine, centre.x, centre.y, angle, parts.width, 0.0f, CoteTextMarker(), parts.main, parts.value,
                 parts.lower, parts.upper, parts.suffix);
}

using LineFn = int32_t (*)(CDC*, const CEG*, float, float, float, float);
using ArrowFn = void (*)(CDC*, const CEG*, float, float, float, float);

void Line(CDC* dc, const CEG* engine, bool screen, Point a, Point b)
{
    const LineFn line = screen ? DrawLineScreen : DrawSegment;
    line(dc, engine, a.x, a.y, b.x, b.y);
}

// The shaft starts at the given point and the head lies at the far end, length away along angle.
// Callers therefore start from the inside of the figure and aim at the point to be marked.
void Arrow(CDC* dc, const CEG* engine, bool screen, Point from, float angle, float length)
{
    const ArrowFn arrow = screen ? DrawArrowScreen : DrawArrow;
    arrow(dc, engine, from.x, from.y, angle, length);
}

// The geometry of a linear dimension: its extension lines, its dimension line's middle, angle and
// half length.
struct Linear
{
    // Two separate segments, 0 to 1 and 2 to 3, one for each measured end.
    Point ext[4];
    Point middle;
    float angle;
    // Doubled, this is the measure that LinearFull prints, so it must follow the chosen direction
    // and not just the radius.
    float half;
};

// The measured segment has its middle at x, y and reaches radius to both sides along angle.
// Direction 0 measures its horizontal extent, 1 its vertical extent, and other values its true
// length. With ends at (-3, -4) and (3, 4), half becomes 3, 4 or 5, and the printed measure 6, 8
// or 10 before scaling.
Linear LinearGeometry(float x, float y, float angle, float radius, float offset, uint8_t direction, float g,
                      bool shortLines)
{
    const Point ctr{x, y};
    const Point e1 = Along(ctr, angle, -radius);
    const Point e2 = Along(ctr, angle, radius);
    // The side on which the dimension line lies, so that the extension lines overshoot it away
    // from the measured points. A zero offset counts as positive.
    const float s = offset < 0.0f ? -1.0f : 1.0f;
    Linear l{};
    if (direction == 0)
    {
        // The offset counts from the first end, not from the middle: with e1.y at -4 and an offset
        // of 10 the dimension line lies at y = 6.
        const float yd = e1.y + offset;
        l.angle = 0.0f;
        l.half = std::fabs(e2.x - e1.x) / 2.0f;
        l.middle = {(e1.x + e2.x) / 2.0f, yd};
        // Short lines are stubs reaching g to each side of the dimension line, instead of lines
        // coming all the way from the measured points.
        if (shortLines)
        {
            l.ext[0] = {e1.x, yd - s * g};
            l.ext[1] = {e1.x, yd + s * g};
            l.ext[2] = {e2.x, yd - s * g};
            l.ext[3] = {e2.x, yd + s * g};
            return l;
        }
        const float end = yd + s * g;
        // True when the two ends lie on opposite sides of the overshoot level. The second line
        // then arrives from the other side and must stop beyond the dimension line as seen from
        // there. With yd 10, g 1, e1.y 0 and e2.y 20, the first line runs from 0 to 11 and the
        // second from 20 down to 9, so both cross the dimension line.
        const bool across = (e1.y > end) != (e2.y > end);
        l.ext[0] = e1;
        l.ext[1] = {e1.x, end};
        l.ext[2] = e2;
        l.ext[3] = {e2.x, across ? yd - s * g : end};
        return l;
    }
    if (direction == 1)
    {
        // The offset is subtracted here so that a positive one lies to the left, in agreement with
        // the normal used below, which is (-1, 0) for a segment at 90 degrees.
        const float xd = e1.x - offset;
        l.angle = 90.0f;
        l.half = std::fabs(e2.y - e1.y) / 2.0f;
        l.middle = {xd, (e1.y + e2.y) / 2.0f};
        if (shortLines)
        {
            l.ext[0] = {xd + s * g, e1.y};
            l.ext[1] = {xd - s * g, e1.y};
            l.ext[2] = {xd + s * g, e2.y};
            l.ext[3] = {xd - s * g, e2.y};
            return l;
        }
        const float end = xd - s * g;
        const bool across = (e1.x > end) != (e2.x > end);
        l.ext[0] = e1;
        l.ext[1] = {end, e1.y};
        l.ext[2] = e2;
        l.ext[3] = {across ? xd + s * g : end, e2.y};
        return l;
    }
    // The unit normal of the segment, its direction turned by 90 degrees: at angle 0 it is (0, 1),
    // so a positive offset raises the dimension line.
    const float nx = -SinDegF(angle);
    const float ny = CosDegF(angle);
    l.angle = angle;
    l.half = radius;
    l.middle = {ctr.x + offset * nx, ctr.y + offset * ny};
    // Distances along the normal from the measured segment. With offset 10 and g 1, full lines run
    // from 0 to 11 and short ones from 11 to 9; with offset -10 the full lines run from 0 to -11.
    const float far = offset + s * g;
    const float nearSide = shortLines ? offset - s * g : 0.0f;
    // In this case the first pair belongs to e2 and the second to e1, the reverse of the two cases
    // above. A caller that needs to know which end a pair marks can't go by the index alone.
    l.ext[0] = {e2.x + (shortLines ? far : 0.0f) * nx, e2.y + (shortLines ? far : 0.0f) * ny};
    l.ext[1] = {e2.x + (shortLines ? nearSide : far) * nx, e2.y + (shortLines ? nearSide : far) * ny};
    l.ext[2] = {e1.x + (shortLines ? far : 0.0f) * nx, e1.y + (shortLines ? far : 0.0f) * ny};
    l.ext[3] = {e1.x + (shortLines ? nearSide : far) * nx, e1.y + (shortLines ? nearSide : far) * ny};
    return l;
}

void LinearFull(CDC* dc, const CEG* engine, bool cylinder, float x, float y, float angle, float radius, float offset,
                float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option3,
                int32_t textMode, int16_t decimals, uint8_t direction, std::string_view text)
{
    // Must come before Spacing, which reads the text height from these metrics.
    InitCoteMetrics();
    // A cylinder keeps its full extension lines whatever the engine's setting, and a null engine
    // counts as the setting being off.
    const bool shortLines = !cylinder && engine && engine->GetShortDimensionLines();
    const Linear l = LinearGeometry(x, y, angle, radius, offset, direction, Spacing(engine, false), shortLines);
    Line(dc, engine, false, l.ext[0], l.ext[1]);
    Line(dc, engine, false, l.ext[2], l.ext[3]);
    // Two arrows leave the middle in opposite directions, which puts a head at each end of the
    // dimension line.
    Arrow(dc, engine, false, l.middle, l.angle, l.half);
    Arrow(dc, engine, false, l.middle, l.angle - 180.0f, l.half);
    const std::string value = (cylinder ? kDiameterPrefix : std::string()) + Formatted(2.0f * l.half, scale, decimals);
    // A cylinder doesn't show tolerances, even with option3 set.
    const Parts parts = MakeParts(engine, text, !cylinder && option3, upperTolerance, lowerTolerance, textMode, value);
    Point centre = l.middle;
    // A text wider than the dimension line moves past one end, chosen by option1, and the line is
    // prolonged beneath it. With half 5 and width 14, the extra line covers 5 to 19 from the
    // middle and the text is centred at 12.
    if (parts.width > 2.0f * l.half)
    {
        const float side = option1 ? 1.0f : -1.0f;
        Line(dc, engine, false, Along(l.middle, l.angle, side * (l.half + parts.width)),
             Along(l.middle, l.angle, side * l.half));
        centre = Along(l.middle, l.angle, side * (l.half + parts.width / 2.0f));
    }
    Text(dc, engine, centre, l.angle, parts);
}

void LinearOutline(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                   uint8_t direction)
{
    InitCoteMetrics();
    // Takes the screen spacing and full extension lines in every case; the short line setting is
    // not consulted here.
    const Linear l = LinearGeometry(x, y, angle, radius, offset, direction, Spacing(engine, true), false);
    Line(dc, engine, true, l.ext[0], l.ext[1]);
    Line(dc, engine, true, l.ext[2], l.ext[3]);
    Arrow(dc, engine, true, l.middle, l.angle, l.half);
    Arrow(dc, engine, true, l.middle, l.angle - 180.0f, l.half);
}

// The end of the horizontal shoulder from t of width w: right for a stored angle within 90
// degrees of the x axis, left otherwise, turned over by a negative offset.
Point ShoulderEnd(Point t, float angle, float offset, float w)
{
    const float s = offset < 0.0f ? -1.0f : 1.0f;
    // The absolute value lets negative angles share the test: -60 and -300 both go right, 120 and
    // -120 go left. It expects angles between -360 and 360, since anything from 270 upwards counts
    // as right. At 120 degrees with width 8, an offset of 5 gives t.x - 8 and an offset of -5
    // gives t.x + 8.
    const float a = std::fabs(angle);
    const bool right = a <= 90.0f || a >= 270.0f;
    return {right ? t.x + s * w : t.x - s * w, t.y};
}

void InnerFull(CDC* dc, const CEG* engine, bool diameter, float x, float y, float angle, float radius, float scale,
               float upperTolerance, float lowerTolerance, int32_t option3, int32_t textMode, int16_t decimals,
               std::string_view text)
{
    InitCoteMetrics();
    const Point ctr{x, y};
    Arrow(dc, engine, false, ctr, angle, radius);
    if (diameter)
        Arrow(dc, engine, false, ctr, angle - 180.0f, radius);
    const std::string value = diameter ? kDiameterPrefix + Formatted(2.0f * radius, scale, decimals)
                                       : "R " + Formatted(radius, scale, decimals);
    const Parts parts = MakeParts(engine, text, option3, upperTolerance, lowerTolerance, textMode, value);
    // The space along the arrows: the whole diameter when two are drawn, one radius otherwise.
    // With radius 10 and width 14 a diameter text stays at the centre, while a radius text moves
    // out, with its leader running from 10 to 24 and its middle at 17.
    const float room = diameter ? 2.0f * radius : radius;
    Point centre = diameter ? ctr : Along(ctr, angle, radius / 2.0f);
    if (parts.width > room)
    {
        // Both kinds put the leader outside the circle, from the head at Angle outward.
        const Point p = Along(ctr, angle, radius);
        const Point q = Along(p, angle, parts.width);
        DrawSegmentBridged(dc, engine, p.x, p.y, q.x, q.y, 0, 0.0f);
        centre = Along(p, angle, parts.width / 2.0f);
    }
    Text(dc, engine, centre, angle, parts);
}

void InnerOutline(CDC* dc, const CEG* engine, bool diameter, float x, float y, float angle, float radius)
{
    InitCoteMetrics();
    Arrow(dc, engine, true, {x, y}, angle, radius);
    if (diameter)
        Arrow(dc, engine, true, {x, y}, angle - 180.0f, radius);
}

// Shared by the drawing and the hit test, so that both measure the same text and arrive at the
// same shoulder length.
std::string OuterValue(bool diameter, float radius, float scale, int16_t decimals)
{
    return diameter ? kDiameterPrefix + Formatted(2.0f * radius, scale, decimals)
                    : "R " + Formatted(radius, scale, decimals);
}

void Outer(CDC* dc, const CEG* engine, bool screen, bool diameter, float x, float y, float angle, float radius,
           float offset, float scale, float upperTolerance, float lowerTolerance, int32_t option3, int32_t textMode,
           int16_t decimals, std::string_view text)
{
    InitCoteMetrics();
    // The bend between leader and shoulder, offset away from the circle. The arrow then runs back
    // by the same offset, which brings its head onto the circle.
    const Point t = Along({x, y}, angle, radius + offset);
    Arrow(dc, engine, screen, t, angle - 180.0f, offset);
    // The text is built even for the screen, where it isn't written, because its width sets the
    // length of the shoulder. Tolerances are left out there, so that shoulder can be shorter than
    // the full one.
    const Parts parts = MakeParts(engine, text, !screen && option3, upperTolerance, lowerTolerance, textMode,
                                  OuterValue(diameter, radius, scale, decimals));
    const Point e = ShoulderEnd(t, angle, offset, parts.width);
    Line(dc, engine, screen, t, e);
    if (!screen)
        Text(dc, engine, {(t.x + e.x) / 2.0f, (t.y + e.y) / 2.0f}, 0.0f, parts);
}

struct AngleGeometry
{
    // The outline in order: out along the first side from r1 to q1, over the arc to q2, and back
    // in along the second side to r2.
    Point r1, q1, q2, r2;
    float e;
};

// Here offset is the sweep in degrees, not a distance: angle 30 with offset 60 puts the second
// side at 90 degrees.
AngleGeometry AngleOf(const CEG* engine, float x, float y, float angle, float radius, float offset)
{
    const Point ctr{x, y};
    const float b = angle + offset;
    AngleGeometry g{};
    // The arc lies two and a half text heights outside the radius: with a height of 4 and a radius
    // of 50 it is drawn at 60. DrawCoteAngleFull places its text relative to this distance.
    g.e = 2.5f * PixelsToWorld(engine, GetCoteMetrics().textHeight);
    g.r1 = Along(ctr, angle, radius);
    g.q1 = Along(ctr, angle, radius + g.e);
    g.q2 = Along(ctr, b, radius + g.e);
    g.r2 = Along(ctr, b, radius);
    return g;
}

void AngleLines(CDC* dc, const CEG* engine, bool screen, float x, float y, float angle, float radius, float offset)
{
    // AngleOf reads the text height, so the metrics have to be ready first.
    InitCoteMetrics();
    const AngleGeometry g = AngleOf(engine, x, y, angle, radius, offset);
    const ArrowFn head = screen ? DrawArrowHeadScreen : DrawArrowHead;
    Line(dc, engine, screen, g.r1, g.q1);
    // Each head follows the tangent of the arc, away from the sweep when offset is positive: for
    // angle 30 and offset 60 the directions are -60 at q1 and 180 at q2.
    head(dc, engine, g.q1.x, g.q1.y, angle - 90.0f, 0.0f);
    Line(dc, engine, screen, g.q2, g.r2);
    head(dc, engine, g.q2.x, g.q2.y, angle + offset + 90.0f, 0.0f);
    DrawArc(dc, engine, g.q1.x, g.q1.y, g.q2.x, g.q2.y, x, y, radius + g.e, angle, offset, 0, 0.0f);
}

// The parts of a shoulder text: six blanks stand for an empty text so that the shoulder shows.
Parts ShoulderParts(const CEG* engine, std::string_view text, int32_t textMode, const std::string& value)
{
    return MakeParts(engine, text, false, 0.0f, 0.0f, textMode, text.empty() ? kSixBlanks : value);
}

void Fleche(CDC* dc, const CEG* engine, bool screen, float x, float y, float angle, float radius, float offset,
            int32_t textMode, std::string_view text)
{
    InitCoteMetrics();
    // The full drawing bends at radius + offset and the screen drawing at radius, and the arrow
    // runs back by radius in both. With radius 10 and offset 3 it covers 13 to 3 in full and 10 to
    // 0 on the screen.
    const Point t = Along({x, y}, angle, screen ? radius : radius + offset);
    Arrow(dc, engine, screen, t, angle - 180.0f, radius);
    const Parts parts = ShoulderParts(engine, text, textMode, std::string());
    const Point e = ShoulderEnd(t, angle, offset, parts.width);
    Line(dc, engine, screen, t, e);
    if (!screen && !text.empty())
        Text(dc, engine, {(t.x + e.x) / 2.0f, (t.y + e.y) / 2.0f}, 0.0f, parts);
}

int32_t Segment(CSelect* sel, Point a, Point b, int32_t* distance)
{
    return HitTestSegment(sel, a.x, a.y, b.x, b.y, distance) ? 1 : 0;
}

// Measures without tolerances, as Outer does for the screen, so the part that can be picked has
// the length of the shoulder seen there. Callers run InitCoteMetrics beforehand.
int32_t HitShoulder(CSelect* sel, const CEG* engine, Point t, float angle, float offset, std::string_view text,
                    int32_t textMode, const std::string& value, int32_t* distance)
{
    const Parts parts = MakeParts(engine, text, false, 0.0f, 0.0f, textMode, value);
    return Segment(sel, t, ShoulderEnd(t, angle, offset, parts.width), distance);
}

int32_t HitOuter(CSelect* sel, const CEG* engine, bool diameter, float x, float y, float angle, float radius,
                 float offset, float scale, int32_t textMode, int16_t decimals, std::string_view text,
                 int32_t* distance)
{
    InitCoteMetrics();
    const Point t = Along({x, y}, angle, radius + offset);
    // The leader is tried first; the text is only built and measured when the leader is missed.
    if (Segment(sel, t, Along({x, y}, angle, radius), distance))
        return 1;
    return HitShoulder(sel, engine, t, angle, offset, text, textMode, OuterValue(diameter, radius, scale, decimals),
                       distance);
}
} // namespace

// Cuts text in place, leaving it equal to main. "12/mm\+1\-2" gives main "12", suffix "mm", upper
// "+1" and lower "-2". The suffix, lower and upper strings are cleared before text is read, so
// none of them may be the same object as text.
void SplitCoteText(std::string& text, std::string& main, std::string& suffix, std::string& lower, std::string& upper)
{
    suffix.clear();
    lower.clear();
    upper.clear();
    const std::size_t backslash = text.find('\\');
    if (backslash != std::string::npos)
    {
        const std::string aside = text.substr(backslash + 1);
        text.resize(backslash);
        const std::size_t second = aside.find('\\');
        if (second != std::string::npos)
        {
            upper = aside.substr(0, second);
            // A third backslash ends the lower tolerance, and what follows it is dropped. With a
            // single backslash everything after it is the upper tolerance and lower stays empty.
            const std::size_t third = aside.find('\\', second + 1);
            lower = aside.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
        }
        else
            upper = aside;
    }
    // Searched only after the tolerances are cut off, so a slash inside a tolerance doesn't start
    // a suffix.
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
    {
        suffix = text.substr(slash + 1);
        text.resize(slash);
    }
    main = text;
}

void DrawCoteText(CDC* dc, const CEG* engine, float x, float y, float angle, float width, float slant, int32_t marker,
                  const std::string& main, const std::string& value, const std::string& lower, const std::string& upper,
                  const std::string& suffix)
{
    // With a negative marker only main is written, starting at x, y itself: no centring, no
    // turning upright, and value, tolerances and suffix are ignored.
    if (marker < 0)
    {
        DrawStrokeText(dc, engine, CosDegF(angle), SinDegF(angle), 0.0f, 0.0f, x, y, marker, main);
        return;
    }
    InitCoteMetrics();
    const CoteMetrics& metrics = GetCoteMetrics();
    float t = 0.0f;
    float cw = 0.0f;
    if (OutputDeviceCode == 0)
    {
        t = PixelsToWorld(engine, metrics.textHeight);
        cw = PixelsToWorld(engine, metrics.charWidth);
    }
    else
    {
        t = OutputDeviceCode == 1 || OutputDeviceCode == 11
                ? static_cast<float>(OutputProfile::Int("traceur", "texte", 8))
                : ResolveTextHeight(engine, 0.0f);
        // On a device the character advance is nine tenths of the height, for example 9 for a
        // height of 10.
        cw = t * 27.0f / 30.0f;
    }
    const float hh = t / 2.0f;
    float theta = angle;
    const float c = CosDegF(theta);
    // Keeps the text readable from below or from the right. Directions within about 1.1 degrees of
    // vertical, 270 included, become exactly 90, so rounding in the cosine can't flip a vertical
    // text. Those pointing left are turned round: 120 becomes 300.
    if (c > -0.02f && c < 0.02f)
        theta = 90.0f;
    else if (c < 0.0f)
        theta += 180.0f;
    const float co = CosDegF(theta);
    const float si = SinDegF(theta);
    // From the middle, half the width back along the text and half the height along its normal. At
    // angle 0 with centre (100, 50), width 40 and height 4, writing starts at (80, 52).
    float sx = x + (-width / 2.0f) * co - hh * si;
    float sy = y + (-width / 2.0f) * si + hh * co;
    for (const std::string* part : {&main, &value, &suffix})
    {
        if (part->empty())
            continue;
        DrawStrokeText(dc, engine, co, si, t, slant, sx, sy, marker, *part);
        // One advance per byte, which suits the one-byte diameter and degree signs. A multi-byte
        // encoding would push the next part too far along.
        const float advance = static_cast<float>(part->size()) * cw;
        sx += advance * co;
        sy += advance * si;
    }
    // Both tolerances start where the last part ended, the upper one raised by three quarters of
    // the text height: for height 4 each is 2 high and they are 3 apart.
    if (!lower.empty())
        DrawStrokeText(dc, engine, co, si, t / 2.0f, slant, sx, sy, marker, lower);
    if (!upper.empty())
        DrawStrokeText(dc, engine, co, si, t / 2.0f, slant, sx - 1.5f * hh * si, sy + 1.5f * hh * co, marker, upper);
}

void DrawCoteDistanceFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t,
                          int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction, std::string_view text)
{
    LinearFull(dc, engine, false, x, y, angle, radius, offset, scale, upperTolerance, lowerTolerance, option1, option3,
               textMode, decimals, direction, text);
}

// The same drawing as a distance, but with the diameter sign before the value, without tolerances
// and without short extension lines.
void DrawCoteCylindreFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t,
                          int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction, std::string_view text)
{
    LinearFull(dc, engine, true, x, y, angle, radius, offset, scale, upperTolerance, lowerTolerance, option1, option3,
               textMode, decimals, direction, text);
}

// Has the same parameter types as the full form, although only the geometry and the direction are
// used.
void DrawCoteDistance(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                      float, float, int32_t, int32_t, int32_t, int32_t, int16_t, uint8_t direction, std::string_view)
{
    LinearOutline(dc, engine, x, y, angle, radius, offset, direction);
}

void DrawCoteCylindre(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                      float, float, int32_t, int32_t, int32_t, int32_t, int16_t, uint8_t direction, std::string_view)
{
    LinearOutline(dc, engine, x, y, angle, radius, offset, direction);
}

void DrawCoteRayIntFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                        float upperTolerance, float lowerTolerance, int32_t, int32_t option3, int32_t textMode,
                        int16_t decimals, std::string_view text)
{
    InnerFull(dc, engine, false, x, y, angle, radius, scale, upperTolerance, lowerTolerance, option3, textMode,
              decimals, text);
}

void DrawCoteDiaIntFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                        float upperTolerance, float lowerTolerance, int32_t, int32_t option3, int32_t textMode,
                        int16_t decimals, std::string_view text)
{
    InnerFull(dc, engine, true, x, y, angle, radius, scale, upperTolerance, lowerTolerance, option3, textMode, decimals,
              text);
}

void DrawCoteRayInt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float, int32_t, int32_t,
                    int16_t, std::string_view)
{
    InnerOutline(dc, engine, false, x, y, angle, radius);
}

void DrawCoteDiaInt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float, int32_t, int32_t,
                    int16_t, std::string_view)
{
    InnerOutline(dc, engine, true, x, y, angle, radius);
}

void DrawCoteRayExtFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                        float scale, float upperTolerance, float lowerTolerance, int32_t, int32_t option3,
                        int32_t textMode, int16_t decimals, std::string_view text)
{
    Outer(dc, engine, false, false, x, y, angle, radius, offset, scale, upperTolerance, lowerTolerance, option3,
          textMode, decimals, text);
}

void DrawCoteDiaExtFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                        float scale, float upperTolerance, float lowerTolerance, int32_t, int32_t option3,
                        int32_t textMode, int16_t decimals, std::string_view text)
{
    Outer(dc, engine, false, true, x, y, angle, radius, offset, scale, upperTolerance, lowerTolerance, option3,
          textMode, decimals, text);
}

void DrawCoteAngleFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                       float upperTolerance, float lowerTolerance, int32_t, int32_t option3, int32_t textMode,
                       int16_t decimals, std::string_view text)
{
    // Also runs InitCoteMetrics, on which the text height read further down depends.
    AngleLines(dc, engine, false, x, y, angle, radius, offset);
    std::string value;
    // The sweep itself is the measure, so the scale parameter is left unnamed and -1 is passed in
    // its place.
    FormatCoteValue(offset, -1.0f, decimals, value);
    Parts parts = MakeParts(engine, text, option3, upperTolerance, lowerTolerance, textMode, value + kDegreeSign);
    if (textMode)
    {
        // The degree sign follows the text shown unchanged too.
        parts.main += kDegreeSign;
        // MakeParts measured the text before the sign was added; with the old width it would be
        // drawn off centre.
        parts.width = MeasureCoteText(engine, parts.main, parts.value, parts.lower, parts.upper, parts.suffix);
    }
    const float middle = angle + offset / 2.0f;
    const float spacing = PixelsToWorld(engine, GetCoteMetrics().textHeight);
    // The arc lies at 2.5 spacings, so 2.2 puts the text just inside it and 2.8 just outside. With
    // spacing 4 and radius 50 the arc is at 60 and the text at 58.8 or 61.2. The outer place is
    // used where the middle of the sweep points upwards.
    const float d = (SinDegF(middle) <= 0.02f ? 2.2f : 2.8f) * spacing;
    // The text follows the tangent at the middle of the sweep. For a middle of 240 this gives 150,
    // which DrawCoteText turns to 330.
    Text(dc, engine, Along({x, y}, middle, radius + d), middle - 90.0f, parts);
}

// The text parameters matter here although no text is written, since they set the shoulder's
// length.
void DrawCoteRayExt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                    int32_t, int32_t textMode, int16_t decimals, std::string_view text)
{
    Outer(dc, engine, true, false, x, y, angle, radius, offset, scale, 0.0f, 0.0f, 0, textMode, decimals, text);
}

void DrawCoteDiaExt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                    int32_t, int32_t textMode, int16_t decimals, std::string_view text)
{
    Outer(dc, engine, true, true, x, y, angle, radius, offset, scale, 0.0f, 0.0f, 0, textMode, decimals, text);
}

void DrawCoteAngle(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                   int32_t, int32_t, int16_t, std::string_view)
{
    AngleLines(dc, engine, true, x, y, angle, radius, offset);
}

void DrawCoteFlecheFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                        int32_t, int32_t textMode, int16_t, std::string_view text)
{
    Fleche(dc, engine, false, x, y, angle, radius, offset, textMode, text);
}

void DrawCoteFleche(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                    int32_t, int32_t textMode, int16_t, std::string_view text)
{
    Fleche(dc, engine, true, x, y, angle, radius, offset, textMode, text);
}

void DrawArrowLineFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float, float, int32_t,
                       int32_t textMode, int16_t, std::string_view text)
{
    InitCoteMetrics();
    // The point x, y is the middle: the arrow starts radius ahead of it and runs back twice that
    // far, so its head ends up radius behind.
    Arrow(dc, engine, false, Along({x, y}, angle, radius), angle - 180.0f, 2.0f * radius);
    if (!text.empty())
        Text(dc, engine, {x, y}, angle, MakeParts(engine, text, false, 0.0f, 0.0f, textMode, std::string()));
}

void DrawArrowLine(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float,
                   int32_t, int32_t, int16_t, std::string_view)
{
    InitCoteMetrics();
    Arrow(dc, engine, true, {x, y}, angle, offset);
    Line(dc, engine, true, {x, y}, Along({x, y}, angle, radius));
}

int32_t HitTestCoteDistance(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                            float, float, float, int32_t, int32_t, int32_t, int32_t, int16_t, uint8_t direction,
                            std::string_view, int32_t* distance)
{
    InitCoteMetrics();
    // Only the dimension line is tested, not the extension lines. Spacing and the short line flag
    // affect just the latter, so the values passed for them don't change the result.
    const Linear l = LinearGeometry(x, y, angle, radius, offset, direction, Spacing(engine, false), false);
    return Segment(sel, Along(l.middle, l.angle, -l.half), Along(l.middle, l.angle, l.half), distance);
}

int32_t HitTestCoteRayExt(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance)
{
    return HitOuter(sel, engine, false, x, y, angle, radius, offset, scale, textMode, decimals, text, distance);
}

int32_t HitTestCoteDiaExt(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance)
{
    return HitOuter(sel, engine, true, x, y, angle, radius, offset, scale, textMode, decimals, text, distance);
}

int32_t HitTestCoteAngle(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                         float, int32_t, int32_t, int16_t, std::string_view, int32_t* distance)
{
    InitCoteMetrics();
    const AngleGeometry g = AngleOf(engine, x, y, angle, radius, offset);
    // The two sides are tried before the arc, which is tested at the enlarged radius where
    // AngleLines draws it.
    if (Segment(sel, g.r1, g.q1, distance) || Segment(sel, g.q2, g.r2, distance))
        return 1;
    return HitTestArc(sel, x, y, radius + g.e, angle, offset, distance) ? 1 : 0;
}

int32_t HitTestCoteFleche(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance)
{
    InitCoteMetrics();
    // The leader is tested from x, y out to radius, while the shoulder starts at radius + offset,
    // the bend of the full drawing.
    if (Segment(sel, {x, y}, Along({x, y}, angle, radius), distance))
        return 1;
    return HitShoulder(sel, engine, Along({x, y}, angle, radius + offset), angle, offset, text, textMode,
                       textMode ? std::string() : Formatted(radius, scale, decimals), distance);
}

int32_t HitTestArrowLine(CSelect* sel, const CEG*, float x, float y, float angle, float radius, float, float, int32_t,
                         int32_t, int16_t, std::string_view, int32_t* distance)
{
    // Covers radius to both sides of x, y, the same extent as DrawArrowLineFull. No metrics are
    // needed because neither text nor spacing plays a part.
    return Segment(sel, Along({x, y}, angle, -radius), Along({x, y}, angle, radius), distance);
}
