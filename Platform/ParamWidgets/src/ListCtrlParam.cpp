/*
 * Runs an editable table around one current cell and one pending flag. A mouse release or a
 * walking key first commits the pending text through OnSetText, then moves the current cell, and
 * HandleCurrentCell then opens the editor of that column's kind or reports a click. The order
 * matters because PendingEditor finds the editor through the current column and the commit writes
 * to the current cell. There is at most one editor per kind, made when first needed and reused.
 * Dragging a row keeps its own state and tells the owner only when the row lands on another one.
 */
#include <ParamWidgets/ListCtrlParam.h>

#include <ParamWidgets/NumericEdit.h>

#include <Journal/CGlobalLog.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace
{
const char* const kSource = "ListCtrlParam";

constexpr int kDefaultWidth = 100;
// The widest a column is made: a width read from a description is a plain number.
constexpr int kMaxColumnWidth = 4096;

// Editable cells on the window colour, read-only ones on the grey-text colour, the drop row
// highlighted while a row is dragged over it.
class ParamCellDelegate : public QStyledItemDelegate
{
public:
    explicit ParamCellDelegate(CListCtrlParam* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The cases are ranked: the drop row wins over a greyed row, and a greyed row over its
        // columns' own colours. A drop row of -1 matches no row, so nothing is highlighted until
        // the mouse has been over one.
        if (m_list->IsDragging() && index.row() == m_list->DropRow())
        {
            option->backgroundBrush = option->palette.brush(QPalette::Highlight);
            return;
        }
        if (m_list->IsRowGreyed(index.row()))
        {
            option->backgroundBrush = option->palette.brush(QPalette::Disabled, QPalette::Text);
            return;
        }
        const auto& columns = m_list->Columns();
        // A column without a description keeps the style's own background.
        if (index.column() < 0 || index.column() >= static_cast<int>(columns.size()))
            return;
        option->backgroundBrush = columns[static_cast<std::size_t>(index.column())].editable
                                      ? option->palette.brush(QPalette::Base)
                                      : option->palette.brush(QPalette::Disabled, QPalette::Text);
    }

private:
    const CListCtrlParam* m_list;
};

// Reads the leading whole number: "12px" gives 12, and a text without one gives 0.
int Atoi(const QString& field) { return std::atoi(field.toStdString().c_str()); }

Qt::Alignment AlignmentOf(int code)
{
    switch (code)
    {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// "%f" into a float, then "%.1f", in the C locale; a text that is no number reads as 0.
QString OneDecimalFloat(const QString& text)
{
    const std::string narrow = text.toStdString();
    const char* first = narrow.c_str();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (*first == '+')
        ++first;
    float value = 0.0f;
    // Only the leading number counts: "2abc" becomes "2.0" and "1.26" becomes "1.3". A value
    // beyond float's range also ends as 0, and float precision applies, so "16777217" becomes
    // "16777216.0".
    if (std::from_chars(first, narrow.c_str() + narrow.size(), value).ec != std::errc())
        value = 0.0f;
    return QString::number(static_cast<double>(value), 'f', 1);
}
} // namespace

CListCtrlParam::CListCtrlParam(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    // Qt's own cell editing and Tab navigation are switched off, since this class opens its
    // editors and walks the cells itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new ParamCellDelegate(this));
    // A column being resized first takes the edit in progress.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { OnSetText(); });
}

CListCtrlParam::~CListCtrlParam() = default;

int CListCtrlParam::SetColumnHeader(const QString& description)
{
    // The old columns go first, together with any pending edit, because inserting and sizing
    // columns below can emit sectionResized, which calls OnSetText.
    DeleteAllColumns();
    for (const QString& part : description.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        // In "Name,,2" the empty field vanishes, so 2 is read as the width and not as the
        // alignment.
        const QStringList fields = part.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        CParamColumn column;
        // A negative width becomes 0 and 5000 becomes 4096; only a missing field gives the default
        // of 100.
        column.width = fields.size() > 1 ? std::clamp(Atoi(fields[1]), 0, kMaxColumnWidth) : kDefaultWidth;
        column.alignment = fields.size() > 2 ? Atoi(fields[2]) : 0;
        // Only the number 1 makes a column editable; 2, for example, is stored as 0.
        column.editable = fields.size() > 3 && Atoi(fields[3]) == 1 ? 1 : 0;
        column.editKind = fields.size() > 4 ? Atoi(fields[4]) : kText;

        const int index = columnCount();
        insertColumn(index);
        auto* header = new QTableWidgetItem(fields[0]);
        header->setTextAlignment(AlignmentOf(column.alignment));
        setHorizontalHeaderItem(index, header);
        setColumnWidth(index, column.width);
        m_columns.push_back(column);
    }
    return m_columns.empty() ? 0 : 1;
}

int CListCtrlParam::DeleteAllColumns()
{
    HideEditors();
    // The flag is cleared before the columns are removed, so the edit is dropped and not committed
    // into a table that is being taken apart.
    m_editPending = false;
    setColumnCount(0);
    m_columns.clear();
    return 1;
}

void CListCtrlParam::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    // Cells are created when they first receive text; until then GetItemText reads them as empty.
    // The table takes ownership of the new item.
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
    {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (column < static_cast<int>(m_columns.size()))
            cell->setTextAlignment(AlignmentOf(m_columns[static_cast<std::size_t>(column)].alignment));
        setItem(row, column, cell);
    }
    // The value is cleared along with the text it belonged to, so a list showing rounded texts
    // can't pair the new text with an old exact value.
    cell->setData(kExactValueRole, QVariant());
    cell->setText(text);
}

QString CListCtrlParam::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QLineEdit* CListCtrlParam::OpenEditor() const
{
    // isHidden looks at the editor's own state, so an editor that was shown counts even while the
    // window around it is not visible.
    for (QLineEdit* editor : {m_textEditor, m_floatEditor, m_integerEditor})
        if (editor && !editor->isHidden())
            return editor;
    return nullptr;
}

QLineEdit* CListCtrlParam::PendingEditor() const
{
    // The editor is derived from the current column, so that column must not change while an edit
    // is pending; callers commit first and move afterwards.
    if (!m_editPending || m_currentColumn < 0 || m_currentColumn >= static_cast<int>(m_columns.size()))
        return nullptr;
    return EditorOfKind(m_columns[static_cast<std::size_t>(m_currentColumn)].editKind);
}

QLineEdit* CListCtrlParam::EditorOfKind(int kind) const
{
    switch (kind)
    {
    case kText:
        return m_textEditor;
    case kInteger:
        return m_integerEditor;
    case kFloat:
        return m_floatEditor;
    default:
        return nullptr;
    }
}

void CListCtrlParam::DeleteEditCtrls()
{
    // The loop goes over the addresses of the members so that each is also set to null, which
    // makes OpenEditorOver create the editor again. Font and m_bFreeNumberText are applied only at
    // creation, so a later change to them needs this call to reach existing editors.
    for (QLineEdit** editor : {&m_textEditor, &m_floatEditor, &m_integerEditor})
    {
        delete *editor;
        *editor = nullptr;
    }
    m_editPending = false;
}

void CListCtrlParam::OpenEditorOver(QLineEdit*& editor, int kind)
{
    // The owner is told before the cell's place and text are read, so what a directly connected
    // handler changes there shows up in the editor. The editor is passed as a reference to the
    // member, so one created here is kept for the next edit.
    emit Notify(ParamListNotify::kBeginCellEdit, m_currentRow, m_currentColumn);
    const QRect cell = visualRect(model()->index(m_currentRow, m_currentColumn));
    if (!editor)
    {
        if (kind == kText)
            editor = new QLineEdit(viewport());
        else
        {
            auto* numeric = new CNumericEdit(viewport());
            // Without decimals the same numeric edit takes whole numbers only.
            if (kind == kInteger)
                numeric->m_chMaxDecimals = 0;
            numeric->SetFreeNumberText(m_bFreeNumberText);
            numeric->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            editor = numeric;
        }
        editor->setObjectName(QString::number(kEditorId));
        editor->setFont(font());
        editor->setFrame(false);
        // The filter lets HandleKey see the walking keys while the editor has the focus.
        editor->installEventFilter(this);
    }
    // The cell's rectangle is in viewport coordinates, which fit because the editor is a child of
    // the viewport.
    editor->setGeometry(cell);
    editor->show();
    editor->setText(GetItemText(m_currentRow, m_currentColumn));
    editor->selectAll();
    editor->setFocus();
    m_editPending = true;
    // The other editors are hidden only after the focus has moved to the new one, so hiding them
    // does not pass the focus elsewhere.
    for (QLineEdit* other : {m_textEditor, m_floatEditor, m_integerEditor})
        if (other && other != editor)
            other->hide();
}

QString CListCtrlParam::CommittedText(int kind, const QString& typed) const
{
    const QString text = typed.trimmed();
    return kind == kFloat && !text.isEmpty() ? OneDecimalFloat(text) : text;
}

void CListCtrlParam::OnSetText()
{
    QLineEdit* editor = PendingEditor();
    if (!editor)
        return;
    // The edit is closed before the cell is written and the owner told, so a handler that resizes
    // a column, and so calls this again, finds nothing pending.
    editor->hide();
    m_editPending = false;
    const QString text = CommittedText(m_columns[static_cast<std::size_t>(m_currentColumn)].editKind, editor->text());
    // An empty text ends the edit without a kCellEdited notification.
    if (text.isEmpty())
        return;
    SetItemText(m_currentRow, m_currentColumn, text);
    emit Notify(ParamListNotify::kCellEdited, m_currentRow, m_currentColumn);
}

void CListCtrlParam::HideEditors()
{
    for (QLineEdit* editor : {m_textEditor, m_floatEditor, m_integerEditor})
        if (editor)
            editor->hide();
}

bool CListCtrlParam::IsEditableColumn(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columns.size()) &&
           m_columns[static_cast<std::size_t>(column)].editable == 1;
}

void CListCtrlParam::HandleCurrentCell()
{
    if (m_currentColumn < 0 || m_currentColumn >= static_cast<int>(m_columns.size()))
    {
        // A list with fewer descriptions than header columns: nothing to edit there.
        Journal::CGlobalLog::writeLog(kSource, __LINE__, "CListCtrlParam::HandleCurrentCell", nsCLog::WARNING,
                                      "No description for column " + std::to_string(m_currentColumn));
        return;
    }
    const CParamColumn& column = m_columns[static_cast<std::size_t>(m_currentColumn)];
    // An editable column of another kind than the three below opens nothing, and a kClickable
    // column is reported only when it is not editable.
    if (column.editable == 1)
    {
        switch (column.editKind)
        {
        case kText:
            return OpenEditorOver(m_textEditor, kText);
        case kInteger:
            return OpenEditorOver(m_integerEditor, kInteger);
        case kFloat:
            return OpenEditorOver(m_floatEditor, kFloat);
        default:
            return;
        }
    }
    if (column.editKind == kClickable)
        emit Notify(ParamListNotify::kCellClicked, m_currentRow, m_currentColumn);
}

// Walks the cells in reading order (direction +1) or backwards (-1), over row ends and the
// list's ends, to the next cell of an editable column; false when no column is editable.
bool CListCtrlParam::MoveToNextEditable(int direction)
{
    const int columns = columnCount();
    const int rows = rowCount();
    if (columns <= 0 || rows <= 0)
        return false;
    // Rows may have been removed since the current row was set, so the start is brought back into
    // range.
    int row = std::clamp(m_currentRow, 0, rows - 1);
    int column = m_currentColumn;
    // The bound visits each cell at most once, the starting one last. With 3 columns, 2 rows and
    // only column 1 editable, going forward from row 1, column 1 passes (1, 2) and (0, 0) and
    // stops at (0, 1).
    for (int visited = 0; visited < columns * rows; ++visited)
    {
        column += direction;
        if (column >= columns)
        {
            column = 0;
            row = row + 1 >= rows ? 0 : row + 1;
        }
        else if (column < 0)
        {
            column = columns - 1;
            row = row - 1 < 0 ? rows - 1 : row - 1;
        }
        if (IsEditableColumn(column))
        {
            m_currentRow = row;
            m_currentColumn = column;
            return true;
        }
    }
    return false;
}

void CListCtrlParam::VerifyScrollPos()
{
    scrollTo(model()->index(m_currentRow, std::max(m_currentColumn, 0)), QAbstractItemView::EnsureVisible);
}

bool CListCtrlParam::HandleKey(const QKeyEvent& key)
{
    // True means the key is used up; false leaves it to the editor, the list or the dialog.
    const int rows = rowCount();
    switch (key.key())
    {
    case Qt::Key_Escape:
        if (!m_bEnterAndEscapeEdit)
            return false;
        // The typed text is discarded, also when a scroll has hidden the editor. The key is used
        // up even when no edit was pending.
        if (QLineEdit* editor = PendingEditor())
            editor->hide();
        m_editPending = false;
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (rows <= 0)
            return false;
        // The commit needs the old row, so it comes before the step. The column is kept, and the
        // row wraps: Down on the last row goes to 0.
        OnSetText();
        if (key.key() == Qt::Key_Down)
            m_currentRow = m_currentRow + 1 >= rows ? 0 : m_currentRow + 1;
        else
            m_currentRow = m_currentRow - 1 < 0 ? rows - 1 : m_currentRow - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_bEnterAndEscapeEdit)
            return false;
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    {
        // The edit is committed even when no editable column exists to walk to; the key is then
        // used up without a move.
        OnSetText();
        const bool backwards = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
        if (!MoveToNextEditable(backwards ? -1 : +1))
            return true;
        break;
    }
    default:
        return false;
    }
    // Scrolling comes before opening: a vertical scroll hides the editors and may drop the pending
    // edit, which would close an editor opened first.
    VerifyScrollPos();
    HandleCurrentCell();
    return true;
}

bool CListCtrlParam::event(QEvent* event)
{
    // Tab and Shift+Tab walk the cells rather than the dialog's focus chain.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QTableWidget::event(event);
}

bool CListCtrlParam::eventFilter(QObject* watched, QEvent* event)
{
    // While an editor is open it has the focus, so its keys are caught here. Returning false
    // passes ordinary typing on to it, Left and Right included.
    if (event->type() == QEvent::KeyPress &&
        (watched == m_textEditor || watched == m_floatEditor || watched == m_integerEditor))
        return HandleKey(static_cast<const QKeyEvent&>(*event));
    return QTableWidget::eventFilter(watched, event);
}

void CListCtrlParam::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    // A press elsewhere must not leave an older row ready to be dragged.
    m_pressRow = -1;
    // Only the first column selects the row; the others are edited on the button's release.
    if (!hit.isValid() || hit.column() != 0)
        return event->accept();
    if (event->button() == Qt::LeftButton)
    {
        m_pressRow = hit.row();
        m_pressPoint = event->position().toPoint();
    }
    QTableWidget::mousePressEvent(event);
}

void CListCtrlParam::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint mouse = event->position().toPoint();
    // The minimum distance keeps a slightly shaky click from turning into a drag. The drag takes
    // the row that was pressed, since the mouse may already be over the next one.
    if (!m_dragging && m_bDragEnabled && m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (mouse - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag(m_pressRow, mouse);
    if (m_dragging)
    {
        m_dragImage->move(mouse - m_dragHotSpot);
        // Off the rows the last drop row stays in force, so releasing in the empty area below
        // still drops there.
        const QModelIndex over = indexAt(mouse);
        if (over.isValid())
            SetDropRow(over.row());
        return event->accept();
    }
    QTableWidget::mouseMoveEvent(event);
}

void CListCtrlParam::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressRow = -1;
    if (m_dragging)
        EndDrag();
    // The pending text goes into the old cell before the current cell changes. The hit is looked
    // up only afterwards, so it reflects whatever the owner's handlers did to the rows.
    OnSetText();
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid())
    {
        m_currentRow = hit.row();
        m_currentColumn = hit.column();
        HideEditors();
        HandleCurrentCell();
    }
    QTableWidget::mouseReleaseEvent(event);
}

void CListCtrlParam::BeginDrag(int row, const QPoint& mouse)
{
    m_dragSourceRow = row;
    QRect rowRect = visualRect(model()->index(row, 0));
    rowRect.setRight(viewport()->width());
    if (!m_dragImage)
        m_dragImage = new QLabel(viewport());
    // The picture is taken before m_dragging is set, because m_dropRow still holds its earlier
    // value, at first 0, and the delegate would paint that row highlighted.
    m_dragImage->setPixmap(viewport()->grab(rowRect));
    m_dragImage->resize(rowRect.size());
    // The grip point inside the row keeps the picture from jumping: a row at (0, 40) pressed at
    // (5, 47) gives (5, 7), so a mouse at (20, 90) puts the picture at (15, 83).
    m_dragHotSpot = mouse - rowRect.topLeft();
    m_dragImage->move(rowRect.topLeft());
    m_dragImage->show();
    m_dragging = true;
    m_dropRow = -1;
}

void CListCtrlParam::EndDrag()
{
    // The drop row is saved before it is reset, and the drag is fully over before the owner hears
    // of it, so a handler that rearranges rows works on a list no longer in drag state.
    const int dropRow = m_dropRow;
    SetDropRow(-1);
    delete m_dragImage;
    m_dragImage = nullptr;
    m_dragging = false;
    viewport()->update();
    // A row released on itself, or before any row was reached, is not reported.
    if (m_dragSourceRow >= 0 && dropRow >= 0 && m_dragSourceRow != dropRow)
        emit Notify(ParamListNotify::kRowDropped, m_dragSourceRow, dropRow);
}

void CListCtrlParam::SetDropRow(int row)
{
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    // Both the old and the new drop row change colour, so the whole viewport is repainted, but
    // only when the row really changed.
    viewport()->update();
}

void CListCtrlParam::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    if (m_nResizingColumn < 0 || m_nResizingColumn >= columnCount())
        return;
    int others = 0;
    for (int column = 0; column < columnCount(); ++column)
        if (column != m_nResizingColumn)
            others += columnWidth(column);
    // With a viewport of 500 and other columns of 320 together, 180 is left. A minimum of 150 lets
    // the column take it; a minimum of 200 leaves its width as it was. Without a minimum it may
    // shrink to 0.
    const int left = viewport()->width() - others;
    if (m_nMinResizedWidth <= 0 || left >= m_nMinResizedWidth)
        setColumnWidth(m_nResizingColumn, std::max(0, left));
}

void CListCtrlParam::scrollContentsBy(int dx, int dy)
{
    if (dy != 0)
    {
        // A vertical scroll moves the cell away from under its editor. With m_bKeepScrolledEdit
        // the pending flag survives, so OnSetText can still commit the hidden text; a purely
        // sideways scroll leaves the edit alone.
        HideEditors();
        if (!m_bKeepScrolledEdit)
            m_editPending = false;
    }
    QTableWidget::scrollContentsBy(dx, dy);
}
