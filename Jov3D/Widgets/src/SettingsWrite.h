#pragma once

#include <QSettings>
#include <QString>

namespace Jov3DWidgets
{
// Each write rewrites the settings file: an unchanged value is left as it is.
inline void WriteIntSetting(QSettings& settings, const QString& name, int value)
{
    bool ok = false;
    if (settings.value(name).toInt(&ok) == value && ok)
        return;
    settings.setValue(name, value);
}
} // namespace Jov3DWidgets
