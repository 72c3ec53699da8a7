/*
 * A listener with one entry for information and one for errors; the program that implements both
 * decides where the text goes.
 */
#pragma once

#include <string>

// Receives the one line of text that each JovFactoryHelpers call reports.
class JovFactoryHelpersListener
{
public:
    JovFactoryHelpersListener() = default;
    JovFactoryHelpersListener(const JovFactoryHelpersListener&) = default;
    JovFactoryHelpersListener(JovFactoryHelpersListener&&) = default;
    JovFactoryHelpersListener& operator=(const JovFactoryHelpersListener&) = default;
    JovFactoryHelpersListener& operator=(JovFactoryHelpersListener&&) = default;
    // Virtual, so that deleting an implementation through a pointer to this type runs its own
    // destructor.
    virtual ~JovFactoryHelpersListener() = default;

    virtual void WriteInfo(const std::string& message) = 0;
    virtual void WriteError(const std::string& message) = 0;
};
