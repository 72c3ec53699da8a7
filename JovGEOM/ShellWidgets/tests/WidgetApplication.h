#pragma once

#include <QApplication>

// The one application object of the widget tests (the test runner makes none).
inline QApplication& WidgetApplication()
{
    static int argc = 1;
    static char name[] = "JovGEOMShellWidgetsTests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}
