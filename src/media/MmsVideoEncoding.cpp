/*
 * Measures a clip, re-encodes it as an MP4 with H.264 video and AAC sound, and takes a still from
 * a video. The Clip that probe() fills in gives encode() its size and turn, so probe() comes
 * first. In encode() one loop reads packets, the Decoders make frames of them, and lambdas scale,
 * turn or resample these and hand them through Output::drain() to the muxer. The small structs
 * free their libav contexts on every return; the loop's packet, frames and scaler go through
 * release().
 */
#include "media/MmsVideoEncoding.h"

#include "media/FFmpegLibrary.h"
#include "media/VideoInputRules.h"

#include <QFile>

#include <cmath>
#include <vector>

namespace nimbrel::mms::video {

namespace {

constexpr int audioBitrate = 48'000;
constexpr int longestMs = int(longest.count());
constexpr int maxPackets = 200'000;

// libav calls this while it waits on input, and a result other than 0 makes the waiting call give
// up with an error. The flag behind `opaque` must outlive the format context.
int interrupted(void* opaque)
{
    return static_cast<const std::atomic_bool*>(opaque)->load() ? 1 : 0;
}

// An input opened under the whitelists, its cancel heard inside libav's waits.
struct Input {
    const FFmpegLibrary& ff;
    AVFormatContext* format = nullptr;
    ~Input() { ff.avformat_close_input(&format); }

    bool open(const QString& path, const std::atomic_bool* cancel)
    {
        format = ff.avformat_alloc_context();
        if (!format)
            return false;
        // The callback has to be in place before the open, which can itself wait. Without a cancel
        // flag it stays unset, so interrupted() is not called with a null pointer.
        if (cancel)
            format->interrupt_callback = {interrupted, const_cast<std::atomic_bool*>(cancel)};
        AVDictionary* options = nullptr;
        video_input::restrict(ff, &options);
        const QByteArray name = QFile::encodeName(path);
        // On failure libav frees the context and sets `format` to null, which the destructor's
        // close accepts. On success `options` holds the entries nobody used, so it is freed either
        // way.
        const int opened = ff.avformat_open_input(&format, name.constData(), nullptr, &options);
        ff.av_dict_free(&options);
        return opened >= 0 && ff.avformat_find_stream_info(format, nullptr) >= 0;
    }
};

struct Decoder {
    const FFmpegLibrary& ff;
    AVCodecContext* context = nullptr;
    int stream = -1;
    ~Decoder() { ff.avcodec_free_context(&context); }

    bool open(AVFormatContext* format, AVMediaType type)
    {
        const AVCodec* codec = nullptr;
        // `codec` receives the decoder for the chosen stream. `stream` may be set even when a
        // later step here fails, so callers go by the returned bool and not by the index.
        stream = ff.av_find_best_stream(format, type, -1, -1, &codec, 0);
        if (stream < 0 || !codec)
            return false;
        context = ff.avcodec_alloc_context3(codec);
        return context && ff.avcodec_parameters_to_context(context, format->streams[stream]->codecpar) >= 0 &&
               ff.avcodec_open2(context, codec, nullptr) >= 0;
    }
};

// A quarter turn count, 0 to 3, clockwise.
int quarterTurns(double degrees)
{
    // The remainder keeps its sign in C++, so a negative turn is lifted by 4: -90 gives -1 and
    // then 3, the same as 270, while 450 gives 5 and then 1.
    const int turns = int(std::lround(degrees / 90.0)) % 4;
    return turns < 0 ? turns + 4 : turns;
}

// The even size that fits the box, upright, never larger than the clip.
QSize outputSize(const Clip& clip, const Encoding& encoding)
{
    QSize upright(clip.width, clip.height);
    if (quarterTurns(clip.turn) % 2 == 1)
        upright.transpose();
    // The box turns with the picture, so portrait clips get the same room as landscape ones. A
    // 1920x1080 clip with a turn of 90 stands 1080x1920; a 640x480 box becomes 480x640 and the
    // result is 360x640.
    QSize box(encoding.maxWidth, encoding.maxHeight);
    if (upright.height() > upright.width())
        box.transpose();
    QSize size = upright.width() > box.width() || upright.height() > box.height() ? upright.scaled(box, Qt::KeepAspectRatio)
                                                                                   : upright;
    // YUV 4:2:0 keeps one colour sample for two pixels each way, so both sides must be even.
    // Clearing the lowest bit rounds down, 361 to 360, and the floor of 2 keeps a very thin
    // picture from reaching 0.
    size.setWidth(std::max(2, size.width() & ~1));
    size.setHeight(std::max(2, size.height() & ~1));
    return size;
}

// Copies one plane turned clockwise by `turns` quarters.
void turnPlane(const uint8_t* from, int fromStride, int width, int height, uint8_t* to, int toStride, int turns)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int tx = x, ty = y;
            // `width` and `height` are those of the source; for 1 and 3 the target must be
            // `height` wide and `width` tall. With a 3x2 plane and one turn, the top left pixel
            // (0,0) lands at (1,0), the top right of a 2x3 plane.
            switch (turns) {
            case 1: tx = height - 1 - y; ty = x; break;
            case 2: tx = width - 1 - x; ty = height - 1 - y; break;
            case 3: tx = y; ty = width - 1 - x; break;
            default: break;
            }
            // Rows are stepped by stride and not by width, since libav may pad them.
            to[ty * toStride + tx] = from[y * fromStride + x];
        }
    }
}

struct Output {
    const FFmpegLibrary& ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    ~Output()
    {
        ff.avcodec_free_context(&video);
        ff.avcodec_free_context(&audio);
        // Freeing the format context does not close its file, so that comes first. Once encode()
        // has closed the file itself, `pb` is null and this is skipped.
        if (format && format->pb)
            ff.avio_closep(&format->pb);
        ff.avformat_free_context(format);
    }

    // Writes out every packet the encoder has ready. It is called after each frame sent, and once
    // more after the null frame that ends a track.
    bool drain(AVCodecContext* encoder, AVStream* stream, AVPacket* packet)
    {
        while (true) {
            const int got = ff.avcodec_receive_packet(encoder, packet);
            // EAGAIN means the encoder wants another frame first, EOF that it has been flushed and
            // is empty. Both are a normal end here.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return false;
            // The muxer may change a stream's time base when the header is written, so timestamps
            // are converted from the encoder's units for each packet.
            ff.av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            if (ff.av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

// Audio resampled to the encoder's planar floats and handed on in its frame size.
struct AudioPath {
    const FFmpegLibrary& ff;
    SwrContext* resampler = nullptr;
    // One buffer per channel, all of equal length: samples that are resampled but do not yet fill
    // an encoder frame.
    std::vector<std::vector<float>> pending;
    // Samples per channel already sent, which is also the timestamp of the next audio frame.
    qint64 samplesOut = 0;
    ~AudioPath() { ff.swr_free(&resampler); }
};

} // namespace

std::variant<Clip, Error> probe(const QString& path, const std::atomic_bool& cancel)
{
    const FFmpegLibrary* library = FFmpegLibrary::get();
    if (!library)
        return Error::transcodeFailed;
    const FFmpegLibrary& ff = *library;
    Input input {ff};
    // A cancel makes the open fail like a bad file does, so the flag decides which of the two is
    // reported.
    if (!input.open(path, &cancel))
        return cancel.load() ? Error::cancelled : Error::notAVideo;
    const AVCodec* codec = nullptr;
    const int stream = ff.av_find_best_stream(input.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return Error::notAVideo;
    const AVCodecParameters* parameters = input.format->streams[stream]->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > 8192 || parameters->height > 8192)
        return Error::notAVideo;
    // The container's duration is in microseconds. Without a known, positive one the clip cannot
    // be held against `longest`, so it is refused.
    const int64_t duration = input.format->duration;
    if (duration == AV_NOPTS_VALUE || duration <= 0)
        return Error::notAVideo;
    Clip clip;
    clip.duration = std::chrono::microseconds(duration);
    clip.width = parameters->width;
    clip.height = parameters->height;
    clip.turn = video_input::uprightTurn(ff, input.format->streams[stream]);
    if (clip.duration > longest)
        return Error::tooLong;
    return clip;
}

std::variant<qint64, Error> encode(const QString& path, const Clip& clip, const Encoding& encoding, const QString& output,
                                   const std::atomic_bool& cancel)
{
    const FFmpegLibrary* library = FFmpegLibrary::get();
    if (!library)
        return Error::transcodeFailed;
    const FFmpegLibrary& ff = *library;
    // Reads the flag at the moment of failure, so a call cut short by the interrupt callback is
    // reported as cancelled.
    const auto failed = [&cancel] { return cancel.load() ? Error::cancelled : Error::transcodeFailed; };
    Input input {ff};
    if (!input.open(path, &cancel))
        return failed();
    Decoder videoIn {ff};
    if (!videoIn.open(input.format, AVMEDIA_TYPE_VIDEO))
        return Error::transcodeFailed;
    Decoder audioIn {ff};
    // A clip with no sound, or none that can be decoded, is still encoded, just silently. From
    // here on `hasAudio` guards every use of the audio parts.
    const bool hasAudio = audioIn.open(input.format, AVMEDIA_TYPE_AUDIO);

    Output out {ff};
    const QByteArray outputName = QFile::encodeName(output);
    if (ff.avformat_alloc_output_context2(&out.format, nullptr, "mp4", outputName.constData()) < 0 || !out.format)
        return Error::transcodeFailed;
    const AVCodec* h264 = ff.avcodec_find_encoder_by_name("libx264");
    if (!h264)
        return Error::transcodeFailed;
    const QSize size = outputSize(clip, encoding);
    AVStream* inVideo = input.format->streams[videoIn.stream];
    AVRational rate = ff.av_guess_frame_rate(input.format, inVideo, nullptr);
    // An unknown rate or one above 60 falls back to 30. A rate of 30000/1001 is kept as it is.
    if (rate.num <= 0 || rate.den <= 0 || double(rate.num) / rate.den > 60)
        rate = {30, 1};
    out.video = ff.avcodec_alloc_context3(h264);
    out.videoStream = ff.avformat_new_stream(out.format, nullptr);
    if (!out.video || !out.videoStream)
        return Error::transcodeFailed;
    out.video->width = size.width();
    out.video->height = size.height();
    out.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame slot, so timestamps count frames at the output rate.
    out.video->time_base = {rate.den, rate.num};
    out.video->framerate = rate;
    // A key frame at least about every two seconds: 2 * 30000 / 1001 gives 59 frames.
    out.video->gop_size = 2 * rate.num / std::max(1, rate.den);
    // MP4 keeps the codec headers in the file's header and not in the stream. The flag must be set
    // before the encoder is opened to have an effect.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* x264 = nullptr;
    ff.av_dict_set(&x264, "preset", "veryfast", 0);
    ff.av_dict_set(&x264, "profile", "baseline", 0);
    // With a bitrate given, average and peak are the same and the buffer holds one second of it,
    // which keeps the file's size close to bitrate times duration. Otherwise a constant quality is
    // asked for and the size follows the content.
    if (encoding.videoBitrate) {
        out.video->bit_rate = *encoding.videoBitrate;
        out.video->rc_max_rate = *encoding.videoBitrate;
        out.video->rc_buffer_size = int(*encoding.videoBitrate);
    } else {
        ff.av_dict_set(&x264, "crf", "26", 0);
    }
    const int videoOpened = ff.avcodec_open2(out.video, h264, &x264);
    ff.av_dict_free(&x264);
    if (videoOpened < 0 || ff.avcodec_parameters_from_context(out.videoStream->codecpar, out.video) < 0)
        return Error::transcodeFailed;
    out.videoStream->time_base = out.video->time_base;

    AudioPath audio {ff};
    if (hasAudio) {
        const AVCodec* aac = ff.avcodec_find_encoder_by_name("aac");
        out.audio = aac ? ff.avcodec_alloc_context3(aac) : nullptr;
        out.audioStream = out.audio ? ff.avformat_new_stream(out.format, nullptr) : nullptr;
        // Unlike a source without usable sound, a missing AAC encoder fails the whole encoding.
        if (!out.audioStream)
            return Error::transcodeFailed;
        const AVCodecContext& in = *audioIn.context;
        out.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        // Rates up to 48,000 are kept and others become 44,100, so 32,000 stays and 96,000
        // changes. Channels are held to one or two in the same way: six become two.
        out.audio->sample_rate = in.sample_rate > 0 && in.sample_rate <= 48'000 ? in.sample_rate : 44'100;
        ff.av_channel_layout_default(&out.audio->ch_layout, std::clamp(in.ch_layout.nb_channels, 1, 2));
        out.audio->bit_rate = audioBitrate;
        out.audio->time_base = {1, out.audio->sample_rate};
        if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
            out.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The encoder is opened first because that sets its frame size and the parameters copied
        // to the stream. The resampler takes the output's layout, format and rate before the
        // input's.
        if (ff.avcodec_open2(out.audio, aac, nullptr) < 0 ||
            ff.avcodec_parameters_from_context(out.audioStream->codecpar, out.audio) < 0 ||
            ff.swr_alloc_set_opts2(&audio.resampler, &out.audio->ch_layout, out.audio->sample_fmt, out.audio->sample_rate,
                                   &audioIn.context->ch_layout, in.sample_fmt, in.sample_rate, 0, nullptr) < 0 ||
            ff.swr_init(audio.resampler) < 0)
            return Error::transcodeFailed;
        out.audioStream->time_base = out.audio->time_base;
        audio.pending.resize(size_t(out.audio->ch_layout.nb_channels));
    }

    // This creates the output file, so the failures above leave none behind. It must be open
    // before the header is written.
    if (ff.avio_open2(&out.format->pb, outputName.constData(), AVIO_FLAG_WRITE, &out.format->interrupt_callback,
                      nullptr) < 0)
        return failed();
    AVDictionary* muxing = nullptr;
    ff.av_dict_set(&muxing, "movflags", "+faststart", 0); // the index first, so the phone plays it as it arrives
    const int headed = ff.avformat_write_header(out.format, &muxing);
    ff.av_dict_free(&muxing);
    if (headed < 0)
        return Error::transcodeFailed;

    // Scaling comes before turning, so for a quarter turn the scaler aims at the swapped size. For
    // a 360x640 output it makes 640x360, which turnPlane() then stands up.
    const int turns = quarterTurns(clip.turn);
    QSize scaled = size;
    if (turns % 2 == 1)
        scaled.transpose();
    AVPacket* packet = ff.av_packet_alloc();
    AVFrame* frame = ff.av_frame_alloc();
    AVFrame* picture = ff.av_frame_alloc();
    AVFrame* upright = ff.av_frame_alloc();
    SwsContext* scaler = nullptr;
    // These have no owning struct, so every return from here to the end of the loop's work has to
    // call this first. Null pointers are fine.
    const auto release = [&] {
        ff.sws_freeContext(scaler);
        ff.av_frame_free(&upright);
        ff.av_frame_free(&picture);
        ff.av_frame_free(&frame);
        ff.av_packet_free(&packet);
    };
    if (!packet || !frame || !picture || !upright) {
        release();
        return Error::transcodeFailed;
    }
    for (AVFrame* target : {picture, upright}) {
        target->format = AV_PIX_FMT_YUV420P;
        target->width = target == picture ? scaled.width() : size.width();
        target->height = target == picture ? scaled.height() : size.height();
        if (ff.av_frame_get_buffer(target, 0) < 0) {
            release();
            return Error::transcodeFailed;
        }
    }

    // What is returned when `ok` ends up false. Of the steps below, only a cancel changes it.
    Error outcome = Error::transcodeFailed;
    bool ok = true;
    bool videoDone = false;
    // Without sound the audio counts as finished from the start, so the loop can end on the video
    // alone.
    bool audioDone = !hasAudio;
    int framesOut = 0;
    // Starts below slot 0, so that a first frame at 0 is accepted and one before the start is
    // dropped.
    int64_t lastPts = -1;
    const AVRational millis {1, 1000};
    const int64_t videoStart = inVideo->start_time == AV_NOPTS_VALUE ? 0 : inVideo->start_time;

    const auto encodePicture = [&](const AVFrame& decoded) {
        // Times are taken from the stream's own start, so the output begins at 0. With a start of
        // 3000 in units of 1/90000, a frame at 6000 is 3000 in, which is slot 1 at 30 frames a
        // second. A frame without a timestamp counts as the start.
        const int64_t at = (decoded.best_effort_timestamp == AV_NOPTS_VALUE ? videoStart : decoded.best_effort_timestamp) -
                           videoStart;
        if (ff.av_rescale_q(at, inVideo->time_base, millis) >= longestMs || framesOut >= maxFrames) {
            videoDone = true;
            return;
        }
        // Above the output's rate, a frame whose slot is taken is dropped:
        // pushed onto a later slot, it would stretch the clip past its sound.
        const int64_t pts = ff.av_rescale_q(at, inVideo->time_base, out.video->time_base);
        // With 120 frames a second written at 30, frame 0 takes slot 0, frame 1 rounds to 0 and is
        // dropped, frame 2 rounds up to slot 1, and frames 3 to 5 are dropped. Slower input leaves
        // gaps and keeps its timing.
        if (pts <= lastPts)
            return;
        if (!scaler)
            scaler = ff.sws_getContext(decoded.width, decoded.height, AVPixelFormat(decoded.format), scaled.width(),
                                       scaled.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // Each picture gets its own buffer, because the encoder may hold a reference to it after
        // the send. Freeing `sent` below gives up just this side's reference.
        AVFrame* sent = ff.av_frame_alloc();
        sent->format = AV_PIX_FMT_YUV420P;
        sent->width = size.width();
        sent->height = size.height();
        if (!scaler || ff.av_frame_get_buffer(sent, 0) < 0) {
            ff.av_frame_free(&sent);
            ok = false;
            return;
        }
        AVFrame* target = turns == 0 ? sent : picture;
        ff.sws_scale(scaler, decoded.data, decoded.linesize, 0, decoded.height, target->data, target->linesize);
        if (turns != 0) {
            for (int plane = 0; plane < 3; ++plane) {
                // The two colour planes are half as wide and half as tall. The sizes are even, so
                // the halving is exact.
                const int shift = plane == 0 ? 0 : 1;
                turnPlane(picture->data[plane], picture->linesize[plane], scaled.width() >> shift,
                          scaled.height() >> shift, sent->data[plane], sent->linesize[plane], turns);
            }
        }
        lastPts = pts;
        sent->pts = pts;
        ok = ff.avcodec_send_frame(out.video, sent) >= 0 && out.drain(out.video, out.videoStream, packet);
        ff.av_frame_free(&sent);
        ++framesOut;
    };

    // Takes `samples` from the front of every channel, so each must hold at least that many. Both
    // callers check the first channel, and the channels grow and shrink together.
    const auto sendAudio = [&](qsizetype samples) {
        AVFrame* sent = ff.av_frame_alloc();
        sent->format = out.audio->sample_fmt;
        sent->nb_samples = int(samples);
        sent->sample_rate = out.audio->sample_rate;
        ff.av_channel_layout_copy(&sent->ch_layout, &out.audio->ch_layout);
        if (ff.av_frame_get_buffer(sent, 0) < 0) {
            ff.av_frame_free(&sent);
            ok = false;
            return;
        }
        for (size_t channel = 0; channel < audio.pending.size(); ++channel) {
            auto& buffered = audio.pending[channel];
            std::copy_n(buffered.begin(), samples, reinterpret_cast<float*>(sent->data[channel]));
            buffered.erase(buffered.begin(), buffered.begin() + samples);
        }
        // The encoder's time base is one sample, so the running count serves as the timestamp.
        sent->pts = audio.samplesOut;
        audio.samplesOut += samples;
        ok = ff.avcodec_send_frame(out.audio, sent) >= 0 && out.drain(out.audio, out.audioStream, packet);
        ff.av_frame_free(&sent);
    };
    // The limit in samples per channel: 10,000 ms at 48,000 a second would be 480,000. It is
    // tested after a whole frame is sent, so the sound may run over by less than one frame.
    const qint64 audioLimit = qint64(out.audio ? out.audio->sample_rate : 0) * longestMs / 1000;

    const auto encodeSound = [&](const AVFrame* decoded) {
        const int frameSize = out.audio->frame_size > 0 ? out.audio->frame_size : 1024;
        // Samples expected after resampling, plus 256 for those the resampler held back earlier.
        // 1024 samples going from 96,000 to 44,100 give 470 + 256 = 726. What does not fit stays
        // buffered in the resampler.
        const int room = decoded ? int(qint64(decoded->nb_samples) * out.audio->sample_rate /
                                       std::max(1, audioIn.context->sample_rate)) + 256
                                 : 4096;
        std::vector<std::vector<float>> converted(audio.pending.size(), std::vector<float>(size_t(room)));
        std::vector<uint8_t*> planes;
        for (auto& channel : converted)
            planes.push_back(reinterpret_cast<uint8_t*>(channel.data()));
        const int got = ff.swr_convert(audio.resampler, planes.data(), room,
                                       decoded ? const_cast<const uint8_t**>(decoded->extended_data) : nullptr,
                                       decoded ? decoded->nb_samples : 0);
        if (got < 0) {
            ok = false;
            return;
        }
        // Just the first `got` samples are valid; the rest of `converted` is spare room.
        for (size_t channel = 0; channel < converted.size(); ++channel)
            audio.pending[channel].insert(audio.pending[channel].end(), converted[channel].begin(),
                                          converted[channel].begin() + got);
        // The encoder wants full frames until the last one. With 1500 samples pending and a frame
        // size of 1024, one frame goes out and 476 wait for more.
        while (ok && !audioDone && qsizetype(audio.pending[0].size()) >= frameSize) {
            sendAudio(frameSize);
            audioDone = audio.samplesOut >= audioLimit;
        }
    };

    const auto receive = [&](Decoder& decoder, bool isVideo) {
        // Any result but 0 ends the loop, whether the decoder wants input, is empty or met an
        // error; none of these fails the encoding. Frames of a finished track are still taken out
        // and dropped.
        while (ok && ff.avcodec_receive_frame(decoder.context, frame) == 0) {
            if (isVideo && !videoDone)
                encodePicture(*frame);
            else if (!isVideo && !audioDone)
                encodeSound(frame);
            ff.av_frame_unref(frame);
        }
    };

    // However long the container claims to be, the output stops at 30 s.
    for (int packets = 0; ok && !(videoDone && audioDone); ++packets) {
        // Bounds the work on a file whose packets never finish the tracks. `ok` stays true, so
        // what has been encoded is still completed.
        if (packets >= maxPackets)
            break;
        if (cancel.load()) {
            ok = false;
            outcome = Error::cancelled;
            break;
        }
        const int read = ff.av_read_frame(input.format, packet);
        if (read < 0) {
            // A read cut short by the cancel looks like the end of the file, so the flag is
            // checked before the end is believed.
            if (cancel.load()) {
                ok = false;
                outcome = Error::cancelled;
                break;
            }
            // A null packet tells a decoder that no more will come, and receive() then collects
            // the frames it was holding back.
            ff.avcodec_send_packet(videoIn.context, nullptr);
            receive(videoIn, true);
            if (hasAudio) {
                ff.avcodec_send_packet(audioIn.context, nullptr);
                receive(audioIn, false);
            }
            break;
        }
        if (packet->stream_index == videoIn.stream && !videoDone) {
            // The decoder keeps its own reference to the data, which matters because drain()
            // reuses this same `packet` while receive() runs. A packet the decoder refuses is
            // skipped.
            if (ff.avcodec_send_packet(videoIn.context, packet) >= 0)
                receive(videoIn, true);
        } else if (hasAudio && packet->stream_index == audioIn.stream && !audioDone) {
            if (ff.avcodec_send_packet(audioIn.context, packet) >= 0)
                receive(audioIn, false);
        }
        ff.av_packet_unref(packet);
    }
    // The last, shorter audio frame. No full frame may follow it, so it waits until the loop is
    // over.
    if (ok && hasAudio && !audioDone && !audio.pending.empty() && !audio.pending[0].empty())
        sendAudio(qsizetype(audio.pending[0].size()));
    // A null frame makes the encoder give up the pictures it still holds. Both tracks must be
    // flushed before the trailer completes the index.
    if (ok)
        ok = ff.avcodec_send_frame(out.video, nullptr) >= 0 && out.drain(out.video, out.videoStream, packet);
    if (ok && out.audio)
        ok = ff.avcodec_send_frame(out.audio, nullptr) >= 0 && out.drain(out.audio, out.audioStream, packet);
    // A file without a single picture counts as a failure, even if its sound was encoded.
    ok = ok && framesOut > 0 && ff.av_write_trailer(out.format) >= 0;
    release();
    if (!ok)
        return outcome;
    // Closing writes out what is still buffered, so the size read next is the final one.
    ff.avio_closep(&out.format->pb);
    const qint64 length = QFile(output).size();
    if (length <= 0)
        return Error::transcodeFailed;
    return length;
}

QImage firstFrame(const QString& path)
{
    const FFmpegLibrary* library = FFmpegLibrary::get();
    if (!library)
        return {};
    const FFmpegLibrary& ff = *library;
    Input input {ff};
    Decoder decoder {ff};
    if (!input.open(path, nullptr) || !decoder.open(input.format, AVMEDIA_TYPE_VIDEO))
        return {};
    AVPacket* packet = ff.av_packet_alloc();
    AVFrame* frame = ff.av_frame_alloc();
    QImage image;
    // Gives up after 500 packets, or as soon as there is a picture.
    for (int packets = 0; packets < 500 && packet && frame && image.isNull(); ++packets) {
        const int read = ff.av_read_frame(input.format, packet);
        // At the end of the file the decoder is flushed and asked once more, since a short clip's
        // first frame may come out just then.
        if (read < 0)
            ff.avcodec_send_packet(decoder.context, nullptr);
        else if (packet->stream_index == decoder.stream)
            ff.avcodec_send_packet(decoder.context, packet);
        ff.av_packet_unref(packet);
        if (ff.avcodec_receive_frame(decoder.context, frame) == 0) {
            SwsContext* scaler = ff.sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                                   frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (scaler) {
                // The picture is converted at its own size and not turned, as encode() already
                // writes its pictures upright.
                QImage picture(frame->width, frame->height, QImage::Format_RGB32);
                uint8_t* planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
                const int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
                ff.sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                ff.sws_freeContext(scaler);
                image = picture;
            }
            break;
        }
        if (read < 0)
            break;
    }
    ff.av_frame_free(&frame);
    ff.av_packet_free(&packet);
    return image;
}

} // namespace nimbrel::mms::video
