#pragma once

#include "WidgetApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// Runs a modal dialog while the steps act on it: each step gets the modal dialog on top (a nested
// one included) once the event loop runs.
inline void WhenModal(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* top = QApplication::activeModalWidget();
        if (top != nullptr)
            step(top);
    });
}

template <typename T>
T* Control(QWidget* dialog, const char* id)
{
    return dialog->findChild<T*>(id);
}

inline void Click(QWidget* dialog, const char* id)
{
    if (auto* button = Control<QPushButton>(dialog, id))
        button->click();
}

inline std::string EditText(QWidget* dialog, const char* id)
{
    const auto* edit = Control<QLineEdit>(dialog, id);
    return edit != nullptr ? edit->text().toStdString() : "<no edit>";
}
