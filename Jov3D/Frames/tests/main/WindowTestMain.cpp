// The tests of the program's windows and of its panes run in one QApplication on a private X
// server (xvfb-run), with the settings in a temporary folder.
#include <Jov3D/Jov3DDoc.h>

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TestSupport::ScopedTempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path().string()));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("JovTests");
    QCoreApplication::setApplicationName(JOV_TEST_APPLICATION_NAME);
    CJov3DDoc::InstallProcessServices();
    return RUN_ALL_TESTS();
}
