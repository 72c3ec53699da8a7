/*
 * Opens a serial port, another character device or, for output, a plain file, and returns a
 * descriptor the caller must close, or -1. A terminal gets its settings before the descriptor is
 * handed out.
 */
#include <Framework/PortDevice.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace
{
bool ApplyTerminalSettings(int fd, PortDirection direction)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    if (direction == PortDirection::Output)
        t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    else
    {
        // Input arrives as raw bytes: no line editing, echo, signals, newline changes or flow
        // control characters.
        t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
        t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        t.c_cflag |= static_cast<tcflag_t>(CREAD | CLOCAL);
        // With both at zero a read returns at once with whatever has arrived, perhaps nothing.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
    }
    return tcsetattr(fd, TCSANOW, &t) == 0;
}
} // namespace

int OpenPortDevice(const std::string& path, PortDirection direction)
{
    if (path.empty())
        return -1;
    const bool output = direction == PortDirection::Output;
    // Opened without waiting for a carrier; an output port is then written blocking.
    const int fd = ::open(path.c_str(), (output ? O_RDWR : O_RDONLY) | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    bool ok = fstat(fd, &st) == 0;
    const bool isFile = ok && S_ISREG(st.st_mode);
    const bool isDevice = ok && S_ISCHR(st.st_mode);
    ok = isDevice || (output && isFile);
    if (ok && isatty(fd) != 0)
        ok = ApplyTerminalSettings(fd, direction);
    if (ok && output)
    {
        const int flags = fcntl(fd, F_GETFL);
        // A plain file is emptied last, after all other steps have succeeded, so a refusal leaves
        // its contents.
        ok = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && (!isFile || ftruncate(fd, 0) == 0);
    }
    if (!ok)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
