#include <DialogWidgets/ParameterLists.h>

#include <Framework/NumberText.h>
#include <Services/LanguageLibrary.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <charconv>

namespace
{
// Editable columns on the window colour, read-only ones on the grey-text colour, the drop row
// highlighted while a row is dragged over it.
class ParamCellDelegate : public QStyledItemDelegate
{
public:
    explicit ParamCellDelegate(CListCtrlParam* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_list->IsDragging() && index.row() == m_list->DropRow())
        {
            option->backgroundBrush = option->palette.brush(QPalette::Highlight);
            return;
        }
        const auto& columns = m_list->Columns();
        if (index.column() < 0 || index.column() >= static_cast<int>(columns.size()))
            return;
        option->backgroundBrush = columns[static_cast<std::size_t>(index.column())].IsEditable()
                                      ? option->palette.brush(QPalette::Base)
                                      : option->palette.brush(QPalette::Disabled, QPalette::Text);
    }

private:
    const CListCtrlParam* m_list;
};

Qt::Alignment AlignmentOf(int32_t code)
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

// The widest a column is made: a width read from a description is a plain number.
constexpr int32_t kMaxColumnWidth = 4096;

float CellFloat(const QString& text) { return static_cast<float>(LeadingNumber(text.toStdString())); }
} // namespace

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.eE ]*")), this));
}

CListCtrlParam::CListCtrlParam(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setItemDelegate(new ParamCellDelegate(this));
    // A column being resized first takes the edit in progress.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { OnSetText(); });
}

CListCtrlParam::~CListCtrlParam() = default;

int CListCtrlParam::SetColumnHeader(const std::string& description)
{
    DeleteAllColumns();
    for (const ParamColumnDescription& described : ParseParamColumns(description))
    {
        const int index = columnCount();
        insertColumn(index);
        auto* header = new QTableWidgetItem(QString::fromStdString(described.caption));
        header->setTextAlignment(AlignmentOf(described.alignment));
        setHorizontalHeaderItem(index, header);
        setColumnWidth(index, std::clamp(described.width, 0, kMaxColumnWidth));
        m_columns.push_back(described);
    }
    return m_columns.empty() ? 0 : 1;
}

int CListCtrlParam::SetColumnHeader(int32_t textNumber)
{
    return SetColumnHeader(LanguageLibrary::GetText(textNumber));
}

int CListCtrlParam::DeleteAllColumns()
{
    HideEditors();
    m_editPending = false;
    setColumnCount(0);
    m_columns.clear();
    return 1;
}

void CListCtrlParam::DeleteEditCtrls()
{
    delete m_textEditor;
    m_textEditor = nullptr;
    delete m_numberEditor;
    m_numberEditor = nullptr;
    m_editPending = false;
}

QLineEdit* CListCtrlParam::PendingEditor() const
{
    if (!m_editPending || m_currentColumn < 0 || m_currentColumn >= static_cast<int>(m_columns.size()))
        return nullptr;
    switch (m_columns[static_cast<std::size_t>(m_currentColumn)].editKind)
    {
    case ParamEditKind::Text:
        return m_textEditor;
    case ParamEditKind::Number:
        return m_numberEditor;
    default:
        return nullptr;
    }
}

void CListCtrlParam::OnSetText()
{
    QLineEdit* editor = PendingEditor();
    if (!editor)
        return;
    const std::string typed = editor->text().toStdString();
    editor->hide();
    m_editPending = false;
    const bool numeric = m_columns[static_cast<std::size_t>(m_currentColumn)].editKind == ParamEditKind::Number;
    const std::string text = numeric ? NumericCellText(typed) : TrimmedCellText(typed);
    if (!text.empty())
        SetItemText(m_currentRow, m_currentColumn, QString::fromStdString(text));
}

void CListCtrlParam::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
    {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (column < static_cast<int>(m_columns.size()))
            cell->setTextAlignment(AlignmentOf(m_columns[static_cast<std::size_t>(column)].alignment));
        setItem(row, column, cell);
    }
    cell->setData(kExactValueRole, QVariant());
    cell->setText(text);
}

QString CListCtrlParam::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool CListCtrlParam::IsEditableColumn(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columns.size()) &&
           m_columns[static_cast<std::size_t>(column)].IsEditable();
}

void CListCtrlParam::OpenCurrentEditor()
{
    if (!IsEditableColumn(m_currentColumn))
        return;
    switch (m_columns[static_cast<std::size_t>(m_currentColumn)].editKind)
    {
    case ParamEditKind::Text:
        return OpenEditor(m_textEditor, false);
    case ParamEditKind::Number:
    {
        QLineEdit* editor = m_numberEditor;
        OpenEditor(editor, true);
        m_numberEditor = static_cast<CNumericEdit*>(editor);
        return;
    }
    default:
        return;
    }
}

void CListCtrlParam::OpenEditor(QLineEdit*& editor, bool numeric)
{
    if (!editor)
    {
        editor = numeric ? new CNumericEdit(viewport()) : new QLineEdit(viewport());
        editor->setObjectName(QString::number(kEditorId));
        editor->setFont(font());
        editor->setFrame(false);
        editor->installEventFilter(this);
    }
    editor->setGeometry(visualRect(model()->index(m_currentRow, m_currentColumn)));
    editor->show();
    editor->setText(GetItemText(m_currentRow, m_currentColumn));
    editor->selectAll();
    editor->setFocus();
    m_editPending = true;
    QLineEdit* other = numeric ? m_textEditor : static_cast<QLineEdit*>(m_numberEditor);
    if (other && other != editor)
        other->hide();
}

void CListCtrlParam::HideEditors()
{
    if (m_textEditor)
        m_textEditor->hide();
    if (m_numberEditor)
        m_numberEditor->hide();
}

bool CListCtrlParam::HandleKey(const QKeyEvent& key)
{
    const int rows = rowCount();
    switch (key.key())
    {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (rows <= 0)
            return false;
        OnSetText();
        m_currentRow = StepRow(m_currentRow, rows, key.key() == Qt::Key_Down ? +1 : -1);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    {
        OnSetText();
        const bool backwards = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
        int row = std::clamp(m_currentRow, 0, std::max(rows - 1, 0));
        int column = m_currentColumn;
        if (StepToEditableCell(m_columns, rows, backwards ? -1 : +1, row, column))
        {
            m_currentRow = row;
            m_currentColumn = column;
        }
        break;
    }
    default:
        return false;
    }
    if (m_currentRow >= 0 && m_currentRow < rows)
        scrollTo(model()->index(m_currentRow, std::max(m_currentColumn, 0)), QAbstractItemView::EnsureVisible);
    OpenCurrentEditor();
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
    if (event->type() == QEvent::KeyPress && (watched == m_textEditor || watched == m_numberEditor))
        return HandleKey(static_cast<const QKeyEvent&>(*event));
    return QTableWidget::eventFilter(watched, event);
}

void CListCtrlParam::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    m_pressRow = -1;
    // Rows are selected and dragged by their first column only.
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
    if (!m_dragging && m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (mouse - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag(m_pressRow, mouse);
    if (m_dragging)
    {
        m_dragImage->move(mouse - m_dragOffset);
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
    OnSetText();
    const QModelIndex hit = indexAt(event->position().toPoint());
    m_currentRow = hit.isValid() ? hit.row() : -1;
    if (hit.isValid())
    {
        m_currentColumn = hit.column();
        OpenCurrentEditor();
    }
    QTableWidget::mouseReleaseEvent(event);
}

void CListCtrlParam::BeginDrag(int row, const QPoint& mouse)
{
    m_draggedRow = row;
    QRect rowRect = visualRect(model()->index(row, 0));
    rowRect.setRight(viewport()->width());
    if (!m_dragImage)
        m_dragImage = new QLabel(viewport());
    m_dragImage->setPixmap(viewport()->grab(rowRect));
    m_dragImage->resize(rowRect.size());
    m_dragOffset = mouse - rowRect.topLeft();
    m_dragImage->move(rowRect.topLeft());
    m_dragImage->show();
    m_dragging = true;
    m_dropRow = -1;
}

void CListCtrlParam::EndDrag()
{
    const int drop = m_dropRow;
    SetDropRow(-1);
    delete m_dragImage;
    m_dragImage = nullptr;
    m_dragging = false;
    RowMove move;
    if (!DroppedRowMove(m_draggedRow, drop, rowCount(), move))
        return;
    // The cells move whole, with any value kept beside their texts.
    insertRow(move.insertAt);
    for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = takeItem(move.source, column))
            setItem(move.insertAt, column, cell);
    removeRow(move.source);
}

void CListCtrlParam::SetDropRow(int row)
{
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    viewport()->repaint();
}

void CListCtrlParam::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    std::vector<int32_t> widths;
    for (int column = 0; column < columnCount(); ++column)
        widths.push_back(columnWidth(column));
    const int32_t width = ResizingColumnWidth(viewport()->width(), widths, m_resizingColumn);
    if (width >= 0)
        setColumnWidth(m_resizingColumn, width);
}

void CListCtrlParam::scrollContentsBy(int dx, int dy)
{
    // Hidden, not committed: the edit stays pending for the next click, key or column change.
    if (dy != 0)
        HideEditors();
    QTableWidget::scrollContentsBy(dx, dy);
}

void CListCtrlControlPoint::SetDataPI(const CControlPointArray& points)
{
    DeleteEditCtrls();
    setRowCount(0);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const auto row = static_cast<int>(i);
        insertRow(row);
        const CControlPointItem& point = points[i];
        SetItemText(row, 0, QString::fromStdString(ControlPointIndexText(point.GetIndex())));
        const double values[] = {point.GetX(), point.GetY(), point.GetWeight()};
        for (int column = 1; column <= 3; ++column)
        {
            SetItemText(row, column, QString::fromStdString(ControlPointValueText(values[column - 1])));
            if (QTableWidgetItem* cell = item(row, column))
                cell->setData(kExactValueRole, values[column - 1]);
        }
    }
}

bool CListCtrlControlPoint::GetDataPI(CControlPointArray& points) const
{
    points.clear();
    bool allRead = true;
    for (int row = 0; row < rowCount(); ++row)
    {
        double values[3] = {};
        for (int column = 1; column <= 3; ++column)
        {
            const QTableWidgetItem* cell = item(row, column);
            const QVariant kept = cell ? cell->data(kExactValueRole) : QVariant();
            const double exact = kept.isValid() ? kept.toDouble() : 0.0;
            allRead = ReadControlPointCell(GetItemText(row, column).toStdString(), kept.isValid() ? &exact : nullptr,
                                           values[column - 1]) &&
                      allRead;
        }
        points.emplace_back(row, values[0], values[1], values[2]);
    }
    return allRead;
}

QString FloatCellText(float value)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, static_cast<int>(written.ptr - digits));
}

void CListCtrlParamItems::WriteRow(int row, const CParamItem& item)
{
    SetItemText(row, 0, QString::fromStdString(item.GetName()));
    SetItemText(row, 1, QString::fromStdString(item.GetDescription()));
    SetItemText(row, 2, FloatCellText(item.GetDefaultValue()));
    SetItemText(row, 3, FloatCellText(item.GetCurrentValue()));
}

void CListCtrlParamItems::SetDataPI(const CParamItemArray& items)
{
    DeleteEditCtrls();
    setRowCount(0);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        insertRow(static_cast<int>(i));
        WriteRow(static_cast<int>(i), items[i]);
    }
}

void CListCtrlParamItems::GetDataPI(CParamItemArray& items) const
{
    items.clear();
    for (int row = 0; row < rowCount(); ++row)
    {
        const std::string name = TrimmedCellText(GetItemText(row, 0).toStdString());
        if (name.empty())
            continue;
        CParamItem item;
        item.SetName(name);
        item.SetDescription(GetItemText(row, 1).toStdString());
        item.SetDefaultValue(CellFloat(GetItemText(row, 2)));
        item.SetCurrentValue(CellFloat(GetItemText(row, 3)));
        items.push_back(item);
    }
}

CListCtrlParamDefinition::CListCtrlParamDefinition(QWidget* parent) : CListCtrlParamItems(parent)
{
    connect(this, &QTableWidget::itemChanged, this, [this] { KeepBlankLastRow(); });
}

void CListCtrlParamDefinition::SetDataPI(const CParamItemArray& items)
{
    CListCtrlParamItems::SetDataPI(items);
    KeepBlankLastRow();
}

void CListCtrlParamDefinition::KeepBlankLastRow()
{
    const int rows = rowCount();
    if (rows == 0 || !GetItemText(rows - 1, 0).trimmed().isEmpty())
        insertRow(rows);
}
