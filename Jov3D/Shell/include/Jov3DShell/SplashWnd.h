#pragma once

#include <ProgramShell/SplashWnd.h>

#include <cstdint>

// The program's splash: picture 144, with its ground colour (246, 246, 246) see-through.
class CMySplashWnd : public CSplashWnd
{
public:
    static constexpr const char* kPicture = ":/Jov3DShell/bitmaps/144.png";
    static constexpr uint32_t kGroundColour = 0xF6F6F6;

    explicit CMySplashWnd(QWidget* parent = nullptr);
};
