// When a task counts as done: its program's status, an output this run wrote, its dependencies;
// the archives the runner makes itself; the inputs it may delete.
#include "RunnerFixture.h"

#include <Jov3DExporterJob/ExporterRun.h>

#include <zip.h>

#include <map>

namespace
{
// The names and contents of an archive's entries.
std::map<std::string, std::string> Entries(const fs::path& archive)
{
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z, i, 0);
        if (f)
        {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        entries[st.name] = data;
    }
    zip_close(z);
    return entries;
}
} // namespace

TEST_F(RunnerFixture, FailedOrSilentProgramsFailTheirTaskAndItsDependants)
{
    const fs::path runner = PrivateRunner();
    const fs::path programs = runner.parent_path();
    WriteScript(programs / "Jov3DToOBJ", "echo converting; exit 1\n");
    WriteScript(programs / "Jov3DToSTL", "exit 0\n");
    WriteScript(programs / "Jov3DToFBX", "exit 0\n");
    WriteScript(programs / "Jov3DToPDF3D", "exec sleep 1000\n");
    WriteScript(programs / "Jov3DToCollada",
                "for a in \"$@\"; do case \"$a\" in --output=*) echo dae > \"${a#--output=}\";; esac; done\n");
    InstallOpener();
    const fs::path design = dir.Path() / "box.des3";
    WriteAll(design, "design");
    // An output that was there before the run does not count as written by it.
    const fs::path oldFbx = dir.Path() / "old.fbx";
    WriteAll(oldFbx, "old");

    job.Initialize();
    const int d = job.AddPath(Stored(design), true);
    const int obj = job.AddPath(Stored(dir.Path() / "box.obj"), true);
    const int t1 = job.AddTaskDes3ToObj(d, 0, obj, -1, 1, 512);
    job.AddDependency(job.AddTaskOpenShellExecute(obj), t1);
    job.AddTaskDes3ToStl(d, 0, job.AddPath(Stored(dir.Path() / "box.stl"), true), -1, 1);
    job.AddTaskDes3ToFbx(d, 0, job.AddPath(Stored(oldFbx), true), -1, 1, 512, -1);
    const std::array<float, 6> bg{};
    const std::array<float, 2> nf{};
    const Jov3DExporter::ExporterJobGenerator::Vector3 v{};
    job.AddTaskDes3ToPdf3d(d, 0, job.AddPath(Stored(dir.Path() / "box.pdf"), true), -1, 15, 512, bg, false, nf, v, v, v,
                           v, "CAD");
    const int dae = job.AddPath(Stored(dir.Path() / "box.dae"), true);
    const int t6 = job.AddTaskDes3ToCollada(d, 0, dae, -1, 1, false, false, 512, 100, "jpg");
    job.AddDependency(job.AddTaskOpenColladaChrome(dae), t6);
    ASSERT_TRUE(job.Save());

    std::string log;
    EXPECT_EQ(Run(runner, log, {"--task-seconds", "1"}), 1) << log;
    EXPECT_EQ(Statuses(),
              (std::vector<std::string>{"FAILED", "FAILED", "FAILED", "FAILED", "FAILED", "SUCCESS", "SUCCESS"}))
        << log;
    const std::vector<std::string> messages = Column("message");
    ASSERT_EQ(messages.size(), 7u);
    EXPECT_NE(messages[0].find("status 1"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("TID-1"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("did not write"), std::string::npos) << messages[2];
    EXPECT_NE(messages[3].find("did not write"), std::string::npos) << messages[3];
    EXPECT_NE(messages[4].find("did not end within 1 s"), std::string::npos) << messages[4];
    EXPECT_EQ(ReadAll(oldFbx), "old");
    // The child's output is streamed; the unrun open task never reached the opener.
    EXPECT_NE(log.find("converting"), std::string::npos) << log;
    EXPECT_EQ(ReadAll(dir.Path() / "opened.txt"), (dir.Path() / "box.dae").string() + "\n");
}

// A written file that no viewer opens (xdg-open's status 3: no program for the type) is a warning
// of its own: the export succeeded, the runner exits 0, and the results say which file was not
// opened and why.
TEST_F(RunnerFixture, AWrittenFileThatCannotBeOpenedIsAWarningNotAFailure)
{
    const fs::path runner = PrivateRunner();
    WriteScript(runner.parent_path() / "Jov3DToOBJ",
                "for a in \"$@\"; do case \"$a\" in --output=*) echo obj > \"${a#--output=}\";; esac; done\n");
    WriteScript(FakeBin() / "xdg-open", "echo 'no method available for opening'; exit 3\n");
    const fs::path design = dir.Path() / "box.des3";
    WriteAll(design, "design");
    const fs::path obj = dir.Path() / "box.obj";

    job.Initialize();
    const int written = job.AddPath(Stored(obj), true);
    const int convert = job.AddTaskDes3ToObj(job.AddPath(Stored(design), true), 0, written, -1, 1, 512);
    job.AddDependency(job.AddTaskOpenShellExecute(written), convert);
    ASSERT_TRUE(job.Save());

    std::string log;
    EXPECT_EQ(Run(runner, log), 0) << log;
    EXPECT_EQ(ReadAll(obj), "obj\n");
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "WARNING"})) << ReadAll(ResultsPath());
    const std::vector<std::string> messages = Column("message");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], obj.string() + " was written but could not be opened: xdg-open ended with status 3");
    EXPECT_NE(log.find("Task TID-2: WARNING: "), std::string::npos) << log;
    const Jov3DExporter::JobResults results = Jov3DExporter::ReadResults(Stored(JobPath()));
    EXPECT_TRUE(results.succeeded);
    EXPECT_EQ(results.warnings, std::vector<std::string>{messages[1]});
}

TEST_F(RunnerFixture, ArchivesHoldTheModelItsImagesAndForZaeTheManifest)
{
    const fs::path dae = dir.Path() / "box.dae";
    // The images as the COLLADA writer names them; a surface's init_from names an image by its
    // id, no file.
    const std::string document = "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\"><library_images>"
                                 "<image id=\"a\"><init_from>box/front.png</init_from></image>"
                                 "<image id=\"b\"><init_from>box/sub/back.jpg</init_from></image>"
                                 "<image id=\"c\"><init_from>box/link.png</init_from></image>"
                                 "<image id=\"d\"><init_from>box/gone.jpg</init_from></image>"
                                 "<image id=\"e\"><init_from>other/side.png</init_from></image></library_images>"
                                 "<newparam><surface><init_from>a</init_from></surface></newparam></COLLADA>";
    WriteAll(dae, document);
    fs::create_directories(dir.Path() / "box" / "sub");
    WriteAll(dir.Path() / "box" / "front.png", "png");
    WriteAll(dir.Path() / "box" / "sub" / "back.jpg", "jpg");
    // An image of another model of the same name (box.fbx beside box.dae): not the document's.
    WriteAll(dir.Path() / "box" / "box_fbx_front.png", "other");
    // A link in the image folder is not followed out of it.
    WriteAll(dir.Path() / "secret.txt", "secret");
    fs::create_symlink(dir.Path() / "secret.txt", dir.Path() / "box" / "link.png");
    const fs::path fbx = dir.Path() / "model.fbx";
    WriteAll(fbx, "fbx");
    // An input marked for deletion that is a link: neither it nor its target is deleted.
    const fs::path linked = dir.Path() / "linked.fbx";
    fs::create_symlink(fbx, linked);

    job.Initialize();
    const fs::path zae = dir.Path() / "box.zae";
    const fs::path zip = dir.Path() / "model.zip";
    const fs::path linkedZip = dir.Path() / "linked.zip";
    job.AddTaskColladaToZae(job.AddPath(Stored(dae), true), false, job.AddPath(Stored(zae), true));
    job.AddTaskFbxToZip(job.AddPath(Stored(linked), true), true, job.AddPath(Stored(linkedZip), true));
    job.AddTaskFbxToZip(job.AddPath(Stored(fbx), true), true, job.AddPath(Stored(zip), true));
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    const std::map<std::string, std::string> wantedZae = {
        {"box.dae", document},
        {"manifest.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dae_root>./box.dae</dae_root>\n"},
        {"box/front.png", "png"},
        {"box/sub/back.jpg", "jpg"}};
    EXPECT_EQ(Entries(zae), wantedZae);
    EXPECT_EQ(Entries(zip), (std::map<std::string, std::string>{{"model.fbx", "fbx"}}));
    EXPECT_EQ(Entries(linkedZip), (std::map<std::string, std::string>{{"linked.fbx", "fbx"}}));
    EXPECT_TRUE(fs::exists(dae)) << "kept: not marked for deletion";
    EXPECT_FALSE(fs::exists(fs::symlink_status(fbx))) << "deleted after its task succeeded";
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_EQ(ReadAll(dir.Path() / "secret.txt"), "secret");
    // The archive lacks what the document names but could not take: a warning names each one.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"WARNING", "SUCCESS", "SUCCESS"})) << log;
    const std::string warning = Column("message")[0];
    const std::string names = " that box.dae names is not in the archive: ";
    for (const std::string& part :
         {"; the image " + (dir.Path() / "box" / "link.png").string() + names + "it is a link, not followed",
          "; the image " + (dir.Path() / "box" / "gone.jpg").string() + names + "it is missing",
          "; the image " + (dir.Path() / "other" / "side.png").string() + names + "it is missing"})
        EXPECT_NE(warning.find(part), std::string::npos) << part << "\n" << warning;
    EXPECT_EQ(warning.find("front.png"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("back"), std::string::npos) << warning;
    EXPECT_NE(Column("message")[1].find("kept " + linked.string()), std::string::npos);
}
