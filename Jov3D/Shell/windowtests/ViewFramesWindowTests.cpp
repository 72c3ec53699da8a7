// What the 3D view draws at the window while the user turns it and picks in it: one frame per step
// of a drag, drawn when the events are handled and not inside them; the lists recorded at opening
// kept by the first click, and the picture the same as with lists recorded afresh; the pick of a
// double-click naming the solid under the cursor.
#include "AssetDesign.h"
#include "MainWindowTest.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3DFrames/Jov3DFrame.h>
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovGraphicsOpenGL.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovSolid.h>
#include <JovTools/JovVisitorClearCache.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{
using Jov3DShellTest::MainWindowTest;

constexpr int kHiddenEdges = 32923;

// Counts the paint events the view gets: each is one frame of its scene.
struct PaintCounter : QObject
{
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

class ViewFrames : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const std::filesystem::path file = home.Path() / "grid.des3";
        // 40 x 40 vertices, 3 042 triangles.
        ASSERT_TRUE(AssetDesign::Write(file.string(), 40, 2 * 39 * 39));
        ASSERT_TRUE(app->OpenChosenFile(file.string()));
        ASSERT_NE(manager->GetActiveFrame(), nullptr);
        view = dynamic_cast<CJov3DViewAssembly*>(manager->GetActiveFrame()->GetActiveView());
        ASSERT_NE(view, nullptr);
        frame->resize(900, 700);
        frame->show();
        QApplication::processEvents();
        view->installEventFilter(&counter);
    }
    void TearDown() override
    {
        if (view != nullptr)
            view->removeEventFilter(&counter);
        MainWindowTest::TearDown();
    }

    QPoint Centre() const { return QPoint(view->width() / 2, view->height() / 2); }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    // The paints while the events are handled, then those when the loop turns.
    std::pair<int, int> Frames(const std::function<void()>& events)
    {
        counter.paints = 0;
        events();
        const int inside = counter.paints;
        QApplication::processEvents();
        return {inside, counter.paints - inside};
    }
    JovEntities::JovSolid* Solid() const { return view->GetAssembly()->GetSolids().front(); }

    CJov3DViewAssembly* view = nullptr;
    PaintCounter counter;
};

TEST_F(ViewFrames, EachStepOfADragIsOneFrameDrawnAfterItsEvent)
{
    const QPoint centre = Centre();
    Send(QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
    QApplication::processEvents();
    const auto before = view->GetTrackBall().GetRotationMatrix();
    for (int step = 1; step <= 3; ++step)
    {
        const auto [inside, after] = Frames(
            [&] { Send(QEvent::MouseMove, centre + QPoint(12 * step, 7 * step), Qt::NoButton, Qt::RightButton); });
        EXPECT_EQ(inside, 0) << "step " << step << ": the status text repainted the scene inside the event";
        EXPECT_EQ(after, 1) << "step " << step;
        EXPECT_EQ(frame->StatusText().toStdString(), "Ready");
    }
    Send(QEvent::MouseButtonRelease, centre + QPoint(36, 21), Qt::RightButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_NE(view->GetTrackBall().GetRotationMatrix()(0, 0), before(0, 0)) << "the drag turns the view";
}

TEST_F(ViewFrames, ADoubleClickPicksTheSolidWithOnePickAndAtMostOneFrame)
{
    const QPoint centre = Centre();
    ASSERT_FALSE(Solid()->IsSelected());
    const auto [inside, after] = Frames([&] {
        Send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        Send(QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    });
    EXPECT_LE(inside + after, 1);
    EXPECT_TRUE(Solid()->IsSelected()) << "the solid under the cursor";
    EXPECT_EQ(Solid()->GetName(), "solid");
    std::vector<unsigned int> names;
    ASSERT_TRUE(view->Pick(2, centre, -1, names));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), static_cast<unsigned int>(Solid()->GetId()));
}

// The first click no longer makes the view record every drawing mode again: what it shows is
// what it showed, and what lists recorded afresh show, in the shaded and the hidden-edges mode.
TEST_F(ViewFrames, TheFirstClickKeepsTheViewsListsAndThePictureIsTheSame)
{
    QApplication::processEvents();
    const QImage opened = view->grabFramebuffer();
    const int lists = CJovCacheOpenGL::GetLiveCount();
    ASSERT_GT(lists, 0);
    ASSERT_TRUE(view->HasClearCachesOnce());
    Send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(view->HasClearCachesOnce());
    EXPECT_EQ(CJovCacheOpenGL::GetLiveCount(), lists) << "the view's own lists stay";
    EXPECT_TRUE(view->grabFramebuffer() == opened);
    for (const bool hiddenEdges : {false, true})
    {
        SCOPED_TRACE(hiddenEdges ? "hidden edges" : "shaded");
        if (hiddenEdges)
            Trigger(kHiddenEdges);
        QApplication::processEvents();
        const QImage shown = view->grabFramebuffer();
        EXPECT_EQ(hiddenEdges, shown != opened);
        // Every list of the design recorded again.
        JovTools::JovVisitorClearCache clear;
        static_cast<const JovEntities::JovFactoryBase&>(view->GetDocument()->GetFactory())
            .ProcessVisitor(&clear, JovEntities::JovFilter(new JovEntities::JovConditionIsType()));
        EXPECT_LT(CJovCacheOpenGL::GetLiveCount(), lists);
        EXPECT_TRUE(view->grabFramebuffer() == shown);
    }
}
} // namespace
