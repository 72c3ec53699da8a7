#pragma once

#include <QAbstractScrollArea>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QAction;

// A read-only console: a program's output kept as UTF-8 bytes in one buffer with the start of
// each line beside it, and only the lines in sight laid out when painted. Appending costs a copy
// and a scan for line feeds, whatever the length of the output; carriage returns never show.
// Text is selected by dragging the mouse over characters, copied with Ctrl+C or the context
// menu's Copy, and scrolled with PgUp/PgDn, Home/End and the arrows.
class CConsoleView : public QAbstractScrollArea
{
public:
    // Space left of the text, in pixels.
    static constexpr int kTextMargin = 4;

    explicit CConsoleView(QWidget* parent = nullptr);
    ~CConsoleView() override;

    // Output as it comes: a line, a character or a "\r\n" may be cut between two calls.
    void AppendBytes(std::string_view utf8);
    // The text on a line of its own after what is shown, as a text control's paragraph.
    void appendPlainText(const QString& text);
    void setPlainText(const QString& text);
    void clear();

    QString toPlainText() const;
    // Lines as a text control counts its blocks: one more than the line feeds.
    std::size_t LineCount() const { return m_lineStarts.size(); }
    int LineHeight() const;

    QString SelectedText() const;
    void selectAll();
    void copy();
    bool HasSelection() const { return m_anchor != m_cursor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct ShownLine;

    std::size_t LineStart(std::size_t line) const { return m_lineStarts[line]; }
    // The end of the line's text, its line feed excluded.
    std::size_t LineEnd(std::size_t line) const;
    ShownLine Shown(std::size_t line) const;
    // The offset in the text under a point of the viewport (the nearest character boundary).
    std::size_t OffsetAt(const QPoint& point) const;
    int VisibleLines() const;
    void UpdateScrollBars();
    void ScrollToEnd();
    void SelectionChanged();

    std::string m_text;
    std::vector<std::size_t> m_lineStarts{0};
    // The longest line in bytes sets the width the view scrolls over.
    std::size_t m_longestLine = 0;
    std::size_t m_longestBytes = 0;
    int m_contentWidth = 0;
    bool m_widthKnown = true;
    // The selection runs from anchor to cursor, offsets in the text.
    std::size_t m_anchor = 0;
    std::size_t m_cursor = 0;
    bool m_selecting = false;
    QAction* m_copyAction;
    QAction* m_selectAllAction;
};
