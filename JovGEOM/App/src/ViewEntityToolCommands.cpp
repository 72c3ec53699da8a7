// The view's rows over entity tools: picked copies, pictures, text kinds and backspace.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewEntityToolCommands.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/LineType.h>
#include <Input/CSelect.h>
#include <Input/PickOperations.h>
#include <Operations/EntityCommands.h>
#include <Operations/PictureCommands.h>
#include <Output/CEG.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>

using namespace ViewRows;

namespace
{
constexpr int32_t kInsertPicture = 33255;
constexpr int32_t kResizePicture = 33158;
constexpr int32_t kToTitleBlock = 33622;
constexpr int32_t kToText = 33623;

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

ViewCommand TextKindRow(int32_t id, int32_t mode, bool toTitleBlock, int32_t prompt)
{
    return Row(id, mode, true, ViewUndo::Tool, [toTitleBlock, prompt](ViewCommandContext& c) {
        return UntilCancelled(c, [&c, toTitleBlock, prompt](int32_t& cancelled) {
            return GestBddConvertTexts(c.window, c.engine, toTitleBlock, prompt, &cancelled);
        });
    });
}
} // namespace

void AddEntityToolViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kInsertPicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddInsereImage(c.window, c.database, c.engine); }));
    t.Add(Row(kResizePicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddRedimImage(c.window, c.engine); }));
    t.Add(TextKindRow(kToTitleBlock, 201, true, 229));
    t.Add(TextKindRow(kToText, 202, false, 230));
}
