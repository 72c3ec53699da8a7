/*
 * Builds a small scene in memory through the factory's creation calls, so a test can export
 * `document` or write it out with Save. The constructor does the work in dependency order: shapes
 * first, then the assembly, then the solids that refer to those shapes. Tests can add further
 * shapes or solids through the public members before exporting.
 */
#pragma once

#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>

#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/StubTextureWrappers.h>

#include <string>
#include <vector>

namespace ColladaTest
{
// A design of three solids over three steps: an extrusion "Bar", a revolution "Bottle" and a
// 2 x 1 x 3 repetition "Rows" of the bar (spacings 10, 0 and 20), with one look position when
// asked. Solid s stands at (s + step * 5, step, 0) at step 0, 1, 2 (times 0, 0.5, 1).
struct ColladaDesign
{
    // Passing false gives a design that ColladaWriter refuses with "No lookposition defined".
    explicit ColladaDesign(bool withLook = true) : store(new TestSupport::MemoryImageStore())
    {
        document.SetImageStore(store);
        JovEntities::JovShapeExtrusion* bar = document.CreateNewShapeExtrusion("bar", 60, false);
        bar->SetLength(25.0);
        bar->SetExtremitiesClosed(true);
        bar->AddSegments({Segment_2(Point_2(0, 0), Point_2(4, 0)), Segment_2(Point_2(4, 0), Point_2(4, 3)),
                          Segment_2(Point_2(4, 3), Point_2(0, 0))});
        // The loop has the same three corners as the segments, counter-clockwise; the polygon
        // closes itself, so (0, 0) is not repeated.
        auto* triangle = new Polygon_2();
        triangle->push_back(Point_2(0, 0));
        triangle->push_back(Point_2(4, 0));
        triangle->push_back(Point_2(4, 3));
        bar->AddLoopSet({triangle});

        JovEntities::JovShapeRevolution* bottle = document.CreateNewShapeRevolution("bottle", 50, false);
        bottle->SetRevolution(270.0, 12);
        bottle->SetAxisRevolution(Point_2(0, 0), JovEntities::JovShapeRevolution::REV_AXIS_Y);
        // The profile is open and stays at x >= 1, so it never touches the Y axis it turns about.
        bottle->AddSegments({Segment_2(Point_2(1, 0), Point_2(2, 5)), Segment_2(Point_2(2, 5), Point_2(1, 8))});

        JovEntities::JovShapeRepetition* rows = document.CreateNewShapeRepetition("rows", 70, false);
        rows->SetNumberInDirection(0, 2);
        rows->SetNumberInDirection(1, 1);
        rows->SetNumberInDirection(2, 3);
        rows->SetSpacing(Vector_3(10, 0, 20));
        // The repetition refers to the bar itself, which must therefore exist by now.
        rows->SetInnerShape(bar);

        assembly = document.CreateNewAssembly(0, 0, "scene");
        const JovEntities::JovShape* shapes[3] = {bar, bottle, rows};
        const char* names[3] = {"Bar", "Bottle", "Rows"};
        for (int s = 0; s < 3; ++s)
        {
            // Each solid gets its own list. For "Bottle" (s = 1), step 2 gives (11, 2, 0) at time
            // 1; dividing by 2.0 rather than 2 keeps step 1 at 0.5.
            std::vector<JovEntities::JovPositionLink> steps;
            for (int step = 0; step < 3; ++step)
                steps.emplace_back(JovEntities::JovPosition(Point_3(s + step * 5.0, step, 0), Vector_3(0, 0, 0),
                                                            JovEntities::JovPosition::eVisibilityStatus(1),
                                                            step / 2.0));
            assembly->CreateNewSolid(shapes[s], names[s], steps);
        }
        if (withLook)
        {
            JovEntities::JovLookPosition look;
            look.width = 120;
            assembly->AddLookPosition(0, look);
        }
    }

    bool Save(const std::string& path, std::string& error)
    {
        return JovTools::JovVisitorDesSerializer::SaveDocument(document, path, error);
    }

    // Declared before `document` so that it is constructed first and destroyed last, spanning the
    // document's whole life.
    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    TestSupport::MemoryImageStore* store;
    JovEntities::JovAssembly* assembly = nullptr;
};
} // namespace ColladaTest
