#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/PlotterSettings.h>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The plotter settings of section "Traceur": plotting limits (1177, 1178, 1010, 1009), scale
// (1184), paper format list (1227), orientation (radios 1210, 1211), buffer (1175), delay (1176),
// port (1179), text setting (1198), HPGL/2 header (1213) and the plotter pens (button 1197). OK
// writes the profile, only once every field holds a number.
class CCfgTrac : public CModalDialog
{
public:
    explicit CCfgTrac(QWidget* parent);

    const PlotterSettings& GetSettings() const { return m_configuration.settings; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void PushToControls();
    // The fields into the settings; false, told, with nothing taken when one is no number.
    bool ReadControls();
    void OnSelchangeFormat();

    PlotterConfiguration m_configuration;
    QComboBox* m_formats = nullptr;
    QLineEdit* m_bottom = nullptr;
    QLineEdit* m_right = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_buffer = nullptr;
    QLineEdit* m_delay = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_scale = nullptr;
    QLineEdit* m_text = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QCheckBox* m_header = nullptr;
};
