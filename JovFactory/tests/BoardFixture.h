#pragma once

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <TestSupport/StubTextureWrappers.h>

#include <JovBasics/JovLoop.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardTests
{
// The text of the exception action throws; empty when it throws none.
inline std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}

// The stub texture wrappers are shared with the other libraries' tests.
using TestSupport::StubMulti;
using TestSupport::StubSingle;
using TestSupport::StubWrapperFactory;
using TestSupport::WrapperFactoryScope;

inline JovBasics::JovLoop* Rectangle(double x0, double y0, double x1, double y1)
{
    auto* loop = new JovBasics::JovLoop();
    loop->AddPoint(Point_2(x0, y0), false);
    loop->AddPoint(Point_2(x1, y0), false);
    loop->AddPoint(Point_2(x1, y1), false);
    loop->AddPoint(Point_2(x0, y1), false);
    return loop;
}

inline JovEntities::JovFold* Join(JovEntities::JovShapeFoldable& shape, unsigned int id, JovEntities::JovFace* a,
                                  JovEntities::JovFace* b, const Point_2& p0, const Point_2& p1)
{
    auto* fold = new JovEntities::JovFold(id);
    fold->SetFace1(a);
    fold->SetFace2(b);
    fold->AddFoldCurve(JovEntities::JovFoldCurve(Segment_2(p0, p1)));
    shape.AddFold(fold);
    return fold;
}

// Three panels in a row along x: face 1 [0,10], face 2 [10,20], face 3 [20,30], all 10 high;
// fold 11 on x = 10 (face 1 first), fold 12 on x = 20 (face 2 first); anchored at face 1.
// Face 2 has a square hole [13,17] x [3,7].
struct ThreePanelBoard
{
    ThreePanelBoard() : shape(std::make_unique<JovEntities::JovShapeFoldable>(1, &document))
    {
        for (unsigned int i = 0; i < 3; ++i)
        {
            faces.push_back(new JovEntities::JovFace(i + 1));
            faces.back()->AddLoop(Rectangle(10.0 * i, 0, 10.0 * (i + 1), 10));
            shape->AddFace(faces.back());
        }
        faces[1]->AddLoop(Rectangle(13, 3, 17, 7));
        folds.push_back(Join(*shape, 11, faces[0], faces[1], Point_2(10, 0), Point_2(10, 10)));
        folds.push_back(Join(*shape, 12, faces[1], faces[2], Point_2(20, 0), Point_2(20, 10)));
        for (JovEntities::JovFold* fold : folds)
            fold->SetAngleSteps({{0, 0.0}, {2, 90.0}}, 2);
        shape->SetAnchoredFace(faces[0]);
    }

    WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::unique_ptr<JovEntities::JovShapeFoldable> shape;
    std::vector<JovEntities::JovFace*> faces;
    std::vector<JovEntities::JovFold*> folds;
};
// A comb of columns x rows panels of 10 x 10: the columns hang on a row along x, every fold
// turning 30 degrees over one step; face ids run 1.. column by column, fold ids from 100001.
struct CombBoard
{
    explicit CombBoard(int columns = 20, int rows = 10)
        : shape(std::make_unique<JovEntities::JovShapeFoldable>(1, &document))
    {
        unsigned int foldId = 100000;
        std::vector<JovEntities::JovFace*> base;
        for (int c = 0; c < columns; ++c)
        {
            JovEntities::JovFace* below = nullptr;
            for (int r = 0; r < rows; ++r)
            {
                auto* face = new JovEntities::JovFace(static_cast<unsigned int>(c * rows + r + 1));
                face->AddLoop(Rectangle(10.0 * c, 10.0 * r, 10.0 * (c + 1), 10.0 * (r + 1)));
                shape->AddFace(face);
                if (r == 0 && c > 0)
                    Fold(++foldId, base.back(), face, Point_2(10.0 * c, 0), Point_2(10.0 * c, 10));
                if (r > 0)
                    Fold(++foldId, below, face, Point_2(10.0 * c, 10.0 * r), Point_2(10.0 * (c + 1), 10.0 * r));
                if (r == 0)
                    base.push_back(face);
                below = face;
            }
        }
        shape->SetAnchoredFace(base.front());
    }
    void Fold(unsigned int id, JovEntities::JovFace* a, JovEntities::JovFace* b, const Point_2& p0, const Point_2& p1)
    {
        Join(*shape, id, a, b, p0, p1)->SetAngleSteps({{0, 0.0}, {1, 30.0}}, 1);
    }

    WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::unique_ptr<JovEntities::JovShapeFoldable> shape;
};
} // namespace BoardTests
