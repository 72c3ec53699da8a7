#pragma once

// A view with a renderer for the tests that need a real context (Mesa behind Xvfb), and pixel
// probes over its rendering. The scene is 100 x 100 units centred on the origin.

#include <Jov3DViews/GLEnabledView.h>
#include <Jov3DViews/JovGraphicsOpenGL.h>

#include <QImage>

#include <functional>

class TestView : public CGLEnabledView
{
public:
    explicit TestView(int width = 200, int height = 200);

    void DrawScene() override;
    // Draws once and returns the picture.
    QImage Render();
    // The pixel under a scene point, with y upwards.
    static QRgb At(const QImage& image, double x, double y);
    // Whether some pixel within radius pixels of the scene point is colour, each channel within 8.
    static bool Near(const QImage& image, double x, double y, QRgb colour, int radius = 2);

    std::function<void(TestView&)> scene;
    int draws = 0;
    CJovGraphicsOpenGL renderer;
};
