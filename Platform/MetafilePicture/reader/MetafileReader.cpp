// MetafileReader <memory bytes>: reads one metafile from standard input as the programs do
// (MetafilePicture::Read: conversion and drawing) within that much memory, and exits 0 when it
// reads, 1 when not, ProgramStart::kTooLargeStatus past its memory. The guarded read starts it
// (MetafilePicture::RefusedByGuardedRead) as a fresh process, which holds none of the locks of
// the program's other threads. It takes nothing else from its environment: the platform is
// offscreen whatever the caller's.
#include <MetafilePicture/MetafilePicture.h>

#include <ProgramStart/GuardedCall.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <unistd.h>

namespace
{
// The bytes of standard input, at most one past the largest metafile read; false on a read error.
bool ReadInput(std::string& bytes)
{
    constexpr std::size_t kMost = MetafilePicture::kMaxBytes + 1;
    char chunk[1 << 16];
    while (bytes.size() < kMost)
    {
        const ssize_t got = read(STDIN_FILENO, chunk, std::min(sizeof chunk, kMost - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::size_t memoryBytes = 0;
    std::string bytes;
    if (argc != 2 || !ProgramStart::ReadMemoryArgument(argv[1], memoryBytes) || !ReadInput(bytes))
        return 1;
    // Text needs Qt's fonts, which need an application.
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    int qtArgc = 3;
    QGuiApplication application(qtArgc, qtArgv);
    ProgramStart::GuardThisProcess(memoryBytes);
    bool ok = false;
    try
    {
        QImage picture;
        ok = MetafilePicture::Read(bytes, picture);
    }
    catch (...)
    {
    }
    // No exit handler: the answer is the status, and a leak check at exit (under the sanitizers)
    // of what the libraries keep would change it.
    _exit(ok ? 0 : 1);
}
