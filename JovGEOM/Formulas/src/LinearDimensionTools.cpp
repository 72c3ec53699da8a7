#include <Formulas/LinearDimensionTools.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Formulas/DimensionPicking.h>
#include <Database/CCurrentSelect.h>
#include <Formulas/DimensionCreation.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Database/DimensionDrawing.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <Input/ToolSupport.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace tool_support;

namespace
{
constexpr float SameCoordinate = 0.1f;
constexpr float ParallelTolerance = 0.01f;
constexpr int32_t Aligned = 2;

void ClearStatusLine() { ShowStatusMessage(""); }

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

void StorePoints(Point p1, Point p2) { CotePreviewData = {4.0f, p1.x, p1.y, p2.x, p2.y}; }

// The direction mode of one dimension between the points (see SaisieCoteDistance).
int32_t DirectionMode(int32_t mode, Point p1, Point p2)
{
    if ((mode == 0 || mode == 3) && std::fabs(p2.x - p1.x) < SameCoordinate)
        ++mode;
    if ((mode == 4 || mode == 1) && std::fabs(p2.y - p1.y) < SameCoordinate)
        --mode;
    return mode;
}

// The position point with the distance preview from anchor: false when cancelled.
bool ReadPosition(ToolSession& s, Point anchor, Point& position)
{
    s.input.SetStatusCallback(&ShowCursorPosition);
    s.input.ShowCoordinates(0);
    s.input.SetAnchor(anchor.x, anchor.y);
    s.input.SetRubberBandCallback(&PreviewCoteDistance);
    return s.input.GetPoint(position.x, position.y) != 0;
}

// Two points with the length band, then the position: false when any was cancelled; a cancelled
// second point or position is told apart by restart.
bool ReadPointsAndPosition(ToolSession& s, Point& p1, Point& p2, Point& position, bool& restart,
                           const std::function<void()>& beforePosition)
{
    restart = false;
    if (!s.FirstPoint(p1.x, p1.y))
        return false;
    if (!s.PointAfter(p1.x, p1.y, p2.x, p2.y))
    {
        restart = true;
        return false;
    }
    StorePoints(p1, p2);
    beforePosition();
    s.input.SetRubberBandCallback(&PreviewCoteDistance);
    if (s.input.GetPoint(position.x, position.y) == 0)
    {
        restart = true;
        return false;
    }
    return true;
}

bool Parallel(float a1, float a2)
{
    const float c1 = CosDegF(a1), s1 = SinDegF(a1), c2 = CosDegF(a2), s2 = SinDegF(a2);
    return (std::fabs(c1 - c2) < ParallelTolerance && std::fabs(s1 - s2) < ParallelTolerance) ||
           (std::fabs(c1 + c2) < ParallelTolerance && std::fabs(s1 + s2) < ParallelTolerance);
}

// The feet of the perpendicular to s2 through the point where it was picked, on s1 and on s2:
// false when the segments are not parallel or the perpendicular meets either nowhere.
bool PerpendicularFeet(const CBdd& s1, const CBdd& s2, Point picked, Point& f1, Point& f2)
{
    if (!Parallel(s1.GetAngle(), s2.GetAngle()))
        return false;
    const CBddSeg perpendicular(picked.x, picked.y, s2.GetAngle() + 90.0f, std::max(s2.GetRadius(), 1.0f), 0,
                                CListAsso(), s2.GetLayer(), s2.GetLineType(), s2.GetGroup(), -1, -1);
    return IntersectOffsetLines(&s1, &perpendicular, 0.0f, 0.0f, &f1.x, &f1.y) != 0 &&
           IntersectOffsetLines(&s2, &perpendicular, 0.0f, 0.0f, &f2.x, &f2.y) != 0;
}

// A segment picked: 1 with it and the picked point, 0 when the pick found none, -1 when cancelled.
int32_t PickSegment(ToolSession& s, int32_t prompt, CBdd*& segment, Point& at)
{
    segment = nullptr;
    int32_t cancelled = 0;
    if (GestBddPickEntity(s.view, s.engine, des99::kTypeSegment, prompt, &segment, &at.x, &at.y, nullptr, &cancelled) !=
            0 &&
        segment != nullptr)
        return 1;
    return cancelled != 0 ? -1 : 0;
}

// Picks until a segment is found: false when cancelled.
bool PickSegmentUntilFound(ToolSession& s, int32_t prompt, CBdd*& segment, Point& at)
{
    for (;;)
    {
        const int32_t picked = PickSegment(s, prompt, segment, at);
        if (picked != 0)
            return picked > 0;
    }
}

// The creation of one aligned distance between the feet; parametric ones measure horizontally or
// vertically, whichever the feet lie further apart in. Direction is left aligned.
int32_t CreateBetweenFeet(Point f1, Point f2, Point position, CWnd* view, CEG* engine, CSuperBase* database,
                          int32_t layer, int32_t group, int32_t lineType, bool parametric)
{
    int32_t created = 0;
    if (parametric)
    {
        SavedCoteSettings saved;
        CurrentCoteSettings = ParametricCoteSettings(ChooseCoteDirection(f1.x, f1.y, f2.x, f2.y));
        created = CreateCoteDistance(f1.x, f1.y, f2.x, f2.y, position.x, position.y, view, engine, database, layer,
                                     group, lineType);
    }
    else
        created = CreateCoteDistance(f1.x, f1.y, f2.x, f2.y, position.x, position.y, view, engine, database, layer,
                                     group, lineType);
    CurrentCoteSettings.Direction = Aligned;
    return created;
}

void SaveUndo(CUndoRedo* undo, CSuperBase* database, int32_t label)
{
    if (undo != nullptr)
        undo->SaveState(database, label);
}
} // namespace

int32_t ChooseCoteDirection(float x1, float y1, float x2, float y2)
{
    return std::fabs(y2 - y1) >= std::fabs(x2 - x1) ? 1 : 0;
}

void PreviewCoteDistance(float, float, float x, float y, CEG* engine, CDC* dc)
{
    const float x1 = CotePreviewData[1];
    const float y1 = CotePreviewData[2];
    const float x2 = CotePreviewData[3];
    const float y2 = CotePreviewData[4];
    const CoteSettings& s = CurrentCoteSettings;
    // A scale of 0 shows the length unscaled, as the dimension itself does.
    const float scale = s.Scale != 0.0f ? s.Scale : 1.0f;
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    const float measured = s.Direction == 0 ? std::fabs(x1 - x2) : s.Direction == 1 ? std::fabs(y1 - y2) : length;
    std::string text;
    if (FormatReals("D = %5.3f", {measured / scale}, text))
        ShowStatusMessage(text);
    DrawCoteDistance(dc, engine, (x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f,
                     CoteDistanceOffset(x1, y1, x2, y2, x, y, s.Direction), s.Scale, 0.0f, 0.0f, s.Option1, s.AskText,
                     s.AskTolerances, s.TextMode, static_cast<int16_t>(s.Decimals), static_cast<uint8_t>(s.Direction),
                     "");
}

int32_t SaisieCoteDistance(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                           int32_t lineType, int32_t parametric, int32_t directionMode)
{
    return RunStatusTool(view, engine, database, "SaisieCoteDistance", [&](ToolSession& s) {
        int32_t result = 0;
        for (;;)
        {
            Point p1, p2, position;
            bool restart = false;
            int32_t mode = directionMode;
            // Every setting the dimension is placed with is put back after it, the direction too.
            std::unique_ptr<SavedCoteSettings> saved;
            const bool read = ReadPointsAndPosition(s, p1, p2, position, restart, [&] {
                saved = std::make_unique<SavedCoteSettings>();
                mode = DirectionMode(directionMode, p1, p2);
                if (mode == 3 || mode == 4)
                    CurrentCoteSettings.Direction = mode - 3;
                if (parametric != 0)
                    CurrentCoteSettings.Direction = mode;
            });
            if (!read)
            {
                saved.reset();
                ClearStatusLine();
                if (!restart)
                    return result;
                s.input.Reset();
                continue;
            }
            if (parametric != 0)
                CurrentCoteSettings = ParametricCoteSettings(mode);
            const int32_t created = CreateCoteDistance(p1.x, p1.y, p2.x, p2.y, position.x, position.y, view, engine,
                                                       database, layer, group, lineType);
            saved.reset();
            if (created == 0)
                return result;
            result = 1;
            SaveUndo(undo, database, DistanceCoteCommandId);
            s.input.Reset();
        }
    });
}

int32_t SaisieCoteParallele(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer,
                            int32_t group, int32_t lineType, int32_t parametric)
{
    return RunStatusTool(view, engine, database, "SaisieCoteParallele", [&](ToolSession& s) {
        int32_t result = 0;
        for (;;)
        {
            CBdd* s1 = nullptr;
            Point at1;
            if (!PickSegmentUntilFound(s, PickFirstLinePrompt, s1, at1))
                return result;
            Point f1, f2, picked;
            for (;;)
            {
                CBdd* s2 = nullptr;
                if (!PickSegmentUntilFound(s, PickSecondLinePrompt, s2, picked))
                    return result;
                DrawOnView(view, s2, engine, 0);
                if (PerpendicularFeet(*s1, *s2, picked, f1, f2))
                    break;
            }
            DrawOnView(view, s1, engine, 0);
            StorePoints(f1, f2);
            CurrentCoteSettings.Direction = Aligned;
            Point position;
            if (!ReadPosition(s, f2, position))
                return result;
            if (CreateBetweenFeet(f1, f2, position, view, engine, database, layer, group, lineType, parametric != 0) ==
                0)
                return result;
            result = 1;
            SaveUndo(undo, database, ParallelCoteCommandId);
            s.input.Reset();
        }
    });
}

int32_t SaisieCoteChaine(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                         int32_t lineType)
{
    return RunStatusTool(view, engine, database, "SaisieCoteChaine", [&](ToolSession& s) {
        int32_t result = 0;
        CBdd* first = nullptr;
        Point at;
        if (PickSegment(s, PickFirstLinePrompt, first, at) <= 0)
            return result;
        CBdd* previous = first;
        int32_t picks = 0;
        bool positionKnown = false;
        Point position;
        for (;;)
        {
            CBdd* current = nullptr;
            Point picked;
            bool closing = false;
            if (PickSegment(s, PickSecondLinePrompt, current, picked) <= 0)
            {
                if (picks < 2)
                    return result;
                // The closing dimension from the first segment to the last, through its pick.
                closing = true;
                picked = at;
                current = previous;
                previous = first;
            }
            Point f1, f2;
            if (!PerpendicularFeet(*previous, *current, picked, f1, f2))
            {
                if (closing)
                    return result;
                continue;
            }
            at = picked;
            ++picks;
            StorePoints(f1, f2);
            CurrentCoteSettings.Direction = Aligned;
            if (!positionKnown || closing)
            {
                if (!ReadPosition(s, f2, position))
                    return result;
                positionKnown = true;
            }
            if (CreateCoteDistance(f1.x, f1.y, f2.x, f2.y, position.x, position.y, view, engine, database, layer, group,
                                   lineType) == 0)
                return result;
            result = 1;
            SaveUndo(undo, database, ChainCoteCommandId);
            s.input.Reset();
            if (closing)
                return result;
            previous = current;
        }
    });
}

int32_t SaisieCoteParametrique(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group)
{
    return RunStatusTool(view, engine, database, "SaisieCoteParametrique", [&](ToolSession& s) {
        const NewAttributes a(engine, layer, group, LineTypes::Dimension);
        int32_t result = 0;
        for (;;)
        {
            Point p1, p2, position;
            bool restart = false;
            if (!ReadPointsAndPosition(s, p1, p2, position, restart, [] {}))
                return result;
            std::unique_ptr<CBddCoteDistance> cote(
                MakeCoteDistance(p1.x, p1.y, p2.x, p2.y, position.x, position.y, a.layer, a.group));
            if (cote == nullptr)
                return result;
            const bool tolerances = CurrentCoteSettings.AskTolerances != 0;
            cote->SetOption2(1);
            std::string text;
            if (AskTextRes(view, CoteTextPrompt, text, "") == 0)
                return result;
            cote->SetText(text + " ");
            if (tolerances)
            {
                float upper = 0.0f;
                float lower = 0.0f;
                if (AskFloatRes(view, CoteFirstTolerancePrompt, upper, 0.0f) == 0 ||
                    AskFloatRes(view, CoteSecondTolerancePrompt, lower, 0.0f) == 0)
                    return result;
                cote->SetFloatOption2(upper);
                cote->SetFloatOption1(lower);
            }
            CBddCoteDistance* added = cote.release();
            if (PickEntitiesForDimension(view, engine, database, added, 1) != 0)
            {
                DrawOnView(view, added, engine, 0);
                result = 1;
            }
            s.input.Reset();
        }
    });
}

int32_t SaisieCoteAttache(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!TraceFirstMissing("SaisieCoteAttache", view, engine, database))
        return 0;
    int32_t result = 0;
    // The selected dimension serves the first pass only: the attaching always answers nonzero, so
    // taking it again would never offer the pick whose cancel ends the tool.
    bool fromSelection =
        CurSel.GetCount() == 1 && CurSel.GetAt(1) != nullptr && CurSel.GetAt(1)->GetType() == des99::kTypeDimDistance;
    do
    {
        CBdd* cote = nullptr;
        if (fromSelection)
            cote = CurSel.GetAt(1);
        else if (GestBddPickEntity(view, engine, des99::kTypeDimDistance, PickDistanceCotePrompt, &cote, nullptr,
                                   nullptr, nullptr) == 0 ||
                 cote == nullptr)
            return result;
        fromSelection = false;
        result = PickEntitiesForDimension(view, engine, database, cote, 0);
    } while (result != 0);
    return result;
}

int32_t RunViewLinearDimensionCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    CWnd* v = view;
    CEG* e = engine;
    CSuperBase* d = database;
    CUndoRedo* u = undo;
    constexpr int32_t Construction = LineTypes::Construction;
    constexpr int32_t Dimension = LineTypes::Dimension;
    // 33699 and 33677 take the engine's current layer and group, which 0 stands for.
    const struct
    {
        int32_t id;
        int32_t modeFlag;
        bool ownUndo;
        std::function<int32_t()> run;
    } commands[] = {
        {32798, 36, true, [=] { return SaisieCoteDistance(v, e, d, u, 0, 0, 0, 0, 0); }},
        {33699, 208, true, [=] { return SaisieCoteDistance(v, e, d, u, 0, 0, Dimension, 0, 3); }},
        {33677, 207, true, [=] { return SaisieCoteDistance(v, e, d, u, 0, 0, Dimension, 0, 4); }},
        {33467, 184, true, [=] { return SaisieCoteDistance(v, e, d, u, 0, 0, Construction, 1, 0); }},
        {33489, 188, true, [=] { return SaisieCoteDistance(v, e, d, u, 0, 0, Construction, 1, 1); }},
        {33104, 97, true, [=] { return SaisieCoteParallele(v, e, d, u, 0, 0, 0, 0); }},
        {33475, 185, true, [=] { return SaisieCoteParallele(v, e, d, u, 0, 0, Construction, 1); }},
        {33521, 190, true, [=] { return SaisieCoteChaine(v, e, d, u, 0, 0, 0); }},
        {33375, 149, false, [=] { return SaisieCoteParametrique(v, e, d, 0, 0); }},
        {33374, 148, false, [=] { return SaisieCoteAttache(v, e, d); }},
    };
    for (const auto& c : commands)
        if (c.id == commandId)
            return RunModeCommand(c.modeFlag, commandId, database, c.ownUndo ? nullptr : undo, c.run);
    return 0;
}
