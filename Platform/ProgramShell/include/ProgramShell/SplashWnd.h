#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

// A borderless, always-on-top picture window without a taskbar entry, centred on the screen.
// The user may drag it but not close it: a close request is honoured only once the program
// allows it (SetOkToClose), so that start-up decides when it goes.
class CSplashWnd : public QWidget
{
public:
    explicit CSplashWnd(QWidget* parent = nullptr);

    // Loads the picture and shows the window at the picture's size; false (nothing shown) when
    // the picture cannot be loaded.
    virtual bool Create();
    // Loads the picture from the file when one was given, else from the resource.
    virtual bool LoadBitmap();

    void SetResourceName(const QString& name) { m_resourceName = name; }
    // Takes the picture from this file instead of the resource.
    void SetFileName(const QString& fileName)
    {
        m_fileName = fileName;
        m_useFile = true;
    }
    // colour: 0x00BBGGRR; its pixels become see-through.
    void SetTransparentColor(uint32_t colour)
    {
        m_transparent = true;
        m_transparentColour = colour;
    }
    void SetDraggable(bool draggable) { m_draggable = draggable; }
    void SetOkToClose(bool ok) { m_okToClose = ok; }
    bool IsOkToClose() const { return m_okToClose; }
    const QPixmap& Bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap m_bitmap;
    bool m_useFile = false;
    QString m_resourceName;
    QString m_fileName;
    bool m_transparent = false;
    uint32_t m_transparentColour = 0xFF00FF;
    bool m_draggable = true;
    bool m_okToClose = false;
    // Where the button went down, relative to the window, while the window follows the mouse.
    bool m_dragging = false;
    QPoint m_dragOffset;
};

// Lets the splash close, closes and deletes it and clears the pointer; false when there was
// none (no splash, or one that could not be made).
bool StopSplashWnd(std::unique_ptr<CSplashWnd>& splash);

// Start-up's hold on the splash. Qt paints on one thread only, so the splash lives on the main
// thread and paints while start-up lets events run (PauseWithEvents); starting cannot fail, and
// a picture that does not load only means no window.
class CSplashLauncher
{
public:
    CSplashLauncher() = default;
    CSplashLauncher(const CSplashLauncher&) = delete;
    CSplashLauncher& operator=(const CSplashLauncher&) = delete;
    // Stops a splash still up, focusing no window.
    ~CSplashLauncher();

    // Creates and shows splash (kept while it stands); true, also when its picture did not load
    // and no window came up. Stops a splash started before.
    bool StartSplashThread(std::unique_ptr<CSplashWnd> splash);
    // Gives focus (when not null) the keyboard focus and brings it to the front, then closes the
    // splash; false when nothing was started.
    bool StopSplashThread(QWidget* focus = nullptr);
    // The window shown, null when none is up.
    CSplashWnd* GetSplash() const { return m_splash.get(); }

    // Lets the given milliseconds pass in a local event loop, so that the splash paints and moves.
    static void PauseWithEvents(int milliseconds);

private:
    bool m_started = false;
    std::unique_ptr<CSplashWnd> m_splash;
};
