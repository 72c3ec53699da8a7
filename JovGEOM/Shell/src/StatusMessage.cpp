/*
 * Formats printf-style messages and passes them to one receiver shared by the whole program.
 * Without a receiver, a message is dropped before any formatting.
 */
#include <Shell/StatusMessage.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
std::function<void(const std::string&)>& Target()
{
    static std::function<void(const std::string&)> target;
    return target;
}
} // namespace

void ShowStatusMessage(const char* format, ...)
{
    if (!Target())
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0)
    {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    Target()(text);
}

void SetStatusMessageTarget(std::function<void(const std::string&)> showInPane0)
{
    Target() = std::move(showInPane0);
}
