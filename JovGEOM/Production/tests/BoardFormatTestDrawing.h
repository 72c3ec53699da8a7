#pragma once

// A drawing on a view with its own settings file, for the board-format tools and their dialog.

#include "PoseTestDrawing.h"

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/ScopedTempDir.h>

#include <string>
#include <vector>

namespace board_test
{
// Records every question and gives the answers in turn (OK once they run out).
class Questions : public MessageBoxAnswerer
{
public:
    Questions() { SetMessageBoxAnswerer(this); }
    ~Questions() override { SetMessageBoxAnswerer(nullptr); }
    int32_t Answer(const MessageBoxRequest& request) override
    {
        asked.push_back(request.text);
        if (answers.empty())
            return IDOK;
        const int32_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<int32_t> answers;
    std::vector<std::string> asked;
};

class BoardDrawingTest : public pose_test::DrawingTest
{
protected:
    BoardDrawingTest() { SetProgramProfile(&profile); }
    ~BoardDrawingTest() override { SetProgramProfile(nullptr); }

    int32_t Setting(const char* key, int32_t fallback = -99)
    {
        return profile.GetProfileInt("Preferences", key, fallback);
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    Questions questions;
};
} // namespace board_test
