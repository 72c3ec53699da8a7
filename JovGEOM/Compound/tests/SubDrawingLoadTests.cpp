#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Framework/CMemFile.h>
#include <Services/LanguageLibrary.h>

#include "NativeDrawingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
CBddSeg* SegmentAt(float x, float y) { return new CBddSeg(x, y, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1); }

CBddSousDessin* Referring(const std::string& path, float x = 0, float y = 0, float angle = 0, float scale = 1)
{
    auto* sub =
        new CBddSousDessin(x, y, angle, scale, scale, path, new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
    sub->SetScale(scale);
    return sub;
}

class SubDrawingLoad : public NativeDrawingTest
{
protected:
    void SetPreference(const char* key, int32_t value) { profile.WriteProfileInt("Preferences", key, value); }

    // A drawing of a segment at (10, 5) and a useful surface at (3, 4), 40 by 20, saved under name.
    std::string SavePart(const std::string& name)
    {
        CSuperBase part;
        part.AddEntity(SegmentAt(10, 5));
        part.AddEntity(new CBddSurfUtile(3, 4, 40, 20, 0, CListAsso(), 1, LineTypes::Axis, 0));
        const std::string path = PathOf(name);
        EXPECT_EQ(Save(part, path), 1);
        return path;
    }

    static CBdd* FirstOfType(CSuperBase* db, int32_t type)
    {
        for (int32_t key = 1; db && key <= db->GetCount(); ++key)
            if (CBdd* e = db->GetEntityAt(key); e && e->GetType() == type)
                return e;
        return nullptr;
    }
};
} // namespace

// Mirror, then scale and move, then rotation about the insertion point; useful surfaces are
// neither scaled nor moved, and are hidden.
TEST_F(SubDrawingLoad, PlacesTheDrawingInOrder)
{
    const std::string path = SavePart("part.des");
    struct Case
    {
        int32_t mirrored;
        float x, y, angle, scale;
        float segX, segY, segAngle;
        float surfaceX, surfaceY;
    };
    const Case cases[] = {
        {1, 100, 50, 90, 2, 110, 70, 90, 154, -47}, // (3, -4) turned about (100, 50)
        {0, 100, 50, 0, 2, 120, 60, 0, 3, 4},
        {1, 0, 0, 0, 1, 10, -5, 0, 3, -4},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CBddSousDessin> sub(Referring(path, c.x, c.y, c.angle, c.scale));
        sub->SetMirrored(c.mirrored);
        ASSERT_EQ(sub->LoadContents(1), 1);
        CBdd* seg = FirstOfType(sub->GetBase(), des99::kTypeSegment);
        ASSERT_NE(seg, nullptr);
        EXPECT_NEAR(seg->GetX(), c.segX, 1e-3) << c.angle;
        EXPECT_NEAR(seg->GetY(), c.segY, 1e-3) << c.angle;
        EXPECT_NEAR(std::fmod(seg->GetAngle() + 360.0f, 180.0f), c.segAngle, 1e-3) << c.angle;
        EXPECT_NEAR(seg->GetRadius(), 5 * c.scale, 1e-4);
        CBdd* surface = FirstOfType(sub->GetBase(), des99::kTypeUsefulSurface);
        ASSERT_NE(surface, nullptr);
        EXPECT_NEAR(surface->GetX(), c.surfaceX, 1e-3) << c.angle;
        EXPECT_NEAR(surface->GetY(), c.surfaceY, 1e-3) << c.angle;
        EXPECT_TRUE(surface->IsHidden());
    }
}

// In a reuse scope a source read twice with the same bytes is copied from then on, not read: a
// source written
// again (of the same length), one holding a picture (its image is a file of its own) and one whose
// sub-drawing refreshes from its own source are read each time, and the scope's end forgets all.
TEST_F(SubDrawingLoad, AReuseScopeCopiesOnlySourcesThatDependOnTheirBytesAlone)
{
    const std::string part = PathOf("part.des");
    const std::string inner = PathOf("inner.des");
    const auto save = [&](const std::string& path, float x, bool picture, const std::string& refers) {
        CSuperBase db;
        db.AddEntity(SegmentAt(x, 5));
        if (picture)
            db.AddEntity(SampleEntity(des99::kTypePicture).release());
        if (!refers.empty())
            db.AddEntity(Referring(refers));
        ASSERT_EQ(Save(db, path), 1);
    };
    struct Step
    {
        const char* what;
        float saveX; // 0: the file stays as it is
        bool picture;
        bool refers;  // the part holds a sub-drawing of inner.des, refreshed from it when read
        float innerX; // 0: inner.des stays as it is
        bool newScope;
        float firstX; // of the loaded contents' first segment
        bool copied;
        size_t boxes;
    };
    const Step steps[] = {
        {"the first load reads", 10, false, false, 0, false, 10, false, 0},
        {"unchanged: read again, and kept", 0, false, false, 0, false, 10, false, 0},
        {"unchanged: copied", 0, false, false, 0, false, 10, true, 0},
        {"written again, the same length: read", 20, false, false, 0, false, 20, false, 0},
        {"unchanged again: read", 0, false, false, 0, false, 20, false, 0},
        {"and copied", 0, false, false, 0, false, 20, true, 0},
        {"a picture: read", 30, true, false, 0, false, 30, false, 1},
        {"a picture unchanged: read again, its box again", 0, false, false, 0, false, 30, false, 1},
        {"a refreshed sub-drawing: read", 40, false, true, 1, false, 40, false, 0},
        {"its source changed: read, and the change shows", 0, false, false, 2, false, 40, false, 0},
        {"plain again", 50, false, false, 0, false, 50, false, 0},
        {"and kept", 0, false, false, 0, false, 50, false, 0},
        {"a new scope forgets", 0, false, false, 0, true, 50, false, 0},
        {"and keeps again", 0, false, false, 0, false, 50, false, 0},
        {"copied in the new scope", 0, false, false, 0, false, 50, true, 0},
    };
    SetPreference("FichiersActuSsd", 1);
    auto scope = std::make_unique<SubDrawingSourceReuse>();
    float innerNow = 0;
    for (const Step& c : steps)
    {
        SCOPED_TRACE(c.what);
        if (c.innerX != 0)
        {
            save(inner, c.innerX, false, "");
            innerNow = c.innerX;
        }
        if (c.saveX != 0)
            save(part, c.saveX, c.picture, c.refers ? inner : "");
        if (c.newScope)
        {
            scope.reset();
            scope = std::make_unique<SubDrawingSourceReuse>();
        }
        boxes.boxes.clear();
        const int64_t before = SubDrawingSourceReuse::ReusedCount();
        std::unique_ptr<CBddSousDessin> sub(Referring(part));
        ASSERT_EQ(sub->LoadContents(1), 1);
        EXPECT_EQ(SubDrawingSourceReuse::ReusedCount() - before, c.copied ? 1 : 0);
        EXPECT_EQ(boxes.boxes.size(), c.boxes);
        CBdd* seg = FirstOfType(sub->GetBase(), des99::kTypeSegment);
        ASSERT_NE(seg, nullptr);
        EXPECT_FLOAT_EQ(seg->GetX(), c.firstX);
        if (auto* nested = dynamic_cast<CBddSousDessin*>(FirstOfType(sub->GetBase(), des99::kTypeSubDrawing)))
        {
            CBdd* innerSeg = FirstOfType(nested->GetBase(), des99::kTypeSegment);
            ASSERT_NE(innerSeg, nullptr);
            EXPECT_FLOAT_EQ(innerSeg->GetX(), innerNow);
        }
    }
}

// A copy holds what a read holds: copied, the contents write the bytes the read ones write, for
// every kind of record the file knows but the picture (a picture's drawing is never kept).
TEST_F(SubDrawingLoad, ACopiedSourceWritesTheBytesOfARead)
{
    CSuperBase db;
    db.AddGroup(1, "Coupe");
    db.AddLayer(2, "Rainage");
    for (EntityTypeCode type : RecordTypes())
        if (type != des99::kTypePicture)
            db.AddEntity(SampleEntity(type).release());
    const std::string path = PathOf("all.des");
    ASSERT_EQ(Save(db, path), 1);
    const SubDrawingSourceReuse scope;
    std::vector<std::string> written;
    for (int load = 0; load < 3; ++load)
    {
        const int64_t before = SubDrawingSourceReuse::ReusedCount();
        std::unique_ptr<CBddSousDessin> sub(Referring(path));
        ASSERT_EQ(sub->LoadContents(0), 1); // unplaced: the contents as the file gives them
        EXPECT_EQ(SubDrawingSourceReuse::ReusedCount() - before, load == 2 ? 1 : 0) << load;
        CMemFile body;
        ASSERT_EQ(CFicDes99::PrepareNumbers(*sub->GetBase(), 1), 1);
        ASSERT_EQ(sub->GetBase()->ReadWriteDes(&body, 1, 0, 0), 0);
        written.push_back(ToHex(body.GetBytes()));
    }
    EXPECT_EQ(written[1], written[0]);
    EXPECT_EQ(written[2], written[0]);
}

// A load that fails keeps what the sub-drawing held.
TEST_F(SubDrawingLoad, FailureKeepsTheOldContents)
{
    std::unique_ptr<CBddSousDessin> sub(Referring(PathOf("absent.des")));
    sub->GetBase()->AddEntity(SegmentAt(1, 1));
    CSuperBase* before = sub->GetBase();
    EXPECT_EQ(sub->LoadContents(1), 0);
    EXPECT_EQ(sub->GetBase(), before);
    EXPECT_EQ(before->GetCount(), 1);
    // A folder is no drawing either.
    sub->SetFileName(dir.Path().string());
    EXPECT_EQ(sub->LoadContents(1), 0);
    EXPECT_EQ(sub->GetBase(), before);
}

// With "FichiersActuSsd" on, the stored copy gives way to the file as it is now; when the file is
// gone, Yes to message 170 falls back on the stored copy, No leaves the placeholder.
TEST_F(SubDrawingLoad, ReadingRefreshesFromTheFile)
{
    const std::string part = SavePart("part.des");
    CSuperBase outer;
    auto* sub = Referring(part);
    sub->GetBase()->AddEntity(SegmentAt(-7, -7)); // the stale stored copy
    outer.AddEntity(sub);
    const std::string path = PathOf("outer.des");
    ASSERT_EQ(Save(outer, path), 1);

    struct Case
    {
        int32_t refresh;
        bool fileThere;
        bool decline;
        float firstX; // of the first segment of the contents
        size_t boxes;
    };
    const Case cases[] = {
        {0, true, false, -7, 0},
        {1, true, false, 10, 0},
        {1, false, false, -7, 1}, // Yes (the default) to 169 + 170: the stored copy
        {1, false, true, -12, 0}, // No (answered unrecorded): the placeholder's left side at the stored extents
    };
    for (const Case& c : cases)
    {
        SetPreference("FichiersActuSsd", c.refresh);
        if (!c.fileThere)
            std::filesystem::rename(part, part + ".away");
        boxes.boxes.clear();
        CSuperBase back;
        if (c.decline)
        {
            TestSupport::MessageRecorder no(IDNO);
            ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
        }
        else
            ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
        auto* read = dynamic_cast<CBddSousDessin*>(back.GetEntityAt(1));
        ASSERT_NE(read, nullptr);
        CBdd* seg = FirstOfType(read->GetBase(), des99::kTypeSegment);
        ASSERT_NE(seg, nullptr);
        EXPECT_FLOAT_EQ(seg->GetX(), c.firstX) << c.refresh << c.fileThere << c.decline;
        EXPECT_EQ(boxes.boxes.size(), c.boxes) << c.refresh << c.fileThere << c.decline;
        if (!c.fileThere && !c.decline)
        {
            ASSERT_FALSE(boxes.boxes.empty());
            EXPECT_EQ(boxes.boxes[0].text, LanguageLibrary::GetText(169) + part + "\n" + LanguageLibrary::GetText(170));
            EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, MB_YESNO);
        }
        if (!c.fileThere)
            std::filesystem::rename(part + ".away", part);
    }
}

// Asked first (message 168), No keeps the stored copy of a tag 213 and leaves a tag 214 with the
// placeholder.
TEST_F(SubDrawingLoad, DeclinedReloadKeepsWhatTheRecordHolds)
{
    SetPreference("FichiersActuSsd", 1);
    SetPreference("FichiersActuSsdQuest", 1);
    const std::string part = SavePart("part.des");
    for (int32_t embed : {1, 0})
    {
        SetPreference("FichiersIncluSsd", embed);
        CSuperBase outer;
        auto* sub = Referring(part);
        sub->GetBase()->AddEntity(SegmentAt(-7, -7));
        outer.AddEntity(sub);
        const std::string path = PathOf("outer.des");
        ASSERT_EQ(Save(outer, path), 1);
        boxes.boxes.clear();
        CSuperBase back;
        {
            TestSupport::MessageRecorder no(IDNO);
            ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
        }
        auto* read = dynamic_cast<CBddSousDessin*>(back.GetEntityAt(1));
        ASSERT_NE(read, nullptr);
        // The stored copy's segment, or the placeholder's four sides and label.
        EXPECT_EQ(read->GetBase()->GetCount(), embed ? 1 : 5) << embed;
        EXPECT_FLOAT_EQ(read->GetBase()->GetEntityAt(1)->GetX(), embed ? -7.0f : -12.0f) << embed;
    }
}

// A drawing whose sub-drawing names the drawing itself, and two drawings naming each other, load
// without end: the load that would go round again is refused with its message.
TEST_F(SubDrawingLoad, CyclesEnd)
{
    SetPreference("FichiersIncluSsd", 0);
    const std::string a = PathOf("a.des"), b = PathOf("b.des");
    const auto saveReferring = [&](const std::string& path, const std::string& target) {
        CSuperBase db;
        db.AddEntity(SegmentAt(1, 1));
        db.AddEntity(Referring(target));
        ASSERT_EQ(Save(db, path), 1);
    };
    struct Case
    {
        std::string aRefers;
        int32_t depth; // sub-drawings nested before the refused one
    };
    const Case cases[] = {{a, 1}, {b, 2}};
    saveReferring(b, a);
    for (const Case& c : cases)
    {
        saveReferring(a, c.aRefers);
        boxes.boxes.clear();
        CSuperBase back;
        ASSERT_EQ(Load(back, a), CFicDes99::ReadComplete);
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.depth;
        EXPECT_NE(boxes.boxes[0].text.find(LanguageLibrary::GetText(59445)), std::string::npos);
        // Loaded sub-drawings down to the refused one, which holds the placeholder.
        CSuperBase* level = &back;
        for (int32_t d = 0; d < c.depth; ++d)
        {
            auto* sub = dynamic_cast<CBddSousDessin*>(FirstOfType(level, des99::kTypeSubDrawing));
            ASSERT_NE(sub, nullptr) << d;
            level = sub->GetBase();
            ASSERT_EQ(level->GetCount(), 2) << d;
        }
        auto* refused = dynamic_cast<CBddSousDessin*>(FirstOfType(level, des99::kTypeSubDrawing));
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->GetBase()->GetCount(), 5); // the frame and its label
    }
}
