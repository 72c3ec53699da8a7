#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <QComboBox>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QSlider;
class CWnd;

// The HPGL import pen map: the line type (combo entry + 1) of each of the eight HPGL pen colours,
// combos 1214 "blanc" to 1221 "cyan" of section "IMPORTHPGL"; button 1049 selects the defaults.
class CConfImpHpgl : public CModalDialog
{
public:
    explicit CConfImpHpgl(QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void SelectDefaults();

    QComboBox* m_combos[8] = {}; // in key order, "blanc" first
};

// The digitiser tablet's scale factors (1169 x, 1174 y, at most 7 characters) and working size
// (1171 width, 1172 height); button 1049 computes the factors from the tablet's extents. The
// opener fills and stores the four texts.
class CConfTD : public CModalDialog
{
public:
    explicit CConfTD(QWidget* parent);

    std::string xFactor;
    std::string yFactor;
    std::string height;
    std::string width;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void ShowControls();
    void OnCompute();

    QLineEdit* m_xFactor = nullptr;
    QLineEdit* m_yFactor = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_width = nullptr;
};

// The five pen widths (0 to 4 pixels, texts 255 to 259) as rows showing their name and a sample
// line in the pen's style and colour on the background; a right click chooses another colour.
class CComboStylo : public QComboBox
{
public:
    explicit CComboStylo(QWidget* parent);

    int32_t penStyle = 0;         // CPen style
    int32_t backgroundColour = 0; // 0x00BBGGRR
    int32_t selectedRow = 0;
    int32_t penColour = 0; // 0x00BBGGRR

    // The five rows, then the selected row chosen.
    void FillWidths();
    // The row height that fits the combo's font.
    void SetItemHeightFromFont();
    // The width of the selected row, in pixels.
    int32_t GetWidth() const { return currentIndex() < 0 ? selectedRow : currentIndex(); }

protected:
    // The colour dialog opened on colour: true with the chosen one.
    virtual bool ChooseColour(int32_t& colour);
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_itemHeight = 0;
};

// Chooses a folder. Browse: 1 with the chosen path, 2 when cancelled, -1 without an owner window.
class CDirectoryDialog
{
public:
    CDirectoryDialog(QWidget* owner, int32_t titleNumber, std::string root);
    virtual ~CDirectoryDialog() = default;

    int32_t Browse();
    const std::string& GetPath() const { return m_path; }

protected:
    // The folder browser: the chosen folder, empty when cancelled.
    virtual std::string AskFolder(const std::string& title, const std::string& root);

private:
    QWidget* m_owner;
    int32_t m_titleNumber;
    std::string m_root;
    std::string m_path;
};

// The pen table: width and colour of screen and printer pens 1 to 13 (width combos), the screen
// (1001) and printer (1002) text sizes, the printer width ratio (slider 1189, shown in 1191).
// Apply (1262) changes the pens in use and writes the sizes and the ratio; OK applies and saves
// the pen tables; Cancel keeps what Apply already changed.
class CPenParamBis : public CModalDialog
{
public:
    CPenParamBis(QWidget* parent, CWnd* view);

    CComboStylo* ScreenCombo(int pen) const { return m_screen[pen - 1]; }
    CComboStylo* PrinterCombo(int pen) const { return m_printer[pen - 1]; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // The combos made for the dialog; a derived dialog may give its own.
    virtual CComboStylo* MakeCombo(const char* id);

private:
    void Build();
    // False when a size holds no whole number (nothing is applied then).
    bool Apply();

    CWnd* m_view;
    bool m_built = false;
    CComboStylo* m_screen[13] = {};
    CComboStylo* m_printer[13] = {};
    QLineEdit* m_screenSize = nullptr;
    QLineEdit* m_printerSize = nullptr;
    QSlider* m_ratio = nullptr;
    QLabel* m_ratioText = nullptr;
};
