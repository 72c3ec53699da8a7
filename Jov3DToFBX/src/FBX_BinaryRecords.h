#pragma once

#include <string>

namespace FBX
{
// Rewrites a binary FBX file (version 7.x, 32- or 64-bit record offsets) as version 7400: 32-bit
// offsets, a 13-byte null record closing every record that has nested records or no properties
// and the top level, the version named in the header extension set to match, and the closing
// footer. The exporter we get the scene's records from leaves the null records out, which makes
// its files unreadable to readers that walk by them. Properties are copied byte for byte.
// False with error set for a file whose records do not nest inside it or that does not fit
// 32-bit offsets.
bool RewriteAsVersion7400(const std::string& input, std::string& output, std::string& error);
} // namespace FBX
