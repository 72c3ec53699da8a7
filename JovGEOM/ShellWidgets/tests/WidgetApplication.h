#pragma once

#include <QApplication>

// The one application object of the widget tests (the test runner makes none). It lives until
// the process ends: destroying it among the exit handlers, after Qt's own statics, crashes.
inline QApplication& WidgetApplication()
{
    static int argc = 1;
    static char name[] = "JovGEOMShellWidgetsTests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}
