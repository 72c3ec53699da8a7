#pragma once

#include <QLineEdit>
#include <QString>

// An edit that only lets a number be typed or pasted: digits, one decimal separator with at
// most a given number of decimals, and a leading negative sign when negatives are allowed.
// Refused keys and pastes beep and leave the text as it was. Where the owner reads the text
// itself (SetFreeNumberText), the edit instead lets through anywhere every character a number is
// written with: digits, both signs, the point, exponents and blanks.
class CNumericEdit : public QLineEdit
{
public:
    struct _LocaleInfo
    {
        char chDecimalSeparator = '.';
        char chNegationSign = '-';
    };
    // The invariant locale's separator and sign, read once before the program's code runs.
    static _LocaleInfo DefUserLocale;

    // What the key filter does with a key press.
    enum class KeyVerdict
    {
        Pass,    // the edit handles it
        Beep,    // refused with the warning beep
        Swallow, // dropped silently
    };

    explicit CNumericEdit(QWidget* parent = nullptr);

    KeyVerdict FilterKey(int key, Qt::KeyboardModifiers modifiers) const;
    // The clipboard's text reduced to its numeric prefix (empty when nothing numeric leads).
    QString GetClipboardText() const;
    // The numeric prefix of a text, under this edit's settings.
    QString NumericPrefix(const QString& text) const;
    // Pastes the filtered clipboard text at the selection.
    void OnPaste();
    void SetFreeNumberText(bool on);
    bool IsFreeNumberText() const { return m_freeNumberText; }

    bool m_bAllowNegative = true;
    // Digits allowed after the separator; 0 makes the edit take whole numbers only.
    signed char m_chMaxDecimals = 51;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The warning beep of a refused key or paste.
    virtual void Beep();

private:
    bool m_freeNumberText = false;
};
