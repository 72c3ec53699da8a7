#pragma once

#include <Jov3DWidgets/DlgGroupShape.h>

// Group, type name, length and closed ends of a new extruded shape. The closed-ends choice is
// kept in "Settings"/"ExtusionExtremities".
class CDlgCreateExtrudedShape : public CDlgGroupShape
{
public:
    explicit CDlgCreateExtrudedShape(JovTools::JovStateManager* manager = nullptr, JovTools::JovState* state = nullptr,
                                     QWidget* parent = nullptr);

    bool InitDialog() override;

    std::string m_typeName;
    double m_extrusionLength = 0.0;
    int m_closeExtremities = 1;

protected:
    bool OnOK() override;

private:
    QLineEdit* m_lengthEdit;
    QCheckBox* m_closeCheck;
};
