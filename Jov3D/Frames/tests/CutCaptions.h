#pragma once

#include <Jov3DWidgets/HoverBitmapButton.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

// The captions of a window's shown labels, buttons and check boxes that are narrower than their
// text needs, and of its labels, check boxes and fields that are lower than their least height:
// what the user would see cut or squashed.
inline std::vector<std::string> CutCaptions(const QWidget* window)
{
    std::vector<std::string> cut;
    for (const QWidget* widget : window->findChildren<QWidget*>())
    {
        if (!widget->isVisibleTo(window))
            continue;
        QString text;
        int needed = 0;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && !label->wordWrap())
        {
            text = label->text();
            needed = label->minimumSizeHint().width();
        }
        else if (const auto* check = qobject_cast<const QCheckBox*>(widget))
        {
            text = check->text();
            needed = check->minimumSizeHint().width();
        }
        else if (const auto* drawn = dynamic_cast<const CHoverBitmapButton*>(widget);
                 drawn != nullptr && drawn->IsDrawn())
            continue;
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
        {
            // The style's least width of a push button is not needed by its caption.
            text = button->text();
            needed = button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 4;
        }
        // A spin box's own edit is the style's; the spin box stands for it.
        const bool inner = qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) != nullptr;
        const bool field = (qobject_cast<const QLineEdit*>(widget) != nullptr && !inner) ||
                           qobject_cast<const QComboBox*>(widget) != nullptr ||
                           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
        const bool captioned =
            qobject_cast<const QLabel*>(widget) != nullptr || qobject_cast<const QCheckBox*>(widget) != nullptr;
        if ((field || (captioned && !text.isEmpty())) && widget->height() < widget->minimumSizeHint().height())
        {
            const QString name = text.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : text;
            cut.push_back(name.toStdString() + " (height " + std::to_string(widget->height()) + " < " +
                          std::to_string(widget->minimumSizeHint().height()) + ")");
            continue;
        }
        if (text.isEmpty())
            continue;
        if (widget->width() < needed)
            cut.push_back(text.toStdString() + " (" + std::to_string(widget->width()) + " < " + std::to_string(needed) +
                          ")");
    }
    return cut;
}
