#pragma once

#include <Framework/CObject.h>

#include <string>

// One message of the status bar's history.
class CStatusBarMessage : public CObject
{
public:
    explicit CStatusBarMessage(std::string text) : m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};
