/*
 * Re-encodes one clip in a single pass: packets are read, decoded, converted to what the encoders
 * take, encoded and handed to the MP4 muxer. Codecs and output streams are set up first, because
 * the header needs the streams to be known; after the read loop the codecs are flushed and the
 * trailer completes the file. Video is required, audio optional. The lambdas in bareTranscode
 * share its codecs, one packet and a running sample count, and the deleters release what exists on
 * an early return.
 */
#include "support/BareTranscode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>

namespace nimbrel::bench {

namespace {

struct Closer {
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct OutputFree {
    void operator()(AVFormatContext* output) const
    {
        // The file is opened late, so a context dropped before that has no pb; once it is open,
        // avformat_free_context alone would not close it.
        if (output->pb)
            avio_closep(&output->pb);
        avformat_free_context(output);
    }
};
struct SwrFree {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct FifoFree {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
struct SwsFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

// Leaves `stream` negative when the input has no such stream. A decoder that fails to open also
// gives null, but with a valid index, so callers test the context and not the index.
Codec openDecoder(AVFormatContext* input, AVMediaType type, int& stream)
{
    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(input, type, -1, -1, &codec, 0);
    if (stream < 0)
        return nullptr;
    Codec context(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(context.get(), input->streams[stream]->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

// Takes out the packets the encoder has ready. EAGAIN (it wants more input) and EOF (it is
// flushed) are the normal ends; other codes are failures.
bool writeAll(AVFormatContext* output, AVCodecContext* encoder, AVStream* stream, AVPacket* packet)
{
    int got;
    while ((got = avcodec_receive_packet(encoder, packet)) == 0) {
        // The muxer may replace the stream's time base when the header is written, so encoder
        // ticks are converted here: one tick of 1/30 becomes 512 at 1/15360.
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(output, packet) < 0)
            return false;
    }
    return got == AVERROR(EAGAIN) || got == AVERROR_EOF;
}

} // namespace

bool bareTranscode(const std::string& inputPath, const std::string& outputPath, const TranscodeSettings& settings)
{
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, inputPath.c_str(), nullptr, nullptr) < 0)
        return false;
    std::unique_ptr<AVFormatContext, Closer> input(opened);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return false;
    int videoStream = -1, audioStream = -1;
    Codec videoIn = openDecoder(input.get(), AVMEDIA_TYPE_VIDEO, videoStream);
    Codec audioIn = openDecoder(input.get(), AVMEDIA_TYPE_AUDIO, audioStream);
    if (!videoIn)
        return false;

    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "mp4", outputPath.c_str()) < 0)
        return false;
    std::unique_ptr<AVFormatContext, OutputFree> output(made);

    // Fit the box, even sides.
    const double scale = std::min({1.0, double(settings.maxWidth) / videoIn->width,
                                   double(settings.maxHeight) / videoIn->height});
    // The 1.0 in the scale keeps small clips from being enlarged. Clearing the lowest bit makes
    // the side even, as 4:2:0 chroma needs: 1000x750 in a 500x500 box scales to 500x375 and
    // becomes 500x374. The floor of 2 keeps a tiny result from reaching zero.
    const int width = std::max(2, int(videoIn->width * scale) & ~1);
    const int height = std::max(2, int(videoIn->height * scale) & ~1);
    const AVRational rate = av_guess_frame_rate(input.get(), input->streams[videoStream], nullptr);

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    Codec videoOut(avcodec_alloc_context3(h264));
    videoOut->width = width;
    videoOut->height = height;
    videoOut->pix_fmt = AV_PIX_FMT_YUV420P;
    videoOut->time_base = av_inv_q(rate);
    videoOut->framerate = rate;
    // A key frame at least every two seconds or so: 30000/1001 frames per second gives 60000 /
    // 1001 = 59 frames.
    videoOut->gop_size = 2 * rate.num / std::max(1, rate.den);
    // MP4 keeps the codec's parameter sets in its header. The flag must be set before the encoder
    // opens, so that they are in the extradata copied to the stream below.
    videoOut->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(videoOut->priv_data, "preset", "veryfast", 0);
    av_opt_set(videoOut->priv_data, "profile", "baseline", 0);
    if (settings.videoBitrate > 0) {
        videoOut->bit_rate = settings.videoBitrate;
        videoOut->rc_max_rate = settings.videoBitrate;
        // The rate control buffer holds one second at the target rate, which bounds how far short
        // peaks can exceed it.
        videoOut->rc_buffer_size = int(settings.videoBitrate);
    } else {
        av_opt_set(videoOut->priv_data, "crf", "26", 0);
    }
    if (avcodec_open2(videoOut.get(), h264, nullptr) < 0)
        return false;
    AVStream* videoTo = avformat_new_stream(output.get(), nullptr);
    avcodec_parameters_from_context(videoTo->codecpar, videoOut.get());
    videoTo->time_base = videoOut->time_base;

    // These four stay null when there is no usable audio, and the later audio steps are then
    // skipped.
    Codec audioOut;
    AVStream* audioTo = nullptr;
    std::unique_ptr<SwrContext, SwrFree> resampler;
    std::unique_ptr<AVAudioFifo, FifoFree> fifo;
    if (audioIn) {
        const AVCodec* aac = avcodec_find_encoder_by_name("aac");
        audioOut.reset(avcodec_alloc_context3(aac));
        audioOut->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audioOut->sample_rate = audioIn->sample_rate;
        // Mono stays mono and anything wider is mixed down to stereo by the resampler; the sample
        // rate is kept.
        av_channel_layout_default(&audioOut->ch_layout, std::min(2, audioIn->ch_layout.nb_channels));
        audioOut->bit_rate = 48'000;
        audioOut->time_base = {1, audioOut->sample_rate};
        audioOut->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audioOut.get(), aac, nullptr) < 0)
            return false;
        audioTo = avformat_new_stream(output.get(), nullptr);
        avcodec_parameters_from_context(audioTo->codecpar, audioOut.get());
        audioTo->time_base = audioOut->time_base;
        SwrContext* swr = nullptr;
        if (swr_alloc_set_opts2(&swr, &audioOut->ch_layout, audioOut->sample_fmt, audioOut->sample_rate,
                                &audioIn->ch_layout, audioIn->sample_fmt, audioIn->sample_rate, 0, nullptr) < 0 ||
            swr_init(swr) < 0)
            return false;
        resampler.reset(swr);
        // The initial size of one sample is only a start, since the FIFO grows when written to.
        fifo.reset(av_audio_fifo_alloc(audioOut->sample_fmt, audioOut->ch_layout.nb_channels, 1));
    }

    if (avio_open(&output->pb, outputPath.c_str(), AVIO_FLAG_WRITE) < 0)
        return false;
    AVDictionary* muxing = nullptr;
    av_dict_set(&muxing, "movflags", "+faststart", 0);
    // Both streams must have been added by now, and packets may be written only after this
    // succeeds.
    const int headed = avformat_write_header(output.get(), &muxing);
    av_dict_free(&muxing);
    if (headed < 0)
        return false;

    std::unique_ptr<SwsContext, SwsFree> scaler(sws_getContext(videoIn->width, videoIn->height, videoIn->pix_fmt, width,
                                                               height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                                               nullptr, nullptr));
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    Frame decoded(av_frame_alloc());
    // Audio timestamps count samples, matching the encoder's time base of 1/sample_rate.
    int64_t samplesOut = 0;

    // Encodes one picture, or flushes the encoder when given null. Each picture gets a new frame
    // because the encoder may keep references to earlier ones for its lookahead.
    const auto encodeVideo = [&](const AVFrame* picture) {
        if (!picture)
            return avcodec_send_frame(videoOut.get(), nullptr) >= 0 &&
                   writeAll(output.get(), videoOut.get(), videoTo, packet.get());
        Frame scaled(av_frame_alloc());
        scaled->format = AV_PIX_FMT_YUV420P;
        scaled->width = width;
        scaled->height = height;
        if (av_frame_get_buffer(scaled.get(), 0) < 0)
            return false;
        sws_scale(scaler.get(), picture->data, picture->linesize, 0, picture->height, scaled->data, scaled->linesize);
        // From input ticks to frame ticks: 3003 at 1/90000 becomes 1 at 1001/30000.
        scaled->pts = av_rescale_q(picture->best_effort_timestamp, input->streams[videoStream]->time_base,
                                   videoOut->time_base);
        return avcodec_send_frame(videoOut.get(), scaled.get()) >= 0 &&
               writeAll(output.get(), videoOut.get(), videoTo, packet.get());
    };
    // Moves `count` samples from the FIFO to the encoder; the caller makes sure that many are
    // there. With chunks of 1024 the timestamps run 0, 1024, 2048.
    const auto sendSamples = [&](int count) {
        Frame chunk(av_frame_alloc());
        chunk->format = audioOut->sample_fmt;
        chunk->nb_samples = count;
        chunk->sample_rate = audioOut->sample_rate;
        av_channel_layout_copy(&chunk->ch_layout, &audioOut->ch_layout);
        if (av_frame_get_buffer(chunk.get(), 0) < 0)
            return false;
        av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(chunk->data), count);
        chunk->pts = samplesOut;
        samplesOut += count;
        return avcodec_send_frame(audioOut.get(), chunk.get()) >= 0 &&
               writeAll(output.get(), audioOut.get(), audioTo, packet.get());
    };
    // Decoded frames need not have the encoder's frame size, so the FIFO regroups them. With 1152
    // samples in and 1024 out, the first frame leaves 128 behind, and eight frames fill nine
    // chunks.
    const auto encodeAudio = [&](const AVFrame* sound) {
        Frame converted(av_frame_alloc());
        converted->format = audioOut->sample_fmt;
        converted->sample_rate = audioOut->sample_rate;
        av_channel_layout_copy(&converted->ch_layout, &audioOut->ch_layout);
        if (swr_convert_frame(resampler.get(), converted.get(), sound) < 0)
            return false;
        av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(converted->data), converted->nb_samples);
        while (av_audio_fifo_size(fifo.get()) >= audioOut->frame_size)
            if (!sendSamples(audioOut->frame_size))
                return false;
        return true;
    };
    // One packet may yield no frame or several, so the ready ones are taken before the next packet
    // is sent.
    const auto drain = [&](AVCodecContext* decoder, bool video) {
        while (avcodec_receive_frame(decoder, decoded.get()) == 0) {
            const bool ok = video ? encodeVideo(decoded.get()) : encodeAudio(decoded.get());
            av_frame_unref(decoded.get());
            if (!ok)
                return false;
        }
        return true;
    };

    bool ok = true;
    // The shared packet is overwritten by writeAll during a drain. That works because the decoder
    // has taken what it needs on sending, and the stream index is not read again afterwards.
    while (ok && av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == videoStream)
            ok = avcodec_send_packet(videoIn.get(), packet.get()) >= 0 && drain(videoIn.get(), true);
        else if (audioIn && packet->stream_index == audioStream)
            ok = avcodec_send_packet(audioIn.get(), packet.get()) >= 0 && drain(audioIn.get(), false);
        av_packet_unref(packet.get());
    }
    // Null puts the decoder into draining, which releases its delayed pictures; only after those
    // are encoded may the encoder be flushed, as it takes no frames afterwards.
    ok = ok && avcodec_send_packet(videoIn.get(), nullptr) >= 0 && drain(videoIn.get(), true) && encodeVideo(nullptr);
    if (ok && audioIn) {
        ok = avcodec_send_packet(audioIn.get(), nullptr) >= 0 && drain(audioIn.get(), false);
        // The encoder accepts a chunk shorter than its frame size only as the last one, so the
        // remainder goes in here, just before the flush.
        if (ok && av_audio_fifo_size(fifo.get()) > 0)
            ok = sendSamples(av_audio_fifo_size(fifo.get()));
        ok = ok && avcodec_send_frame(audioOut.get(), nullptr) >= 0 &&
             writeAll(output.get(), audioOut.get(), audioTo, packet.get());
    }
    return ok && av_write_trailer(output.get()) >= 0;
}

} // namespace nimbrel::bench
