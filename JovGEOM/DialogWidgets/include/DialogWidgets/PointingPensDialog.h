#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/PointingPens.h>

#include <array>

class CComboDegrade;
class CSuperBase;
class QWidget;

// The pointing numbers of line kinds 1 to 8: one coloured list of 16 numbers per line kind (1548,
// 1047 to 1053) beside a legend drawn with the line kind's pen (1083, 1084, 1549, 1086 to 1090).
// OK stores the numbers and puts the drawing's lines of each kind on the layer of its number.
class CDlgConfigPointages : public CModalDialog
{
public:
    explicit CDlgConfigPointages(QWidget* parent);

    void SetBase(CSuperBase* database) { m_database = database; }
    const PointingChoices& GetChoices() const { return m_choices; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CSuperBase* m_database = nullptr; // not owned
    PointingChoices m_choices{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<CComboDegrade*, 8> m_combos{};
    std::array<QWidget*, 8> m_legends{};
};
