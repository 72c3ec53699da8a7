/*
 * Builds two boxes in a source document, saves it, opens the file in a second document and finds
 * the assembly and both solids there. SetUp does this before each test and leaves the pointers
 * ready. The view is made only when a test calls Show, which has to come before WindowPoint,
 * because that reads the size, centre and aspect of the view.
 */
#pragma once

// A document of one assembly with two boxes, shown in an assembly view, for the tests of the
// view and of its states.

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline JovEntities::JovShapeTessellated* AddBox(JovEntities::JovFactory& factory, const std::string& name, double x0,
                                                double y0, double z0, double x1, double y1, double z1)
{
    JovEntities::JovShapeTessellated* shape = factory.CreateNewShapeTessellated(name, 0, false);
    // Corners 0 to 3 go round the bottom at z0, and corners 4 to 7 lie above them in the same
    // order.
    const Point_3 p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // Seen from outside, the corners of a face run counterclockwise, so the facets face outwards.
    // This holds as long as each first coordinate is less than its second.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    for (const auto& f : faces)
    {
        // Each four-sided face is cut along the diagonal from its first to its third corner, which
        // makes twelve triangles for the box.
        shape->AddFacet(p[f[0]], p[f[1]], p[f[2]], CGAL::NULL_VECTOR);
        shape->AddFacet(p[f[0]], p[f[2]], p[f[3]], CGAL::NULL_VECTOR);
    }
    return shape;
}

inline JovEntities::JovSolid* Place(JovEntities::JovAssembly* assembly, const JovEntities::JovShape* shape,
                                    const std::string& name)
{
    std::vector<JovEntities::JovPositionLink> still;
    // Two steps with the same place and rotation, at status 0 and 1, so the solid does not move
    // between them.
    for (double status : {0.0, 1.0})
        still.push_back(JovEntities::JovPosition(CGAL::ORIGIN, _3dmath::unitquaternion(),
                                                 JovEntities::JovPosition::VISIBLE, status));
    return assembly->CreateNewSolid(shape, name, still);
}

// A document of one assembly (id 1) holding two boxes side by side, shown in a 300 x 200 window.
class AssemblySceneBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static initialiser runs the installation once in the process, however many tests use
        // the fixture.
        static const bool installed = (CJov3DDoc::InstallProcessServices(), true);
        (void)installed;
        // Written as a ".des3" and read back, as the program opens it.
        {
            // The source document lives only in this block, so what the tests use later comes from
            // the file and not from these objects.
            CJov3DDoc source;
            JovEntities::JovFactory& factory = source.GetFactory();
            JovEntities::JovAssembly* scene = factory.CreateNewAssembly(1, 0, "Scene");
            Place(scene, AddBox(factory, "Left", -80, -20, 0, -40, 20, 10), "Left_0");
            Place(scene, AddBox(factory, "Right", 40, -20, 0, 80, 20, 10), "Right_0");
            ASSERT_TRUE(source.OnSaveDocument((folder.Path() / "scene.des3").string()));
        }
        ASSERT_TRUE(document.OnOpenDocument((folder.Path() / "scene.des3").string()));
        for (JovEntities::JovAssembly* a : document.GetFactory().GetAssemblies())
            if (a->GetId() == 1)
                assembly = a;
        ASSERT_NE(assembly, nullptr);
        // Any name other than "Left_0" ends up in right. The checks that follow, two solids and
        // neither pointer null, make sure that each box was found.
        for (JovEntities::JovSolid* solid : assembly->GetSolids())
            (solid->GetName() == "Left_0" ? left : right) = solid;
        ASSERT_EQ(assembly->GetSolids().size(), 2u);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
    }

    void Show(int width = 300, int height = 200)
    {
        view = std::make_unique<CJov3DViewAssembly>(&document);
        // The assembly is chosen before the initial update. The events of showing are handled
        // before the fit, so that it works with the final window size, and the grab at the end
        // draws a frame before the test goes on.
        view->SetAssemblyId(1);
        view->resize(width, height);
        view->OnInitialUpdate();
        view->show();
        QApplication::processEvents();
        view->FitWidthCenter();
        (void)view->grabFramebuffer();
    }

    // The window pixel of a design point with the view unrotated (orthographic).
    QPoint WindowPoint(double x, double y) const
    {
        // The view width is in design units and the height follows from the aspect. With 300 units
        // centred on the origin in a 300 x 200 window, the point (-60, 0) gives x = (-60 + 150) /
        // 300 * 300 = 90 and y = 200 - 100 = 100. The subtraction is needed because window rows
        // count downwards.
        const double w = view->GetViewWidth();
        const double h = w / view->GetAspect();
        const Point_3& c = view->GetViewCentre();
        return QPoint(static_cast<int>((x - c.x() + w / 2) / w * view->width()),
                      static_cast<int>(view->height() - (y - c.y() + h / 2) / h * view->height()));
    }

    TestSupport::ScopedTempDir folder;
    CJov3DDoc document;
    JovEntities::JovAssembly* assembly = nullptr;
    JovEntities::JovSolid* left = nullptr;
    JovEntities::JovSolid* right = nullptr;
    // Declared last and so destroyed first, while the document it was given still exists.
    std::unique_ptr<CJov3DViewAssembly> view;
};
