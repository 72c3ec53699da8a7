#pragma once

#include <DialogWidgets/CModalDialog.h>
#include <Production/SemiAutoProfiles.h>

#include <cstdint>

class QButtonGroup;

// Which attribute the entities of a semi-automatic profile share with its start entity: radios
// 1535 line type, 1536 group, 1537 layer. Each run starts on the first; nothing is stored.
class CDlgConfigProfilSemiAuto : public CModalDialog
{
public:
    explicit CDlgConfigProfilSemiAuto(QWidget* parent);

    int32_t GetRadioIndex() const { return m_radioIndex; }
    // The SemiAutoCriterion of the chosen radio; 0 for none.
    int32_t GetChainCriterion() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    int32_t m_radioIndex = 0;
    QButtonGroup* m_radios = nullptr;
};

// The settings dialog for the semi-automatic profile command; the program installs one with
// SetSemiAutoProfileDialogs.
class QtSemiAutoProfileDialogs : public SemiAutoProfileDialogs
{
public:
    // parent: the window the dialog opens over.
    explicit QtSemiAutoProfileDialogs(QWidget* parent) : m_parent(parent) {}
    bool RunSettings(CWnd* view, int32_t& criterion) override;

private:
    QWidget* m_parent;
};
