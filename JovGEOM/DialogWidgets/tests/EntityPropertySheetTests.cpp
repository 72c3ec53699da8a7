// The entity property sheet run modally: pages made when first shown and applied in order, Apply
// before Cancel, and the lock page.
#include "EntityPageTestSupport.h"

#include <DialogWidgets/LockPage.h>

namespace
{
class EntityPropertySheet : public ::testing::Test
{
protected:
    EntityPropertySheet() { WidgetApplication(); }
};
} // namespace

TEST_F(EntityPropertySheet, OnlyPagesShownApplyAndAnEarlierApplyOutlivesCancel)
{
    CBddSeg shown = TestSegment();
    CBddSeg other = TestSegment();
    auto* neverShown = new CPropVerEnt;
    neverShown->SetEntity(&other);
    // The second page is never shown: the lock set on its entity meanwhile stays.
    EXPECT_EQ(RunSheet(
                  shown, {new CPropVerEnt, neverShown},
                  [&](QWidget* sheet) {
                      Control<QCheckBox>(sheet->findChild<QTabWidget*>()->widget(0), "1263")->click();
                      other.SetLocks(0x40);
                  },
                  "1"),
              IDOK);
    EXPECT_EQ(shown.GetLocks(), 0x01);
    EXPECT_EQ(other.GetLocks(), 0x40);

    // Apply, then Cancel: what was applied stays, what was changed after it does not.
    EXPECT_EQ(RunSheet(
                  shown, {new CPropVerEnt},
                  [](QWidget* sheet) {
                      auto* apply = Control<QPushButton>(sheet, "12321");
                      EXPECT_FALSE(apply->isEnabled());
                      Control<QCheckBox>(sheet, "1264")->click();
                      EXPECT_TRUE(apply->isEnabled());
                      apply->click();
                      EXPECT_FALSE(apply->isEnabled());
                      Control<QCheckBox>(sheet, "1271")->click();
                  },
                  "2"),
              IDCANCEL);
    EXPECT_EQ(shown.GetLocks(), 0x03);
}

TEST_F(EntityPropertySheet, OpensOnTheActivePage)
{
    CBddSeg seg = TestSegment();
    seg.SetLocks(0x02);
    CPropEnt sheet(QStringLiteral("Propriétés Entités"), nullptr);
    auto* first = new CPropVerEnt;
    auto* second = new CPropVerEnt;
    for (CEntityPage* page : {first, second})
    {
        page->SetEntity(&seg);
        sheet.AddPage(page);
    }
    sheet.SetActivePage(1);
    WhenModal([](QWidget* top) { Click(top, "2"); });
    sheet.DoModal();
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(second->IsCreated());
}

TEST_F(EntityPropertySheet, LockPageBoxesAndTheNoLockBox)
{
    struct Case
    {
        uint8_t locks;
        std::vector<const char*> clicks;
        uint8_t written;
        bool noLockShown;
    };
    const Case cases[] = {
        {0x00, {}, 0x00, true},
        {0x70, {}, 0x70, false}, // the pose bits survive the page
        {0x00, {"1263", "1264", "1271"}, 0x00, true},
        {0x00, {"1271"}, 0x00, false}, // every box clear, the no-lock box too
        {0x81, {"1136"}, 0x85, false},
    };
    for (const Case& c : cases)
    {
        CBddSeg seg = TestSegment();
        seg.SetLocks(c.locks);
        bool noLock = false;
        RunSheet(
            seg, {new CPropVerEnt},
            [&](QWidget* sheet) {
                for (const char* id : c.clicks)
                    Control<QCheckBox>(sheet, id)->click();
                noLock = Ticked(sheet, "1271");
            },
            "1");
        EXPECT_EQ(seg.GetLocks(), c.written) << int(c.locks);
        EXPECT_EQ(noLock, c.noLockShown) << int(c.locks);
    }
}
