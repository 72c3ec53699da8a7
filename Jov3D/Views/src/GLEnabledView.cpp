/*
 * Draws an OpenGL scene in a Qt widget and can save it as an image or record it as a movie. The
 * constructor fixes the surface format; Qt then calls initializeGL, resizeGL and paintGL, which
 * hand over to InitGL, SizeGL and DrawScene with the context current. Code that uses OpenGL
 * outside those calls goes through MakeCurrentGL first. _multisampling decides how the framebuffer
 * is read back, and ReleaseGL frees the display lists while a context still exists.
 */
#include <Jov3DViews/GLEnabledView.h>

#include <ImageSave/ImageSave.h>
#include <Journal/CGlobalLog.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTimer>
#include <QUrl>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#ifndef GL_BGRA
// Some gl.h headers stop at OpenGL 1.1, which lacks these names; the guards let a newer header's
// own definitions stand.
#define GL_BGRA 0x80E1
#endif
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace
{
const char* const kSource = "GLEnabledView";

// Guards against a drawing that starts while another view draws (a message box, say).
bool g_drawing = false;

// The fallback serves only for a missing key: a stored value that is not a number reads as 0.
int DisplaySetting(const char* key, int fallback)
{
    QSettings settings;
    return settings.value(QStringLiteral("3DDisplay/") + key, fallback).toInt();
}

// "Plan.JPG" gives "jpg", and a path without an extension gives an empty string.
std::string LowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    // tolower is undefined for negative values, hence the unsigned char for letters outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}
} // namespace

// Everything about the format has to be settled here, because a QOpenGLWidget takes it only before
// its context is created.
CGLEnabledView::CGLEnabledView(QWidget* parent) : QOpenGLWidget(parent)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // The drawing uses glBegin, the matrix stack and display lists, which a core profile does not
    // have.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    format.setStencilBufferSize(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    if (DisplaySetting("EnableMultisampling", 0) == 1)
    {
        format.setSamples(4);
        // Also steers paintGL, SaveImage and RecordFrame, so it must agree with the samples asked
        // for above.
        _multisampling = true;
    }
    // Mesa picks its software renderer when asked before the first context of the process.
    if (DisplaySetting("AllowHardwareAcceleratedRendering", 1) == 0)
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    setFormat(format);
    if (_multisampling)
    {
        // Only a multisampled view has a better quality to switch to, so others run no timer.
        _idleTimer = new QTimer(this);
        _idleTimer->setInterval(1000);
        QObject::connect(_idleTimer, &QTimer::timeout, this, [this] { OnIdleTimer(); });
        _idleTimer->start();
    }
}

CGLEnabledView::~CGLEnabledView()
{
    // The base class destroys the context after this destructor; still connected, the signal would
    // call ReleaseGL on an object whose members are gone.
    QObject::disconnect(_contextGone);
    ReleaseGL();
}

// Reached both from the context's signal and from the destructor; the flag makes the second call
// do nothing.
void CGLEnabledView::ReleaseGL()
{
    if (_released)
        return;
    _released = true;
    if (MakeCurrentGL())
    {
        // Zero marks a list that was never built, and each one is zeroed again once deleted.
        for (unsigned int& list : _trihedronLists)
        {
            if (list != 0)
                glDeleteLists(list, 1);
            list = 0;
        }
        if (_fontBase != 0)
            glDeleteLists(_fontBase, _glyphCount);
        _fontBase = 0;
        _trackBall.ReleaseGL();
        doneCurrent();
    }
}

// makeCurrent returns nothing, so success is judged by whether this widget's context is the
// current one afterwards. Before the first initialisation there is no context and the answer is
// false.
bool CGLEnabledView::MakeCurrentGL()
{
    if (context() == nullptr)
        return false;
    makeCurrent();
    return QOpenGLContext::currentContext() == context();
}

void CGLEnabledView::initializeGL()
{
    // The context goes before the widget when the window closes: release the lists then.
    _contextGone = QObject::connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); });
    InitGL();
}

void CGLEnabledView::InitGL()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
}

void CGLEnabledView::resizeGL(int width, int height)
{
    // Also keeps the division below from meeting a zero height.
    if (width <= 0 || height <= 0)
        return;
    // Set before SizeGL, which derives the visible height from it: 800 by 400 pixels give 2.
    _aspect = static_cast<double>(width) / height;
    _trackBall.ClientAreaResize(width, height);
    SizeGL(width, height);
}

// _viewWidth is the visible width in model units, and the height follows from the aspect. A width
// of 200 with an aspect of 2 shows x from -100 to 100 and y from -50 to 50.
void CGLEnabledView::SizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
    // A width of zero would make glOrtho fail.
    _viewWidth = std::max(_viewWidth, 1.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-_viewWidth / 2, _viewWidth / 2, -_viewWidth / 2 / _aspect, _viewWidth / 2 / _aspect, -10000, 10000);
    // Moves the depth range: with the limits above, z from -9000 to 11000 stays visible.
    glTranslated(0, 0, -1000);
    // Drawing code expects the modelview matrix to be the active one.
    glMatrixMode(GL_MODELVIEW);
}

// Draws the three axes in red, green and blue, each a quarter of the view width long with a flat
// arrowhead.
void CGLEnabledView::DrawScene()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float scale = static_cast<float>(_viewWidth / 4);
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
    {
        float tip[3] = {0, 0, 0};
        tip[axis] = scale;
        glColor3fv(colours[axis]);
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3fv(tip);
        glEnd();
        // The arrowhead starts at nine tenths of the axis and spreads along the next axis, with %
        // 3 leading from z back to x. For a view width of 200 the x arrow has its tip at (50, 0,
        // 0) and its corners at (45, 2.5, 0) and (45, -2.5, 0).
        float side[3] = {tip[0], tip[1], tip[2]};
        side[axis] *= 0.9f;
        side[(axis + 1) % 3] = scale * 0.05f;
        float other[3] = {side[0], side[1], side[2]};
        other[(axis + 1) % 3] = -scale * 0.05f;
        glBegin(GL_TRIANGLES);
        glVertex3fv(tip);
        glVertex3fv(side);
        glVertex3fv(other);
        glEnd();
    }
    glPopMatrix();
}

// A nested call returns at once and leaves the time of the last drawing unchanged.
void CGLEnabledView::paintGL()
{
    if (g_drawing)
        return;
    g_drawing = true;
    // OnIdleTimer measures the pause from this moment.
    _lastDrawing = QDateTime::currentSecsSinceEpoch();
    if (_multisampling)
    {
        if (_highQuality)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawScene();
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        // Holds the first error of this drawing; glGetError hands out one flag per call, and the
        // loop below is capped so that a context that keeps reporting errors cannot hang the view.
        _lastError = static_cast<int>(error);
        // Once per view, so that a recurring fault does not fill the log; the view keeps drawing.
        if (!_errorLogged)
        {
            char text[256];
            std::snprintf(text, sizeof text, "GLEnabledView:\n\tAn OpenGL error occurred: %s\n",
                          reinterpret_cast<const char*>(gluErrorString(error)));
            Journal::CGlobalLog::writeLog(kSource, __LINE__, "CGLEnabledView::OnDraw", nsCLog::ERROR, text);
            _errorLogged = true;
        }
        // Every pending error flag, so that the next drawing starts clean.
        for (int i = 0; i < 16 && error != GL_NO_ERROR; ++i)
            error = glGetError();
    }
    g_drawing = false;
}

// Asks OpenGL itself, so the context must be current. The last two values are a width and a
// height, not a far corner.
void CGLEnabledView::GetViewport(int& x, int& y, int& width, int& height)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    x = viewport[0];
    y = viewport[1];
    width = viewport[2];
    height = viewport[3];
}

// Without multisampling there is nothing to switch on and the flag stays as it is.
void CGLEnabledView::EnableHighQuality()
{
    if (_multisampling)
        _highQuality = true;
}

void CGLEnabledView::DrawBoundingBox(unsigned long, const Bbox_3&, bool) {}

void CGLEnabledView::OnIdleTimer()
{
    // Whole seconds are compared, so a drawing stamped at second 10 is refined by a tick that
    // reads 12 or later, not by one that reads 11.
    if (QDateTime::currentSecsSinceEpoch() - _lastDrawing > 1)
    {
        EnableHighQuality();
        update();
    }
}

// Builds one display list per character code, numbered _fontBase + code, so that text can be drawn
// by calling lists with its codes as offsets. Each glyph is painted by Qt into a grey image and
// then packed into a one-bit bitmap.
void CGLEnabledView::BuildFont(const std::string& faceName)
{
    if (!MakeCurrentGL())
        return;
    // Calling this again replaces the font, so the old lists are freed first.
    if (_fontBase != 0)
        glDeleteLists(_fontBase, _glyphCount);
    _fontBase = glGenLists(_glyphCount);
    if (_fontBase == 0)
        return;
    QFont font(QString::fromStdString(faceName));
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    const int descent = metrics.descent();
    // The rows below are packed to whole bytes without padding, while OpenGL would assume rows of
    // a multiple of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < _glyphCount; ++code)
    {
        const QChar character(code);
        // Control codes get an empty glyph that does not move the text position. The width is
        // still at least 1, because an image of zero width cannot be painted or read.
        const int advance = code < 32 ? 0 : metrics.horizontalAdvance(character);
        const int width = std::max(1, advance);
        QImage glyph(width, height, QImage::Format_Grayscale8);
        glyph.fill(0);
        if (code >= 32)
        {
            QPainter painter(&glyph);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // Qt places text by its baseline, which lies the descent above the bottom edge.
            painter.drawText(0, height - descent, QString(character));
        }
        // glBitmap rows run bottom to top, most significant bit first.
        const int rowBytes = (width + 7) / 8;
        std::vector<unsigned char> bits(static_cast<size_t>(rowBytes) * height, 0);
        for (int y = 0; y < height; ++y)
        {
            const uchar* row = glyph.constScanLine(height - 1 - y);
            // Pixels of at least half brightness are set. Pixel 10 goes into byte 1 of its row
            // with the mask 0x80 >> 2 = 0x20.
            for (int x = 0; x < width; ++x)
                if (row[x] >= 128)
                    bits[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        glNewList(_fontBase + code, GL_COMPILE);
        // The origin is raised by the descent, so the baseline meets the raster position, which
        // then moves on by the advance.
        glBitmap(width, height, 0, static_cast<float>(descent), static_cast<float>(advance), 0, bits.data());
        glEndList();
    }
    // Back to OpenGL's default, which other uploads may count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The extension alone picks the format, in either case of letters: "a.TIF" is written as "tiff".
// An unknown extension, a format that cannot be written, a missing context or an empty viewport
// gives false.
bool CGLEnabledView::SaveImage(const std::string& path)
{
    static const std::pair<const char*, const char*> kFormats[] = {{"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"bmp", "bmp"},
                                                                   {"gif", "gif"},  {"tif", "tiff"},  {"tiff", "tiff"},
                                                                   {"png", "png"}};
    const std::string extension = LowerExtension(path);
    const char* format = nullptr;
    for (const auto& entry : kFormats)
        if (extension == entry.first)
            format = entry.second;
    if (format == nullptr || !ImageSave::CanWrite(format))
        return false;
    if (!MakeCurrentGL())
        return false;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    GetViewport(left, bottom, right, top);
    const int width = right - left;
    const int height = top - bottom;
    if (width <= 0 || height <= 0)
        return false;
    // RGB32 keeps its bytes as blue, green, red and filler on little-endian machines, the order
    // GL_BGRA delivers, so the pixels can be read straight into it.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    if (_multisampling)
    {
        // A multisampled framebuffer cannot be read directly; the grab resolves it (top down).
        image =
            grabFramebuffer().convertToFormat(QImage::Format_RGB32).copy(left, 0, width, height).mirrored(false, true);
    }
    else
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, width);
        glReadPixels(left, bottom, width, height, GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
        // Restored to the default, or later reads would go on using this image's row length.
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    // OpenGL delivers the bottom row first, so the image is turned over here. The grabbed image
    // above was flipped beforehand so that this one flip suits both branches.
    return ImageSave::SaveImage(image.mirrored(false, true), path, format);
}

// The stored width is a quarter of the visible one, and SetLookPosition multiplies it back: 200 is
// stored as 50 and returns as 200.
JovEntities::JovLookPosition CGLEnabledView::GetLookPosition() const
{
    JovEntities::JovLookPosition position;
    position.width = _viewWidth * 0.25;
    position.centre = Point_2(_viewCentre.x(), _viewCentre.y());
    position.rotation = _trackBall.GetRotation();
    return position;
}

void CGLEnabledView::SetLookPosition(const JovEntities::JovLookPosition& position)
{
    // Once _userMoved is set, a position from outside no longer overrides the view.
    if (_userMoved != 0)
        return;
    _viewWidth = position.width * 4;
    _viewCentre = Point_3(position.centre.x(), position.centre.y(), 0);
    _trackBall.SetRotation(position.rotation);
}

bool CGLEnabledView::StartRecording()
{
    // The frame format comes first, because the buffer size below is taken from the writer.
    _movieWriter.SetFrameFormatFromWindow(*this);
    // A Windows Media file ends in ".wmv", any other in ".avi".
    if (_movieWriter.GetContainerName() == "asf")
        _movieWriter.EnsureExtension(".wmv");
    else
        _movieWriter.EnsureAviExtension();
    _frameBuffer.assign(_movieWriter.GetImageSize(), 0);
    _recordedFrames = 0;
    if (_movieWriter.OpenMovie() != 0)
        return false;
    // Set only once the movie is open, so RecordFrame and CloseMovie ignore a failed start.
    _recording = 1;
    return true;
}

// Counts a frame only when it was written.
bool CGLEnabledView::RecordFrame()
{
    if (_recording != 1 || !MakeCurrentGL())
        return false;
    // The last drawing: the widget's framebuffer holds it.
    const int width = _movieWriter.GetWidth();
    const int height = _movieWriter.GetHeight();
    if (_multisampling)
    {
        const QImage frame = grabFramebuffer().convertToFormat(QImage::Format_BGR888);
        const size_t row = static_cast<size_t>(width) * 3;
        // The grabbed image starts at the top and the movie frame at the bottom: with a height of
        // 480, row 0 goes to row 479. Both limits keep the copy inside a grabbed frame that is
        // smaller than the movie's.
        for (int y = 0; y < height && y < frame.height(); ++y)
            std::memcpy(&_frameBuffer[static_cast<size_t>(height - 1 - y) * row], frame.constScanLine(y),
                        std::min(row, static_cast<size_t>(frame.bytesPerLine())));
    }
    else
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // OpenGL already delivers the bottom row first, so this branch needs no flip.
        glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, _frameBuffer.data());
    }
    if (!_movieWriter.WriteFrame(_frameBuffer.data()))
        return false;
    ++_recordedFrames;
    return true;
}

// Clearing the buffer and the flag makes a second call do nothing.
void CGLEnabledView::CloseMovie()
{
    if (_frameBuffer.empty() || _recording != 1)
        return;
    _frameBuffer.clear();
    _recording = 0;
    const bool written = _movieWriter.Close();
    QSettings settings;
    // The movie opens in the desktop's default player unless the setting turns that off, and only
    // if the file was closed successfully.
    if (written && settings.value("Settings/launchWMP", 1).toInt() != 0)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(_movieWriter.GetFileName())));
}
