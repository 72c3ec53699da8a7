/*
 * Stores console output as one byte string plus the offset at which each line starts, and turns
 * lines into glyphs when they are needed. AppendBytes is the way in: it extends both, notes the
 * longest line and refreshes the scroll bars. Painting, hit testing and width measuring share one
 * path, Shown, Decode and LayOut, so bytes, UTF-16 positions and pixels convert alike in all
 * three. The selection is a pair of byte offsets that mouse and keyboard set and that painting and
 * copying read. The vertical scroll value is a line number, the horizontal one a distance in
 * pixels.
 */
#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kMargin = CConsoleView::kTextMargin;
// A line is laid out up to this many bytes: a program that prints megabytes without a line feed
// would otherwise cost a layout of all of it at each paint. The rest stays in the text and in
// what is copied.
constexpr std::size_t kMaxShownBytes = 16384;
constexpr int kTabColumns = 8;

// True for 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    // The count of leading one bits gives the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is 0xE, so
    // 3; 0xF0 >> 3 is 0x1E, so 4. Continuation bytes and 0xF8 upwards fall through to 0.
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    return (lead >> 3) == 0x1E ? 4 : 0;
}

QTextOption LineOption(const QFont& font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Depends on the font, so the option is built anew for each layout rather than kept.
    option.setTabStopDistance(kTabColumns * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
    return option;
}
} // namespace

// A line as laid out: its text in UTF-16 and, for each UTF-16 position, the byte offset in the
// line it stands for (one more entry than the text, for the end).
struct CConsoleView::ShownLine
{
    QString text;
    std::vector<std::size_t> byteOf;

    // Finds the first position at or after the byte. For "aéb" byteOf is {0, 1, 3, 4}: byte 3
    // gives position 2, and so does byte 2, which lies inside the é. For a surrogate pair it gives
    // the first half.
    int PositionOf(std::size_t byte) const
    {
        return static_cast<int>(std::lower_bound(byteOf.begin(), byteOf.end(), byte) - byteOf.begin());
    }
};

namespace
{
// Decodes one line; a byte that starts no valid sequence shows as a replacement character of its
// own, so that every position maps back to one offset in the bytes.
void Decode(const char* bytes, std::size_t size, QString& text, std::vector<std::size_t>& byteOf)
{
    // Enough for any line: a sequence never yields more UTF-16 units than it has bytes.
    text.reserve(static_cast<qsizetype>(size));
    byteOf.reserve(size + 1);
    // Plain char may be signed, which would spoil the shifts and comparisons on bytes from 0x80
    // up.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size;)
    {
        const unsigned char lead = b[i];
        std::size_t length = SequenceLength(lead);
        // Keeps the lead byte's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4.
        char32_t code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        // A character cut at the end of the output shows as replacement characters for now. The
        // bytes stay as they came and are decoded again at the next paint, so it appears whole
        // once the rest has arrived.
        if (length == 0 || i + length > size)
            length = 0;
        for (std::size_t k = 1; k < length; ++k)
        {
            if (!IsContinuation(b[i + k]))
            {
                length = 0;
                break;
            }
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        // The least code each length may encode, indexed by length. It rejects overlong forms:
        // 0xC0 0xAF decodes to 0x2F, which is below 0x80. Surrogate codes and those above 0x10FFFF
        // are refused as well.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 0 || code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            code = 0xFFFD;
            // Steps over one byte only, so a valid character right after a bad byte is still
            // found.
            length = 1;
        }
        if (code >= 0x10000)
        {
            // Both halves get the same byte offset, so no position in the text leads into the
            // middle of the character.
            text.append(QChar(QChar::highSurrogate(code)));
            byteOf.push_back(i);
            text.append(QChar(QChar::lowSurrogate(code)));
        }
        else
        {
            text.append(QChar(static_cast<char16_t>(code)));
        }
        byteOf.push_back(i);
        i += length;
    }
    // The end entry gives the position behind the last character an offset; an empty line yields
    // just {0}.
    byteOf.push_back(size);
}

// One line laid out without wrapping; the layout keeps a pointer to the text.
QTextLine LayOut(QTextLayout& layout, const QString& text, const QFont& font)
{
    layout.setText(text);
    layout.setFont(font);
    layout.setTextOption(LineOption(font));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // One line takes the whole text because wrapping is off. The QTextLine refers to the caller's
    // layout and must not outlive it.
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}
} // namespace

CConsoleView::CConsoleView(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_copyAction(new QAction(QCoreApplication::translate("CConsoleView", "&Copy"), this)),
      m_selectAllAction(new QAction(QCoreApplication::translate("CConsoleView", "Select &All"), this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Takes focus by click and by Tab, without which the keys would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    m_copyAction->setObjectName("copy");
    m_copyAction->setEnabled(false);
    m_selectAllAction->setObjectName("selectAll");
    connect(m_copyAction, &QAction::triggered, this, [this] { copy(); });
    connect(m_selectAllAction, &QAction::triggered, this, [this] { selectAll(); });
    addAction(m_copyAction);
    addAction(m_selectAllAction);
    // The context menu is made of the actions added above, in that order.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    UpdateScrollBars();
}

CConsoleView::~CConsoleView() = default;

void CConsoleView::AppendBytes(std::string_view utf8)
{
    if (utf8.empty())
        return;
    // Read before the text grows, as UpdateScrollBars raises the maximum. A reader who has
    // scrolled up keeps the place; one at the end follows the output.
    const bool atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    const std::size_t from = m_text.size();
    // Lines are kept by line feeds: a carriage return would only show as a character.
    if (std::memchr(utf8.data(), '\r', utf8.size()))
        std::copy_if(utf8.begin(), utf8.end(), std::back_inserter(m_text), [](char c) { return c != '\r'; });
    else
        m_text.append(utf8);
    // Only marks the width as unknown, so that however many longer lines arrive in one call, one
    // layout in UpdateScrollBars measures the last one noted.
    const auto noteLength = [this](std::size_t line, std::size_t bytes) {
        if (bytes <= m_longestBytes)
            return;
        m_longestBytes = bytes;
        m_longestLine = line;
        m_widthKnown = false;
    };
    // Scans the new bytes alone. With "ab" held and "c\nd" appended, the search starts at 2, finds
    // the line feed at 3 and notes a line start at 4.
    for (std::size_t at = from; (at = m_text.find('\n', at)) != std::string::npos; ++at)
    {
        // Must come before the push, while the last start still belongs to the line this line feed
        // ends.
        noteLength(m_lineStarts.size() - 1, at - m_lineStarts.back());
        m_lineStarts.push_back(at + 1);
    }
    // The open last line counts too, and may grow with later calls.
    noteLength(m_lineStarts.size() - 1, m_text.size() - m_lineStarts.back());
    UpdateScrollBars();
    if (atEnd)
        ScrollToEnd();
    // Needed even if the scroll value stays the same, as the new bytes may belong to a line in
    // sight.
    viewport()->update();
}

// The line feed goes before the text, not after it: "a" then "b" gives "a\nb". After output that
// already ended in a line feed, an empty line stands between.
void CConsoleView::appendPlainText(const QString& text)
{
    if (!m_text.empty())
        AppendBytes("\n");
    // Named because the view passed on points into it.
    const QByteArray utf8 = text.toUtf8();
    AppendBytes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void CConsoleView::setPlainText(const QString& text)
{
    clear();
    appendPlainText(text);
}

void CConsoleView::clear()
{
    m_text.clear();
    m_text.shrink_to_fit();
    // There is always at least one line start; AppendBytes calls back() on this vector without a
    // check.
    m_lineStarts.assign(1, 0);
    m_lineStarts.shrink_to_fit();
    m_longestLine = m_longestBytes = 0;
    m_contentWidth = 0;
    m_widthKnown = true;
    // Old offsets would point past the emptied text, and SelectedText would read there.
    m_anchor = m_cursor = 0;
    m_selecting = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    SelectionChanged();
}

QString CConsoleView::toPlainText() const
{
    return QString::fromUtf8(m_text.data(), static_cast<qsizetype>(m_text.size()));
}

// At least 1, because VisibleLines and OffsetAt divide by it.
int CConsoleView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

QString CConsoleView::SelectedText() const
{
    // The cursor lies before the anchor after a backward drag, so the two are put in order first.
    const std::size_t from = std::min(m_anchor, m_cursor), to = std::max(m_anchor, m_cursor);
    return QString::fromUtf8(m_text.data() + from, static_cast<qsizetype>(to - from));
}

// Covers the text held now; output that arrives later is not added to the selection.
void CConsoleView::selectAll()
{
    m_anchor = 0;
    m_cursor = m_text.size();
    SelectionChanged();
}

void CConsoleView::copy()
{
    if (HasSelection())
        QGuiApplication::clipboard()->setText(SelectedText());
}

std::size_t CConsoleView::LineEnd(std::size_t line) const
{
    return line + 1 < m_lineStarts.size() ? m_lineStarts[line + 1] - 1 : m_text.size();
}

// The offsets in the result count from the line's start, not from the start of the text.
CConsoleView::ShownLine CConsoleView::Shown(std::size_t line) const
{
    ShownLine shown;
    const std::size_t start = LineStart(line);
    Decode(m_text.data() + start, std::min(LineEnd(line) - start, kMaxShownBytes), shown.text, shown.byteOf);
    return shown;
}

// Whole rows only: a height of 100 with rows of 15 gives 6.
int CConsoleView::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }

void CConsoleView::UpdateScrollBars()
{
    const int visible = VisibleLines();
    const auto lines = static_cast<long long>(m_lineStarts.size());
    QScrollBar* vertical = verticalScrollBar();
    // With 100 lines and 6 visible the last top line is 94. The sum is done in long long and
    // capped, as a scroll bar takes an int.
    vertical->setRange(0, static_cast<int>(std::min<long long>(std::max(0LL, lines - visible), INT_MAX)));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    // A layout is costly, so the longest line is measured only after it or the font has changed.
    if (!m_widthKnown)
    {
        const ShownLine longest = Shown(m_longestLine);
        QTextLayout layout;
        m_contentWidth = static_cast<int>(std::ceil(LayOut(layout, longest.text, font()).naturalTextWidth()));
        m_widthKnown = true;
    }
    QScrollBar* horizontal = horizontalScrollBar();
    // Leaves the margin on both sides: content of 1000 in a viewport of 640 scrolls up to 368.
    horizontal->setRange(0, std::max(0, m_contentWidth + 2 * kMargin - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2));
}

void CConsoleView::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void CConsoleView::SelectionChanged()
{
    m_copyAction->setEnabled(HasSelection());
    viewport()->update();
}

std::size_t CConsoleView::OffsetAt(const QPoint& point) const
{
    // Floor rather than integer division: at y = -1 the row must be -1, the line above the
    // viewport, where division would give 0.
    const long long row = static_cast<long long>(std::floor(static_cast<double>(point.y()) / LineHeight()));
    const long long line = verticalScrollBar()->value() + row;
    if (line < 0)
        return 0;
    if (line >= static_cast<long long>(m_lineStarts.size()))
        return m_text.size();
    const auto index = static_cast<std::size_t>(line);
    const ShownLine shown = Shown(index);
    QTextLayout layout;
    const QTextLine laidOut = LayOut(layout, shown.text, font());
    // Undoes the shift paintEvent applies to the text.
    const int x = point.x() + horizontalScrollBar()->value() - kMargin;
    const int position = std::clamp(laidOut.xToCursor(x), 0, static_cast<int>(shown.text.size()));
    // In a line longer than the laid out part, a click past its end lands at the end of that part.
    return LineStart(index) + shown.byteOf[static_cast<std::size_t>(position)];
}

void CConsoleView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int height = LineHeight();
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    // VisibleLines leaves out a row cut by the lower edge, so the loop goes two lines further,
    // within the text.
    const std::size_t last = std::min(m_lineStarts.size(), first + static_cast<std::size_t>(VisibleLines()) + 2);
    const std::size_t selectedFrom = std::min(m_anchor, m_cursor), selectedTo = std::max(m_anchor, m_cursor);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    const qreal x = kMargin - horizontalScrollBar()->value();
    int widest = m_contentWidth;
    for (std::size_t line = first; line < last; ++line)
    {
        const ShownLine shown = Shown(line);
        QTextLayout layout;
        const QTextLine laidOut = LayOut(layout, shown.text, font());
        QList<QTextLayout::FormatRange> ranges;
        const std::size_t start = LineStart(line), end = LineEnd(line);
        const qreal y = static_cast<qreal>((line - first) * static_cast<std::size_t>(height));
        // The test against end is inclusive, so that a selection of just the line feed still
        // reaches the fill below.
        if (selectedFrom < selectedTo && selectedFrom <= end && selectedTo > start)
        {
            const int from = shown.PositionOf(std::max(selectedFrom, start) - start);
            const int to = shown.PositionOf(std::min(selectedTo, end) - start);
            if (to > from)
                ranges.append({from, to - from, selected});
            // A selection that takes the line feed shows past the end of the text.
            if (selectedTo > end && end < m_text.size())
                painter.fillRect(
                    QRectF(x + laidOut.naturalTextWidth(), y, fontMetrics().horizontalAdvance(' '), height),
                    selected.background());
        }
        layout.draw(&painter, QPointF(x, y), ranges);
        widest = std::max(widest, static_cast<int>(std::ceil(laidOut.naturalTextWidth())));
    }
    // A line of wide characters can be wider than the longest line in bytes.
    if (widest > m_contentWidth)
    {
        m_contentWidth = widest;
        // Queued, because changing the scroll ranges now would disturb the viewport while it is
        // being painted. The width known flag stays set, so UpdateScrollBars keeps this wider
        // value.
        QMetaObject::invokeMethod(
            this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
    }
}

void CConsoleView::resizeEvent(QResizeEvent* event)
{
    // Taken before the new height changes the range, so a view at the end stays there.
    const bool atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (atEnd)
        ScrollToEnd();
}

// Scroll values count lines vertically, so the view is painted again instead of having its pixels
// moved.
void CConsoleView::scrollContentsBy(int, int) { viewport()->update(); }

void CConsoleView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
    {
        // Which line is the longest in bytes does not depend on the font, so only its width in
        // pixels is measured again.
        m_widthKnown = false;
        UpdateScrollBars();
        viewport()->update();
    }
}

void CConsoleView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy)
        return copy();
    if (event == QKeySequence::SelectAll)
        return selectAll();
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key())
    {
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        // End goes to the last line but back to the left edge, where lines begin.
        horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CConsoleView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const std::size_t at = OffsetAt(event->position().toPoint());
    m_cursor = at;
    // With Shift the old anchor stays, so the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = at;
    m_selecting = true;
    SelectionChanged();
}

void CConsoleView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    // Dragging past an edge scrolls a step towards it.
    const QPoint at = event->position().toPoint();
    // One step for each move event, so scrolling goes on as long as the mouse keeps moving
    // outside.
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (at.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.x() >= viewport()->width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Comes after the scrolling, since OffsetAt reads the scroll bars' present values.
    m_cursor = OffsetAt(at);
    SelectionChanged();
}

void CConsoleView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // Ends the drag alone; anchor and cursor stay for copying.
    m_selecting = false;
}
