/*
 * Editable tables for control points and parameters, filled from arrays by SetDataPI and read back
 * by GetDataPI. Filling closes open editors, empties the table and writes one row per item;
 * reading rebuilds the array from the cells, so row order, including rows moved by dragging,
 * becomes item order. Control points keep their exact double beside the displayed text, while
 * parameter values are read from the text alone. The definition list also keeps a blank last row
 * for typing in a new parameter.
 */
#include <DialogWidgets/ParameterLists.h>

#include <Framework/NumberText.h>
#include <Services/LanguageLibrary.h>

#include <charconv>

namespace
{
float CellFloat(const QString& text) { return static_cast<float>(LeadingNumber(text.toStdString())); }

// The resizing column keeps its width unless more than this is left for it.
constexpr int kMinResizedWidth = 91;
} // namespace

CGeomListCtrlParam::CGeomListCtrlParam(QWidget* parent) : CListCtrlParam(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bDragEnabled = true;
    // No column is chosen yet; the dialogs pick one with SetResizingColumn.
    m_nResizingColumn = -1;
    m_nMinResizedWidth = kMinResizedWidth;
    m_bEnterAndEscapeEdit = false;
    m_bKeepScrolledEdit = true;
    m_bFreeNumberText = true;
    connect(this, &CListCtrlParam::Notify, this, [this](int code, int first, int second) {
        if (code == ParamListNotify::kRowDropped)
            MoveDroppedRow(first, second);
    });
}

int CGeomListCtrlParam::SetColumnHeader(const std::string& description)
{
    return CListCtrlParam::SetColumnHeader(QString::fromStdString(description));
}

int CGeomListCtrlParam::SetColumnHeader(int32_t textNumber)
{
    return SetColumnHeader(LanguageLibrary::GetText(textNumber));
}

QString CGeomListCtrlParam::CommittedText(int kind, const QString& typed) const
{
    const std::string text = typed.toStdString();
    // Only number columns are rewritten as numbers; other text is just trimmed.
    return QString::fromStdString(kind == kFloat ? NumericCellText(text) : TrimmedCellText(text));
}

void CGeomListCtrlParam::MoveDroppedRow(int dragged, int drop)
{
    RowMove move;
    if (!DroppedRowMove(dragged, drop, rowCount(), move))
        return;
    // The cells move whole, with any value kept beside their texts.
    insertRow(move.insertAt);
    for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = takeItem(move.source, column))
            setItem(move.insertAt, column, cell);
    removeRow(move.source);
}

void CListCtrlControlPoint::SetDataPI(const CControlPointArray& points)
{
    // Editors are closed while the cells they belong to still exist.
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
            // The exact value is attached after the text, when the cell item has been set up, and
            // GetDataPI picks it up under the same role.
            if (QTableWidgetItem* cell = item(row, column))
                cell->setData(kExactValueRole, values[column - 1]);
        }
    }
}

// Reads every row even after a failure; false means that at least one cell could not be read.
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
            // The call stands left of && on purpose: the other way round, one failure would
            // short-circuit the rest and leave their values at 0. A cell without a kept value
            // passes null instead of a pointer.
            allRead = ReadControlPointCell(GetItemText(row, column).toStdString(), kept.isValid() ? &exact : nullptr,
                                           values[column - 1]) &&
                      allRead;
        }
        // The row number becomes the index, so points are renumbered from 0 after rows have been
        // moved.
        points.emplace_back(row, values[0], values[1], values[2]);
    }
    return allRead;
}

QString FloatCellText(float value)
{
    char digits[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes 0.1. It adds no terminating zero, hence the explicit length below.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, static_cast<int>(written.ptr - digits));
}

void CListCtrlParamItems::WriteRow(int row, const CParamItem& item)
{
    // This column order must match the one GetDataPI reads.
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
        // Rows without a name are dropped, whatever their other cells hold, so the blank last row
        // of the definition list never becomes an item.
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
    // Writes by the program raise this signal too. A blank row added while SetDataPI is still
    // filling is pushed down by the next insertRow.
    connect(this, &QTableWidget::itemChanged, this, [this] { KeepBlankLastRow(); });
}

void CListCtrlParamDefinition::SetDataPI(const CParamItemArray& items)
{
    CListCtrlParamItems::SetDataPI(items);
    // An empty array writes no cell and raises no signal, so the blank row is ensured here.
    KeepBlankLastRow();
}

void CListCtrlParamDefinition::KeepBlankLastRow()
{
    const int rows = rowCount();
    // Only the name decides whether the last row is blank. The inserted row has no cell items, so
    // it does not raise itemChanged again.
    if (rows == 0 || !GetItemText(rows - 1, 0).trimmed().isEmpty())
        insertRow(rows);
}
