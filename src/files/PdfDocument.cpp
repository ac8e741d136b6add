#include "files/PdfDocument.h"

#include <QDateTime>
#include <QPdfWriter>

namespace {
constexpr int DotsPerInch = 72;
const QByteArray DateKey = QByteArrayLiteral("/CreationDate (D:");
constexpr qsizetype DateDigits = 14; // yyyyMMddhhmmss
} // namespace

PdfDocument::PdfDocument(const QString& title) : m_buffer(&m_bytes) {
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(DotsPerInch);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Meandrolith"));
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::writeTo(QIODevice& device) {
    // The painter's end wrote the whole document into the buffer.
    m_writer.reset();
    m_buffer.close();
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && epoch >= 0)
        setCreationDate(m_bytes, epoch);
    return !m_bytes.isEmpty() && device.write(m_bytes) == m_bytes.size();
}

void PdfDocument::setCreationDate(QByteArray& bytes, qint64 epochSeconds) {
    const qsizetype at = bytes.indexOf(DateKey);
    if (at < 0 || at + DateKey.size() + DateDigits > bytes.size())
        return;
    // The same number of digits in place keeps every offset of the file's index right. The
    // writer gave the local time with its offset from UTC after it: so is this one.
    const QByteArray digits = QDateTime::fromSecsSinceEpoch(epochSeconds)
                                  .toString(QStringLiteral("yyyyMMddhhmmss"))
                                  .toLatin1();
    if (digits.size() == DateDigits)
        bytes.replace(at + DateKey.size(), DateDigits, digits);
}
