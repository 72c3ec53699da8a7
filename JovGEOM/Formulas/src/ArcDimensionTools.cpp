/*
 * Runs the interactive tools that dimension picked arcs, the angle between two segments and arrows
 * between two points, drawing each dimension under the cursor while its position is chosen. A tool
 * gets its entities or first point, stores their geometry in the global CotePreviewData, then
 * hands the input a preview function that reads it back, so the data has to be in place before the
 * cursor is followed. For circles and angles, preview and creation share the helpers that compute
 * the placement, so both put the dimension in the same place. Each tool makes one dimension per
 * round until a cancel or a failure ends it.
 */
#include <Formulas/ArcDimensionTools.h>

#include <Database/CBdd.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Formulas/DimensionCreation.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Database/DimensionDrawing.h>
#include <Compound/CUndoRedo.h>

#include <Input/ToolSupport.h>

#include <cmath>
#include <functional>

using namespace tool_support;

namespace
{
// Folds a line's direction in degrees into 0 to 180, because a line has no sense of travel: 270
// gives 90 and -30 gives 150. Both bounds are kept, so 180 stays 180 and 360 gives 180, not 0.
float Modulo180(float a)
{
    while (a < 0.0f)
        a += 180.0f;
    while (a > 180.0f)
        a -= 180.0f;
    return a;
}

// The circle kinds: how the creation and the preview place the dimension from the arc and the
// point.
enum class CircleKind
{
    RayInt,
    RayExt,
    DiaInt,
    DiaExt
};

// How far the dimension reaches past the circle, for a cursor at distance d from the centre.
// RayExt keeps the sign and DiaExt drops it: with r = 10, d = 14 gives 4 for both, while d = 6
// gives -4 for RayExt and 4 for DiaExt. The inner kinds ignore d.
float CircleOffset(CircleKind kind, float d, float r)
{
    switch (kind)
    {
    case CircleKind::RayExt:
        return d - r;
    case CircleKind::DiaExt:
        return std::fabs(d - r);
    default:
        return 0.0f;
    }
}

// The centre and radius come from slots 1 to 3 of CotePreviewData, as CircleTool laid them out;
// only the angle and the offset follow the cursor.
void PreviewCircle(CircleKind kind, float x, float y, CEG* engine, CDC* dc)
{
    const float cx = CotePreviewData[1];
    const float cy = CotePreviewData[2];
    const float r = CotePreviewData[3];
    float d = 0.0f;
    const float angle = AngleFrom(cx, cy, x, y, &d);
    const float offset = CircleOffset(kind, d, r);
    const CoteSettings& s = CurrentCoteSettings;
    const auto decimals = static_cast<int16_t>(s.Decimals);
    switch (kind)
    {
    case CircleKind::RayInt:
        DrawCoteRayInt(dc, engine, cx, cy, angle, r, s.Scale, s.AskText, s.TextMode, decimals, "");
        break;
    case CircleKind::DiaInt:
        DrawCoteDiaInt(dc, engine, cx, cy, angle, r, s.Scale, s.AskText, s.TextMode, decimals, "");
        break;
    case CircleKind::RayExt:
        DrawCoteRayExt(dc, engine, cx, cy, angle, r, offset, s.Scale, s.AskText, s.TextMode, decimals, "");
        break;
    case CircleKind::DiaExt:
        DrawCoteDiaExt(dc, engine, cx, cy, angle, r, offset, s.Scale, s.AskText, s.TextMode, decimals, "");
        break;
    }
}

// Has to stay in step with PreviewCircle: the same kind, angle and offset must reach the matching
// create call, or the result would differ from what the user saw. The answer 0 makes CircleTool
// stop.
int32_t CreateCircle(CircleKind kind, float cx, float cy, float angle, float r, float d, CWnd* view, CEG* engine,
                     CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    const float offset = CircleOffset(kind, d, r);
    switch (kind)
    {
    case CircleKind::RayInt:
        return CreateCoteRayInt(cx, cy, angle, r, view, engine, database, layer, group, lineType);
    case CircleKind::DiaInt:
        return CreateCoteDiaInt(cx, cy, angle, r, view, engine, database, layer, group, lineType);
    case CircleKind::RayExt:
        return CreateCoteRayExt(cx, cy, angle, r, offset, view, engine, database, layer, group, lineType);
    case CircleKind::DiaExt:
        return CreateCoteDiaExt(cx, cy, angle, r, offset, view, engine, database, layer, group, lineType);
    }
    return 0;
}

// The entity of the type the user picks (drawn marked): null when nothing was found or the pick
// was cancelled.
CBdd* PickOne(ToolSession& s, int32_t type, int32_t prompt)
{
    CBdd* entity = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    int32_t cancelled = 0;
    if (GestBddPickEntity(s.view, s.engine, type, prompt, &entity, &x, &y, nullptr, &cancelled) == 0 ||
        entity == nullptr)
        return nullptr;
    return entity;
}

// The position point with the preview anchored at (ax, ay): false when cancelled.
bool PositionPoint(ToolSession& s, float ax, float ay, CSAISIE::BandFunction preview, float& x, float& y)
{
    // The preview takes its geometry from CotePreviewData, so the caller fills that before coming
    // here.
    s.input.SetAnchor(ax, ay);
    s.input.SetRubberBandCallback(preview);
    s.input.ShowCoordinates(0);
    return s.input.GetPoint(x, y) != 0;
}

// The common loop of the radius and diameter tools. Cancelling the pick or the position ends the
// tool, as does a failed creation, and the answer then tells whether an earlier round made a
// dimension.
int32_t CircleTool(const char* name, CircleKind kind, CSAISIE::BandFunction preview, CWnd* view, CEG* engine,
                   CSuperBase* database, int32_t layer, int32_t group, int32_t lineType, bool parametric)
{
    return RunStatusTool(view, engine, database, name, [&](ToolSession& s) {
        int32_t result = 0;
        for (;;)
        {
            CBdd* arc = PickOne(s, des99::kTypeArc, PickArcPrompt);
            if (arc == nullptr)
                return result;
            // PickOne leaves the arc drawn marked; this draws it again in mode 0 before the
            // position is asked.
            DrawOnView(view, arc, engine, 0);
            const float cx = arc->GetX();
            const float cy = arc->GetY();
            const float r = arc->GetRadius();
            CotePreviewData = {3.0f, cx, cy, r, 0.0f};
            float px = cx;
            float py = cy;
            if (!PositionPoint(s, cx, cy, preview, px, py))
                return result;
            float d = 0.0f;
            const float angle = AngleFrom(cx, cy, px, py, &d);
            int32_t created = 0;
            if (parametric)
            {
                // The current settings are copied before they are replaced, because the parametric
                // settings take over the user's direction from that copy. The preview has already
                // run by now, with the user's own settings. The lineType argument plays no part in
                // this branch: the dimension goes on CONSTRUCTION.
                SavedCoteSettings saved;
                CurrentCoteSettings = ParametricCoteSettings(saved.Saved().Direction);
                created = CreateCircle(kind, cx, cy, angle, r, d, view, engine, database, layer, group,
                                       LineTypes::Construction);
            }
            else
                created = CreateCircle(kind, cx, cy, angle, r, d, view, engine, database, layer, group, lineType);
            if (created == 0)
                return result;
            result = 1;
            s.input.Reset();
        }
    });
}

// Used by the preview and again by SaisieCoteAngle on the accepted point, so the dimension gets
// the sector last shown. It relies on CotePreviewData holding the vertex in slots 1 and 2 and the
// two segment angles in slots 3 and 4.
void SectorOfPreview(float x, float y, float& start, float& sweep, float& radius)
{
    const float vx = CotePreviewData[1];
    const float vy = CotePreviewData[2];
    CoteAngleSector(CotePreviewData[3], CotePreviewData[4], vx, vy, x, y, CurrentCoteSettings.ReflexAngle, start,
                    sweep);
    radius = Distance2D(vx, vy, x, y);
}

// What the arrow previews draw: the arrow of the style from the first point to the cursor.
template <typename Draw>
void PreviewArrow(float x, float y, CEG* engine, CDC* dc, bool throughMiddle, Draw draw)
{
    const float x1 = CotePreviewData[1];
    const float y1 = CotePreviewData[2];
    float length = 0.0f;
    const float angle = AngleFrom(x1, y1, x, y, &length);
    const CoteSettings& s = CurrentCoteSettings;
    // The two styles place the arrow differently: for points (0, 0) and (10, 0), the middle form
    // passes (5, 0) with length 5, the other (0, 0) with length 10. SaisieCoteFleche repeats this
    // arithmetic at creation, so a change here belongs there too.
    if (throughMiddle)
        draw(dc, engine, (x1 + x) / 2.0f, (y1 + y) / 2.0f, angle, length / 2.0f, 0.0f, s.Scale, s.AskText, s.TextMode,
             static_cast<int16_t>(s.Decimals), "");
    else
        draw(dc, engine, x1, y1, angle, length, 0.0f, s.Scale, s.AskText, s.TextMode, static_cast<int16_t>(s.Decimals),
             "");
}
} // namespace

// Two crossing lines cut the plane into four sectors; the one holding the point (px, py) is
// chosen, and start and sweep in degrees describe it. With reflex set, they describe the rest of
// the turn instead, starting where the sector ends. The examples below use lines at 30 and 100
// degrees, so p = 30 and q = 100.
void CoteAngleSector(float a1, float a2, float vx, float vy, float px, float py, int32_t reflex, float& start,
                     float& sweep)
{
    a1 = Modulo180(a1);
    a2 = Modulo180(a2);
    const float p = std::min(a1, a2);
    const float q = std::max(a1, a2);
    // This angle is not folded, unlike a1 and a2, since opposite sectors must be told apart; the
    // tests below count on it running from 0 to 360.
    const float f = AngleFrom(vx, vy, px, py);
    const bool r = reflex != 0;
    // Between the two lines: f = 60 gives start 30 and sweep 70, or with reflex start 100 and
    // sweep 290.
    if (f > p && f < q)
    {
        start = r ? q : p;
        sweep = r ? 360.0f - (q - p) : q - p;
    }
    else if (f > q && f < p + 180.0f)
    {
        // From q to the far side of p: f = 150 gives start 100 and sweep 110, or with reflex start
        // 210 and sweep 250.
        start = r ? p + 180.0f : q;
        sweep = r ? 360.0f - (p + 180.0f - q) : p + 180.0f - q;
    }
    else if (f > p + 180.0f && f < q + 180.0f)
    {
        // Opposite the first sector, with the same sweep: f = 250 gives start 210 and sweep 70, or
        // with reflex start 280 and sweep 290.
        start = r ? q + 180.0f : p + 180.0f;
        sweep = r ? 360.0f - (q - p) : q - p;
    }
    else
    {
        // The sector that runs through 0 degrees, which is why it is the remaining case and not a
        // range test: f = 300 gives start 280 and sweep 110, or with reflex start 30 and sweep
        // 250. A point exactly on one of the lines also ends up here, as the tests above are
        // strict.
        start = r ? p : q + 180.0f;
        sweep = r ? 180.0f + (q - p) : 180.0f - (q - p);
    }
}

// The band callback has no argument for the circle kind, so each kind has its own function. The
// unnamed first two arguments, the anchor, are not needed: the centre is read from
// CotePreviewData.
void PreviewCoteRayInt(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewCircle(CircleKind::RayInt, x, y, engine, dc);
}
void PreviewCoteRayExt(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewCircle(CircleKind::RayExt, x, y, engine, dc);
}
void PreviewCoteDiaInt(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewCircle(CircleKind::DiaInt, x, y, engine, dc);
}
void PreviewCoteDiaExt(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewCircle(CircleKind::DiaExt, x, y, engine, dc);
}

void PreviewCoteAngle(float, float, float x, float y, CEG* engine, CDC* dc)
{
    float start = 0.0f, sweep = 0.0f, radius = 0.0f;
    SectorOfPreview(x, y, start, sweep, radius);
    const CoteSettings& s = CurrentCoteSettings;
    DrawCoteAngle(dc, engine, CotePreviewData[1], CotePreviewData[2], start, radius, sweep, s.Scale, s.AskText,
                  s.TextMode, static_cast<int16_t>(s.Decimals), "");
}

void PreviewCoteFleche(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewArrow(x, y, engine, dc, false, &DrawCoteFleche);
}

void PreviewArrowLine(float, float, float x, float y, CEG* engine, CDC* dc)
{
    PreviewArrow(x, y, engine, dc, true, &DrawArrowLine);
}

int32_t SaisieCoteRayInt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CircleTool("SaisieCoteRayInt", CircleKind::RayInt, &PreviewCoteRayInt, view, engine, database, layer, group,
                      lineType, false);
}

int32_t SaisieCoteRayExt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType,
                         int32_t parametric)
{
    return CircleTool("SaisieCoteRayExt", CircleKind::RayExt, &PreviewCoteRayExt, view, engine, database, layer, group,
                      lineType, parametric != 0);
}

int32_t SaisieCoteDiaInt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CircleTool("SaisieCoteDiaInt", CircleKind::DiaInt, &PreviewCoteDiaInt, view, engine, database, layer, group,
                      lineType, false);
}

int32_t SaisieCoteDiaExt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CircleTool("SaisieCoteDiaExt", CircleKind::DiaExt, &PreviewCoteDiaExt, view, engine, database, layer, group,
                      lineType, false);
}

// Cancelling the first segment or the position ends the tool, while cancelling the second segment
// only goes back to the first.
int32_t SaisieCoteAngle(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return RunStatusTool(view, engine, database, "SaisieCoteAngle", [&](ToolSession& s) {
        int32_t result = 0;
        for (;;)
        {
            CBdd* s1 = PickOne(s, des99::kTypeSegment, PickAngleSegmentPrompt);
            if (s1 == nullptr)
                return result;
            CBdd* s2 = PickOne(s, des99::kTypeSegment, PickAngleSegmentPrompt);
            // Done before s2 is tested, so that the first segment does not stay marked when the
            // second pick is cancelled.
            DrawOnView(view, s1, engine, 0);
            if (s2 == nullptr)
                continue;
            DrawOnView(view, s2, engine, 0);
            float vx = 0.0f;
            float vy = 0.0f;
            // With both offsets 0 this intersects the segments' own lines, which gives the vertex
            // of the angle. Without an intersection there is nothing to measure, and the picks
            // start again without a message.
            if (IntersectOffsetLines(s1, s2, 0.0f, 0.0f, &vx, &vy) == 0)
                continue;
            CotePreviewData = {4.0f, vx, vy, s1->GetAngle(), s2->GetAngle()};
            float px = vx;
            float py = vy;
            if (!PositionPoint(s, vx, vy, &PreviewCoteAngle, px, py))
                return result;
            float start = 0.0f, sweep = 0.0f, radius = 0.0f;
            SectorOfPreview(px, py, start, sweep, radius);
            if (CreateCoteAngle(vx, vy, start, radius, sweep, view, engine, database, layer, group, lineType) == 0)
                return result;
            result = 1;
            s.input.Reset();
        }
    });
}

// Style 2 draws and creates the arrow from its first point, and any other value gives the one
// placed by its middle, created as style 1. A cancelled second point ends the tool instead of
// asking for the first again.
int32_t SaisieCoteFleche(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType,
                         int32_t style)
{
    return RunStatusTool(view, engine, database, "SaisieCoteFleche", [&](ToolSession& s) {
        int32_t result = 0;
        for (;;)
        {
            s.input.SetStatusCallback(&ShowCursorPosition);
            s.input.ShowCoordinates(0);
            float x1 = 0.0f, y1 = 0.0f;
            if (s.input.GetPoint(x1, y1) == 0)
                return result;
            // Only slots 1 and 2, the first point, are read by the arrow previews.
            CotePreviewData = {3.0f, x1, y1, 0.0f, 0.0f};
            s.input.SetRubberBandCallback(style == 2 ? &PreviewCoteFleche : &PreviewArrowLine);
            float x2 = x1, y2 = y1;
            if (!s.PointAfter(x1, y1, x2, y2))
                return result;
            float length = 0.0f;
            const float angle = AngleFrom(x1, y1, x2, y2, &length);
            // The same placement as in PreviewArrow: the first point with the full length, or the
            // middle with half of it.
            const int32_t created =
                style == 2
                    ? CreateCoteFleche(x1, y1, angle, length, 0.0f, view, engine, database, layer, group, lineType, 2)
                    : CreateCoteFleche((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0.0f, view, engine,
                                       database, layer, group, lineType, 1);
            if (created == 0)
                return result;
            result = 1;
            s.input.Reset();
        }
    });
}

int32_t RunViewArcDimensionCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    CWnd* v = view;
    CEG* e = engine;
    CSuperBase* d = database;
    // The rows tie a command id to its mode flag and its tool. Building the table runs nothing:
    // the calls wait in lambdas that hold copies of the pointers, and only the matching one is
    // passed on to be run. A new command needs just a row with an id of its own, as the first
    // match wins.
    const struct
    {
        int32_t id;
        int32_t modeFlag;
        std::function<int32_t()> run;
    } commands[] = {
        {33086, 86, [=] { return SaisieCoteRayInt(v, e, d, 0, 0, 0); }},
        {33080, 87, [=] { return SaisieCoteRayExt(v, e, d, 0, 0, 0, 0); }},
        {33477, 186, [=] { return SaisieCoteRayExt(v, e, d, 0, 0, LineTypes::Construction, 1); }},
        {33082, 88, [=] { return SaisieCoteDiaInt(v, e, d, 0, 0, 0); }},
        {33084, 89, [=] { return SaisieCoteDiaExt(v, e, d, 0, 0, 0); }},
        {33085, 90, [=] { return SaisieCoteAngle(v, e, d, 0, 0, 0); }},
        {33350, 137, [=] { return SaisieCoteFleche(v, e, d, 0, 0, 0, 2); }},
        {33353, 138, [=] { return SaisieCoteFleche(v, e, d, 0, 0, 0, 1); }},
    };
    for (const auto& c : commands)
        if (c.id == commandId)
            return RunModeCommand(c.modeFlag, commandId, database, undo, c.run);
    return 0;
}
