/*
 * Encodes window pictures into a movie file through FFmpeg. OpenMovie sets up the container,
 * codec, scaler and one reusable frame in an Encoder and hands it to _encoder only when all of
 * that worked, so a non-null _encoder means that WriteFrame can run. WriteFrame converts a
 * bottom-up BGR picture and sends it through Encode to the codec and the container; Close drains
 * the codec, writes the trailer and renames the ".part" file to the wanted name. Reopening or
 * destroying the writer before Close discards the movie.
 */
#include <Jov3DViews/AviMovieWriter.h>

#include <QWidget>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

struct AviMovieWriter::Encoder
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::string temporary;
    bool headerWritten = false;
    // Set by Close once the rename has worked; until then the destructor deletes the temporary
    // file.
    bool finished = false;

    // An unfinished movie leaves no file behind.
    ~Encoder()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The I/O handle goes first, while the context still holds it, and before the file is
        // removed. Close may have closed it already, which leaves pb null. The stream belongs to
        // the context and is freed with it.
        if (format != nullptr)
        {
            if (format->pb != nullptr)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
        if (!finished && !temporary.empty())
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
    }

    // Sends frame (null to flush) and writes every packet it yields; 0 or a negative code.
    int Encode(AVFrame* input)
    {
        int result = avcodec_send_frame(codec, input);
        if (result < 0)
            return result;
        while ((result = avcodec_receive_packet(codec, packet)) >= 0)
        {
            // The codec counts in frames, but the container may have chosen another time base when
            // the header was written: at 25 frames a second, time 5 becomes 200 in a 1/1000 base.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet);
            if (result < 0)
                return result;
        }
        // EAGAIN means that the codec wants more input before it yields a packet, EOF that a flush
        // has drained it; both are normal ends of the loop.
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    }
};

namespace
{
std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

AviMovieWriter::AviMovieWriter() = default;

AviMovieWriter::~AviMovieWriter() = default;

// Rounds both sides down to multiples of 4 and computes the picture's bytes with rows padded to 4
// bytes: 642 x 483 becomes 640 x 480, with 1920 bytes a row and 921600 in all. Call it before
// OpenMovie, as the scaler and the frame keep the size they were made with while WriteFrame reads
// these fields.
void AviMovieWriter::SetFrameFormat(int width, int height)
{
    _width = std::max(0, width) / 4 * 4;
    _height = std::max(0, height) / 4 * 4;
    _imageSize = static_cast<uint32_t>(((_width * 24 + 31) / 32) * 4 * _height);
}

void AviMovieWriter::SetFrameFormatFromWindow(const QWidget& view) { SetFrameFormat(view.width(), view.height()); }

// Ignores the case of the name only, so dotted must be in lower case: "a.AVI" matches ".avi".
bool AviMovieWriter::HasExtension(const std::string& name, const std::string& dotted)
{
    std::string extension = std::filesystem::path(name).extension().string();
    if (extension.size() != dotted.size())
        return false;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == dotted;
}

bool AviMovieWriter::HasAviExtension(const std::string& name) { return HasExtension(name, ".avi"); }

void AviMovieWriter::EnsureExtension(const std::string& dotted)
{
    // Appends and never replaces: "clip.v2" becomes "clip.v2.avi".
    if (!HasExtension(_fileName, dotted))
        _fileName += dotted;
}

void AviMovieWriter::EnsureAviExtension() { EnsureExtension(".avi"); }

bool AviMovieWriter::IsOpen() const { return _encoder != nullptr; }

// Returns 0 when the movie is open, a negative FFmpeg code on failure and 1 when no codec is
// named; in that last case _lastError stays "Ok". On each early return the local Encoder cleans up
// what was made so far.
int AviMovieWriter::OpenMovie()
{
    _lastError = "Ok";
    _encoder.reset();
    if (_codecName.empty())
        return 1;
    auto encoder = std::make_unique<Encoder>();
    encoder->temporary = _fileName + ".part";
    // The container is given by name because the ".part" ending does not tell it.
    int result =
        avformat_alloc_output_context2(&encoder->format, nullptr, _containerName.c_str(), encoder->temporary.c_str());
    if (result >= 0)
        result = avio_open(&encoder->format->pb, encoder->temporary.c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
    {
        char text[512];
        std::snprintf(text, sizeof text, "AVI Engine failed to initialize. Check filename %s.", _fileName.c_str());
        _lastError = text + ErrorText(result);
        return result;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name(_codecName.c_str());
    if (codec == nullptr || codec->type != AVMEDIA_TYPE_VIDEO)
    {
        _lastError = "AVI Compressed Stream creation failed. A suitable compressor cannot be found.";
        return AVERROR_ENCODER_NOT_FOUND;
    }
    encoder->stream = avformat_new_stream(encoder->format, nullptr);
    encoder->codec = avcodec_alloc_context3(codec);
    if (encoder->stream == nullptr || encoder->codec == nullptr || _width < 4 || _height < 4 || _frameRate < 1)
    {
        _lastError = "AVI Stream creation failed. Check Bitmap info.";
        return AVERROR(EINVAL);
    }
    AVCodecContext* c = encoder->codec;
    c->width = _width;
    c->height = _height;
    // One tick is one frame, so WriteFrame can use the frame counter as the time stamp.
    c->time_base = AVRational{1, _frameRate};
    c->framerate = AVRational{_frameRate, 1};
    c->gop_size = 12;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    if (codec->pix_fmts != nullptr)
    {
        // The codec's first format is the fallback; the first 4:2:0 format in its list, if there
        // is one, replaces it.
        c->pix_fmt = codec->pix_fmts[0];
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            if (*f == AV_PIX_FMT_YUVJ420P || *f == AV_PIX_FMT_YUV420P)
            {
                c->pix_fmt = *f;
                break;
            }
    }
    // Containers that keep the codec headers in their own header need this flag, and it only works
    // when set before avcodec_open2.
    if (encoder->format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = avcodec_open2(c, codec, nullptr);
    if (result < 0)
    {
        _lastError = "AVI Compressed Stream creation failed.Compression is not supported for this type of data. "
                     "This error might be returned if you try to compress data that is not audio or video.";
        return result;
    }
    encoder->stream->time_base = c->time_base;
    encoder->stream->avg_frame_rate = c->framerate;
    // Copied after the codec is opened, since opening fills in the extra data that the container
    // header needs.
    result = avcodec_parameters_from_context(encoder->stream->codecpar, c);
    if (result >= 0)
        result = avformat_write_header(encoder->format, nullptr);
    if (result < 0)
    {
        _lastError = "AVI Compressed Stream format setting failed.";
        return result;
    }
    encoder->headerWritten = true;
    encoder->frame = av_frame_alloc();
    encoder->packet = av_packet_alloc();
    // Source and target have the same size: only the pixel format changes.
    encoder->scaler = sws_getContext(_width, _height, AV_PIX_FMT_BGR24, _width, _height, c->pix_fmt, SWS_BICUBIC,
                                     nullptr, nullptr, nullptr);
    if (encoder->frame == nullptr || encoder->packet == nullptr || encoder->scaler == nullptr)
    {
        _lastError = "AVI Compressed Stream creation failed. There is not enough memory to complete the operation.";
        return AVERROR(ENOMEM);
    }
    encoder->frame->format = c->pix_fmt;
    encoder->frame->width = _width;
    encoder->frame->height = _height;
    result = av_frame_get_buffer(encoder->frame, 0);
    if (result < 0)
    {
        _lastError = "AVI Compressed Stream creation failed. There is not enough memory to complete the operation.";
        return result;
    }
    _frameCounter = 0;
    _encoder = std::move(encoder);
    return 0;
}

bool AviMovieWriter::WriteFrame(const unsigned char* frame)
{
    if (_encoder == nullptr || frame == nullptr)
        return false;
    // The codec may still hold the previous picture's buffer; this gives the frame a buffer of its
    // own before it is overwritten.
    int result = av_frame_make_writable(_encoder->frame);
    if (result >= 0)
    {
        // Rows bottom to top: start at the last row and step backwards.
        const int stride = static_cast<int>(_imageSize / static_cast<uint32_t>(_height));
        // With 480 rows of 1920 bytes the last row starts at 1920 * 479 = 919680, and the negative
        // stride walks back to the first.
        const uint8_t* source[1] = {frame + static_cast<size_t>(stride) * (_height - 1)};
        const int strides[1] = {-stride};
        sws_scale(_encoder->scaler, source, strides, 0, _height, _encoder->frame->data, _encoder->frame->linesize);
        _encoder->frame->pts = _frameCounter;
        result = _encoder->Encode(_encoder->frame);
    }
    if (result < 0)
    {
        _lastError = "AVI frame could not be written: " + ErrorText(result);
        return false;
    }
    // Counted only after success, so a failed frame leaves no gap in the time stamps.
    ++_frameCounter;
    return true;
}

bool AviMovieWriter::Close()
{
    if (_encoder == nullptr)
        return false;
    // The codec may be holding back frames; they must be written before the trailer.
    int result = _encoder->Encode(nullptr);
    if (result >= 0)
        result = av_write_trailer(_encoder->format);
    // The file is closed before the rename so that buffered data is on its way to disk and a write
    // error still counts as a failure.
    if (result >= 0)
        result = avio_closep(&_encoder->format->pb);
    std::error_code error;
    if (result >= 0)
        std::filesystem::rename(_encoder->temporary, _fileName, error);
    _encoder->finished = result >= 0 && !error;
    // The writer is closed whatever the result; after a failure this also deletes the temporary
    // file.
    _encoder.reset();
    if (result < 0 || error)
    {
        _lastError = result < 0 ? "AVI file could not be finished: " + ErrorText(result) : error.message();
        return false;
    }
    return true;
}
