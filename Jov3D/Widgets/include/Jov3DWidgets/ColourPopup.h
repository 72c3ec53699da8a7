#pragma once

#include <Jov3DWidgets/ColorButton.h>

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

// The palette a CColorButton opens: 70 colour boxes, ten per row, with an "Automatic" box above
// and a "More Colors..." box below (an empty caption leaves its box out). It reports to its
// button and deletes itself when it closes.
class CColourPopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColourCount = 70;
    static constexpr int kColumns = 10;
    static constexpr int kRows = kColourCount / kColumns + (kColourCount % kColumns ? 1 : 0);
    static constexpr int kBoxSize = 18;
    static constexpr int kMargin = 1;
    // Hot and chosen indexes beside the palette boxes 0 to 69.
    static constexpr int kNone = -1;
    static constexpr int kCustomBox = -2;
    static constexpr int kDefaultBox = -3;

    struct PaletteEntry
    {
        ColourPicker::ColourRef colour;
        const char* name; // "(r, g, b)", the box's tooltip
    };
    static const std::array<PaletteEntry, kColourCount> kPalette;

    // The captions of the two extra boxes for every popup; "Automatic" and "More Colors..." until
    // the program loads its own texts.
    static QString& DefaultText();
    static QString& CustomText();

    // The palette box of colour, or kNone.
    static int PaletteIndex(ColourPicker::ColourRef colour);
    // The box chosen when the popup opens for colour.
    static int ChosenIndex(ColourPicker::ColourRef colour, bool hasDefault, bool hasCustom);
    // The box an arrow key (Qt::Key_Up, _Down, _Left, _Right) leads to from box from.
    static int ArrowTarget(int from, int key, bool hasDefault, bool hasCustom);

    // Opens at the global point below the button, with the button's colour.
    CColourPopup(const QPoint& topLeft, ColourPicker::ColourRef colour, CColorButton* owner, const QString& defaultText,
                 const QString& customText);

    int HotIndex() const { return m_hot; }
    int ChosenIndex() const { return m_chosen; }
    ColourPicker::ColourRef CurrentColour() const { return m_current; }
    // The rectangles in client coordinates; empty for a box that is left out.
    QRect BoxRect(int index) const;
    // The box under a client point, or kNone.
    int BoxAt(const QPoint& point) const;
    // Makes index the hot box and announces its colour.
    void ChangeHot(int index);
    // The user chose (Enter, Space, a click inside) or cancelled.
    void EndSelection();
    void CancelSelection();

signals:
    void PopupMessage(int message, ColourPicker::ColourRef colour);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout(const QPoint& topLeft, const QRect& buttonRect);
    void PaintColourBox(QPainter& painter, int index) const;
    void PaintTextBox(QPainter& painter, int index) const;
    void Finish(int message, ColourPicker::ColourRef colour);

    QString m_defaultText;
    QString m_customText;
    QRect m_defaultBox;
    QRect m_customBox;
    int m_colourTop = kMargin; // top of the first row of colour boxes
    int m_hot = kNone;
    int m_chosen = kNone;
    ColourPicker::ColourRef m_initial;
    ColourPicker::ColourRef m_current;
    bool m_dialogOpen = false;
    bool m_finished = false;
    QFont m_font;
};
