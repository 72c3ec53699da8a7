/*
 * Shows a list of step and angle pairs as a one-column table, with the steps in the row headings,
 * and lets the user edit the angles in place. The pairs in m_pairs are the data, and the table
 * items are text copies that SetPairs and SetCell refresh. A press on a cell runs StartEditing,
 * the delegate then creates the editor and reports the start through OnEditStart, and the
 * committed text returns through SetCell. Both ends of an edit reach the owner as an onNotify call
 * with a code, the row and the column.
 */
#include <Jov3DFrames/UGFaceAngleStepPairs.h>

#include <Jov3D/Jov3DStrings.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <locale>
#include <sstream>

namespace
{
constexpr int kStepText = 224;
constexpr int kAngleText = 225;

// The classic locale keeps the decimal sign a point whatever the global locale is, which SetCell
// needs to read the text back. The stream's default format gives six significant digits and no
// trailing zeros: 90.0 becomes "90" and 37.5 stays "37.5".
std::string Number(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

std::string Text(int number) { return LoadJov3DString(number).value_or(std::string()); }

QFont HeadingFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Refuses every key an angle cannot hold.
class AngleKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press. Enter, Escape and Tab must pass, since they commit,
    // cancel or leave the edit. A key without text that is not an eraser, such as the left arrow,
    // is swallowed too.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
        {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool navigation = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                    key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
                                    key->key() == Qt::Key_Backtab;
            if (!navigation && !CUGFaceAngleStepPairs::IsEditKey(key->key(), key->text()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The angle's in-place editor: its opening tells the page, its text goes back through SetCell.
class AngleDelegate : public QStyledItemDelegate
{
public:
    explicit AngleDelegate(CUGFaceAngleStepPairs* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        // The filter is a child of the editor and is deleted with it.
        editor->installEventFilter(new AngleKeyFilter(editor));
        m_grid->OnEditStart(index.row(), index.column());
        return editor;
    }
    // Replaces the default write into the model, so that the pair and the cell change together in
    // SetCell. The cast relies on createEditor making nothing but a QLineEdit. SetCell takes the
    // column first, unlike the notifications.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        m_grid->SetCell(index.column(), index.row(), static_cast<QLineEdit*>(editor)->text().toStdString());
    }

private:
    CUGFaceAngleStepPairs* m_grid;
};
} // namespace

CUGFaceAngleStepPairs::CUGFaceAngleStepPairs(QWidget* parent) : QTableWidget(0, 1, parent)
{
    setHorizontalHeaderLabels({QString::fromStdString(Text(kAngleText))});
    horizontalHeader()->setFont(HeadingFont(13, true));
    verticalHeader()->setFont(HeadingFont(12, false));
    setColumnWidth(0, kHeadingWidth);
    verticalHeader()->setFixedWidth(kHeadingWidth);
    const QString grey = QStringLiteral("QHeaderView::section { background-color: lightgrey; }");
    horizontalHeader()->setStyleSheet(grey);
    verticalHeader()->setStyleSheet(grey);
    setItemDelegate(new AngleDelegate(this));
    // With no triggers of its own the table opens no editor on a double click or a typed key,
    // which leaves StartEditing as the way in.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The corner button paints no text of its own.
    if (auto* corner = findChild<QAbstractButton*>())
    {
        m_corner = new QLabel(QString::fromStdString(Text(kStepText)), corner);
        m_corner->setFont(HeadingFont(13, true));
        m_corner->setAlignment(Qt::AlignCenter);
        // Lets mouse events through to the corner button under the label.
        m_corner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_corner->resize(kHeadingWidth, horizontalHeader()->sizeHint().height());
    }
    // A click, on the button going down and again going up, edits the cell.
    connect(this, &QTableWidget::cellPressed, this, [this](int, int) { StartEditing(); });
    // The release finds the editor that the press opened, and StartEditing then returns at once.
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { StartEditing(); });
}

// Replaces the whole list without notifying the owner. An empty list leaves no rows, but the
// column and its heading stay. The table owns the new items and deletes those they replace.
void CUGFaceAngleStepPairs::SetPairs(const std::vector<StepAngle>& pairs)
{
    m_pairs = pairs;
    setRowCount(static_cast<int>(m_pairs.size()));
    QStringList steps;
    for (int row = 0; row < rowCount(); ++row)
    {
        steps << QString::fromStdString(GetCellText(-1, row));
        setItem(row, 0, new QTableWidgetItem(QString::fromStdString(GetCellText(0, row))));
    }
    setVerticalHeaderLabels(steps);
    viewport()->update();
}

// Index -1 stands for the headings: (-1, -1) is the corner, (0, -1) the column heading and (-1, 3)
// the step of the fourth pair. The text comes from m_pairs, not from the table items, and any
// other position outside the list gives an empty string.
std::string CUGFaceAngleStepPairs::GetCellText(int column, int row) const
{
    if (row == -1)
        return column == -1 ? Text(kStepText) : column == 0 ? Text(kAngleText) : std::string();
    if (row < 0 || row >= static_cast<int>(m_pairs.size()))
        return std::string();
    if (column == -1)
        return std::to_string(m_pairs[static_cast<size_t>(row)].first);
    return column == 0 ? Number(m_pairs[static_cast<size_t>(row)].second) : std::string();
}

// Takes over the number at the start of the text: "12 deg" reads as 12, while "-" does not read
// and keeps the old angle. After a call for a row in the list, the pair's step equals its row.
void CUGFaceAngleStepPairs::SetCell(int column, int row, const std::string& text)
{
    if (column == 0 && row >= 0 && row < static_cast<int>(m_pairs.size()))
    {
        StepAngle& pair = m_pairs[static_cast<size_t>(row)];
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double angle = 0;
        if (in >> angle)
            pair.second = angle;
        pair.first = row;
        // Writes the angle back in the form of Number, so "007.50" shows as "7.5" and a text that
        // did not read gives way to the angle kept.
        if (QTableWidgetItem* cell = item(row, 0))
            cell->setText(QString::fromStdString(Number(pair.second)));
    }
    // Sent also when the text did not read or the cell lies outside the list.
    Notify(kAngleSet, row, column);
}

// Judges one key at a time, not the whole text, so "1-2" can still be typed and is left to
// SetCell. The erasers are tested by key code first, because their text is no digit, sign or
// point.
bool CUGFaceAngleStepPairs::IsEditKey(int key, const QString& text)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
}

void CUGFaceAngleStepPairs::StartEditing()
{
    if (IsEditing() || currentItem() == nullptr)
        return;
    editItem(currentItem());
}

void CUGFaceAngleStepPairs::OnEditStart(int row, int column) { Notify(kEditStarted, row, column); }

void CUGFaceAngleStepPairs::Notify(int code, int row, int column)
{
    if (onNotify)
        onNotify(code, row, column);
}
