/*
 * Holds the dialogs for HPGL import pens, tablet factors and the pen table, together with a pen
 * width combo and a folder chooser. The dialogs load their controls in OnInitDialog and hand the
 * values on in OnOK; the pen table can also be applied while it stays open. The pen table uses one
 * width combo per pen and output, and each combo carries the style, width and colours that its
 * painting reads.
 */
#include <DialogWidgets/ControlDialogs.h>

#include "FieldExchange.h"

#include <Files/TextImporters.h>
#include <Framework/CPen.h>
#include <Services/ProgramProfile.h>
#include <Framework/QtPen.h>
#include <Input/CInputView.h>
#include <Input/TabletExtents.h>
#include <Output/DefaultTextHeight.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// Auto-default is switched off because a push button in a dialog otherwise takes the Enter key
// while it has the focus, which would run its action instead of confirming the dialog.
QPushButton* AddButton(QWidget* dialog, QVBoxLayout* body, const char* id, const QString& text)
{
    auto* button = Named(new QPushButton(text, dialog), id);
    button->setAutoDefault(false);
    body->addWidget(button);
    return button;
}

// Number of the text for width 0; the five widths use 255 to 259.
constexpr int kFirstWidthText = 255;
} // namespace

// ----- HPGL import pens -----

CConfImpHpgl::CConfImpHpgl(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    constexpr const char* kIds[8] = {"1214", "1215", "1216", "1217", "1218", "1219", "1220", "1221"};
    for (int i = 0; i < 8; ++i)
    {
        m_combos[i] = Named(new QComboBox(this), kIds[i]);
        // Entry i is line type i + 1.
        for (int lineType = 1; lineType <= 16; ++lineType)
            m_combos[i]->addItem(QString::number(lineType));
        form->addRow(QString::fromLatin1(HpglPenKeys[i]), m_combos[i]);
    }
    connect(AddButton(this, Body(), "1049", QString()), &QPushButton::clicked, this, [this] { SelectDefaults(); });
}

void CConfImpHpgl::OnInitDialog()
{
    CentreOnScreen();
    HpglPenTable table;
    GetHpglPenTable(table);
    // The table holds line types counted from 1 while combo rows count from 0. Line type 7 selects
    // row 6, and OnOK adds the 1 again and stores 7.
    for (int i = 0; i < 8; ++i)
        m_combos[i]->setCurrentIndex(table[i] - 1);
}

// Changes only the combos. The profile keeps its old pens until OnOK, so the defaults can still be
// cancelled.
void CConfImpHpgl::SelectDefaults()
{
    for (int i = 0; i < 8; ++i)
        m_combos[i]->setCurrentIndex(DefaultHpglPens[i] - 1);
}

void CConfImpHpgl::OnOK()
{
    Profile::CProfile& profile = GetProgramProfile();
    for (int i = 0; i < 8; ++i)
        profile.WriteProfileInt("IMPORTHPGL", HpglPenKeys[i], m_combos[i]->currentIndex() + 1);
    EndDialog(IDOK);
}

// ----- tablet -----

CConfTD::CConfTD(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_xFactor = AddNamedEdit(this, form, "1169", "X");
    m_yFactor = AddNamedEdit(this, form, "1174", "Y");
    m_width = AddNamedEdit(this, form, "1171");
    m_height = AddNamedEdit(this, form, "1172");
    connect(AddButton(this, Body(), "1049", QString()), &QPushButton::clicked, this, [this] { OnCompute(); });
}

void CConfTD::ShowControls()
{
    m_xFactor->setText(QString::fromStdString(xFactor));
    m_yFactor->setText(QString::fromStdString(yFactor));
    m_width->setText(QString::fromStdString(width));
    m_height->setText(QString::fromStdString(height));
}

// Copies the edits into the public strings, the reverse of ShowControls. Text is kept as typed,
// without checking that it is a number.
void CConfTD::ReadControls()
{
    xFactor = m_xFactor->text().toStdString();
    yFactor = m_yFactor->text().toStdString();
    width = m_width->text().toStdString();
    height = m_height->text().toStdString();
}

void CConfTD::OnInitDialog() { ShowControls(); }

// Works out the factors as typed size divided by tablet extent. A width of 300 over an extent of
// 150 gives "2.00000". Missing or zero extents leave both factors as they were, which also keeps
// the divisions below defined.
void CConfTD::OnCompute()
{
    // The edits are read first because ShowControls rewrites all four of them at the end; without
    // this, a newly typed width or height would be replaced by the old string.
    ReadControls();
    const double w = std::atof(width.c_str());
    const double h = std::atof(height.c_str());
    float ex = 0.0f, ey = 0.0f;
    if (!GetTabletExtents(ex, ey) || std::fabs(ex) == 0.0f || std::fabs(ey) == 0.0f)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%3.5f", w / ex);
    xFactor = text;
    std::snprintf(text, sizeof text, "%3.5f", h / ey);
    yFactor = text;
    ShowControls();
}

// Limits the two factors to 7 characters. The first one that is too long gets the focus and the
// dialog stays open with its strings unchanged; width and height are not limited.
void CConfTD::OnOK()
{
    for (QLineEdit* edit : {m_xFactor, m_yFactor})
        if (edit->text().size() > 7)
        {
            ShowMessageBox("Enter no more than 7 characters.");
            edit->setFocus();
            return;
        }
    ReadControls();
    EndDialog(IDOK);
}

// ----- pen width combo -----

namespace
{
// Paints a row: its name opaquely on the background, then the sample line from the middle of the
// row to its right edge.
void PaintWidthRow(QPainter& painter, const QRect& rect, const CComboStylo& combo, int row)
{
    painter.fillRect(rect, ToQColor(combo.backgroundColour));
    painter.setPen(ToQColor(combo.penColour));
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, combo.itemText(row));
    // The row's item data is the pen width that FillWidths stored with it.
    const CPen pen(combo.penStyle, combo.itemData(row).toInt(), combo.penColour);
    painter.setPen(ToQPen(pen));
    const int y = rect.center().y();
    painter.drawLine(rect.center().x(), y, rect.right(), y);
}

// Paints the rows of the open list with the same function the closed combo uses, so both look
// alike. Style and colours are read from the combo at each paint, so a changed colour needs only a
// repaint.
class WidthRowDelegate : public QStyledItemDelegate
{
public:
    WidthRowDelegate(CComboStylo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        PaintWidthRow(*painter, option.rect, *m_combo, index.row());
        // drawRect reaches one pixel beyond the rectangle's width and height, hence the -1 that
        // keeps the focus frame inside the row.
        if (option.state & QStyle::State_HasFocus)
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }

private:
    CComboStylo* m_combo;
};
} // namespace

// A combo does not take ownership of its delegate, so the delegate is made a child of the combo
// and is deleted with it.
CComboStylo::CComboStylo(QWidget* parent) : QComboBox(parent) { setItemDelegate(new WidthRowDelegate(this)); }

// Builds the rows for widths 0 to 4, where row and width are the same number. clear() drops the
// current row, so selectedRow is applied again at the end; set it before calling this.
void CComboStylo::FillWidths()
{
    clear();
    for (int width = 0; width < 5; ++width)
        addItem(NumberedText(kFirstWidthText + width), width);
    setCurrentIndex(selectedRow);
}

void CComboStylo::SetItemHeightFromFont()
{
    m_itemHeight = QFontMetrics(font()).height();
    view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(m_itemHeight));
}

bool CComboStylo::ChooseColour(int32_t& colour) { return ChooseColourWithDialog(this, colour); }

// A right click changes the pen colour. The dialog works on a copy, so penColour stays as it was
// if the choice is cancelled. The closed field and the list are separate widgets and both need a
// repaint.
void CComboStylo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
    {
        int32_t colour = penColour;
        if (ChooseColour(colour))
        {
            penColour = colour;
            update();
            view()->viewport()->update();
        }
    }
    QComboBox::mousePressEvent(event);
}

// Lets the style draw the frame and arrow, then paints the current row over the edit field instead
// of the usual label. With no current row the field stays as the style drew it.
void CComboStylo::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        PaintWidthRow(painter, field, *this, currentIndex());
}

// ----- folder choice -----

CDirectoryDialog::CDirectoryDialog(QWidget* owner, int32_t titleNumber, std::string root)
    : m_owner(owner), m_titleNumber(titleNumber), m_root(std::move(root))
{
}

std::string CDirectoryDialog::AskFolder(const std::string& title, const std::string& root)
{
    return QFileDialog::getExistingDirectory(m_owner, QString::fromStdString(title), QString::fromStdString(root))
        .toStdString();
}

// Returns 1 when a folder was chosen, 2 when the user cancelled and -1 when there is no owner
// window. m_path changes only with result 1, and title number 0 means an empty title.
int32_t CDirectoryDialog::Browse()
{
    if (m_owner == nullptr)
        return -1;
    const std::string title = m_titleNumber != 0 ? LanguageLibrary::GetText(m_titleNumber) : std::string();
    const std::string chosen = AskFolder(title, m_root);
    if (chosen.empty())
        return 2;
    m_path = chosen;
    return 1;
}

// ----- pen table -----

namespace
{
// Position i in this list and in the printer list belongs to pen i + 1, so both must keep the same
// order and length.
constexpr const char* kScreenCombos[13] = {"1233", "1235", "1237", "1239", "1241", "1243", "1245",
                                           "1247", "1265", "1267", "1269", "1271", "1273"};
constexpr const char* kPrinterCombos[13] = {"1275", "1277", "1279", "1651", "1653", "1654", "1657",
                                            "1659", "1661", "1663", "1665", "1667", "1669"};
constexpr int32_t kShownPens = 13;

// Pads to two places, so 3 becomes " 3" and 10 stays "10".
QString RatioText(int ratio)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2d", ratio);
    return QString::fromLatin1(text);
}
} // namespace

CPenParamBis::CPenParamBis(QWidget* parent, CWnd* view) : CModalDialog(parent), m_view(view)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_screenSize = AddNamedEdit(this, form, "1001");
    m_printerSize = AddNamedEdit(this, form, "1002");
    m_ratio = Named(new QSlider(Qt::Horizontal, this), "1189");
    m_ratioText = Named(new QLabel(this), "1191");
    form->addRow(m_ratio, m_ratioText);
    connect(m_ratio, &QSlider::valueChanged, this, [this](int value) { m_ratioText->setText(RatioText(value)); });
    connect(AddButton(this, Body(), "1262", QString()), &QPushButton::clicked, this, [this] { Apply(); });
}

CComboStylo* CPenParamBis::MakeCombo(const char* id) { return Named(new CComboStylo(this), id); }

// Runs on each opening but builds the combos only once; without the flag a second DoModal would
// add another grid. The grid goes in at position 0, above the fields that the constructor made.
void CPenParamBis::Build()
{
    if (m_built)
        return;
    m_built = true;
    auto* grid = new QGridLayout;
    Body()->insertLayout(0, grid);
    for (int i = 0; i < kShownPens; ++i)
    {
        m_screen[i] = MakeCombo(kScreenCombos[i]);
        m_printer[i] = MakeCombo(kPrinterCombos[i]);
        grid->addWidget(new QLabel(QString::fromStdString(GetPenData(i + 1, 0).name), this), i, 0);
        grid->addWidget(m_screen[i], i, 1);
        grid->addWidget(m_printer[i], i, 2);
    }
}

void CPenParamBis::OnInitDialog()
{
    Build();
    Profile::CProfile& profile = GetProgramProfile();
    m_screenSize->setText(QString::number(profile.GetProfileInt("Polices", "Screen Size", 10)));
    m_printerSize->setText(QString::number(profile.GetProfileInt("Polices", "Printer Size", 10)));
    // The range comes before the value because the slider clamps to it: a stored 15 shows as 10.
    // The label then reads the slider rather than the profile, and is set directly because
    // setValue sends no signal when the value stays the same.
    m_ratio->setRange(1, 10);
    const int ratio = profile.GetProfileInt("PARAMETRES", "Ratio Largeur", PenTables::kDefaultWidthRatio);
    m_ratio->setValue(ratio);
    m_ratioText->setText(RatioText(m_ratio->value()));
    const bool white = profile.GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    for (int printer = 0; printer <= 1; ++printer)
        for (int pen = 1; pen <= kShownPens; ++pen)
        {
            CComboStylo* combo = printer ? m_printer[pen - 1] : m_screen[pen - 1];
            const PENDATA& data = GetPenData(pen, printer);
            combo->penStyle = data.style;
            combo->selectedRow = data.width;
            combo->penColour = GetPenColour(pen, printer);
            // Printer combos have a white background whatever the setting; screen combos follow
            // the screen background, so the samples look as they will in the view.
            combo->backgroundColour = printer || white ? 0xFFFFFF : 0x000000;
            combo->FillWidths();
        }
}

// Both sizes are read before anything is written, so a refused entry leaves the profile and the
// pens untouched. Returns false in that case, and OnOK then keeps the dialog open.
bool CPenParamBis::Apply()
{
    int64_t screenSize = 10, printerSize = 10;
    if (!ReadInteger(m_screenSize, screenSize, INT32_MIN, INT32_MAX) ||
        !ReadInteger(m_printerSize, printerSize, INT32_MIN, INT32_MAX))
        return false;
    SetDefaultTextHeight(static_cast<int32_t>(screenSize));
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileInt("Polices", "Printer Size", static_cast<int32_t>(printerSize));
    profile.WriteProfileInt("Polices", "Screen Size", static_cast<int32_t>(screenSize));
    const int32_t ratio = m_ratio->value();
    profile.WriteProfileInt("PARAMETRES", "Ratio Largeur", ratio);
    for (int printer = 0; printer <= 1; ++printer)
        for (int pen = 1; pen <= kShownPens; ++pen)
        {
            CComboStylo* combo = printer ? m_printer[pen - 1] : m_screen[pen - 1];
            // The one ratio from the slider goes to every shown pen, for screen and printer alike.
            SetEditedPen(pen, printer, combo->GetWidth(), combo->penColour, ratio);
        }
    RedrawViewWindow(m_view);
    return true;
}

void CPenParamBis::OnOK()
{
    if (!Apply())
        return;
    // Reached only through OK; the apply button changes the pens and redraws the view without this
    // call.
    StockParamPen();
    EndDialog(IDOK);
}
