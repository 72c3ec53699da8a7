#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/TechnicalSheetList.h>

#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

// The user's technical sheets (list 1424 by display name, the selected path in 1425): moved with
// 1419 and 1420, added (1421), deleted (1422), replaced (1423) and sorted (1343). OK gives the
// selected sheet's path and saves a changed list; Cancel saves nothing.
class CDlgFichesTechniques : public CModalDialog
{
public:
    explicit CDlgFichesTechniques(QWidget* parent);

    // The chosen sheet's path after OK; empty after Cancel.
    const std::string& GetResult() const { return m_result; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The file dialog for a sheet, opened in folder: the chosen path, empty when cancelled.
    virtual std::string AskSheetPath(const std::string& folder);

private:
    void Refill(int32_t selected);
    void OnSelChange();
    void Move(int32_t step);
    void OnAdd();
    void OnDelete();
    void OnReplace();
    void SortList();
    // Asks (text 176) whether a path listed already is to be listed again.
    bool AcceptDuplicate(const std::string& path);

    TechnicalSheetList m_sheets;
    std::string m_result;
    bool m_changed = false;
    QListWidget* m_list = nullptr;
    QLineEdit* m_selectedPath = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_replace = nullptr;
};
