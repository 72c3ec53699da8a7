/*
 * Edits a single number under a caller-chosen title and label.
 */
#include <Jov3DWidgets/Dlg2DDefineValue.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

CDlg2DDefineValue::CDlg2DDefineValue(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Define value"));
    // Kept as a member because InitDialog replaces this text with m_label, just as it replaces the
    // window title with m_title.
    m_labelCtrl = new QLabel(Jov3DTr("Value"), this);
    m_labelCtrl->setObjectName("1344");
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("1339");
    Form()->addRow(m_labelCtrl, m_edit);
}

bool CDlg2DDefineValue::InitDialog()
{
    ShowDouble(m_edit, m_value);
    m_labelCtrl->setText(m_label);
    setWindowTitle(m_title);
    m_edit->setFocus();
    return true;
}

// The dialog stays open unless TakeDouble accepts the text.
bool CDlg2DDefineValue::OnOK() { return TakeDouble(m_edit, m_value); }
