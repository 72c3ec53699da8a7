// The view's rows over entity tools: picked copies, pictures, text kinds and backspace.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewEntityToolCommands.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Operations/EntityCommands.h>
#include <Operations/PictureCommands.h>
#include <Output/CEG.h>
#include <Des99Format/Des99Format.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

using namespace ViewRows;

namespace
{
constexpr int32_t kPickCopy = 33325;
constexpr int32_t kPickCopyPrompt = 41455;
constexpr int32_t kRefresh = 32784;
constexpr int32_t kInsertPicture = 33255;
constexpr int32_t kResizePicture = 33158;
constexpr int32_t kToTitleBlock = 33622;
constexpr int32_t kToText = 33623;
constexpr int32_t kBackspace = 33130;
constexpr int32_t kBackspaceLabel = 32842;
constexpr int kNoTitleBlockText = 62406;
constexpr int kNoTextToConvert = 62405;

// Runs step until the user cancels its pick, saving a state labelled with the row's id after
// each change: the number of changes.
template <typename Step>
int32_t UntilCancelled(ViewCommandContext& c, Step step)
{
    // Without a window, an engine or a drawing no pick can be made, nor cancelled.
    if (c.window == nullptr || c.engine == nullptr || c.database == nullptr)
        return 0;
    int32_t changes = 0;
    int32_t cancelled = 0;
    while (cancelled == 0)
    {
        cancelled = 1; // a step that cannot pick at all ends the loop
        if (step(cancelled) == 0)
            continue;
        ++changes;
        c.view.SetModified();
        c.view.SaveUndoState(c.id);
    }
    return changes;
}

// A copy of each picked entity, in the engine's current layer, group and line type.
int32_t PickCopies(ViewCommandContext& c)
{
    const int32_t changes = UntilCancelled(c, [&c](int32_t& cancelled) {
        CBdd* copy = nullptr;
        if (GestBddPickCopy(c.window, c.engine, kPickCopyPrompt, &copy, &cancelled) == 0 || copy == nullptr)
            return 0;
        copy->SetLayer(static_cast<uint8_t>(c.engine->GetCurrentLayer()));
        copy->SetGroup(static_cast<uint8_t>(c.engine->GetCurrentGroup()));
        copy->SetLineType(static_cast<LineType>(c.engine->GetCurrentLineType()));
        c.database->AddEntity(copy);
        DrawOnView(c.window, copy, c.engine, 0);
        return 1;
    });
    c.view.ExecuteCommand(kRefresh);
    return changes;
}

// Whether the drawing holds a live entity of the type.
bool HoldsType(CSuperBase* database, int32_t type)
{
    if (database == nullptr)
        return false;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
        if (CBdd* e = database->GetEntityAt(key); e && e->IsErased() == 0 && e->GetType() == type)
            return true;
    return false;
}

ViewCommand TextKindRow(int32_t id, int32_t mode, bool toTitleBlock, int32_t prompt)
{
    return Row(id, mode, true, ViewUndo::Tool, [toTitleBlock, prompt](ViewCommandContext& c) {
        // Nothing to pick: the user is told rather than left waiting for a pick that finds nothing.
        if (c.database != nullptr &&
            !HoldsType(c.database, toTitleBlock ? des99::kTypeText : des99::kTypeTitleBlockText))
        {
            ShowMessageBox(LanguageLibrary::GetText(toTitleBlock ? kNoTextToConvert : kNoTitleBlockText));
            return 0;
        }
        return UntilCancelled(c, [&c, toTitleBlock, prompt](int32_t& cancelled) {
            return GestBddConvertTexts(c.window, c.engine, toTitleBlock, prompt, &cancelled);
        });
    });
}
} // namespace

void AddEntityToolViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kPickCopy, -1, false, ViewUndo::Tool, &PickCopies));
    t.Add(Row(kInsertPicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddInsereImage(c.window, c.database, c.engine); }));
    t.Add(Row(kResizePicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddRedimImage(c.window, c.engine); }));
    t.Add(TextKindRow(kToTitleBlock, 201, true, 229));
    t.Add(TextKindRow(kToText, 202, false, 230));
    // From the menu, a bar or Backspace in the view alike: wherever the cursor is (over the menu,
    // for one), the last entity goes.
    t.Add(Row(
        kBackspace, -1, false, ViewUndo::Label,
        [](ViewCommandContext& c) { return GestBddEraseLast(c.window, c.engine, c.database); }, kBackspaceLabel));
}
