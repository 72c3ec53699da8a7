/*
 * Builds small blanks of hinged panels, walks them with the face visitors and checks what each one
 * gathers. A walk starts at the anchored face, so the anchor decides which fold a face hangs on
 * and which face is whose parent. The larger tests draw one blank twice with other ids, contour
 * starts and fold order, turn both drawings into face trees, compare them and then copy fold
 * angles through the matches found. The comparison has to come before the copy, because a tree
 * that was never compared matches no face.
 */
#include "BoardFixture.h"

#include <JovFactory/JovFaceVisitorCopyFoldAngles.h>
#include <JovFactory/JovFaceVisitorDrawing.h>
#include <JovFactory/JovFaceVisitorFaceTree.h>
#include <JovFactory/JovFaceVisitorFoldFromFace.h>
#include <JovFactory/JovFaceVisitorGetFoldFromFace.h>
#include <JovFactory/JovFaceVisitorGetMaxStep.h>
#include <JovFactory/JovFaceVisitorGetNoFaces.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <JovBasics/FaceTree.h>

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace JovEntities;
using BoardTests::MessageOf;
using BoardTests::ThreePanelBoard;

namespace
{
const Aff_transformation_3 IDENTITY_FACEVISITOR(CGAL::IDENTITY);

// Stubs the three walk callbacks, so the naming and listener helpers inherited from JovFaceVisitor
// can be called without a walk.
class NamesOnly : public JovFaceVisitor
{
public:
    using JovFaceVisitor::JovFaceVisitor;
    void Initialize(const JovShapeFoldable*) override {}
    void ProcessFace(const JovFace*, const JovFace*, const Aff_transformation_3&) override {}
    void Finish() override {}
};

class RecordingListener : public JovLogListener
{
public:
    void writeInfo(const std::string& message) override { lines.push_back(message); }
    void writeError(const std::string& file, const long& line, const std::string& function,
                    const std::string& message) override
    {
        lines.push_back(file + ":" + std::to_string(line) + ":" + function + ":" + message);
    }
    std::vector<std::string> lines;
};

// Draws the same rectangle from another first corner, in the same turning direction, by rotating
// the index. With start 2 the points run (x1, y1), (x0, y1), (x0, y0), (x1, y0). A start of 4 or
// more wraps round, but it must not be negative. The loop is allocated here and not freed, so the
// caller has to pass it on.
JovBasics::JovLoop* RectangleFrom(double x0, double y0, double x1, double y1, int start)
{
    const Point_2 corners[] = {Point_2(x0, y0), Point_2(x1, y0), Point_2(x1, y1), Point_2(x0, y1)};
    auto* loop = new JovBasics::JovLoop();
    for (int k = 0; k < 4; ++k)
        loop->AddPoint(corners[(k + start) % 4], false);
    return loop;
}

// A cross: centre C, flaps R, T, L, B on its four sides and RR beyond R, anchored at C. The
// same blank can be drawn with other face ids, other contour start points and another fold
// order. Face roles in that order: C, R, T, L, B, RR.
struct CrossBlank
{
    // The values double as indexes into boxes, ids, faces and folds, so roles and boxes have to
    // change together. The loops from R to RR also rely on C being first, as it is the one face
    // without a fold.
    enum Role
    {
        C,
        R,
        T,
        L,
        B,
        RR
    };
    CrossBlank(const std::array<unsigned int, 6>& faceIds, int start, bool reversedFolds)
        : ids(faceIds), shape(std::make_unique<JovShapeFoldable>(1, &document))
    {
        const double boxes[6][4] = {{0, 0, 10, 10},  {10, 0, 20, 10}, {0, 10, 10, 20},
                                    {-10, 0, 0, 10}, {0, -10, 10, 0}, {20, 0, 30, 10}};
        for (int i = 0; i < 6; ++i)
        {
            faces[i] = new JovFace(ids[i]);
            // Adding i gives neighbouring faces different first corners: with start 2, face C
            // begins at corner 2, R at 3 and T at 0. Matching therefore can't lean on a shared
            // starting corner.
            faces[i]->AddLoop(RectangleFrom(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3], start + i));
            shape->AddFace(faces[i]);
        }
        struct Edge
        {
            Role a, b;
            Point_2 p0, p1;
        };
        std::vector<Edge> edges = {{C, R, Point_2(10, 0), Point_2(10, 10)},
                                   {C, T, Point_2(0, 10), Point_2(10, 10)},
                                   {C, L, Point_2(0, 0), Point_2(0, 10)},
                                   {C, B, Point_2(0, 0), Point_2(10, 0)},
                                   {R, RR, Point_2(20, 0), Point_2(20, 10)}};
        // Reversing the list changes both the order in which folds join the shape and their ids. R
        // gets fold 101 in the normal order and 105 in the reversed one.
        if (reversedFolds)
            std::reverse(edges.begin(), edges.end());
        unsigned int foldId = 100;
        for (const Edge& e : edges)
            folds[e.b] = BoardTests::Join(*shape, ++foldId, faces[e.a], faces[e.b], e.p0, e.p1);
        shape->SetAnchoredFace(faces[C]);
    }
    JovBasics::FaceTree Tree() const
    {
        JovFaceVisitorFaceTree visitor;
        shape->ProcessFaceVisitor(&visitor, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
        return visitor.GetFaceTree();
    }

    std::array<unsigned int, 6> ids;
    BoardTests::WrapperFactoryScope wrappers;
    // Has to be declared before shape, which is built with its address; members are destroyed in
    // reverse order, so the shape also goes first.
    JovFactory document;
    std::unique_ptr<JovShapeFoldable> shape;
    std::array<JovFace*, 6> faces{};
    std::array<JovFold*, 6> folds{}; // by the role of the face that hangs on it
};
} // namespace

TEST(FaceVisitor, NamesFacesAndTexturesAfterTheShape)
{
    ThreePanelBoard board;
    board.shape->SetName("Box");
    NamesOnly visitor;
    EXPECT_EQ(visitor.GetFaceName(board.faces[0]), "");
    EXPECT_EQ(visitor.GetTexturePath(CGAL::eSide::EXTERIOR), "");
    visitor.SetShape(board.shape.get());
    EXPECT_EQ(visitor.GetFaceName(nullptr), "");
    board.faces[1]->SetId(12);
    EXPECT_EQ(visitor.GetFaceName(board.faces[1]), "f_Box_12");
    EXPECT_EQ(visitor.GetTexturePath(CGAL::eSide::EXTERIOR), "");
    // Until the fill type is set, the path is empty even with a shape. Afterwards a single side
    // gets one, while ALL and a value outside the enum still give an empty string.
    board.shape->GetTextureWrapper(CGAL::eSide::EXTERIOR)->SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    EXPECT_EQ(visitor.GetTexturePath(CGAL::eSide::EXTERIOR), "Box_EXT.png");
    EXPECT_EQ(visitor.GetTexturePath(CGAL::eSide::ALL), "");
    EXPECT_EQ(visitor.GetTexturePath(static_cast<CGAL::eSide>(7)), "");

    const std::pair<int, const char*> tags[] = {{0, "INT"}, {1, "EXT"}, {2, "EDGE"}, {3, "ALL"}, {4, ""}, {-1, ""}};
    for (const auto& tag : tags)
        EXPECT_EQ(JovFaceVisitor::GetExt(static_cast<CGAL::eSide>(tag.first)), tag.second);
}

TEST(FaceVisitor, PassesMessagesToItsListenerOnly)
{
    NamesOnly silent;
    silent.writeInfo("lost");
    RecordingListener listener;
    NamesOnly visitor(&listener);
    visitor.writeInfo("hello");
    visitor.writeError("a.cpp", 7, "F", "bad");
    NamesOnly copy(visitor);
    copy.writeInfo("copy");
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"hello", "a.cpp:7:F:bad", "copy"}));
}

TEST(FaceVisitorDrawing, LiftsAndDropsPoints)
{
    const Aff_transformation_3 shift(CGAL::TRANSLATION, Vector_3(1, 2, 3));
    EXPECT_EQ(JovFaceVisitorDrawing::Point_2ToPoint_3(Point_2(4, 5), 6, IDENTITY_FACEVISITOR), Point_3(4, 5, 6));
    // Without a height the point lies at z = 0 before the transform: (4, 5, 0) moved by (1, 2, 3)
    // is (5, 7, 3).
    EXPECT_EQ(JovFaceVisitorDrawing::Point_2ToPoint_3(Point_2(4, 5), shift), Point_3(5, 7, 3));
    EXPECT_EQ(JovFaceVisitorDrawing::Point_3ToPoint_2(Point_3(4, 5, 6)), Point_2(4, 5));
}

TEST(FoldQueries, FindTheFoldAFaceHangsOn)
{
    ThreePanelBoard board;
    JovFaceVisitorGetFoldFromFace byId(3);
    board.shape->ProcessFaceVisitor(&byId, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    EXPECT_EQ(byId.GetFold(), board.folds[1]);

    JovFaceVisitorFoldFromFace byFace(board.faces[2]);
    board.shape->ProcessFaceVisitor(&byFace, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    EXPECT_EQ(byFace.GetFold(), board.folds[1]);
    // The pointer version reports the anchored face with null, while the id version below throws.
    JovFaceVisitorFoldFromFace anchored(board.faces[0]);
    board.shape->ProcessFaceVisitor(&anchored, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    EXPECT_EQ(anchored.GetFold(), nullptr);

    EXPECT_EQ(MessageOf([] { JovFaceVisitorGetFoldFromFace visitor(1); }),
              "Cannot retrieve fold for face with id <= 1");
    EXPECT_EQ(MessageOf([] { JovFaceVisitorGetFoldFromFace visitor(0); }),
              "Cannot retrieve fold for face with id <= 1");
    // Id 42 passes the constructor's check, so the failure appears at the walk, and asking for the
    // fold afterwards throws the same message instead of returning null.
    JovFaceVisitorGetFoldFromFace missing(42);
    EXPECT_EQ(
        MessageOf([&] { board.shape->ProcessFaceVisitor(&missing, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr); }),
        "Failed to retrieve fold from face id = 42");
    EXPECT_EQ(MessageOf([&] { missing.GetFold(); }), "Failed to retrieve fold from face id = 42");
    // The anchored face hangs on nothing.
    board.shape->SetAnchoredFace(board.faces[1]);
    JovFaceVisitorGetFoldFromFace root(2);
    EXPECT_EQ(
        MessageOf([&] { board.shape->ProcessFaceVisitor(&root, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr); }),
        "Failed to retrieve fold from face id = 2");
}

TEST(FoldQueries, TheFirstOfSeveralFoldsJoiningTwoFacesIsTheShapesFirst)
{
    ThreePanelBoard board;
    // A second fold between faces 1 and 2, listed by face 2 before the first one.
    JovFold* extra = new JovFold(13);
    extra->SetFace2(board.faces[1]);
    extra->SetFace1(board.faces[0]);
    extra->AddFoldCurve(JovFoldCurve(Segment_2(Point_2(10, 0), Point_2(10, 10))));
    // Taking the first fold out and adding it again puts it behind the extra one in the face's
    // list. The shape still lists it first, since extra is added there afterwards, so the result
    // shows which of the two lists decides.
    board.faces[1]->RemoveFold(board.folds[0]);
    board.faces[1]->AddFold(board.folds[0]);
    board.shape->AddFold(extra);
    JovFaceVisitorGetFoldFromFace visitor(2);
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    EXPECT_EQ(visitor.GetFold(), board.folds[0]);
}

TEST(FoldQueries, CountFacesAndFindTheLastStep)
{
    CrossBlank blank({1, 2, 3, 4, 5, 6}, 0, false);
    JovFaceVisitorGetNoFaces count;
    JovFaceVisitorGetMaxStep steps;
    // The same visitors walk twice. A count carried over from the first walk would read 12 instead
    // of 6.
    for (int walk = 0; walk < 2; ++walk)
    {
        blank.shape->ProcessFaceVisitor(&count, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
        blank.shape->ProcessFaceVisitor(&steps, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(count.GetFaceCount(), 6u);
    EXPECT_EQ(steps.GetMaxStep(), 0); // no fold has a table yet
    // RR ends at step 4 and T at step 2; the result is the larger of the two, not their sum.
    blank.folds[CrossBlank::RR]->SetAngleSteps({{0, 0.0}, {4, 90.0}}, 4);
    blank.folds[CrossBlank::T]->SetAngleSteps({{0, 0.0}, {2, 90.0}}, 2);
    blank.shape->ProcessFaceVisitor(&steps, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    EXPECT_EQ(steps.GetMaxStep(), 4);
}

TEST(FaceTreeVisitor, ListsChildrenInContourOrderFromJustAfterTheParent)
{
    // Face 3 carries folds to 5 (below), 7 (right) and 9 (above) in contour order; the walk
    // comes from 7.
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    JovShapeFoldable shape(1, &document);
    std::map<unsigned int, JovFace*> faces;
    const std::pair<unsigned int, std::array<double, 4>> boxes[] = {
        {3, {0, 0, 10, 10}}, {5, {0, -10, 10, 0}}, {7, {10, 0, 20, 10}}, {9, {0, 10, 10, 20}}};
    for (const auto& box : boxes)
    {
        faces[box.first] = new JovFace(box.first);
        faces[box.first]->AddLoop(BoardTests::Rectangle(box.second[0], box.second[1], box.second[2], box.second[3]));
        shape.AddFace(faces[box.first]);
    }
    // The folds are joined in the order 9, 7, 5, against the contour order 5, 7, 9. Going on after
    // parent 7 along the contour gives 9 and then, wrapping round, 5; going on in joining order
    // would give 5 first.
    BoardTests::Join(shape, 21, faces[3], faces[9], Point_2(0, 10), Point_2(10, 10));
    BoardTests::Join(shape, 22, faces[3], faces[7], Point_2(10, 0), Point_2(10, 10));
    BoardTests::Join(shape, 23, faces[3], faces[5], Point_2(0, 0), Point_2(10, 0));
    shape.SetAnchoredFace(faces[7]);

    JovFaceVisitorFaceTree visitor;
    shape.ProcessFaceVisitor(&visitor, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    JovBasics::FaceTree expected;
    expected.InsertRoot(7);
    expected.InsertNode(7, 0, 3);
    expected.InsertNode(3, 0, 9);
    expected.InsertNode(3, 0, 5);
    EXPECT_EQ(visitor.GetFaceTree().ToString(false), expected.ToString(false));
}

TEST(FaceTreeVisitor, MatchesTwoDrawingsOfOneBlankAndCopiesTheFoldAngles)
{
    CrossBlank source({1, 2, 3, 4, 5, 6}, 0, false);
    CrossBlank target({1, 7, 5, 3, 2, 4}, 2, true);
    // A separate base per role makes a swapped table visible: R gets 10 at step 1 and 15 at step
    // 3, RR gets 90 and 95. The entry for C is unused.
    const double base[6] = {0, 10, 30, 50, 70, 90};
    for (int role = CrossBlank::R; role <= CrossBlank::RR; ++role)
        source.shape->SetFoldAngles(source.ids[role], {{0, 0.0}, {1, base[role]}, {3, base[role] + 5}});
    // Fills the target with other angles first, so a fold the copy skipped would keep -45 and
    // fail.
    for (int role = CrossBlank::R; role <= CrossBlank::RR; ++role)
        target.folds[role]->SetAngleSteps({{0, 0.0}, {1, -45.0}}, 1);

    JovBasics::FaceTree sourceTree = source.Tree();
    JovBasics::FaceTree targetTree = target.Tree();
    ASSERT_NE(sourceTree.ToString(false), targetTree.ToString(false)); // other ids, other start
    // Compare returns 0 when the layouts agree and also settles the matches that GetMatchingFaceId
    // reads. Target face 7 then maps to source face 2, both being role R.
    ASSERT_EQ(targetTree.Compare(sourceTree), 0);
    for (int role = CrossBlank::C; role <= CrossBlank::RR; ++role)
        EXPECT_EQ(targetTree.GetMatchingFaceId(target.ids[role]), static_cast<int>(source.ids[role]));

    JovFaceVisitorCopyFoldAngles copy(targetTree, source.shape.get());
    target.shape->ProcessFaceVisitor(&copy, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    for (int role = CrossBlank::R; role <= CrossBlank::RR; ++role)
        EXPECT_EQ(target.shape->GetFoldAngles(target.ids[role]), source.shape->GetFoldAngles(source.ids[role]))
            << "role " << role;

    // Folded at any status, the copy stands like its source.
    JovStrategyFoldStatus strategy(0.6);
    for (int role = CrossBlank::R; role <= CrossBlank::RR; ++role)
        EXPECT_DOUBLE_EQ(target.folds[role]->GetAngle(&strategy, nullptr, true),
                         source.folds[role]->GetAngle(&strategy, nullptr, true));
}

TEST(FaceTreeVisitor, UnmatchedFacesGetFlatTablesUpToTheSourcesLastStep)
{
    CrossBlank source({1, 2, 3, 4, 5, 6}, 0, false);
    source.shape->SetFoldAngles(2, {{0, 0.0}, {3, 60.0}});
    CrossBlank target({1, 2, 3, 4, 5, 6}, 0, false);
    target.folds[CrossBlank::R]->SetAngleSteps({{0, 0.0}, {1, 30.0}}, 1);
    JovBasics::FaceTree unmatched; // never compared: no face has a match
    JovFaceVisitorCopyFoldAngles copy(unmatched, source.shape.get());
    target.shape->ProcessFaceVisitor(&copy, IDENTITY_FACEVISITOR, nullptr, nullptr, nullptr);
    // The last step comes from the source, which ends at 3, and the steps from 0 to 3 are all
    // written out with angle 0. The old angle 30 at step 1 has to go too.
    const JovFold::StepAngles flat = {{0, 0.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}};
    EXPECT_EQ(target.folds[CrossBlank::R]->GetAngleSteps(), flat);
}
