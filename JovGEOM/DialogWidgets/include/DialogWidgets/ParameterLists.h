#pragma once

#include <Dialogs/ControlPoints.h>
#include <Dialogs/ParameterList.h>
#include <Formulas/CParamItem.h>

#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;

// The number editor laid over a cell: right-aligned, letting through what a number is written
// with (digits, signs, the point, exponents and blanks).
class CNumericEdit : public QLineEdit
{
public:
    explicit CNumericEdit(QWidget* parent);
};

// A table whose columns are declared by one description (ParseParamColumns): a click on a cell
// of an editable column opens a text or number editor over it, Up, Down, Tab and Shift+Tab walk
// the cells and open the next editor, rows are selected and dragged by their first column, and
// read-only columns are shaded. Every value is a cell text; OnSetText commits the open edit.
class CListCtrlParam : public QTableWidget
{
public:
    static constexpr int kEditorId = 1001;

    explicit CListCtrlParam(QWidget* parent = nullptr);
    ~CListCtrlParam() override;

    // Replaces every column; 1 when at least one column was made.
    int SetColumnHeader(const std::string& description);
    // The same with the description of a numbered text.
    int SetColumnHeader(int32_t textNumber);
    int DeleteAllColumns();
    int GetColumnCount() const { return columnCount(); }
    const std::vector<ParamColumnDescription>& Columns() const { return m_columns; }
    void SetGridLines(bool on) { setShowGrid(on); }
    void SetResizingColumn(int column) { m_resizingColumn = column; }
    // Destroys both editors; they are made again when next needed (an open edit is dropped).
    void DeleteEditCtrls();
    // Commits the open edit, shown or hidden by a scroll, into its cell.
    void OnSetText();

    // A cell's text, aligned as its column; a cell of a row that does not exist is left alone.
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;

    int CurrentRow() const { return m_currentRow; }
    int CurrentColumn() const { return m_currentColumn; }
    bool IsEditPending() const { return m_editPending; }
    // The editor of the pending edit, or null.
    QLineEdit* PendingEditor() const;
    bool IsDragging() const { return m_dragging; }
    int DropRow() const { return m_dropRow; }

protected:
    // The value kept with a cell's text (Qt::UserRole): set by the lists that show rounded
    // texts, dropped whenever the cell's text is set.
    static constexpr int kExactValueRole = Qt::UserRole + 1;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool HandleKey(const QKeyEvent& key);
    void OpenCurrentEditor();
    void OpenEditor(QLineEdit*& editor, bool numeric);
    void HideEditors();
    bool IsEditableColumn(int column) const;
    void BeginDrag(int row, const QPoint& mouse);
    void EndDrag();
    void SetDropRow(int row);

    std::vector<ParamColumnDescription> m_columns;
    QLineEdit* m_textEditor = nullptr;
    CNumericEdit* m_numberEditor = nullptr;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    bool m_editPending = false;
    int m_resizingColumn = -1;
    // Row drag: the row pressed in the first column, the dragged row and the row under it.
    int m_pressRow = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
    int m_draggedRow = -1;
    int m_dropRow = -1;
    QLabel* m_dragImage = nullptr;
    QPoint m_dragOffset;
};

// The control points of a NURBS curve, one row each: 0 the number, 1 x, 2 y, 3 weight (the
// columns are declared by the user of the list).
class CListCtrlControlPoint : public CListCtrlParam
{
public:
    using CListCtrlParam::CListCtrlParam;
    // Replaces every row by the points, in order ("%3d" and "%.3lf").
    void SetDataPI(const CControlPointArray& points);
    // The rows in order as points numbered from 0 by row. A cell left as it was shown gives its
    // point's value whole; false when some cell does not read as a number (it gives 0).
    bool GetDataPI(CControlPointArray& points) const;
};

// The parameter lists of the parameter dialogs: one row per item, 0 the name, 1 the description,
// 2 the default value, 3 the current value (values as the shortest text that reads back as the
// same float).
class CListCtrlParamItems : public CListCtrlParam
{
public:
    using CListCtrlParam::CListCtrlParam;
    void SetDataPI(const CParamItemArray& items);
    // The rows in order; rows without a name are left out.
    void GetDataPI(CParamItemArray& items) const;

protected:
    void WriteRow(int row, const CParamItem& item);
};

// The definition list also keeps a blank last row, in which a new parameter is entered.
class CListCtrlParamDefinition : public CListCtrlParamItems
{
public:
    explicit CListCtrlParamDefinition(QWidget* parent = nullptr);
    void SetDataPI(const CParamItemArray& items);

private:
    void KeepBlankLastRow();
};

class CListCtrlParamValue : public CListCtrlParamItems
{
public:
    using CListCtrlParamItems::CListCtrlParamItems;
};

// The shortest text of a float that reads back as the same float.
QString FloatCellText(float value);
