#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/QuestionOrder.h>

class CSuperBase;
class QListWidget;
class QPushButton;

// The questions of a drawing in order (list 1399), moved with up (1343) and down (1344); OK gives
// them their new numbers. The opener runs it only when CollectQuestions found some.
class CDlgOrdreQuestions : public CModalDialog
{
public:
    CDlgOrdreQuestions(QWidget* parent, CSuperBase* database);

    int32_t CollectQuestions() { return m_order.CollectQuestions(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelChange();
    void Move(int32_t step);

    CSuperBase* m_database;
    QuestionOrder m_order;
    QListWidget* m_list = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
