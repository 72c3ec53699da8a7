/*
 * Makes the label fill its background with the palette's Base colour.
 */
#include <Jov3DWidgets/CtrlReferentialPos.h>

CCtrlReferentialPos::CCtrlReferentialPos(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}
