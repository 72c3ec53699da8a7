/*
 * Shows a Windows-style message box request as a modal Qt box and turns the pressed button back
 * into an ID code. Answer gets the box from BuildBox, runs it and translates the result. The style
 * word carries the button type, the icon and the default button in separate bits, which are masked
 * out before they are compared. AnswerOf serves both directions: it finds the default button while
 * the box is built and gives the final answer.
 */
#include <ShellWidgets/QtMessageBoxAnswerer.h>

#include <vector>

namespace
{
std::vector<QMessageBox::StandardButton> Buttons(uint32_t style)
{
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(uint32_t style)
{
    switch (style & MB_ICONMASK)
    {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

std::unique_ptr<QMessageBox> QtMessageBoxAnswerer::BuildBox(const MessageBoxRequest& request)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QString::fromStdString(request.caption));
    // Without this Qt guesses the format, and a text holding something like <b> could be rendered
    // as markup instead of shown literally.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.text));
    box->setIcon(IconOf(request.style));
    QMessageBox::StandardButtons buttons;
    for (const QMessageBox::StandardButton button : Buttons(request.style))
        buttons |= button;
    box->setStandardButtons(buttons);
    // The default comes as an ID code and is matched back to a button: MB_YESNO with MB_DEFBUTTON2
    // gives IDNO, which selects No. The standard buttons must already be in the box, since Qt
    // ignores a default button the box does not have.
    const int32_t defaultAnswer = DefaultAnswer(request.style);
    for (const QMessageBox::StandardButton button : Buttons(request.style))
        if (AnswerOf(button) == defaultAnswer)
            box->setDefaultButton(button);
    return box;
}

int32_t QtMessageBoxAnswerer::AnswerOf(QMessageBox::StandardButton button)
{
    switch (button)
    {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // Takes NoButton as well as Cancel, so a box that ends without a button counts as cancelled.
    default:
        return IDCANCEL;
    }
}

int32_t QtMessageBoxAnswerer::Answer(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = BuildBox(request);
    box->exec();
    const auto pressed = box->standardButton(box->clickedButton());
    // A box with a single OK closed from its title bar answers OK, as it always did.
    if (pressed == QMessageBox::NoButton && (request.style & MB_TYPEMASK) == MB_OK)
        return IDOK;
    return AnswerOf(pressed);
}
