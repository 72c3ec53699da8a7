/*
 * Runs an interactive digitizing session on a tablet: points read one after another become chained
 * segments or three-point arcs in the database. The loop in GTableDigit keeps an anchor P, reads Q
 * and, for an arc, R, then moves P to the end of what it created. The callbacks receive no session
 * pointer, so they talk to the loop through g_state: the Home key selects the arc mode, a pen lift
 * raises restart, and the loop looks at both once the next point has arrived. StateScope resets
 * that state around each session.
 */
#include <Input/TableDigit.h>

#include <Database/CBdd.h>

#include <Input/ToolSupport.h>

#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Input/CreationTools.h>
#include <Input/ShapeTools.h>
#include <Input/TabletDevice.h>
#include <Input/VirtualKeys.h>

#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <memory>
#include <string>

using namespace tool_support;

namespace
{
constexpr int32_t DigitizingCursor = 135;
constexpr uint32_t DigitizingFields =
    TabletField::Changed | TabletField::Cursor | TabletField::Buttons | TabletField::X | TabletField::Y;
constexpr int32_t DigitizedLayer = 1;
constexpr int32_t DigitizedGroup = 1;
constexpr int32_t DigitizedLineType = 1;

// What the callbacks share with the running digitizing.
struct DigitizingState
{
    int32_t mode = 1; // 1 continuous segments, 2 a three-point arc
    // Set by ChangeMode and cleared by the loop when it takes the next point as a new anchor.
    int32_t restart = 0;
    // The count of valid points, then x1, y1, x2, y2; the preview draws nothing unless the count
    // is 2.
    float arcPoints[5] = {};
    CSAISIE* input = nullptr;
    CWnd* view = nullptr;
};
DigitizingState g_state;

// Installed while there is no anchor to draw from: before the first point and after a pen lift.
void EmptyPreview(float, float, float, float, CEG*, CDC*) {}

void SetArcPoints(float count, float x1, float y1, float x2 = 0.0f, float y2 = 0.0f)
{
    g_state.arcPoints[0] = count;
    g_state.arcPoints[1] = x1;
    g_state.arcPoints[2] = y1;
    g_state.arcPoints[3] = x2;
    g_state.arcPoints[4] = y2;
}

// Segments again, with the line band from the anchor.
void SegmentMode(CSAISIE& input)
{
    // Arc mode lasts for one entity, since the loop comes back here after each pass that
    // continues. The two settings go together: mode decides what is created, the callback what is
    // previewed.
    g_state.mode = 1;
    input.SetPreviewCallback(&SegmentBandCallback);
}

// Forgets the digitizing state when the run ends, however it ends.
struct StateScope
{
    StateScope(CSAISIE* input, CWnd* view)
    {
        g_state = DigitizingState();
        g_state.input = input;
        g_state.view = view;
    }
    // Runs before the CSAISIE declared ahead of it is destroyed, so g_state.input does not outlive
    // that object.
    ~StateScope() { g_state = DigitizingState(); }
};
} // namespace

void ShowTabletMode(float /*x*/, float /*y*/)
{
    ShowStatusMessage(g_state.mode == 1 ? "SEGMENT CONTINU" : "ARC 3 POINTS");
}

void ArcModeCallback(float /*x*/, float /*y*/)
{
    // Takes effect when the loop tests mode after its current reading, so Home may be pressed
    // while Q is awaited; P then serves as the first arc point.
    g_state.mode = 2;
    TraceLog("Mode arc Validé");
}

void ChangeMode(int32_t /*on*/, float step, float /*ax*/, float /*ay*/, float /*x*/, float /*y*/, CEG* /*engine*/,
                CDC* /*dc*/)
{
    TraceLog("Dans ChangeMode " + std::to_string(g_state.mode));
    if (step == 5.0f)
    {
        TraceLog("change mode relache");
        g_state.restart = 1;
        // The band would otherwise keep hanging from the anchor of the chain that has just ended.
        if (g_state.input != nullptr)
            g_state.input->SetPreviewCallback(&EmptyPreview);
        RedrawViewWindow(g_state.view);
    }
    else if (step == 91.0f)
        TraceLog("change mode extremite");
    ShowTabletMode(0.0f, 0.0f);
}

void TabletArcPreview(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    // The two stored points are P and Q; the cursor supplies the third, so the arc follows the
    // pen.
    if (g_state.arcPoints[0] != 2.0f)
        return;
    DrawArcThroughThreePoints(g_state.arcPoints[1], g_state.arcPoints[2], g_state.arcPoints[3], g_state.arcPoints[4], x,
                              y, engine, dc, nullptr, nullptr);
    ShowStatusPaneResource(1, 291);
}

// Returns 1 when at least one entity was created and 0 otherwise, which includes a session that
// could not start.
int32_t GTableDigit(CWnd* view, CEG* engine, CSuperBase* database, float tableWidth, float tableHeight, float xScale,
                    float yScale)
{
    if (view == nullptr)
    {
        TraceLog("GTableDigit : pCWnd NULL");
        return 0;
    }
    if (engine == nullptr)
    {
        TraceLog("GTableDigit : pEG NULL");
        return 0;
    }
    if (database == nullptr)
    {
        TraceLog("GTableDigit : pSB NULL");
        return 0;
    }
    if (tableWidth == 0.0f || tableHeight == 0.0f)
    {
        TraceLog("GTableDigit : table pas encore configurée");
        return 0;
    }
    auto* inputView = dynamic_cast<CInputView*>(view);
    TabletContextInfo info;
    if (!TabletDefaultContext(info))
        return 0;
    info.name = "Module Digitalisation de JovGeom";
    info.options |= TabletMessagesOption;
    info.packetData = DigitizingFields;
    info.packetMode = TabletField::Buttons;
    info.moveMask = DigitizingFields;
    // Releases are requested for the same buttons as presses.
    info.buttonUpMask = info.buttonDownMask;
    if (inputView == nullptr || inputView->EventTarget() == nullptr)
        return 0;
    TabletDriver* driver = GetTabletDriver();
    std::unique_ptr<TabletContext> context =
        driver != nullptr ? driver->Open(inputView->EventTarget(), info, true) : nullptr;
    if (!context || !context->Enable(true))
        return 0;

    // From here on the loop is left by break, not by return, so that ClearFixedMapping below is
    // reached.
    engine->SetFixedMapping(inputView->Width(), inputView->Height(), tableWidth, tableHeight);
    RedrawViewWindow(view);

    int32_t changed = 0;
    {
        // The block ends the input and the shared state before the mapping is cleared and before
        // the context, which each reading uses, is released.
        CSAISIE input(inputView, engine, DigitizingCursor, 100);
        StateScope scope(&input, view);
        input.SetPreviewCallback(&EmptyPreview);
        input.SetStatusCallback(&ShowCursorPosition);
        input.SetTrackCallback(&ShowTabletMode);
        input.SetMessageCallback(&ArcModeCallback, InputMessage::KeyDown, VirtualKey::Home, 0);
        auto next = [&](float& x, float& y) { return input.GetPointEx(x, y, context.get(), xScale, yScale) != 0; };
        // A failed creation leaves changed as it was and tells the loop to keep its anchor.
        auto create = [&](int32_t created) {
            if (created)
                changed = 1;
            return created != 0;
        };

        float px = 0.0f, py = 0.0f;
        bool running = next(px, py);
        while (running)
        {
            input.SetPreviewCallback(&SegmentBandCallback);
            input.SetRotateKeyCallback(&ChangeMode);
            float qx = 0.0f, qy = 0.0f;
            if (!next(qx, qy))
                break;
            input.SetTrackCallback(&ShowTabletMode);
            // Kept because Home may still be pressed during the second reading of Q below.
            const int32_t modeAtFirstReading = g_state.mode;
            bool readAgain = false;
            // With A-B drawn, a lift followed by the points C and D gives C-D; B is not joined to
            // C.
            if (g_state.restart)
            {
                // The pen was lifted: Q starts a new chain.
                g_state.restart = 0;
                px = qx;
                py = qy;
                input.SetPreviewCallback(&SegmentBandCallback);
                input.SetRotateKeyCallback(&ChangeMode);
                if (!next(qx, qy))
                    break;
                readAgain = true;
                // Lifted again before the second point: the newest point becomes the anchor and
                // nothing is created.
                if (g_state.restart)
                {
                    g_state.restart = 0;
                    px = qx;
                    py = qy;
                    SegmentMode(input);
                    continue;
                }
            }
            if (g_state.mode != 2)
            {
                if (create(CreateSegmentEntity(px, py, qx, qy, DrawingContext(view).get(), engine, database,
                                               DigitizedLayer, DigitizedGroup, DigitizedLineType)))
                {
                    px = qx;
                    py = qy;
                }
                SegmentMode(input);
                continue;
            }
            {
                // The inner scope ends this drawing context before the loop waits for R.
                DrawingContext marks(view);
                DrawSquareMark(marks.get(), engine, qx, qy, 3);
                DrawSquareMark(marks.get(), engine, px, py, 3);
            }
            // The count stays at 1 until Q is stored too, so the preview has nothing to draw while
            // it is being installed.
            SetArcPoints(1.0f, px, py);
            input.SetPreviewCallback(&TabletArcPreview);
            SetArcPoints(2.0f, px, py, qx, qy);
            input.SetRotateKeyCallback(&ChangeMode);
            float rx = 0.0f, ry = 0.0f;
            if (!next(rx, ry))
            {
                // Only the arc is dropped; the chain goes on from P.
                SegmentMode(input);
                continue;
            }
            // A lift while R was awaited abandons the arc, and R opens a new chain.
            if (g_state.restart)
            {
                g_state.restart = 0;
                px = rx;
                py = ry;
                SegmentMode(input);
                continue;
            }
            if (create(CreateArcThroughThreePoints(px, py, qx, qy, rx, ry, DrawingContext(view).get(), engine, database,
                                                   0, DigitizedLayer, DigitizedGroup, DigitizedLineType)))
            {
                px = rx;
                py = ry;
                SetArcPoints(1.0f, rx, ry);
                // True when the pen was lifted before this arc and Home was pressed only during
                // the second reading of Q.
                if (readAgain && modeAtFirstReading == 1)
                    RedrawViewWindow(view);
            }
            SegmentMode(input);
        }
    }
    engine->ClearFixedMapping();
    context.reset();
    return changed;
}
