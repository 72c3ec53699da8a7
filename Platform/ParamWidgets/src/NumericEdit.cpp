/*
 * Limits a line edit to decimal numbers, whether they come from the keyboard, the clipboard or the
 * mouse. A key press first goes through FilterKey, which weighs the key against the present text,
 * caret and selection and lets it go on, beeps or drops it in silence. What goes on is either a
 * paste, handled by OnPaste, or ends in QLineEdit. The keyboard's and the context menu's paste
 * share OnPaste, which cuts the clipboard down with NumericPrefix. SetFreeNumberText switches this
 * filtering off and leaves the checking to a validator.
 */
#include <ParamWidgets/NumericEdit.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace
{
CNumericEdit::_LocaleInfo InvariantLocaleInfo()
{
    CNumericEdit::_LocaleInfo info;
    const QLocale invariant = QLocale::c();
    const QString separator = invariant.decimalPoint();
    const QString sign = invariant.negativeSign();
    // An empty string has no first character to read, so the struct's own default then stays in
    // place.
    if (!separator.isEmpty())
        info.chDecimalSeparator = separator.at(0).toLatin1();
    if (!sign.isEmpty())
        info.chNegationSign = sign.at(0).toLatin1();
    return info;
}

// A range of the text with the end exclusive; when both ends are equal it is just the caret.
struct Selection
{
    int start;
    int end;
    bool Empty() const { return start == end; }
};

Selection SelectionOf(const QLineEdit& edit)
{
    // Without a selection, selectionStart() returns -1, which would break the position arithmetic
    // of the callers, so the caret stands in for both ends.
    if (!edit.hasSelectedText())
        return {edit.cursorPosition(), edit.cursorPosition()};
    return {edit.selectionStart(), edit.selectionEnd()};
}

bool IsDigitKey(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

// Characters the edit takes from typing; control characters are the edit's own.
bool IsNumericCharacter(QChar c) { return QStringLiteral("0123456789.eE-").contains(c); }
} // namespace

// One setting shared by all the edits. It holds the C locale's characters, so a system set to a
// decimal comma still gets a point here.
CNumericEdit::_LocaleInfo CNumericEdit::DefUserLocale = InvariantLocaleInfo();

// Dropped text would reach the edit without passing FilterKey or NumericPrefix, so drops are off.
CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

// Judges a key by its code alone, before anything is inserted, and changes nothing itself. The
// order of the checks matters: the exceptions come first, because the last test drops whatever
// character key is left.
CNumericEdit::KeyVerdict CNumericEdit::FilterKey(int key, Qt::KeyboardModifiers modifiers) const
{
    const QChar separator = QLatin1Char(DefUserLocale.chDecimalSeparator);
    const QChar sign = QLatin1Char(DefUserLocale.chNegationSign);
    const bool keypad = modifiers & Qt::KeypadModifier;
    // The codes of C, V and X lie below Key_Escape, so without this early exit the last test would
    // swallow the shortcuts.
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
        return KeyVerdict::Pass;
    switch (key)
    {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return KeyVerdict::Pass;
    default:
        break;
    }

    const QString value = text();
    const Selection selection = SelectionOf(*this);
    const bool startsWithSignOrSeparator = value.startsWith(separator) || value.startsWith(sign);
    if (IsDigitKey(key) || key == Qt::Key_Period)
    {
        if (value.isEmpty())
            return KeyVerdict::Pass;
        const int separatorAt = value.indexOf(separator);
        if (IsDigitKey(key))
        {
            // Only a caret behind the separator adds a decimal. With one decimal allowed, "2.3"
            // and the caret at 3 give 3 - 1 - 1 = 1, so the digit is refused; at caret 1 it
            // extends the whole part and passes. A selection passes because typing replaces it.
            if (separatorAt >= 0 && selection.Empty() && selection.start > separatorAt &&
                value.size() - separatorAt - 1 >= m_chMaxDecimals)
                return KeyVerdict::Beep;
        }
        else
        {
            if (m_chMaxDecimals == 0)
                return KeyVerdict::Beep;
            if (separatorAt >= 0 && selection.Empty() && separatorAt != selection.start)
                return KeyVerdict::Beep;
        }
        // With the caret at the very front of "-5", the new character would land before the sign.
        if (selection.start == 0 && selection.Empty() && startsWithSignOrSeparator)
            return KeyVerdict::Beep;
        return KeyVerdict::Pass;
    }
    if (key == Qt::Key_Minus && keypad)
    {
        if (!m_bAllowNegative)
            return KeyVerdict::Beep;
        if (value.isEmpty())
            return KeyVerdict::Pass;
        // A sign makes sense only as the first character, so the caret or the selection has to
        // begin at 0.
        if (selection.start != 0)
            return KeyVerdict::Beep;
        // A selection from 0 replaces the old sign, so only a bare caret is refused here.
        if (selection.Empty() && startsWithSignOrSeparator)
            return KeyVerdict::Beep;
        return KeyVerdict::Pass;
    }
    if (key == Qt::Key_Space)
        return KeyVerdict::Beep;
    // Keys that type a character (letters, punctuation, the main keyboard's minus, the keypad's
    // operators) are dropped; navigation, function and modifier keys are the edit's.
    if (key < Qt::Key_Escape)
        return KeyVerdict::Swallow;
    return KeyVerdict::Pass;
}

// Returns the longest leading part that reads as a number, without the blanks before it. With
// decimals allowed, " -12.5 kg" gives "-12.5"; with none, the scan stops at the separator and
// gives "-12". A sign where negatives are not allowed gives an empty string, not the number
// without its sign.
QString CNumericEdit::NumericPrefix(const QString& text) const
{
    const QChar separator = QLatin1Char(DefUserLocale.chDecimalSeparator);
    const QChar sign = QLatin1Char(DefUserLocale.chNegationSign);
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int first = i;
    if (i < text.size() && text[i] == sign)
    {
        if (!m_bAllowNegative)
            return {};
        ++i;
    }
    bool separatorTaken = false;
    for (; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == separator && m_chMaxDecimals != 0 && !separatorTaken)
        {
            separatorTaken = true;
            continue;
        }
        break;
    }
    return text.mid(first, i - first);
}

QString CNumericEdit::GetClipboardText() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? NumericPrefix(clipboard->text()) : QString();
}

void CNumericEdit::OnPaste()
{
    const QChar separator = QLatin1Char(DefUserLocale.chDecimalSeparator);
    const QChar sign = QLatin1Char(DefUserLocale.chNegationSign);
    QString pasted = GetClipboardText();
    // Empty covers a missing clipboard as well as a text that does not begin with a number.
    if (pasted.isEmpty())
        return Beep();
    const QString value = text();
    const Selection selection = SelectionOf(*this);
    if (pasted.startsWith(sign) && selection.start != 0)
        return Beep();
    if (selection.Empty() && selection.start == 0 && value.startsWith(sign))
        return Beep();

    const int editSeparator = value.indexOf(separator);
    const int pastedSeparator = pasted.indexOf(separator);
    // The edit's separator survives the paste unless the selection covers it, and then the pasted
    // one has to go. Pasting "2.7" at the end of "1.5" inserts just "2".
    if (m_chMaxDecimals != 0 && editSeparator >= 0 && pastedSeparator >= 0 &&
        (editSeparator < selection.start || editSeparator >= selection.end))
        pasted.truncate(pastedSeparator);

    QString result = value.left(selection.start) + pasted + value.mid(selection.end);
    int caret = selection.start + pasted.size();
    const int separatorAt = result.indexOf(separator);
    // Surplus decimals are cut from the end of the joined text, not from the pasted part: "1.52"
    // with one decimal allowed becomes "1.5".
    if (separatorAt >= 0 && result.size() - separatorAt - 1 > m_chMaxDecimals)
        result.truncate(separatorAt + 1 + m_chMaxDecimals);
    setText(result);
    // setText() moves the caret to the end, so it is put back behind the pasted part, or at the
    // end if the cut above made the text shorter than that.
    setCursorPosition(std::min(caret, static_cast<int>(result.size())));
}

void CNumericEdit::SetFreeNumberText(bool on)
{
    m_freeNumberText = on;
    // Only a validator this edit owns is deleted; one with another parent is replaced but stays
    // alive.
    if (const QValidator* own = validator(); own && own->parent() == this)
        delete own;
    setValidator(on ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.eE ]*")), this)
                    : nullptr);
}

void CNumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_freeNumberText)
        return QLineEdit::keyPressEvent(event);
    switch (FilterKey(event->key(), event->modifiers()))
    {
    case KeyVerdict::Beep:
        // Accepting a refused key keeps it from travelling on to the parent widget.
        event->accept();
        return Beep();
    case KeyVerdict::Swallow:
        event->accept();
        return;
    case KeyVerdict::Pass:
        break;
    }
    // Has to come before the base class, whose own paste would insert the clipboard unfiltered.
    // Asking for the key sequence also catches paste shortcuts other than Ctrl+V.
    if (event->matches(QKeySequence::Paste))
    {
        event->accept();
        return OnPaste();
    }
    const QString typed = event->text();
    // The text of an event can differ from what its key code suggests, so the character itself is
    // checked too. Codes below the blank, such as those sent with Ctrl+C, are left to QLineEdit.
    if (!typed.isEmpty() && typed.at(0) >= QLatin1Char(' ') && !IsNumericCharacter(typed.at(0)))
    {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_freeNumberText)
        return QLineEdit::contextMenuEvent(event);
    // The menu's paste goes through the same filter as the keyboard's.
    QMenu* menu = createStandardContextMenu();
    // Qt gives the standard action this object name. A menu without such an action is shown as it
    // is.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
    {
        // Cuts the action's built-in paste; otherwise one click would paste twice, once
        // unfiltered.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { OnPaste(); });
    }
    // The caller owns the standard menu and popup() returns at once, so the menu has to delete
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button's paste of the selection would pass by the filter.
    if (event->button() == Qt::MiddleButton && !m_freeNumberText)
        return event->accept();
    QLineEdit::mouseReleaseEvent(event);
}

void CNumericEdit::Beep() { QApplication::beep(); }
