/*
 * Creates the test process's QApplication on first need, off screen and with user-scope native
 * settings redirected to a temporary folder. Clearing the settings runs this setup first, because
 * QSettings takes its location from the path and names set there.
 */
#include "WidgetTestApp.h"

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QSettings>

namespace Jov3DWidgetsTest
{
void EnsureApplication()
{
    static TestSupport::ScopedTempDir settingsDir;
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "Jov3DWidgetsTests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.Path().string()));
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    QCoreApplication::setOrganizationName("JovTests");
    QCoreApplication::setApplicationName("Jovalen3D");
}

void ResetSettings()
{
    EnsureApplication();
    QSettings settings;
    settings.clear();
    settings.sync();
}
} // namespace Jov3DWidgetsTest
