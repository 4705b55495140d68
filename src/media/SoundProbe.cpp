/*
 * Opens the file under the sound whitelists and asks FFmpeg for an audio stream it has a decoder
 * for. No sample is decoded, so damage further in goes unnoticed.
 */
#include "media/SoundProbe.h"

#include "media/FFmpegLibrary.h"
#include "media/VideoInputRules.h"

#include <QFile>
#include <QFileInfo>

namespace nimbrel::SoundProbe {

bool isPlayable(const QString& path)
{
    const FFmpegLibrary* library = FFmpegLibrary::get();
    // A FIFO or a device would block the open.
    if (!library || !QFileInfo(path).isFile())
        return false;
    const FFmpegLibrary& ff = *library;
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    video_input::restrict(ff, &options, video_input::soundFormatWhitelist);
    // With the protocol spelled out, a colon in the name is not taken for one.
    const QByteArray name = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const int opened = ff.avformat_open_input(&format, name.constData(), nullptr, &options);
    ff.av_dict_free(&options);
    if (opened < 0)
        return false;
    const AVCodec* codec = nullptr;
    const bool playable = ff.avformat_find_stream_info(format, nullptr) >= 0
        && ff.av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0) >= 0 && codec;
    ff.avformat_close_input(&format);
    return playable;
}

} // namespace nimbrel::SoundProbe
