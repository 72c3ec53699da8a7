/*
 * Checks how the engine maps world coordinates to device pixels and back, and how its windows,
 * zoom history, rotations and current attributes behave. The mapping tests are a table: a case
 * holds a set-up function and a list of probes, and one loop runs the set-up on a new engine, then
 * reads the probes, so no engine state passes between cases. An engine without a device size or
 * viewport maps nothing, which is why set-ups usually start by giving one. The layer and group
 * test adds a database and needs a fixture for it.
 */
#include <Output/CEG.h>

#include <Database/CSuperBase.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One value read off an engine after its set-up, with the value expected.
struct Probe
{
    std::string what;
    std::function<double(const CEG&)> read;
    double expected;
};

struct MappingCase
{
    std::string name;
    std::function<void(CEG&)> setUp;
    std::vector<Probe> probes;
};

Probe XMin(double v)
{
    return {"xMin", [](const CEG& e) { return e.GetWindowXMin(); }, v};
}
Probe XMax(double v)
{
    return {"xMax", [](const CEG& e) { return e.GetWindowXMax(); }, v};
}
Probe YMin(double v)
{
    return {"yMin", [](const CEG& e) { return e.GetWindowYMin(); }, v};
}
Probe YMax(double v)
{
    return {"yMax", [](const CEG& e) { return e.GetWindowYMax(); }, v};
}
Probe DevX(float x, int v)
{
    return {"WorldToDeviceX(" + std::to_string(x) + ")", [x](const CEG& e) { return e.WorldToDeviceX(x); }, double(v)};
}
Probe DevY(float y, int v)
{
    // Device y counts down from the top: on the 400 x 300 screen, world y 287.9 gives 300 - 287.9
    // = 12.1, cut to 12.
    return {"WorldToDeviceY(" + std::to_string(y) + ")", [y](const CEG& e) { return e.WorldToDeviceY(y); }, double(v)};
}
Probe DevLength(float l, int v)
{
    return {"WorldToDeviceLength(" + std::to_string(l) + ")", [l](const CEG& e) { return e.WorldToDeviceLength(l); },
            double(v)};
}
Probe WorldX(float d, double v)
{
    return {"DeviceToWorldX(" + std::to_string(d) + ")", [d](const CEG& e) { return e.DeviceToWorldX(d); }, v};
}
Probe WorldY(float d, double v)
{
    return {"DeviceToWorldY(" + std::to_string(d) + ")", [d](const CEG& e) { return e.DeviceToWorldY(d); }, v};
}
Probe Epsilon(double v)
{
    return {"epsilon", [](const CEG& e) { return e.GetEpsilon(); }, v};
}
Probe Mode(int v)
{
    return {"window mode", [](const CEG& e) { return e.GetWindowMode(); }, double(v)};
}

// A 400 x 300 screen showing (0, 0) - (400, 300): one pixel per millimetre.
void Screen(CEG& e) { e.SetDeviceSize(400, 300, 400.0f); }

const std::vector<MappingCase>& Cases()
{
    static const std::vector<MappingCase> cases = {
        {"a new engine maps nothing and takes no window",
         [](CEG& e) { e.SetWindow(0, 0, 10, 10); },
         {DevX(5, 0), DevY(5, 0), DevLength(5, 0), WorldX(5, 0), WorldY(5, 0), XMax(0), YMax(0)}},
        {"the device size shows the world width at the device's proportions",
         [](CEG& e) { e.SetDeviceSize(400, 300, 200.0f); },
         {XMin(0), YMin(0), XMax(200), YMax(150), DevX(100, 200), DevY(0, 300), DevY(150, 0), DevLength(10, 20),
          WorldX(200, 100), WorldY(300, 0), Epsilon(1e-7f)}},
        {"a window of zero height takes the device's proportions above its yMin",
         [](CEG& e) {
             Screen(e);
             // Width 100 on a 4:3 device needs height 100 x 300 / 400 = 75, added above: yMax is
             // 20 + 75 = 95.
             e.SetWindow(10, 20, 110, 20);
         },
         {XMin(10), YMin(20), XMax(110), YMax(95), DevX(10, 0), DevY(20, 300)}},
        {"a narrow window is widened equally on both sides",
         [](CEG& e) {
             Screen(e);
             // Height 150 needs width 200 at 4:3; the missing 100 is split, so x runs from -50 to
             // 150.
             e.SetWindow(0, 0, 100, 150);
         },
         {XMin(-50), XMax(150), YMin(0), YMax(150), DevX(-50, 0), DevY(0, 300), DevY(150, 0)}},
        {"a flat window is heightened equally above and below",
         [](CEG& e) {
             Screen(e);
             e.SetWindow(0, 0, 400, 100);
         },
         {XMin(0), XMax(400), YMin(-100), YMax(200)}},
        {"a viewport wider than its window widens the window and maps its corners",
         [](CEG& e) { e.SetViewport(0, 0, 400, 200, 0, 0, 100, 100); },
         {XMin(-50), XMax(150), YMin(0), YMax(100), DevX(-50, 0), DevY(0, 200), DevY(100, 0), Epsilon(0.001f)}},
        {"a viewport's epsilon lasts until the next device size",
         [](CEG& e) {
             e.SetViewport(0, 0, 400, 200, 0, 0, 100, 100);
             Screen(e);
         },
         {Epsilon(1e-7f)}},
        {"device coordinates are truncated toward zero",
         [](CEG& e) { Screen(e); },
         {DevX(12.9f, 12), DevX(-12.9f, -12), DevY(287.9f, 12), DevY(300, 0), DevLength(12.9f, 12)}},
        {"a point far outside the window saturates",
         [](CEG& e) { Screen(e); },
         {DevX(1e30f, 2147483647), DevX(-1e30f, -2147483647 - 1), DevY(1e30f, -2147483647 - 1),
          DevY(-1e30f, 2147483647), DevX(2147483648.0f, 2147483647), DevX(-2147483648.0f, -2147483647 - 1),
          DevX(2147483520.0f, 2147483520), DevX(-2147483520.0f, -2147483520), DevX(NAN, 0), DevY(NAN, 0)}},
        {"a window without extent gives the identity mapping",
         [](CEG& e) { e.SetDeviceSize(400, 300, 0.0f); },
         {DevX(5, 5), DevY(5, 295), WorldX(7, 7), DevLength(3, 3)}},
        {"a device without area is ignored (a minimised view)",
         [](CEG& e) {
             e.SetDeviceSize(0, 300, 100.0f);
             e.SetViewport(0, 0, 400, 0, 0, 0, 1, 1);
         },
         {DevX(5, 0), XMax(0), YMax(0)}},
        {"a view shrunk to nothing keeps its mapping",
         [](CEG& e) {
             Screen(e);
             // Both sides 0, then only the width, then only the height: the window and mapping
             // made by Screen must outlast all three calls.
             e.SetDeviceSize(0, 0, 100.0f);
             e.ResizeKeepScale(0, 300);
             e.ResizeKeepWidth(400, 0);
         },
         {XMax(400), YMax(300), DevX(12, 12)}},
        {"resizing keeps the scale and the lower-left corner",
         [](CEG& e) {
             Screen(e);
             e.Pan(-10, -20);
             // The pan has moved the window's corner to (10, 20). At one pixel per millimetre, 800
             // x 150 pixels show 800 x 150 mm from there, up to (810, 170).
             e.ResizeKeepScale(800, 150);
         },
         {XMin(10), YMin(20), XMax(810), YMax(170), DevX(10, 0), DevY(20, 150), DevLength(5, 5)}},
        {"resizing keeping the width follows the old proportions",
         [](CEG& e) {
             Screen(e);
             // The height follows the old 400 x 300 device and stays 300, where the new 2:1 device
             // would ask for 200. The scale becomes 200 / 400 = 0.5.
             e.ResizeKeepWidth(200, 100);
         },
         {XMin(0), XMax(400), YMax(300), DevLength(2, 1)}},
        {"panning moves the window the other way",
         [](CEG& e) {
             Screen(e);
             // The drawing moves by (10, -5), so that is subtracted from the window: xMin is 0 -
             // 10 = -10, yMin is 0 + 5 = 5.
             e.Pan(10, -5);
         },
         {XMin(-10), XMax(390), YMin(5), YMax(305), DevX(0, 10)}},
        {"a centred zoom keeps the proportions",
         [](CEG& e) {
             Screen(e);
             // The factor scales the window, so 0.5 zooms in: 200 x 150 around (100, 100), with y
             // from 25 to 175.
             e.ZoomCentered(100, 100, 0.5f);
         },
         {XMin(0), XMax(200), YMin(25), YMax(175)}},
        {"the fixed mapping scales each axis on its own",
         [](CEG& e) {
             Screen(e);
             // x scales by 200 / 50 = 4 and y by 100 / 50 = 2, so world (10, 10) lands at (40, 100
             // - 20 = 80). Lengths use the x scale.
             e.SetFixedMapping(200, 100, 50, 50);
         },
         {DevX(10, 40), DevY(10, 80), DevY(0, 100), WorldY(100, 0), WorldY(0, 50), WorldX(200, 50), DevLength(10, 40)}},
        {"window changes wait while the fixed mapping is active",
         [](CEG& e) {
             Screen(e);
             e.SetFixedMapping(200, 100, 50, 50);
             // None of these four calls takes effect: the window stays at the 50 x 50 of the fixed
             // mapping.
             e.SetWindow(0, 0, 1, 1);
             e.Pan(5, 5);
             e.ZoomCentered(0, 0, 2);
             e.ResizeKeepScale(10, 10);
         },
         {XMin(0), XMax(50), YMax(50), DevX(10, 40)}},
        {"ZoomPrevious shows the previous window and its mode",
         [](CEG& e) {
             Screen(e);
             e.SetPreviousWindow(10, 10, 50, 40, 3);
             e.ZoomPrevious();
         },
         {XMin(10), YMin(10), XMax(50), YMax(40), Mode(3)}},
        {"ZoomPrevious twice returns to the window shown before",
         [](CEG& e) {
             Screen(e);
             e.SetPreviousWindow(10, 10, 50, 40, 3);
             e.ZoomPrevious();
             // ZoomPrevious swaps the shown window with the stored one, mode included, so the
             // second call undoes the first.
             e.ZoomPrevious();
         },
         {XMin(0), YMin(0), XMax(400), YMax(300), Mode(0)}},
        {"the home window is stored without a new mapping",
         [](CEG& e) {
             Screen(e);
             // The window bounds change at once, but the scale does not: world 10 is still at
             // pixel 10, where 40 mm across 400 pixels would give 100. Mode 2 is not taken over
             // either.
             e.SetHomeWindow(0, 0, 40, 30, 2);
         },
         {XMax(40), YMax(30), DevX(10, 10), Mode(0)}},
        {"ZoomHome shows the home window and remembers the one left",
         [](CEG& e) {
             Screen(e);
             e.SetHomeWindow(0, 0, 40, 30, 2);
             // The pan acts on the bounds just set and maps them: 100 to 140 at 10 pixels per
             // millimetre, so world 110 is at pixel 100. ZoomHome stores this window and
             // ZoomPrevious brings it back.
             e.Pan(-100, 0);
             e.ZoomHome();
             e.ZoomPrevious();
         },
         {XMin(100), XMax(140), YMax(30), Mode(0), DevX(110, 100)}},
    };
    return cases;
}
} // namespace

TEST(GraphicEngine, MappingCases)
{
    for (const MappingCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CEG engine;
        c.setUp(engine);
        for (const Probe& p : c.probes)
        {
            SCOPED_TRACE(p.what);
            // The tolerance is 1e-4 up to 1 and relative above it: a pixel value of 12 must match
            // exactly, a bound of 400 to within 0.04.
            EXPECT_NEAR(p.read(engine), p.expected, 1e-4 * std::max(1.0, std::fabs(p.expected)));
        }
    }
}

TEST(GraphicEngine, ZoomHistoryRecordsKeepTheirValidWords)
{
    CEG engine;
    EXPECT_EQ(engine.GetPreviousWindow().valid, 0);
    EXPECT_EQ(engine.GetHomeWindow().valid, 0);
    engine.SetDeviceSize(400, 300, 400.0f);
    engine.SetPreviousWindow(10, 10, 50, 40, 1);
    engine.SetPreviousWindowValid(1);
    engine.ZoomPrevious();
    // The record now holds the window that the zoom left, 0 to 400 in mode 0. The swap does not
    // touch the valid word, so the 1 set before is still there.
    const CEG::ZoomWindow& previous = engine.GetPreviousWindow();
    EXPECT_EQ(previous.xMax, 400.0f);
    EXPECT_EQ(previous.mode, 0);
    EXPECT_EQ(previous.valid, 1);
}

TEST(GraphicEngine, RotationsTurnPointsAsRowVectorsAndLeaveTheInverse)
{
    struct Case
    {
        float ax, ay, az;
        float in[3];
        float out[3];
    };
    // The case with two angles of 90 fixes the order: with x first, (1, 0, 0) would stay on its
    // axis and then turn to (0, 1, 0).
    const Case cases[] = {
        {90, 0, 0, {0, 1, 0}, {0, 0, 1}},
        {0, 0, 90, {1, 0, 0}, {0, 1, 0}},
        {0, 90, 0, {1, 0, 0}, {0, 0, -1}},
        // z turns first: (1, 0, 0) -> (0, 1, 0), then x: -> (0, 0, 1).
        {90, 0, 90, {1, 0, 0}, {0, 0, 1}},
        {0, 0, 0, {3, -4, 5}, {3, -4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        CEG engine;
        engine.SetRotation(c.ax, c.ay, c.az);
        float p[3] = {c.in[0], c.in[1], c.in[2]};
        engine.TransformPoint3D(p[0], p[1], p[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], c.out[i], 1e-6);
    }

    CEG engine;
    // With row vectors the translation is in elements 12 to 14, so (1, 2, 3) becomes (11, 22, 33).
    const double view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    const double inverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, -20, -30, 1};
    engine.SetViewMatrices(view, inverse);
    float x = 1, y = 2, z = 3;
    engine.TransformPoint3D(x, y, z);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(y, 22.0f);
    EXPECT_EQ(z, 33.0f);
    engine.SetRotation(0, 0, 90);
    engine.RotateX(30);
    // SetRotation replaces the view matrix, translation included, and neither it nor RotateX
    // updates the inverse: after them the two matrices no longer belong together.
    EXPECT_EQ(engine.GetInverseViewMatrix()[12], -10.0);
    EXPECT_EQ(engine.GetViewMatrix()[12], 0.0);
}

TEST(GraphicEngine, StartsWithTheDocumentedAttributesAndSwitches)
{
    CEG engine;
    EXPECT_EQ(engine.GetCurrentLayer(), 1);
    EXPECT_EQ(engine.GetCurrentGroup(), 0);
    EXPECT_EQ(engine.GetCurrentLineType(), 1);
    EXPECT_EQ(engine.IsGridOn(), 0);
    EXPECT_EQ(engine.GetGridStepX(), 10.0f);
    EXPECT_EQ(engine.GetGridStepY(), 10.0f);
    EXPECT_EQ(engine.GetShowOrigin(), 1);
    EXPECT_EQ(engine.IsRawTextMode(), 0);
    EXPECT_EQ(engine.GetShortDimensionLines(), 0);
    EXPECT_EQ(engine.GetWindowMode(), 0);
    EXPECT_EQ(engine.GetImposedDimension(), 0.0f);
    EXPECT_EQ(engine.GetDepthClip(), 0);
    EXPECT_EQ(engine.GetDepthLimit(), 1e20f);
    // Hence SetWindow on a new engine does nothing, as the first mapping case shows.
    EXPECT_EQ(engine.IsMappingValid(), 0);
}

class GraphicEngineOwner : public ProgramProfileTest
{
};

TEST_F(GraphicEngineOwner, CurrentLayerAndGroupComeFromTheDatabaseOnceItHasThem)
{
    CSuperBase db;
    CEG engine(&db);
    // While the database has no layers or groups, the engine's own values answer.
    engine.SetCurrentLayer(9);
    engine.SetCurrentGroup(4);
    EXPECT_EQ(engine.GetCurrentLayer(), 9);
    EXPECT_EQ(engine.GetCurrentGroup(), 4);

    // The first layer and group added become current, and the 9 and 4 set on the engine no longer
    // count.
    db.AddLayer(6, "six");
    db.AddGroup(2, "two");
    EXPECT_EQ(engine.GetCurrentLayer(), 6);
    EXPECT_EQ(engine.GetCurrentGroup(), 2);

    db.AddLayer(7, "seven");
    // SetCurrentLayer takes a layer's number, while CurrentLayerIndex below is a position in the
    // table, so 12 lies outside its two layers.
    db.SetCurrentLayer(7, nullptr);
    EXPECT_EQ(engine.GetCurrentLayer(), 7);
    // An index the table no longer has: its first layer.
    db.CurrentLayerIndex() = 12;
    EXPECT_EQ(engine.GetCurrentLayer(), 6);
}
