#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>
#include <optional>

class QIODevice;
class QPdfWriter;
class QString;

// A PDF drawn in memory with QPdfWriter (at 72 dots per inch: one unit is one point) and
// handed to a device once complete, so that a failed drawing never reaches the file.
// When SOURCE_DATE_EPOCH is set, every date the PDF carries is that time and its document
// identifier comes from the title and that time, so that the same drawing gives the same
// bytes.
class PdfDocument {
public:
    explicit PdfDocument(const QString& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    [[nodiscard]] QPdfWriter& writer() { return *m_writer; }

    // Call once the painter on writer() has ended. False when the device refused a write.
    bool writeTo(QIODevice& device);

    // Puts the time of `epochSeconds`, in UTC, into every date of the PDF `bytes`: the
    // document information's creation and modification dates and the XMP metadata's dates.
    static void setDates(QByteArray& bytes, qint64 epochSeconds);

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::optional<qint64> m_epoch;
};
