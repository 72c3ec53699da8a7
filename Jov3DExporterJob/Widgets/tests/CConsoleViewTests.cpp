// The console view as a user meets it: output appended in pieces, text selected with the mouse
// and copied with the keys or the context menu, and the view scrolled with the keys.
#include "WidgetApplication.h"

#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives a real, shown console view with made-up events. sendEvent returns only when the widget
// has handled the event, so a test can check the outcome on its next line.
struct View
{
    View()
    {
        // Qt needs the application before any widget, so the view is made here through a pointer;
        // a plain member would be constructed before this body runs.
        WidgetApplication();
        view = std::make_unique<CConsoleView>();
        view->resize(320, 160);
        view->show();
        QApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(view.get(), &release);
    }
    // Mouse events go to the viewport, where a scroll area receives them. buttons is the state
    // after the event: left held for a press or move, none for a release.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The point between characters column-1 and column of a line in sight, at mid-height.
    QPoint Between(int line, const QString& text, int column) const
    {
        const int x = CConsoleView::kTextMargin + view->fontMetrics().horizontalAdvance(text.left(column));
        return {x, line * view->LineHeight() + view->LineHeight() / 2};
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A stop halfway makes the selection pass through an end that the final move has to
        // replace.
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    std::string Clipboard() const { return QGuiApplication::clipboard()->text().toStdString(); }

    std::unique_ptr<CConsoleView> view;
};
} // namespace

TEST(CConsoleView, PiecesOfOutputJoinIntoLines)
{
    const struct
    {
        const char* name;
        std::vector<std::string> pieces;
        const char* shown;
        // Counts the open line after the last line feed too, so empty text has 1 line and
        // "one\ntwo\n" has 3.
        std::size_t lines;
    } cases[] = {
        {"nothing", {}, "", 1},
        {"a line feed ends a line", {"one\ntwo\n"}, "one\ntwo\n", 3},
        {"Windows line ends cut between pieces", {"one\r", "\ntwo\r\n", "three"}, "one\ntwo\nthree", 3},
        {"a partial line continued", {"par", "tial ", "line\nnext"}, "partial line\nnext", 2},
        {"a two-byte character cut in two", {"caf\xc3", "\xa9\n"}, "caf\xc3\xa9\n", 2},
        {"a four-byte character cut in three", {"\xf0\x9f", "\x93", "\xa6 box"}, "\xf0\x9f\x93\xa6 box", 1},
        {"empty lines", {"\n\n", "\r\n"}, "\n\n\n", 4},
    };
    for (const auto& c : cases)
    {
        // A new view for each case: half a character or a carriage return held back from one case
        // must not reach the next.
        View view;
        for (const std::string& piece : c.pieces)
            view.view->AppendBytes(piece);
        EXPECT_EQ(view.view->toPlainText().toStdString(), c.shown) << c.name;
        EXPECT_EQ(view.view->LineCount(), c.lines) << c.name;
        // Paints at once, so the drawing code runs over the text of each case, the empty one
        // included.
        view.view->repaint();
    }
}

TEST(CConsoleView, ParagraphsAppendLikeATextControls)
{
    View view;
    // Output continues the line it finds; a paragraph always starts a line of its own.
    view.view->appendPlainText("first");
    view.view->AppendBytes(" output\n");
    // The output above ended with a line feed and left an empty open line. The paragraph does not
    // fill that line but starts the next, hence two line feeds in the expected text.
    view.view->appendPlainText("Done: caf\u00e9");
    EXPECT_EQ(view.view->toPlainText(), QString("first output\n\nDone: caf\u00e9"));
    view.view->setPlainText("again");
    EXPECT_EQ(view.view->toPlainText(), QString("again"));
    EXPECT_EQ(view.view->LineCount(), 1u);
    view.view->clear();
    EXPECT_TRUE(view.view->toPlainText().isEmpty());
    EXPECT_FALSE(view.view->HasSelection());
}

TEST(CConsoleView, DraggingTheMouseSelectsWhatCtrlCCopies)
{
    const QStringList lines = {"alpha", "beta gamma", "caf\u00e9 au lait", "delta"};
    const struct
    {
        const char* name;
        // Columns are boundaries between characters, not bytes: 5 to 10 in "beta gamma" takes
        // "gamma", and 2 to 5 in the third line takes three characters that are four bytes in
        // UTF-8.
        int fromLine, fromColumn, toLine, toColumn;
        const char* copied;
    } cases[] = {
        {"a word in a line", 1, 5, 1, 10, "gamma"},
        {"across lines", 0, 2, 3, 3, "pha\nbeta gamma\ncaf\xc3\xa9 au lait\ndel"},
        {"dragged backwards", 3, 3, 0, 2, "pha\nbeta gamma\ncaf\xc3\xa9 au lait\ndel"},
        {"over a two-byte character", 2, 2, 2, 5, "f\xc3\xa9 "},
        {"to the end of a line and its line feed", 0, 3, 1, 0, "ha\n"},
    };
    // In a proportional font too, where a character shown wrong would move every later one.
    WidgetApplication();
    for (const QFont& font : {QFontDatabase::systemFont(QFontDatabase::FixedFont), QApplication::font()})
        for (const auto& c : cases)
        {
            View view;
            // Set before the drag, because Between measures with the view's current font.
            view.view->setFont(font);
            view.view->AppendBytes(lines.join('\n').toStdString());
            // The clipboard outlives each view, so a known text goes in first; otherwise an
            // earlier case's copy could pass for this one's.
            QGuiApplication::clipboard()->setText("before");
            view.Drag(view.Between(c.fromLine, lines[c.fromLine], c.fromColumn),
                      view.Between(c.toLine, lines[c.toLine], c.toColumn));
            view.view->repaint();
            EXPECT_TRUE(view.view->HasSelection()) << c.name;
            view.Key(Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(view.Clipboard(), c.copied) << c.name << " in " << font.family().toStdString();
        }
}

TEST(CConsoleView, SelectAllCopiesTheWholeTextByKeysAndByTheContextMenu)
{
    View view;
    const std::string text = "first line\r\nsecond caf\xc3\xa9\nno line feed";
    view.view->AppendBytes(text);
    // Found by object name: renaming either action makes the lookup return null and ends the test
    // at the assertion below.
    QAction* copy = view.view->findChild<QAction*>("copy");
    QAction* selectAll = view.view->findChild<QAction*>("selectAll");
    ASSERT_TRUE(copy && selectAll);
    // Under the policy checked next, Qt builds the context menu from the widget's action list.
    // Being in that list is what puts Copy in the menu, so no menu has to be opened here.
    ASSERT_TRUE(view.view->actions().contains(copy));
    EXPECT_EQ(view.view->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Nothing selected: Copy is off and leaves the clipboard alone.
    EXPECT_FALSE(copy->isEnabled());
    QGuiApplication::clipboard()->setText("before");
    view.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(view.Clipboard(), "before");

    // The carriage return of the input is gone: copied lines are separated by a line feed alone.
    const std::string whole = "first line\nsecond caf\xc3\xa9\nno line feed";
    view.Key(Qt::Key_A, Qt::ControlModifier);
    view.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(view.Clipboard(), whole);

    QGuiApplication::clipboard()->setText("before");
    // A click without a move drops the selection, so the second round shows what the actions do by
    // themselves.
    view.Mouse(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    view.Mouse(QEvent::MouseButtonRelease, {1, 1}, Qt::NoButton);
    EXPECT_FALSE(view.view->HasSelection());
    selectAll->trigger();
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(view.Clipboard(), whole);
}

TEST(CConsoleView, KeysScrollAndAppendsFollowTheEndOnlyWhenTheViewIsThere)
{
    View view;
    for (int i = 0; i < 300; ++i)
        view.view->AppendBytes("line " + std::to_string(i) + "\n");
    // The 300 line feeds left an empty 301st line; this fills it and makes it wider than the view.
    view.view->AppendBytes(std::string(400, 'w'));
    QScrollBar* vertical = view.view->verticalScrollBar();
    QScrollBar* horizontal = view.view->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    // The bar counts whole lines, and its maximum puts the last line at the bottom of a full page.
    EXPECT_EQ(vertical->maximum(), 301 - vertical->pageStep());
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_GT(horizontal->maximum(), 0) << "a long line scrolls sideways";

    view.Key(Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);
    view.Key(Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), vertical->pageStep());
    view.Key(Qt::Key_Down);
    EXPECT_EQ(vertical->value(), vertical->pageStep() + 1);
    view.Key(Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 1);
    view.Key(Qt::Key_Right);
    EXPECT_GT(horizontal->value(), 0);
    view.view->repaint();

    // Read further up: new output does not pull the view away.
    view.view->AppendBytes("\nmore\n");
    EXPECT_EQ(vertical->value(), 1);
    // End goes to the last line and also back to the left edge, undoing the Right key above.
    view.Key(Qt::Key_End);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(horizontal->value(), 0);
    view.view->AppendBytes("and more\n");
    EXPECT_EQ(vertical->value(), vertical->maximum());
    // Checks that the range kept up with the appends: 301 lines, two more from "\nmore\n" and one
    // from "and more\n" make 304.
    EXPECT_EQ(static_cast<std::size_t>(vertical->maximum() + vertical->pageStep()), view.view->LineCount());
}

TEST(CConsoleView, DraggingPastTheBottomScrollsAndSelectsOn)
{
    View view;
    for (int i = 0; i < 100; ++i)
        view.view->AppendBytes("row " + std::to_string(i) + "\n");
    // The appends left the view at the end; row 0 has to be on top for the press to land on it.
    view.Key(Qt::Key_Home);
    QScrollBar* vertical = view.view->verticalScrollBar();
    const QPoint below(10, view.view->viewport()->height() + 5);
    view.Mouse(QEvent::MouseButtonPress, {0, view.view->LineHeight() / 2}, Qt::LeftButton);
    // Each move below the edge scrolls one line. No event loop runs in between, so the 3 lines
    // come from the moves and not from a timer.
    for (int i = 0; i < 3; ++i)
        view.Mouse(QEvent::MouseMove, below, Qt::LeftButton);
    view.Mouse(QEvent::MouseButtonRelease, below, Qt::NoButton);
    EXPECT_EQ(vertical->value(), 3);
    view.Key(Qt::Key_C, Qt::ControlModifier);
    // From the first row down to the row under the point, past the last one in sight.
    const std::string copied = view.Clipboard();
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // starts with these rows.
    EXPECT_EQ(copied.rfind("row 0\nrow 1\n", 0), 0u) << copied;
    // Rows scrolled away plus the row within the viewport. With y = 160 and a line height of 16
    // this is 3 + 10 = 13: row 12 must be copied whole and row 14 not at all. Row 13 is left open,
    // since the selection ends inside it.
    const int last = 3 + below.y() / view.view->LineHeight();
    EXPECT_NE(copied.find("row " + std::to_string(last - 1) + "\n"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("row " + std::to_string(last + 1) + "\n"), std::string::npos) << copied;
}
