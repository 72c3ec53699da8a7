#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// Every entity of the drawing in a tree (1000): a root row per entity named by its kind, with
// its thirteen value rows under it (made when the row is first opened, so a large drawing opens
// at once). A root row chosen is drawn highlighted in the view; a value row shows its value in
// edit 1005 with its label 1004, and Apply (1006) writes the edited value into the entity and
// draws it again. Go to (1112) opens the entity whose number edit 1110 holds; Redraw (1109)
// repaints the view. What Apply wrote stays whatever button ends the dialog.
class CCtrlBase : public CModalDialog
{
public:
    static constexpr int32_t TemplateId = 224;

    CCtrlBase(CWnd* view, CEG* engine, CSuperBase* database);

    // Whether an Apply changed an entity while the dialog ran.
    bool DrawingChanged() const { return m_changed; }

    // What the controls do, for the handlers and the tests.
    void SelectRow(QTreeWidgetItem* item);
    bool Apply();
    bool GoTo();
    QTreeWidget* Tree() const { return m_tree; }

protected:
    void OnInitDialog() override;

private:
    void FillChildren(QTreeWidgetItem* root);
    QTreeWidgetItem* RootOfKey(int32_t key) const;
    void EnableValue(bool enabled);
    void Highlight(int32_t key);

    CWnd* m_view;
    CEG* m_engine;
    CSuperBase* m_database;
    int32_t m_highlighted = 0;
    bool m_edited = false;
    bool m_changed = false;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_value = nullptr;
    QSpinBox* m_valueSpin = nullptr;
    QPushButton* m_apply = nullptr;
    QLineEdit* m_number = nullptr;
    QSpinBox* m_numberSpin = nullptr;
};

// The view's entity tree command: true when the dialog ended with OK or an Apply changed the
// drawing, so that the view marks the document modified and records the undo state.
bool RunEntityTree(CWnd* view, CEG* engine, CSuperBase* database);
