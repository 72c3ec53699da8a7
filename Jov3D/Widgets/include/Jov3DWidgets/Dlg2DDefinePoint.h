#pragma once

#include <Jov3DWidgets/JovDialog.h>

// Asks for a point, optionally relative to the last one.
class CDlg2DDefinePoint : public CJovDialog
{
public:
    explicit CDlg2DDefinePoint(QWidget* parent = nullptr);

    bool InitDialog() override;

    double m_x = 0.0;
    double m_y = 0.0;
    int m_useRelative = 0;
    // Enables the relative check box.
    bool m_relativeAllowed = false;

protected:
    bool OnOK() override;

private:
    QLineEdit* m_editX;
    QLineEdit* m_editY;
    QCheckBox* m_relative;
};
