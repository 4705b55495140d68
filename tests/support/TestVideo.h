/*
 * Encodes flat or noisy pictures, with a tone beside them on request, into an MP4 file through
 * FFmpeg and returns the file's bytes. Streams and encoders are set up before the header, which
 * describes them. Each picture is then sent and its packets drained, followed by the sound that
 * fits before that picture ends. Both encoders are flushed before the trailer completes the file,
 * which is closed before it is read back.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace nimbrel::testing {

// How long a test video runs, and what else it holds.
struct TestVideoTrack {
    int frames = 5;
    int framesPerSecond = 25;
    bool withSound = false; // a tone in AAC beside the pictures
    bool noisy = false;     // pictures that do not compress
};

// A short MPEG-4 video in an MP4 file as a phone writes one: its index at the
// end, and a display matrix when the phone was held upright. Every picture is
// one flat colour (luma, then the two chroma values); the file's bytes.
inline QByteArray writeTestVideo(const QString& path, int width, int height, int rotation = 0,
                                 int luma = 81, int blue = 90, int red = 240, TestVideoTrack track = {})
{
    const QByteArray name = QFile::encodeName(path);
    AVFormatContext* output = nullptr;
    avformat_alloc_output_context2(&output, nullptr, "mp4", name.constData());
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = avformat_new_stream(output, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, track.framesPerSecond};
    encoder->framerate = {track.framesPerSecond, 1};
    // MP4 keeps the codec's set-up data in the header, not in the packets, so the encoder must be
    // told before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avcodec_open2(encoder, codec, nullptr);
    // Taken after opening, since the set-up data the header needs exists only from then on.
    avcodec_parameters_from_context(stream->codecpar, encoder);
    // Only a wish: writing the header may choose another time base, which is why drainOf rescales
    // every packet.
    stream->time_base = encoder->time_base;
    if (rotation != 0) {
        // The matrix is nine 32-bit values, hence 9 * 4 bytes, and must be attached before the
        // header is written.
        auto* matrix = reinterpret_cast<int32_t*>(av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * 4));
        av_display_rotation_set(matrix, rotation);
    }
    AVCodecContext* sound = nullptr;
    AVStream* soundStream = nullptr;
    if (track.withSound) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        soundStream = avformat_new_stream(output, nullptr);
        sound = avcodec_alloc_context3(aac);
        sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound->sample_rate = 44100;
        av_channel_layout_default(&sound->ch_layout, 2);
        sound->bit_rate = 96000;
        // One tick is one sample, so a running sample count serves directly as the timestamp.
        sound->time_base = {1, 44100};
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        avcodec_open2(sound, aac, nullptr);
        avcodec_parameters_from_context(soundStream->codecpar, sound);
        soundStream->time_base = sound->time_base;
    }
    avio_open(&output->pb, name.constData(), AVIO_FLAG_WRITE);
    if (avformat_write_header(output, nullptr) < 0)
        return {};

    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    // Writes out whatever an encoder has ready, and stops when it wants more input or has been
    // flushed. With a stream time base of 1/12800, a picture at tick 1 of 1/25 is rescaled to tick
    // 512.
    const auto drainOf = [&](AVCodecContext* from, AVStream* to) {
        while (avcodec_receive_packet(from, packet) == 0) {
            av_packet_rescale_ts(packet, from->time_base, to->time_base);
            packet->stream_index = to->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // serves again.
            av_interleaved_write_frame(output, packet);
        }
    };
    const auto drain = [&] { drainOf(encoder, stream); };
    int64_t samples = 0;
    // Sends whole sound frames as long as the next one fits before `end`. With frames of 1024
    // samples and 25 pictures a second, the first picture ends at 1764 and lets one frame through;
    // the second ends at 3528 and lets two more through. Without sound it does nothing.
    const auto soundUntil = [&](int64_t end) {
        while (sound && samples + sound->frame_size <= end) {
            AVFrame* chunk = av_frame_alloc();
            chunk->format = sound->sample_fmt;
            chunk->nb_samples = sound->frame_size;
            chunk->sample_rate = sound->sample_rate;
            av_channel_layout_copy(&chunk->ch_layout, &sound->ch_layout);
            av_frame_get_buffer(chunk, 0);
            for (int c = 0; c < 2; ++c) {
                // The sample format is planar: each channel has a plane of its own.
                auto* wave = reinterpret_cast<float*>(chunk->data[c]);
                // The phase counts from the start of the track, so the tone runs on without a
                // click between frames.
                for (int i = 0; i < chunk->nb_samples; ++i)
                    wave[i] = 0.2f * float(std::sin(double(samples + i) * 440.0 * 2 * M_PI / 44100));
            }
            chunk->pts = samples;
            samples += chunk->nb_samples;
            avcodec_send_frame(sound, chunk);
            av_frame_free(&chunk);
            drainOf(sound, soundStream);
        }
    };
    // A fixed start gives the same noise in each run; the value carries over from picture to
    // picture, so they differ.
    uint32_t seed = 1;
    for (int i = 0; i < track.frames; ++i) {
        // The encoder may still hold the last picture's buffer; this gives the frame one of its
        // own before it is painted over.
        av_frame_make_writable(frame);
        for (int y = 0; y < height; ++y) {
            uint8_t* line = frame->data[0] + y * frame->linesize[0];
            std::fill_n(line, width, uint8_t(luma));
            // The multiplication wraps at 32 bits on purpose, and the top byte is used because the
            // low bits repeat soon. The first pixel comes from 1015568748 and is 60.
            for (int x = 0; track.noisy && x < width; ++x)
                line[x] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        }
        // In 4:2:0 each chroma plane has half the width and height: 32 by 24 for a picture of 64
        // by 48.
        for (int y = 0; y < height / 2; ++y) {
            std::fill_n(frame->data[1] + y * frame->linesize[1], width / 2, uint8_t(blue));
            std::fill_n(frame->data[2] + y * frame->linesize[2], width / 2, uint8_t(red));
        }
        frame->pts = i;
        avcodec_send_frame(encoder, frame);
        drain();
        // Where picture i ends, in samples: the fifth at 25 a second ends at 5 * 44100 / 25 =
        // 8820.
        soundUntil(int64_t(i + 1) * 44100 / track.framesPerSecond);
    }
    // A null frame tells the encoder that nothing follows, so it hands over the packets it held
    // back.
    avcodec_send_frame(encoder, nullptr);
    drain();
    if (sound) {
        avcodec_send_frame(sound, nullptr);
        drainOf(sound, soundStream);
        avcodec_free_context(&sound);
    }
    av_write_trailer(output);
    avio_closep(&output->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(output);

    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace nimbrel::testing
