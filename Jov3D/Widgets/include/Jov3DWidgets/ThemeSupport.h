#pragma once

class QPainter;
class QRect;
class QStyle;
class QWidget;

// The visual-style drawing of the program's own buttons, held by the main frame: the style of
// the application draws the themed parts. The desktop always counts as themed here.
class CThemeSupport
{
public:
    // Theme part and states of a push button.
    static constexpr int kPushButtonPart = 1;
    enum PushButtonState
    {
        kStateNormal = 1,
        kStateHot = 2,
        kStatePressed = 3,
        kStateDisabled = 4,
        kStateDefaulted = 5,
    };

    // True when the drawing functions are there.
    bool Load();
    void Unload();
    // The main frame opens the theme data of a window class for its window.
    bool OpenThemeData(QWidget* owner);
    void CloseThemeData();

    bool IsThemed() const { return m_themed != 0; }
    bool IsLoaded() const { return m_functionsLoaded != 0; }
    bool IsThemeOpen() const { return m_themeOpen != 0; }
    QWidget* Owner() const { return m_owner; }

    // Draws a themed part over rect, as seen on widget (whose palette and font it takes).
    void DrawThemeBackground(QPainter& painter, int part, int state, const QRect& rect, const QWidget* widget) const;

private:
    int m_themed = 0;
    int m_themeOpen = 0;
    int m_functionsLoaded = 0;
    QStyle* m_theme = nullptr;
    QWidget* m_owner = nullptr;
};
