#pragma once

#include <Jov3DWidgets/JovDialog.h>

class QComboBox;

namespace JovEntities
{
class JovFactoryBase;
class JovGroup;
class JovLayer;
class JovPen;
} // namespace JovEntities

// What the arc and segment dialogs share: the factory's groups (1031), layers (1349) and pens
// (1350), each with the given one selected, read back on OK. Without a factory the lists stay
// empty and OK reports no pen, group or layer.
class CDlgEditEntity2D : public CJovDialog
{
public:
    // The dialog owns penCombo.
    CDlgEditEntity2D(QComboBox* penCombo, QWidget* parent);

    bool InitDialog() override;

    const JovEntities::JovFactoryBase* m_factory = nullptr;
    const JovEntities::JovPen* m_pen = nullptr;
    const JovEntities::JovGroup* m_group = nullptr;
    const JovEntities::JovLayer* m_layer = nullptr;

protected:
    bool OnOK() override;
    // The edits' values; false when one does not read back.
    virtual bool TakeValues() = 0;

    QComboBox* m_groupCombo;
    QComboBox* m_layerCombo;
    QComboBox* m_penCombo;
};
