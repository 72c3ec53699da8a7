/*
 * Answers the message and file name requests with modal Qt dialogs placed over the active window.
 * Button sets are mapped to Qt's standard buttons on the way in, and the pressed button is mapped
 * back to an Answer.
 */
#include <Jov3D/Jov3DMessages.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

CJov3DMessages::Answer CJov3DQtMessages::ShowMessage(const std::string& text, Buttons buttons)
{
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    switch (buttons)
    {
    case Buttons::Ok:
        break;
    case Buttons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    // A QApplication must exist by now, since its name becomes the title and its active window the
    // parent.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text), shown,
                    QApplication::activeWindow());
    // Blocks until the box is closed.
    switch (box.exec())
    {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Covers the Cancel button and any result without a case above.
    default:
        return Answer::Cancel;
    }
}

std::string CJov3DQtMessages::PromptFileName(const std::string& title, const std::string& proposed,
                                             const std::string& filter)
{
    // The dialog asks before an existing file is chosen for overwriting.
    const QString chosen =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                     QString::fromStdString(proposed), QString::fromStdString(filter));
    // A cancelled dialog yields a null QString, which becomes an empty string.
    return chosen.toStdString();
}
