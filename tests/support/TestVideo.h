#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace nimbrel::testing {

// A short MPEG-4 video in an MP4 file as a phone writes one: its index at the
// end, and a display matrix when the phone was held upright. Every picture is
// one flat colour (luma, then the two chroma values); the file's bytes.
inline QByteArray writeTestVideo(const QString& path, int width, int height, int rotation = 0,
                                 int luma = 81, int blue = 90, int red = 240)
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
    encoder->time_base = {1, 25};
    encoder->framerate = {25, 1};
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avcodec_open2(encoder, codec, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    if (rotation != 0) {
        auto* matrix = reinterpret_cast<int32_t*>(av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * 4));
        av_display_rotation_set(matrix, rotation);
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
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(output, packet);
        }
    };
    for (int i = 0; i < 5; ++i) {
        av_frame_make_writable(frame);
        for (int y = 0; y < height; ++y)
            std::fill_n(frame->data[0] + y * frame->linesize[0], width, uint8_t(luma));
        for (int y = 0; y < height / 2; ++y) {
            std::fill_n(frame->data[1] + y * frame->linesize[1], width / 2, uint8_t(blue));
            std::fill_n(frame->data[2] + y * frame->linesize[2], width / 2, uint8_t(red));
        }
        frame->pts = i;
        avcodec_send_frame(encoder, frame);
        drain();
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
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
