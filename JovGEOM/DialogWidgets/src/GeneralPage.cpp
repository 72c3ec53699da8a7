#include <DialogWidgets/GeneralPage.h>

#include "AttributeCombos.h"
#include "FieldExchange.h"

#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <Dialogs/AttributeChangeForms.h>
#include <Edit/EntityPageForms.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/MessageBox.h>

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{
constexpr int32_t HatchType = 49;
} // namespace

CPropGen::CPropGen() : CEntityPage(QStringLiteral("General"))
{
    auto* form = new QFormLayout(this);
    m_groups = Named(new QComboBox(this), "1005");
    m_layers = Named(new QComboBox(this), "1004");
    m_lineTypes = Named(new QComboBox(this), "1006");
    form->addRow(QStringLiteral("Group"), m_groups);
    form->addRow(QStringLiteral("Layer"), m_layers);
    form->addRow(QStringLiteral("Line type"), m_lineTypes);
    m_perforation = Named(new QPushButton(QStringLiteral("Perforation..."), this), "1553");
    m_perforation->setAutoDefault(false);
    form->addRow(m_perforation);
    connect(m_layers, &QComboBox::currentIndexChanged, this, [this] {
        m_layerChanged = true;
        SetModified();
    });
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] {
        m_groupChanged = true;
        SetModified();
    });
    connect(m_lineTypes, &QComboBox::currentIndexChanged, this, [this] {
        m_lineTypeChanged = true;
        UpdatePerforation();
        SetModified();
    });
    connect(m_perforation, &QPushButton::clicked, this, [this] { OnPerforation(); });
}

void CPropGen::OnInitDialog()
{
    QSignalBlocker blockLines(m_lineTypes), blockGroups(m_groups), blockLayers(m_layers);
    FillPenCombo(m_lineTypes);
    FillGroupCombo(m_groups, m_database);
    FillLayerCombo(m_layers, m_database);
    if (!m_entity)
    {
        m_perforation->setEnabled(false);
        return;
    }
    m_groups->setCurrentIndex(GroupRow(m_database, m_entity->GetGroup()));
    m_layers->setCurrentIndex(LayerRow(m_database, m_entity->GetLayer()));
    m_lineTypes->setCurrentIndex(m_entity->GetLineType() - 1);
    const CPerfo* own =
        TakesPerforationPattern(m_entity->GetType(), m_entity->GetLineType()) ? m_entity->GetPerfo() : nullptr;
    const CPerfo& pattern = own ? *own : DefaultPerfo();
    m_perfoSkip = pattern.GetSkip();
    m_perfoCut = pattern.GetCut();
    m_lineTypes->setEnabled(m_entity->GetType() != HatchType);
    UpdatePerforation();
}

void CPropGen::UpdatePerforation()
{
    m_perforation->setEnabled(m_entity &&
                              TakesPerforationPattern(m_entity->GetType(), m_lineTypes->currentIndex() + 1));
}

void CPropGen::OnPerforation()
{
    CDlgPerfos dialog(this);
    dialog.SetGap(m_perfoSkip);
    dialog.SetCut(m_perfoCut);
    if (dialog.DoModal() != IDOK)
        return;
    m_perfoSkip = dialog.GetGap();
    m_perfoCut = dialog.GetCut();
    m_lineTypeChanged = true;
    SetModified();
}

bool CPropGen::OnApply()
{
    ApplyInFrame(
        [this] {
            GeneralAttributes change;
            const int32_t lineRow = m_lineTypes->currentIndex();
            if (m_lineTypeChanged && lineRow >= 0)
                change.lineType = lineRow + 1;
            const int32_t groupRow = m_groups->currentIndex();
            if (m_groupChanged && m_database && groupRow >= 0 && groupRow < m_database->GetGroupCount())
                change.group = m_database->GetGroupAt(groupRow)->GetId();
            const int32_t layerRow = m_layers->currentIndex();
            if (m_layerChanged && m_database && layerRow >= 0 && layerRow < m_database->GetLayerCount())
                change.layer = m_database->GetLayerAt(layerRow)->GetId();
            change.perfoSkip = m_perfoSkip;
            change.perfoCut = m_perfoCut;
            ApplyGeneralAttributes(*m_entity, change);
        },
        Redraw::UnlessErased);
    return true;
}
