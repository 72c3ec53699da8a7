/*
 * Lets the user pick from two combo boxes and hands the result back through public pointers, with
 * the factory supplied by the owner.
 */
#pragma once

#include <Jov3DWidgets/JovDialog.h>

class QComboBox;

namespace JovEntities
{
class JovFactoryBase;
class JovGroup;
class JovLayer;
} // namespace JovEntities

// A new group and layer for the selected entities.
class CDlgSelectGroupLayer : public CJovDialog
{
public:
    explicit CDlgSelectGroupLayer(QWidget* parent = nullptr);

    bool InitDialog() override;

    // Null until a choice is stored; the class declares no destructor, so it never deletes these
    // entities.
    const JovEntities::JovGroup* m_chosenGroup = nullptr;
    const JovEntities::JovLayer* m_chosenLayer = nullptr;
    const JovEntities::JovFactoryBase* m_factory = nullptr;

protected:
    bool OnOK() override;

private:
    QComboBox* m_groupCombo;
    QComboBox* m_layerCombo;
};
