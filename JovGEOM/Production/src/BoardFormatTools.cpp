/*
 * Runs the board format commands of a drawing: the format and register mark dialogs, and a
 * rectangle drawn around the geometry. RunBoardFormatCommand picks the tool by command number and
 * holds a scope object that puts the engine's current attributes back on every way out. The
 * dialogs sit behind an interface that SetBoardFormatDialogs must supply first; until then the
 * dialog tools return 0. A tool answers 1 when it did its work and 0 when it was refused or
 * cancelled, while an unknown command gives -1.
 */
#include <Production/BoardFormatTools.h>

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Database/ValuePrompts.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <cfloat>
#include <cmath>

namespace
{
// Not owned: nothing here deletes it, so the object must stay alive until another pointer or null
// replaces it.
BoardFormatDialogs* g_dialogs = nullptr;

constexpr int kEnclosingRectangleText = 62402;
constexpr int32_t kMarginPrompt = 61495;
constexpr int32_t kAreaLayer = 16;
constexpr int32_t kAreaLineType = 13;
constexpr int32_t kRectangleGroup = 16;

int32_t RunBoardFormat(CWnd* view, CEG* engine, CSuperBase* database, int32_t cartonMode)
{
    if (database == nullptr || g_dialogs == nullptr)
        return 0;
    return g_dialogs->RunBoardFormat(view, engine, database, cartonMode) ? 1 : 0;
}

// One AXIS segment of the rectangle, from its middle, direction and half length.
void AddEdge(CWnd* view, CEG* engine, CSuperBase* database, float x, float y, float angle, float halfLength)
{
    auto* edge = new CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, LineTypes::Axis, 0, -1, -1);
    database->AddEntity(edge);
    DrawOnView(view, edge, engine, 0);
}

bool HasLiveRegisterMark(CSuperBase* database)
{
    // Keys run from 1 to GetCount() inclusive. An erased entity can still be met under its key, so
    // an erased mark does not count as present.
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        const CBdd* entity = database->GetEntityAt(key);
        if (entity != nullptr && entity->GetType() == des99::kTypeRegisterMark && !entity->IsErased())
            return true;
    }
    return false;
}

// Restores the engine's current layer, line type and group when a command ends.
class CurrentAttributesScope
{
public:
    // A null engine is accepted and makes both ends do nothing, so the caller needs no check of
    // its own.
    explicit CurrentAttributesScope(CEG* engine) : m_engine(engine)
    {
        if (m_engine == nullptr)
            return;
        m_layer = m_engine->GetCurrentLayer();
        m_lineType = m_engine->GetCurrentLineType();
        m_group = m_engine->GetCurrentGroup();
    }
    ~CurrentAttributesScope()
    {
        if (m_engine == nullptr)
            return;
        m_engine->SetCurrentLayer(m_layer);
        m_engine->SetCurrentLineType(m_lineType);
        m_engine->SetCurrentGroup(m_group);
    }
    // A copy would restore the same attributes a second time, at its own end.
    CurrentAttributesScope(const CurrentAttributesScope&) = delete;
    CurrentAttributesScope& operator=(const CurrentAttributesScope&) = delete;

private:
    CEG* m_engine;
    int32_t m_layer = 0;
    int32_t m_lineType = 0;
    int32_t m_group = 0;
};
} // namespace

void SetBoardFormatDialogs(BoardFormatDialogs* dialogs) { g_dialogs = dialogs; }

int32_t CartonFormatTool(CWnd* view, CEG* engine, CSuperBase* database)
{
    return RunBoardFormat(view, engine, database, 1);
}

int32_t DieBoardFormatTool(CWnd* view, CEG* engine, CSuperBase* database)
{
    return RunBoardFormat(view, engine, database, 0);
}

int32_t RegisterMarkTool(CWnd* view, CEG* /*engine*/, CSuperBase* database)
{
    if (database == nullptr || g_dialogs == nullptr)
        return 0;
    return g_dialogs->RunRegisterMark(view) ? 1 : 0;
}

int32_t BoundingRectangleTool(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    // Starts inverted, so that any real extent replaces it; a value still at its start means
    // nothing was measured.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    database->GetGeometryExtents(engine, box);
    // Nothing drawn, nothing to undo.
    if (box[0] == FLT_MAX || box[1] == FLT_MAX || box[2] == -FLT_MAX || box[3] == -FLT_MAX)
        return 0;
    const float width = box[2] - box[0];
    const float height = box[3] - box[1];
    // A drawing without bounds (an endless construction line, extents beyond the float range)
    // has no rectangle around it: edges there would hold no numbers.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite((box[0] + box[2]) / 2) ||
        !std::isfinite((box[1] + box[3]) / 2))
        return 0;
    if (const std::string status = GetRealsText(kEnclosingRectangleText, {width, height}); !status.empty())
        ShowStatusMessage(status);

    const float midX = (box[0] + box[2]) / 2;
    const float midY = (box[1] + box[3]) / 2;
    // An edge is placed by its middle: for a box from (0, 0) to (200, 100) the left edge sits at
    // (0, 50) with angle 90 and half length 50, the bottom one at (100, 0) with angle 0 and half
    // length 100.
    AddEdge(view, engine, database, box[0], midY, 90.0f, height / 2);
    AddEdge(view, engine, database, midX, box[1], 0.0f, width / 2);
    AddEdge(view, engine, database, box[2], midY, 90.0f, height / 2);
    AddEdge(view, engine, database, midX, box[3], 0.0f, width / 2);

    float m = 0.0f;
    AskFloatRes(view, kMarginPrompt, m, 0.0f);
    // This rectangle comes in addition to the first. Its half lengths grow by m too, so that the
    // corners meet: with m = 10 the box above gets a left edge at x = -10 with half length 60,
    // from y = -10 to 110. A negative m puts it inside.
    if (m != 0.0f)
    {
        AddEdge(view, engine, database, box[0] - m, midY, 90.0f, height / 2 + m);
        AddEdge(view, engine, database, midX, box[3] + m, 0.0f, width / 2 + m);
        AddEdge(view, engine, database, box[2] + m, midY, 90.0f, height / 2 + m);
        AddEdge(view, engine, database, midX, box[1] - m, 0.0f, width / 2 + m);
    }
    return 1;
}

int32_t RunBoardFormatCommand(int32_t command, CWnd* view, CEG* engine, CSuperBase* database)
{
    CurrentAttributesScope restore(engine);
    switch (command)
    {
    case BoardFormatCommands::CartonFormat:
        return CartonFormatTool(view, engine, database);
    case BoardFormatCommands::AreaCartonFormat:
        if (engine != nullptr)
        {
            // Must come before the tool runs; the scope object puts the old values back
            // afterwards, even when the dialog is cancelled.
            engine->SetCurrentLayer(kAreaLayer);
            engine->SetCurrentLineType(kAreaLineType);
        }
        return CartonFormatTool(view, engine, database);
    case BoardFormatCommands::DieBoardFormat:
        return DieBoardFormatTool(view, engine, database);
    case BoardFormatCommands::RegisterMarks:
    {
        // A result of 1 also proves that database is not null, since the tool returns 0 for a null
        // one; the code below relies on this.
        const int32_t result = RegisterMarkTool(view, engine, database);
        // Only after OK: a cancelled dialog leaves the drawing as it was, with no step to undo.
        if (result == 1 && !HasLiveRegisterMark(database))
        {
            auto* mark = new CBddJapaneseStyleRegisterMark();
            mark->SetSuperBase(database);
            database->AddEntity(mark);
            DrawOnView(view, mark, engine, 0);
        }
        return result;
    }
    case BoardFormatCommands::BoundingRectangle:
        if (engine != nullptr)
            engine->SetCurrentGroup(kRectangleGroup);
        return BoundingRectangleTool(view, engine, database);
    default:
        return -1;
    }
}
