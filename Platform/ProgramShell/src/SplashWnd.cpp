/*
 * Shows a picture in a frameless window that stays on top and decides when that window may go.
 * Create loads the picture, then sizes, masks and centres the window before showing it; paintEvent
 * draws the same pixmap. The launcher owns at most one such window and keeps it on the calling
 * thread, so it paints only while an event loop runs, as PauseWithEvents does for a while. A close
 * request is ignored unless m_okToClose is set, hence StopSplashWnd allows closing before it
 * closes and destroys the window.
 */
#include <ProgramShell/SplashWnd.h>

#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QColor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CSplashWnd::LoadBitmap()
{
    QPixmap picture(m_useFile ? m_fileName : m_resourceName);
    if (picture.isNull())
        return false;
    m_bitmap = picture;
    return true;
}

bool CSplashWnd::Create()
{
    if (!LoadBitmap())
        return false;
    setFixedSize(m_bitmap.size());
    if (m_transparent)
    {
        // Red sits in the lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128,
        // blue 255.
        const QColor colour(m_transparentColour & 0xFF, (m_transparentColour >> 8) & 0xFF,
                            (m_transparentColour >> 16) & 0xFF);
        setMask(m_bitmap.createMaskFromColor(colour, Qt::MaskInColor));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        QRect frame(QPoint(0, 0), m_bitmap.size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    show();
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}

void CSplashWnd::mousePressEvent(QMouseEvent* event)
{
    if (!m_draggable || event->button() != Qt::LeftButton)
        return;
    // The window manager moves the window where it can; elsewhere the window follows the mouse.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // Grabbed at (130, 90) with the window at (100, 50), the offset is (30, 40); a mouse at (200,
    // 200) then puts the window at (170, 160).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CSplashWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CSplashWnd::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void CSplashWnd::closeEvent(QCloseEvent* event)
{
    if (m_okToClose)
        event->accept();
    else
        event->ignore();
}

bool StopSplashWnd(std::unique_ptr<CSplashWnd>& splash)
{
    if (!splash)
        return false;
    splash->SetOkToClose(true);
    splash->close();
    splash.reset();
    return true;
}

CSplashLauncher::~CSplashLauncher() { StopSplashThread(nullptr); }

bool CSplashLauncher::StartSplashThread(std::unique_ptr<CSplashWnd> splash)
{
    StopSplashThread(nullptr);
    // Set even when no picture can be shown, so the matching stop still brings its focus window
    // forward.
    m_started = true;
    if (splash && splash->Create())
        m_splash = std::move(splash);
    return true;
}

bool CSplashLauncher::StopSplashThread(QWidget* focus)
{
    if (!m_started)
        return false;
    m_started = false;
    if (focus != nullptr)
    {
        focus->raise();
        focus->activateWindow();
        focus->setFocus();
    }
    StopSplashWnd(m_splash);
    return true;
}

void CSplashLauncher::PauseWithEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
