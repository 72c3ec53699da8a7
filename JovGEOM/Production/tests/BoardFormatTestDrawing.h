#pragma once

// A drawing on a view with its own settings file, for the board-format tools and their dialog.

#include "PoseTestDrawing.h"

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <string>
#include <vector>

namespace board_test
{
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
    TestSupport::MessageRecorder questions{IDOK};
};
} // namespace board_test
