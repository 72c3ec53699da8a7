#pragma once

#include <Jov3DWidgets/ColorButton.h>

#include <JovFactory/JovMaterial.h>

#include <QWidget>

#include <array>

class CColorStatic;
class QSlider;

// Edits a surface material in four rows: a colour button and the sliders
// "Contrast", "Brightness" and "Shininess". The owner hears of every change
// through Command (ControlNotify::kEditChange and the control's id) and reads
// the material back.
class CMaterialCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFirstCaptionId = 10905; // the four captions are 10905 to 10908
    static constexpr int kColourId = 10909;
    static constexpr int kContrastId = 11000;
    static constexpr int kBrightnessId = 11001;
    static constexpr int kShininessId = 11002;

    // What the four rows show.
    struct ControlValues
    {
        ColourPicker::ColourRef colour = ColourPicker::kAutomaticColour;
        int contrast = 0;   // 0 to 100: how much darker the ambient colour is, in percent
        int brightness = 0; // 0 to 100: the specular intensity in percent
        int shininess = 0;  // 0 to 128: 128 less the shininess
    };
    // The predefined material 0 with the colours and shininess of the rows.
    static JovEntities::JovMaterial MaterialFromValues(const ControlValues& values);
    static ControlValues ValuesFromMaterial(const JovEntities::JovMaterial& material);

    explicit CMaterialCtrl(QWidget* parent = nullptr);

    JovEntities::JovMaterial GetMaterial() const;
    // Shows material without telling the owner.
    void SetMaterial(const JovEntities::JovMaterial& material);
    ControlValues Values() const;

    // Captions and sliders on the window colour (white in most themes) instead of
    // the dialog's.
    void SetWhiteBackground(bool white);
    bool WhiteBackground() const { return m_whiteBackground; }

    CColorStatic* Caption(int row) const { return m_captions[row]; }
    CColorButton* ColourButton() const { return m_colour; }
    QSlider* Slider(int row) const { return m_sliders[row - 1]; } // rows 1 to 3
    // Four rows, each as high as its caption and slider need, so that a layout never squashes them.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    void Command(int notification, int id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void NotifyChange();
    void OnColourMessage(int message, ColourPicker::ColourRef colour);

    std::array<CColorStatic*, 4> m_captions{};
    CColorButton* m_colour;
    std::array<QSlider*, 3> m_sliders{};
    bool m_whiteBackground = false;
};
