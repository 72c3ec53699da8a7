#pragma once

#include <DialogWidgets/CModalDialog.h>
#include <Dialogs/AttributeChangeForms.h>
#include <Edit/EditDialogs.h>

#include <array>
#include <cstdint>

class CSuperBase;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// New attributes for entities: the layers (combo 1063) and groups (1064) of database and the
// pens of line types 1 to 13 (1065), each with its box (1060, 1061, 1062) saying whether it is to
// change, and the perforation pattern (button 1553, for the perforated line types) edited with
// CDlgPerfos. The opener presets choice and database; after IDOK choice holds the layer and
// group numbers, the line-type row and the pattern.
class CAttrib : public CModalDialog
{
public:
    explicit CAttrib(QWidget* parent);

    CSuperBase* database = nullptr; // not owned
    AttributeChoice choice;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Push();
    void OnSelect(AttributeForm::List list);
    void OnCheck(AttributeForm::List list);
    void OnPerforation();

    AttributeForm m_form;
    std::array<QComboBox*, 3> m_combos{};
    std::array<QCheckBox*, 3> m_checks{};
    QPushButton* m_perforation = nullptr;
};

// The settings of the dimension change, edited in place: the checks, the decimals (1071), the
// direction (1073) and the scale (1072) are stored as soon as they change, so Cancel keeps
// them; OK checks the decimals and the scale and stores every field. The defaults button (1049)
// shows the default values without storing them.
class CChgCote : public CModalDialog
{
public:
    CChgCote(QWidget* parent, DimensionChangeSettings& settings);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Push();
    void OnDecimals();
    void OnDirection();
    void OnScale();
    template <typename Value>
    void Store(Value DimensionChangeSettings::*value, Value shown, int flagCheck);

    DimensionChangeSettings& m_settings;
    DimensionChangeSettings m_shown;
    QLineEdit* m_decimals = nullptr;
    QComboBox* m_direction = nullptr;
    QLineEdit* m_scale = nullptr;
    std::array<QCheckBox*, 8> m_checks{};
};
