/*
 * Makes one small, upright still from a video, reading through a RandomReadFile and within limits
 * on bytes read and picture size. grab() plugs a Source into libav, which calls readPacket() and
 * seek() whenever it needs data; nextFrame() then decodes up to the first picture, which is scaled
 * and turned. Source carries the position and the bytes used across all these calls, and Decoding
 * owns the libav objects. The overload for a path opens the file and does the same.
 */
#include "media/VideoPosterFrame.h"

#include "media/FFmpegLibrary.h"
#include "media/VideoInputRules.h"

#include <QTransform>

#include <cmath>

namespace nimbrel::VideoPosterFrame {

namespace {

constexpr int ioBufferSize = 64 * 1024;
constexpr int maxPackets = 1000;

struct Source {
    RandomReadFile& file;
    qint64 maxBytesRead;
    qint64 position = 0;
    // Bytes read in total, not the position: data read again after a seek counts again.
    qint64 read = 0;
};

int readPacket(void* opaque, uint8_t* buffer, int size)
{
    auto& source = *static_cast<Source*>(opaque);
    // A request is cut to what the budget has left. With 1,000 bytes left, a request for 65,536
    // gets 1,000 and the next one fails.
    const qint64 allowed = std::min<qint64>(size, source.maxBytesRead - source.read);
    if (allowed <= 0)
        return AVERROR(EIO);
    const qint64 got = source.file.readAt(source.position, reinterpret_cast<char*>(buffer), allowed);
    if (got < 0)
        return AVERROR(EIO);
    // libav expects the end of the file as AVERROR_EOF and not as a count of 0.
    if (got == 0)
        return AVERROR_EOF;
    source.position += got;
    source.read += got;
    return int(got);
}

int64_t seek(void* opaque, int64_t offset, int whence)
{
    auto& source = *static_cast<Source*>(opaque);
    const qint64 size = source.file.size();
    // AVSEEK_FORCE is a flag added to `whence`, so it is masked out first. AVSEEK_SIZE asks for
    // the size and moves nothing. The other cases just set the position for the next readPacket().
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size >= 0 ? size : AVERROR(ENOSYS);
    case SEEK_SET: source.position = offset; break;
    case SEEK_CUR: source.position += offset; break;
    case SEEK_END:
        if (size < 0)
            return AVERROR(ENOSYS);
        source.position = size + offset;
        break;
    default: return AVERROR(EINVAL);
    }
    return source.position;
}

struct Decoding {
    // Must stay the first member: the packet and frame below are allocated through it, and members
    // are initialised in order of declaration.
    const FFmpegLibrary& ff;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = ff.av_packet_alloc();
    AVFrame* frame = ff.av_frame_alloc();

    ~Decoding()
    {
        ff.av_frame_free(&frame);
        ff.av_packet_free(&packet);
        ff.avcodec_free_context(&decoder);
        // The format goes before `io`, which it reads through. libav may have replaced the buffer
        // given to it, so the one freed is the one `io` holds now.
        ff.avformat_close_input(&format);
        if (io)
            ff.av_freep(&io->buffer);
        ff.avio_context_free(&io);
    }
};

bool nextFrame(Decoding& decoding, int stream)
{
    const FFmpegLibrary& ff = decoding.ff;
    for (int packets = 0; packets < maxPackets; ++packets) {
        const int read = ff.av_read_frame(decoding.format, decoding.packet);
        if (read < 0)
            ff.avcodec_send_packet(decoding.decoder, nullptr); // drain what is buffered
        else if (decoding.packet->stream_index == stream)
            ff.avcodec_send_packet(decoding.decoder, decoding.packet);
        ff.av_packet_unref(decoding.packet);
        // Tried after every packet, also the null one at the end, so a frame held back until the
        // flush is still found. Packets of other streams count towards the limit too.
        if (ff.avcodec_receive_frame(decoding.decoder, decoding.frame) == 0)
            return true;
        if (read < 0)
            return false;
    }
    return false;
}

} // namespace

std::optional<QImage> grab(RandomReadFile& file, int side, qint64 maxBytesRead, qint64 maxDecodedBytes)
{
    const FFmpegLibrary* library = FFmpegLibrary::get();
    if (!library)
        return std::nullopt;
    const FFmpegLibrary& ff = *library;
    // Declared before `decoding`, so it is destroyed after it and outlives the context that points
    // to it.
    Source source {file, maxBytesRead};
    Decoding decoding {ff};
    auto* buffer = static_cast<unsigned char*>(ff.av_malloc(ioBufferSize));
    decoding.io = buffer ? ff.avio_alloc_context(buffer, ioBufferSize, 0, &source, readPacket, nullptr, seek) : nullptr;
    decoding.format = ff.avformat_alloc_context();
    if (!decoding.io || !decoding.format || !decoding.packet || !decoding.frame) {
        // Until the I/O context exists nobody else owns the buffer. Freeing null does nothing.
        if (!decoding.io)
            ff.av_free(buffer);
        return std::nullopt;
    }
    decoding.format->pb = decoding.io;
    // Tells libav that `pb` belongs to the caller, so closing the input leaves it to Decoding.
    decoding.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    video_input::restrict(ff, &options);
    const int opened = ff.avformat_open_input(&decoding.format, nullptr, nullptr, &options);
    ff.av_dict_free(&options);
    if (opened < 0 || ff.avformat_find_stream_info(decoding.format, nullptr) < 0)
        return std::nullopt;

    const AVCodec* codec = nullptr;
    const int stream = ff.av_find_best_stream(decoding.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return std::nullopt;
    const AVCodecParameters* parameters = decoding.format->streams[stream]->codecpar;
    // Four bytes a pixel, counted in 64 bits before the decoder is opened: 1920x1080 needs
    // 8,294,400.
    if (parameters->width <= 0 || parameters->height <= 0
        || qint64(parameters->width) * parameters->height * 4 > maxDecodedBytes)
        return std::nullopt;
    decoding.decoder = ff.avcodec_alloc_context3(codec);
    if (!decoding.decoder || ff.avcodec_parameters_to_context(decoding.decoder, parameters) < 0
        || ff.avcodec_open2(decoding.decoder, codec, nullptr) < 0 || !nextFrame(decoding, stream))
        return std::nullopt;

    const AVFrame& frame = *decoding.frame;
    // The limit was checked against the size the file states, so a frame of any other size is
    // refused.
    if (frame.width != parameters->width || frame.height != parameters->height)
        return std::nullopt;
    // Fits a square of `side` without enlarging: 1920x1080 with a side of 320 gives 320x180. A
    // very flat picture could round to a height of 0, hence the minimum of 1.
    const QSize size = QSize(frame.width, frame.height).scaled(side, side, Qt::KeepAspectRatio).boundedTo(
        QSize(frame.width, frame.height)).expandedTo({1, 1});
    SwsContext* scaler = ff.sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), size.width(),
                                        size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return std::nullopt;
    // swscale writes past the end of its rows: into FFmpeg's padded buffer, then copied.
    AVFrame* scaled = ff.av_frame_alloc();
    scaled->format = AV_PIX_FMT_RGB32;
    scaled->width = size.width();
    scaled->height = size.height();
    const bool converted = ff.av_frame_get_buffer(scaled, 0) == 0
        && ff.sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, scaled->data, scaled->linesize)
            == size.height();
    ff.sws_freeContext(scaler);
    QImage picture;
    // This QImage merely points into the frame's buffer, so the copy has to be made before the
    // frame is freed.
    if (converted)
        picture = QImage(scaled->data[0], size.width(), size.height(), scaled->linesize[0], QImage::Format_RGB32).copy();
    ff.av_frame_free(&scaled);
    if (picture.isNull())
        return std::nullopt;
    // Turning last is cheaper on the small picture, and a quarter turn still fits the square.
    const double turn = video_input::uprightTurn(ff, decoding.format->streams[stream]);
    return turn == 0 ? picture : picture.transformed(QTransform().rotate(turn));
}

std::optional<QImage> grab(const QString& path, int side, qint64 maxBytesRead, qint64 maxDecodedBytes)
{
    const std::unique_ptr<RandomReadFile> file = RandomReadFile::open(path);
    if (!file)
        return std::nullopt;
    return grab(*file, side, maxBytesRead, maxDecodedBytes);
}

} // namespace nimbrel::VideoPosterFrame
