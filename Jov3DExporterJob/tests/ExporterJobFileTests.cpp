#include "JobFixture.h"

#include <Jov3DExporterJob/JobVocabulary.h>
#include <Jov3DExporterJob/PdfPageLayouts.h>

#include <functional>
#include <locale>

using Jov3DExporter::ExporterJobGenerator;

namespace
{
nsPath::CPath Stored(const char* text) { return nsPath::CPath::FromStoredText(text); }

// The schema path as start-up sets it, with a character that XML escapes in the program's folder.
class SchemaPath
{
public:
    explicit SchemaPath(const char* path) : m_previous(g_strExporterSchemaPath) { g_strExporterSchemaPath = path; }
    ~SchemaPath() { g_strExporterSchemaPath = m_previous; }

private:
    std::string m_previous;
};
// The process under a locale with a decimal comma and digit grouping (locales-all provides it).
class GermanLocale
{
public:
    GermanLocale() : m_previous(std::locale::global(std::locale("de_DE.UTF-8"))) {}
    ~GermanLocale() { std::locale::global(m_previous); }

private:
    std::locale m_previous;
};
} // namespace

TEST_F(JobFixture, AnEmptyJobHasItsFrameAndSavesIndentedWithAByteOrderMark)
{
    const SchemaPath schema("/opt/Jov & Co/bin/../Schemas/Jov3DExporter.xsd");
    job.Initialize();
    SaveValid(job);

    const std::string ns = Jov3DExporter::kJobNamespace;
    EXPECT_EQ(ns.substr(ns.size() - 14), "/Jov3DExporter");
    const std::string expected =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"" +
        ns + "\" xmlns:exp=\"" + ns + "\" xsi:schemaLocation=\"" + ns +
        " /opt/Jov &amp; Co/bin/../Schemas/Jov3DExporter.xsd\">\n\t<Pathes />\n\t<Tasks />\n</Job>\n";
    EXPECT_EQ(Text(), expected);
}

TEST_F(JobFixture, PathsAndTasksAreNumberedFromOnePerJob)
{
    job.Initialize();
    EXPECT_EQ(job.AddPath(Stored("C:\\Designs\\box.des3"), true), 1);
    EXPECT_EQ(job.AddPath(Stored("C:\\Out"), false), 2);
    EXPECT_EQ(job.AddPath(Stored("C:\\Designs\\box.des3"), true), 1);
    // Letter case makes another path.
    EXPECT_EQ(job.AddPath(Stored("C:\\Designs\\BOX.des3"), true), 3);
    EXPECT_EQ(job.AddTaskDes3ToStl(1, 1, 3, -1, 1.0), 1);
    EXPECT_EQ(job.AddTaskOpenShellExecute(3), 2);
    SaveValid(job);
    EXPECT_EQ(Read("Job/Pathes/PathItem/@*"), " pathID=\"FID-1\"\n path=\"C:\\Designs\\box.des3\"\n type=\"FILE\"\n"
                                              " pathID=\"FID-2\"\n path=\"C:\\Out\"\n type=\"DIR\"\n"
                                              " pathID=\"FID-3\"\n path=\"C:\\Designs\\BOX.des3\"\n type=\"FILE\"");
    EXPECT_EQ(Read("Job/Tasks/Task/@id"), " id=\"TID-1\"\n id=\"TID-2\"");

    ExporterJobGenerator second(nsPath::CPath::FromNative(dir.Path() / "second.xml"));
    second.Initialize();
    EXPECT_EQ(second.AddPath(Stored("D:\\other.des3"), true), 1);
    EXPECT_EQ(second.AddTaskOpenShellExecute(1), 1);
}

// Paths are job text: written as the caller's CPath holds them, read back unchanged.
TEST_F(JobFixture, PathsKeepTheirTextThroughEscaping)
{
    const char* const paths[] = {"C:\\A&B\\<box> \"1\" 'x'.des3", "\\\\server\\share\\%TEMP%\\..\\box.des3",
                                 "C:\\Boîte pliée\\€.des3", " C:\\lead and trail blanks\\ "};
    job.Initialize();
    for (const char* path : paths)
        job.AddPath(Stored(path), true);
    SaveValid(job);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Read("string(Job/Pathes/PathItem[" + std::to_string(i + 1) + "]/@path)"), paths[i]);
}

TEST_F(JobFixture, ADependencyNamesThePrerequisiteLastGiven)
{
    job.Initialize();
    const int design = job.AddPath(Stored("C:\\box.des3"), true);
    const int dae = job.AddPath(Stored("C:\\box.dae"), true);
    const int zae = job.AddPath(Stored("C:\\box.zae"), true);
    const int collada = job.AddTaskDes3ToCollada(design, 1, dae, -1, 1.0, false, false, 512, 100, "png");
    const int pack = job.AddTaskColladaToZae(dae, true, zae);
    const int open = job.AddTaskOpenShellExecute(zae);
    job.AddDependency(pack, collada);
    job.AddDependency(open, collada);
    job.AddDependency(open, pack);
    SaveValid(job);
    EXPECT_EQ(Read("Job/Tasks/Task/Dependencies"), "<Dependencies/>\n<Dependencies>TID-1</Dependencies>\n"
                                                   "<Dependencies>TID-2</Dependencies>");

    // A task that was never added: nothing changes.
    const std::string before = Text();
    job.AddDependency(9, collada);
    job.AddDependency(0, collada);
    ASSERT_TRUE(job.Save());
    EXPECT_EQ(Text(), before);
}

// Under a locale with a decimal comma and digit grouping every number keeps its C form.
TEST_F(JobFixture, NumbersDoNotFollowTheLocale)
{
    {
        const GermanLocale german;
        job.Initialize();
        const int in = job.AddPath(Stored("C:\\a.des3"), true);
        const int out = job.AddPath(Stored("C:\\a.pdf"), true);
        job.AddTaskDes3ToPdf3d(in, static_cast<unsigned int>(-1), out, 12345, 15.0f, 1024, {1, 0.5f, -2, 1000, 0, 0},
                               true, {0.25f, 12345.5f}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}, "Day");
        job.AddTaskDes3ToU3d(in, 3, out, -1, 0.25f, 1024);
        job.AddTaskDes3ToCollada(in, 3, out, -1, 1234567.0, false, false, 512, 100, "png");
        job.AddTaskZaeToAugment(in, false, out, false, {1234.56, -0.04, 0}, "u", "p", "n", "d", "k", "s", "w", false);
        SaveValid(job);
    }

    EXPECT_EQ(Read("string(Job/Tasks/Task[1]/@assemblyId)"), "4294967295");
    EXPECT_EQ(Read("string(Job/Tasks/Task[1]/@freezedAtStep)"), "12345");
    EXPECT_EQ(Read("string(Job/Tasks/Task[1]/@duration)"), "15");
    EXPECT_EQ(Read("string(Job/Tasks/Task[1]/@bgColor)"), "1.00 0.50 -2.00 1000.00 0.00 0.00");
    EXPECT_EQ(Read("string(Job/Tasks/Task[1]/@nearFarPlane)"), "0.25 12345.50");
    EXPECT_EQ(Read("string(Job/Tasks/Task[2]/@duration)"), "0.25");
    EXPECT_EQ(Read("string(Job/Tasks/Task[3]/@defaultTime)"), "1.23457e+06");
    EXPECT_EQ(Read("string(Job/Tasks/Task[4]/augmentParameters/@modelDimensions)"), "1234.6 -0.0 0.0");
    const float values[] = {1, 0.5f, -2};
    EXPECT_EQ(ExporterJobGenerator::FormatFloats(values, 3), "1.00 0.50 -2.00");
    EXPECT_EQ(ExporterJobGenerator::FormatFloats(values, 0), "");
}

TEST_F(JobFixture, JobsHoldingACredentialAreOwnerOnly)
{
    namespace fs = std::filesystem;
    const auto mode = [&] { return fs::status(JobPath()).permissions() & fs::perms::mask; };
    const std::function<void(ExporterJobGenerator&)> uploads[] = {
        [](ExporterJobGenerator& g) {
            g.AddTaskZaeToAugment(1, false, 1, false, {1, 1, 1}, "u", "pw", "", "", "", "", "", false);
        },
        [](ExporterJobGenerator& g) { g.AddTaskZipToSketchfab(1, false, "token", "", "", "", false); },
        [](ExporterJobGenerator& g) { g.AddTaskZipToKlee3d(1, false, "login", "pw"); },
    };
    for (const auto& upload : uploads)
    {
        fs::remove(JobPath());
        ExporterJobGenerator plain(nsPath::CPath::FromNative(JobPath()));
        plain.Initialize();
        plain.AddTaskOpenShellExecute(plain.AddPath(Stored("C:\\m.zip"), true));
        SaveValid(plain);
        EXPECT_EQ(mode(), fs::perms(0644));

        ExporterJobGenerator secret(nsPath::CPath::FromNative(JobPath()));
        secret.Initialize();
        secret.AddPath(Stored("C:\\m.zip"), true);
        upload(secret);
        SaveValid(secret);
        EXPECT_EQ(mode(), fs::perms(0600));
    }
}

TEST_F(JobFixture, SaveFailsWhereNoJobCanBeWritten)
{
    EXPECT_FALSE(job.Save()) << "before Initialize there is no job";
    EXPECT_FALSE(std::filesystem::exists(JobPath()));
    for (const char* where : {"C:\\Jobs\\job.xml", "\\\\server\\share\\job.xml", ""})
    {
        ExporterJobGenerator elsewhere(Stored(where));
        elsewhere.Initialize();
        EXPECT_FALSE(elsewhere.Save()) << where;
    }
    ExporterJobGenerator missing(nsPath::CPath::FromNative(dir.Path() / "missing" / "job.xml"));
    missing.Initialize();
    EXPECT_FALSE(missing.Save());
}

// Without the frame nothing is written, but numbers are still handed out.
TEST_F(JobFixture, WithoutInitializeNothingIsWrittenButNumbersGoOn)
{
    EXPECT_EQ(job.AddPath(Stored("C:\\a.des3"), true), 1);
    EXPECT_EQ(job.AddTaskOpenShellExecute(1), 1);
    job.AddDependency(1, 1);
    job.Initialize();
    EXPECT_EQ(job.AddPath(Stored("C:\\b.des3"), true), 2);
    EXPECT_EQ(job.AddTaskOpenShellExecute(2), 2);
    SaveValid(job);
    EXPECT_EQ(Read("count(Job/Pathes/PathItem)"), "1");
    EXPECT_EQ(Read("string(Job/Tasks/Task/@id)"), "TID-2");
}

TEST(PdfPageLayoutList, OneListStartingEmptyAndReadOnlyWithinItsEnd)
{
    PdfPageLayouts& layouts = PdfPageLayouts::GetInstance();
    EXPECT_EQ(&layouts, &PdfPageLayouts::GetInstance());
    EXPECT_EQ(layouts.GetCount(), 0);
    EXPECT_EQ(layouts.GetAt(0), nullptr);
    PdfPageLayout layout;
    layout.pageNumber = 3;
    layouts.Add(layout);
    ASSERT_NE(layouts.GetAt(0), nullptr);
    EXPECT_EQ(layouts.GetAt(0)->pageNumber, 3);
    EXPECT_EQ(layouts.GetAt(1), nullptr);
    EXPECT_EQ(layouts.GetAt(-1), nullptr);
}
