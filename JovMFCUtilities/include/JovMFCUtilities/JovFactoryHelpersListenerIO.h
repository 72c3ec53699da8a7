#pragma once

#include <JovMFCUtilities/JovFactoryHelpersListener.h>

// The console programs' listener: every report on its own line of the standard output, errors
// after "ERROR : ".
class JovFactoryHelpersListenerIO : public JovFactoryHelpersListener
{
public:
    void WriteInfo(const std::string& message) override;
    void WriteError(const std::string& message) override;
};
