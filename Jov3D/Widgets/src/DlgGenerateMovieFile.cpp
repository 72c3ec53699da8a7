/*
 * Collects the file, format, duration and frame rate for a movie. InitDialog loads the player
 * choice, duration and rate from the settings, and OnOK writes them back; path, format and window
 * size live in members alone. The format buttons decide whether the window size option can be
 * changed.
 */
#include <Jov3DWidgets/DlgGenerateMovieFile.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace
{
const char* const kLaunchKey = "launchWMP";
const char* const kDurationKey = "duration";
const char* const kRateKey = "noFramesPerSec";
} // namespace

CDlgGenerateMovieFile::CDlgGenerateMovieFile(QWidget* parent)
    : CJovDialog(parent), m_file(new CSaveFileEdit(ID_FILE, this)),
      m_launch(new QCheckBox(Jov3DTr("Launch windows media player after generating movie file"), this)),
      m_formatGroup(new QButtonGroup(this)), m_windowSize(new QCheckBox(Jov3DTr("Use actual window size"), this)),
      m_durationSpin(new QSpinBox(this)), m_rateSpin(new QSpinBox(this))
{
    setWindowTitle(Jov3DTr("Generate movie file..."));
    ControlNotify::SetControlId(m_launch, ID_LAUNCH);
    ControlNotify::SetControlId(m_windowSize, ID_WINDOW_SIZE);
    ControlNotify::SetControlId(m_durationSpin, ID_DURATION);
    ControlNotify::SetControlId(m_rateSpin, ID_FRAME_RATE);
    m_file->SetDefaultExtension("wmv");
    // Descriptions and patterns alternate, separated by bars, so they must be added in pairs.
    m_file->SetFilter("Windows Media Player (*.wmv)|*.wmv|.avi movie file (*.avi)|*.avi|All Files (*.*)|*.*|");
    Form()->addRow(Jov3DTr("File"), m_file);
    Form()->addRow(m_launch);
    const char* const captions[3] = {"Windows Media Player", ".avi", "Quicktime"};
    const int ids[3] = {ID_WINDOWS_MEDIA, ID_AVI, ID_QUICKTIME};
    auto* formatRow = new QHBoxLayout();
    for (int i = 0; i < 3; ++i)
    {
        m_formats[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        ControlNotify::SetControlId(m_formats[i], ids[i]);
        // The group id is the button's index in m_formats, which lets checkedId() be stored
        // directly as m_format.
        m_formatGroup->addButton(m_formats[i], i);
        formatRow->addWidget(m_formats[i]);
    }
    // Shown but not selectable.
    m_formats[FORMAT_QUICKTIME]->setEnabled(false);
    Form()->addRow(Jov3DTr("Format"), formatRow);
    Form()->addRow(m_windowSize);
    // The ranges also limit stored settings: setValue turns a saved duration of 900 into 600 and a
    // rate of 60 into 30, and OnOK reads back the limited numbers.
    m_durationSpin->setRange(1, 600);
    m_rateSpin->setRange(5, 30);
    Form()->addRow(Jov3DTr("Duration (s)"), m_durationSpin);
    Form()->addRow(Jov3DTr("Frame rate"), m_rateSpin);
    connect(m_formatGroup, &QButtonGroup::idClicked, this, [this] { OnFormatChanged(); });
}

// Searches nested children as well and returns the first widget with the id, or null if none has
// it.
QWidget* CDlgGenerateMovieFile::Control(int id) const
{
    for (QWidget* control : findChildren<QWidget*>())
        if (ControlNotify::ControlId(control) == id)
            return control;
    return nullptr;
}

bool CDlgGenerateMovieFile::InitDialog()
{
    CJovDialog::InitDialog();
    // With nothing stored, the player starts afterwards and the movie runs 10 s at 20 frames per
    // second, or 200 frames.
    m_launchPlayer = ReadSetting(kLaunchKey, 1) != 0;
    m_duration = ReadSetting(kDurationKey, 10);
    m_framesPerSecond = ReadSetting(kRateKey, 20);
    m_file->Edit()->setText(QString::fromStdString(m_filePath));
    m_launch->setChecked(m_launchPlayer);
    // The value is used as an index into m_formats just below, so anything out of range falls back
    // to Windows Media.
    if (m_format < FORMAT_WINDOWS_MEDIA || m_format > FORMAT_AVI)
        m_format = FORMAT_WINDOWS_MEDIA;
    m_formats[m_format]->setChecked(true);
    m_windowSize->setChecked(m_useWindowSize);
    m_durationSpin->setValue(m_duration);
    m_rateSpin->setValue(m_framesPerSecond);
    // idClicked is emitted for user clicks, not for setChecked, so the option must be updated by
    // hand.
    OnFormatChanged();
    return true;
}

void CDlgGenerateMovieFile::OnFormatChanged()
{
    // Disabling the box keeps its tick, and OnOK reads that tick whatever the format.
    m_windowSize->setEnabled(m_formats[FORMAT_WINDOWS_MEDIA]->isChecked());
}

bool CDlgGenerateMovieFile::OnOK()
{
    m_filePath = m_file->Edit()->text().toStdString();
    m_launchPlayer = m_launch->isChecked();
    // checkedId() is -1 when no button is checked.
    m_format = m_formatGroup->checkedId() < 0 ? FORMAT_WINDOWS_MEDIA : m_formatGroup->checkedId();
    m_useWindowSize = m_windowSize->isChecked();
    m_duration = m_durationSpin->value();
    m_framesPerSecond = m_rateSpin->value();
    WriteSetting(kLaunchKey, m_launchPlayer ? 1 : 0);
    WriteSetting(kDurationKey, m_duration);
    WriteSetting(kRateKey, m_framesPerSecond);
    return true;
}
