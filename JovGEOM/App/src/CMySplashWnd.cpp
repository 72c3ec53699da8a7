/*
 * Sets the splash window's picture and see-through colour at construction.
 */
#include <App/CMySplashWnd.h>

CMySplashWnd::CMySplashWnd(QWidget* parent) : CSplashWnd(parent)
{
    SetResourceName(kPicture);
    SetTransparentColor(kGroundColour);
}
