#pragma once

#include "base/RuntimeLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The entry points poster frames and the MMS video encoder use.
#define NIMBREL_FFMPEG_FUNCTIONS(X)                                                                        \
    X(av_dict_free) X(av_dict_set) X(av_display_rotation_get) X(av_find_best_stream) X(av_frame_alloc)     \
    X(av_frame_free) X(av_frame_get_buffer) X(av_free) X(av_freep) X(av_log_set_level) X(av_malloc)        \
    X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(av_read_frame) X(av_stream_get_side_data)    \
    X(avcodec_alloc_context3) X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context)    \
    X(avcodec_receive_frame) X(avcodec_send_packet) X(avformat_alloc_context) X(avformat_close_input)      \
    X(avformat_find_stream_info) X(avformat_open_input) X(avio_alloc_context) X(avio_context_free)         \
    X(sws_freeContext) X(sws_getContext) X(sws_scale)                                                      \
    X(av_channel_layout_copy) X(av_channel_layout_default) X(av_channel_layout_uninit) X(av_guess_frame_rate) \
    X(av_interleaved_write_frame) X(av_packet_rescale_ts) X(av_rescale_q) X(av_write_trailer)             \
    X(avcodec_find_encoder_by_name) X(avcodec_parameters_from_context) X(avcodec_receive_packet)          \
    X(avcodec_send_frame) X(avformat_alloc_output_context2) X(avformat_free_context) X(avformat_new_stream) \
    X(av_frame_unref) X(avformat_write_header) X(avio_closep) X(avio_open2) X(swr_alloc_set_opts2) X(swr_convert) X(swr_free) \
    X(swr_init)

namespace nimbrel {

// FFmpeg, opened at the first video rather than at start: its libraries and
// all that they pull in would keep some 15 MB resident in a program that
// runs all day and may never be shown a video.
struct FFmpegLibrary {
    NIMBREL_FFMPEG_FUNCTIONS(NIMBREL_FUNCTION_POINTER)

    // Opened once, its log silenced; nothing when a library or a function is missing.
    static const FFmpegLibrary* get();
};

} // namespace nimbrel
