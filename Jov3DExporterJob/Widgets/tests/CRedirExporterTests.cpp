// The redirector that writes a program's output into a dialog's text control.
#include "CartonJob.h"
#include "WidgetApplication.h"

#include <Jov3DExporterJob/CRedirectorListener.h>
#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace
{
// Counts the calls instead of setting a flag, so that a second call for the same run would show.
struct EndCounter : CRedirectorListener
{
    void OnProgramEnded() override { ++ends; }
    int ends = 0;
};

// The application exists before the first widget is made.
struct WithApplication
{
    // A base class is constructed before the members of the derived one, which puts the
    // application ahead of Dialog's widgets.
    WithApplication() { WidgetApplication(); }
};

// A dialog's console view and its button, with the redirector set up as the dialogs do.
struct Dialog : WithApplication
{
    Dialog()
    {
        redirector.SetEditControl(&edit);
        redirector.SetWindowToEnable(&button);
        redirector.SetListener(&listener);
    }
    std::string Text() const { return edit.toPlainText().toStdString(); }

    CConsoleView edit;
    QPushButton button;
    EndCounter listener;
    // Declared last and so destroyed first: the control, button and listener it points to are
    // still there while it closes.
    CRedirExporter redirector;
};
} // namespace

TEST_F(CartonJob, AJobRunIntoTheControlShowsTheRunnersLinesAndItsResultsDecide)
{
    const struct
    {
        const char* name;
        bool failingStl;
        bool checked;
    } cases[] = {{"both tasks succeed", false, true}, {"the STL task fails", true, false}};
    for (const auto& c : cases)
    {
        SaveJob(c.failingStl);
        Dialog dialog;
        ASSERT_TRUE(Jov3DExporter::OpenExporter(dialog.redirector, Job())) << dialog.Text();
        // The program's end arrives through the event loop, which has not run yet, so the button
        // cannot be enabled before this line.
        dialog.button.setEnabled(false);
        ASSERT_TRUE(RunEventsUntil([&] { return dialog.listener.ends > 0; })) << c.name;
        // Read without waiting for the flush timer: the redirector closes, and so flushes, before
        // it tells the listener.
        const std::string text = dialog.Text();
        EXPECT_NE(text.find("Task TID-1 (Task_DES3_TO_OBJ): start\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.failingStl ? "Task TID-2: FAILED" : "Task TID-2: SUCCESS"), std::string::npos) << text;
        // The job's folder name arrives as the runner printed it: UTF-8, nothing expanded.
        EXPECT_NE(text.find(JobPath().string()), std::string::npos) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(Jov3DExporter::CheckResults(Job()), c.checked) << c.name << "\n" << text;
        EXPECT_TRUE(dialog.button.isEnabled()) << c.name;
        EXPECT_EQ(dialog.listener.ends, 1) << c.name;
    }
}

TEST(CRedirExporter, ErrorsFollowTheOutputAfterTheirPrefix)
{
    TestSupport::ScopedTempDir dir;
    const fs::path missing = dir.Path() / "Jov3DExporter";
    const fs::path running = dir.Path() / "running";
    // The output has no line feed, so the error text must start its own line. exec replaces the
    // shell, which makes the sleeping program itself the process that Close has to end.
    WriteScript(running, "printf 'caf\\303\\251 '\nexec sleep 600\n");
    const struct
    {
        const char* name;
        fs::path program;
        bool opens;
        const char* shown;
    } cases[] = {
        {"missing program", missing, false, "\nError message: Redirect console error: 2\n"},
        {"closed while running", running, true, "caf\xc3\xa9 \nError message: The running program was stopped\n"},
    };
    for (const auto& c : cases)
    {
        Dialog dialog;
        // Disabled before Open, because a failed Open must leave the button enabled as well.
        dialog.button.setEnabled(false);
        ASSERT_EQ(dialog.redirector.Open(c.program.string(), {"-t", "job.xml"}), c.opens) << c.name;
        if (c.opens)
        {
            // Without this wait, Close could stop the program before it had printed anything.
            ASSERT_TRUE(RunEventsUntil([&] { return !dialog.Text().empty(); })) << c.name;
            // Open closes first, which can already enable the button. Disabling it again makes the
            // check below depend on this Close.
            dialog.button.setEnabled(false);
            dialog.redirector.Close();
        }
        // No event loop ran since the error was written, so the text is here only if it was
        // flushed without the timer.
        EXPECT_EQ(dialog.Text(), c.shown) << c.name;
        EXPECT_TRUE(dialog.button.isEnabled()) << c.name;
        EXPECT_EQ(dialog.listener.ends, 0) << c.name;
    }
}

TEST(CRedirExporter, AProgramStillRunningWhenTheDialogGoesIsEnded)
{
    TestSupport::ScopedTempDir dir;
    const fs::path running = dir.Path() / "running";
    // exec keeps the process id, so the number the shell prints is also that of the sleeping
    // program.
    WriteScript(running, "echo $$\nexec sleep 600\n");
    pid_t child = 0;
    {
        Dialog dialog;
        ASSERT_TRUE(dialog.redirector.Open(running.string(), {}));
        // Waits for the line feed, since a number cut short would name another process.
        ASSERT_TRUE(RunEventsUntil([&] { return dialog.Text().find('\n') != std::string::npos; }));
        child = static_cast<pid_t>(std::stol(dialog.Text()));
        // Signal 0 sends nothing and only asks whether the process exists.
        ASSERT_EQ(::kill(child, 0), 0);
    }
    // A child that was killed but not waited for would still be found, so the destructor must have
    // collected it too.
    EXPECT_EQ(::kill(child, 0), -1);
}

TEST(CRedirExporter, TheControlFollowsTheEndOfTheOutput)
{
    TestSupport::ScopedTempDir dir;
    const fs::path lines = dir.Path() / "lines";
    WriteScript(lines, "i=0; while [ $i -lt 300 ]; do echo line $i; i=$((i+1)); done\n");
    Dialog dialog;
    // Small and shown, so that 300 lines overflow the control and its scroll bar gets a range.
    dialog.edit.resize(300, 120);
    dialog.edit.show();
    ASSERT_TRUE(dialog.redirector.Open(lines.string(), {}));
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.listener.ends > 0; }));
    const QScrollBar* bar = dialog.edit.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(dialog.edit.LineCount(), 301u);
}

TEST(CRedirExporter, TenMegabytesOfOutputArriveWholeAndInOrder)
{
    // Numbered lines with a two-byte character that chunks cut through, Windows line ends the
    // control drops, and a last line without its line feed.
    TestSupport::ScopedTempDir dir;
    const fs::path output = dir.Path() / "output.txt";
    // printed is what the program writes; shown is what the control must hold after dropping
    // carriage returns.
    std::string printed, shown;
    char line[96];
    int lines = 0;
    while (printed.size() < (10u << 20))
    {
        // Lines run from 19 to 79 bytes, which fits the buffer. The changing length shifts where
        // chunks cut, so cuts fall at varying places in the lines.
        const int length = std::snprintf(line, sizeof line, "line %07d caf\xc3\xa9 %s", lines,
                                         std::string(static_cast<size_t>(lines % 61), 'x').c_str());
        printed.append(line, static_cast<size_t>(length)).append(lines % 3 == 0 ? "\r\n" : "\n");
        shown.append(line, static_cast<size_t>(length)).append("\n");
        ++lines;
    }
    printed += "the partial last line";
    shown += "the partial last line";
    WriteAll(output, printed);
    Dialog dialog;
    ASSERT_TRUE(dialog.redirector.Open("cat", {output.string()}));
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.listener.ends > 0; }));
    EXPECT_EQ(dialog.edit.LineCount(), static_cast<std::size_t>(lines) + 1);
    const std::string text = dialog.Text();
    // Must stop the test on a difference: the comparison below reads shown for the full length of
    // text.
    ASSERT_EQ(text.size(), shown.size());
    const auto differ = std::mismatch(text.begin(), text.end(), shown.begin());
    // Reports the position and at most 40 bytes from there; comparing the strings directly could
    // print megabytes on a failure.
    EXPECT_TRUE(differ.first == text.end())
        << "first difference at " << (differ.first - text.begin()) << ": "
        << std::string(differ.first, text.begin() + std::min<std::ptrdiff_t>(differ.first - text.begin() + 40,
                                                                             static_cast<std::ptrdiff_t>(text.size())));
}
