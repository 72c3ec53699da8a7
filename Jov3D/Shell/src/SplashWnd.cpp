/*
 * Gives the base splash window its picture and transparent colour.
 */
#include <Jov3DShell/SplashWnd.h>

CMySplashWnd::CMySplashWnd(QWidget* parent) : CSplashWnd(parent)
{
    SetResourceName(kPicture);
    SetTransparentColor(kGroundColour);
}
