/*
 * Keeps a main window's rectangle, minimized and maximized state and bar layout in the program
 * profile between runs. The first ActivateFrame reads them back and shows the window; later calls
 * just bring it forward. The destructor writes them only when that first activation has happened,
 * so a frame that was never activated leaves the stored placement alone.
 */
#include <App/CPersistentFrame.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <sstream>

namespace
{
int InRange(int value, int replacement)
{
    // The limits themselves still pass; only a value beyond them is replaced.
    return value < -CPersistentFrame::kLimit || value > CPersistentFrame::kLimit ? replacement : value;
}
} // namespace

CPersistentFrame::CPersistentFrame(QWidget* parent) : QMainWindow(parent) {}

CPersistentFrame::~CPersistentFrame()
{
    if (!m_firstActivation)
        StorePlacement();
}

QRect CPersistentFrame::ParseRect(const std::string& text)
{
    std::istringstream in(text);
    int left = 0, top = 0, right = 0, bottom = 0;
    // Fewer than four readable numbers give a null rectangle, which ActivateFrame then passes
    // over.
    if (!(in >> left >> top >> right >> bottom))
        return {};
    // The text holds the right and bottom edges one past the last pixel, while QRect corners are
    // inclusive: "0 0 640 480" ends at (639, 479) and is 640 wide.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::string CPersistentFrame::FormatRect(const QRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", InRange(rect.left(), 0), InRange(rect.top(), 0),
                  InRange(rect.right() + 1, kDefaultRight), InRange(rect.bottom() + 1, kDefaultBottom));
    return text;
}

std::string CPersistentFrame::FirstStartRect()
{
    // Most of the screen, centred, so that leaving the maximized state still shows a useful
    // window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = area.width() * 9 / 10;
    const int height = area.height() * 9 / 10;
    // An area of 1024 by 768 at the origin gives 921 by 691 at (51, 38).
    const QRect normal(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width,
                       height);
    return FormatRect(normal);
}

void CPersistentFrame::ActivateFrame()
{
    if (!m_firstActivation)
    {
        show();
        raise();
        activateWindow();
        return;
    }
    m_firstActivation = false;
    const Profile::CProfile& profile = GetProgramProfile();
    const QRect normal = ParseRect(profile.GetProfileString(kSection, kRectKey, ""));
    const bool minimized = profile.GetProfileInt(kSection, kIconKey, 0) != 0;
    const bool maximized = profile.GetProfileInt(kSection, kMaxKey, 0) != 0;
    // A rectangle of no area is no placement: the frame keeps the size it was made with.
    if (normal.isValid())
        setGeometry(normal);
    // The bars and panels where the user left them.
    const std::string layout = profile.GetProfileString(kSection, kLayoutKey, "");
    if (!layout.empty())
        restoreState(QByteArray::fromHex(QByteArray::fromStdString(layout)));
    Qt::WindowStates state = Qt::WindowNoState;
    // With both flags set, a window started as an icon opens maximized when it is restored.
    if (minimized)
        state = maximized ? Qt::WindowMinimized | Qt::WindowMaximized : Qt::WindowMinimized;
    else if (maximized)
        state = Qt::WindowMaximized;
    // Set after the geometry, so that the rectangle read above is the one the window returns to
    // from the maximized state.
    setWindowState(state);
    show();
    if (!minimized)
    {
        raise();
        activateWindow();
    }
}

void CPersistentFrame::StorePlacement()
{
    const Qt::WindowStates state = windowState();
    int icon = 0;
    int max = 0;
    if (state.testFlag(Qt::WindowMinimized))
    {
        icon = 1;
        max = state.testFlag(Qt::WindowMaximized) ? 1 : 0;
    }
    else if (state.testFlag(Qt::WindowMaximized))
        max = 1;
    // In these states geometry() would give the enlarged or iconic rectangle, not the one to
    // return to.
    const QRect normal = isMaximized() || isMinimized() || isFullScreen() ? normalGeometry() : geometry();
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileString(kSection, kRectKey, FormatRect(normal));
    profile.WriteProfileInt(kSection, kIconKey, icon);
    profile.WriteProfileInt(kSection, kMaxKey, max);
    profile.WriteProfileString(kSection, kLayoutKey, saveState().toHex().toStdString());
}
