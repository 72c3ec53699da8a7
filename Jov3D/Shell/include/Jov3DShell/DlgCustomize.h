#pragma once

#include <QDialog>

class CMainFrame;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QListWidget;
class QTableWidget;

// Customize: the keys of every command (assigned or removed, kept in the settings) and the
// toolbars (shown or hidden, new user toolbars with the commands the user adds to them,
// whether buttons show their captions, a toolbar's buttons or the whole layout back as made).
// Every change applies at once.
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
    // The selected toolbar's buttons as made (the six toolbars; a user toolbar has no made form).
    void ResetToolbar();
    // The whole window layout as made (CMainFrame::ResetLayout).
    void ResetLayout();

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
