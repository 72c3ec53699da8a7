#pragma once

#include <TestSupport/ScopedTempDir.h>

#include <string>

// A fresh folder for one test, with a helper for the paths of the files inside it.
class TempDir : public TestSupport::ScopedTempDir
{
public:
    std::string File(const std::string& name) const { return (Path() / name).string(); }
};
