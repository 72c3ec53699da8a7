#pragma once

#include <string>

// Passwords and tokens kept in the settings store, protected for the user on this machine: they
// are encrypted and authenticated (HMAC-SHA-256 in counter mode, then HMAC-SHA-256 over the
// result) with a random key in a file only the user can read ("credentials.key" in the user's
// configuration folder, made 0600 on first use). No value is ever stored or logged in the clear.
namespace SecretStore
{
// "v1:" and the protected value in base64; empty for an empty value or when no key can be had.
std::string Protect(const std::string& plain);
// The value back; empty when it cannot be unprotected (another user's or machine's key, a
// changed text, no key).
std::string Unprotect(const std::string& stored);
// The settings value ("Section/Key") unprotected, and the value protected into it.
std::string ReadSetting(const char* key);
void WriteSetting(const char* key, const std::string& plain);
} // namespace SecretStore
