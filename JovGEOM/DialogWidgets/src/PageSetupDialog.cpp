/*
 * Page set-up dialog for margins, header and footer texts and fonts, origin and orientation. Its
 * state is the single PAGESETUP that CurrentPageSetup refers to: OnInitDialog loads the controls
 * from it, and OnOK writes them back and passes it to StockPageSetup. Header and footer texts, the
 * origin box and chosen fonts go into that shared set-up as soon as they change, while margins and
 * orientation wait for OnOK.
 */
#include <DialogWidgets/PageSetupDialog.h>

#include "FieldExchange.h"

#include <Services/MessageBox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QFont ToQFont(const LogicalFont& font, int32_t pointSize)
{
    QFont f(QString::fromStdString(font.faceName));
    // Qt accepts only point sizes above zero, so anything lower becomes 1.
    f.setPointSize(pointSize > 0 ? pointSize : 1);
    // Rounds the weight down to a multiple of ten and keeps it within 100 to 900: 455 gives 450,
    // and 0 gives 100.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight / 10 * 10, 100, 900)));
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strikeOut != 0);
    return f;
}
} // namespace

CMisePage::CMisePage(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    // The order is top, bottom, left, right, and the margin arrays in OnInitDialog and OnOK must
    // keep to it.
    constexpr const char* kMarginIds[4] = {"1128", "1515", "1129", "1120"};
    constexpr const char* kSpinIds[4] = {"1100", "1101", "1102", "1103"};
    for (int i = 0; i < 4; ++i)
    {
        m_margins[i] = Named(new QLineEdit(this), kMarginIds[i]);
        m_spins[i] = Named(new QSpinBox(this), kSpinIds[i]);
        form->addRow(m_margins[i], m_spins[i]);
        // The link runs one way: the spin box rewrites the edit, but typing in the edit does not
        // move the spin box. OnOK reads the edit.
        connect(m_spins[i], &QSpinBox::valueChanged, this,
                [this, i](int value) { m_margins[i]->setText(QString::number(value)); });
    }
    m_header = AddNamedEdit(this, form, "1122");
    m_footer = AddNamedEdit(this, form, "1123");
    // This limit counts QString characters, while the handlers cut the UTF-8 text, in which an
    // accented letter takes more than one byte.
    for (QLineEdit* edit : {m_header, m_footer})
        edit->setMaxLength(static_cast<int>(kMaxTemplateLength));
    connect(m_header, &QLineEdit::textChanged, this, [](const QString& text) {
        CurrentPageSetup().header = CutToField(text.toStdString(), kMaxTemplateLength);
    });
    connect(m_footer, &QLineEdit::textChanged, this, [](const QString& text) {
        CurrentPageSetup().footer = CutToField(text.toStdString(), kMaxTemplateLength);
    });
    m_origin = Named(new QCheckBox(this), "1121");
    form->addRow(m_origin);
    // The clicked signal answers the user only, so setChecked in OnInitDialog does not trigger a
    // write.
    connect(m_origin, &QCheckBox::clicked, this, [](bool on) { CurrentPageSetup().origin = on ? 1 : 0; });
    m_headerFont = Named(new QLabel(this), "1133");
    m_footerFont = Named(new QLabel(this), "1131");
    auto* headerButton = Named(new QPushButton(this), "1132");
    auto* footerButton = Named(new QPushButton(this), "1130");
    // Otherwise Enter could open a font dialog while one of these buttons has the focus.
    for (QPushButton* button : {headerButton, footerButton})
        button->setAutoDefault(false);
    form->addRow(headerButton, m_headerFont);
    form->addRow(footerButton, m_footerFont);
    connect(headerButton, &QPushButton::clicked, this, [this] { ChooseHeaderOrFooterFont(true); });
    connect(footerButton, &QPushButton::clicked, this, [this] { ChooseHeaderOrFooterFont(false); });
    m_orientation = new QButtonGroup(this);
    // The position here is the stored orientation, and the names are not in numeric order:
    // orientation 1 is the button "1602".
    constexpr const char* kOrientationIds[3] = {"1600", "1602", "1601"};
    for (int i = 0; i < 3; ++i)
    {
        auto* radio = Named(new QRadioButton(this), kOrientationIds[i]);
        m_orientation->addButton(radio, i);
        form->addRow(radio);
    }
}

int32_t CMisePage::PixelsPerInch() const
{
    const QWidget* surface = parentWidget() != nullptr ? parentWidget() : this;
    return surface->logicalDpiY();
}

void CMisePage::ShowFontDescriptions()
{
    const PAGESETUP& s = CurrentPageSetup();
    m_headerFont->setText(QString::fromStdString(FontDescription(s.headerFont, s.headerSize)));
    m_footerFont->setText(QString::fromStdString(FontDescription(s.footerFont, s.footerSize)));
}

void CMisePage::OnInitDialog()
{
    PAGESETUP& s = CurrentPageSetup();
    // The range has to come before the values, because a new spin box stops at 99 and would cut
    // larger margins.
    for (QSpinBox* spin : m_spins)
        spin->setRange(0, static_cast<int>(kMaxPageMargin));
    const uint32_t margins[4] = {s.topMargin, s.bottomMargin, s.leftMargin, s.rightMargin};
    for (int i = 0; i < 4; ++i)
    {
        const QSignalBlocker block(m_spins[i]);
        // A stored margin above kMaxPageMargin is capped in the spin box but appears in full in
        // the edit.
        m_spins[i]->setValue(static_cast<int>(std::min(margins[i], kMaxPageMargin)));
        m_margins[i]->setText(QString::number(margins[i]));
    }
    {
        // Loading is not an edit: without the blockers textChanged would write the texts straight
        // back into the set-up.
        const QSignalBlocker blockHeader(m_header), blockFooter(m_footer);
        m_header->setText(QString::fromStdString(s.header));
        m_footer->setText(QString::fromStdString(s.footer));
    }
    m_origin->setChecked(s.origin != 0);
    // A value outside 0 to 2 has no button, so none is checked; if the user picks none either,
    // OnOK gets -1 from checkedId and stores 0.
    if (QAbstractButton* radio = m_orientation->button(s.orientation))
        radio->setChecked(true);
    const int32_t ppi = PixelsPerInch();
    // The point sizes are the reference here; the heights are worked out again for the resolution
    // of the current surface.
    s.headerFont.height = FontHeightForPoints(s.headerSize, ppi);
    s.footerFont.height = FontHeightForPoints(s.footerSize, ppi);
    ShowFontDescriptions();
}

// Changes the caller's font only when the user accepts, and returns false with it untouched
// otherwise.
bool CMisePage::ChooseFont(LogicalFont& font)
{
    bool ok = false;
    const int32_t ppi = PixelsPerInch();
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font, FontPointsForHeight(font.height, ppi)), this);
    if (!ok)
        return false;
    font.faceName = CutToField(chosen.family().toStdString(), kMaxFaceNameLength);
    font.height = FontDialogHeight(chosen.pointSize(), ppi);
    font.weight = chosen.weight();
    font.italic = chosen.italic() ? 1 : 0;
    font.underline = chosen.underline() ? 1 : 0;
    font.strikeOut = chosen.strikeOut() ? 1 : 0;
    return true;
}

void CMisePage::ChooseHeaderOrFooterFont(bool header)
{
    PAGESETUP& s = CurrentPageSetup();
    // Works on a copy, so that cancelling leaves both the font and its size in the set-up
    // unchanged.
    LogicalFont font = header ? s.headerFont : s.footerFont;
    if (!ChooseFont(font))
        return;
    // The size is derived from the new height, which keeps the stored pair consistent when
    // OnInitDialog converts it back.
    const int32_t size = FontPointsForHeight(font.height, PixelsPerInch());
    (header ? s.headerFont : s.footerFont) = font;
    (header ? s.headerSize : s.footerSize) = size;
    ShowFontDescriptions();
}

void CMisePage::OnOK()
{
    PAGESETUP& s = CurrentPageSetup();
    int64_t margins[4] = {s.topMargin, s.bottomMargin, s.leftMargin, s.rightMargin};
    // All four margins are read before any is stored, so one rejected entry leaves the stored
    // margins alone and the dialog open.
    for (int i = 0; i < 4; ++i)
        if (!ReadInteger(m_margins[i], margins[i], 0, kMaxPageMargin))
            return;
    s.topMargin = static_cast<uint32_t>(margins[0]);
    s.bottomMargin = static_cast<uint32_t>(margins[1]);
    s.leftMargin = static_cast<uint32_t>(margins[2]);
    s.rightMargin = static_cast<uint32_t>(margins[3]);
    s.header = CutToField(m_header->text().toStdString(), kMaxTemplateLength);
    s.footer = CutToField(m_footer->text().toStdString(), kMaxTemplateLength);
    s.origin = m_origin->isChecked() ? 1 : 0;
    s.orientation = std::max(0, m_orientation->checkedId());
    StockPageSetup(s);
    EndDialog(IDOK);
}
