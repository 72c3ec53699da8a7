#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <cstdint>
#include <string>

class CLanguageLibrary;
class CSuperBase;
class QComboBox;
class QLineEdit;

// The name of a new group (kind 0) or layer (kind 1) of database (not owned): it proposes the
// default name of the identifier after the highest one, and OK is enabled, as the user types,
// only for a name that no group and no layer bears (edit 3081). The opener reads name after IDOK.
class CDlgInsertNewGroup : public CModalDialog
{
public:
    explicit CDlgInsertNewGroup(QWidget* parent);

    int32_t kind = 0;
    std::string name;
    CSuperBase* database = nullptr;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnNameChange();

    QLineEdit* m_name = nullptr;
};

// The choice of a group of database (combo 1665, the group number as each item's data), with a
// button (1343) that creates a new group through CDlgInsertNewGroup and selects it. chosenGroup
// is the group to select first and, after IDOK, the group chosen; with no group it stays as given.
class CDlgSelectGroup : public CModalDialog
{
public:
    explicit CDlgSelectGroup(QWidget* parent);

    // Rebuilds the list and selects the group, the first one when none bears the number.
    void FillGroupList(uint8_t group);

    uint8_t chosenGroup = 0;
    CSuperBase* database = nullptr;

protected:
    void OnInitDialog() override;
    // Runs the new-group dialog; 1 when a group was created.
    virtual int32_t OnNewGroup();

private:
    QComboBox* m_groups = nullptr;
};

// The choice of the user-interface language (combo 1681, the language's command number as each
// item's data); OK hands the choice to the language library, which stores and announces it.
class CDlgSelectLanguage : public CModalDialog
{
public:
    CDlgSelectLanguage(CLanguageLibrary& languages, QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CLanguageLibrary& m_languages;
    QComboBox* m_list = nullptr;
};
