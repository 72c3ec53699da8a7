#pragma once

#include <Jov3DViews/AviMovieWriter.h>
#include <Jov3DViews/BallController.h>

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovLookPosition.h>

#include <QOpenGLWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTimer;

// The OpenGL view every 3D view of the program derives from: the context (compatibility profile,
// optional multisampling), the trackball, the movie writer, the glyph display lists, the idle
// high-quality redraw, the image export and the points of view.
class CGLEnabledView : public QOpenGLWidget
{
public:
    explicit CGLEnabledView(QWidget* parent = nullptr);
    ~CGLEnabledView() override;

    // Makes this view's context current (when it has one); false without a context.
    bool MakeCurrentGL();

    virtual void InitGL();
    virtual void SizeGL(int width, int height);
    virtual void DrawScene();
    virtual void GetViewport(int& x, int& y, int& width, int& height);
    virtual void ResetUserMoved() { _userMoved = 0; }
    virtual void EnableHighQuality();
    virtual void DisableHighQuality() { _highQuality = false; }
    // The annotated bounding box of the 3D view; nothing here.
    virtual void DrawBoundingBox(unsigned long colour, const Bbox_3& box, bool withSizes);

    // 128 glyph lists (codes 0 to 127) of a bold 20-pixel font; base 0 when they cannot be made.
    void BuildFont(const std::string& faceName);
    unsigned int GetFontBase() const { return _fontBase; }

    // BMP, TIFF, JPEG or PNG by the extension (any case); false for any other extension or
    // when the file cannot be written.
    bool SaveImage(const std::string& path);

    JovEntities::JovLookPosition GetLookPosition() const;
    void SetLookPosition(const JovEntities::JovLookPosition& position);

    TrackBall::CBallController& GetTrackBall() { return _trackBall; }
    const TrackBall::CBallController& GetTrackBall() const { return _trackBall; }
    AviMovieWriter& GetMovieWriter() { return _movieWriter; }
    double GetViewWidth() const { return _viewWidth; }
    // Client width over height at the last resize.
    double GetAspect() const { return _aspect; }
    void SetViewWidth(double width) { _viewWidth = width; }
    const Point_3& GetViewCentre() const { return _viewCentre; }
    void SetViewCentre(const Point_3& centre) { _viewCentre = centre; }
    void SetUserMoved() { _userMoved = 1; }
    bool IsMultisamplingAvailable() const { return _multisampling; }
    bool IsHighQuality() const { return _highQuality; }
    int GetLastError() const { return _lastError; }

    // Recording: the frame buffer is the writer's frame format; one frame per call.
    bool StartRecording();
    bool RecordFrame();
    void CloseMovie();
    int GetRecordedFrames() const { return _recordedFrames; }
    bool IsRecording() const { return _recording == 1; }

    // The idle check the timer runs every second.
    void OnIdleTimer();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    unsigned int _trihedronLists[20] = {};

private:
    void ReleaseGL();

    int _lastError = 0;
    bool _errorLogged = false;
    int _glyphCount = 128;
    double _aspect = 1.0;
    double _viewWidth = 100.0;
    TrackBall::CBallController _trackBall;
    Point_3 _viewCentre = Point_3(0, 0, 0);
    unsigned int _fontBase = 0;
    int _recording = 0;
    AviMovieWriter _movieWriter;
    std::vector<unsigned char> _frameBuffer;
    int64_t _lastDrawing = 0;
    bool _highQuality = false;
    bool _multisampling = false;
    int _recordedFrames = 0;
    int _userMoved = 0;
    bool _released = false;
    QTimer* _idleTimer = nullptr;
    QMetaObject::Connection _contextGone;
};
