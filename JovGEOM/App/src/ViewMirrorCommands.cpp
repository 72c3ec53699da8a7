// The view's mirror commands: about a picked segment, a horizontal or a vertical line.
#include "ViewCommandRows.h"

#include <App/ViewCommands.h>
#include <Edit/Mirror.h>

using namespace ViewRows;

namespace
{
using MirrorCommand = int32_t (*)(CWnd*, CEG*, CSuperBase*, int32_t);

// The view asks whether to mirror in place or as copies (inPlace 0).
ViewCommand MirrorRow(int32_t id, int32_t mode, MirrorCommand command)
{
    return Row(id, mode, true, ViewUndo::Label,
               [command](ViewCommandContext& c) { return command(c.window, c.engine, c.database, 0); });
}
} // namespace

void AddMirrorViewCommands(ViewCommandTable& t)
{
    t.Add(MirrorRow(32962, 44, &GSymetrieAxe));
    t.Add(MirrorRow(33113, 99, &GSymetrieAxeHoriz));
    t.Add(MirrorRow(33114, 98, &GSymetrieAxeVert));
}
