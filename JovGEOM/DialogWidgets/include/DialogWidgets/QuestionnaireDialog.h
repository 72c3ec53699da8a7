#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/QuestionnaireRows.h>

#include <QLineEdit>

#include <string>

class CBddQuestionnaire;
class CQuest;
class CSuperBase;
class QLabel;
class QScrollBar;

// An answer field of the questionnaire dialog: Enter, Down and Tab go to the next answer, Up and
// Shift+Tab to the previous one, Escape cancels.
class CEditReponse : public QLineEdit
{
public:
    explicit CEditReponse(QWidget* parent) : QLineEdit(parent) {}
    void SetQuest(CQuest* quest) { m_quest = quest; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    CQuest* m_quest = nullptr;
};

// The questionnaire dialog: seven questions (labels 1113 ..) with their answers (edits 1118 ..)
// and a scroll bar (1088). Answers are stored as they are typed; OK writes them into the linked
// title-block texts and redraws the parent.
class CQuest : public CModalDialog
{
public:
    // Looks in the database for the questionnaire when it runs.
    CQuest(QWidget* parent, CSuperBase* database);
    // Runs on the questionnaire given.
    CQuest(QWidget* parent, CBddQuestionnaire& questionnaire);

    // IDCANCEL at once (after the message) when the database holds no usable questionnaire.
    int32_t DoModal();

    std::string GetAnswerAt(int32_t index) const { return m_rows.GetAnswerAt(index); }

    void Cancel() { OnCancel(); }
    void SetShift(bool down) { m_shift = down; }
    bool IsShift() const { return m_shift; }
    void FocusNext(CEditReponse* from);
    void FocusPrevious(CEditReponse* from);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Build();
    void ShowRows();
    void StoreRows();
    void OnScroll(int position);
    int32_t RowOf(CEditReponse* edit) const;
    void FocusAnswer(int32_t row);
    void MoveFocus(int32_t row, int32_t scrollBefore);

    CSuperBase* m_database = nullptr;
    QWidget* m_parent;
    CBddQuestionnaire* m_given = nullptr;
    QuestionnaireRows m_rows{nullptr};
    bool m_shift = false;
    bool m_showing = false;
    CEditReponse* m_edits[QuestionnaireRows::kRows] = {};
    QLabel* m_labels[QuestionnaireRows::kRows] = {};
    QScrollBar* m_scroll = nullptr;
};
