#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QUrl>
#include <gtest/gtest.h>
#include <utime.h>

// Photos as the phone's camera leaves them, for the tests of photo browsing.
namespace nimbrel::testing {

inline QByteArray jpeg(QSize size, QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setTransformation(turn); // written as the EXIF orientation
    writer.write(image);
    return buffer.data();
}

// Writes the file, with its folders, and dates it `modified` (seconds since 1970).
inline void writeFile(const QString& path, const QByteArray& bytes, qint64 modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const utimbuf times {modified, modified};
    ::utime(QFile::encodeName(path).constData(), &times);
}

inline QByteArray contents(const QUrl& url)
{
    QFile file(url.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace nimbrel::testing
