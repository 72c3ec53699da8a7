#pragma once

#include <string>
#include <utility>

// The error of the parametric design operations: a ready message, shown by the command that
// started the operation. Thrown by value, caught by reference.
class CParamException
{
public:
    explicit CParamException(std::string message) : m_message(std::move(message)) {}
    virtual ~CParamException() = default;
    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_message;
};
