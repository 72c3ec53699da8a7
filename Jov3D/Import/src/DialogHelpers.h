#pragma once

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace JovEntities
{
class JovGroup;
}

// "Group %d" (string 252) with the group's one-character id as a number.
QString GroupLabel(const JovEntities::JovGroup* group);

// A path edit with a browse button beside it, in one widget for a form row. The button asks for
// an existing file with the filter filter() gives at the time (pairs of label and ';'-separated
// patterns) and puts it in the edit.
using BrowseFilter = std::vector<std::pair<const char*, const char*>>;
QWidget* MakeBrowseEdit(QWidget* parent, int id, QLineEdit*& edit, std::function<BrowseFilter()> filter);
// The filter as a file dialog reads it: "label (p1 p2);;label (p3)".
QString DialogFilter(const BrowseFilter& filter);

// An int of the settings store by "Section/Key"; fallback when it is missing or no number.
int ReadIntSetting(const char* key, int fallback);
// A text of the settings store by "Section/Key", fallback when it is missing.
std::string ReadTextSetting(const char* key, const std::string& fallback = std::string());
// The COLLADA texture size of the settings: 512 doubled "ColladaExport"/"TextureSize" times (a
// value outside 0 to 3 counts as 0).
unsigned int ColladaTextureSize();
