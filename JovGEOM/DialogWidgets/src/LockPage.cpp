/*
 * Edits the locks of one entity on a property page: opening merges its lock states into m_boxes, a
 * click marks the page modified, and applying writes the boxes back to the entity.
 */
#include <DialogWidgets/LockPage.h>

#include "LockBoxPanel.h"

#include <Database/CBdd.h>
#include <Edit/LockEntities.h>

#include <QVBoxLayout>

CPropVerEnt::CPropVerEnt()
    : CEntityPage(QStringLiteral("Locks")),
      m_panel(std::make_unique<LockBoxPanel>(this, new QVBoxLayout(this), m_boxes, [this] { SetModified(); }))
{
}

CPropVerEnt::~CPropVerEnt() = default;

void CPropVerEnt::OnInitDialog()
{
    if (!m_entity)
        return;
    CBdd* entity = m_entity;
    m_boxes = MergeLockStates(&entity, 1);
    m_panel->Open();
    SetModified(false);
}

bool CPropVerEnt::OnApply()
{
    m_panel->Read();
    ApplyLockStates(m_boxes, *m_entity);
    SetModified(false);
    return true;
}
