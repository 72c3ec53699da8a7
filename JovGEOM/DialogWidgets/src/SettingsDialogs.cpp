/*
 * Implements the settings dialogs: drawing grid, send format, selection options, drawing
 * information, plotter pens, perforation pattern and bridges. They share one pattern: the
 * constructor builds the controls, OnInitDialog fills them from the engine, CurSel, the database,
 * the program profile or the dialog's own members, and OnOK reads them back. Where numbers are
 * typed, OnOK leaves the dialog open if one cannot be read, and stores settings only after all of
 * them have passed. The numeric object names identify the controls, and several constant tables
 * are matched to them by index.
 */
#include <DialogWidgets/SettingsDialogs.h>

#include "FieldExchange.h"

#include <Framework/QtPen.h>

#include <Database/CSuperBase.h>
#include <Dialogs/OptionSettings.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Output/CEG.h>
#include <Output/HpglWriter.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace
{
QFormLayout* AddForm(QVBoxLayout* body)
{
    auto* form = new QFormLayout;
    // addLayout makes the body layout the owner of the form, so callers use the returned pointer
    // but must not delete it.
    body->addLayout(form);
    return form;
}
} // namespace

// ----- grid -----

CDlgGrille::CDlgGrille(QWidget* parent, CWnd* view, CEG* engine) : CModalDialog(parent), m_view(view), m_engine(engine)
{
    QFormLayout* form = AddForm(Body());
    m_grid = Named(new QCheckBox(this), "1165");
    form->addRow(m_grid);
    m_stepX = AddNamedEdit(this, form, "1168", "X");
    m_stepY = AddNamedEdit(this, form, "1167", "Y");
    // clicked reports user clicks only, so the setChecked call in OnInitDialog does not trigger
    // it.
    connect(m_grid, &QCheckBox::clicked, this, [this] { OnClickGrid(); });
}

void CDlgGrille::OnInitDialog()
{
    CentreOnScreen();
    // Without an engine the dialog shows the values its own members already hold.
    if (m_engine != nullptr)
    {
        gridShown = m_engine->IsGridOn();
        stepX = m_engine->GetGridStepX();
        stepY = m_engine->GetGridStepY();
    }
    m_grid->setChecked(gridShown != 0);
    ShowFloat(m_stepX, stepX);
    ShowFloat(m_stepY, stepY);
    m_stepX->setEnabled(gridShown != 0);
    m_stepY->setEnabled(gridShown != 0);
}

bool CDlgGrille::ReadControls()
{
    gridShown = m_grid->isChecked() ? 1 : 0;
    // Stops at the first step that cannot be read. By then gridShown, and possibly stepX, already
    // hold the new input, but the engine is still unchanged.
    return ReadFloat(m_stepX, stepX) && ReadFloat(m_stepY, stepY);
}

void CDlgGrille::OnClickGrid()
{
    // Called to refresh gridShown; a step that cannot be read does not keep the two edits from
    // being switched on or off.
    ReadControls();
    m_stepX->setEnabled(gridShown != 0);
    m_stepY->setEnabled(gridShown != 0);
}

bool CDlgGrille::Apply()
{
    if (!ReadControls())
        return false;
    if (m_engine == nullptr)
        return true;
    // Compared before SetGrid, since afterwards the engine would hold the same values and no
    // change would show. Going from step 10 to 20 redraws the view; confirming unchanged values
    // does not.
    const bool changed =
        gridShown != m_engine->IsGridOn() || stepX != m_engine->GetGridStepX() || stepY != m_engine->GetGridStepY();
    m_engine->SetGrid(gridShown, stepX, stepY);
    if (changed)
        RedrawViewWindow(m_view);
    return true;
}

// Ends the dialog only when Apply succeeds, so an unreadable step can be corrected in place.
void CDlgGrille::OnOK()
{
    if (Apply())
        EndDialog(IDOK);
}

void CDlgGrille::closeEvent(QCloseEvent* event)
{
    // The close box keeps what was typed, yet ends as cancelled.
    if (!Apply())
    {
        // Ignoring the event keeps the window open when a step cannot be read.
        event->ignore();
        return;
    }
    EndDialog(IDCANCEL);
    event->accept();
}

int32_t RunGridDialog(QWidget* parent, CWnd* view, CEG* engine)
{
    CDlgGrille dialog(parent, view, engine);
    const int32_t result = dialog.DoModal();
    // Written whatever the result is, because the close box also applies the grid although it ends
    // with IDCANCEL.
    if (engine != nullptr)
        WriteEngineGrid(*engine);
    return result;
}

// ----- send format -----

CDlgEnvoyer::CDlgEnvoyer(QWidget* parent) : CModalDialog(parent)
{
    // Entry i names the radio whose caption is ExtensionOf(i), so both tables need the same order
    // and length.
    constexpr const char* kIds[] = {"1568", "1569", "1570", "1571", "1572", "1573", "1574"};
    for (int i = 0; i < 7; ++i)
    {
        m_formats[i] = Named(new QRadioButton(QString::fromStdString(ExtensionOf(i)), this), kIds[i]);
        Body()->addWidget(m_formats[i]);
    }
}

std::string CDlgEnvoyer::ExtensionOf(int32_t f)
{
    constexpr const char* kExtensions[] = {".des", ".dxf", ".ai", ".cf2", ".pdf", ".eps", ".igs"};
    // A format outside 0 to 6 falls back to the first extension: 3 gives ".cf2", 7 gives ".des".
    return f >= 0 && f < 7 ? kExtensions[f] : ".des";
}

void CDlgEnvoyer::OnInitDialog()
{
    // Each run starts again at the first format, whatever was chosen before.
    format = 0;
    m_extension = ".des";
    m_formats[0]->setChecked(true);
}

void CDlgEnvoyer::OnOK()
{
    // Radios with the same parent exclude one another, so at most one index is found; if none is
    // checked, format keeps its value.
    for (int i = 0; i < 7; ++i)
        if (m_formats[i]->isChecked())
            format = i;
    m_extension = ExtensionOf(format);
    EndDialog(IDOK);
}

// ----- current selection -----

CDlgCurSel::CDlgCurSel(QWidget* parent) : CModalDialog(parent)
{
    QFormLayout* form = AddForm(Body());
    m_unit = Named(new QComboBox(this), "152");
    m_method = Named(new QComboBox(this), "151");
    form->addRow(m_unit);
    form->addRow(m_method);
    m_candidates = AddNamedEdit(this, form, "157");
    m_tolerance = AddNamedEdit(this, form, "158");
    m_assist = Named(new QCheckBox(this), "159");
    form->addRow(m_assist);
}

void CDlgCurSel::OnInitDialog()
{
    m_method->clear();
    // The nine texts stand for selection modes 10 to 18 in order, so the row is the mode minus 10:
    // mode 12 selects row 2, which is text 268.
    for (int number = 266; number <= 274; ++number)
        m_method->addItem(NumberedText(number));
    m_unit->clear();
    m_unit->addItem(NumberedText(300));
    m_unit->addItem(NumberedText(301));
    CentreOnScreen();
    m_candidates->setText(QString::number(CurSel.GetListOption()));
    // Coordinate space 1 means a whole-number aperture in pixels and unit row 0. Otherwise the
    // same edit shows the world aperture and unit row 1 is selected.
    if (CurSel.GetCoordinateSpace() == 1)
    {
        m_tolerance->setText(QString::number(CurSel.GetPixelAperture()));
        m_unit->setCurrentIndex(0);
    }
    else
    {
        m_tolerance->setText(QString::fromStdString(FixedText(CurSel.GetWorldAperture(), 8, 1)));
        m_unit->setCurrentIndex(1);
    }
    m_method->setCurrentIndex(CurSel.GetSelectionMode() - 10);
    m_assist->setChecked(CurSel.GetAssist() != 0);
}

void CDlgCurSel::OnOK()
{
    int64_t candidates = CurSel.GetListOption();
    // This check and the length check below both come before the first setter, so a refused entry
    // leaves CurSel as it was.
    if (!ReadInteger(m_candidates, candidates, 1, CCurrentSelect::MaxListOption))
        return;
    const std::string tolerance = m_tolerance->text().toStdString();
    if (tolerance.size() > 8)
    {
        ShowMessageBox("Enter no more than 8 characters.");
        m_tolerance->setFocus();
        return;
    }
    CurSel.SetListOption(static_cast<int32_t>(candidates));
    CurSel.SetAssist(m_assist->isChecked() ? 1 : 0);
    // The tolerance text is interpreted by the unit selected now, not by the one that was active
    // when the dialog opened.
    if (m_unit->currentIndex() != 0)
    {
        CurSel.SetCoordinateSpace(2);
        CurSel.SetWorldAperture(static_cast<float>(ParseLeadingReal(tolerance)));
    }
    else
    {
        CurSel.SetCoordinateSpace(1);
        int aperture = 0;
        // A text that does not start with a whole number leaves the aperture at 0.
        if (std::sscanf(tolerance.c_str(), "%d", &aperture) != 1)
            aperture = 0;
        // Only the leading whole number counts: "12" gives 12 and "4.7" gives 4.
        CurSel.SetPixelAperture(aperture);
    }
    // Reverses the row offset used in OnInitDialog: row 3 gives mode 13. The max turns the -1 of
    // an empty selection into row 0, which is mode 10.
    CurSel.SetSelectionMode(10 + std::max(0, m_method->currentIndex()));
    // Comes after all the setters so that the saved settings include every change made above.
    CurSel.SaveSettings();
    EndDialog(IDOK);
}

// ----- drawing information -----

CPropFichier::CPropFichier(QWidget* parent, CSuperBase* database) : CModalDialog(parent), m_database(database)
{
    QFormLayout* form = AddForm(Body());
    constexpr const char* kTextIds[] = {"1385", "1386", "1391"};
    constexpr const char* kDateIds[] = {"1389", "1390", "1394"};
    // Captions: company, user, comment; created, modified, file date; revision.
    constexpr int kTextCaptions[] = {3103, 3104, 3105};
    constexpr int kDateCaptions[] = {3106, 3107, 3108};
    for (int i = 0; i < 3; ++i)
        m_texts[i] = AddNamedEdit(this, form, kTextIds[i], LanguageLibrary::GetText(kTextCaptions[i]));
    for (int i = 0; i < 3; ++i)
    {
        m_dateLabels[i] = Named(new QLabel(this), kDateIds[i]);
        form->addRow(NumberedText(kDateCaptions[i]), m_dateLabels[i]);
    }
    m_counterLabel = Named(new QLabel(this), "1392");
    form->addRow(NumberedText(3109), m_counterLabel);
}

// Formats a time in the local time zone, day first. The C library counts months from 0 and years
// from 1900, hence the corrections. Day and month are padded with a space, the clock with zeros: 5
// March 2024 at 09:07:03 gives " 5/ 3/2024  09:07:03", and without the time " 5/ 3/2024".
std::string CPropFichier::FormatDate(std::time_t time, bool withTime)
{
    std::tm t{};
    localtime_r(&time, &t);
    char text[64];
    if (withTime)
        std::snprintf(text, sizeof text, "%2d/%2d/%d  %.2d:%.2d:%.2d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                      t.tm_hour, t.tm_min, t.tm_sec);
    else
        std::snprintf(text, sizeof text, "%2d/%2d/%d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return text;
}

void CPropFichier::OnInitDialog()
{
    // The three dates and the counter are kept in members as well as displayed, because OnOK needs
    // them again.
    if (m_database != nullptr)
        m_database->GetHeader(m_dates[0], m_dates[1], m_dates[2], firstText, secondText, thirdText, m_counter);
    m_dateLabels[0]->setText(QString::fromStdString(FormatDate(m_dates[0], true)));
    m_dateLabels[1]->setText(QString::fromStdString(FormatDate(m_dates[1], true)));
    m_dateLabels[2]->setText(QString::fromStdString(FormatDate(m_dates[2], false)));
    m_counterLabel->setText(QString::number(m_counter));
    m_texts[0]->setText(QString::fromStdString(firstText));
    m_texts[1]->setText(QString::fromStdString(secondText));
    m_texts[2]->setText(QString::fromStdString(thirdText));
}

void CPropFichier::OnOK()
{
    firstText = m_texts[0]->text().toStdString();
    secondText = m_texts[1]->text().toStdString();
    thirdText = m_texts[2]->text().toStdString();
    if (m_database != nullptr)
        m_database->SetHeader(m_dates[0], m_dates[1], m_dates[2], firstText, secondText, thirdText, m_counter);
    EndDialog(IDOK);
}

// ----- plotter pens -----

namespace
{
constexpr int32_t kPlotterPenCount = 8;
// Entry i of this table, of kThicknessEdits and of PlotterPenSettings describes the same row, so
// the three must stay in step.
constexpr const char* kPlotterPenCombos[8] = {"1196", "1197", "1198", "1199", "1200", "1201", "1202", "1203"};
constexpr const char* kThicknessEdits[8] = {"1204", "1205", "1009", "1010", "1011", "1012", "1013", "1014"};
} // namespace

CPenPlotter::CPenPlotter(QWidget* parent) : CModalDialog(parent)
{
    QFormLayout* form = AddForm(Body());
    for (int i = 0; i < 8; ++i)
    {
        m_pens[i] = Named(new QComboBox(this), kPlotterPenCombos[i]);
        for (int pen = 1; pen <= kPlotterPenCount; ++pen)
            m_pens[i]->addItem(QString::number(pen));
        m_thicknesses[i] = Named(new QLineEdit(this), kThicknessEdits[i]);
        form->addRow(m_pens[i], m_thicknesses[i]);
    }
}

void CPenPlotter::OnInitDialog()
{
    CentreOnScreen();
    Profile::CProfile& profile = GetProgramProfile();
    for (int i = 0; i < 8; ++i)
    {
        const PlotterPenSetting& setting = PlotterPenSettings[i];
        const int32_t pen = profile.GetProfileInt("Traceur", setting.penKey, setting.defaultPen);
        // Pens 1 to 8 map to rows 0 to 7. A stored number outside that range gives -1, which
        // leaves the combo without a selection.
        m_pens[i]->setCurrentIndex(pen >= 1 && pen <= kPlotterPenCount ? pen - 1 : -1);
        // The profile keeps widths as whole hundredths: a stored 35 is shown as 0.35.
        m_values[i] =
            static_cast<float>(profile.GetProfileInt("Traceur", setting.widthKey, kDefaultPlotterWidth)) * 0.01f;
        ShowFloat(m_thicknesses[i], m_values[i]);
    }
}

void CPenPlotter::OnOK()
{
    // The widths are gathered here first. If one cannot be read or lies outside 0.1 to 0.7, the
    // function returns before m_values or the profile has changed.
    float typed[8];
    for (int i = 0; i < 8; ++i)
    {
        typed[i] = m_values[i];
        if (!ReadFloat(m_thicknesses[i], typed[i], 0.1f, 0.7f))
            return;
    }
    Profile::CProfile& profile = GetProgramProfile();
    for (int i = 0; i < 8; ++i)
        profile.WriteProfileInt("Traceur", PlotterPenSettings[i].penKey, m_pens[i]->currentIndex() + 1);
    for (int i = 0; i < 8; ++i)
    {
        m_values[i] = typed[i];
        const float hundredths = typed[i] * 100.0f;
        // The cast cuts off what lies beyond the second decimal: 0.355 is stored as 35 and comes
        // back as 0.35.
        profile.WriteProfileInt("Traceur", PlotterPenSettings[i].widthKey, static_cast<int32_t>(hundredths));
    }
    EndDialog(IDOK);
}

// ----- perforation pattern -----

CDlgPerfos::CDlgPerfos(QWidget* parent) : CModalDialog(parent)
{
    QFormLayout* form = AddForm(Body());
    m_gapSpin = Named(new QSpinBox(this), "1007");
    m_cutSpin = Named(new QSpinBox(this), "1008");
    form->addRow(m_gapSpin);
    form->addRow(m_cutSpin);
}

void CDlgPerfos::OnInitDialog()
{
    // The range has to be set before the values. QSpinBox clamps to its current range, whose
    // default maximum is 99, so a value of 100 would otherwise be shown as 99.
    for (QSpinBox* spin : {m_gapSpin, m_cutSpin})
        spin->setRange(1, 100);
    m_gapSpin->setValue(m_gap);
    m_cutSpin->setValue(m_cut);
}

void CDlgPerfos::OnOK()
{
    // The spin boxes already hold the values within 1 to 100, so nothing needs checking, and the
    // caller finds the result in these members.
    m_gap = m_gapSpin->value();
    m_cut = m_cutSpin->value();
    EndDialog(IDOK);
}

// ----- bridge settings -----

namespace
{
// One row of the bridge dialog: the profile key, which also serves as the caption, the text used
// as default when the setting is read, and the object name of the edit.
struct BridgeSetting
{
    const char* key;
    const char* defaultText;
    const char* edit;
};
constexpr BridgeSetting kBridgeSettings[4] = {
    {"emini", "15", "1001"}, {"emax", "50", "1002"}, {"lgpts", "8", "1003"}, {"rmin", "10", "1004"}};
// The pen whose colour the sample shows and OnOK changes.
constexpr int32_t kBridgePen = 11;
} // namespace

CDlgPts::CDlgPts(QWidget* parent) : CModalDialog(parent)
{
    QFormLayout* form = AddForm(Body());
    for (int i = 0; i < 4; ++i)
        m_edits[i] = AddNamedEdit(this, form, kBridgeSettings[i].edit, kBridgeSettings[i].key);
    m_sampleBox = Named(new QGroupBox(this), "1253");
    auto* layout = new QVBoxLayout(m_sampleBox);
    // The sample lies inside the box: 5 pixels in at the sides and the bottom, 12 at the top.
    layout->setContentsMargins(5, 12, 5, 5);
    m_sample = new QWidget(m_sampleBox);
    m_sample->setObjectName("sample");
    m_sample->setMinimumSize(80, 30);
    // The sample is a plain QWidget, so this dialog does its painting and mouse handling through
    // eventFilter.
    m_sample->installEventFilter(this);
    layout->addWidget(m_sample);
    form->addRow(m_sampleBox);
}

void CDlgPts::OnInitDialog()
{
    for (int i = 0; i < 4; ++i)
    {
        // Gives ReadRealSetting a defined value to start from.
        m_values[i] = 0.0f;
        ReadRealSetting("PONTS", kBridgeSettings[i].key, kBridgeSettings[i].defaultText, m_values[i]);
        ShowFloat(m_edits[i], m_values[i]);
    }
    // A nonzero setting means a white background for the sample; zero or no setting means black.
    m_whiteBackground = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    m_penColour = ::GetPenColour(kBridgePen, 0);
    m_sample->update();
}

bool CDlgPts::ChooseColour(int32_t& colour) { return ChooseColourWithDialog(this, colour); }

bool CDlgPts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sample && event->type() == QEvent::Paint)
    {
        PaintSample();
        // Returning true ends the handling of the event, so the widget's own paint code does not
        // run after the sample is drawn.
        return true;
    }
    if (watched == m_sample && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    {
        // The chooser works on a copy, so the current colour changes only when a choice is
        // confirmed. Even then only the sample shows it; the pen itself is changed in OnOK.
        int32_t colour = m_penColour;
        if (ChooseColour(colour))
        {
            m_penColour = colour;
            m_sample->update();
        }
        return true;
    }
    return CModalDialog::eventFilter(watched, event);
}

void CDlgPts::PaintSample()
{
    QPainter painter(m_sample);
    const QRect r = m_sample->rect();
    painter.fillRect(r, m_whiteBackground ? Qt::white : Qt::black);
    painter.setPen(QPen(ToQColor(m_penColour), 5));
    // The line runs a quarter of the width to either side of the centre. In a sample of 80 by 30
    // the centre is (39, 14), so the line goes from x 19 to x 59 at y 14.
    const int y = r.center().y();
    painter.drawLine(r.center().x() - r.width() / 4, y, r.center().x() + r.width() / 4, y);
}

void CDlgPts::OnOK()
{
    // As with the plotter pens, all four values are read before the first is stored, so an
    // unreadable one leaves the profile and the pen colour untouched.
    float typed[4];
    for (int i = 0; i < 4; ++i)
    {
        typed[i] = m_values[i];
        if (!ReadFloat(m_edits[i], typed[i]))
            return;
    }
    Profile::CProfile& profile = GetProgramProfile();
    for (int i = 0; i < 4; ++i)
    {
        m_values[i] = typed[i];
        // The values are stored as text under the same keys that OnInitDialog reads, so the next
        // run starts from them.
        profile.WriteProfileString("PONTS", kBridgeSettings[i].key, FixedText(typed[i], 5, 3));
    }
    // Only here does a colour picked in the sample reach the pen; it is set before StockParamPen
    // is called.
    SetPenColour(kBridgePen, m_penColour, 0);
    StockParamPen();
    EndDialog(IDOK);
}
