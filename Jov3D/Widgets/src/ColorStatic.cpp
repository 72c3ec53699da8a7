/*
 * Shows a label in its own background and text colours; each setter stores its colour and has
 * ApplyColours write both into the palette.
 */
#include <Jov3DWidgets/ColorStatic.h>

#include <QApplication>

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent), m_bkColour(ColourPicker::FromQColor(QApplication::palette().color(QPalette::Button)))
{
    // Without this the label would not fill itself with the palette's Window colour.
    setAutoFillBackground(true);
    ApplyColours();
}

void CColorStatic::SetBkColour(ColourPicker::ColourRef colour)
{
    m_bkColour = colour;
    ApplyColours();
}

void CColorStatic::SetTextColour(ColourPicker::ColourRef colour)
{
    m_textColour = colour;
    ApplyColours();
}

void CColorStatic::ApplyColours()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColourPicker::ToQColor(m_bkColour));
    pal.setColor(QPalette::WindowText, ColourPicker::ToQColor(m_textColour));
    setPalette(pal);
    update();
}
