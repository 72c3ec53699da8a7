/*
 * Turns a run of clicked points into one Bezier entity and shows the curve while it grows. The
 * command sets its mode flag, runs the input loop and saves an undo state when an entity was made.
 * The loop and its rubber band share BezierEditPreview.chain: the loop adds each entered point to
 * it, the band reads it to draw the curve as far as the cursor.
 */
#include <Input/BezierCreation.h>

#include <Database/CBdd.h>

#include <Input/ToolSupport.h>

#include <Database/CBddBezier.h>
#include <Input/BezierEditPreview.h>
#include <Output/DrawPrimitives.h>
#include <Services/ProgramContextReset.h>

#include <memory>

namespace
{
constexpr int32_t CreationModeFlag = 172;
} // namespace

void StatusBezierCreate(float x, float y, CEG* engine, CDC* dc) { ShowCursorPosition(x, y, engine, dc); }

void RubberBandBezierCreate(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    if (dc != nullptr && engine != nullptr)
    {
        // The chain stays empty until the second point, so up to then the band is a plain line
        // from the first point.
        if (BezierEditPreview.chain.GetCount() == 0)
            DrawLineScreen(dc, engine, anchorX, anchorY, x, y);
        else
        {
            // On a copy: appending turns the last node's handle, which the chain must keep as the
            // clicks left it (the last segment's second handle stays on its end).
            CBezierCurve shown = BezierEditPreview.chain;
            shown.AppendNode(x, y);
            shown.Draw(dc, engine);
        }
    }
    ShowCurveCursorStatus(x, y);
}

// The three unnamed integers have no effect: layer, group and line type are the engine's current
// ones.
int32_t SaisieCourbeBezier(CWnd* window, CEG* engine, CSuperBase* database, int32_t, int32_t, int32_t)
{
    return tool_support::RunTool(window, engine, database, "SaisieCourbeBezier",
                                 [&](tool_support::ToolSession& session) -> int32_t {
                                     CBezierCurve& chain = BezierEditPreview.chain;
                                     // The chain outlives the call; segments left in it would be
                                     // continued, and the first point entered here would go
                                     // unused.
                                     chain.RemoveAll();
                                     CSAISIE& input = session.input;
                                     input.SetStatusCallback(&StatusBezierCreate);
                                     input.ShowCoordinates(0);
                                     float x0 = 0.0f;
                                     float y0 = 0.0f;
                                     if (input.GetPoint(x0, y0) == 0)
                                         return 0;
                                     input.SetRubberBandCallback(&RubberBandBezierCreate);
                                     float x = 0.0f;
                                     float y = 0.0f;
                                     // Stopping the input is also how the curve is finished: after
                                     // four points and a stop, one AddSegment and two AppendNode
                                     // calls have built three segments, which are kept.
                                     while (input.GetPoint(x, y) != 0)
                                     {
                                         if (chain.GetCount() == 0)
                                             chain.AddSegment(x0, y0, x, y, x0, y0, x, y);
                                         else
                                             chain.AppendNode(x, y);
                                     }
                                     // A single point makes no entity, and the 0 keeps
                                     // RunModeCommand from saving an undo state.
                                     if (chain.GetCount() == 0)
                                         return 0;
                                     const tool_support::NewAttributes attributes(engine, 0, 0, 0);
                                     auto entity = std::make_unique<CBddBezier>(chain, 0, CListAsso(), attributes.layer,
                                                                                attributes.lineType, attributes.group);
                                     // Emptied only once the entity has been built from it.
                                     chain.RemoveAll();
                                     tool_support::DrawingContext dc(window);
                                     // The unique_ptr gives the entity up here; the shared count
                                     // rises by one, however many segments the chain had.
                                     tool_support::AddCounted(entity.release(), dc.get(), engine, database);
                                     return 1;
                                 });
}

int32_t RunViewBezierCreationCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    return tool_support::RunModeCommand(CreationModeFlag, BezierCreationCommandId, database, undo,
                                        [&] { return SaisieCourbeBezier(window, engine, database); });
}

CBezierCurve& BezierCurveUnderConstruction() { return ProgramContextPart<BezierCurveUnderConstruction>(); }
