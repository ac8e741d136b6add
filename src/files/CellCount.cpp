#include "files/CellCount.h"

#include <QCoreApplication>

namespace {

// Thousands apart, by non-breaking spaces in French, so that a message never wraps inside a
// number.
QString grouped(qint64 number) {
    const QString separator = QCoreApplication::translate("CellCount", " ", "thousands separator");
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits;
}

QString cells(qint64 number) {
    // French counts none as one; English does not.
    if (number > 1)
        return QCoreApplication::translate("CellCount", "%1 cellules").arg(grouped(number));
    if (number == 1)
        return QCoreApplication::translate("CellCount", "%1 cellule", "one").arg(grouped(number));
    return QCoreApplication::translate("CellCount", "%1 cellule", "none").arg(grouped(number));
}

} // namespace

QString CellCount::shortfall() const {
    return QCoreApplication::translate("CellCount",
                                       "Il contient %1, alors que ses dimensions en annoncent %2.")
        .arg(cells(read), grouped(announced));
}
