#pragma once

#include <Jov3DWidgets/DlgGroupShape.h>

#include <array>

class QLabel;

// Group, part name and, on request, the tolerances, folding angle and thickness of a new
// foldable solid. The part name follows the chosen group. The referential choice is kept in
// "Settings"/"UseBoundingBoxCenterAsReferential".
class CDlgSelectGroup : public CDlgGroupShape
{
public:
    CDlgSelectGroup(JovTools::JovStateManager* manager = nullptr, JovTools::JovState* state = nullptr,
                    QWidget* parent = nullptr);

    bool InitDialog() override;

    double m_toleranceDistance = 0.0;
    double m_toleranceAngle = 0.0;
    double m_defaultFoldingAngle = 90.0;
    double m_thickness = 1.0;
    bool m_showOptions = false;
    std::string m_partName;
    int m_useBoundingBoxCenter = 0;

protected:
    bool OnOK() override;

private:
    std::array<QLineEdit*, 4> m_optionEdits;
    std::array<QLabel*, 4> m_optionLabels;
    QCheckBox* m_centerCheck;
};
