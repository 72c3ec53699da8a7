/*
 * Renders small OpenGL views and checks the resulting pixels, image files, movies, trackball
 * outline, stored look position and error log. A test sets the view's scene callback, calls Render
 * and samples the image in scene units, with y pointing up and the window reaching 50 units above
 * and below the centre. Saved pictures and movies are also examined with external programs, so
 * that the writers are not judged by their own code alone. QSettings is shared by the tests, so
 * those that write to it remove their keys again.
 */
#include "GLTestSupport.h"

#include <Jov3DViews/ViewBackground.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QSettings>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
constexpr QRgb kWhiteRgb = qRgb(255, 255, 255);

void SetSetting(const char* key, const QVariant& value) { QSettings().setValue(QString("Settings/") + key, value); }

// The view is a local of each test body and is destroyed before the fixture's _background. Its GL
// objects therefore have to be given back through Release while the view still exists.
class Background : public ::testing::Test
{
protected:
    void TearDown() override { QSettings().remove("Settings"); }

    // Loads the settings into a background drawn by the view, as the 3D view does.
    QImage Draw(TestView& view)
    {
        view.MakeCurrentGL();
        // Settings are read here, once per call, and not when the scene is drawn. The callback
        // stays installed in the view and refers to this fixture.
        _background.SetParams(CViewBackground::ReadSettings());
        view.scene = [this](TestView&) { _background.Draw(); };
        return view.Render();
    }

    void Release(TestView& view)
    {
        // Deleting GL objects acts on the current context, so the view that owns them has to be
        // made current first.
        view.MakeCurrentGL();
        _background.ReleaseGL();
    }

    CViewBackground _background;
};

TEST_F(Background, GradientCornersAndThePlainColour)
{
    const QRgb upper = qRgb(41, 79, 175);
    const QRgb lower = qRgb(211, 224, 237);
    // A lowerLeft of -1 leaves the setting absent, so the default colour shows. The value 0x0000FF
    // comes out as pure red because the lowest byte holds red. Mode 1 blends the four corners,
    // while 0 and the unknown mode 7 paint the upper colour everywhere, even with a lower left
    // colour set.
    const struct
    {
        int mode;
        int lowerLeft;
        QRgb ul, ur, ll, lr;
    } cases[] = {
        {1, -1, upper, upper, lower, lower},
        {1, 0x0000FF, upper, upper, qRgb(255, 0, 0), lower},
        {0, 0x0000FF, upper, upper, upper, upper},
        {7, -1, upper, upper, upper, upper},
    };
    TestView view;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Without this the lower left colour of one case would carry over into the next.
        QSettings().remove("Settings");
        SetSetting("BackgroundMode", c.mode);
        if (c.lowerLeft >= 0)
            SetSetting("BackgroundLowerLeft", c.lowerLeft);
        const QImage image = Draw(view);
        // The samples lie half a unit inside the corners, where a gradient has already shifted a
        // little: red going from 41 to 211 over 100 units changes by 0.85 in half a unit, hence a
        // tolerance of 1.
        EXPECT_TRUE(TestView::Near(image, -49.5, 49.5, c.ul, 1));
        EXPECT_TRUE(TestView::Near(image, 49.5, 49.5, c.ur, 1));
        EXPECT_TRUE(TestView::Near(image, -49.5, -49.5, c.ll, 1));
        EXPECT_TRUE(TestView::Near(image, 49.5, -49.5, c.lr, 1));
        if (c.mode != 1)
        {
            EXPECT_TRUE(TestView::Near(image, 0, 0, upper, 0)) << "one colour over the whole window";
        }
        Release(view);
    }
}

TEST_F(Background, PictureIsStretchedUprightAndRetriedWhenMissing)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "picture.png").string();
    // The upper 300 rows are red and the lower 300 blue, so a flipped picture would be noticed.
    QImage picture(1000, 600, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 1000; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));

    TestView view;
    view.MakeCurrentGL();
    int side = 0;
    // The 1000 by 600 picture becomes a square texture with a side of 1024, returned through the
    // second argument. The caller owns the texture name, so the test deletes it.
    const unsigned int name = CViewBackground::LoadBackgroundTexture(path, side);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(side, 1024);
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // Asks OpenGL for the size of level 0 of the bound texture, so the reported side is checked
    // against what was really uploaded.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    glDeleteTextures(1, &name);

    SetSetting("BackgroundMode", 2);
    SetSetting("BackgroundTexture", QString::fromStdString(path));
    QImage image = Draw(view);
    // OpenGL counts texture rows from the bottom and QImage from the top. Red in the upper half
    // shows that the loader or the drawing makes up for this. Sampling 30 units from the seam
    // avoids blended pixels.
    EXPECT_TRUE(TestView::Near(image, 0, 30, qRgb(255, 0, 0), 0)) << "the first row at the top";
    EXPECT_TRUE(TestView::Near(image, 0, -30, qRgb(0, 0, 255), 0));
    Release(view);

    // An unreadable picture paints nothing and is tried again at the next drawing.
    SetSetting("BackgroundTexture", QString::fromStdString((dir.Path() / "later.png").string()));
    image = Draw(view);
    EXPECT_EQ(TestView::At(image, 0, 0), kWhiteRgb);
    EXPECT_EQ(_background.GetTextureName(), 0u);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir.Path() / "later.png").string())));
    // The scene is set directly and not through the fixture's Draw, so SetParams is not called
    // again. The new attempt to load must come from the background's own drawing.
    view.scene = [this](TestView&) { _background.Draw(); };
    image = view.Render();
    EXPECT_TRUE(TestView::Near(image, 0, 30, qRgb(255, 0, 0), 0));
    Release(view);
}

TEST(GLView, RecordsAnAviThatDecodes)
{
    TestSupport::ScopedTempDir dir;
    QSettings().setValue("Settings/launchWMP", 0);
    // An awkward size on purpose: 803 by 601 has to come out as 800 by 600 in the movie.
    TestView view(803, 601);
    int frame = 0;
    // The counter is captured by reference and also drives the recording loop, so the red
    // rectangle moves one unit to the right with each frame.
    view.scene = [&frame](TestView&) {
        glColor3f(1, 0, 0);
        glRectf(-50 + frame, -20, -30 + frame, 20);
    };
    for (const char* name : {"navigation", "BOX.AVI"})
    {
        SCOPED_TRACE(name);
        const std::string stem = (dir.Path() / name).string();
        view.GetMovieWriter().SetFileName(stem);
        view.GetMovieWriter().SetFrameRate(30);
        ASSERT_TRUE(view.StartRecording()) << view.GetMovieWriter().GetLastErrorText();
        for (frame = 0; frame < 30; ++frame)
        {
            view.Render();
            ASSERT_TRUE(view.RecordFrame());
        }
        view.CloseMovie();
        EXPECT_EQ(view.GetRecordedFrames(), 30);
        const std::string file = view.GetMovieWriter().GetFileName();
        // A name without extension gains .avi, while BOX.AVI already has one in capitals and is
        // kept as it is.
        EXPECT_EQ(file, std::string(name) == std::string("BOX.AVI") ? stem : stem + ".avi");
        ASSERT_TRUE(std::filesystem::exists(file));
        // Once the movie is closed, no partial file may remain beside the finished one.
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
        std::string probe;
        // With -count_frames ffprobe decodes the stream, so nb_read_frames is a real count to
        // compare with nb_frames from the file's own header. Both must be 30.
        ASSERT_EQ(TestSupport::RunProcess({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                           "-show_entries",
                                           "stream=codec_name,width,height,r_frame_rate,nb_frames,nb_read_frames",
                                           "-of", "default=noprint_wrappers=1", file},
                                          probe),
                  0)
            << "ffprobe (scripts/setup installs ffmpeg): " << probe;
        for (const char* line :
             {"codec_name=mjpeg", "width=800", "height=600", "r_frame_rate=30/1", "nb_frames=30", "nb_read_frames=30"})
            EXPECT_NE(probe.find(line), std::string::npos) << line << " in\n" << probe;
        std::string decoded;
        // Decodes the whole movie and throws the result away. At this log level ffmpeg prints
        // errors alone, so empty output means that each frame could be decoded.
        EXPECT_EQ(TestSupport::RunProcess({"ffmpeg", "-v", "error", "-i", file, "-f", "null", "-"}, decoded), 0);
        EXPECT_EQ(decoded, "");
    }
    QSettings().remove("Settings");
}

TEST(GLView, SavesTheImageInTheFormatOfItsExtension)
{
    TestSupport::ScopedTempDir dir;
    TestView view(160, 120);
    view.scene = [](TestView&) {
        glColor3f(0, 0, 1);
        glRectf(-50, 0, 50, 50);
    };
    view.Render();
    // The extension picks the format whatever its case, as view.JPG shows. An unsupported
    // extension, none at all and a missing folder must each be refused without leaving a file.
    const struct
    {
        const char* name;
        bool written;
        const char* format;
    } cases[] = {{"view.bmp", true, "BMP"},      {"view.tiff", true, "TIFF"}, {"view.tif", true, "TIFF"},
                 {"view.JPG", true, "JPEG"},     {"view.jpeg", true, "JPEG"}, {"view.png", true, "PNG"},
                 {"view.gif", true, "GIF"},      {"view.webp", false, ""},    {"view", false, ""},
                 {"missing/view.png", false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = (dir.Path() / c.name).string();
        EXPECT_EQ(view.SaveImage(path), c.written);
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        if (!c.written)
            continue;
        std::string identified;
        // identify looks at the content and not at the name, so a PNG saved as view.gif would be
        // caught. For view.png the output begins with "PNG 160 120".
        ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%m %w %h", path}, identified), 0)
            << "identify (scripts/setup installs imagemagick): " << identified;
        EXPECT_EQ(identified.rfind(std::string(c.format), 0), 0u) << identified;
        EXPECT_NE(identified.find(" 160 120"), std::string::npos) << identified;
        // Upright: blue above, white below.
        const QImage saved(QString::fromStdString(path));
        EXPECT_TRUE(TestView::Near(saved, 0, 30, qRgb(0, 0, 255), 0));
        EXPECT_TRUE(TestView::Near(saved, 0, -30, kWhiteRgb, 0));
    }
}

// A write that fails part way keeps the picture saved before and leaves no temporary beside it.
TEST(GLView, FailedImageWriteKeepsTheOldFile)
{
    TestView view(160, 120);
    view.Render();
    TestSupport::ExpectFailedWriteKeepsOldFile("view.bmp",
                                               [&](const std::string& path) { return view.SaveImage(path); });
}

TEST(GLView, MultisampledViewSavesAndRecordsUpright)
{
    TestSupport::ScopedTempDir dir;
    QSettings().setValue("3DDisplay/EnableMultisampling", 1);
    QSettings().setValue("Settings/launchWMP", 0);
    TestView view(160, 120);
    // The setting can go at once: multisampling is decided while the view is constructed, as the
    // next check confirms.
    QSettings().remove("3DDisplay");
    ASSERT_TRUE(view.IsMultisamplingAvailable());
    view.scene = [](TestView&) {
        glColor3f(0, 0, 1);
        glRectf(-50, 0, 50, 50);
    };
    view.Render();
    const std::string png = (dir.Path() / "view.png").string();
    ASSERT_TRUE(view.SaveImage(png));
    // Reading back from a multisampled buffer takes a different path from a plain one, so size and
    // orientation are checked again here for the picture and below for the movie.
    const QImage saved(QString::fromStdString(png));
    EXPECT_EQ(saved.size(), QSize(160, 120));
    EXPECT_TRUE(TestView::Near(saved, 0, 30, qRgb(0, 0, 255), 0));
    EXPECT_TRUE(TestView::Near(saved, 0, -30, kWhiteRgb, 0));

    view.GetMovieWriter().SetFileName((dir.Path() / "clip").string());
    ASSERT_TRUE(view.StartRecording()) << view.GetMovieWriter().GetLastErrorText();
    for (int i = 0; i < 5; ++i)
    {
        view.Render();
        ASSERT_TRUE(view.RecordFrame());
    }
    view.CloseMovie();
    // The first frame read back: blue above, white below.
    const std::string first = (dir.Path() / "first.png").string();
    std::string output;
    // The movie name was given as "clip", so the file to open carries the added .avi. Only its
    // first frame is extracted.
    ASSERT_EQ(TestSupport::RunProcess(
                  {"ffmpeg", "-v", "error", "-i", (dir.Path() / "clip.avi").string(), "-frames:v", "1", first}, output),
              0)
        << output;
    const QImage frame(QString::fromStdString(first));
    ASSERT_EQ(frame.size(), QSize(160, 120));
    EXPECT_TRUE(TestView::Near(frame, 0, 30, qRgb(0, 0, 255), 0)) << std::hex << TestView::At(frame, 0, 30);
    EXPECT_TRUE(TestView::Near(frame, 0, -30, kWhiteRgb, 0)) << std::hex << TestView::At(frame, 0, -30);
    QSettings().remove("Settings");
}

TEST(GLView, BallOutlineOnlyWhileASphereDragShowsIt)
{
    TestView view;
    view.scene = [](TestView& v) { v.GetTrackBall().DrawBall(); };
    // The outline needs both sphere mode and a running drag; each of the two other cases lacks one
    // of them.
    const QRgb ball = qRgb(0, 128, 255);
    const struct
    {
        bool sphere, dragging, shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases)
    {
        TrackBall::CBallController& trackBall = view.GetTrackBall();
        trackBall.SetSphereMode(c.sphere);
        if (c.dragging)
            trackBall.StartDrag(100, 100);
        const QImage image = view.Render();
        // Ends the drag so that the next case starts without one; it is called for the case that
        // did not start a drag too.
        trackBall.MouseUp();
        // Radius 0.98 of the half height, about the window centre.
        EXPECT_EQ(TestView::Near(image, 49, 0, ball, 2), c.shown);
        // Half the height is 50 units, so the circle passes through 0.98 * 50 = 49 on both axes.
        // The centre has to stay white, since an outline is drawn and not a filled disc.
        EXPECT_EQ(TestView::Near(image, 0, -49, ball, 2), c.shown);
        EXPECT_EQ(TestView::At(image, 0, 0), kWhiteRgb);
    }
}

TEST(GLView, LookPositionRoundTripsUnlessTheUserMoved)
{
    TestView view;
    view.SetViewWidth(400);
    view.SetViewCentre(Point_3(12, -7, 3));
    // Turns the view so that the rotation compared at the end is not just the initial one.
    view.GetTrackBall().Key(Qt::Key_Right);
    const JovEntities::JovLookPosition look = view.GetLookPosition();
    // The look position stores a quarter of the view width: 400 becomes 100, and restoring it
    // gives 400 again. The depth of the centre is not kept, so z returns as 0 and not as 3.
    EXPECT_DOUBLE_EQ(look.width, 100);
    EXPECT_DOUBLE_EQ(look.centre.x(), 12);
    EXPECT_DOUBLE_EQ(look.centre.y(), -7);

    view.SetViewWidth(50);
    view.GetTrackBall().Key(Qt::Key_Delete);
    // While this flag is set a stored position must not override the user's own view, so the width
    // stays at 50 until the flag is reset.
    view.SetUserMoved();
    view.SetLookPosition(look);
    EXPECT_DOUBLE_EQ(view.GetViewWidth(), 50) << "refused while the user moved the view";
    view.ResetUserMoved();
    view.SetLookPosition(look);
    EXPECT_DOUBLE_EQ(view.GetViewWidth(), 400);
    EXPECT_DOUBLE_EQ(view.GetViewCentre().z(), 0);
    EXPECT_DOUBLE_EQ(view.GetTrackBall().GetRotation().y(), look.rotation.y());
}

TEST(GLView, AnOpenGLErrorIsLoggedOnceAndDrawingGoesOn)
{
    TestSupport::CapturingAppender log;
    TestView faulty;
    TestView other;
    // The value is no valid capability, so every drawing of this view raises GL_INVALID_ENUM.
    faulty.scene = [](TestView&) { glEnable(0x7FFF); };
    other.scene = [](TestView&) {
        glColor3f(0, 0, 0);
        glRectf(-10, -10, 10, 10);
    };
    for (int i = 0; i < 3; ++i)
        faulty.Render();
    EXPECT_EQ(faulty.GetLastError(), GL_INVALID_ENUM);
    // At least three and not exactly three, because the count may include drawings besides the
    // Render calls above.
    EXPECT_EQ(faulty.draws >= 3, true) << "the faulty view keeps drawing";
    size_t lines = 0;
    for (const auto& line : log.Lines())
        lines += line.function == "CGLEnabledView::OnDraw" ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "CGLEnabledView::OnDraw", "An OpenGL error occurred: "));
    // The error belongs to the view that caused it: the other one still paints its black square
    // and reports 0, which is GL_NO_ERROR.
    EXPECT_EQ(TestView::At(other.Render(), 0, 0), qRgb(0, 0, 0)) << "other views draw";
    EXPECT_EQ(other.GetLastError(), 0);
}
} // namespace
