#include <Input/ImposedInputTools.h>

#include <Database/CBdd.h>
#include <Input/CreationTools.h>
#include <Geometry/MathFunctions.h>
#include <Output/DrawPrimitives.h>
#include <Services/StatusMessage.h>
#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>

#include <Input/ToolSupport.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace tool_support;

namespace
{
constexpr int32_t kSegmentStart = 41534;
constexpr int32_t kSegmentEnd = 41535;
constexpr int32_t kChainNext = 41536;
constexpr int32_t kSegmentMiddle = 41537;
constexpr int32_t kArcCentre = 41538;
constexpr int32_t kRadiusTooShort = 41539;
constexpr int32_t kArcStartDirection = 41540;
constexpr int32_t kArcEndDirection = 41544;
constexpr int32_t kArcFirstEnd = 41545;
constexpr int32_t kArcSecondEnd = 41546;
constexpr int32_t kReferencePrompt = 41547;
constexpr int32_t kReferenceSet = 41548;

// The prompt the status callback shows before the cursor position; the callbacks of the input
// loop are plain functions.
int32_t g_prompt = 0;

void ShowPromptAndPosition(float x, float y, CEG* engine, CDC* dc)
{
    ShowCursorPosition(x, y, engine, dc);
    ShowStatusMessage(LanguageLibrary::GetText(g_prompt) + "   " + GetRealsText(41446, {x, y}));
}

// The band from the anchor under the step's own prompt, with its length and angle; the pane
// beside it keeps no other tool's hint (the segment's band would say "Click the end of the
// segment" in an arc's step).
void PromptBandCallback(float x1, float y1, float x2, float y2, CEG* engine, CDC* dc)
{
    DrawLineScreen(dc, engine, x1, y1, x2, y2);
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    ShowStatusMessage(LanguageLibrary::GetText(g_prompt) + "   " + GetRealsText(3013, {length, angle}));
    ShowStatusPaneMessage(1, "");
}

// Asks one point under the prompt, with the band from the anchor when there is one.
bool Ask(ToolSession& s, int32_t prompt, float& x, float& y)
{
    g_prompt = prompt;
    s.input.SetStatusCallback(&ShowPromptAndPosition);
    s.input.ShowCoordinates(0);
    s.input.SetRubberBandCallback(&PromptBandCallback);
    ShowStatusMessage(LanguageLibrary::GetText(prompt));
    ShowStatusPaneMessage(1, "");
    return s.input.GetPoint(x, y) != 0;
}

// The same from a point before: the band and the cross start there.
bool AskFrom(ToolSession& s, int32_t prompt, float fromX, float fromY, float& x, float& y)
{
    s.input.MoveCursorTo(fromX, fromY);
    s.input.SetAnchor(fromX, fromY);
    return Ask(s, prompt, x, y);
}

float ImposedLength(const CEG* engine) { return std::fabs(engine->GetImposedDimension()); }

// The point at the distance from O towards P; P itself when the two coincide.
void TowardsAtDistance(float ox, float oy, float px, float py, float distance, float& x, float& y)
{
    const float d = Distance2D(ox, oy, px, py);
    if (d <= 0.0f)
    {
        x = px;
        y = py;
        return;
    }
    x = ox + (px - ox) * distance / d;
    y = oy + (py - oy) * distance / d;
}

// What one shape of a tool gave: entities, none (the next first point is asked), or the end of
// the tool (an entity that could not be made).
constexpr int32_t kMadeNothing = 0;
constexpr int32_t kMade = 1;
constexpr int32_t kEndTool = -1;

// The loop of every tool here: a shape from each first point asked under prompt, until one is
// stopped; 1 when a shape made entities.
template <typename Shape>
int32_t FromEachFirstPoint(ToolSession& s, int32_t prompt, Shape shape)
{
    int32_t result = 0;
    float x = 0.0f, y = 0.0f;
    while (Ask(s, prompt, x, y))
    {
        const int32_t made = shape(x, y);
        if (made == kEndTool)
            break;
        result |= made;
        s.input.Reset();
    }
    return result;
}

// The segment on the given layer and group with the current line type, counted and drawn.
bool Segment(ToolSession& s, CSuperBase* database, float x1, float y1, float x2, float y2, int32_t layer, int32_t group)
{
    return CreateSegmentEntity(x1, y1, x2, y2, DrawingContext(s.view).get(), s.engine, database, layer, group, 0) != 0;
}
} // namespace

bool ArcCentreThroughTwoPoints(float sx, float sy, float ex, float ey, float radius, float& cx, float& cy)
{
    const float chord = Distance2D(sx, sy, ex, ey);
    const float half = chord / 2.0f;
    if (chord <= 0.0f || radius < half)
        return false;
    const float height = std::sqrt(std::max(0.0f, radius * radius - half * half));
    // The unit normal to the left of S -> E.
    const float nx = -(ey - sy) / chord;
    const float ny = (ex - sx) / chord;
    cx = (sx + ex) / 2.0f + height * nx;
    cy = (sy + ey) / 2.0f + height * ny;
    return true;
}

int32_t SaisieSegment(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer, int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieSegment", [&](ToolSession& s) {
        return FromEachFirstPoint(s, kSegmentStart, [&](float x1, float y1) {
            float x2 = 0.0f, y2 = 0.0f;
            if (!s.ImposedEnd(x1, y1, x2, y2) && !AskFrom(s, kSegmentEnd, x1, y1, x2, y2))
                return kMadeNothing;
            return Segment(s, database, x1, y1, x2, y2, layer, group) ? kMade : kEndTool;
        });
    });
}

int32_t SaisieSegmentBis(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                         int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieSegmentBis", [&](ToolSession& s) {
        return FromEachFirstPoint(s, kSegmentStart, [&](float x1, float y1) {
            int32_t made = kMadeNothing;
            float px = 0.0f, py = 0.0f;
            while (AskFrom(s, kChainNext, x1, y1, px, py))
            {
                const float length = ImposedLength(engine);
                float x2 = px, y2 = py;
                if (length > 0.0f)
                    TowardsAtDistance(x1, y1, px, py, length, x2, y2);
                if (Distance2D(x1, y1, x2, y2) <= 0.0f)
                    continue; // a click on the end itself gives no direction
                if (!Segment(s, database, x1, y1, x2, y2, layer, group))
                    return kEndTool;
                made = kMade;
                engine->SetLastPoint(x2, y2);
                x1 = x2;
                y1 = y2;
            }
            return made;
        });
    });
}

int32_t SaisieSegmentTer(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                         int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieSegmentTer", [&](ToolSession& s) {
        return FromEachFirstPoint(s, kSegmentMiddle, [&](float mx, float my) {
            float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
            const float length = ImposedLength(engine);
            if (length > 0.0f)
            {
                const float direction = engine->GetImposedDirection();
                x1 = mx - length / 2.0f * CosDegF(direction);
                y1 = my - length / 2.0f * SinDegF(direction);
                x2 = mx + length / 2.0f * CosDegF(direction);
                y2 = my + length / 2.0f * SinDegF(direction);
            }
            else
            {
                if (!AskFrom(s, kSegmentEnd, mx, my, x2, y2))
                    return kMadeNothing;
                x1 = 2.0f * mx - x2;
                y1 = 2.0f * my - y2;
            }
            if (Distance2D(x1, y1, x2, y2) <= 0.0f)
                return kMadeNothing;
            return Segment(s, database, x1, y1, x2, y2, layer, group) ? kMade : kEndTool;
        });
    });
}

int32_t SaisieArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieArc", [&](ToolSession& s) {
        return FromEachFirstPoint(s, kArcCentre, [&](float ox, float oy) {
            float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
            if (!AskFrom(s, kArcStartDirection, ox, oy, sx, sy) || Distance2D(ox, oy, sx, sy) <= 0.0f)
                return kMadeNothing;
            const float imposed = ImposedLength(engine);
            const float radius = imposed > 0.0f ? imposed : Distance2D(ox, oy, sx, sy);
            TowardsAtDistance(ox, oy, sx, sy, radius, sx, sy);
            // The arc follows the cursor from its start around the centre.
            SetPreviewCentre(ox, oy);
            s.input.MoveCursorTo(ox, oy);
            s.input.SetAnchor(sx, sy);
            g_prompt = kArcEndDirection;
            s.input.SetRubberBandCallback(&RubberBandArcCentreStart);
            ShowStatusMessage(LanguageLibrary::GetText(kArcEndDirection));
            if (s.input.GetPoint(ex, ey) == 0)
                return kMadeNothing;
            return CreateArcCentreStartEnd(ox, oy, sx, sy, ex, ey, DrawingContext(s.view).get(), engine, database, 1,
                                           layer, group, 0)
                       ? kMade
                       : kEndTool;
        });
    });
}

int32_t SaisieArcBis(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieArcBis", [&](ToolSession& s) {
        return FromEachFirstPoint(s, kArcFirstEnd, [&](float sx, float sy) {
            float ex = 0.0f, ey = 0.0f, cx = 0.0f, cy = 0.0f;
            while (AskFrom(s, kArcSecondEnd, sx, sy, ex, ey))
            {
                const float chord = Distance2D(sx, sy, ex, ey);
                const float imposed = ImposedLength(engine);
                if (chord <= 0.0f)
                    continue;
                if (!ArcCentreThroughTwoPoints(sx, sy, ex, ey, imposed > 0.0f ? imposed : chord / 2.0f, cx, cy))
                {
                    ShowStatusMessage(LanguageLibrary::GetText(kRadiusTooShort));
                    continue;
                }
                return CreateArcCentreStartEnd(cx, cy, sx, sy, ex, ey, DrawingContext(s.view).get(), engine, database,
                                               1, layer, group, 0)
                           ? kMade
                           : kEndTool;
            }
            return kMadeNothing;
        });
    });
}

int32_t SaisiePointReference(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored1*/, int32_t /*ignored2*/,
                             int32_t /*ignored3*/)
{
    return RunTool(view, engine, database, "SaisiePointReference", [&](ToolSession& s) {
        float x = 0.0f, y = 0.0f;
        if (!Ask(s, kReferencePrompt, x, y))
        {
            ShowStatusMessage("");
            return 0;
        }
        engine->SetLastPoint(x, y);
        // The cross stays there: relative keyboard entry ("R") counts from it.
        s.input.MoveCursorTo(x, y);
        ShowStatusMessage(GetRealsText(kReferenceSet, {x, y}));
        return 1;
    });
}
