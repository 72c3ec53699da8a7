#pragma once

#include <QDialog>

class CMainFrame;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QListWidget;
class QTableWidget;

// Customize: the keys of every command (assigned or removed, kept in the settings) and the
// toolbars (shown or hidden, new user toolbars with the commands the user adds to them, and
// whether buttons show their captions). Every change applies at once.
class CDlgCustomize : public QDialog
{
public:
    explicit CDlgCustomize(CMainFrame& frame);

    // The command of the table's current row; 0 when none.
    int CurrentCommand() const;
    void AssignKey();
    void RemoveKey();
    void NewToolbar();
    // The command chosen in the list added to the selected toolbar.
    void AddToToolbar();

private:
    void FillCommands();
    void FillToolbars();

    CMainFrame& m_frame;
    QTableWidget* m_commands;
    QKeySequenceEdit* m_key;
    QListWidget* m_toolbars;
    QComboBox* m_command;
    QCheckBox* m_captions;
};
