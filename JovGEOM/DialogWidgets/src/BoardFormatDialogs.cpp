/*
 * Runs the board format dialog and the register mark sizes dialog, both modal. In the first, the
 * controls are a view of a form object: each event reads them into its fields, lets the form
 * compute, and shows the fields again, so that dependent sizes and margins follow. The second
 * loads seven sizes, reads them back on OK and saves them only if all could be read. The two Run
 * methods at the end create a dialog for one use and report whether it closed with OK.
 */
#include <DialogWidgets/BoardFormatDialogs.h>

#include "FieldExchange.h"

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The pen list's names in list order: line types 1 to 13.
constexpr int kLineTypeNames[] = {292, 293, 294, 295, 296, 297, 298, 299, 317, 318, 320, 321, 319};

} // namespace

CDlgFmtCart::CDlgFmtCart(QWidget* parent, CWnd* view) : CModalDialog(parent), m_view(view)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_imposedSize = Named(new QCheckBox(this), "1281");
    form->addRow(m_imposedSize);
    m_width = AddNamedEdit(this, form, "1283", "X");
    m_height = AddNamedEdit(this, form, "1282", "Y");
    m_uniformMode = Named(new QRadioButton(this), "1136");
    m_fourMarginsMode = Named(new QRadioButton(this), "1284");
    // Makes the two margin modes exclude each other; the ids match the marginMode values, 0
    // uniform and 1 four margins.
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_uniformMode, 0);
    modes->addButton(m_fourMarginsMode, 1);
    form->addRow(m_uniformMode);
    m_margin = AddNamedEdit(this, form, "1294");
    form->addRow(m_fourMarginsMode);
    m_left = AddNamedEdit(this, form, "1292");
    m_bottom = AddNamedEdit(this, form, "1289");
    m_right = AddNamedEdit(this, form, "1291");
    m_top = AddNamedEdit(this, form, "1290");
    m_pen = Named(new QComboBox(this), "1471");
    form->addRow(m_pen);
    m_orderYX = Named(new QCheckBox(this), "1293");
    form->addRow(m_orderYX);

    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_imposedSize), static_cast<QAbstractButton*>(m_uniformMode),
          static_cast<QAbstractButton*>(m_fourMarginsMode)})
        connect(button, &QAbstractButton::clicked, this, [this] {
            // The writable state is renewed first because a click on these buttons changes which
            // fields the user may type in.
            UpdateReadOnlyFields();
            ComputeFormat();
        });
    // The height has its own handler since leaving it runs a different step of the form than the
    // other numbers. editingFinished comes from the user leaving the field or pressing Enter, so
    // the setText calls of ShowValues do not start another round.
    connect(m_height, &QLineEdit::editingFinished, this, [this] { OnKillFocusHeight(); });
    for (QLineEdit* edit : {m_width, m_bottom, m_right, m_left, m_top, m_margin})
        connect(edit, &QLineEdit::editingFinished, this, [this] { ComputeFormat(); });
    connect(m_orderYX, &QCheckBox::clicked, this, [this] { OnClickOrderYX(); });
}

void CDlgFmtCart::OnInitDialog()
{
    m_pen->clear();
    for (int name : kLineTypeNames)
        m_pen->addItem(NumberedText(name));
    // Comes before the caption and the values are asked for, as both are taken from the form. The
    // pen list is already filled by then, so ShowValues can select its row.
    m_form.Initialise();
    setWindowTitle(NumberedText(m_form.GetCaptionNumber()));
    ShowValues();
    UpdateReadOnlyFields();
    ComputeFormat();
}

bool CDlgFmtCart::ReadControls()
{
    BoardFormatFields& f = m_form.fields;
    // The chain stops at the first number that cannot be read: if the margin fails, height and
    // width are already taken, while the four side margins keep their former values.
    const bool numbers = ReadFloat(m_height, f.sheetHeight) && ReadFloat(m_width, f.sheetWidth) &&
                         ReadFloat(m_margin, f.uniformMargin) && ReadFloat(m_bottom, f.bottomMargin) &&
                         ReadFloat(m_right, f.rightMargin) && ReadFloat(m_left, f.leftMargin) &&
                         ReadFloat(m_top, f.topMargin);
    // The list and the buttons are read even when a number failed, so the modes in the form are
    // current whatever the result.
    f.penIndex = m_pen->currentIndex();
    f.imposedSize = m_imposedSize->isChecked() ? 1 : 0;
    f.marginMode = m_fourMarginsMode->isChecked() ? 1 : 0;
    f.orderYX = m_orderYX->isChecked() ? 1 : 0;
    return numbers;
}

void CDlgFmtCart::ShowValues()
{
    // Changes controls only, and by calls that set off none of the handlers connected above.
    const BoardFormatFields& f = m_form.fields;
    ShowFloat(m_height, f.sheetHeight);
    ShowFloat(m_width, f.sheetWidth);
    ShowFloat(m_margin, f.uniformMargin);
    ShowFloat(m_bottom, f.bottomMargin);
    ShowFloat(m_right, f.rightMargin);
    ShowFloat(m_left, f.leftMargin);
    ShowFloat(m_top, f.topMargin);
    m_pen->setCurrentIndex(f.penIndex);
    m_imposedSize->setChecked(f.imposedSize != 0);
    (f.marginMode == 1 ? m_fourMarginsMode : m_uniformMode)->setChecked(true);
    m_orderYX->setChecked(f.orderYX != 0);
}

void CDlgFmtCart::UpdateReadOnlyFields()
{
    // The result is not needed here: a half-typed number does not prevent the modes from being
    // read.
    ReadControls();
    const BoardFormatWritable w = GetBoardFormatWritable(m_form.fields);
    m_width->setReadOnly(!w.size);
    m_height->setReadOnly(!w.size);
    m_left->setReadOnly(!w.leftBottom);
    m_bottom->setReadOnly(!w.leftBottom);
    m_right->setReadOnly(!w.rightTop);
    m_top->setReadOnly(!w.rightTop);
    m_margin->setReadOnly(!w.uniformMargin);
}

void CDlgFmtCart::ComputeFormat()
{
    // Needed before computing, since the form works on its fields and not on the controls; an
    // unreadable number is replaced on show by the field's value.
    ReadControls();
    m_form.ComputeFormat();
    ShowValues();
}

void CDlgFmtCart::OnKillFocusHeight()
{
    ReadControls();
    m_form.LeaveHeight();
    ShowValues();
}

void CDlgFmtCart::OnClickOrderYX() { m_form.SetOrderYX(m_orderYX->isChecked() ? 1 : 0); }

void CDlgFmtCart::OnOK()
{
    // OK, unlike the handlers above, insists on every number being readable; otherwise the dialog
    // stays open.
    if (!ReadControls())
        return;
    const bool accepted = m_form.Accept(m_view);
    // Shown even after a refusal, so that the user sees the values the form now holds.
    ShowValues();
    if (accepted)
        EndDialog(IDOK);
}

CDlgJapaneseStyleRegisterMark::CDlgJapaneseStyleRegisterMark(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    // The order must match SizeFields, which pairs edits and sizes by position: 1642 is the centre
    // gap, 1638 the centre diameter, 1641 the crease length.
    constexpr const char* kIds[] = {"1642", "1643", "1644", "1638", "1640", "1639", "1641"};
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i] = AddNamedEdit(this, form, kIds[i]);
}

namespace
{
// The sizes in the order of the dialog's edits.
std::array<float*, 7> SizeFields(CBddJapaneseStyleRegisterMark::Sizes& s)
{
    // The pointers lead into the caller's structure, so writing through them changes it, and they
    // are good only as long as it lives.
    return {&s.centreGap, &s.centreLength, &s.centreWidth, &s.centreDiameter,
            &s.cornerGap, &s.cornerLength, &s.creaseLength};
}
} // namespace

void CDlgJapaneseStyleRegisterMark::OnInitDialog() { LoadValues(); }

void CDlgJapaneseStyleRegisterMark::LoadValues()
{
    m_sizes = LoadRegisterMarkSizes();
    const auto fields = SizeFields(m_sizes);
    for (size_t i = 0; i < m_edits.size(); ++i)
        ShowFloat(m_edits[i], *fields[i]);
}

void CDlgJapaneseStyleRegisterMark::OnOK()
{
    const auto fields = SizeFields(m_sizes);
    // Numbers go straight into m_sizes, so a failure at the fourth edit leaves the first three
    // changed there; nothing has been saved at that point.
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (!ReadFloat(m_edits[i], *fields[i]))
            return;
    EndDialog(IDOK);
    // Works from m_sizes and not from the edits, so it can follow the end of the dialog.
    SaveValues();
}

void CDlgJapaneseStyleRegisterMark::SaveValues() { SaveRegisterMarkSizes(m_sizes); }

bool QtBoardFormatDialogs::RunBoardFormat(CWnd* view, CEG* engine, CSuperBase* database, int32_t cartonMode)
{
    CDlgFmtCart dialog(m_parent, view);
    // Database, engine and carton mode are handed over before DoModal, because the form is
    // initialised while the dialog opens.
    dialog.SetDatabase(database);
    dialog.SetGraphicEngine(engine);
    dialog.SetCartonMode(cartonMode);
    return dialog.DoModal() == IDOK;
}

// The view is not used: this dialog needs only its parent widget and the stored sizes.
bool QtBoardFormatDialogs::RunRegisterMark(CWnd* /*view*/)
{
    CDlgJapaneseStyleRegisterMark dialog(m_parent);
    return dialog.DoModal() == IDOK;
}
