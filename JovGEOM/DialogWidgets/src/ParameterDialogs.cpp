/*
 * Modal dialogs for editing a formula, defining parameters and editing parameter values.
 * QtParametricDialogs copies the caller's data into a dialog, runs it and copies the result back
 * only when the code is IDOK. The two parameter dialogs share CAnchoredDialog, which finds its
 * controls by numeric object name and moves them by an anchored layout as the window is resized.
 * While such a dialog is open its list holds the working data, so OnSetText must take in a cell
 * still being edited before GetDataPI reads the rows.
 */
#include <DialogWidgets/ParameterDialogs.h>

#include "FieldExchange.h"

#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace
{
constexpr int32_t kFormulaTitle = 476;
constexpr int32_t kDefinitionTitle = 485;
constexpr int32_t kValuesTitle = 486;
constexpr int32_t kDefinitionColumns = 260;
constexpr int32_t kValuesColumns = 261;
constexpr int32_t kClearCaption = 1556;
constexpr int32_t kCurrentToDefaultCaption = 1343;
constexpr int32_t kDefaultToCurrentCaption = 1344;

// The parameter dialogs' first size and places: the list above, the buttons in a row below it.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 320;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 80;
constexpr int kWideButtonWidth = 150;
constexpr int kButtonHeight = 26;
constexpr int kButtonTop = kClientHeight - kMargin - kButtonHeight;

// Index 0 is the rightmost button. With the sizes above, index 0 starts at x = 520 - 8 - 80 = 432
// and index 1 at 520 - 8 - 160 - 8 = 344, which leaves a gap of 8 between them.
QRect ButtonFromRight(int index)
{
    return {kClientWidth - kMargin - (index + 1) * kButtonWidth - index * kMargin, kButtonTop, kButtonWidth,
            kButtonHeight};
}

// QRect::right() and bottom() name the last pixel inside, so one is added to get exclusive edges:
// x = 8 with width 80 becomes 8 to 88. RepositionControls relies on this when it takes right -
// left as the width.
LayoutRect ToLayoutRect(const QRect& rect) { return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }
} // namespace

CFormule::CFormule(const std::string& formula, QWidget* parent) : CModalDialog(parent), m_formula(formula)
{
    setWindowTitle(NumberedText(kFormulaTitle));
    m_edit = Named(new QPlainTextEdit(this), "1554");
    // Each statement is one line as written: no wrapping, so the lines checked are the user's.
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setMinimumSize(420, 240);
    Body()->addWidget(m_edit);
    auto* clear = Named(new QPushButton(NumberedText(kClearCaption), this), "1556");
    clear->setAutoDefault(false);
    Buttons()->addButton(clear, QDialogButtonBox::ResetRole);
    connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    Buttons()->button(QDialogButtonBox::Ok)->setObjectName("1343");
    Buttons()->button(QDialogButtonBox::Cancel)->setObjectName("1555");
    // Enter is a line break in the formula edit, not OK.
    Buttons()->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    Buttons()->button(QDialogButtonBox::Ok)->setDefault(false);
}

void CFormule::OnInitDialog()
{
    m_edit->setPlainText(QString::fromStdString(m_formula));
    // Setting the text leaves the cursor at the start; it is moved to the end so that typing
    // continues the formula.
    QTextCursor cursor = m_edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
    m_edit->setFocus();
}

void CFormule::OnClear()
{
    m_edit->clear();
    m_edit->setFocus();
}

void CFormule::OnOK()
{
    const std::string text = m_edit->toPlainText().toStdString();
    std::string message;
    // A rejected text shows its message and returns without EndDialog, so the user can correct it.
    // m_formula changes only after a successful check.
    if (!CheckFormulaDialogText(text, message))
    {
        ShowMessageBox(message);
        return;
    }
    m_formula = text;
    EndDialog(1);
}

CAnchoredDialog::CAnchoredDialog(std::vector<AnchoredControl> layout, QWidget* parent)
    : QDialog(parent), m_layout(std::move(layout))
{
    setSizeGripEnabled(true);
    resize(kClientWidth, kClientHeight);
    // The object names "1" and "2" serve the findChild calls below, and layout controls are looked
    // up by such names too.
    AddButton("1", tr("OK"), ButtonFromRight(1))->setDefault(true);
    AddButton("2", tr("Cancel"), ButtonFromRight(0));
    connect(findChild<QPushButton*>("1"), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(findChild<QPushButton*>("2"), &QPushButton::clicked, this, [this] { EndDialog(2); });
}

QPushButton* CAnchoredDialog::AddButton(const char* id, const QString& caption, const QRect& place)
{
    auto* button = Named(new QPushButton(caption, this), id);
    button->setGeometry(place);
    return button;
}

int32_t CAnchoredDialog::DoModal()
{
    // Starts as cancelled: Escape or the window's close button ends exec() without passing through
    // EndDialog, and DoModal then returns 2.
    m_code = 2;
    // Makes the next showEvent measure and fill the dialog again, so that one object can be run
    // more than once.
    m_initialised = false;
    exec();
    return m_code;
}

void CAnchoredDialog::EndDialog(int32_t code)
{
    m_code = code;
    // Qt learns only whether the code was 2; callers of DoModal get the code itself.
    done(code == 2 ? QDialog::Rejected : QDialog::Accepted);
}

// With measure set, records where each control stands relative to the client area; otherwise moves
// each measured control to the place the layout gives for the present client area. The position i
// in the layout's control list ties the two passes together.
void CAnchoredDialog::RepositionControls(bool measure)
{
    const LayoutRect client = ToLayoutRect(rect());
    const auto& controls = m_layout.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        // The object name must be the layout id in decimal, and only direct children count. An id
        // without a widget is skipped.
        auto* control = findChild<QWidget*>(QString::number(controls[i].id), Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        if (measure)
        {
            m_layout.Measure(i, ToLayoutRect(control->geometry()), client);
            continue;
        }
        if (!m_layout.IsMeasured(i))
            continue;
        const LayoutRect placed = m_layout.Apply(i, client);
        control->setGeometry(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    }
    if (!measure)
        update();
}

void CAnchoredDialog::showEvent(QShowEvent* event)
{
    // Runs once for each DoModal, not at every show. Measuring comes first because applying needs
    // the measured places, and OnInitDialog comes last so that it finds the list already placed.
    if (!m_initialised)
    {
        m_initialised = true;
        RepositionControls(true);
        RepositionControls(false);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CAnchoredDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first measure (a resize while the dialog is built) nothing moves.
    if (!children().isEmpty())
        RepositionControls(false);
}

namespace
{
// Gives a list 504 wide and 270 high; it ends at y = 278, 8 above the buttons at 286.
QRect ListPlace() { return {kMargin, kMargin, kClientWidth - 2 * kMargin, kButtonTop - 2 * kMargin}; }
} // namespace

CDlgParameterDefinition::CDlgParameterDefinition(QWidget* parent) : CAnchoredDialog(ParameterDefinitionLayout(), parent)
{
    setWindowTitle(NumberedText(kDefinitionTitle));
    m_list = Named(new CListCtrlParamDefinition(this), "1569");
    m_list->setGeometry(ListPlace());
}

void CDlgParameterDefinition::OnInitDialog()
{
    // The columns come first, because SetDataPI writes into columns 0 to 3.
    m_list->SetColumnHeader(kDefinitionColumns);
    // Column 1 holds the description, so that is the one that takes up spare width.
    m_list->SetResizingColumn(1);
    m_list->SetGridLines(true);
    List()->SetDataPI(m_items);
}

void CDlgParameterDefinition::OnOK()
{
    // GetDataPI reads cell texts only, so without this call a value still being typed would be
    // missed.
    m_list->OnSetText();
    m_list->GetDataPI(m_items);
    EndDialog(1);
}

CDlgParameterValues::CDlgParameterValues(QWidget* parent) : CAnchoredDialog(ParameterValuesLayout(), parent)
{
    setWindowTitle(NumberedText(kValuesTitle));
    m_list = Named(new CListCtrlParamValue(this), "1569");
    m_list->setGeometry(ListPlace());
    QPushButton* defaults = AddButton("1344", NumberedText(kDefaultToCurrentCaption),
                                      QRect(kMargin, kButtonTop, kWideButtonWidth, kButtonHeight));
    QPushButton* currents = AddButton(
        "1343", NumberedText(kCurrentToDefaultCaption),
        QRect(ButtonFromRight(1).left() - kMargin - kWideButtonWidth, kButtonTop, kWideButtonWidth, kButtonHeight));
    connect(defaults, &QPushButton::clicked, this, [this] { CopyValues(true); });
    connect(currents, &QPushButton::clicked, this, [this] { CopyValues(false); });
}

void CDlgParameterValues::OnInitDialog()
{
    m_list->SetColumnHeader(kValuesColumns);
    m_list->SetResizingColumn(1);
    m_list->SetGridLines(true);
    m_list->SetDataPI(m_items);
}

// Copies one value column onto the other for all parameters. The rows are rebuilt from m_items, so
// a row whose name is blank disappears, as GetDataPI leaves it out.
void CDlgParameterValues::CopyValues(bool defaultsToCurrent)
{
    m_list->OnSetText();
    // The values as the list holds them, edits included, then copied one onto the other.
    m_list->GetDataPI(m_items);
    for (CParamItem& item : m_items)
        item = defaultsToCurrent ? item.SetDefaultAsCurrent() : item.SetCurrentAsDefault();
    m_list->SetDataPI(m_items);
}

void CDlgParameterValues::OnOK()
{
    m_list->OnSetText();
    m_list->GetDataPI(m_items);
    EndDialog(1);
}

bool QtParametricDialogs::RunFormula(CWnd* /*view*/, std::string& text)
{
    CFormule dialog(text, m_parent);
    if (dialog.DoModal() != IDOK)
        return false;
    text = dialog.GetFormula();
    return true;
}

bool QtParametricDialogs::RunParameterValues(CWnd* /*view*/, CParamItemArray& items)
{
    CDlgParameterValues dialog(m_parent);
    // The items must be in place before DoModal, because OnInitDialog fills the list from them on
    // the first show.
    dialog.m_items = items;
    if (dialog.DoModal() != IDOK)
        return false;
    items = dialog.m_items;
    return true;
}

bool QtParametricDialogs::RunParameterDefinitions(CWnd* /*view*/, CParamItemArray& items)
{
    CDlgParameterDefinition dialog(m_parent);
    dialog.m_items = items;
    if (dialog.DoModal() != IDOK)
        return false;
    items = dialog.m_items;
    return true;
}
