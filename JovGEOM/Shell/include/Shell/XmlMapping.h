#pragma once

#include <Shell/CJovGEOMDoc.h>

#include <string>
#include <vector>

class CXmlDocumentWrapper;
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

// The child elements of parent named name, in file order; none for an empty parent.
std::vector<CXmlNodeWrapper> ChildElements(const CXmlNodeWrapper& parent, const char* name);

// What a mapping file holds, as the document takes it.
struct MappingFileContent
{
    MappingMap mapping;                      // "mapping"/"attribute"; a later key replaces an earlier
    std::vector<std::string> archiveFormats; // "archiving"/"format" fileExtension, empty ones left out
    std::vector<BOMLine> billOfMaterials;    // "bomlist"/"bomline" id and name, position 0
    bool hasDataSheet = false;               // a "DataSheet" element
    std::string templateName;                // the name of its first "Template"
};
// Reads the elements under the document element (whatever its name); names are matched exactly.
void ReadMappingDocument(const CXmlDocumentWrapper& document, MappingFileContent& content);
