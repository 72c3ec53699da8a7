#include <DialogWidgets/QtEditDialogs.h>

#include <Database/CPerfo.h>
#include <DialogWidgets/AttributeChangeDialogs.h>
#include <DialogWidgets/LockDialog.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <Services/MessageBox.h>

bool QtEditDialogs::AskAttributes(CWnd* /*parent*/, CSuperBase* database, AttributeChoice& choice)
{
    CAttrib dialog(m_parent);
    dialog.database = database;
    dialog.choice = choice;
    if (dialog.DoModal() != IDOK)
        return false;
    choice = dialog.choice;
    return true;
}

bool QtEditDialogs::AskDimensionChange(CWnd* /*parent*/, DimensionChangeSettings& settings)
{
    CChgCote dialog(m_parent, settings);
    return dialog.DoModal() == IDOK;
}

bool QtEditDialogs::AskPerforation(CWnd* /*parent*/, CPerfo& pattern)
{
    CDlgPerfos dialog(m_parent);
    dialog.SetGap(pattern.GetSkip());
    dialog.SetCut(pattern.GetCut());
    if (dialog.DoModal() != IDOK)
        return false;
    pattern.SetSkip(dialog.GetGap());
    pattern.SetCut(dialog.GetCut());
    return true;
}

bool QtEditDialogs::AskLocks(CWnd* /*parent*/, LockBoxes& boxes)
{
    CVerEnt dialog(m_parent);
    dialog.boxes = boxes;
    if (dialog.DoModal() != IDOK)
        return false;
    boxes = dialog.boxes;
    return true;
}
