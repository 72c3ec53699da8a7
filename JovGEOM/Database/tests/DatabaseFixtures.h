#pragma once

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Framework/CWnd.h>
#include <Services/ProgramProfile.h>
#include <Database/CListe.h>
#include <Profile/CProfile.h>
#include <Database/CSuperBaseListener.h>
#include <Database/JovAttribBase.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the observed objects did, in order: "entity 3 drawn in mode 0", "grid: OnBaseChanged", ...
using EventLog = std::vector<std::string>;

// An entity that records its drawing and its deletion, answers a fixed box for its extents and
// explodes into one free copy of itself when asked to.
class TestEntity : public CBdd
{
public:
    TestEntity(EventLog* log, EntityTypeCode type = 1, std::string name = {})
        : CBdd(type), m_log(log), m_name(std::move(name))
    {
    }
    ~TestEntity() override
    {
        if (m_log)
            m_log->push_back(Name() + " deleted");
    }

    int32_t Draw(CDC* dc, CEG*, int32_t mode, CSelect*) override
    {
        if (m_log)
            m_log->push_back(Name() + " drawn in mode " + std::to_string(mode) + (dc ? "" : " without dc"));
        return 1;
    }
    void UpdateExtents(CEG*, float box[4]) override
    {
        box[0] = std::min(box[0], extents[0]);
        box[1] = std::min(box[1], extents[1]);
        box[2] = std::max(box[2], extents[2]);
        box[3] = std::max(box[3], extents[3]);
    }
    CListe* Explode(int32_t, int32_t) override
    {
        if (!explodes)
            return nullptr;
        auto* pieces = new CListe;
        pieces->AddReference(new TestEntity(m_log, GetType(), Name() + "'"));
        return pieces;
    }

    std::string Name() const { return m_name.empty() ? "entity " + std::to_string(GetNumber()) : m_name; }

    float extents[4] = {0, 0, 1, 1};
    bool explodes = false;

private:
    EventLog* m_log;
    std::string m_name;
};

// A listener that writes every call it gets into the log under its name.
class RecordingListener : public CSuperBaseListener
{
public:
    RecordingListener(EventLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void SetSuperBase(CSuperBase* database) override
    {
        CSuperBaseListener::SetSuperBase(database);
        Record("SetSuperBase");
    }
    void OnValue(int32_t value) override { Record("OnValue " + std::to_string(value)); }
    void OnEntityRemoved(CBdd* e) override { Record("OnEntityRemoved " + std::to_string(e->GetNumber())); }
    void OnEntityModified(CBdd* e) override { Record("OnEntityModified " + std::to_string(e->GetNumber())); }
    void OnBaseChanged() override { Record("OnBaseChanged"); }
    void OnDisplayFilterChanged() override { Record("OnDisplayFilterChanged"); }
    void OnAttributeRenamed(JovAttribBase* a) override { Record("OnAttributeRenamed " + Describe(a)); }
    void OnAttributeAdded(JovAttribBase* a) override { Record("OnAttributeAdded " + Describe(a)); }
    void OnAttributeRemoved() override { Record("OnAttributeRemoved"); }
    void OnCurrentAttributeChanged() override { Record("OnCurrentAttributeChanged"); }

private:
    static std::string Describe(const JovAttribBase* a) { return a ? a->GetName() : "null"; }
    void Record(const std::string& what) { m_log.push_back(m_name + ": " + what); }

    EventLog& m_log;
    std::string m_name;
};

// A window that lends a device context that nothing ever paints on, and says so.
class RecordingWindow : public CWnd
{
public:
    explicit RecordingWindow(EventLog& log) : m_log(log) {}
    CDC* GetDC() override
    {
        m_log.push_back("dc taken");
        return reinterpret_cast<CDC*>(&m_token);
    }
    void ReleaseDC(CDC*) override { m_log.push_back("dc released"); }

private:
    EventLog& m_log;
    int m_token = 0;
};

// Every test gets its own settings file, installed as the program's for its duration.
class ProgramProfileTest : public ::testing::Test
{
protected:
    ProgramProfileTest() { SetProgramProfile(&profile); }
    ~ProgramProfileTest() override { SetProgramProfile(nullptr); }

    TestSupport::ScopedTempDir dir;
    std::filesystem::path profilePath = dir.Path() / "JovGEOM.ini";
    Profile::CProfile profile{profilePath};
};
