#pragma once

#include <Edit/EditDialogs.h>

class QWidget;

// The edit commands' dialogs for the program to install with SetEditDialogs: the attribute
// (CAttrib), dimension change (CChgCote), perforation (CDlgPerfos) and lock (CVerEnt) dialogs,
// over the parent window given here.
class QtEditDialogs : public EditDialogs
{
public:
    explicit QtEditDialogs(QWidget* parent) : m_parent(parent) {}
    bool AskAttributes(CWnd* parent, CSuperBase* database, AttributeChoice& choice) override;
    // The settings are edited in place: a cancelled dialog keeps what its controls stored.
    bool AskDimensionChange(CWnd* parent, DimensionChangeSettings& settings) override;
    bool AskPerforation(CWnd* parent, CPerfo& pattern) override;
    bool AskLocks(CWnd* parent, LockBoxes& boxes) override;

private:
    QWidget* m_parent;
};
