/*
 * Shows a questionnaire through a fixed set of rows that act as a window on a possibly longer
 * list. m_rows holds the answers and the scroll position; the labels and edits only display the
 * part now in view. Typing goes back to m_rows through StoreRows at once, so scrolling can refill
 * the widgets without losing text. CEditReponse turns navigation keys into calls on CQuest, which
 * moves the focus and scrolls when needed. DoModal has to fill m_rows before the window opens,
 * since OnInitDialog reads it.
 */
#include <DialogWidgets/QuestionnaireDialog.h>

#include "FieldExchange.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

bool CEditReponse::event(QEvent* event)
{
    // Tab and Shift+Tab move between answers instead of through the dialog's focus chain.
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // QWidget::event turns Tab into a focus change before keyPressEvent is reached, so the key
        // has to be caught here.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_quest != nullptr)
        {
            // Qt usually reports Shift+Tab as Key_Backtab; the tracked Shift state covers a plain
            // Key_Tab that arrives while Shift is down.
            if (key == Qt::Key_Backtab || m_quest->IsShift())
                m_quest->FocusPrevious(this);
            else
                m_quest->FocusNext(this);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CEditReponse::keyPressEvent(QKeyEvent* event)
{
    // Until OnInitDialog calls SetQuest, the field behaves as an ordinary line edit.
    if (m_quest == nullptr)
        return QLineEdit::keyPressEvent(event);
    switch (event->key())
    {
    case Qt::Key_Shift:
        m_quest->SetShift(true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: // swallowed: it neither presses the default button nor beeps
        m_quest->FocusNext(this);
        return;
    case Qt::Key_Down:
        m_quest->FocusNext(this);
        return;
    case Qt::Key_Up:
        m_quest->FocusPrevious(this);
        return;
    case Qt::Key_Escape:
        m_quest->Cancel();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditReponse::keyReleaseEvent(QKeyEvent* event)
{
    if (m_quest != nullptr && event->key() == Qt::Key_Shift)
        m_quest->SetShift(false);
    QLineEdit::keyReleaseEvent(event);
}

CQuest::CQuest(QWidget* parent, CSuperBase* database) : CModalDialog(parent), m_database(database), m_parent(parent)
{
    Build();
}

CQuest::CQuest(QWidget* parent, CBddQuestionnaire& questionnaire)
    : CModalDialog(parent), m_parent(parent), m_given(&questionnaire)
{
    Build();
}

void CQuest::Build()
{
    auto* grid = new QGridLayout;
    for (int32_t r = 0; r < QuestionnaireRows::kRows; ++r)
    {
        const std::string label = std::to_string(QuestionnaireRows::kLabelIds[r]);
        const std::string answer = std::to_string(QuestionnaireRows::kAnswerIds[r]);
        m_labels[r] = Named(new QLabel(this), label.c_str());
        m_edits[r] = Named(new CEditReponse(this), answer.c_str());
        grid->addWidget(m_labels[r], r, 0);
        grid->addWidget(m_edits[r], r, 1);
        // textEdited fires for typing but not for setText, so filling the rows does not store them
        // again.
        connect(m_edits[r], &QLineEdit::textEdited, this, [this] { StoreRows(); });
    }
    m_scroll = Named(new QScrollBar(Qt::Vertical, this), "1088");
    grid->addWidget(m_scroll, 0, 2, QuestionnaireRows::kRows, 1);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int p) { OnScroll(p); });
    Body()->addLayout(grid);
}

int32_t CQuest::DoModal()
{
    // Cleared because the release of a Shift held when the last run closed may never have reached
    // an edit, which would leave Tab going backwards.
    m_shift = false;
    CBddQuestionnaire* questionnaire = m_given;
    // A questionnaire given to the constructor wins over the database lookup. If neither yields
    // one, the result is 2 and no window opens.
    if (questionnaire == nullptr && (questionnaire = QuestionnaireRows::FindQuestionnaire(m_database)) == nullptr)
        return 2;
    m_rows = QuestionnaireRows(questionnaire);
    return CModalDialog::DoModal();
}

void CQuest::OnInitDialog()
{
    m_rows.TakeAnswersFromTexts();
    m_scroll->setRange(0, m_rows.GetMaxScroll());
    m_scroll->setValue(0);
    m_scroll->setEnabled(m_rows.Scrolls());
    // Called directly because setValue(0) emits nothing when the bar already stands at 0.
    ShowRows();
    for (CEditReponse* edit : m_edits)
        edit->SetQuest(this);
    FocusAnswer(0);
}

void CQuest::ShowRows()
{
    // While this is set StoreRows does nothing, so half-filled rows cannot overwrite the answers
    // in m_rows.
    m_showing = true;
    for (int32_t r = 0; r < QuestionnaireRows::kRows; ++r)
    {
        const QuestionnaireRows::Row row = m_rows.RowAt(r);
        m_labels[r]->setVisible(row.visible);
        m_edits[r]->setVisible(row.visible);
        m_labels[r]->setText(QString::fromStdString(row.question));
        m_edits[r]->setText(QString::fromStdString(row.answer));
        m_edits[r]->setEnabled(row.enabled);
    }
    m_showing = false;
}

void CQuest::StoreRows()
{
    if (m_showing)
        return;
    for (int32_t r = 0; r < QuestionnaireRows::kRows; ++r)
        m_rows.StoreRow(r, m_labels[r]->text().toStdString(), m_edits[r]->text().toStdString());
}

void CQuest::OnScroll(int position)
{
    if (m_rows.SetScroll(position))
        ShowRows();
}

int32_t CQuest::RowOf(CEditReponse* edit) const
{
    for (int32_t r = 0; r < QuestionnaireRows::kRows; ++r)
        if (m_edits[r] == edit)
            return r;
    // An edit that is not in the table counts as row 0.
    return 0;
}

void CQuest::FocusAnswer(int32_t row)
{
    m_edits[row]->setFocus();
    m_edits[row]->selectAll();
}

void CQuest::FocusNext(CEditReponse* from)
{
    // NextRow can change the scroll position inside m_rows, so the old one is noted first;
    // MoveFocus compares the two to see whether the rows must be redrawn.
    const int32_t before = m_rows.GetScroll();
    MoveFocus(m_rows.NextRow(RowOf(from)), before);
}

void CQuest::FocusPrevious(CEditReponse* from)
{
    const int32_t before = m_rows.GetScroll();
    MoveFocus(m_rows.PreviousRow(RowOf(from)), before);
}

void CQuest::MoveFocus(int32_t row, int32_t scrollBefore)
{
    if (m_rows.GetScroll() != scrollBefore)
    {
        // m_rows has already scrolled, so the bar only has to catch up; with its signals blocked
        // it does not call OnScroll in return.
        QSignalBlocker block(m_scroll);
        m_scroll->setValue(m_rows.GetScroll());
        ShowRows();
    }
    FocusAnswer(row);
}

void CQuest::OnOK()
{
    StoreRows();
    EndDialog(1);
    // m_rows belongs to the dialog object and is still valid after EndDialog. The answers are
    // written before the parent repaints, so that it draws the new texts.
    m_rows.WriteAnswersToTexts();
    if (m_parent != nullptr)
        m_parent->repaint();
}
