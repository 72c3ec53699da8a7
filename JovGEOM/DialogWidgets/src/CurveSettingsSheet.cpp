/*
 * Edits the Bezier settings and the arc conversion settings in a dialog with one tab per page.
 * RunCurveSettingsSheet copies the configuration into the pages, runs the sheet and copies the
 * values back after OK. The sheet calls ShowPage on its pages when it opens and ReadPage when OK
 * is pressed, so page members must be set before DoModal. The pages belong to the caller, not to
 * the sheet.
 */
#include <DialogWidgets/CurveSettingsSheet.h>

#include "FieldExchange.h"

#include <Database/CBezierConfig.h>
#include <Services/MessageBox.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cfloat>
#include <cstdint>

namespace
{
QSpinBox* AddSpin(QWidget* page, QFormLayout* form, const char* id, int low, int high, const char* label)
{
    auto* spin = Named(new QSpinBox(page), id);
    spin->setRange(low, high);
    form->addRow(QString::fromLatin1(label), spin);
    return spin;
}
} // namespace

// ----- curve page -----

CPropBezierConfig::CPropBezierConfig(QWidget* parent) : CCurveSettingsPage(parent, "Curves")
{
    auto* form = new QFormLayout(this);
    // The edits and their buddy spins are one control each; the spins' ranges hold.
    m_curvature = AddSpin(this, form, "1501", 0, 100, "Curvature (%)");
    m_definition =
        AddSpin(this, form, "1502", CBezierConfig::MinDefinition, CBezierConfig::MaxDefinition, "Definition");
}

void CPropBezierConfig::ShowPage()
{
    m_curvature->setValue(curvature);
    m_definition->setValue(definition);
}

// interpretText takes over digits still being typed, which value() might not yet reflect. The
// spins keep to their ranges, so this page has nothing to refuse.
bool CPropBezierConfig::ReadPage()
{
    m_curvature->interpretText();
    m_definition->interpretText();
    curvature = m_curvature->value();
    definition = m_definition->value();
    return true;
}

// ----- conversion page -----

CPropNurbs2Circles::CPropNurbs2Circles(QWidget* parent) : CCurveSettingsPage(parent, "Arcs")
{
    auto* form = new QFormLayout(this);
    m_noStepMin = AddNamedEdit(this, form, "1571", "Least number of steps");
    m_lengthStep = AddNamedEdit(this, form, "1572", "Step length");
    m_radiusMax = AddNamedEdit(this, form, "1573", "Largest radius");
    m_radiusError = AddNamedEdit(this, form, "1624", "Radius error (%)");
}

void CPropNurbs2Circles::ShowPage()
{
    m_noStepMin->setText(QString::number(noStepMin));
    ShowDouble(m_lengthStep, lengthStep);
    ShowDouble(m_radiusMax, radiusMax);
    m_radiusError->setText(QString::number(radiusError));
}

// Reads into locals and assigns only when all four fields are accepted. A good step count with a
// bad radius therefore leaves noStepMin at its old value too.
bool CPropNurbs2Circles::ReadPage()
{
    int64_t steps = noStepMin;
    int64_t error = radiusError;
    double length = lengthStep;
    double radius = radiusMax;
    if (!ReadInteger(m_noStepMin, steps, 1, MaxStepCount) || !ReadDouble(m_lengthStep, length, 0.0, MaxLengthStep) ||
        !ReadDouble(m_radiusMax, radius) || !ReadInteger(m_radiusError, error, INT32_MIN, INT32_MAX))
        return false;
    noStepMin = static_cast<uint32_t>(steps);
    lengthStep = length;
    radiusMax = radius;
    radiusError = static_cast<int32_t>(error);
    return true;
}

// ----- sheet -----

CPropNurbs::CPropNurbs(int32_t captionNumber, QWidget* parent, int32_t firstPage)
    : CPropNurbs(NumberedText(captionNumber).toStdString(), parent, firstPage)
{
}

CPropNurbs::CPropNurbs(const std::string& caption, QWidget* parent, int32_t firstPage)
    : CModalDialog(parent), m_firstPage(firstPage)
{
    setWindowTitle(QString::fromStdString(caption));
    m_tabs = new QTabWidget(this);
    Body()->addWidget(m_tabs);
}

// A tab widget makes its pages its children and would delete them. Pages may be local variables of
// the caller, for which that delete would be invalid. QPointer turns null for pages that are
// already gone, and those are skipped.
CPropNurbs::~CPropNurbs()
{
    // Pages the caller still holds leave the tabs before the sheet deletes its children.
    for (const QPointer<CCurveSettingsPage>& page : m_pages)
        if (page)
            page->setParent(nullptr);
}

// Pages and tabs are added in step, so index i means the same page in both; OnOK needs this to
// bring a refusing page to the front.
void CPropNurbs::AddPage(CCurveSettingsPage* page)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, QString::fromStdString(page->GetTitle()));
}

void CPropNurbs::OnInitDialog()
{
    for (const QPointer<CCurveSettingsPage>& page : m_pages)
        if (page)
            page->ShowPage();
    // A first page outside the existing tabs is ignored and the current tab stays.
    if (m_firstPage >= 0 && m_firstPage < m_tabs->count())
        m_tabs->setCurrentIndex(m_firstPage);
}

// Stops at the first page that refuses its input and shows it. Earlier pages have then already
// updated their members, but the configuration is untouched because it is copied only after IDOK.
void CPropNurbs::OnOK()
{
    for (int32_t i = 0; i < GetPageCount(); ++i)
    {
        CCurveSettingsPage* page = m_pages[static_cast<std::size_t>(i)];
        if (page != nullptr && !page->ReadPage())
        {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    EndDialog(IDOK);
}

int32_t RunCurveSettingsSheet(QWidget* parent, CBezierConfig& config)
{
    // Declared before the pages, so the pages are destroyed first. Each one leaves the tab widget
    // as it goes, and the sheet's destructor finds only null pointers.
    CPropNurbs sheet(CurveSettingsCaption, parent);
    CPropBezierConfig curves;
    curves.curvature = config.Courbure;
    // Clamped up front, so the page starts from a definition inside the range of its spin.
    curves.definition = CBezierConfig::ClampDefinition(config.Definition);
    sheet.AddPage(&curves);
    CPropNurbs2Circles arcs;
    arcs.lengthStep = config.LengthStep;
    arcs.radiusMax = config.RadiusMax;
    arcs.noStepMin = static_cast<uint32_t>(config.NoStepMin);
    arcs.radiusError = config.RadiusError;
    sheet.AddPage(&arcs);
    const int32_t result = sheet.DoModal();
    if (result == IDOK)
    {
        config.Courbure = curves.curvature;
        config.Definition = curves.definition;
        config.LengthStep = arcs.lengthStep;
        config.RadiusMax = arcs.radiusMax;
        config.NoStepMin = static_cast<int32_t>(arcs.noStepMin);
        config.RadiusError = arcs.radiusError;
    }
    // Runs after either result; following a cancel it saves the configuration as it was passed in.
    config.SaveProfile();
    return result;
}
