#pragma once

#include <DialogWidgets/EntityPropertySheet.h>

class CSuperBase;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The dimension's display: its text (1470, at most 80 characters), whether the text is used as
// typed (1041), the decimals (1565, 0 to 3) and the scale (1567). A horizontal or vertical
// dimension also shows what it measures (1647); typing another value there stretches the drawing
// at the dimension so that it measures that value. The dimension is always drawn again.
class CPropCote : public CEntityPage
{
public:
    CPropCote();

    // The drawing the stretch moves; without it no stretch is made.
    void SetDatabase(CSuperBase* database) { m_database = database; }
    void ExchangeEntity(bool store);
    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    void StretchToValue(float value);

    CSuperBase* m_database = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_textMode = nullptr;
    QSpinBox* m_decimals = nullptr;
    QLineEdit* m_scaleEdit = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLineEdit* m_valueEdit = nullptr;
    float m_scale = 1.0f;
    float m_value = 0.0f;
};
