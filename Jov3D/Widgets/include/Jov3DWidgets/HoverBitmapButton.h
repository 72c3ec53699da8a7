#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class CThemeSupport;

// A bitmap button that draws the themed push button behind its bitmaps and lights up while
// the mouse is over it. Its bitmaps are the resources ":/bitmaps/IDB_BUTTON_" + "XP" when
// themed + the button's text, followed by "D" (normal, selected, focused) and "X" (disabled);
// white areas of a bitmap let the themed background show through.
class CHoverBitmapButton : public QPushButton
{
public:
    // theme: the main frame's theme support, not owned; null draws no themed background.
    explicit CHoverBitmapButton(const CThemeSupport* theme, const QString& text = QString(), QWidget* parent = nullptr);

    // Loads the bitmaps for the button's text; false, keeping the size, when the normal bitmap
    // is missing.
    bool AutoLoad();
    static QString BitmapName(bool themed, const QString& text);
    // The player's pictures (FORWARD, BACKWARD, PAUSE) drawn in a colour; transparent for any
    // other name.
    static bool HasGlyph(const QString& name);
    static QPixmap DrawGlyph(const QString& name, const QSize& size, const QColor& colour);
    // True when the button draws its glyph because no picture was found.
    bool IsDrawn() const { return m_drawn; }
    QSize sizeHint() const override;

    bool IsHovering() const { return m_hovering; }
    // The themed part state the button draws with now.
    int ThemeState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const CThemeSupport* m_theme;
    bool m_themed = false;
    bool m_hovering = false;
    bool m_loaded = false;
    bool m_drawn = false;
    QPixmap m_normal;
    QPixmap m_selected;
    QPixmap m_focused;
    QPixmap m_disabled;
};
