// Commands 57634 and 57635: copy and cut the selection for the paste command and, as a picture,
// for other programs.
#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>

#include "ViewCommandRows.h"

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Files/MetafileExport.h>
#include <Database/CCurrentSelect.h>
#include <Compound/EntityWalk.h>
#include <Services/Pathes.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace ViewRows;

int32_t CopySelectionToPasteFile(CEG* engine)
{
    if (QMimeData* picture = CopySelectionAsMetafile(&CurSel, engine, 0, 0))
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setMimeData(picture); // the clipboard owns it now
        else
            delete picture;
    }
    // Copies, so that the drawing's own entities stay as they are; the temporary database
    // deletes them when it goes.
    CSuperBase copies;
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* entity = CurSel.GetAt(i))
            if (CBdd* copy = GestBddCloneEntity(entity))
                copies.AddEntity(copy);
    std::string path = Pathes::GetTempDirectory();
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += "$Paste.des";
    // CFicDes99 reports a failed write itself when its show-errors setting is on.
    CFicDes99 file(path, &copies);
    return file.Write(0, 0);
}

void AddClipboardViewCommands(ViewCommandTable& t)
{
    t.Add(Row(CopyCommand, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CopySelectionToPasteFile(c.engine);
        c.view.ExecuteCommand(32885); // clears the selection
        return 0;
    }));
    t.Add(Row(CutCommand, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CopySelectionToPasteFile(c.engine);
        c.view.ExecuteCommand(32964); // deletes the selection with its own undo state
        return 0;
    }));
    for (int32_t id : {CopyCommand, CutCommand})
        t.AddUpdate(id, [](ViewCommandContext&, ViewCommandState& s) { s.enabled = CurSel.GetCount() > 0; });
}
