// The property sheet the program shows for a picked entity: the pages by the entity's kind, in
// order, the page it opens on, the entity's own caption, and the entity the sheet hands back.
#include "EntityPageTestSupport.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddPose.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddPoint.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <DialogWidgets/EntitySheetPages.h>
#include <DialogWidgets/TextDialogs.h>
#include <Operations/EntityDialogs.h>
#include <Operations/PropertySheetCommands.h>

#include <memory>

namespace
{
// The tests plan a request for an entity, run the sheet on it and look at its tabs or at what was
// written to the entity. The association page comes from a maker set globally, so the destructor
// removes it; otherwise the test that expects no such page would depend on the order of the tests.
class EntitySheetPages : public ::testing::Test
{
protected:
    EntitySheetPages() { WidgetApplication(); }
    ~EntitySheetPages() override { SetAssociationPageMaker(nullptr); }

    // The tab captions of the sheet shown for entity and the index it opened on.
    struct Shown
    {
        std::vector<std::string> tabs;
        // Stays -1 if the sheet never appeared, which matches no expected page.
        int active = -1;
    };
    // Plans the dialog, runs the sheet just long enough to read its tabs, and cancels. Since
    // nothing was applied, the call must return false, yet it still hands back the entity.
    Shown Show(CBdd& entity)
    {
        PropertySheetRequest request;
        EXPECT_EQ(PlanEntityDialog(entity, request), EntityDialogKind::Sheet);
        // The entity and the caption are filled in here, after planning has chosen the dialog.
        request.entity = &entity;
        request.caption = "Propriétés Entités";
        Shown shown;
        WhenModal([&](QWidget* sheet) {
            auto* tabs = sheet->findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i)
                shown.tabs.push_back(tabs->tabText(i).toStdString());
            shown.active = tabs->currentIndex();
            Click(sheet, "2");
        });
        CBdd* edited = nullptr;
        QtTextDialogs dialogs;
        EXPECT_FALSE(dialogs.ShowPropertySheet(request, edited));
        EXPECT_EQ(edited, &entity);
        return shown;
    }
};

// A stand-in for the association page, which is made elsewhere.
class AssociationStandIn : public CEntityPage
{
public:
    AssociationStandIn() : CEntityPage(QStringLiteral("Associations")) {}
};
} // namespace

TEST_F(EntitySheetPages, PagesFollowTheEntityKind)
{
    // The maker returns a new page at each call, so no page is shared between the sheets shown
    // below.
    SetAssociationPageMaker([] { return new AssociationStandIn; });
    CBddSeg seg = TestSegment();
    CBddPoint point;
    CBddBezier chain;
    CBddPose pose;
    CBddNurbs curve;
    CBddText text;
    CBddTextCartouche titleBlock;
    CBddCoteDistance dimension;
    CBddCoteDistance construction;
    // Same class as dimension, differing only in line type, yet its page is "Construction
    // dimension": the choice does not rest on the class alone.
    construction.SetLineType(LineTypes::Construction);
    CBddHachure hatch;
    CBddDib picture;
    CBddSousDessin sub;
    struct Case
    {
        CBdd* entity;
        std::vector<std::string> tabs;
        int active;
    };
    // Texts, dimensions and hatches open on their own page, index 1, and the others on "General".
    // Poses, dimensions and hatches have neither a "Locks" nor an "Associations" page.
    const Case cases[] = {
        {&seg, {"General", "Segment", "Locks", "Associations"}, 0},
        {&point, {"General", "Locks", "Associations"}, 0},
        {&chain, {"General", "Bezier", "Locks", "Associations"}, 0},
        {&pose, {"General", "Pose"}, 0},
        {&curve, {"General", "Control points", "Locks", "Associations"}, 0},
        {&text, {"General", "Text", "Locks", "Associations"}, 1},
        {&titleBlock, {"General", "Title-block text", "Locks", "Associations"}, 1},
        {&dimension, {"General", "Dimension"}, 1},
        {&construction, {"General", "Construction dimension"}, 1},
        {&hatch, {"General", "Hatch"}, 1},
        {&picture, {"General", "Picture", "Locks", "Associations"}, 0},
        {&sub, {"General", "Sub-drawing", "Locks", "Associations"}, 0},
    };
    for (const Case& c : cases)
    {
        const Shown shown = Show(*c.entity);
        EXPECT_EQ(shown.tabs, c.tabs) << c.entity->GetType();
        EXPECT_EQ(shown.active, c.active) << c.entity->GetType();
    }
}

TEST_F(EntitySheetPages, WithoutAnAssociationPageTheSheetGoesWithoutIt)
{
    // No maker is set in this test, so the sheet ends at "Locks" instead of failing.
    CBddSeg seg = TestSegment();
    EXPECT_EQ(Show(seg).tabs, (std::vector<std::string>{"General", "Segment", "Locks"}));
}

TEST_F(EntitySheetPages, PagesWriteToTheRequestedEntity)
{
    CBddSeg seg = TestSegment();
    PropertySheetRequest request;
    PlanEntityDialog(seg, request);
    request.entity = &seg;
    WhenModal([](QWidget* sheet) {
        // Each tab is shown before its controls are used, because pages are created when first
        // shown and findChild would find nothing earlier. OK then applies both pages: the field
        // gives X = 7 and the box sets lock bit 0x01.
        ShowTab(sheet, 1);
        Type(sheet, "1265", "7");
        ShowTab(sheet, 2);
        Control<QCheckBox>(sheet, "1263")->click();
        Click(sheet, "1");
    });
    CBdd* edited = nullptr;
    EXPECT_TRUE(RunEntityPropertySheet(request, edited));
    EXPECT_FLOAT_EQ(seg.GetX(), 7.0f);
    EXPECT_EQ(seg.GetLocks(), 0x01);
}

TEST_F(EntitySheetPages, CancelAfterApplyStillReportsAChange)
{
    CBddSeg seg = TestSegment();
    PropertySheetRequest request;
    PlanEntityDialog(seg, request);
    request.entity = &seg;
    CBdd* edited = nullptr;
    // The first run is the control: Cancel alone reports no change. The second applies 4 through
    // button 12321 and then cancels in the same way, so the two results differ only because of
    // Apply.
    WhenModal([](QWidget* sheet) { Click(sheet, "2"); });
    EXPECT_FALSE(RunEntityPropertySheet(request, edited)) << "nothing applied";
    WhenModal([](QWidget* sheet) {
        ShowTab(sheet, 1);
        Type(sheet, "1265", "4");
        Click(sheet, "12321");
        Click(sheet, "2");
    });
    // The result tells whether the entity was changed, not which button closed the sheet. A caller
    // that took Cancel to mean "unchanged" would miss the X already written.
    EXPECT_TRUE(RunEntityPropertySheet(request, edited));
    EXPECT_FLOAT_EQ(seg.GetX(), 4.0f);
}
