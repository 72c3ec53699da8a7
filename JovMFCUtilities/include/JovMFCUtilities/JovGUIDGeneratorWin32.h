#pragma once

#include <JovBasics/JovGUIDGenerator.h>

// The GUID source the 64-bit programs install: version-4 GUIDs from a real random source, as
// 36 lower-case characters without braces, the form the image store's keys take.
class JovGUIDGeneratorWin32 : public JovBasics::JovRandomGUIDGeneratorImpl
{
public:
    JovGUIDGeneratorWin32() = default;
    JovGUIDGeneratorWin32(const JovGUIDGeneratorWin32&) = default;
    JovGUIDGeneratorWin32& operator=(const JovGUIDGeneratorWin32&) = default;
    ~JovGUIDGeneratorWin32() override;
};
