#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <cstdint>
#include <ctime>
#include <string>

class CEG;
class CSuperBase;
class CWnd;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QGroupBox;

// The view's grid: shown (check 1165) and its steps (edits 1168 x, 1167 y, usable only while the
// grid is shown). OK and the title bar's close box apply the values (the close box still ends the
// dialog as cancelled); Cancel applies nothing. A change repaints the view.
class CDlgGrille : public CModalDialog
{
public:
    CDlgGrille(QWidget* parent, CWnd* view, CEG* engine);

    int32_t gridShown = 0;
    float stepX = 0.0f;
    float stepY = 0.0f;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // False when a step holds no number.
    bool ReadControls();
    void OnClickGrid();
    bool Apply();

    CWnd* m_view;
    CEG* m_engine;
    QCheckBox* m_grid = nullptr;
    QLineEdit* m_stepX = nullptr;
    QLineEdit* m_stepY = nullptr;
};

// The grid command: the dialog, then, whatever its end, the engine's grid written to
// "Preferences": "Grille", "Grille X" and "Grille Y" ("%5.3f").
int32_t RunGridDialog(QWidget* parent, CWnd* view, CEG* engine);

// The format a changed drawing is sent by mail in: seven radios from 1568, always opening on the
// native format.
class CDlgEnvoyer : public CModalDialog
{
public:
    explicit CDlgEnvoyer(QWidget* parent);

    // ".des" until OK chose another.
    const std::string& GetExtension() const { return m_extension; }
    // The extension of a radio index; ".des" for any other.
    static std::string ExtensionOf(int32_t format);

    int32_t format = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_extension = ".des";
    QRadioButton* m_formats[7] = {};
};

// The settings of the current selection: unit 152 (pixels, world units), method 151 (modes 10 and
// on), candidates 157 (1 to 32627), aperture 158 (at most 8 characters), assisted selection 159.
// OK stores them in the current selection and in section "SELECTION".
class CDlgCurSel : public CModalDialog
{
public:
    explicit CDlgCurSel(QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_unit = nullptr;
    QComboBox* m_method = nullptr;
    QLineEdit* m_candidates = nullptr;
    QLineEdit* m_tolerance = nullptr;
    QCheckBox* m_assist = nullptr;
};

// The drawing's header: three texts to edit (1385, 1386, 1391), the two date-times (1389, 1390),
// the date (1394) and the counter (1392) shown. OK writes the texts back, the rest unchanged.
class CPropFichier : public CModalDialog
{
public:
    CPropFichier(QWidget* parent, CSuperBase* database);

    // "%2d/%2d/%d  %.2d:%.2d:%.2d" of a local time, or "%2d/%2d/%d" with the date only.
    static std::string FormatDate(std::time_t time, bool withTime);

    std::string firstText;
    std::string secondText;
    std::string thirdText;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CSuperBase* m_database;
    std::time_t m_dates[3] = {0, 0, 0};
    int32_t m_counter = 0;
    QLineEdit* m_texts[3] = {};
    QLabel* m_dateLabels[3] = {};
    QLabel* m_counterLabel = nullptr;
};

// The plotter pen (combos 1196 to 1203, pen n as item n - 1) and line thickness (edits 1204, 1205,
// 1009 to 1014, millimetres from 0.1 to 0.7) of line types 1 to 8, kept in section "Traceur".
class CPenPlotter : public CModalDialog
{
public:
    explicit CPenPlotter(QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_pens[8] = {};
    QLineEdit* m_thicknesses[8] = {};
    float m_values[8] = {};
};

// The perforation pattern: gap (1007) and cut (1008) lengths, each 1 to 100.
class CDlgPerfos : public CModalDialog
{
public:
    explicit CDlgPerfos(QWidget* parent);

    void SetGap(int32_t gap) { m_gap = gap; }
    void SetCut(int32_t cut) { m_cut = cut; }
    int32_t GetGap() const { return m_gap; }
    int32_t GetCut() const { return m_cut; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    int32_t m_gap = 1;
    int32_t m_cut = 1;
    QSpinBox* m_gapSpin = nullptr;
    QSpinBox* m_cutSpin = nullptr;
};

// The automatic bridges' settings in section "PONTS" ("emini" 1001, "emax" 1002, "lgpts" 1003,
// "rmin" 1004) and the screen colour of pen 11, shown as a stroke in the sample box 1253; a right
// click in the sample chooses another colour. OK writes both.
class CDlgPts : public CModalDialog
{
public:
    explicit CDlgPts(QWidget* parent);

    int32_t GetPenColour() const { return m_penColour; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // The colour dialog, opened on colour: true with the chosen one.
    virtual bool ChooseColour(int32_t& colour);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintSample();

    float m_values[4] = {}; // emini, emax, lgpts, rmin
    int32_t m_penColour = 0;
    bool m_whiteBackground = false;
    QLineEdit* m_edits[4] = {};
    QGroupBox* m_sampleBox = nullptr;
    QWidget* m_sample = nullptr;
};
