/*
 * Prints messages to standard output, errors marked with a prefix, and flushes after each.
 */
#include <JovMFCUtilities/JovFactoryHelpersListenerIO.h>

#include <iostream>

void JovFactoryHelpersListenerIO::WriteInfo(const std::string& message) { std::cout << message << std::endl; }

void JovFactoryHelpersListenerIO::WriteError(const std::string& message)
{
    std::cout << "ERROR : " << message << std::endl;
}
