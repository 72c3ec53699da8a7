#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>

class CSaveFileEdit;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Generate movie file...": the movie's file, its format, length and frame rate, and whether
// the default player opens it afterwards. The length, the rate and the player choice are kept
// in the "Settings" section.
class CDlgGenerateMovieFile : public CJovDialog
{
public:
    enum Format
    {
        FORMAT_WINDOWS_MEDIA = 0,
        FORMAT_AVI = 1,
        FORMAT_QUICKTIME = 2
    };
    enum Control
    {
        ID_FILE = 1089,
        ID_LAUNCH = 1014,
        ID_WINDOWS_MEDIA = 1225,
        ID_AVI = 1164,
        ID_QUICKTIME = 1226,
        ID_WINDOW_SIZE = 1245,
        ID_DURATION = 1384,
        ID_FRAME_RATE = 1441
    };

    explicit CDlgGenerateMovieFile(QWidget* parent = nullptr);

    bool InitDialog() override;
    // The format buttons: "Use actual window size" only with the Windows Media format.
    void OnFormatChanged();
    QWidget* Control(int id) const;
    CSaveFileEdit* FileEdit() const { return m_file; }

    std::string m_filePath;
    bool m_launchPlayer = true;
    int m_format = FORMAT_WINDOWS_MEDIA;
    bool m_useWindowSize = true;
    int m_duration = 10;
    int m_framesPerSecond = 20;

protected:
    bool OnOK() override;

private:
    CSaveFileEdit* m_file;
    QCheckBox* m_launch;
    QRadioButton* m_formats[3];
    QButtonGroup* m_formatGroup;
    QCheckBox* m_windowSize;
    QSpinBox* m_durationSpin;
    QSpinBox* m_rateSpin;
};
