/*
 * Checks which answers CJov3DMessages gives when no person can reply. One test runs with no
 * answerer installed, the other with a scripted one whose queue runs dry. Both ask through
 * CJov3DMessages::Get(), which serves whatever was installed last, so each test installs its own
 * answerer before asking.
 */
#include "Jov3DTestSupport.h"

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

namespace
{
using Buttons = CJov3DMessages::Buttons;
using Answer = CJov3DMessages::Answer;

// Without a person to answer, a box never takes the answer that goes ahead.
TEST(Jov3DMessages, WithoutAnAnswererTextsAreLoggedAndTheCautiousAnswerGiven)
{
    // Null brings back the default answerer, so nothing installed earlier can reply here.
    CJov3DMessages::Install(nullptr);
    // The capture has to exist before the first box is shown, since the text is looked up in it
    // afterwards.
    TestSupport::CapturingAppender log;
    const struct
    {
        Buttons buttons;
        Answer answer;
    } cases[] = {{Buttons::Ok, Answer::Ok},
                 {Buttons::OkCancel, Answer::Cancel},
                 {Buttons::YesNo, Answer::No},
                 {Buttons::YesNoCancel, Answer::Cancel}};
    for (const auto& c : cases)
        EXPECT_EQ(CJov3DMessages::Get().ShowMessage("Overwrite?", c.buttons), c.answer);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "CJov3DMessages::ShowMessage", "Overwrite?"));
    EXPECT_EQ(CJov3DMessages::Get().PromptFileName("Save As", "/tmp/x.des3", "3D designs (*.des3)"), "");
}

TEST(Jov3DMessages, ScriptedAnswersComeInOrderThenTheCautiousOnes)
{
    Jov3DTest::ScriptedMessagesScope messages;
    messages->answers = {Answer::Yes, Answer::Cancel};
    messages->fileNames = {"/tmp/a.des3"};
    CJov3DMessages& installed = CJov3DMessages::Get();
    EXPECT_EQ(installed.ShowMessage("one", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(installed.ShowMessage("two", Buttons::YesNoCancel), Answer::Cancel);
    // Both queued answers are spent by now, so YesNo falls back to No.
    EXPECT_EQ(installed.ShowMessage("three", Buttons::YesNo), Answer::No);
    EXPECT_EQ(installed.PromptFileName("Save As", "p", ""), "/tmp/a.des3");
    EXPECT_EQ(installed.PromptFileName("Save a Copy", "q", ""), "");
    // The third text is recorded too, although no scripted answer was left for it.
    EXPECT_EQ(messages->shown, (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(messages->prompts.size(), 2u);
    EXPECT_EQ(messages->prompts[1].title, "Save a Copy");
    EXPECT_EQ(messages->prompts[1].proposed, "q");
}
} // namespace
