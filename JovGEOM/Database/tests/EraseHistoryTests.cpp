/*
 * Checks how a database remembers erased entities, brings them back and tells its listeners about
 * changes. The entities, the window and the listeners write into one shared log, so comparing that
 * log proves both what happened and in which order. The log is cleared after the setup, so that it
 * holds just the calls being checked. The first entity added appears as number 3, so index i of a
 * filled vector is logged as entity i + 3.
 */
#include "DatabaseFixtures.h"

#include <Des99Format/Des99Format.h>
#include <Output/CEG.h>

namespace
{
class EraseHistory : public ProgramProfileTest
{
protected:
    std::vector<TestEntity*> Fill(int count, EntityTypeCode type = 1)
    {
        std::vector<TestEntity*> added;
        for (int i = 0; i < count; ++i)
        {
            added.push_back(new TestEntity(&log, type));
            db.AddEntity(added.back());
        }
        return added;
    }
    ~EraseHistory() override { log.clear(); }

    // Declared first and so destroyed last: the entities and the window are given this log and
    // must not outlive it.
    EventLog log;
    CSuperBase db;
    CEG engine;
    RecordingWindow window{log};
};
} // namespace

TEST_F(EraseHistory, TheFiftyNewestAreKeptAndComeBackNewestFirst)
{
    // One more than the history holds, so the entry of entity 3 is pushed out when the 51st
    // erasure is recorded.
    const auto e = Fill(51);
    for (TestEntity* entity : e)
        entity->SetErased(1, 1, 1);
    log.clear();

    // A count of -1 asks for the whole history: 50 draws between taking and releasing the device
    // context make 52 log lines.
    db.UnEraseLast(-1, &window, &engine);
    ASSERT_EQ(log.size(), 52u);
    EXPECT_EQ(log.front(), "dc taken");
    EXPECT_EQ(log[1], "entity 53 drawn in mode 0"); // the 51st erased, in the last slot
    EXPECT_EQ(log[50], "entity 4 drawn in mode 0"); // the 2nd; the 1st was forgotten
    EXPECT_EQ(log.back(), "dc released");
    // The forgotten entity stays erased although the history is empty again; no entry is left to
    // bring it back.
    EXPECT_EQ(e[0]->IsErased(), 1);
    EXPECT_EQ(e[1]->IsErased(), 0);
    EXPECT_EQ(db.HasErasedEntities(), 0);
}

TEST_F(EraseHistory, UnEraseLastBringsBackTheCountAskedAndKeepsTheRest)
{
    const auto e = Fill(5);
    for (TestEntity* entity : e)
    {
        entity->SetErased(1);
        entity->SetHidden(1);
    }
    log.clear();
    db.UnEraseLast(3, &window, &engine);
    EXPECT_EQ(log, (EventLog{"dc taken", "entity 7 drawn in mode 0", "entity 6 drawn in mode 0",
                             "entity 5 drawn in mode 0", "dc released"}));
    // Coming back also clears the hidden state, which was set separately after the erasure.
    EXPECT_EQ(e[4]->IsHidden(), 0);
    EXPECT_EQ(e[1]->IsErased(), 1);
    EXPECT_EQ(db.HasErasedEntities(), 1);

    // Two entries are left. A count of 0 brings none back but still takes and releases the device
    // context; a count of 5 exceeds what remains and takes both.
    log.clear();
    db.UnEraseLast(0, &window, &engine);
    EXPECT_EQ(log, (EventLog{"dc taken", "dc released"}));
    // Without a window nothing is drawn, but the entities come back.
    db.UnEraseLast(5, nullptr, &engine);
    EXPECT_EQ(e[0]->IsErased(), 0);
    EXPECT_EQ(db.HasErasedEntities(), 0);
}

TEST_F(EraseHistory, AQuestionnaireBringsBackItsAssociatedTexts)
{
    const auto texts = Fill(2, des99::kTypeTitleBlockText);
    auto* questionnaire = new TestEntity(&log, des99::kTypeQuestionnaire);
    questionnaire->SetAssoTarget(AssoKinds::QuestionnaireAnswer, texts[0]);
    questionnaire->GetAssoList().Add(AssoKinds::QuestionnaireAnswer, texts[1]);
    db.AddEntity(questionnaire);
    texts[0]->SetErased(1);
    texts[1]->SetErased(1);
    questionnaire->SetErased(1);
    log.clear();

    // The count of 1 is used up by the questionnaire's own entry, the newest. Texts 3 and 4 follow
    // in the order of its association list without being counted.
    db.UnEraseLast(1, &window, &engine);
    EXPECT_EQ(log, (EventLog{"dc taken", "entity 5 drawn in mode 0", "entity 3 drawn in mode 0",
                             "entity 4 drawn in mode 0", "dc released"}));
    EXPECT_EQ(texts[1]->IsErased(), 0);
    // The texts' own entries stay.
    EXPECT_EQ(db.HasErasedEntities(), 1);
}

TEST_F(EraseHistory, UnEraseEntityTakesOnlyThatEntitysEntries)
{
    const auto e = Fill(3);
    e[0]->SetErased(1);
    e[1]->SetErased(1);
    e[2]->SetErased(1);
    e[1]->SetErased(1); // recorded twice
    log.clear();

    // Both entries of this entity are used up, hence two draws; those of its neighbours stay for
    // the call further down.
    db.UnEraseEntity(e[1], &window, &engine);
    EXPECT_EQ(log, (EventLog{"dc taken", "entity 4 drawn in mode 0", "entity 4 drawn in mode 0", "dc released"}));
    log.clear();
    db.UnEraseLast(-1, nullptr, nullptr);
    EXPECT_EQ(e[0]->IsErased(), 0);
    EXPECT_EQ(e[2]->IsErased(), 0);
    EXPECT_EQ(db.HasErasedEntities(), 0);
}

TEST_F(EraseHistory, ListenersAreToldInRegistrationOrderUnlessTheErasureIsQuiet)
{
    const auto e = Fill(2);
    RecordingListener first(log, "first"), second(log, "second");
    db.AddListener(&first);
    db.AddListener(&second);
    log.clear();

    // The third argument decides: 0 tells the listeners, 1 erases quietly, so no removal of entity
    // 4 appears in the log.
    e[0]->SetErased(1, 1, 0);
    e[1]->SetErased(1, 1, 1);
    db.NotifyValue(7);
    db.NotifyEntityChanged(e[1]);
    db.NotifyFilterChanged();
    db.NotifyDocumentEvent(nullptr);
    EXPECT_EQ(log, (EventLog{"first: OnEntityRemoved 3", "second: OnEntityRemoved 3", "first: OnValue 7",
                             "second: OnValue 7", "first: OnEntityModified 4", "second: OnEntityModified 4",
                             "first: OnDisplayFilterChanged", "second: OnDisplayFilterChanged",
                             "first: OnAttributeRenamed null", "second: OnAttributeRenamed null"}));
    EXPECT_EQ(first.GetSuperBase(), &db);

    log.clear();
    // Removing a listener a second time has no effect, and the other one stays registered.
    db.RemoveListener(&first);
    db.RemoveListener(&first);
    db.NotifyDatabaseChanged();
    EXPECT_EQ(log, (EventLog{"second: OnBaseChanged"}));
    db.RemoveListener(&second);
}

TEST_F(EraseHistory, AListenerMayLeaveWhileItIsTold)
{
    struct Leaving : RecordingListener
    {
        using RecordingListener::RecordingListener;
        void OnBaseChanged() override
        {
            RecordingListener::OnBaseChanged();
            if (armed)
                GetSuperBase()->RemoveListener(this);
        }
        bool armed = false;
    } leaving(log, "leaving");
    RecordingListener staying(log, "staying");
    db.AddListener(&leaving);
    db.AddListener(&staying);
    // Set once both are registered, so that the listener leaves during the first round and not
    // before. That round must still reach the one after it; the second round finds that one alone.
    leaving.armed = true;
    log.clear();
    db.NotifyDatabaseChanged();
    db.NotifyDatabaseChanged();
    EXPECT_EQ(log, (EventLog{"leaving: OnBaseChanged", "staying: OnBaseChanged", "staying: OnBaseChanged"}));
    db.RemoveListener(&staying);
}
