/*
 * Builds, shows and destroys the tool windows that stay open over the view while it remains
 * usable.
 */
#include "ModelessPanel.h"

#include <Input/CInputView.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* ViewWidget(CWnd* view)
{
    // A null view, a view of another class and an event target that is no widget all give null.
    auto* input = dynamic_cast<CInputView*>(view);
    return input != nullptr ? qobject_cast<QWidget*>(input->EventTarget()) : nullptr;
}

QDialog* MakePanel(QWidget* parent, QVBoxLayout*& body, QDialogButtonBox*& box)
{
    auto* window = new QDialog(parent, Qt::Tool);
    window->setModal(false);
    auto* layout = new QVBoxLayout(window);
    body = new QVBoxLayout;
    layout->addLayout(body);
    box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    box->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(box);
    // Only the rejecting button is connected here; what OK does is left to the caller.
    QObject::connect(box, &QDialogButtonBox::rejected, window, &QDialog::reject);
    return window;
}

void ShowPanel(QDialog* window)
{
    window->show();
    window->raise();
}

void DestroyPanel(QPointer<QDialog>& window)
{
    // A window already gone leaves the guarded pointer null, so a second call does nothing.
    if (window == nullptr)
        return;
    window->hide();
    delete window.data();
}
