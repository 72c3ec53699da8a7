#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

// Writes an AVI movie, one 24-bit bottom-up frame (blue, green, red) at a time. The codec is
// chosen by name (an FFmpeg encoder, "mjpeg" at construction); an empty name is a cancelled
// choice.
class AviMovieWriter
{
public:
    AviMovieWriter();
    ~AviMovieWriter();
    AviMovieWriter(const AviMovieWriter&) = delete;
    AviMovieWriter& operator=(const AviMovieWriter&) = delete;

    // The frame: the view's client size rounded down to multiples of 4, 24 bits per pixel.
    void SetFrameFormatFromWindow(const QWidget& view);
    void SetFrameFormat(int width, int height);
    // Appends ".avi" unless the name already ends in it, ignoring case.
    void EnsureAviExtension();
    static bool HasAviExtension(const std::string& name);
    // The same for any extension given with its dot, in lower case (".wmv").
    void EnsureExtension(const std::string& dotted);
    static bool HasExtension(const std::string& name, const std::string& dotted);

    // 0 on success; 1 when no codec was chosen; a negative code with GetLastErrorText otherwise.
    int OpenMovie();
    // One frame of GetImageSize bytes; false, with the error text, when it cannot be written.
    bool WriteFrame(const unsigned char* frame);
    // Flushes the encoder and finishes the file; false when that fails.
    bool Close();
    bool IsOpen() const;

    void SetFileName(const std::string& name) { _fileName = name; }
    const std::string& GetFileName() const { return _fileName; }
    void SetFrameRate(int rate) { _frameRate = rate; }
    int GetFrameRate() const { return _frameRate; }
    void SetCodecName(const std::string& codec) { _codecName = codec; }
    // The FFmpeg muxer of the file: "avi" at construction, "asf" for a Windows Media file.
    void SetContainerName(const std::string& container) { _containerName = container; }
    const std::string& GetContainerName() const { return _containerName; }
    const std::string& GetCodecName() const { return _codecName; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    uint32_t GetImageSize() const { return _imageSize; }
    const std::string& GetLastErrorText() const { return _lastError; }
    long GetFrameCounter() const { return _frameCounter; }

private:
    struct Encoder;

    std::string _fileName = "Untitled.avi";
    int _frameRate = 30;
    std::string _codecName = "mjpeg";
    std::string _containerName = "avi";
    int _width = 0;
    int _height = 0;
    uint32_t _imageSize = 0;
    std::string _lastError;
    long _frameCounter = 0;
    std::unique_ptr<Encoder> _encoder;
};
