#pragma once

#include <DialogWidgets/CModalDialog.h>
#include <DialogWidgets/ParameterLists.h>
#include <Dialogs/AnchoredLayout.h>
#include <Formulas/ParametricCommands.h>

#include <QDialog>

#include <cstdint>
#include <string>

class QPlainTextEdit;
class QPushButton;

// The formula text of a parametric design, one statement a line, in edit 1554; 1556 clears it.
// OK (1343) closes only when every line reads (CheckFormulaDialogText); otherwise the reason is
// shown and the dialog stays open. Cancel is 1555.
class CFormule : public CModalDialog
{
public:
    CFormule(const std::string& formula, QWidget* parent);
    // The text given, or after OK the edit's text.
    std::string GetFormula() const { return m_formula; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnClear();

    std::string m_formula;
    QPlainTextEdit* m_edit = nullptr;
};

// The base of the two resizable parameter dialogs: their controls are placed by hand and keep
// their anchored edges (AnchoredLayout) when the dialog is resized, measured when each run shows.
class CAnchoredDialog : public QDialog
{
public:
    CAnchoredDialog(std::vector<AnchoredControl> layout, QWidget* parent);
    int32_t DoModal();
    void EndDialog(int32_t code);
    // Measures every control of the table, or places them for the present size.
    void RepositionControls(bool measure);

protected:
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(1); }
    QPushButton* AddButton(const char* id, const QString& caption, const QRect& place);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override { EndDialog(2); }

    CListCtrlParamItems* m_list = nullptr;

private:
    AnchoredLayout m_layout;
    bool m_initialised = false;
    int32_t m_code = 2;
};

// The parameters' names, descriptions, defaults and current values in list 1569 (columns of
// text 260). The opener fills m_items and reads it after OK; Cancel leaves it as filled.
class CDlgParameterDefinition : public CAnchoredDialog
{
public:
    explicit CDlgParameterDefinition(QWidget* parent);
    CListCtrlParamDefinition* List() const { return static_cast<CListCtrlParamDefinition*>(m_list); }

    CParamItemArray m_items;

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

// The parameters' values in list 1569 (columns of text 261): 1344 makes every default the current
// value, 1343 every current value the default, at once in m_items (a later Cancel keeps that).
class CDlgParameterValues : public CAnchoredDialog
{
public:
    explicit CDlgParameterValues(QWidget* parent);
    CListCtrlParamValue* List() const { return static_cast<CListCtrlParamValue*>(m_list); }

    CParamItemArray m_items;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void CopyValues(bool defaultsToCurrent);
};

// The parametric design commands' dialogs for the program to install with SetParametricDialogs.
class QtParametricDialogs : public ParametricDialogs
{
public:
    explicit QtParametricDialogs(QWidget* parent) : m_parent(parent) {}
    bool RunFormula(CWnd* view, std::string& text) override;
    bool RunParameterValues(CWnd* view, CParamItemArray& items) override;
    bool RunParameterDefinitions(CWnd* view, CParamItemArray& items) override;

private:
    QWidget* m_parent;
};
