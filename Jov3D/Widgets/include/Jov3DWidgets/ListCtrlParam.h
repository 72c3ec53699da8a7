#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTableWidget>

#include <vector>

class CNumericEdit;
class QLabel;
class QLineEdit;

// A list whose columns are described by one text ("caption,width,alignment,editable,kind;..."):
// a click on an editable cell opens an in-place editor over it (text, whole or decimal number),
// Tab, Shift+Tab, Enter and the arrows walk from cell to cell, and rows can be dragged. The
// owner hears of every step through Notify with the codes of ControlNotify (10001 to 10004).
class CListCtrlParam : public QTableWidget
{
    Q_OBJECT

public:
    enum EditKind
    {
        kText = 0,
        kInteger = 1,
        kFloat = 2,
        kClickable = 5, // read-only, clicks are reported
    };
    static constexpr int kEditorId = 1001;

    struct CParamColumn
    {
        int editKind = kText;
        int editable = 0;
        int width = 100;
    };

    explicit CListCtrlParam(QWidget* parent = nullptr);
    ~CListCtrlParam() override;

    // Replaces every column; true when at least one column was made.
    int SetColumnHeader(const QString& spec);
    const std::vector<CParamColumn>& Columns() const { return m_columns; }

    // A cell's text, aligned as its column; rows are added with setRowCount or insertRow.
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;

    // A row drawn grey in every column, editable or not; none here.
    virtual bool IsRowGreyed(int) const { return false; }

    int CurrentEditRow() const { return m_currentRow; }
    int CurrentEditColumn() const { return m_currentColumn; }
    // The open in-place editor, or null.
    QLineEdit* OpenEditor() const;
    // Rows within the drag: the drop row is -1 until the mouse is over a row.
    bool IsDragging() const { return m_dragging; }
    int DropRow() const { return m_dropRow; }

    bool m_bDragEnabled = false;
    // The column that takes the width left over when the list is resized.
    int m_nResizingColumn = 0;

signals:
    // code: ControlNotify::kBeginCellEdit ... kRowDropped; the two values as the code says.
    void Notify(int code, int first, int second);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool HandleKey(const QKeyEvent& key);
    void OnEditTextString();
    void OnEditFloat();
    void OnEditInteger();
    void OpenEditorOver(QLineEdit*& editor, int kind);
    void OnSetText();
    QLineEdit* EditorOfKind(int kind) const;
    void HideEditors();
    void HandleCurrentCell();
    bool IsEditableColumn(int column) const;
    bool MoveToNextEditable(int direction);
    void VerifyScrollPos();
    void BeginDrag(int row, const QPoint& mouse);
    void EndDrag();
    void SetDropRow(int row);

    QLineEdit* m_textEditor = nullptr;
    QLineEdit* m_floatEditor = nullptr;
    QLineEdit* m_integerEditor = nullptr;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    bool m_dragging = false;
    int m_dragSourceRow = 0;
    int m_dropRow = 0;
    QPoint m_dragHotSpot;
    QPoint m_pressPoint;
    int m_pressRow = -1;
    QLabel* m_dragImage = nullptr;
    std::vector<CParamColumn> m_columns;
    std::vector<Qt::Alignment> m_alignments;
};
