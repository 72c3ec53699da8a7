/*
 * Reads one integer setting stored as section/key and falls back to the caller's default.
 */
#include "HostProfile.h"

#include <QCoreApplication>
#include <QSettings>

int HostProfile::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    if (QCoreApplication::instance() == nullptr)
        return defaultValue;
    QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    bool ok = false;
    const int value = settings.value(QString::fromStdString(section + "/" + key), defaultValue).toInt(&ok);
    // Stored text such as "abc" gives the default, not 0.
    return ok ? value : defaultValue;
}
