/*
 * Gets two points from the user through one input object, and derives a vector from them by
 * subtraction. The prompt ids sit in shared variables because the status and rubber-band callbacks
 * are plain functions that receive no prompt; each run sets them and puts the earlier values back
 * on leaving. A separate routine draws the current selection and then empties it.
 */
#include <Input/PointPairInput.h>

#include <Database/CBdd.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PointInput.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>

namespace
{
constexpr int32_t PointCursor = 159;
constexpr int32_t ToolBandMode = 100;
constexpr int32_t PointStatusText = 277;
// What the input loop answers when the user asks to enter the first point again.
constexpr int32_t StartAgain = 2;

// The callbacks read the prompts of the running input.
int32_t FirstPromptId = FirstPointPrompt;
int32_t SecondPromptId = SecondPointPrompt;

void ShowFirstPrompt(float x, float y, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowStatusMessage(GetRealsText(FirstPromptId, {x, y}));
    ShowStatusPaneResource(1, PointStatusText);
}

// The message gives the offset from the first point, not the cursor position: from (10, 5) to (13,
// 9) it shows 3 and 4.
void DrawSecondBand(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    DrawLineScreen(dc, engine, ax, ay, x, y);
    ShowStatusMessage(GetRealsText(SecondPromptId, {x - ax, y - ay}));
    ShowStatusPaneResource(1, PointStatusText);
}
} // namespace

int32_t GestBddGetTwoPoints(CWnd* view, CEG* engine, float* x1, float* y1, float* x2, float* y2, int32_t firstPrompt,
                            int32_t secondPrompt)
{
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (inputView == nullptr || engine == nullptr || !x1 || !y1 || !x2 || !y2)
        return 0;
    CSAISIE input(inputView, engine, PointCursor, ToolBandMode);
    // A nested input may change the prompts meanwhile; they are restored after.
    const int32_t savedFirst = FirstPromptId;
    const int32_t savedSecond = SecondPromptId;
    // Every return after this point goes through here, so that an outer input finds its own
    // prompts again whatever the result.
    const auto restore = [&](int32_t result) {
        input.Reset();
        FirstPromptId = savedFirst;
        SecondPromptId = savedSecond;
        return result;
    };
    for (;;)
    {
        // A restart comes back here after Reset, so prompts and callbacks are set anew each round;
        // an id of 0 selects the default prompt.
        FirstPromptId = firstPrompt != 0 ? firstPrompt : FirstPointPrompt;
        input.SetStatusCallback(ShowFirstPrompt);
        input.ShowCoordinates(0);
        SecondPromptId = secondPrompt != 0 ? secondPrompt : SecondPointPrompt;
        input.SetRubberBandCallback(DrawSecondBand);
        // The step is told at once, at the last point entered, where the cursor stands: the
        // callback only speaks once the mouse moves.
        ShowFirstPrompt(engine->GetLastPointX(), engine->GetLastPointY(), engine, nullptr);
        // Working copies keep the caller's values untouched on a cancel, and a restart begins from
        // them again.
        float ax = *x1;
        float ay = *y1;
        if (input.GetPoint(ax, ay) == 0)
            return restore(0);
        input.MoveCursorTo(ax, ay);
        float bx = *x2;
        float by = *y2;
        // Drag release is accepted for the second point only, and switched off before the result
        // is tested so that no exit leaves it on.
        input.AcceptDragRelease(true);
        const int32_t second = input.GetPoint(bx, by);
        input.AcceptDragRelease(false);
        if (second == 0)
            return restore(0);
        input.Reset();
        if (second == StartAgain)
            continue;
        *x1 = ax;
        *y1 = ay;
        *x2 = bx;
        *y2 = by;
        return restore(1);
    }
}

// Points (2, 3) and (5, 7) give the vector (3, 4); on a cancel dx and dy keep their values.
int32_t GestBddGetVector(CWnd* view, CEG* engine, float* dx, float* dy, int32_t firstPrompt, int32_t secondPrompt)
{
    if (!dx || !dy)
        return 0;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    if (!GestBddGetTwoPoints(view, engine, &x1, &y1, &x2, &y2, firstPrompt, secondPrompt))
        return 0;
    *dx = x2 - x1;
    *dy = y2 - y1;
    return 1;
}

int32_t BddTest(CWnd* view, CEG* engine)
{
    if (view == nullptr)
    {
        TraceLog("Dans BddTest pCWnd est nul");
        return 0;
    }
    if (engine == nullptr)
    {
        TraceLog("Dans BddTest pEG est nul ");
        return 0;
    }
    CDC* dc = GetViewDrawingDC(view);
    // The selection counts from 1, and null entries are skipped.
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* e = CurSel.GetAt(i); e && dc)
            e->Draw(dc, engine, 0, nullptr);
    CurSel.Clear();
    if (dc)
        view->ReleaseDC(dc);
    return 1;
}
