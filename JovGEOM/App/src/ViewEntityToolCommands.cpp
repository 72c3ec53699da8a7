// The view's rows over entity tools: picked copies, pictures, text kinds and backspace.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewEntityToolCommands.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/LineType.h>
#include <Input/CSelect.h>
#include <Input/PickOperations.h>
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

} // namespace

void AddEntityToolViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kInsertPicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddInsereImage(c.window, c.database, c.engine); }));
    t.Add(Row(kResizePicture, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddRedimImage(c.window, c.engine); }));
}
