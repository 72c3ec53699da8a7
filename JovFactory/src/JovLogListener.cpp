/*
 * Provides a listener that drops every message and one that prints to standard output. Errors go
 * to the same stream as information, so the two stay in order.
 */
#include <JovFactory/JovLogListener.h>

#include <filesystem>

#include <iostream>

namespace JovEntities
{
void JovLogListener::writeInfo(const std::string&) {}

void JovLogListener::writeError(const std::string&, const long&, const std::string&, const std::string&) {}

void JovConsoleListener::writeInfo(const std::string& message) { std::cout << "INFO : " << message << std::endl; }

void JovConsoleListener::writeError(const std::string& file, const long& line, const std::string& function,
                                    const std::string& message)
{
    // Each endl flushes, so the lines already written are visible even if the program stops right
    // afterwards.
    std::cout << "ERROR : " << std::endl;
    // The source file's name only: the build tree's path means nothing to the user.
    std::cout << "File : " << std::filesystem::path(file).filename().string() << " "
              << "Line : " << line << " "
              << "Function : " << function << std::endl;
    std::cout << "Message : " << message << std::endl;
}
} // namespace JovEntities
