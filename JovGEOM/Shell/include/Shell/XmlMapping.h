#pragma once

#include <Shell/CJovGEOMDoc.h>

#include <string>

class CXmlNodeWrapper;

// What the mapping file and the batch command file share.

// text in lower case, every script's letters included.
std::string LowerText(const std::string& text);
// The key of a questionnaire question: its text cut before its last '?', trimmed of blanks, in
// lower case ("Length of box ?" gives "length of box").
std::string QuestionKey(const std::string& question);
// One value element: key := its "name" in lower case; the value as written (its case kept) from
// the attribute whose name in lower case is "value", hasValue telling whether there was one;
// readOnly when its "readonly" in lower case is "true".
MappingValue ReadMappingValue(const CXmlNodeWrapper& element, std::string& key);
