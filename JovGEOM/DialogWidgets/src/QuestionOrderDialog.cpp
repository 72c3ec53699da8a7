/*
 * Lets the user rearrange a list of questions with two arrow buttons. m_order holds the working
 * order and the list widget mirrors it row for row, so each move is made in m_order first and then
 * repeated in the widget. OK applies the working order, Cancel clears it.
 */
#include <DialogWidgets/QuestionOrderDialog.h>

#include "FieldExchange.h"

#include <Services/MessageBox.h>

#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CDlgOrdreQuestions::CDlgOrdreQuestions(QWidget* parent, CSuperBase* database)
    : CModalDialog(parent), m_database(database), m_order(database)
{
    m_list = Named(new QListWidget(this), "1399");
    Body()->addWidget(m_list);
    m_up = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this), "1343");
    m_down = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this), "1344");
    for (QPushButton* button : {m_up, m_down})
    {
        // Without this, QDialog could treat an arrow as its default button and Enter would move a
        // question.
        button->setAutoDefault(false);
        Body()->addWidget(button);
    }
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
}

void CDlgOrdreQuestions::OnInitDialog()
{
    m_list->clear();
    // Questions are collected only when m_order is still empty. Without a database or questions
    // the list stays empty.
    if (m_database == nullptr || (m_order.GetCount() == 0 && m_order.CollectQuestions() < 1))
        return;
    for (const std::string& text : m_order.ListInOrder())
        m_list->addItem(QString::fromStdString(text));
    m_list->setCurrentRow(0);
    m_list->setFocus();
    OnSelChange();
}

void CDlgOrdreQuestions::OnSelChange()
{
    const int row = m_list->currentRow();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < m_list->count());
}

void CDlgOrdreQuestions::Move(int32_t step)
{
    const int row = m_list->currentRow();
    // A refused move leaves the widget untouched too, which keeps both orders equal.
    if (!(step < 0 ? m_order.MoveUp(row) : m_order.MoveDown(row)))
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(row + step, item);
    m_list->setCurrentRow(row + step);
    // takeItem shifts the current row while the list is one entry short, so the buttons are worked
    // out again from the final row and count.
    OnSelChange();
}

void CDlgOrdreQuestions::OnOK()
{
    m_order.Apply();
    EndDialog(IDOK);
}

void CDlgOrdreQuestions::OnCancel()
{
    m_order.Clear();
    EndDialog(IDCANCEL);
}
