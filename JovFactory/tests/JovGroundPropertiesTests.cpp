/*
 * Checks the ground plate: its defaults, the plane and light directions for each axis, the calls
 * it makes to a renderer, and copying. Drawing is tested by comparing recorded call strings, so
 * the order of corners and the number format are part of the expectation. Light angles are in
 * degrees, with the zenith measured from the plane normal and the azimuth within the plane.
 */
#include <JovFactory/JovGroundProperties.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>

using JovEntities::JovGraphics;
using JovEntities::JovGroundProperties;

namespace
{
// The default tolerance absorbs the rounding of sine and cosine; a tolerance of 0.0 asks for exact
// values.
void ExpectVector(const Vector_3& v, double x, double y, double z, double tol = 1e-15)
{
    EXPECT_NEAR(v.x(), x, tol);
    EXPECT_NEAR(v.y(), y, tol);
    EXPECT_NEAR(v.z(), z, tol);
}

// A new renderer for each call keeps the list limited to this one drawing. Setting the mode is not
// recorded, so a hidden ground yields an empty list.
std::vector<std::string> DrawIn(const JovGroundProperties& ground, JovGraphics::enuDrawingMode mode)
{
    TestSupport::RecordingGraphics renderer;
    renderer.SetDrawingMode(mode);
    ground.Draw(&renderer);
    return renderer.Calls();
}
} // namespace

TEST(JovGroundProperties, Defaults)
{
    const JovGroundProperties g;
    EXPECT_FALSE(g.IsVisible());
    EXPECT_FALSE(g.IsShadowVisible()); // the shadow flag is set but the ground is hidden
    EXPECT_EQ(g.GetAxis(), JovGroundProperties::AXIS_PLUS_Z);
    EXPECT_EQ(g.GetLength(), 1000.0);
    EXPECT_EQ(g.GetWidth(), 1000.0);
    EXPECT_EQ(g.GetLightAzimuth(), 225.0);
    EXPECT_EQ(g.GetLightZenith(), 45.0);
    EXPECT_EQ(g.GetColorGround(), 0x808080u);
    EXPECT_EQ(g.GetColorShadow(), 0x808080u);
    EXPECT_FALSE(g.IsShadowBlendingEnabled());
    // With zenith 45 the part along z is cos 45 = sqrt(0.5). In the plane sin 45 * cos 225 = -0.5,
    // and the same with sin 225.
    ExpectVector(g.GetLightDir(), -0.5, -0.5, std::sqrt(0.5));
    for (JovGraphics::enuDrawingMode mode : {JovGraphics::Mode3DSolid, JovGraphics::Mode3DWireframe})
        EXPECT_TRUE(DrawIn(g, mode).empty());
}

TEST(JovGroundProperties, PlaneNormalsAndLightDirections)
{
    // n is the plane normal, u the light direction at azimuth 0 and v that at azimuth 90, both
    // with zenith 90. A minus axis negates all three vectors of its plus axis. The handedness
    // therefore varies: u x v equals n for axis 5 but -n for axis 4.
    struct Case
    {
        int axis;
        Vector_3 n, u, v;
    } cases[] = {
        {0, Vector_3(-1, 0, 0), Vector_3(0, 0, -1), Vector_3(0, -1, 0)},
        {1, Vector_3(1, 0, 0), Vector_3(0, 0, 1), Vector_3(0, 1, 0)},
        {2, Vector_3(0, -1, 0), Vector_3(-1, 0, 0), Vector_3(0, 0, -1)},
        {3, Vector_3(0, 1, 0), Vector_3(1, 0, 0), Vector_3(0, 0, 1)},
        {4, Vector_3(0, 0, -1), Vector_3(-1, 0, 0), Vector_3(0, -1, 0)},
        {5, Vector_3(0, 0, 1), Vector_3(1, 0, 0), Vector_3(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.axis);
        JovGroundProperties g;
        g.SetPosition(static_cast<JovGroundProperties::enuAxis>(c.axis), 3.0);
        EXPECT_EQ(g.GetPlaneNormal(), c.n);
        g.SetLightAngles(0, 90);
        ExpectVector(g.GetLightDir(), c.u.x(), c.u.y(), c.u.z(), 1e-15);
        g.SetLightAngles(90, 90);
        ExpectVector(g.GetLightDir(), c.v.x(), c.v.y(), c.v.z(), 1e-15);
        // At zenith 0 the light stands on the normal and the azimuth drops out, so an exact match
        // is demanded.
        g.SetLightAngles(123, 0);
        ExpectVector(g.GetLightDir(), c.n.x(), c.n.y(), c.n.z(), 0.0);
        g.SetLightAngles(30, 60);
        EXPECT_NEAR(g.GetLightDir().squared_length(), 1.0, 1e-15);
        // The dot product with the normal is the cosine of the zenith: cos 60 = 0.5.
        EXPECT_NEAR(g.GetLightDir() * c.n, 0.5, 1e-15);
    }
    JovGroundProperties unknown;
    // A value outside the enum gives zero vectors. The plate is still drawn, as one pen call and
    // four edges, but its corners all collapse into the origin.
    unknown.SetPosition(static_cast<JovGroundProperties::enuAxis>(9), 1.0);
    EXPECT_EQ(unknown.GetPlaneNormal(), Vector_3(0, 0, 0));
    EXPECT_EQ(unknown.GetLightDir(), Vector_3(0, 0, 0));
    unknown.SetVisible(true);
    const auto calls = DrawIn(unknown, JovGraphics::Mode3DWireframe);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1], "DrawSegment3D(0,0,0,0,0,0)");
}

TEST(JovGroundProperties, DrawsThePlateByMode)
{
    JovGroundProperties g;
    g.SetVisible(true);
    // The plate is centred on the axis at y = 10. Length runs along u, here x from -2 to 2, and
    // width along v, here z from -1 to 1.
    g.SetPosition(JovGroundProperties::AXIS_PLUS_Y, 10.0);
    g.SetLength(4.0);
    g.SetWidth(2.0);
    EXPECT_TRUE(g.IsShadowVisible());
    // Each corner is followed by the normal (0,1,0). The two triangles share the diagonal from
    // (-2,10,-1) to (2,10,1).
    const std::vector<std::string> solid = {
        "SetMaterial(0)",
        "DrawTriangle(-2,10,-1,0,1,0,2,10,-1,0,1,0,2,10,1,0,1,0)",
        "DrawTriangle(2,10,1,0,1,0,-2,10,1,0,1,0,-2,10,-1,0,1,0)",
    };
    EXPECT_EQ(DrawIn(g, JovGraphics::Mode3DSolid), solid);
    const std::vector<std::string> wireframe = {
        "SetPen(0,1,0)",
        "DrawSegment3D(-2,10,-1,2,10,-1)",
        "DrawSegment3D(2,10,-1,2,10,1)",
        "DrawSegment3D(2,10,1,-2,10,1)",
        "DrawSegment3D(-2,10,1,-2,10,-1)",
    };
    EXPECT_EQ(DrawIn(g, JovGraphics::Mode3DWireframe), wireframe);
    // Just the plain solid and wireframe modes draw the plate, even though it is visible.
    EXPECT_TRUE(DrawIn(g, JovGraphics::Mode3DSolidWEdges).empty());
    EXPECT_TRUE(DrawIn(g, JovGraphics::Mode3DHiddenEdges).empty());
    // The ground is still visible here, so the shadow's own flag is what turns it off.
    g.SetShadowVisible(false);
    EXPECT_FALSE(g.IsShadowVisible());
}

TEST(JovGroundProperties, CopiesKeepEveryField)
{
    JovGroundProperties g;
    g.SetVisible(true);
    g.SetPosition(JovGroundProperties::AXIS_MINUS_X, -4.0);
    g.SetLightAngles(10, 20);
    g.SetColorShadow(0x123456);
    g.EnableShadowBlending(true);
    JovEntities::JovMaterial m(JovEntities::JovMaterial::JADE);
    // One material value is set by hand and another, diffMat, is left to the preset, so the checks
    // below cover both.
    m.transparency = 0.75f;
    g.SetMaterial(m);
    JovGroundProperties copy(g);
    // Starts from the defaults, such as hidden, plus Z and zenith 45, so a field left out of the
    // assignment would show.
    JovGroundProperties assigned;
    assigned = g;
    for (const JovGroundProperties* c : {&copy, &assigned})
    {
        EXPECT_TRUE(c->IsVisible());
        EXPECT_EQ(c->GetAxis(), JovGroundProperties::AXIS_MINUS_X);
        EXPECT_EQ(c->GetLightZenith(), 20.0);
        EXPECT_EQ(c->GetColorShadow(), 0x123456u);
        EXPECT_TRUE(c->IsShadowBlendingEnabled());
        EXPECT_EQ(c->GetMaterial().transparency, 0.75f);
        EXPECT_EQ(c->GetMaterial().diffMat[1], 0.89f);
    }
    // The position of -4 has no check of its own above; comparing the drawn edges covers it.
    EXPECT_EQ(DrawIn(copy, JovGraphics::Mode3DWireframe), DrawIn(g, JovGraphics::Mode3DWireframe));
}
