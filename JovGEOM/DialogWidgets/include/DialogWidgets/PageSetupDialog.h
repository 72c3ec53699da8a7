#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/PageSetup.h>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The page set-up: margins 1128 top, 1515 bottom, 1129 left, 1120 right (0 to 297, stepped by the
// spins 1100 to 1103), header 1122 and footer 1123 templates, origin 1121, the fonts (1132 and
// 1130 choose them, 1133 and 1131 describe them) and the orientation (1600, 1602, 1601). The
// templates, the origin and the fonts go into the current set-up at once; OK stores the rest and
// writes the profile.
class CMisePage : public CModalDialog
{
public:
    explicit CMisePage(QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // The font dialog, opened on font: true with the chosen one (its height in device units).
    virtual bool ChooseFont(LogicalFont& font);
    int32_t PixelsPerInch() const;

private:
    void ChooseHeaderOrFooterFont(bool header);
    void ShowFontDescriptions();

    QLineEdit* m_margins[4] = {}; // top, bottom, left, right
    QSpinBox* m_spins[4] = {};
    QLineEdit* m_header = nullptr;
    QLineEdit* m_footer = nullptr;
    QCheckBox* m_origin = nullptr;
    QLabel* m_headerFont = nullptr;
    QLabel* m_footerFont = nullptr;
    QButtonGroup* m_orientation = nullptr;
};
