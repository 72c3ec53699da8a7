#pragma once

#include <SafeSave/SafeSaveFile.h>

#include <dl_writer_ascii.h>

#include <string>

namespace JovTools
{
// dxflib's ASCII writer over a checked file: the group codes and values dxflib's writer would
// put in its own stream go, with the same layout, to a SafeSaveFile, so that a failed write is
// seen (dxflib's own stream only reports a failed open) and the target is replaced only by a
// complete file. Values keep "." as decimal mark under any locale.
class DxfFileWriter : public DL_WriterA
{
public:
    explicit DxfFileWriter(DL_Codes::version version);

    bool Open(const std::string& target);
    // Writes what is left and renames the file over the target; false when any write failed.
    bool Commit();
    const std::string& GetError() const { return m_file.GetError(); }

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

private:
    void Line(int gc, const char* value, std::size_t size) const;

    // dxflib's writing calls are const; the file behind them is not.
    mutable SafeSave::SafeSaveFile m_file;
    mutable std::string m_buffer;
};
} // namespace JovTools
