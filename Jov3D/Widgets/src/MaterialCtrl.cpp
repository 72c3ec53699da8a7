/*
 * Edits a material through one colour button and three sliders, for contrast, brightness and
 * shininess. SetMaterial turns a material into four control values and shows them without slider
 * signals; GetMaterial reads the controls and builds a material from them. A change by the user,
 * from a slider or the colour palette, ends in NotifyChange, which emits Command with the
 * control's id. The two conversions mirror each other in whole slider steps and colour bytes, so
 * they must be changed together.
 */
#include <Jov3DWidgets/MaterialCtrl.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>

#include <Jov3D/Jov3DStrings.h>

#include <QApplication>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

using ColourPicker::ColourRef;

namespace
{
constexpr int kCaptionWidth = 80;
constexpr int kButtonWidth = 60;
constexpr int kCaptionTexts[4] = {167, 168, 170, 244};
// In the order contrast, brightness, shininess, which the slider array, the slider ids and the
// clamps below share.
constexpr int kSliderMaximum[3] = {100, 100, 128};

// Values stored as floats come back a hair below the whole percent they were
// made from; the sliders truncate, so without this a material would lose a step
// every time it is shown.
int Truncate(double value) { return static_cast<int>(value + 1e-4); }

int ColourByte(double component) { return std::clamp(Truncate(component * 255.0), 0, 255); }
} // namespace

JovEntities::JovMaterial CMaterialCtrl::MaterialFromValues(const ControlValues& values)
{
    JovEntities::JovMaterial material;
    // Fills the fields that are not set below, so it has to come before them.
    material.SetDefaultMaterial(JovEntities::JovMaterial::DEFAULT);
    const double rgb[3] = {static_cast<double>(ColourPicker::Red(values.colour)),
                           static_cast<double>(ColourPicker::Green(values.colour)),
                           static_cast<double>(ColourPicker::Blue(values.colour))};
    const double darker = 1.0 - values.contrast / 100.0;
    const double specular = values.brightness / 100.0;
    for (int i = 0; i < 3; ++i)
    {
        // The ambient part is the diffuse colour darkened by the contrast: red 200 at contrast 25
        // gives 200 * 0.75 / 255 = 0.588 against a diffuse 0.784.
        material.ambiMat[i] = static_cast<float>(rgb[i] * darker / 255.0);
        material.diffMat[i] = static_cast<float>(rgb[i] / 255.0);
        material.specMat[i] = static_cast<float>(specular);
    }
    material.ambiMat[3] = material.diffMat[3] = material.specMat[3] = 1.0f;
    // The slider runs against the stored value: position 0 gives 128 and position 128 gives 0.
    material.shininess = static_cast<float>(128 - values.shininess);
    return material;
}

CMaterialCtrl::ControlValues CMaterialCtrl::ValuesFromMaterial(const JovEntities::JovMaterial& material)
{
    double diffuse[3] = {material.diffMat[0], material.diffMat[1], material.diffMat[2]};
    const double largest = std::max({diffuse[0], diffuse[1], diffuse[2]});
    // Components above 1 are scaled down together, which keeps their proportions: (2, 1, 0.5)
    // becomes (1, 0.5, 0.25) and then the bytes 255, 127 and 63.
    if (largest > 1.0)
        for (double& component : diffuse)
            component /= largest;
    ControlValues values;
    values.colour = ColourPicker::Rgb(ColourByte(diffuse[0]), ColourByte(diffuse[1]), ColourByte(diffuse[2]));
    // Taken from red alone, undoing the darkening above: 0.588 over 0.784 leaves a contrast of 25.
    // With no red there is nothing to divide by, and the contrast is 0.
    values.contrast = diffuse[0] == 0.0 ? 0 : Truncate((1.0 - material.ambiMat[0] / diffuse[0]) * 100.0);
    // The mean of the three components. Brightness 29 is held as a float just below 0.29, and
    // Truncate still brings it back as 29.
    values.brightness =
        Truncate((static_cast<double>(material.specMat[0]) + material.specMat[1] + material.specMat[2]) * 100.0 / 3.0);
    values.shininess = Truncate(128.0 - material.shininess);
    // A material can lie outside the sliders, for example with a shininess of 200, which gives -72
    // and is raised to 0.
    values.contrast = std::clamp(values.contrast, 0, kSliderMaximum[0]);
    values.brightness = std::clamp(values.brightness, 0, kSliderMaximum[1]);
    values.shininess = std::clamp(values.shininess, 0, kSliderMaximum[2]);
    return values;
}

CMaterialCtrl::CMaterialCtrl(QWidget* parent) : QWidget(parent), m_colour(new CColorButton(this))
{
    for (int i = 0; i < 4; ++i)
    {
        m_captions[i] = new CColorStatic(this);
        ControlNotify::SetControlId(m_captions[i], kFirstCaptionId + i);
        m_captions[i]->setText(QString::fromStdString(LoadJov3DString(kCaptionTexts[i]).value_or(std::string())));
        m_captions[i]->setFocusPolicy(Qt::TabFocus);
    }
    ControlNotify::SetControlId(m_colour, kColourId);
    m_colour->setText(m_captions[0]->text());
    connect(m_colour, &CColorButton::ColourMessage, this,
            [this](int message, ColourRef colour, int) { OnColourMessage(message, colour); });
    for (int i = 0; i < 3; ++i)
    {
        QSlider* slider = new QSlider(Qt::Horizontal, this);
        ControlNotify::SetControlId(slider, kContrastId + i);
        slider->setRange(0, kSliderMaximum[i]);
        slider->setValue(0);
        slider->setFocusPolicy(Qt::TabFocus);
        // Connected after the first setValue, so building the control sends no Command.
        connect(slider, &QSlider::valueChanged, this, &CMaterialCtrl::NotifyChange);
        m_sliders[i] = slider;
    }
    Layout();
}

JovEntities::JovMaterial CMaterialCtrl::GetMaterial() const { return MaterialFromValues(Values()); }

CMaterialCtrl::ControlValues CMaterialCtrl::Values() const
{
    ControlValues values;
    values.colour = m_colour->GetColour();
    values.contrast = m_sliders[0]->value();
    values.brightness = m_sliders[1]->value();
    values.shininess = m_sliders[2]->value();
    return values;
}

void CMaterialCtrl::SetMaterial(const JovEntities::JovMaterial& material)
{
    const ControlValues values = ValuesFromMaterial(material);
    m_colour->SetColour(values.colour);
    const int positions[3] = {values.contrast, values.brightness, values.shininess};
    for (int i = 0; i < 3; ++i)
    {
        // Keeps valueChanged back, so that showing a material is not reported as a change by the
        // user.
        const QSignalBlocker quiet(m_sliders[i]);
        m_sliders[i]->setValue(positions[i]);
    }
}

void CMaterialCtrl::SetWhiteBackground(bool white)
{
    m_whiteBackground = white;
    const QPalette dialog = QApplication::palette();
    const QColor background = dialog.color(white ? QPalette::Base : QPalette::Button);
    for (CColorStatic* caption : m_captions)
        caption->SetBkColour(ColourPicker::FromQColor(background));
    for (QSlider* slider : m_sliders)
    {
        slider->setAutoFillBackground(white);
        QPalette pal = slider->palette();
        pal.setColor(QPalette::Window, white ? dialog.color(QPalette::Base) : dialog.color(QPalette::Window));
        slider->setPalette(pal);
    }
}

void CMaterialCtrl::OnColourMessage(int message, ColourRef colour)
{
    // Only the colour under the palette counts; close-up, success and cancel are
    // the button's.
    if (message != ColourPicker::kSelChange)
        return;
    // The button takes the colour before the notice, since a receiver that calls GetMaterial reads
    // it from there.
    m_colour->SetColour(colour);
    NotifyChange();
}

void CMaterialCtrl::NotifyChange() { emit Command(ControlNotify::kEditChange, ControlNotify::ControlId(this)); }

void CMaterialCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

QSize CMaterialCtrl::minimumSizeHint() const
{
    int row = m_colour->minimumSizeHint().height();
    for (const CColorStatic* caption : m_captions)
        row = std::max(row, caption->minimumSizeHint().height());
    for (const QSlider* slider : m_sliders)
        row = std::max(row, slider->minimumSizeHint().height());
    // Layout() gives each row a quarter of the height less 1, and its control 2 less than that.
    return {kCaptionWidth + kButtonWidth, 4 * (row + 3)};
}

void CMaterialCtrl::Layout()
{
    // A height of 100 gives rows 24 apart with controls 22 high. The colour button fills the first
    // row, so slider i stands beside caption i + 1.
    const int row = height() / 4 - 1;
    for (int i = 0; i < 4; ++i)
        m_captions[i]->setGeometry(0, i * row, kCaptionWidth, row - 2);
    m_colour->setGeometry(kCaptionWidth, 0, kButtonWidth, row - 2);
    for (int i = 0; i < 3; ++i)
        m_sliders[i]->setGeometry(kCaptionWidth, (i + 1) * row, width() - 1 - kCaptionWidth, row - 2);
}
