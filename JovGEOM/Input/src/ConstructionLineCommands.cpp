/*
 * Runs the interactive commands that add construction lines to a drawing, then erase those lines
 * or switch their visibility. An adding command loops: it asks for a point or a segment, builds
 * lines in a temporary base, has the result put into the drawing and empties the base before
 * asking again. RunSingleLine holds that loop for the commands whose prompt and worker come from a
 * binding, while DroiteDist also reads typed distances and can start from an axis. The erase and
 * visibility commands instead hand a callback to a walk over the entities.
 */
#include "ConstructionCommandSupport.h"

#include <Input/CInputView.h>
#include <Services/StringHelpers.h>
#include <Input/ConstructionKernels.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Geometry/ArithmeticString.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <memory>

using namespace ConstructionCommands;

namespace
{
constexpr int32_t DistancePrompt = 41476;
constexpr int32_t DroiteDistUndoLabel = 32911;

// Zero means "not given" and selects the engine's current value: OrCurrent(0, 5) gives 5,
// OrCurrent(3, 5) gives 3. The result is cut to one byte, so values must lie between 0 and 255.
uint8_t OrCurrent(int32_t value, int32_t current) { return static_cast<uint8_t>(value != 0 ? value : current); }

// An infinite construction line of the engine's current layer and group, appended to drawing.
CBddSeg* AddAxisLine(CEG* engine, CSuperBase* drawing, float x, float y, float angle)
{
    auto* line = new CBddSeg(x, y, angle, FLT_MAX, 0, CListAsso(), static_cast<uint8_t>(engine->GetCurrentLayer()),
                             LineTypes::Construction, static_cast<uint8_t>(engine->GetCurrentGroup()), -1, -1);
    drawing->AddEntity(line);
    return line;
}

// The world width of three device pixels: a click closer than that to an axis means the axis.
float AxisTolerance(const CEG* engine)
{
    int32_t pixels = engine->GetDeviceHorzRes();
    if (pixels <= 0)
        pixels = engine->GetDeviceWidth();
    // No usable pixel width gives a tolerance of 0, and since DroiteDist compares with a strict
    // less-than, no click then counts as an axis. Normally, 400 world units over 1200 pixels give
    // 3 * 400 / 1200 = 1 unit.
    if (pixels <= 0)
        return 0.0f;
    return 3.0f * (engine->GetWindowXMax() - engine->GetWindowXMin()) / static_cast<float>(pixels);
}

// The binding's first input and worker, the first candidate kept without a question; a pass that
// gives no candidate ends the command. undo, when given, saves a state after each line.
int32_t RunSingleLine(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                      int32_t group, int32_t lineType)
{
    // commandId must have a binding: it is dereferenced at once, because the binding also says how
    // null arguments are traced.
    const ConstructionBinding& binding = *FindConstructionBinding(commandId);
    if (!CheckArguments(binding.trace, binding.traceName, window, engine, drawing))
        return 0;
    const ConstructionInput& input = binding.inputs[0];
    CSuperBase candidates;
    int32_t added = 0;
    for (;;)
    {
        ConstructionInputs in;
        CBdd* picked = nullptr;
        if (input.kind == ConstructionInput::Point)
        {
            if (GetMarkedPoint(window, engine, input.prompt, input.detail, &in.x[0], &in.y[0]) == 0)
                break;
        }
        else if (PickConstructionEntity(window, engine, input.detail, input.prompt, &picked, nullptr) == 0)
            break;
        in.entities[0] = picked;
        // A worker that returns 0 has refused the input, so nothing is added and the question is
        // asked again. One that succeeds without giving a segment ends the command at the break
        // below.
        if (binding.worker(engine, in, &candidates, layer, group, lineType) != 0)
        {
            auto* first = dynamic_cast<CBddSeg*>(candidates.GetEntityAt(1));
            if (first == nullptr)
                break;
            DrawEntity(window, nullptr, first, engine, 2);
            // The drawing receives its own object, so the candidates can be emptied before the
            // next pass, where key 1 must again be that pass's first line.
            auto* line = new CBddSeg();
            line->CopyFrom(first);
            drawing->AddEntity(line);
            candidates.RemoveAll();
            DrawEntity(window, nullptr, line, engine, 0);
            added = 1;
            if (undo != nullptr)
                undo->SaveState(drawing, binding.commandId);
        }
        candidates.RemoveAll();
        DrawEntity(window, nullptr, picked, engine, 0);
    }
    return added;
}
} // namespace

// Makes a positive distance mean the same side whichever way the reference line was drawn.
// CalcDrtParallDist offsets along direction + 90, so at 0 degrees the factor 1 moves towards
// larger y, and at 180 the factor -1 does too; at 90 (factor -1) and 270 (factor 1) both move
// towards larger x.
float DistanceSideFactor(float direction)
{
    return (direction < 45.0f && direction > -135.0f) || direction >= 225.0f ? 1.0f : -1.0f;
}

// Splits text at ';' into signed distances. An item with R is relative to the distance before it,
// or to 0 when it comes first: "10;R5;R5" with side 1 gives 10, 15, 20. Empty text succeeds with
// no distance. One bad item, such as a lone R, empties the whole list and is returned in
// unreadable, trimmed and in upper case.
bool ParseDistanceText(const std::string& text, float side, std::vector<float>& distances, std::string& unreadable)
{
    distances.clear();
    float previous = 0.0f;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(';', start);
        const std::string item = strings::UpperAscii(strings::Trim(
            std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start),
            strings::kSpacesAndTabs));
        const std::size_t r = item.find('R');
        const std::string number =
            r == std::string::npos
                ? item
                : std::string(strings::Trim(std::string_view(item).substr(r + 1), strings::kSpacesAndTabs));
        double value = 0.0;
        // An empty item (a doubled or trailing ';') holds no distance; anything else must be one.
        if (!item.empty() && (number.empty() || !TryEvalArithmeticString(number, value) || !std::isfinite(value)))
        {
            unreadable = item;
            distances.clear();
            return false;
        }
        if (!item.empty())
        {
            // previous already carries the side, so only the new value is multiplied: with side
            // -1, "10;R5" gives -10, then -5 - 10 = -15.
            const float distance = static_cast<float>(value) * side + (r == std::string::npos ? 0.0f : previous);
            distances.push_back(distance);
            previous = distance;
        }
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Each pass picks a reference segment or an axis, obtains the distances from the imposed dimension
// or from the user, and adds the parallels. A refused or unanswered distance does not end the
// command: it leaves the list empty, and the next pass asks for a new reference.
int32_t DroiteDist(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer, int32_t group,
                   int32_t lineType)
{
    if (!CheckArguments(NullTraceStyle::Named, "Droite Dist", window, engine, drawing))
        return 0;
    CSuperBase candidates;
    int32_t added = 0;
    for (;;)
    {
        // The axis test below reads the last point, so each pass starts it from fixed coordinates
        // instead of those left by the pass before.
        engine->SetLastPoint(100.0f, 100.0f);
        CBdd* reference = nullptr;
        bool cancelled = false;
        bool changed = false;
        if (PickConstructionEntity(window, engine, KindSegment, FirstSegmentPrompt, &reference, &cancelled) == 0)
        {
            // A cancel ends the command whatever the zoom; only a click on empty space may mean an axis.
            if (cancelled)
                break;
            const float x = engine->GetLastPointX();
            const float y = engine->GetLastPointY();
            const float tolerance = AxisTolerance(engine);
            const bool onY = std::fabs(x) < tolerance;
            const bool onX = std::fabs(y) < tolerance;
            if (!onX && !onY)
                break;
            // A click near the origin matches both axes: with a tolerance of 1, (0.2, 0.3) adds
            // both lines, and the horizontal one, assigned last, becomes the reference.
            if (onY)
                reference = AddAxisLine(engine, drawing, 0.0f, y, 90.0f);
            if (onX)
                reference = AddAxisLine(engine, drawing, x, 0.0f, 0.0f);
            // The axis is already in the drawing, so an undo state is due even if no distance
            // follows.
            changed = true;
            added = 1;
        }
        reference->SetSideMarker(1);
        DrawEntity(window, nullptr, reference, engine, 0);

        std::string text;
        bool answered = true;
        const float imposed = engine->GetImposedDimension();
        if (imposed != 0.0f)
            text = FixedText(imposed, 0, 2);
        else
            answered = AskTextRes(window, DistancePrompt, text, " ") != 0;
        std::vector<float> distances;
        std::string unreadable;
        if (answered && !ParseDistanceText(text, DistanceSideFactor(reference->GetAngle()), distances, unreadable))
            RefuseNotANumber();
        // A single distance offers both sides, so "10" gives candidates at 10 and -10. With a ';'
        // in the text the sign alone decides, and each distance gives one candidate.
        const bool single = text.find(';') == std::string::npos;
        int32_t lastAdded = 0;
        for (const float distance : distances)
        {
            lastAdded = 0;
            if (CalcDrtParallDist(engine, reference, distance, single ? 1 : 0, &candidates, layer, group, lineType) !=
                0)
                lastAdded = AddChosenSolutions(window, nullptr, engine, &candidates, drawing, single ? 1 : 0);
            candidates.RemoveAll();
            if (lastAdded != 0)
                added = 1;
        }
        changed = changed || lastAdded != 0;

        // The first draw still sees the side marker and the second does not. No exit lies between
        // setting the marker and this point, so a reference does not keep it.
        DrawEntity(window, nullptr, reference, engine, 3);
        reference->SetSideMarker(0);
        DrawEntity(window, nullptr, reference, engine, 0);
        if (changed && undo != nullptr)
            undo->SaveState(drawing, DroiteDistUndoLabel);
    }
    candidates.RemoveAll();
    return added;
}

int32_t ConstructionHorizontale(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                                int32_t group, int32_t lineType)
{
    return RunSingleLine(32954, window, engine, drawing, undo, layer, group, lineType);
}

int32_t ConstructionVerticale(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                              int32_t group, int32_t lineType)
{
    return RunSingleLine(32956, window, engine, drawing, undo, layer, group, lineType);
}

int32_t Mediatrice(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group, int32_t lineType)
{
    return RunSingleLine(32909, window, engine, drawing, nullptr, layer, group, lineType);
}

int32_t ConstrDroiteSurSegment(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                               int32_t lineType)
{
    if (!CheckArguments(NullTraceStyle::Bare, "", window, engine, drawing))
        return 0;
    CSuperBase candidates;
    int32_t added = 0;
    CBdd* picked = nullptr;
    while (PickConstructionEntity(window, engine, KindSegment, FirstSegmentPrompt, &picked, nullptr) != 0)
    {
        CBdd* clone = GestBddCloneEntity(picked);
        if (clone != nullptr)
        {
            // The type is resolved before the test, so a lineType of 0 also yields an infinite
            // line when the engine's current type is construction.
            const LineType type = OrCurrent(lineType, engine->GetCurrentLineType());
            if (type == LineTypes::Construction)
                clone->SetRadius(FLT_MAX);
            clone->SetLineType(type);
            clone->SetLayer(OrCurrent(layer, engine->GetCurrentLayer()));
            clone->SetGroup(OrCurrent(group, engine->GetCurrentGroup()));
            candidates.AddEntity(clone);
            auto* line = new CBddSeg();
            line->CopyAttributes(clone);
            drawing->AddEntity(line);
            candidates.RemoveAll();
            DrawEntity(window, nullptr, line, engine, 0);
            added = 1;
        }
        DrawEntity(window, nullptr, picked, engine, 0);
    }
    return added;
}

int32_t ConstrSelectionSeule(CWnd* window, CEG* engine, CSuperBase* drawing)
{
    if (!CheckArguments(NullTraceStyle::Bare, "", window, engine, drawing))
        return 0;
    CBdd* picked = nullptr;
    while (PickConstructionEntity(window, engine, KindSegment, FirstSegmentPrompt, &picked, nullptr) != 0)
    {
    }
    return 0;
}

int32_t ConstrSansEffet(CWnd* window, CEG* engine, CSuperBase* drawing)
{
    CheckArguments(NullTraceStyle::Bare, "", window, engine, drawing);
    return 0;
}

namespace
{
// What SupprConstructions' walk callback draws with.
CWnd* SupprWindow = nullptr;
// Both pointers are null outside SupprConstructions, so the callback below must be reached through
// it.
CEG* SupprEngine = nullptr;
} // namespace

int32_t SupprConstructionEntite(CBdd* entity)
{
    if (entity == nullptr || entity->GetLineType() != LineTypes::Construction)
        return 1;
    const int32_t type = entity->GetType();
    // Sub-drawings are not among these types, so a walk that meets one leaves it as it is;
    // InverserVisibiliteConstruction, in contrast, descends into them.
    if (type != des99::kTypeSegment && type != des99::kTypePoint && type != des99::kTypeArc &&
        type != des99::kTypeEllipse)
        return 1;
    // A locked entity stays whole: hiding it without erasing it would leave it in the file unseen.
    if ((entity->GetLocks() & des99::kLockErase) != 0)
        return 1;
    entity->SetHidden(1);
    DrawEntity(SupprWindow, nullptr, entity, SupprEngine, 3);
    entity->SetErased(1, 1);
    return 1;
}

int32_t SupprConstructions(CWnd* window, CEG* engine)
{
    SupprWindow = window;
    SupprEngine = engine;
    const int32_t result = GestBddParcourtBase(SupprConstructionEntite);
    SupprWindow = nullptr;
    SupprEngine = nullptr;
    RedrawViewWindow(window);
    return result;
}

// Flips each entity's own flag instead of imposing one state: a hidden line appears while a
// visible one disappears, and a second run restores both. For a sub-drawing the contents are
// flipped, from key 1 to the count, and nested ones by recursion; its own flag stays unchanged.
// Erased entities are skipped.
int32_t InverserVisibiliteConstruction(CBdd* entity)
{
    if (entity == nullptr)
        return 1;
    if (entity->GetType() == des99::kTypeSubDrawing)
    {
        if (auto* subDrawing = dynamic_cast<CBddSousDessin*>(entity))
            if (CSuperBase* contents = subDrawing->GetBase())
                for (int32_t key = 1; key <= contents->GetCount(); ++key)
                    InverserVisibiliteConstruction(contents->GetEntityAt(key));
        return 1;
    }
    if (entity->GetLineType() == LineTypes::Construction && entity->IsErased() == 0)
        entity->SetHidden(entity->IsHidden() != 0 ? 0 : 1);
    return 1;
}

int32_t BasculerConstructions() { return GestBddParcourtToutBase(InverserVisibiliteConstruction); }
