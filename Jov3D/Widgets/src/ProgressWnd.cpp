#include <Jov3DWidgets/ProgressWnd.h>

#include "SettingsWrite.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QThread>

namespace
{
const char* const kTitle = "Progress ";
const char* const kCancel = "Cancel";
const char* const kCompleted = "Processing. Completed ";
const char* const kPleaseWait = "Processing. Please wait...";
// Frame edges of the button, as the layout counts them.
constexpr int kEdge = 2;

QWidget* MainWindowOrNull()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

bool IsUserInput(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
} // namespace

CProgressWnd::CProgressWnd(QWidget* parent, bool withBar, bool smooth)
    : QWidget(parent ? parent : MainWindowOrNull(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_title(QString::fromLatin1(kTitle)), m_withBar(withBar)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::BusyCursor);
    setWindowTitle(m_title);
    setAutoFillBackground(true);
    setFont(QApplication::font("QMessageBox"));

    m_text = new QLabel(this);
    m_text->setObjectName("11");
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (m_withBar)
    {
        m_bar = new QProgressBar(this);
        m_bar->setObjectName("12");
        // Qt bars are continuous already; the percentage goes to the title.
        (void)smooth;
        m_bar->setTextVisible(false);
        m_bar->setRange(m_minimum, m_maximum);
        m_bar->setValue(0);
    }
    m_cancel = new QPushButton(QString::fromLatin1(kCancel), this);
    m_cancel->setObjectName("10");
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    LayoutFor(m_textLines);
    PlaceWindow();
    show();
}

CProgressWnd::~CProgressWnd() { DestroyWindow(); }

void CProgressWnd::LayoutFor(int lines)
{
    const QFontMetrics fm(font());
    QRect text(10, 10, 390, lines * fm.height());
    const int buttonWidth = fm.horizontalAdvance(QString::fromLatin1(kCancel) + "  ") + 4 * kEdge;
    const int buttonHeight = fm.height() + 3 * kEdge;
    const QRect button(text.right() + 1 - buttonWidth, text.bottom() + 1 + 10, buttonWidth, buttonHeight);
    if (m_bar)
        m_bar->setGeometry(
            QRect(QPoint(text.left(), button.top() + kEdge), QPoint(button.left() - 10, button.bottom() - kEdge)));
    m_cancel->setGeometry(button);
    m_text->setGeometry(text);
    setFixedSize(text.width() + 20, text.height() + buttonHeight + 30);
}

void CProgressWnd::PlaceWindow()
{
    QScreen* screen = QApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    if (m_persistentPosition)
    {
        QSettings settings;
        bool okX = false, okY = false;
        const int x = settings.value("Settings/X", -1).toInt(&okX);
        const int y = settings.value("Settings/Y", -1).toInt(&okY);
        if (okX && okY && x >= 0 && y >= 0 && x < area.width() && y < area.height())
        {
            move(x, y);
            return;
        }
    }
    const QWidget* owner = parentWidget();
    const QRect around = owner ? owner->frameGeometry() : area;
    move(around.center() - QPoint(width() / 2, height() / 2));
}

void CProgressWnd::SavePosition() const
{
    QSettings settings;
    Jov3DWidgets::WriteIntSetting(settings, QStringLiteral("Settings/X"), pos().x());
    Jov3DWidgets::WriteIntSetting(settings, QStringLiteral("Settings/Y"), pos().y());
}

void CProgressWnd::DestroyWindow()
{
    if (m_destroyed)
        return;
    EndModal();
    if (m_persistentPosition)
        SavePosition();
    m_destroyed = true;
    hide();
}

template <class Call>
void CProgressWnd::OnWindowThread(Call call)
{
    if (QThread::currentThread() == thread())
        call();
    else
        // Dropped with the window when it goes before the queue is served.
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

int CProgressWnd::Percent(int position) const
{
    if (m_minimum >= m_maximum)
        return 0;
    return static_cast<int>(static_cast<double>(position - m_minimum) * 100.0 / (m_maximum - m_minimum) + 0.5);
}

int CProgressWnd::SetPos(int position)
{
    if (m_destroyed)
        return m_previousPosition;
    if (isHidden() && !m_cancelled)
        show();
    m_previousPosition = position;
    const int percent = Percent(position);
    if (percent != m_previousPercent)
    {
        m_previousPercent = percent;
        setWindowTitle(m_withBar ? QString("%1 [%2%]").arg(m_title).arg(percent) : m_title + "...");
    }
    if (!m_bar)
        return position;
    const int previous = m_bar->value();
    m_bar->setValue(position);
    return previous;
}

void CProgressWnd::SetText(const QString& text) { m_text->setText(text); }

QString CProgressWnd::Text() const { return m_text->text(); }

void CProgressWnd::OnJobInitialize()
{
    OnWindowThread([this] {
        if (m_destroyed)
            return;
        StartModal();
        SetText(QString::fromLatin1(kPleaseWait));
    });
}

void CProgressWnd::OnJobBegin(const int& maximum, const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    const int max = maximum;
    OnWindowThread([this, max, qtext] { ApplyBegin(max, qtext); });
}

void CProgressWnd::ApplyBegin(int maximum, const QString& text)
{
    if (m_destroyed)
        return;
    StartModal();
    m_maximum = maximum;
    m_minimum = 0;
    m_step = 1;
    if (m_bar)
        m_bar->setRange(0, maximum);
    SetText(text);
}

void CProgressWnd::OnJobProgress(const int& position, const std::string& text)
{
    // The abort request is atomic: it is answered on the job's own thread, at once.
    if (m_cancelled)
    {
        AbortJob();
        return;
    }
    const QString qtext = QString::fromStdString(text);
    const int pos = position;
    const bool here = QThread::currentThread() == thread();
    OnWindowThread([this, pos, qtext] { ApplyProgress(pos, qtext); });
    if (here && !m_destroyed)
        // A job on the window's thread: keep the program alive; the modal guard keeps other
        // windows from acting under the job.
        QCoreApplication::processEvents();
}

void CProgressWnd::ApplyProgress(int position, const QString& text)
{
    if (m_destroyed || m_cancelled)
        return;
    QString shown = text;
    if (shown.isEmpty())
        shown = m_withBar ? QString("%1 [%2%]").arg(QString::fromLatin1(kCompleted)).arg(Percent(position))
                          : QString::fromLatin1(kPleaseWait);
    SetText(shown);
    SetPos(m_previousPosition + m_step);
}

void CProgressWnd::OnJobEnd(const int&, const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    OnWindowThread([this, qtext] { ApplyEnd(qtext); });
}

void CProgressWnd::ApplyEnd(const QString& text)
{
    if (m_destroyed)
        return;
    SetText(text);
    EndModal();
}

void CProgressWnd::OnCancel()
{
    if (m_persistentPosition)
        SavePosition();
    m_cancelled = true;
    hide();
    if (QWidget* main = MainWindowOrNull())
    {
        main->raise();
        main->activateWindow();
    }
}

void CProgressWnd::StartModal()
{
    if (m_jobRunning)
        return;
    m_jobRunning = true;
    qApp->installEventFilter(this);
    // Modality can only change while hidden.
    const bool shown = isVisible();
    if (shown)
        hide();
    setWindowModality(Qt::ApplicationModal);
    if (shown || !m_cancelled)
        show();
}

void CProgressWnd::EndModal()
{
    if (!m_jobRunning)
        return;
    m_jobRunning = false;
    qApp->removeEventFilter(this);
    const bool shown = isVisible();
    if (shown)
        hide();
    setWindowModality(Qt::NonModal);
    if (shown)
        show();
}

bool CProgressWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_jobRunning || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == this)
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    {
        // Esc reaches the job wherever the focus is.
        if (!m_cancelled)
            OnCancel();
        return true;
    }
    if (event->type() == QEvent::Close)
    {
        event->ignore();
        return true;
    }
    return IsUserInput(event->type());
}

void CProgressWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
    {
        OnCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CProgressWnd::closeEvent(QCloseEvent* event)
{
    // Closing the window while the job runs is a cancel; the caller destroys it afterwards.
    event->ignore();
    if (m_jobRunning && !m_cancelled)
        OnCancel();
}
