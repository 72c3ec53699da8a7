/*
 * Draws small scenes through the OpenGL renderer and checks the outcome in pixels, GL state, log
 * lines and live counters. A test assigns a callback to the scene of its TestView, and Render runs
 * it and returns the image; GL work outside a scene first makes the view's context current. The
 * fixture installs a texture wrapper factory around each test and builds wrappers with or without
 * a picture. The texture and cache counters are static, so tests compare them with a value read
 * earlier and not with a fixed number.
 */
#include "GLTestSupport.h"

#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <TestSupport/CapturingAppender.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using JovEntities::JovTextureWrapperBase;

// The background of a rendered view: a pixel equal to it was left undrawn.
constexpr QRgb kWhite = qRgb(255, 255, 255);

class Renderer : public ::testing::Test
{
protected:
    // The factory is static state shared by all tests, so it is set before the test body creates a
    // wrapper and taken away again in TearDown.
    void SetUp() override { JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus()); }
    void TearDown() override { JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    // A wrapper of the given pixel size; with a picture of red, green over blue, yellow quadrants.
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> Wrapper(int width, int height, bool picture)
    {
        std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
        multi->SetPixelSize(width, height);
        // Repeat mode lays the items out over their own extent.
        multi->SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
        // Without a picture the wrapper still has its pixel size, which is all the tests of
        // texture sizes need.
        if (picture)
        {
            // Rows of 0xAARRGGBB values. Pixel x = 30, y = 10 sits at index 10 * 48 + 30 = 510 and
            // is green, being in the right half of the first 24 rows.
            std::vector<unsigned int> pixels(48 * 48);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    pixels[y * 48 + x] =
                        y < 24 ? (x < 24 ? 0xFFFF0000 : 0xFF00FF00) : (x < 24 ? 0xFF0000FF : 0xFFFFFF00);
            auto* item = new JovEntities::JovTextureItem();
            item->SetImage(_store.LoadFromPixelBuffer(48, 48, pixels.data()));
            item->SetPosition(Point_2(0, 0), 0);
            // The item covers the whole wrapper, so each quadrant of the picture fills a quadrant
            // of the texture.
            item->SetDimensions(width, height);
            multi->AddTextureItem(item);
        }
        return multi;
    }

    // Returns the width of level 0 and expects the height to equal it. Needs a current context
    // that knows the name, and leaves that texture bound.
    static GLint BoundSide(unsigned int name)
    {
        GLint side = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side);
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(side, height);
        return side;
    }

    // A square of the given half side as two textured triangles facing the viewer, texture
    // coordinates (0, 0) at the upper left.
    static void Quad(const CJovGraphicsOpenGL& r, double h)
    {
        // Both triangles run counter-clockwise as seen from +z and share the diagonal from upper
        // left to lower right, so together they cover the square without a gap.
        const Vector_3 n(0, 0, 1);
        r.DrawTriangle(Point_3(-h, h, 0), n, Point_2(0, 0), Point_3(-h, -h, 0), n, Point_2(0, 1), Point_3(h, -h, 0), n,
                       Point_2(1, 1));
        r.DrawTriangle(Point_3(-h, h, 0), n, Point_2(0, 0), Point_3(h, -h, 0), n, Point_2(1, 1), Point_3(h, h, 0), n,
                       Point_2(1, 0));
    }

    // A fixture member, so it outlives the wrappers and items that a test body creates from its
    // images.
    JovImageStoreGdiplus _store;
};

// The light from above and in front, so that a face turned to the viewer is not one highlight.
void LightFromAbove()
{
    // The fourth value 0 makes the light directional. It comes in at 45 degrees to a face with
    // normal (0, 0, 1), for a diffuse share of about 0.71. OpenGL transforms the position by the
    // current modelview matrix, so this belongs inside a scene.
    const GLfloat position[4] = {0, 1, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// True when the channel (0 red, 1 green, 2 blue) leads both others by at least 40. For red, (200,
// 160, 20) passes and (200, 161, 20) does not. The margin leaves room for shading, which changes
// brightness but keeps the leading channel.
bool Dominant(QRgb p, int channel)
{
    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
    for (int i = 0; i < 3; ++i)
        if (i != channel && c[i] + 40 > c[channel])
            return false;
    return true;
}

TEST_F(Renderer, LitTriangleIsShadedInsideAndLeavesTheBackground)
{
    TestView view;
    // Captured by reference in the scene, so it has to stay alive until Render has returned.
    const JovEntities::JovMaterial material(JovEntities::JovMaterial::RUBY);
    view.scene = [&](TestView& v) {
        LightFromAbove();
        v.renderer.SetMaterial(material, nullptr);
        const Vector_3 n(0, 0, 1);
        v.renderer.DrawTriangle(Point_3(-40, -40, 0), n, Point_3(40, -40, 0), n, Point_3(0, 40, 0), n);
    };
    const QImage image = view.Render();
    const QRgb inside = TestView::At(image, 0, -10);
    EXPECT_TRUE(Dominant(inside, 0)) << std::hex << inside;
    EXPECT_NE(inside, qRgb(0, 0, 0));
    // These two points lie beyond the sloping sides that rise from (-40, -40) and (40, -40) to (0,
    // 40), so the triangle must not reach them.
    EXPECT_EQ(TestView::At(image, -45, 45), kWhite);
    EXPECT_EQ(TestView::At(image, 45, 45), kWhite);
}

TEST_F(Renderer, TexturedQuadShowsThePictureUpright)
{
    TestView view;
    auto wrapper = Wrapper(64, 64, true);
    const JovEntities::JovMaterial material;
    view.scene = [&](TestView& v) {
        LightFromAbove();
        v.renderer.SetMaterial(material, wrapper.get());
        Quad(v.renderer, 40);
    };
    const QImage image = view.Render();
    // The wrapper lays its items out with y upwards: the picture's last rows come first.
    EXPECT_TRUE(Dominant(TestView::At(image, -20, 20), 2)) << "upper left blue";
    const QRgb yellow = TestView::At(image, 20, 20);
    // Yellow has two strong channels, so Dominant would reject it; red and green are each held
    // against blue instead.
    EXPECT_TRUE(qRed(yellow) > qBlue(yellow) + 40 && qGreen(yellow) > qBlue(yellow) + 40) << "upper right yellow";
    EXPECT_TRUE(Dominant(TestView::At(image, -20, -20), 0)) << "lower left red";
    EXPECT_TRUE(Dominant(TestView::At(image, 20, -20), 1)) << "lower right green";
}

// A printed board keeps its own colours whatever the board's material: a face turned to the
// light shows the print's colour, not the print tinted by the material.
TEST_F(Renderer, ThePrintShowsItsOwnColoursOnAnyMaterial)
{
    struct Case
    {
        JovEntities::JovMaterial::DefaultMaterial material;
        QRgb print;
    };
    // Pairs strongly coloured materials with a bluish and a pale print. Multiplying the print by
    // copper or ruby would pull its channels apart, well beyond the tolerance below.
    const Case cases[] = {{JovEntities::JovMaterial::POLISHED_COPPER, qRgb(40, 110, 180)},
                          {JovEntities::JovMaterial::POLISHED_COPPER, qRgb(245, 235, 210)},
                          {JovEntities::JovMaterial::RUBY, qRgb(40, 110, 180)},
                          {JovEntities::JovMaterial::DEFAULT, qRgb(245, 235, 210)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.material) + " " + std::to_string(c.print));
        std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
        multi->SetPixelSize(32, 32);
        multi->SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
        // One colour throughout, so neither the orientation of the texture nor its filtering can
        // affect the pixel that is read.
        std::vector<unsigned int> pixels(16 * 16, 0xFF000000u | c.print);
        auto* item = new JovEntities::JovTextureItem();
        item->SetImage(_store.LoadFromPixelBuffer(16, 16, pixels.data()));
        item->SetPosition(Point_2(0, 0), 0);
        item->SetDimensions(32, 32);
        multi->AddTextureItem(item);
        TestView view;
        const JovEntities::JovMaterial material(c.material);
        view.scene = [&](TestView& v) {
            // Straight from the front, along the normal of the quad, so the diffuse share is full
            // and the print should appear at its own brightness.
            const GLfloat position[4] = {0, 0, 1, 0};
            glLightfv(GL_LIGHT0, GL_POSITION, position);
            v.renderer.SetMaterial(material, multi.get());
            Quad(v.renderer, 40);
        };
        const QImage image = view.Render();
        const QRgb seen = TestView::At(image, 0, 0);
        // The tolerance of 8 allows for rounding in lighting and texturing: a red of 40 may be
        // seen as 32 to 48.
        EXPECT_NEAR(qRed(seen), qRed(c.print), 8) << std::hex << seen;
        EXPECT_NEAR(qGreen(seen), qGreen(c.print), 8) << std::hex << seen;
        EXPECT_NEAR(qBlue(seen), qBlue(c.print), 8) << std::hex << seen;
    }
}

TEST_F(Renderer, TexturedTriangleIsFilledWhenSolidAndOnlyEdgedInWireframe)
{
    TestView view;
    const struct
    {
        JovEntities::JovGraphics::enuDrawingMode mode;
        bool filled;
    } cases[] = {{JovEntities::JovGraphics::Mode3DSolid, true},
                 {JovEntities::JovGraphics::Mode3DSolidWEdges, true},
                 {JovEntities::JovGraphics::Mode3DWireframe, false},
                 {JovEntities::JovGraphics::Mode3DHiddenEdges, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Set by the scene while it is drawn and read after Render, hence the capture by
        // reference.
        bool textureOn = false;
        view.scene = [&](TestView& v) {
            v.renderer.SetDrawingMode(c.mode);
            v.renderer.SetPen(0x000000FF, 1, JovEntities::JovGraphics::PenStyleSolid);
            // Switched off beforehand, so that the state read after the call shows what
            // DrawTriangle itself did.
            glDisable(GL_TEXTURE_2D);
            const Vector_3 n(0, 0, 1);
            v.renderer.DrawTriangle(Point_3(-40, -40, 0), n, Point_2(0, 0), Point_3(40, -40, 0), n, Point_2(1, 0),
                                    Point_3(-40, 40, 0), n, Point_2(0, 1));
            textureOn = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        };
        const QImage image = view.Render();
        EXPECT_EQ(textureOn, c.filled);
        // The corners are (-40, -40), (40, -40) and (-40, 40), so (-20, -20) is inside. (0, -40),
        // checked next, is the middle of the bottom edge, and (30, 30) lies outside beyond the
        // slanted edge.
        EXPECT_EQ(TestView::At(image, -20, -20) != kWhite, c.filled);
        // The red pen draws the edges either way (255 / 256 of full red).
        EXPECT_TRUE(TestView::Near(image, 0, -40, qRgb(254, 0, 0), 3) ||
                    TestView::Near(image, 0, -40, qRgb(255, 0, 0), 3));
        EXPECT_EQ(TestView::At(image, 30, 30), kWhite);
    }
}

TEST_F(Renderer, AlignedTrihedronWhitensTheHighlightedPart)
{
    TestView view;
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    // Handle 0 whitens the X axis and 4 the ring about Y. With -1, 3 and 5 both sampled parts keep
    // their own colours, which shows that other handles do not spill over.
    const struct
    {
        int handle;
        QRgb xAxis;
        QRgb yRing;
    } cases[] = {{-1, red, green}, {4, red, kWhite}, {0, kWhite, green}, {3, red, green}, {5, red, green}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.handle);
        view.scene = [&](TestView& v) {
            v.renderer.SetHighlightHandle(c.handle);
            // Turned so that the ring about Y faces the viewer.
            glRotated(90, 1, 0, 0);
            v.renderer.DrawAlignedTrihedron(40, JovEntities::JovPosition());
            // Checked inside the scene, right after the call: the trihedron must pop all the
            // matrices and names it pushes. The direct glRotated above does not count as a level.
            EXPECT_EQ(v.renderer.GetMatrixLevel(), 0);
            EXPECT_EQ(v.renderer.GetNameLevel(), 0);
        };
        const QImage image = view.Render();
        EXPECT_TRUE(TestView::Near(image, 30, 0, c.xAxis)) << "X axis";
        // The point lies on the diagonal at a distance of 20 from the centre, since 14.142 squared
        // twice is 400. That is half the size of 40 passed in, where the ring runs.
        EXPECT_TRUE(TestView::Near(image, 14.142, -14.142, c.yRing)) << "ring about Y";
    }
}

TEST_F(Renderer, UploadsSquarePowersOfTwoWithinTheMaximum)
{
    TestView view;
    view.MakeCurrentGL();
    // The larger side is rounded up to a power of two and then halved to fit the limit, with one
    // debug line per halving. 100 x 300 at limit 128 goes from 512 to 256 to 128 and logs two
    // lines; 64 x 65 becomes 128. A limit of 0 sets no bound of its own.
    const struct
    {
        int width, height, limit, side;
        size_t debugLines;
    } cases[] = {{300, 100, 0, 512, 0},   {300, 100, 256, 256, 1}, {256, 256, 256, 256, 0},
                 {100, 300, 128, 128, 2}, {1, 1, 0, 1, 0},         {64, 65, 0, 128, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " limit " + std::to_string(c.limit));
        // Made anew for each case, so the debug lines counted below belong to this case alone.
        TestSupport::CapturingAppender log;
        auto wrapper = Wrapper(c.width, c.height, false);
        view.renderer.SetTextureSizeLimit(c.limit);
        const unsigned int before = JovTextureWrapperBase::_textureCounter;
        const unsigned int name = view.renderer.GetTextureId(wrapper.get());
        ASSERT_NE(name, 0u);
        // The second request has to return the stored name; a new texture would also raise the
        // counter by two.
        EXPECT_EQ(view.renderer.GetTextureId(wrapper.get()), name) << "made once";
        EXPECT_EQ(JovTextureWrapperBase::_textureCounter, before + 1);
        EXPECT_EQ(BoundSide(name), c.side);
        size_t debug = 0;
        for (const auto& line : log.Lines())
            if (line.severity == nsCLog::DEBUG && line.function == "CJovGraphicsOpenGL::GetTextureId")
                ++debug;
        EXPECT_EQ(debug, c.debugLines);
        EXPECT_TRUE(log.Contains(nsCLog::INFO, "CJovGraphicsOpenGL::GetTextureId",
                                 "Created GL texture : " + std::to_string(name) + " - Number of textures : "));
        // Destroying the wrapper deletes its texture, which needs the context made current at the
        // start of the test.
        wrapper.reset();
        EXPECT_EQ(JovTextureWrapperBase::_textureCounter, before);
    }
    view.renderer.SetTextureSizeLimit(0);
}

TEST_F(Renderer, AWrapperWithoutPixelsBindsNothing)
{
    TestView view;
    view.MakeCurrentGL();
    // With zero by zero pixels there is nothing to upload: the name is 0 and the counter stays as
    // it was.
    auto empty = Wrapper(0, 0, false);
    const unsigned int before = JovTextureWrapperBase::_textureCounter;
    EXPECT_EQ(view.renderer.GetTextureId(empty.get()), 0u);
    // Starts from no binding, so that the query below shows whether SetMaterial bound something.
    glBindTexture(GL_TEXTURE_2D, 0);
    view.renderer.SetMaterial(JovEntities::JovMaterial(), empty.get());
    // Starts at -1, so a query that writes nothing cannot pass for 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(JovTextureWrapperBase::_textureCounter, before);
}

TEST_F(Renderer, ClearingTheWrapperOrClosingTheViewDeletesTheTexture)
{
    // Views share their objects, so a second view can still ask about the first one's names.
    TestView witness;
    auto wrapper = Wrapper(64, 64, true);
    // Read before the first render, as the wrapper has no texture until a view draws with it.
    const unsigned int start = JovTextureWrapperBase::_textureCounter;
    const JovEntities::JovMaterial material;
    unsigned int name = 0;
    {
        TestView view;
        view.scene = [&](TestView& v) {
            v.renderer.SetMaterial(material, wrapper.get());
            Quad(v.renderer, 40);
        };
        view.Render();
        view.MakeCurrentGL();
        name = view.renderer.GetTextureId(wrapper.get());
        ASSERT_NE(name, 0u);
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
        EXPECT_EQ(JovTextureWrapperBase::_textureCounter, start + 1);
        // The program clears a wrapper with the view's context current.
        wrapper->ClearTextures();
        EXPECT_EQ(glIsTexture(name), GL_FALSE);
        EXPECT_EQ(JovTextureWrapperBase::_textureCounter, start);
        // The wrapper still holds its picture, so drawing again makes a new texture. Its name is
        // read afresh because it may differ from the deleted one.
        view.Render();
        name = view.renderer.GetTextureId(wrapper.get());
        EXPECT_EQ(JovTextureWrapperBase::_textureCounter, start + 1);
    }
    unsigned int kept = 0;
    // The view is gone by now and has to have removed its texture from the wrapper's records. The
    // witness did not draw with the wrapper, so it finds none of its own either.
    EXPECT_FALSE(wrapper->FindTextureId(&witness.renderer, kept));
    EXPECT_EQ(JovTextureWrapperBase::_textureCounter, start);
    witness.MakeCurrentGL();
    // The answer counts because the contexts share their textures: had the closed view left this
    // one behind, it would still exist here.
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    // Nothing is left for the wrapper to delete in some other context.
    wrapper.reset();
    EXPECT_EQ(JovTextureWrapperBase::_textureCounter, start);
}

TEST_F(Renderer, CachesTakeFreshListsAndLeaveTheGlyphsAlone)
{
    TestView view;
    view.BuildFont("DejaVu Sans");
    ASSERT_NE(view.GetFontBase(), 0u);
    // Draws text alone, so damage to a glyph's display list would change the image.
    view.scene = [](TestView& v) {
        v.renderer.SetPen(0, 1, JovEntities::JovGraphics::PenStyleSolid);
        v.renderer.DrawTextA(Point_3(-40, 0, 0), "Glyphs 0123");
    };
    const QImage before = view.Render();
    // Guards the comparison further down: two blank images would be equal without saying anything
    // about the glyphs.
    int inked = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            inked += before.pixel(x, y) != kWhite ? 1 : 0;
    ASSERT_GT(inked, 30) << "the text drew nothing";
    // Declared after the view, so that when an assertion ends the test early the caches are
    // destroyed while the view still exists.
    std::vector<std::unique_ptr<JovEntities::JovCache>> caches;
    view.MakeCurrentGL();
    // 300 is well above the 128 lists set aside for glyphs, so numbers handed out without regard
    // to the font would run into them.
    for (int i = 0; i < 300; ++i)
    {
        caches.emplace_back(view.renderer.CreateNewCache());
        auto* cache = static_cast<CJovCacheOpenGL*>(caches.back().get());
        ASSERT_NE(cache->GetListNumber(), 0u);
        // The glyphs hold the numbers from the font base up to base + 127. With a base of 1, a
        // cache may take 129 but not 128.
        EXPECT_TRUE(cache->GetListNumber() < view.GetFontBase() || cache->GetListNumber() >= view.GetFontBase() + 128);
        // Records a large black rectangle. If it landed in a glyph's list, the text would turn
        // into black blocks and the image comparison after the loop would fail.
        cache->BeginList();
        glColor3f(0, 0, 0);
        glRectf(-50, -50, 50, 50);
        cache->EndList();
    }
    EXPECT_EQ(view.Render(), before);
    // A cache replays what it recorded.
    view.scene = [&](TestView&) { caches.front()->CallList(); };
    EXPECT_EQ(TestView::At(view.Render(), 0, 0), qRgb(0, 0, 0));
    // The count is static and may include caches made elsewhere, so the difference of 300 is what
    // is checked.
    const int live = CJovCacheOpenGL::GetLiveCount();
    view.MakeCurrentGL();
    // Noted before the clearing, because the cache that knows the number is gone afterwards.
    const unsigned int list = static_cast<CJovCacheOpenGL*>(caches.front().get())->GetListNumber();
    caches.clear();
    EXPECT_EQ(CJovCacheOpenGL::GetLiveCount(), live - 300);
    view.MakeCurrentGL();
    EXPECT_EQ(glIsList(list), GL_FALSE);
}

TEST_F(Renderer, UnbalancedPushesAreReportedWhenTheRendererGoes)
{
    // Covers balanced use, each kind of imbalance alone, and both together, so that neither report
    // can stand in for the other.
    const struct
    {
        int matrices, names;
        bool matrixLine, nameLine;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 2, false, true}, {1, 1, true, true}};
    for (const auto& c : cases)
    {
        // Declared outside the inner block: the messages come from the renderer's destructor, so
        // the log has to be still listening when the view goes.
        TestSupport::CapturingAppender log;
        {
            TestView view;
            view.MakeCurrentGL();
            // Pushed without a matching pop. The identity will do, since it is the level that
            // matters and not the matrix.
            for (int i = 0; i < c.matrices; ++i)
                view.renderer.PushTransformation(Aff_transformation_3(CGAL::IDENTITY));
            for (int i = 0; i < c.names; ++i)
                view.renderer.PushName(7 + i);
            // Shows that the names really were pushed, so a missing log line cannot be blamed on
            // the setup.
            EXPECT_EQ(view.renderer.GetNameStack().size(), static_cast<size_t>(c.names));
        }
        // Compared with the expected flag, not just tested for truth, so the balanced cases also
        // prove that no line is logged without cause.
        EXPECT_EQ(log.Contains(nsCLog::ERROR, "CJovGraphicsOpenGL::~CJovGraphicsOpenGL", "======> _matrixLevel != 0"),
                  c.matrixLine);
        EXPECT_EQ(log.Contains(nsCLog::ERROR, "CJovGraphicsOpenGL::~CJovGraphicsOpenGL", "======> _nameLevel != 0"),
                  c.nameLine);
    }
}
} // namespace
