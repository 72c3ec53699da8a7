#pragma once

#include <memory>
#include <string>

namespace JovBasics
{
// A platform's way of making GUID strings; installed once per process.
class JovGUIDGeneratorImpl
{
public:
    virtual ~JovGUIDGeneratorImpl() = default;
    virtual std::string GetGUIDString() const = 0;
};

// Random (version 4) UUIDs as 36 lower-case characters, from the C++ random device.
class JovRandomGUIDGeneratorImpl : public JovGUIDGeneratorImpl
{
public:
    std::string GetGUIDString() const override;
};

// Process-wide generator. Until a program installs its own implementation the random one
// above serves, so that no named entity is ever left without an identifier.
class JovGUIDGenerator
{
public:
    virtual ~JovGUIDGenerator();

    // Stores impl (owned from now on) and deletes the implementation installed before.
    static void SetGeneratorImplementation(JovGUIDGeneratorImpl* impl);
    // The installed implementation's string, or "" when none is installed.
    static std::string GetGUIDString();
    // Deletes the installed implementation; GetGUIDString returns "" afterwards.
    static void Clear();
    // True once a program installed an implementation of its own (the built-in random one does
    // not count) and it is still there.
    static bool HasInstalledImplementation();

private:
    JovGUIDGenerator();
    JovGUIDGenerator(const JovGUIDGenerator&) = delete;
    JovGUIDGenerator& operator=(const JovGUIDGenerator&) = delete;
    static JovGUIDGenerator& GetInstance();

    JovGUIDGeneratorImpl* m_impl = nullptr;
    bool m_installed = false;
    static std::unique_ptr<JovGUIDGenerator> _pInstance;
};
} // namespace JovBasics
