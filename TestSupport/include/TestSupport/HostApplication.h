#pragma once

// A Qt application object for the tests that read the host program's profile, with the profile
// kept in a private home (TemporaryHome.h). Only one may live at a time.

#include <TestSupport/TemporaryHome.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>

#include <memory>
#include <string>

class HostApplication
{
public:
    explicit HostApplication(bool gui = false)
    {
        if (gui)
            _app = std::make_unique<QGuiApplication>(_argc, _argv);
        else
            _app = std::make_unique<QCoreApplication>(_argc, _argv);
        QCoreApplication::setOrganizationName("JovTests");
        QCoreApplication::setApplicationName("Imaging");
    }

    void Set(const std::string& section, const std::string& key, int value)
    {
        QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        settings.setValue(QString::fromStdString(section + "/" + key), value);
        settings.sync();
    }

private:
    TestSupport::TemporaryHome _home;
    int _argc = 1;
    char _name[8] = "tests";
    char* _argv[2] = {_name, nullptr};
    std::unique_ptr<QCoreApplication> _app;
};
