/*
 * Holds two dialogs that show a report text, one editable and one read-only with a Save button,
 * and a third that collects three viewing values as text. The report dialogs centre themselves on
 * their parent and fill the edit when they open. The third passes its values on through the object
 * returned by SharedView3DAngles.
 */
#include <DialogWidgets/ReportDialogs.h>

#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QPlainTextEdit* AddReport(QWidget* dialog, QVBoxLayout* body)
{
    auto* edit = new QPlainTextEdit(dialog);
    edit->setObjectName("1000");
    body->addWidget(edit);
    return edit;
}

void CentreOnParent(QWidget* dialog)
{
    if (QWidget* parent = dialog->parentWidget())
    {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(parent->frameGeometry().center());
        // move() places the window by its frame, so the frame's corner is used and not that of the
        // client area.
        dialog->move(frame.topLeft());
    }
}
} // namespace

CInfoImp::CInfoImp(std::string report, QWidget* parent) : CModalDialog(parent), text(std::move(report))
{
    m_text = AddReport(this, Body());
}

void CInfoImp::OnInitDialog()
{
    CentreOnParent(this);
    m_text->setPlainText(QString::fromStdString(text));
}

void CInfoImp::OnOK()
{
    const std::string typed = m_text->toPlainText().toStdString();
    // The limit counts QString's UTF-16 units, not the bytes of typed: "é" counts once here but
    // takes two bytes there. A text of exactly MaxReportLength passes; a longer one leaves the
    // dialog open and text unchanged.
    if (static_cast<std::size_t>(m_text->toPlainText().size()) > MaxReportLength)
    {
        ShowMessageBox("Enter no more than " + std::to_string(MaxReportLength) + " characters.");
        return;
    }
    text = typed;
    EndDialog(IDOK);
}

CInfoResu::CInfoResu(std::string report, QWidget* parent) : CModalDialog(parent), text(std::move(report))
{
    m_text = AddReport(this, Body());
    m_text->setReadOnly(true);
    QPushButton* save = Buttons()->addButton("Save...", QDialogButtonBox::ActionRole);
    save->setObjectName("1144");
    connect(save, &QPushButton::clicked, this, [this] {
        saveRequest = 1;
        EndDialog(IDOK);
    });
}

void CInfoResu::OnInitDialog()
{
    CentreOnParent(this);
    saveRequest = 0;
    m_text->setPlainText(QString::fromStdString(text));
}

void CInfoResu::OnOK()
{
    saveRequest = 0;
    EndDialog(IDOK);
}

View3DAngles& SharedView3DAngles()
{
    // One object for the whole program, created at the first call.
    static View3DAngles angles;
    return angles;
}

CPtDeVue::CPtDeVue(QWidget* parent) : CModalDialog(parent)
{
    const struct
    {
        QLineEdit** edit;
        std::string* text;
        const char* id;
    } fields[] = {{&m_first, &first, "1059"}, {&m_second, &second, "119"}, {&m_third, &third, "122"}};
    for (const auto& field : fields)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.id);
        Body()->addWidget(edit);
        *field.edit = edit;
        // The lambda captures this pointer by value because the fields table is gone once the
        // constructor returns, whereas the string it points to lives as long as the dialog.
        std::string* text = field.text;
        connect(edit, &QLineEdit::textChanged, this, [text](const QString& value) { *text = value.toStdString(); });
    }
}

void CPtDeVue::OnOK()
{
    // Typing changes only the dialog's own strings; the shared angles receive them here.
    View3DAngles& shared = SharedView3DAngles();
    shared.presetView = 0;
    shared.first = first;
    shared.second = second;
    shared.third = third;
    EndDialog(IDOK);
}
