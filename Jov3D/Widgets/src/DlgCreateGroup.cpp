/*
 * Asks for the name of a new group (m_kind 0) or layer (m_kind 1). Each edit asks the factory
 * whether the name is allowed and enables OK accordingly.
 */
#include <Jov3DWidgets/DlgCreateGroup.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <JovFactory/JovFactoryBase.h>

#include <QLineEdit>
#include <QPushButton>

CDlgCreateGroup::CDlgCreateGroup(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Create new group..."));
    m_nameEdit = AddEdit(1026, Jov3DTr("Name"));
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { ApplyNameCheck(); });
}

bool CDlgCreateGroup::InitDialog()
{
    if (m_kind == 0)
        setWindowTitle(Jov3DTr("Create new group..."));
    else if (m_kind == 1)
        setWindowTitle(Jov3DTr("Create new layer..."));
    m_nameEdit->setText(QString::fromStdString(m_name));
    // An empty m_name leaves the edit's text unchanged, so textChanged would not run the check.
    ApplyNameCheck();
    return true;
}

// Without a factory, or with another m_kind, the OK button keeps its state.
void CDlgCreateGroup::ApplyNameCheck()
{
    if (!m_factory)
        return;
    const std::string name = m_nameEdit->text().toStdString();
    if (m_kind == 0)
        OkButton()->setEnabled(m_factory->IsGroupNameAllowed(name, nullptr));
    else if (m_kind == 1)
        OkButton()->setEnabled(m_factory->IsLayerNameAllowed(name, nullptr));
}

bool CDlgCreateGroup::OnOK()
{
    m_name = m_nameEdit->text().toStdString();
    return true;
}
