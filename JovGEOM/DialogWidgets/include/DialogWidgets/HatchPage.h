#pragma once

#include <Compound/HatchTypes.h>
#include <DialogWidgets/EntityPropertySheet.h>

#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The hatch: line angle (1085, 0 to 360), spacing (1084, 0 to 50), style (1083, its item + 1) and
// line type (1006), and the saved hatch types of the profile (1675): choosing one fills the
// fields; the type matching the fields is selected, and the new-type button (1343), which stores
// a new type in the profile at once, shows while none matches. A value out of range keeps the
// sheet on the page.
class CPropHachures : public CEntityPage
{
public:
    CPropHachures();

    // Asks for a new type preset with the page's values: true, with its name and values, on OK.
    using NewTypeAsker = std::function<bool(QWidget* parent, StructHatchType& type)>;
    // The dialog that asks (none: the new-type button stays hidden).
    static void SetNewTypeAsker(NewTypeAsker asker);

    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    // False, the value told, when a field is out of range.
    bool ReadControls();
    bool WriteEntity();
    void FillHatchTypes();
    void MatchHatchType();
    void ChooseType(int32_t index);
    void OnNewType();
    void ShowValues();

    QPushButton* m_newType = nullptr;
    QComboBox* m_lineTypes = nullptr;
    QComboBox* m_styles = nullptr;
    QComboBox* m_types = nullptr;
    QLineEdit* m_angleEdit = nullptr;
    QLineEdit* m_spacingEdit = nullptr;
    float m_angle = 0.0f;
    float m_spacing = 0.0f;
    int32_t m_lineTypeIndex = 0;
    HatchTypeTable m_table;
};
