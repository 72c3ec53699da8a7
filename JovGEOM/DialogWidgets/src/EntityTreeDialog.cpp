/*
 * Shows the entities of a drawing as a tree and lets the user edit one field at a time. The number
 * stored in each row says what it is: negative for an entity, being its negated key, positive for
 * a field, and 0 for an association line. Entity rows are made at opening, their field rows on
 * first expansion. Selecting a field row loads its value into the edit controls, and Apply writes
 * it to the entity and redraws it. m_changed remembers such a write, so that a dialog cancelled
 * later can still report it.
 */
#include <DialogWidgets/EntityTreeDialog.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Dialogs/EntityInfoRows.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Services/MessageBox.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

#include <cmath>

namespace
{
constexpr int32_t QuestionnaireType = 4000;
constexpr int32_t FirstEntityNumber = 3;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawHighlighted = 2;
constexpr int32_t DrawErased = 3;
constexpr int32_t ApplyLabel = 41794;
constexpr int32_t RedrawLabel = 41795;
constexpr int32_t GoToLabel = 41796;
constexpr int32_t Title = 41797;
constexpr int32_t ValueLabel = 62577;
constexpr int32_t NumberLabel = 62578;
constexpr int DataRole = Qt::UserRole;

// No item reads as 0, just like an association line, so callers treat an empty selection as
// nothing to edit.
int32_t DataOf(const QTreeWidgetItem* item) { return item ? item->data(0, DataRole).toInt() : 0; }

QTreeWidgetItem* Row(QTreeWidgetItem* parent, const std::string& caption, int32_t data)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(caption)));
    item->setData(0, DataRole, data);
    return item;
}

// Cuts off the fraction: 12.7 gives 12 and -3.9 gives -3. NaN, infinities and sizes from 32768 up
// give 0. Only the spin box is affected, as the edit line shows the field's own text.
int SpinValue(float value)
{
    // The spin holds a 16-bit integer, as the value field's buddy did.
    if (!std::isfinite(value) || std::fabs(value) >= 32768.0f)
        return 0;
    return static_cast<int>(value);
}
} // namespace

CCtrlBase::CCtrlBase(CWnd* view, CEG* engine, CSuperBase* database)
    : CModalDialog(ViewWidget(view)), m_view(view), m_engine(engine), m_database(database)
{
    setWindowTitle(NumberedText(Title));
    m_tree = Named(new QTreeWidget(this), "1000");
    m_tree->setHeaderHidden(true);
    Body()->addWidget(m_tree);
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_label = Named(new QLabel(NumberedText(ValueLabel), this), "1004");
    m_value = Named(new QLineEdit(this), "1005");
    m_valueSpin = Named(new QSpinBox(this), "1007");
    m_valueSpin->setRange(-32768, 32767);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(m_value);
    valueRow->addWidget(m_valueSpin);
    m_label->setBuddy(m_value);
    form->addRow(m_label, valueRow);
    m_number = Named(new QLineEdit(this), "1110");
    m_numberSpin = Named(new QSpinBox(this), "1111");
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    numberRow->addWidget(m_numberSpin);
    auto* numberLabel = Named(new QLabel(NumberedText(NumberLabel), this), "1113");
    numberLabel->setBuddy(m_number);
    form->addRow(numberLabel, numberRow);
    auto* buttons = new QHBoxLayout;
    m_apply = Named(new QPushButton(NumberedText(ApplyLabel), this), "1006");
    auto* redraw = Named(new QPushButton(NumberedText(RedrawLabel), this), "1109");
    auto* goTo = Named(new QPushButton(NumberedText(GoToLabel), this), "1112");
    for (QPushButton* button : {m_apply, redraw, goTo})
    {
        // Keeps Enter in one of the edit lines from pressing these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    Body()->addLayout(buttons);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { SelectRow(item); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
    // textEdited is emitted for typing only, so the setText calls in SelectRow do not count as
    // edits. A step of the spin box does, and sets the flag itself.
    connect(m_value, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_valueSpin, &QSpinBox::valueChanged, this, [this](int value) {
        m_value->setText(QString::number(value));
        m_edited = true;
    });
    connect(m_numberSpin, &QSpinBox::valueChanged, this,
            [this](int value) { m_number->setText(QString::number(value)); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(redraw, &QPushButton::clicked, this, [this] { RedrawViewWindow(m_view); });
    connect(goTo, &QPushButton::clicked, this, [this] { GoTo(); });
}

void CCtrlBase::OnInitDialog()
{
    m_highlighted = 0;
    const int32_t count = m_database ? m_database->GetCount() : 0;
    {
        QSignalBlocker block(m_numberSpin);
        // The upper end is raised where needed so that the range stays valid: a drawing with 1
        // entity gets 3 to 3, one with 50 gets 3 to 50.
        m_numberSpin->setRange(FirstEntityNumber, std::max(FirstEntityNumber, count));
        m_numberSpin->setValue(FirstEntityNumber);
    }
    m_number->setText(QString::number(FirstEntityNumber));
    // Clearing a tree can change its current item; the signals are blocked so that SelectRow does
    // not run on rows being removed. The starting state is set by EnableValue at the end.
    QSignalBlocker blockTree(m_tree);
    m_tree->clear();
    QList<QTreeWidgetItem*> roots;
    roots.reserve(count);
    for (int32_t k = 1; k <= count; ++k)
    {
        const CBdd* entity = m_database->GetEntityAt(k);
        // Skipped entities still use up their key, so a row's place in the tree does not give its
        // key. RootOfKey therefore searches by the stored number.
        if (entity == nullptr || entity->GetType() == QuestionnaireType)
            continue;
        auto* root = new QTreeWidgetItem(
            QStringList(QString::fromStdString(EntityKindCaption(entity->GetType(), EntityTree::Drawing))));
        root->setData(0, DataRole, -k);
        // The row has no children yet. Without a forced indicator it could not be opened by hand,
        // and its fields would not be filled in.
        root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        roots.push_back(root);
    }
    m_tree->addTopLevelItems(roots);
    EnableValue(false);
}

void CCtrlBase::FillChildren(QTreeWidgetItem* root)
{
    const int32_t data = DataOf(root);
    // Runs at each expansion but fills a row only once. Field rows hold positive numbers and are
    // turned away by the first test.
    if (data >= 0 || root->childCount() > 0 || m_database == nullptr)
        return;
    const int32_t key = -data;
    CBdd* entity = m_database->GetEntityAt(key);
    if (entity == nullptr)
        return;
    const int32_t type = entity->GetType();
    for (int32_t f = 1; f <= EntityField::Count; ++f)
    {
        QTreeWidgetItem* row = Row(root, EntityFieldCaption(type, f), EntityRowData(key, f));
        if (f != EntityField::Associations)
            continue;
        CListAsso& list = entity->GetAssoList();
        for (int32_t i = 1; i <= list.GetCount(); ++i)
        {
            const CBdd* target = list.GetTargetAt(i);
            // Stored with 0, so selecting the line leaves the value controls disabled. An
            // association without a target is shown with number 0.
            Row(row, AssociationCaption(list.GetKindAt(i), target ? target->GetNumber() : 0), 0);
        }
    }
}

void CCtrlBase::EnableValue(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_value),
                             static_cast<QWidget*>(m_valueSpin), static_cast<QWidget*>(m_apply)})
        control->setEnabled(enabled);
}

// Draws the entity highlighted before as normal, then the new one as highlighted. The old key is
// checked against the present count because the drawing may have shrunk; 0 means none yet, as keys
// start at 1. The new key must already be valid.
void CCtrlBase::Highlight(int32_t key)
{
    if (m_view == nullptr || m_engine == nullptr || m_database == nullptr)
        return;
    if (m_highlighted > 0 && m_highlighted <= m_database->GetCount())
        DrawOnView(m_view, m_database->GetEntityAt(m_highlighted), m_engine, DrawNormal);
    DrawOnView(m_view, m_database->GetEntityAt(key), m_engine, DrawHighlighted);
    m_highlighted = key;
}

void CCtrlBase::SelectRow(QTreeWidgetItem* item)
{
    const int32_t data = DataOf(item);
    // An edit that was not applied is dropped when another row is selected.
    m_edited = false;
    if (data <= 0 || m_database == nullptr)
    {
        EnableValue(false);
        m_label->setText(NumberedText(ValueLabel));
        if (data < 0 && m_database != nullptr)
        {
            const CBdd* entity = m_database->GetEntityAt(-data);
            m_number->setText(QString::number(entity->GetNumber()));
            // Without the blocker, a number outside the spin box's range would be clamped and the
            // clamped value copied over the text just set.
            QSignalBlocker block(m_numberSpin);
            m_numberSpin->setValue(entity->GetNumber());
            Highlight(-data);
        }
        return;
    }
    int32_t key = 0;
    int32_t field = 0;
    SplitEntityRowData(data, key, field);
    const CBdd* entity = m_database->GetEntityAt(key);
    EnableValue(true);
    const KindValues values = ReadKindValues(*entity, EntityTree::Drawing);
    m_label->setText(QString::fromStdString(EntityFieldLabel(field, values)));
    m_value->setText(QString::fromStdString(EntityFieldText(*entity, field, values)));
    // Without the blocker, the spin box would replace the text just shown, say 12.7 by 12, and
    // mark it as edited, so that Apply would write a value nobody typed.
    QSignalBlocker block(m_valueSpin);
    m_valueSpin->setValue(SpinValue(EntityFieldNumber(*entity, field, values)));
    // A text has no number to step through, so the spin box is switched off again after
    // EnableValue turned it on.
    if (field == EntityField::Text)
        m_valueSpin->setEnabled(false);
    if (field == EntityField::Associations)
        m_label->setText(NumberedText(ValueLabel));
}

bool CCtrlBase::Apply()
{
    const int32_t data = DataOf(m_tree->currentItem());
    if (data <= 0 || m_database == nullptr)
        return false;
    int32_t key = 0;
    int32_t field = 0;
    SplitEntityRowData(data, key, field);
    CBdd* entity = m_database->GetEntityAt(key);
    // Only an edited value is written: a value shown and left as it was never moves the entity.
    bool written = false;
    if (m_edited)
    {
        // The entity is erased before the write, while it still has the shape that is on the
        // screen.
        if (m_view && m_engine)
            DrawOnView(m_view, entity, m_engine, DrawErased);
        written = ApplyEntityField(*entity, field, m_value->text().toStdString());
        // Redrawn even if nothing was written, because the erase above has already taken it off
        // the view. A hidden entity stays off.
        if (m_view && m_engine && !entity->IsHidden())
            DrawOnView(m_view, entity, m_engine, DrawNormal);
    }
    m_changed = m_changed || written;
    m_edited = false;
    // The controls stay disabled until a field row is selected again, so a second Apply needs a
    // new selection to have an effect.
    EnableValue(false);
    m_tree->setFocus();
    return written;
}

QTreeWidgetItem* CCtrlBase::RootOfKey(int32_t key) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (DataOf(m_tree->topLevelItem(i)) == -key)
            return m_tree->topLevelItem(i);
    return nullptr;
}

// Number 3 leads to key 1, the first entity. Number 2 gives key 0, which no entity row carries, so
// the method returns false and leaves the selection alone.
bool CCtrlBase::GoTo()
{
    int64_t number = 0;
    if (!ReadInteger(m_number, number, INT32_MIN, INT32_MAX))
        return false;
    // The entity numbered n stands at key n - 2.
    QTreeWidgetItem* root = RootOfKey(static_cast<int32_t>(number) - 2);
    if (root == nullptr)
        return false;
    // Selecting the row runs SelectRow, which highlights the entity, and expanding it runs
    // FillChildren, which adds its fields.
    m_tree->setCurrentItem(root);
    root->setExpanded(true);
    return true;
}

bool RunEntityTree(CWnd* view, CEG* engine, CSuperBase* database)
{
    CCtrlBase dialog(view, engine, database);
    const bool ok = dialog.DoModal() == IDOK;
    // A cancel after a successful Apply also returns true, since the drawing is no longer what it
    // was.
    return ok || dialog.DrawingChanged();
}
