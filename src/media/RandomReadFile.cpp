/*
 * Serves a local file through RandomReadFile: open() returns a LocalFile once its QFile has
 * opened, and each readAt() seeks first, so no read depends on the one before it.
 */
#include "media/RandomReadFile.h"

#include <QFile>

namespace nimbrel {

namespace {
class LocalFile : public RandomReadFile {
public:
    explicit LocalFile(const QString& path)
        : file_(path) {}
    bool open() { return file_.open(QIODevice::ReadOnly); }

    qint64 size() const override { return file_.size(); }
    qint64 readAt(qint64 offset, char* into, qint64 length) override
    {
        if (offset < 0 || !file_.seek(offset))
            return -1;
        // A short count is passed on as it is.
        return file_.read(into, length);
    }

private:
    QFile file_;
};
} // namespace

std::unique_ptr<RandomReadFile> RandomReadFile::open(const QString& path)
{
    auto file = std::make_unique<LocalFile>(path);
    if (!file->open())
        return nullptr;
    return file;
}

} // namespace nimbrel
