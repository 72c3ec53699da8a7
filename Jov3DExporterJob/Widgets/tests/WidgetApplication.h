#pragma once

#include <QApplication>

// The one application object of these tests (the test runner makes none). It lives until the
// process ends: destroying it among the exit handlers, after Qt's own statics, crashes.
inline QApplication& WidgetApplication()
{
    static int argc = 1;
    static char name[] = "Jov3DExporterJobWidgetsTests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}
