/*
 * Runs the lock boxes as a modal dialog: opening shows the boxes record, and OK reads the widgets
 * back into it.
 */
#include <DialogWidgets/LockDialog.h>

#include "LockBoxPanel.h"

#include <Services/MessageBox.h>

#include <QVBoxLayout>

CVerEnt::CVerEnt(QWidget* parent) : CModalDialog(parent), m_panel(std::make_unique<LockBoxPanel>(this, Body(), boxes))
{
}

CVerEnt::~CVerEnt() = default;

void CVerEnt::OnInitDialog()
{
    CentreOnScreen();
    m_panel->Open();
}

void CVerEnt::OnOK()
{
    m_panel->Read();
    EndDialog(IDOK);
}
