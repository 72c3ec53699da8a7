#include <Jov3DWidgets/ThemeSupport.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

bool CThemeSupport::Load()
{
    m_themed = 1;
    m_functionsLoaded = QApplication::style() ? 1 : 0;
    return IsLoaded();
}

void CThemeSupport::Unload()
{
    CloseThemeData();
    m_functionsLoaded = 0;
}

bool CThemeSupport::OpenThemeData(QWidget* owner)
{
    m_owner = owner;
    m_theme = IsLoaded() ? (owner ? owner->style() : QApplication::style()) : nullptr;
    m_themeOpen = m_theme ? 1 : 0;
    return IsThemeOpen();
}

void CThemeSupport::CloseThemeData()
{
    m_theme = nullptr;
    m_themeOpen = 0;
}

void CThemeSupport::DrawThemeBackground(QPainter& painter, int part, int state, const QRect& rect,
                                        const QWidget* widget) const
{
    if (!m_theme || part != kPushButtonPart)
        return;
    QStyleOptionButton option;
    if (widget)
        option.initFrom(widget);
    option.rect = rect;
    option.state |= QStyle::State_Raised;
    switch (state)
    {
    case kStateHot:
        option.state |= QStyle::State_MouseOver;
        break;
    case kStatePressed:
        option.state |= QStyle::State_Sunken | QStyle::State_MouseOver;
        option.state &= ~QStyle::State_Raised;
        break;
    case kStateDisabled:
        option.state &= ~QStyle::State_Enabled;
        break;
    case kStateDefaulted:
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    default:
        break;
    }
    m_theme->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, widget);
}
