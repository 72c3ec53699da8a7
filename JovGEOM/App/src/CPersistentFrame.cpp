#include <App/CPersistentFrame.h>

#include <Framework/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <cstdio>
#include <sstream>

namespace
{
int InRange(int value, int replacement)
{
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
    if (!(in >> left >> top >> right >> bottom))
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::string CPersistentFrame::FormatRect(const QRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", InRange(rect.left(), 0), InRange(rect.top(), 0),
                  InRange(rect.right() + 1, kDefaultRight), InRange(rect.bottom() + 1, kDefaultBottom));
    return text;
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
    Qt::WindowStates state = Qt::WindowNoState;
    if (minimized)
        state = maximized ? Qt::WindowMinimized | Qt::WindowMaximized : Qt::WindowMinimized;
    else if (maximized)
        state = Qt::WindowMaximized;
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
    const QRect normal = isMaximized() || isMinimized() || isFullScreen() ? normalGeometry() : geometry();
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileString(kSection, kRectKey, FormatRect(normal));
    profile.WriteProfileInt(kSection, kIconKey, icon);
    profile.WriteProfileInt(kSection, kMaxKey, max);
}
