#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The plotter settings of section "Traceur" (where the plot output reads them) and the paper
// formats the plotter dialog offers: standard formats (records "Format Papier Standard %d", the
// built-in table where one is missing) and custom formats ("Format Papier Personalisé %d").

// A paper format record: "%s;%-7.2f;%-7.2f;%-7.2f;%-7.2f;%d" of name, left, bottom, right, top and
// orientation (0 landscape, 1 portrait), millimetres.
struct PaperFormat
{
    std::string name;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    int32_t orientation = 0;
};

constexpr int32_t kBuiltInPaperFormatCount = 11;
// The built-in standard format numbered 1 to 11.
const PaperFormat& BuiltInPaperFormat(int32_t number);

// out = what text holds before its first ";", text = what follows it; without a ";" out is empty
// and text stays.
void SplitFirstField(std::string& text, std::string& out);
// The fields of a record; missing fields read as empty, so as 0.
PaperFormat ParsePaperFormatRecord(std::string record);
std::string FormatPaperFormatRecord(const PaperFormat& format);

// One row of the format list: the record it stands for.
struct PaperFormatRow
{
    std::string name; // at most 30 characters
    bool custom = false;
    int32_t record = 0; // from 1
};

struct PlotterSettings
{
    float bottom = 0.0f;
    float right = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    uint32_t buffer = 0;
    uint32_t delay = 0;
    std::string port;
    float scale = 1.0f;
    int32_t text = 0;
    int32_t orientation = 0; // 0 landscape, 1 portrait
    int32_t header = 0;      // an HPGL/2 header is sent
    int32_t formatIndex = -1;
};

// The plotter dialog's state: the settings and the rows of its format list.
class PlotterConfiguration
{
public:
    PlotterSettings settings;
    std::vector<PaperFormatRow> rows;

    // The settings from the profile, the chosen format's record applied over the saved limits,
    // and the format list.
    void Load();
    // The limits and orientation of the chosen row when it is a standard format: its record, or
    // the built-in row when the record is empty. Nothing for another row.
    void ApplyStandardFormat();
    // The same for a custom format; an empty record changes nothing.
    void ApplyCustomFormat();
    // The count 11 and the eleven built-in records, when a format is chosen and the profile has no
    // standard formats yet.
    bool WriteDefaultFormats() const;
    // Writes every setting and the chosen row's record with the values shown; false when the
    // profile refused a write.
    bool Store() const;

private:
    const PaperFormatRow* ChosenRow() const;
};
