#pragma once

#include <QColor>
#include <QPushButton>

#include <cstdint>
#include <functional>

class CColourPopup;

// Colours as the program keeps them: red in the low byte, then green and blue (0x00BBGGRR).
// kAutomaticColour stands for "no colour of its own": the button shows its default colour.
namespace ColourPicker
{
using ColourRef = std::uint32_t;
constexpr ColourRef kAutomaticColour = 0xFF000000u;

// The messages of the picker: the button sends them to its owner through ColourMessage with the
// button's id, the popup to its button with id 0.
constexpr int kSelChange = 2025;    // the colour under the mouse or keyboard changed
constexpr int kDropDown = 2026;     // the palette opened
constexpr int kCloseUp = 2027;      // the palette closed
constexpr int kSelEndOk = 2028;     // a colour was chosen
constexpr int kSelEndCancel = 2029; // the choice was cancelled; the colour is the one from before

constexpr int Red(ColourRef c) { return static_cast<int>(c & 0xFFu); }
constexpr int Green(ColourRef c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int Blue(ColourRef c) { return static_cast<int>((c >> 16) & 0xFFu); }
constexpr ColourRef Rgb(int r, int g, int b)
{
    return static_cast<ColourRef>(r & 0xFF) | (static_cast<ColourRef>(g & 0xFF) << 8) |
           (static_cast<ColourRef>(b & 0xFF) << 16);
}
// The automatic value converts as black; alpha is dropped on the way back.
inline QColor ToQColor(ColourRef c) { return QColor(Red(c), Green(c), Blue(c)); }
inline ColourRef FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// Asks the user for any colour, starting from initial; false when the user cancels. The program
// uses the system colour dialog; tests put their own in place.
using CustomColourChooser = std::function<bool(QWidget* owner, ColourRef initial, ColourRef& chosen)>;
CustomColourChooser& CustomColourDialog();
} // namespace ColourPicker

// A push button showing a colour swatch and a drop-down arrow; a click opens the palette
// (CColourPopup) below it. The owner hears of the palette through ColourMessage.
class CColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    ColourPicker::ColourRef GetColour() const { return m_colour; }
    void SetColour(ColourPicker::ColourRef colour);
    ColourPicker::ColourRef GetDefaultColour() const { return m_defaultColour; }
    void SetDefaultColour(ColourPicker::ColourRef colour);
    // The colour the swatch shows: the default one while the colour is automatic.
    ColourPicker::ColourRef ShownColour() const;
    bool IsPopupOpen() const { return m_popupOpen; }
    // The open palette, or null.
    CColourPopup* Popup() const { return m_popup; }

    // When set, the button follows the colour under the mouse while the palette is open.
    bool m_bTrackSelection = false;

signals:
    void ColourMessage(int message, ColourPicker::ColourRef colour, int id);

public slots:
    // What the palette reports (kSelChange, kSelEndOk, kSelEndCancel).
    void OnPopupMessage(int message, ColourPicker::ColourRef colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenPopup();
    void Notify(int message, ColourPicker::ColourRef colour);

    ColourPicker::ColourRef m_colour = ColourPicker::kAutomaticColour;
    ColourPicker::ColourRef m_defaultColour;
    bool m_popupOpen = false;
    CColourPopup* m_popup = nullptr;
};
