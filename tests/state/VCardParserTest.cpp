#include "state/VCardParser.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

QString fixture(const char* name)
{
    QFile file(QStringLiteral(NIMBREL_STATE_FIXTURES "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return QString::fromUtf8(file.readAll());
}

QByteArray png(const char* base64)
{
    return QByteArray::fromBase64(base64);
}

QString card(const QString& lines)
{
    return u"BEGIN:VCARD\r\nVERSION:3.0\r\n"_s + lines + u"END:VCARD\r\n"_s;
}

} // namespace

TEST(VCardParser, ReadsTheShapesThatPhonesAndAddressBooksWrite)
{
    struct Case {
        const char* file;
        ParsedVCard parsed;
    } cases[] = {
        // CR LF, quoted-printable names with soft breaks, a folded base64
        // photo, and LF-ended lines that the phone's app adds.
        {"android-2.1.vcf",
         {u"Bj\u00f8rn \u00d8sterg\u00e5rd"_s, {u"+45 20 12 34 56"_s, u"33 12 34 56"_s},
          png("iVBORw0KGgoAAAANSUhEUgAAAAYAAAAGCAIAAABvrngfAAAAEUlEQVR42mM4EaCBhhhoKwQAHIgtAfQhUbUAAAAASUVORK5CYII=")}},
        // LF only, a folded name, lower-case names and parameters, a grouped
        // TEL that is not read, a base64 photo flagged "encoding=b".
        {"card-3.0.vcf",
         {u"Ada Lovelace"_s, {u"+44 20 7946 0018"_s, u"020 7946 0020"_s},
          png("iVBORw0KGgoAAAANSUhEUgAAAAMAAAADCAIAAADZSiLoAAAAEElEQVR42mMQqbgDQQxYWAC27gypWLVeIgAAAABJRU5ErkJggg==")}},
        // A TEL address keeps its scheme; a linked PHOTO is not fetched, and
        // the LOGO's data address supplies the picture.
        {"card-4.0.vcf",
         {u"Grace Hopper"_s, {u"tel:+1-202-555-0143"_s},
          png("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR42mPQWGADRAwQCgAcLgQR7clIIQAAAABJRU5ErkJggg==")}},
    };
    for (const Case& c : cases) {
        const QString text = fixture(c.file);
        EXPECT_EQ(parseVCard(text), c.parsed) << c.file;
        // Line ends do not matter.
        EXPECT_EQ(parseVCard(QString(text).replace(u"\r\n"_s, u"\n"_s)), c.parsed) << c.file;
    }
}

TEST(VCardParser, NamesComeFromTheLastFullNameElseTheFirstStructuredOne)
{
    struct Case {
        QString lines;
        std::optional<QString> name;
    } cases[] = {
        {u"FN:First\r\nFN:Second\r\nFN: \t\r\n"_s, u"Second"_s},          // the last non-empty FN
        {u"N:Family;Given\r\nFN:Shown\r\n"_s, u"Shown"_s},               // FN beats N in either order
        {u"N:;\r\nN:Curie;Marie;Salomea;Mme;\r\nN:Other;One\r\n"_s, u"Marie Curie"_s}, // the first N that names
        {u"N:Curie\r\n"_s, u"Curie"_s},
        {u"N: ;\t;;\r\n"_s, std::nullopt},
        {u"fn;charset=utf-8;encoding=quoted-printable:Ren=C3=A9e\r\n"_s, u"Ren\u00e9e"_s},
        {u"FN;QUOTED-PRINTABLE:=41=4x=\r\n =42\r\n"_s, u"A=4xB"_s},    // a malformed escape stays as text
        {u"FN;ENCODING=QUOTED-PRINTABLE:=FF=C3\r\n"_s, u"\ufffd\ufffd"_s}, // invalid UTF-8 is replaced
        {u"FN:Not=20decoded\r\n"_s, u"Not=20decoded"_s},
        {u"item1.FN:Grouped\r\n:no name\r\nFN\r\n"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseVCard(card(c.lines)).name, c.name) << c.lines.toStdString();
    EXPECT_EQ(parseVCard(QString()), ParsedVCard {});
}

TEST(VCardParser, NumbersKeepTheirOrderAndFormatting)
{
    const ParsedVCard parsed = parseVCard(card(
        u"TEL;CELL: +1 (555) 010-0199 \r\nTEL:\r\nTEL;HOME;ENCODING=QUOTED-PRINTABLE:=2B1\r\nTEL:+1 (555) 010-0199\r\n"_s));
    EXPECT_EQ(parsed.numbers, (QStringList {u"+1 (555) 010-0199"_s, u"=2B1"_s, u"+1 (555) 010-0199"_s}));
}

TEST(VCardParser, ThePhotoIsTheFirstUsablePictureUpTo256KiB)
{
    const QString largest = QString::fromLatin1(QByteArray(256 * 1024, 'a').toBase64());
    const QString tooLarge = QString::fromLatin1(QByteArray(256 * 1024 + 1, 'b').toBase64());
    struct Case {
        QString lines;
        std::optional<QByteArray> photo;
    } cases[] = {
        {u"PHOTO;ENCODING=B:"_s + largest + u"\r\n"_s, QByteArray(256 * 1024, 'a')},
        {u"PHOTO;ENCODING=BASE64:"_s + tooLarge + u"\r\nLOGO;BASE64:TE9HTw==\r\n"_s, QByteArray("LOGO")},
        {u"PHOTO;BASE64:Rmlyc3Q=\r\nPHOTO;BASE64:U2Vjb25k\r\n"_s, QByteArray("First")},
        {u"PHOTO;ENCODING=B:\r\nPHOTO:DATA:image/jpeg;BASE64,U2Vjb25k\r\n"_s, QByteArray("Second")}, // empty is unusable
        {u"PHOTO:data:image/png,Rmlyc3Q=\r\n"_s, std::nullopt},   // a data address without the base64 marker
        {u"PHOTO;VALUE=uri:https://example.org/a.png\r\n"_s, std::nullopt},
        {u"PHOTO:data:text/plain;base64,Rmlyc3Q=\r\n"_s, std::nullopt},
        {u"PHOTO:Rmlyc3Q=\r\n"_s, std::nullopt},                  // raw text is not flagged as base64
        {u"PHOTO;ENCODING=B:QQ==QQ==\r\n"_s, std::nullopt},       // not base64 even with strays skipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseVCard(card(c.lines)).photo, c.photo) << c.lines.left(60).toStdString();
}

TEST(VCardParser, UnfoldsContinuationsAndSoftBreaks)
{
    // An empty line ends a fold and is a line of its own.
    EXPECT_EQ(unfoldVCardLines(u"A:1\r\n 2\n\t3\r\n\r\nB:5\n"_s), (QStringList {u"A:123"_s, u""_s, u"B:5"_s, u""_s}));
    // Soft breaks in a row join every line; an empty line after one is swallowed,
    // and a folded line after that still joins.
    EXPECT_EQ(unfoldVCardLines(u"X;QUOTED-PRINTABLE:a=\n=\nb=\n\n c\nY:e"_s),
              (QStringList {u"X;QUOTED-PRINTABLE:abc"_s, u"Y:e"_s}));
    // The mode is the first line's: a plain line ending in "=" does not continue.
    EXPECT_EQ(unfoldVCardLines(u"NOTE:a=\nb"_s), (QStringList {u"NOTE:a="_s, u"b"_s}));
}
