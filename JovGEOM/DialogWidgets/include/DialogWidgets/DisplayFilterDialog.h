#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/DisplayFilterChoice.h>
#include <Shell/DisplayFilters.h>

#include <map>
#include <string>

class CSuperBase;
class CWnd;
class QCheckBox;
class QListWidget;

// Which entities stay visible, by check boxes (no filter 1305, the plain terms, line types, kinds,
// four inverting boxes) and the group (1659) and layer (1648) lists of the active drawing; OK
// leaves the filter text in GetFilterText, Apply (1343) applies it to the given database at once.
class CDlgFiltres : public CModalDialog
{
public:
    // prepare: size the tables from database (which it then needs); database may be null.
    CDlgFiltres(QWidget* parent, int32_t prepare, CSuperBase* database, CWnd* view = nullptr);

    void ParseFilterText(const std::string& text);
    const std::string& GetFilterText() const { return m_filterText; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void ShowControls();
    void OnClickTerm();
    void OnClickNoFilter();
    void Invert(int32_t box);
    void OnApply();
    // The database whose layers and groups are listed: the active drawing's.
    CSuperBase* ActiveDatabase() const;

    CSuperBase* m_database;
    CWnd* m_view;
    DisplayFilterChoice m_choice;
    std::string m_filterText;
    std::map<int32_t, QCheckBox*> m_checks; // by control number
    QListWidget* m_groups = nullptr;
    QListWidget* m_layers = nullptr;
};

// The filter command's dialog for the program to install with SetDisplayFilterDialogRunner.
class QtDisplayFilterDialogRunner : public DisplayFilterDialogRunner
{
public:
    explicit QtDisplayFilterDialogRunner(QWidget* parent) : m_parent(parent) {}
    bool Run(CWnd* view, int32_t firstUse, CSuperBase* database, const std::string& text, std::string& result) override;

private:
    QWidget* m_parent;
};
