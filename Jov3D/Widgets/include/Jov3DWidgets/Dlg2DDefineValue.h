#pragma once

#include <Jov3DWidgets/JovDialog.h>

class QLabel;

// Asks for one value under the caller's label and caption.
class CDlg2DDefineValue : public CJovDialog
{
public:
    explicit CDlg2DDefineValue(QWidget* parent = nullptr);

    bool InitDialog() override;

    double m_value = 0.0;
    QString m_label;
    QString m_title;

protected:
    bool OnOK() override;

private:
    QLabel* m_labelCtrl;
    QLineEdit* m_edit;
};
