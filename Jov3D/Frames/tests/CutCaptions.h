#pragma once

#include <Jov3DWidgets/HoverBitmapButton.h>

#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

// The captions of a window's shown labels, buttons and check boxes that are narrower than their
// text needs: what the user would see cut or squashed.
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
        if (text.isEmpty())
            continue;
        if (widget->width() < needed)
            cut.push_back(text.toStdString() + " (" + std::to_string(widget->width()) + " < " + std::to_string(needed) +
                          ")");
    }
    return cut;
}
