/*
 * Checks the sentence CellCount gives when a maze file holds fewer cells than its dimensions
 * announce, for counts from zero to tens of millions. Each row builds a CellCount from a read
 * count and an announced count, checks that it is not complete, and compares shortfall() word for
 * word.
 */
#include "files/CellCount.h"

#include <QTest>

// The sentence that tells the user how much of a maze file is missing.
class TestCellCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortfall_data() {
        QTest::addColumn<qint64>("read");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<QString>("sentence");
        // Digits grouped by threes with non-breaking spaces; "cellule" singular below two.
        QTest::newRow("nothing of one")
            << qint64(0) << qint64(1)
            << QStringLiteral("Il contient 0 cellule, alors que ses dimensions en annoncent 1.");
        // With 1 cell read the word stays singular, while 999 below takes the plural.
        QTest::newRow("one of nine")
            << qint64(1) << qint64(9)
            << QStringLiteral("Il contient 1 cellule, alors que ses dimensions en annoncent 9.");
        // 999 has no group separator; 1000 gets one non-breaking space after its first digit.
        QTest::newRow("both sides of a thousand")
            << qint64(999) << qint64(1000)
            << QStringLiteral("Il contient 999 cellules, alors que ses dimensions en annoncent "
                              "1\u00A0000.");
        // Each group of three gets its own separator, so 1 000 000 has two.
        QTest::newRow("whole groups")
            << qint64(100'000) << qint64(1'000'000)
            << QStringLiteral("Il contient 100\u00A0000 cellules, alors que ses dimensions en "
                              "annoncent 1\u00A0000\u00A0000.");
        QTest::newRow("tens of millions")
            << qint64(12) << qint64(39'992'976)
            << QStringLiteral("Il contient 12 cellules, alors que ses dimensions en annoncent "
                              "39\u00A0992\u00A0976.");
    }
    void shortfall() {
        QFETCH(qint64, read);
        QFETCH(qint64, announced);
        QFETCH(QString, sentence);
        const CellCount cells{read, announced};
        // Every row reads fewer cells than it announces, so no row counts as complete.
        QVERIFY(!cells.complete());
        QCOMPARE(cells.shortfall(), sentence);
    }
};

QTEST_GUILESS_MAIN(TestCellCount)
#include "test_cell_count.moc"
