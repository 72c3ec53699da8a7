#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class CBezierConfig;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// A page of the curve settings sheet: shown from its public fields when the sheet opens, read
// back into them by OK. ReadPage answers false when a field is refused (the sheet then stays on
// the page).
class CCurveSettingsPage : public QWidget
{
public:
    CCurveSettingsPage(QWidget* parent, std::string title) : QWidget(parent), m_title(std::move(title)) {}
    const std::string& GetTitle() const { return m_title; }
    virtual void ShowPage() = 0;
    virtual bool ReadPage() = 0;

private:
    std::string m_title;
};

// The curve page (dialog 435): the handle length of an inserted node in percent of the chord
// (1501, spin 1503, 0 to 100) and the subdivision depth of a drawn curve (1502, spin 1504, 1 to 20).
class CPropBezierConfig : public CCurveSettingsPage
{
public:
    explicit CPropBezierConfig(QWidget* parent = nullptr);

    int32_t curvature = 0;
    int32_t definition = 1;

    void ShowPage() override;
    bool ReadPage() override;

private:
    QSpinBox* m_curvature = nullptr;
    QSpinBox* m_definition = nullptr;
};

// The conversion page (dialog 487): how curves become circular arcs. The least number of steps
// (1571) must lie from 1 to 32627 and the step length (1572) from 0 to 10000; the largest radius
// (1573) and the radius error (1624) are not checked.
class CPropNurbs2Circles : public CCurveSettingsPage
{
public:
    static constexpr int64_t MaxStepCount = 32627;
    static constexpr double MaxLengthStep = 10000.0;

    explicit CPropNurbs2Circles(QWidget* parent = nullptr);

    uint32_t noStepMin = 1;
    double lengthStep = 0.0;
    double radiusMax = 0.0;
    int32_t radiusError = 0;

    void ShowPage() override;
    bool ReadPage() override;

private:
    QLineEdit* m_noStepMin = nullptr;
    QLineEdit* m_lengthStep = nullptr;
    QLineEdit* m_radiusMax = nullptr;
    QLineEdit* m_radiusError = nullptr;
};

// The curve settings sheet: its pages as tabs, each shown when the sheet opens; OK reads every
// page in order and closes only when all of them take their values.
class CPropNurbs : public CModalDialog
{
public:
    CPropNurbs(int32_t captionNumber, QWidget* parent, int32_t firstPage = 0);
    CPropNurbs(const std::string& caption, QWidget* parent, int32_t firstPage = 0);

    ~CPropNurbs() override;

    // The sheet shows the page, which stays the caller's: the sheet never deletes it.
    void AddPage(CCurveSettingsPage* page);
    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QTabWidget* m_tabs = nullptr;
    std::vector<QPointer<CCurveSettingsPage>> m_pages;
    int32_t m_firstPage = 0;
};

// The caption of the curve settings sheet.
constexpr int32_t CurveSettingsCaption = 61448;

// The curve settings command: the sheet over parent with the six values of config; they go back
// into config only when the sheet closes with OK, and config is written to the profile whatever
// the outcome. The sheet's result (IDOK or IDCANCEL).
int32_t RunCurveSettingsSheet(QWidget* parent, CBezierConfig& config);
