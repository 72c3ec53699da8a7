// The view's rows over entity tools, run through the view with clicks posted to it: what each
// does to the drawing, the states it saves and the document's modified flag.
#include "AppFixture.h"

#include <App/CJovGEOMView.h>
#include <App/JovGEOMDocument.h>
#include <App/ViewEntityToolCommands.h>

#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Operations/PictureCommands.h>
#include <Output/CEG.h>
#include <Services/ValuePrompt.h>

#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace AppTest;

namespace
{
// The picture file chosen in the open-file dialog (Cancel when empty).
class PicturePrompts : public ValuePromptProvider
{
public:
    PicturePrompts() { SetValuePromptProvider(this); }
    ~PicturePrompts() override { SetValuePromptProvider(nullptr); }
    PicturePrompts(const PicturePrompts&) = delete;
    PicturePrompts& operator=(const PicturePrompts&) = delete;
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    bool AskOpenFile(CWnd*, const std::string&, const std::string&, const std::string&, std::string& path) override
    {
        path = file;
        file.clear();
        return !path.empty();
    }
    std::string file;
};

class EntityToolRows : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        ASSERT_TRUE(document.OnNewDocument());
        view = std::make_unique<CJovGEOMView>(&document);
        view->resize(200, 150);
        view->OnInitialUpdate();
        // One pixel to a unit, the world from (-100, -75) to (100, 75).
        view->OnSize(200, 150);
        CEG* engine = view->GetEngine();
        engine->SetDeviceSize(200, 150, 200.0f);
        engine->SetViewport(0, 0, 200, 150, 0.0f, 0.0f, 200.0f, 150.0f);
        engine->SetWindow(-100.0f, -75.0f, 100.0f, 75.0f);
        document.SetModifiedFlag(false);
        statesBefore = States();
    }
    void TearDown() override
    {
        view.reset();
        AppTestBase::TearDown();
    }
    CSuperBase& Drawing() { return *document.GetDatabase(); }
    template <typename Entity>
    Entity* Add(Entity* entity)
    {
        Drawing().AddEntity(entity);
        return entity;
    }
    CBddSeg* Segment(float x1, float y1, float x2, float y2)
    {
        auto* segment = Add(new CBddSeg());
        segment->SetFromEnds(x1, y1, x2, y2);
        return segment;
    }
    void Post(QEvent* event) { QCoreApplication::postEvent(view.get(), event); }
    // A left click at each world point, then Escape often enough to end the tool; then the row.
    void Run(int32_t id, const std::vector<std::pair<float, float>>& clicks)
    {
        CEG* engine = view->GetEngine();
        for (const auto& [x, y] : clicks)
        {
            const QPointF at(engine->WorldToDeviceX(x), engine->WorldToDeviceY(y));
            Post(new QMouseEvent(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
            Post(new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            Post(new QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        for (int i = 0; i < 4; ++i)
            Post(new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        ASSERT_TRUE(view->ExecuteCommand(id));
        ProcessEvents();
        QCoreApplication::removePostedEvents(view.get());
    }
    int32_t States() { return view->GetUndoHistory().GetStateCount(); }
    int32_t NewStates() { return States() - statesBefore; }
    int32_t LastLabel()
    {
        const CUndoRedo& undo = view->GetUndoHistory();
        return undo.GetLabelId(undo.GetCurrentIndex());
    }

    JovGEOMDocument document;
    std::unique_ptr<CJovGEOMView> view;
    int32_t statesBefore = 0;
};

TEST_F(EntityToolRows, RowsAreBound)
{
    for (int32_t id : {33325, 33255, 33158, 33622, 33623, 33130})
    {
        const ViewCommand* row = view->Commands().Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->missingTool.empty()) << id;
    }
}

// Each pick adds a copy in the current attributes and saves its own state; a click on nothing
// goes on, the cancel ends the command.
TEST_F(EntityToolRows, PickedCopiesTakeTheCurrentAttributes)
{
    CBddSeg* original = Segment(-40, 0, 40, 0);
    original->SetLayer(1);
    CEG* engine = view->GetEngine();
    engine->SetCurrentLineType(3);
    Run(33325, {{0, 0}, {0, 60}, {20, 0}});
    ASSERT_EQ(Drawing().GetCount(), 3);
    for (int32_t key : {2, 3})
    {
        auto* copy = dynamic_cast<CBddSeg*>(Drawing().GetEntityAt(key));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        EXPECT_FLOAT_EQ(copy->GetX(), original->GetX());
        EXPECT_EQ(copy->GetLineType(), 3);
        EXPECT_EQ(copy->GetLayer(), engine->GetCurrentLayer());
        EXPECT_EQ(copy->GetGroup(), engine->GetCurrentGroup());
    }
    EXPECT_EQ(original->GetLineType(), LineTypes::Cut);
    EXPECT_EQ(NewStates(), 2);
    EXPECT_EQ(LastLabel(), 33325);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(EntityToolRows, CancelledCopyChangesNothing)
{
    Segment(-40, 0, 40, 0);
    Run(33325, {});
    EXPECT_EQ(Drawing().GetCount(), 1);
    EXPECT_EQ(NewStates(), 0);
    EXPECT_FALSE(document.IsModified());
}

// A plain text becomes a title-block text and back; a text holding "?" stays as it is.
TEST_F(EntityToolRows, TextKindsConvertOneStateEach)
{
    auto* plain = Add(new CBddText());
    plain->SetText("Box");
    plain->SetRadius(10.0f);
    auto* asked = Add(new CBddText());
    asked->SetText("W?");
    asked->SetRadius(10.0f);
    asked->SetY(40.0f);
    Run(33622, {{2, 2}, {2, 42}});
    auto* titleBlock = dynamic_cast<CBddTextCartouche*>(Drawing().GetEntityAt(1));
    ASSERT_NE(titleBlock, nullptr);
    EXPECT_EQ(titleBlock->GetText(), "Box");
    EXPECT_EQ(Drawing().GetEntityAt(2), asked);
    EXPECT_EQ(NewStates(), 1);
    EXPECT_EQ(LastLabel(), 33622);
    EXPECT_TRUE(document.IsModified());

    document.SetModifiedFlag(false);
    Run(33623, {{2, 42}, {2, 2}});
    auto* back = dynamic_cast<CBddText*>(Drawing().GetEntityAt(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), "Box");
    EXPECT_EQ(NewStates(), 2);
    EXPECT_EQ(LastLabel(), 33623);
    EXPECT_TRUE(document.IsModified());
}

class PictureRows : public EntityToolRows
{
protected:
    void SetUp() override
    {
        EntityToolRows::SetUp();
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        png = (home.Path() / "picture.png").string();
        ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
    }
    PicturePrompts prompts;
    std::string png;
};

TEST_F(PictureRows, InsertedAndResized)
{
    prompts.file = png;
    Run(33255, {{-50, -30}});
    ASSERT_EQ(Drawing().GetCount(), 1);
    auto* picture = dynamic_cast<CBddDib*>(Drawing().GetEntityAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetFileName(), png);
    EXPECT_EQ(NewStates(), 1);
    EXPECT_EQ(LastLabel(), 33255);
    EXPECT_TRUE(document.IsModified());

    // Dragged by the corner opposite the top-left one (the view's grid may snap the corner).
    document.SetModifiedFlag(false);
    const float left = picture->GetX();
    const float top = picture->GetY();
    const float width = picture->GetWidth();
    const float height = picture->GetHeight();
    Run(33158, {{left + 1.0f, top - 1.0f}, {left + 60.0f, top - 50.0f}});
    EXPECT_GT(picture->GetWidth(), width + 10.0f);
    EXPECT_GT(picture->GetHeight(), height + 10.0f);
    EXPECT_EQ(NewStates(), 2);
    EXPECT_EQ(LastLabel(), 33158);
    EXPECT_TRUE(document.IsModified());
}

// Metafiles from outside writers (Inkscape's WMF and EMF of red and blue halves) are inserted as
// the other pictures are, at their own proportions, and the view shows their colours.
TEST_F(PictureRows, MetafilesAreInsertedAndShown)
{
    const std::string folder = std::string(JOV_SOURCE_DIR) + "/Platform/MetafilePicture/tests/data/";
    for (const char* name : {"picture.wmf", "picture.emf"})
    {
        SCOPED_TRACE(name);
        const int before = Drawing().GetCount();
        prompts.file = folder + name;
        document.SetModifiedFlag(false);
        Run(33255, {{-90, -70}});
        ASSERT_EQ(Drawing().GetCount(), before + 1);
        auto* picture = dynamic_cast<CBddDib*>(Drawing().GetEntityAt(before + 1));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetFileName(), folder + name);
        ASSERT_NE(picture->GetImage(), nullptr);
        const PictureSize pixels = picture->GetImage()->GetPixelSize();
        ASSERT_GT(pixels.cy, 0);
        EXPECT_NEAR(static_cast<double>(pixels.cx) / pixels.cy, 2.0, 0.1);
        EXPECT_TRUE(document.IsModified());
        // Seen from far enough for the whole picture to fit.
        CEG* engine = view->GetEngine();
        engine->SetWindow(-100.0f, -75.0f, -100.0f + 2.0f * pixels.cx, -75.0f + 1.5f * pixels.cx);
        view->update();
        ProcessEvents();
        const QImage shown = view->Composed();
        int red = 0;
        int blue = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
            {
                const QRgb c = shown.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 ? 1 : 0;
                blue += qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60 ? 1 : 0;
            }
        EXPECT_GT(red, 300);
        EXPECT_GT(blue, 150);
        engine->SetWindow(-100.0f, -75.0f, 100.0f, 75.0f);
    }
}

TEST_F(PictureRows, CancelledInsertionSavesNothing)
{
    Run(33255, {});
    Run(33158, {{0, 0}});
    EXPECT_EQ(Drawing().GetCount(), 0);
    EXPECT_EQ(NewStates(), 0);
    EXPECT_FALSE(document.IsModified());
}

// The row erases the last live entity (a hidden or locked one is passed over), wherever the
// cursor is: over a menu, say.
TEST_F(EntityToolRows, EraseLastErasesTheLastLiveEntity)
{
    CBddSeg* first = Segment(0, 0, 10, 0);
    CBddSeg* second = Segment(0, 10, 10, 10);
    CBddSeg* hidden = Segment(0, 20, 10, 20);
    hidden->SetHidden(1);
    CBddSeg* locked = Segment(0, 30, 10, 30);
    locked->SetLocks(des99::kLockErase);

    Run(33130, {});
    EXPECT_TRUE(second->IsErased());
    EXPECT_FALSE(hidden->IsErased());
    EXPECT_FALSE(locked->IsErased());
    EXPECT_FALSE(first->IsErased());
    EXPECT_EQ(NewStates(), 1);
    EXPECT_EQ(LastLabel(), 32842);
    EXPECT_TRUE(document.IsModified());
    Run(33130, {});
    EXPECT_TRUE(first->IsErased());
    EXPECT_EQ(NewStates(), 2);
    Run(33130, {});
    EXPECT_EQ(NewStates(), 2); // nothing left to erase
}
} // namespace

// The placement rows: a point entity at each click, one state labelled with the row's id; the
// text row is bound and leaves the bar's Direction and Dimension at 0 when it ends.
TEST_F(EntityToolRows, PlacementRowsPlacePointsAndClearTheBars)
{
    for (int32_t id : {32951, 33345})
    {
        const ViewCommand* row = view->Commands().Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->missingTool.empty()) << id;
    }
    Run(32951, {{10, 10}, {-20, 5}});
    ASSERT_EQ(Drawing().GetCount(), 2);
    for (int32_t key : {1, 2})
        EXPECT_NE(dynamic_cast<CBddPoint*>(Drawing().GetEntityAt(key)), nullptr) << key;
    EXPECT_FLOAT_EQ(Drawing().GetEntityAt(2)->GetX(), -20.0f);
    EXPECT_EQ(NewStates(), 1);
    EXPECT_EQ(LastLabel(), 32951);
    EXPECT_TRUE(document.IsModified());

    view->SetImposedValues(45.0f, 12.0f);
    Run(33345, {});
    EXPECT_FLOAT_EQ(view->GetImposedDirection(), 0.0f);
    EXPECT_FLOAT_EQ(view->GetImposedDimension(), 0.0f);
}
