#include "files/CellCount.h"

namespace {

// Thousands apart by non-breaking spaces, so that a message never wraps inside a number.
QString grouped(qint64 number) {
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

QString cells(qint64 number) {
    return grouped(number) +
           (number > 1 ? QStringLiteral(" cellules") : QStringLiteral(" cellule"));
}

} // namespace

QString CellCount::shortfall() const {
    return QStringLiteral("Il contient %1, alors que ses dimensions en annoncent %2.")
        .arg(cells(read), grouped(announced));
}
