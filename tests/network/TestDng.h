/*
 * Builds a small little-endian DNG in memory, from sizes, colours and an orientation that a test
 * may change before it calls bytes(). Each image is gathered as a Directory of tagged entries plus
 * one strip of pixels, and write() lays that out as table, long values, then pixels. Offsets known
 * only after the layout start as zero and are filled in by patch(), which finds an entry by its
 * index and so works only after write() has sorted the entries.
 */
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace nimbrel::testing {

// A small DNG as a phone's camera writes one: the first directory holds an
// uncompressed RGB preview, its sub-directory the sensor's 16-bit Bayer data
// of the same colour; without the preview the first directory is the data.
// Orientation as TIFF numbers it (1 upright, 6 turned a quarter clockwise).
class TestDng {
public:
    QSize previewSize {32, 16};
    QColor preview {200, 120, 20};
    QSize rawSize {64, 32};
    quint16 orientation = 1;
    bool withPreview = true;

    QByteArray bytes() const
    {
        // The header says little-endian, the number 42, and a first directory at offset 8. The
        // explicit length keeps the zero bytes, at which a plain C string would end.
        QByteArray file("II\x2a\0\x08\0\0\0", 8);
        Directory raw;
        raw.add(254, long_, {0});
        raw.add(256, long_, {quint32(rawSize.width())});
        raw.add(257, long_, {quint32(rawSize.height())});
        raw.add(258, short_, {16});
        raw.add(259, short_, {1});
        raw.add(262, short_, {32803}); // colour filter array
        raw.add(277, short_, {1});
        // Rows per strip equals the height, so the image is a single strip and one offset and one
        // byte count describe it.
        raw.add(278, long_, {quint32(rawSize.height())});
        raw.add(284, short_, {1});
        raw.add(33421, short_, {2, 2});
        raw.add(33422, byte_, {0, 1, 1, 2}); // red, green / green, blue
        raw.add(50717, long_, {65535});
        QByteArray sensor;
        for (int y = 0; y < rawSize.height(); ++y)
            for (int x = 0; x < rawSize.width(); ++x) {
                // This has to agree with the pattern in tag 33422: even rows alternate 0, 1 and
                // odd rows 1, 2.
                const int channel = (y % 2) + (x % 2); // 0 red, 1 green, 2 blue
                const int level = channel == 0 ? preview.red() : channel == 1 ? preview.green() : preview.blue();
                // Multiplying by 257 stretches 0..255 over the full 16 bits: 200 becomes 51400,
                // and 255 becomes 65535, the white level in tag 50717.
                const quint16 sample = qToLittleEndian(quint16(level * 257));
                sensor.append(reinterpret_cast<const char*>(&sample), 2);
            }
        raw.strip = sensor;

        // Camera and colour tags go into whichever directory comes first in the file, the
        // preview's or, without one, the raw data's.
        const auto describe = [this](Directory& directory) {
            directory.add(271, ascii, text("Nimbrel"));
            directory.add(272, ascii, text("Test Camera"));
            directory.add(274, short_, {orientation});
            directory.add(50706, byte_, {1, 4, 0, 0});
            directory.add(50708, ascii, text("Nimbrel Test Camera"));
            // An identity matrix as nine numerator and denominator pairs; write() halves the 18
            // values to a count of 9.
            directory.add(50721, srational, {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1});
            directory.add(50778, short_, {21}); // D65
        };
        if (!withPreview) {
            describe(raw);
            raw.write(file, 8, 0);
            return file;
        }
        Directory first;
        first.add(254, long_, {1});
        first.add(256, long_, {quint32(previewSize.width())});
        first.add(257, long_, {quint32(previewSize.height())});
        first.add(258, short_, {8, 8, 8});
        first.add(259, short_, {1});
        first.add(262, short_, {2});
        first.add(277, short_, {3});
        first.add(278, long_, {quint32(previewSize.height())});
        first.add(284, short_, {1});
        first.add(330, long_, {0}); // the raw directory's offset, filled in below
        describe(first);
        for (int i = 0; i < previewSize.width() * previewSize.height(); ++i)
            first.strip.append(QByteArray(1, char(preview.red())) + char(preview.green()) + char(preview.blue()));

        const qsizetype rawAt = first.write(file, 8, 0);
        raw.write(file, rawAt, 0);
        // The raw directory's place is known only once the first one has been written. Tag 330 is
        // the only way to it, as both directories are written with a next offset of 0.
        first.patch(file, 8, 330, quint32(rawAt));
        return file;
    }

private:
    enum Type : quint16 { byte_ = 1, ascii = 2, short_ = 3, long_ = 4, srational = 10 };

    static QList<quint32> text(const char* value)
    {
        QList<quint32> bytes;
        for (const char* c = value; *c; ++c)
            bytes.append(quint32(uchar(*c)));
        // The closing zero counts as part of a TIFF string, so "Nimbrel" takes 8 values.
        bytes.append(0);
        return bytes;
    }

    struct Entry {
        quint16 tag;
        Type type;
        QList<quint32> values;
    };

    struct Directory {
        QList<Entry> entries;
        QByteArray strip;

        void add(quint16 tag, Type type, QList<quint32> values) { entries.append({tag, type, std::move(values)}); }

        // Bytes per list value, not per TIFF value: the two halves of a rational are separate list
        // values of 4 bytes each.
        static int unit(Type type) { return type == short_ ? 2 : type == long_ ? 4 : type == srational ? 4 : 1; }

        static QByteArray encoded(const Entry& entry)
        {
            QByteArray bytes;
            for (quint32 value : entry.values) {
                const quint32 little = qToLittleEndian(value);
                // Taking only the first bytes works because the low byte comes first: 16 as a
                // short becomes 10 00 in hex.
                bytes.append(reinterpret_cast<const char*>(&little), unit(entry.type));
            }
            return bytes;
        }

        // Writes the directory at `at` (the file's end), its long values and
        // strip after it; answers where the next thing may go.
        qsizetype write(QByteArray& file, qsizetype at, quint32 next)
        {
            // write() adds the strip's offset and length itself, so it may run only once for each
            // Directory. The offset stays 0 until the strip has been placed.
            entries.append({273, long_, {0}});
            entries.append({279, long_, {quint32(strip.size())}});
            // TIFF wants the tags in ascending order, and patch() relies on the list matching the
            // table.
            std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
            file.resize(at);
            // A 2-byte count, 12 bytes for each entry and a 4-byte next offset. The preview
            // directory has 19 entries, which makes 234 bytes, so at offset 8 its long values
            // start at 242.
            const qsizetype tableSize = 2 + entries.size() * 12 + 4;
            qsizetype extra = at + tableSize;
            QByteArray table;
            QByteArray overflow;
            append16(table, quint16(entries.size()));
            for (const Entry& entry : entries) {
                const QByteArray value = encoded(entry);
                append16(table, entry.tag);
                append16(table, entry.type);
                const qsizetype count = entry.type == srational ? entry.values.size() / 2 : entry.values.size();
                append32(table, quint32(count));
                // Up to 4 bytes sit in the entry itself, such as the two shorts of tag 33421; the
                // three shorts of tag 258 take 6, so the entry holds their offset instead.
                if (value.size() <= 4) {
                    table.append(value.leftJustified(4, '\0'));
                } else {
                    append32(table, quint32(extra + overflow.size()));
                    overflow.append(value);
                    // Padding keeps the next value, and the strip after the last one, at an even
                    // offset.
                    if (overflow.size() % 2)
                        overflow.append('\0');
                }
            }
            append32(table, next);
            file.append(table);
            file.append(overflow);
            const qsizetype stripAt = file.size();
            file.append(strip);
            if (file.size() % 2)
                file.append('\0');
            patch(file, at, 273, quint32(stripAt));
            return file.size();
        }

        // Sets the inline value of one tag of the directory written at `at`.
        void patch(QByteArray& file, qsizetype at, quint16 tag, quint32 value) const
        {
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (entries[i].tag != tag)
                    continue;
                const quint32 little = qToLittleEndian(value);
                // Entry i starts 2 + 12 * i bytes into the directory, and its value follows 8
                // bytes of tag, type and count.
                std::memcpy(file.data() + at + 2 + i * 12 + 8, &little, 4);
            }
        }

        static void append16(QByteArray& bytes, quint16 value)
        {
            const quint16 little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), 2);
        }
        static void append32(QByteArray& bytes, quint32 value)
        {
            const quint32 little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), 4);
        }
    };
};

} // namespace nimbrel::testing
