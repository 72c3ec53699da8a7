#pragma once

#include <ParamWidgets/ParamListNotify.h>

#include <QPoint>
#include <QString>
#include <QTableWidget>

#include <vector>

class QLabel;
class QLineEdit;

// A list whose columns are described by one text ("caption,width,alignment,editable,kind;..."):
// a click on an editable cell opens an in-place editor over it (text, whole or decimal number),
// Tab, Shift+Tab, the arrows (and, where the owner lets them, Enter) walk from cell to cell, and
// rows are selected and dragged by their first column. The owner hears of every step through
// Notify with the codes of ParamListNotify.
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
        int alignment = 0; // 1 centred, 2 right, any other left
    };

    explicit CListCtrlParam(QWidget* parent = nullptr);
    ~CListCtrlParam() override;

    // Replaces every column; true when at least one column was made. Empty parts are dropped at
    // both levels, so an empty field moves the following ones forward; numbers are read as
    // leading whole numbers, and missing fields take their defaults.
    int SetColumnHeader(const QString& description);
    int DeleteAllColumns();
    const std::vector<CParamColumn>& Columns() const { return m_columns; }

    // A cell's text, aligned as its column; a cell of a row that does not exist is left alone.
    // Setting the text drops the value kept beside it (kExactValueRole).
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;

    // A row drawn grey in every column, editable or not; none here.
    virtual bool IsRowGreyed(int) const { return false; }

    int CurrentEditRow() const { return m_currentRow; }
    int CurrentEditColumn() const { return m_currentColumn; }
    // The open, visible in-place editor, or null.
    QLineEdit* OpenEditor() const;
    // The editor of the edit not yet committed, shown or hidden by a scroll; null when none is.
    QLineEdit* PendingEditor() const;
    bool IsEditPending() const { return PendingEditor() != nullptr; }
    // Commits the pending edit into its cell (an empty text leaves the cell as it was).
    void OnSetText();
    // Destroys the editors; they are made again when next needed (an open edit is dropped).
    void DeleteEditCtrls();
    // Rows within the drag: the drop row is -1 until the mouse is over a row.
    bool IsDragging() const { return m_dragging; }
    int DropRow() const { return m_dropRow; }

    bool m_bDragEnabled = false;
    // The column that takes the width left over when the list is resized (-1 for none), when that
    // is at least m_nMinResizedWidth.
    int m_nResizingColumn = 0;
    int m_nMinResizedWidth = 0;
    // Enter walks like Tab and Escape drops the edit; else both keys are the dialog's.
    bool m_bEnterAndEscapeEdit = true;
    // An edit hidden by scrolling stays pending and is committed by the next click or key; else
    // scrolling drops it.
    bool m_bKeepScrolledEdit = false;
    // The number editors let through every character a number is written with, for an owner that
    // reads the text itself (CNumericEdit::SetFreeNumberText); else they filter each key.
    bool m_bFreeNumberText = false;

signals:
    // code: ParamListNotify::kBeginCellEdit ... kRowDropped; the two values as the code says.
    void Notify(int code, int first, int second);

protected:
    // A value kept beside a cell's text by lists that show rounded texts.
    static constexpr int kExactValueRole = Qt::UserRole + 1;

    // The text an edit of a column of kind leaves in its cell: typed trimmed, a decimal number
    // with one decimal ("%.1f"; a text that is no number reads as 0). Empty leaves the cell alone.
    virtual QString CommittedText(int kind, const QString& typed) const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool HandleKey(const QKeyEvent& key);
    void OpenEditorOver(QLineEdit*& editor, int kind);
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
    bool m_editPending = false;
    bool m_dragging = false;
    int m_dragSourceRow = 0;
    int m_dropRow = 0;
    QPoint m_dragHotSpot;
    QPoint m_pressPoint;
    int m_pressRow = -1;
    QLabel* m_dragImage = nullptr;
    std::vector<CParamColumn> m_columns;
};
