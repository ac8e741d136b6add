#include "files/PdfDocument.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr int DotsPerInch = 72;

// Where Qt stamps a date, and how: the digits ('d' stands for any digit), then "Z" or a sign
// and an offset from UTC of the given form.
struct DateField {
    const char* key;
    const char* digits;
    const char* format;
    const char* offset;
    // The document information's dates may change length (the file's index is mended); the
    // XMP metadata's sit in a stream of fixed length and keep theirs.
    bool inInformation;
};
constexpr std::array DateFields{
    DateField{"/CreationDate (D:", "dddddddddddddd", "yyyyMMddhhmmss", "dd'dd'", true},
    DateField{"/ModDate (D:", "dddddddddddddd", "yyyyMMddhhmmss", "dd'dd'", true},
    DateField{"xmp:CreateDate=\"", "dddd-dd-ddTdd:dd:dd", "yyyy-MM-ddThh:mm:ss", "dd:dd", false},
    DateField{"xmp:ModifyDate=\"", "dddd-dd-ddTdd:dd:dd", "yyyy-MM-ddThh:mm:ss", "dd:dd", false},
    DateField{"xmp:MetadataDate=\"", "dddd-dd-ddTdd:dd:dd", "yyyy-MM-ddThh:mm:ss", "dd:dd", false},
};

bool matches(QByteArrayView bytes, qsizetype at, QByteArrayView pattern) {
    if (at < 0 || at + pattern.size() > bytes.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char c = bytes[at + i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i])
            return false;
    }
    return true;
}

// The decimal number at `at` and its length in characters; length 0 when there is none.
std::pair<qint64, qsizetype> numberAt(QByteArrayView bytes, qsizetype at) {
    qint64 value = 0;
    qsizetype length = 0;
    while (at + length < bytes.size() && length < 15 && bytes[at + length] >= '0' &&
           bytes[at + length] <= '9')
        value = value * 10 + (bytes[at + length++] - '0');
    return {value, length};
}

struct Edit {
    qsizetype at = 0;
    qsizetype length = 0;
    QByteArray text;
};

// The file's cross-reference table: where each object starts, and where the table is.
struct CrossReferences {
    qsizetype table = -1;
    qsizetype startPosition = -1; // the number after "startxref"
    qsizetype startLength = 0;
    std::vector<std::pair<qsizetype, qint64>> entries; // where an entry's offset is, and it

    // Reads the one table QPdfWriter writes at the end; false when it is not there.
    bool read(QByteArrayView bytes) {
        const QByteArrayView keyword("startxref\n");
        const qsizetype start = QByteArrayView(bytes).lastIndexOf(keyword);
        if (start < 0)
            return false;
        startPosition = start + keyword.size();
        qint64 offset = 0;
        std::tie(offset, startLength) = numberAt(bytes, startPosition);
        if (startLength == 0 || !matches(bytes, offset, "xref\n"))
            return false;
        table = offset;
        qsizetype at = table + 5;
        while (!matches(bytes, at, "trailer")) {
            const auto [first, firstLength] = numberAt(bytes, at);
            const auto [count, countLength] = numberAt(bytes, at + firstLength + 1);
            if (firstLength == 0 || countLength == 0 || bytes[at + firstLength] != ' ')
                return false;
            at += firstLength + 1 + countLength;
            while (at < bytes.size() &&
                   (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n'))
                ++at;
            for (qint64 i = 0; i < count; ++i, at += 20) {
                if (!matches(bytes, at, "dddddddddd ddddd "))
                    return false;
                if (bytes[at + 17] == 'n')
                    entries.emplace_back(at, numberAt(bytes, at).first);
            }
        }
        return true;
    }
};

QByteArray tenDigits(qint64 value) { return QByteArray::number(value).rightJustified(10, '0'); }
} // namespace

PdfDocument::PdfDocument(const QString& title) : m_buffer(&m_bytes) {
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && epoch >= 0)
        m_epoch = epoch;
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(DotsPerInch);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Meandrolith"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt draws a new identifier for each document unless it is given one.
    if (m_epoch) {
        const QUuid space(0xb2bdc5ce, 0x9ea1, 0x4e8c, 0xad, 0x27, 0x64, 0x63, 0x93, 0xf8, 0x59,
                          0xcd);
        m_writer->setDocumentId(
            QUuid::createUuidV5(space, title.toUtf8() + '\n' + QByteArray::number(*m_epoch)));
    }
#endif
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::writeTo(QIODevice& device) {
    // The painter's end wrote the whole document into the buffer.
    m_writer.reset();
    m_buffer.close();
    if (m_epoch)
        setDates(m_bytes, *m_epoch);
    return !m_bytes.isEmpty() && device.write(m_bytes) == m_bytes.size();
}

void PdfDocument::setDates(QByteArray& bytes, qint64 epochSeconds) {
    // Qt stamps the time of writing in local time, with no way to give it another. Each date
    // becomes the given one in UTC, whatever the time zone: "Z" in the document information
    // (which changes its length, so the file's index is mended), "+00:00" in the metadata.
    CrossReferences index;
    const bool indexed = index.read(bytes);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(epochSeconds, QTimeZone::utc());
    std::vector<Edit> edits;
    for (const DateField& field : DateFields) {
        const QByteArrayView key(field.key);
        const QByteArrayView digits(field.digits);
        const QByteArray text = utc.toString(QLatin1StringView(field.format)).toLatin1();
        if (text.size() != digits.size())
            continue; // a year of other than four digits
        for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
            Edit edit{at + key.size(), digits.size(), text};
            if (!matches(bytes, edit.at, digits))
                continue;
            const qsizetype sign = edit.at + digits.size();
            const bool offset = sign < bytes.size() && (bytes[sign] == '+' || bytes[sign] == '-') &&
                                matches(bytes, sign + 1, field.offset);
            if (offset && field.inInformation && indexed && sign < index.table) {
                edit.length += 1 + qstrlen(field.offset);
                edit.text += 'Z';
            } else if (offset) {
                edit.length += 1 + qstrlen(field.offset);
                edit.text += field.inInformation ? "+00'00'" : "+00:00";
            }
            edits.push_back(edit);
        }
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    const auto shiftBefore = [&edits](qint64 position) {
        qsizetype shift = 0;
        for (const Edit& edit : edits)
            if (edit.at < position)
                shift += edit.text.size() - edit.length;
        return shift;
    };
    const qsizetype total = shiftBefore(bytes.size());
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        bytes.replace(edit->at, edit->length, edit->text);
    if (total == 0)
        return;
    // Only dates before the table changed length: every entry moves by what came before it.
    for (const auto& [at, offset] : index.entries)
        bytes.replace(at + total, 10, tenDigits(offset + shiftBefore(offset)));
    bytes.replace(index.startPosition + total, index.startLength,
                  QByteArray::number(index.table + total));
}
