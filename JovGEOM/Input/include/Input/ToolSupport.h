#pragma once

// What the drawing tools of this folder share: the attributes of new entities, adding and
// drawing them, the view's drawing surface for one creation and the input session of a tool.

#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/SharedEntityCount.h>
#include <Input/ShapeTools.h>
#include <Geometry/MathFunctions.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Compound/CUndoRedo.h>
#include <Services/StatusMessage.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tool_support
{
// Direction of P seen from O, and its distance when asked.
inline float AngleFrom(float ox, float oy, float px, float py, float* length = nullptr)
{
    float angle = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(ox, oy, px, py, &angle, &d);
    if (length != nullptr)
        *length = d;
    return angle;
}

// The attributes of a new entity, 0 standing for the engine's current one. A negative current
// group (none chosen) gives group 0.
struct NewAttributes
{
    uint8_t layer;
    uint8_t group;
    LineType lineType;

    NewAttributes(CEG* engine, int32_t layer, int32_t group, int32_t lineType)
        : layer(static_cast<uint8_t>(layer != 0 ? layer : engine->GetCurrentLayer())),
          group(static_cast<uint8_t>(group != 0 ? group : std::max(0, engine->GetCurrentGroup()))),
          lineType(static_cast<LineType>(lineType != 0 ? lineType : engine->GetCurrentLineType()))
    {
    }
};

// Adds the entity as the tools do and draws it when there is a context.
inline void AddAndDraw(CBdd* entity, CDC* dc, CEG* engine, CSuperBase* database)
{
    const int32_t flag = 1;
    database->AddEntity(entity, &flag);
    if (dc != nullptr)
        entity->Draw(dc, engine, 0, nullptr);
}

// The same, counted among the entities the tools created.
inline void AddCounted(CBdd* entity, CDC* dc, CEG* engine, CSuperBase* database)
{
    AddAndDraw(entity, dc, engine, database);
    ++SharedEntityCount();
}

// The input view a tool runs on; null, traced, for a missing view, engine or database.
inline CInputView* ToolView(CWnd* view, CEG* engine, CSuperBase* database, const char* name)
{
    return TraceFirstMissing(name, view, engine, database) ? dynamic_cast<CInputView*>(view) : nullptr;
}

// The view's drawing surface for one creation, given back at the end of the expression that
// made it: the view repaints its drawing with a painter of its own (redraw and zoom keys of the
// input loop, the highlight of a pick), which a context held for the whole tool would block.
class DrawingContext
{
public:
    explicit DrawingContext(CWnd* view) : m_view(view), m_dc(GetViewDrawingDC(view)) {}
    ~DrawingContext()
    {
        if (m_dc != nullptr)
            m_view->ReleaseDC(m_dc);
    }
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;
    CDC* get() const { return m_dc; }

private:
    CWnd* m_view;
    CDC* m_dc;
};

// What every tool runs with: the input loop in mode 100 with the tools' cursor.
class ToolSession
{
public:
    ToolSession(CInputView* view, CEG* engine) : input(view, engine, 159, 100), engine(engine), view(view)
    {
        input.ShowCursorCross();
    }
    ~ToolSession() { input.Reset(); }
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // The first point of a shape, asked with the position in the status bar and the segment
    // band: false when stopped.
    bool FirstPoint(float& x, float& y)
    {
        input.SetStatusCallback(&ShowCursorPosition);
        input.ShowCoordinates(0);
        input.SetRubberBandCallback(&SegmentBandCallback);
        return input.GetPoint(x, y) != 0;
    }
    // A further point, the cross left at the one before: false when stopped.
    bool PointAfter(float fromX, float fromY, float& x, float& y)
    {
        input.MoveCursorTo(fromX, fromY);
        return input.GetPoint(x, y) != 0;
    }
    // The end of a segment from the engine's imposed length and direction when a length is
    // imposed (true), else nothing (false).
    bool ImposedEnd(float x1, float y1, float& x2, float& y2) const
    {
        const float length = engine->GetImposedDimension();
        if (length == 0.0f)
            return false;
        const float direction = engine->GetImposedDirection();
        x2 = x1 + length * CosDegF(direction);
        y2 = y1 + length * SinDegF(direction);
        return true;
    }
    // The imposed values serve one segment.
    void ClearImposedValues() const
    {
        engine->SetImposedDimension(0.0f);
        engine->SetImposedDirection(0.0f);
    }

    CSAISIE input;
    CEG* engine;
    CInputView* view;
};

// How the view runs a tool: its mode-flag entry set meanwhile and, when it answered nonzero, one
// undo state labelled with the command. The tool's result.
template <typename Run>
int32_t RunModeCommand(int32_t modeFlag, int32_t commandId, CSuperBase* database, CUndoRedo* undo, Run run)
{
    SetModeFlag(modeFlag);
    const int32_t result = run();
    ClearModeFlag(modeFlag);
    if (result != 0 && undo != nullptr)
        undo->SaveState(database, commandId);
    return result;
}

// Runs body with a session on the view; the empty result when the tool cannot run.
template <typename Body>
auto RunTool(CWnd* view, CEG* engine, CSuperBase* database, const char* name, Body body)
    -> decltype(body(std::declval<ToolSession&>()))
{
    CInputView* inputView = ToolView(view, engine, database, name);
    if (inputView == nullptr)
        return {};
    ToolSession session(inputView, engine);
    return body(session);
}

// The same for a tool whose prompts and measures stand in the status line: cleared when it ends.
template <typename Body>
int32_t RunStatusTool(CWnd* view, CEG* engine, CSuperBase* database, const char* name, Body body)
{
    const int32_t result = RunTool(view, engine, database, name, body);
    ShowStatusMessage("");
    return result;
}
} // namespace tool_support
