/*
 * Implements the small GL window that tests draw in, its pixel probes and the test program's main.
 * A paint reaches DrawScene, which resets the modelview matrix and runs the test's scene callback;
 * Render grabs the picture for At and Near to probe.
 */
#include "GLTestSupport.h"

#include <QApplication>
#include <QSettings>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>

TestView::TestView(int width, int height)
{
    renderer.SetView(this);
    resize(width, height);
    show();
    QApplication::processEvents();
}

void TestView::DrawScene()
{
    ++draws;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (scene)
        scene(*this);
}

QImage TestView::Render() { return grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

QRgb TestView::At(const QImage& image, double x, double y)
{
    // Image rows run downwards, so y is flipped: at 200 pixels, (10, 10) gives column 120 and row
    // 80. x = 50 gives 200, one past the last column, hence the clamp.
    const int px = static_cast<int>((x + 50.0) / 100.0 * image.width());
    const int py = static_cast<int>((50.0 - y) / 100.0 * image.height());
    return image.pixel(std::clamp(px, 0, image.width() - 1), std::clamp(py, 0, image.height() - 1));
}

bool TestView::Near(const QImage& image, double x, double y, QRgb colour, int radius)
{
    const int cx = static_cast<int>((x + 50.0) / 100.0 * image.width());
    const int cy = static_cast<int>((50.0 - y) / 100.0 * image.height());
    for (int py = cy - radius; py <= cy + radius; ++py)
        for (int px = cx - radius; px <= cx + radius; ++px)
        {
            // Pixels outside the image are skipped, not clamped.
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const QRgb p = image.pixel(px, py);
            if (std::abs(qRed(p) - qRed(colour)) <= 8 && std::abs(qGreen(p) - qGreen(colour)) <= 8 &&
                std::abs(qBlue(p) - qBlue(colour)) <= 8)
                return true;
        }
    return false;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The program's own choice: every view shares one set of textures and lists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Declared before app and so removed after it. Settings written by tests land here and not in
    // the user's own.
    TestSupport::ScopedTempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path().string()));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("JovTests");
    QCoreApplication::setApplicationName("Views");
    return RUN_ALL_TESTS();
}
