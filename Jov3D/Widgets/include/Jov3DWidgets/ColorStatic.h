/*
 * Pairs a label with two stored 0x00BBGGRR colours; the getters return these stored values, not
 * the widget's palette.
 */
#pragma once

#include <Jov3DWidgets/ColorButton.h>

#include <QLabel>

// A caption whose background and text colours the owner sets.
class CColorStatic : public QLabel
{
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    void SetBkColour(ColourPicker::ColourRef colour);
    void SetTextColour(ColourPicker::ColourRef colour);
    ColourPicker::ColourRef GetBkColour() const { return m_bkColour; }
    ColourPicker::ColourRef GetTextColour() const { return m_textColour; }

private:
    void ApplyColours();

    // No initial value here, so the constructor must set it before GetBkColour is called.
    ColourPicker::ColourRef m_bkColour;
    ColourPicker::ColourRef m_textColour = 0;
};
