// The maze window's sizes around its content, worked out with no window: the column beside
// it, the menus, the frame, the screen's free area and the scroll bars.
#include "view/MazeWindowFit.h"

#include <QTest>

namespace {
// Smallest and Largest bound the content's side. A 10 by 10 content is raised to 78 by 78.
constexpr int Smallest = 78;
constexpr int Largest = 32000;
const QRect Screen(0, 0, 1600, 1000);
// Left and right add 24 across, top and bottom 48 down.
const QMargins Frame(12, 36, 12, 12);
constexpr int Menus = 30;
// The scroll bar's thickness, added to the other side when one direction scrolls.
constexpr int Bar = 12;
const QSize Column(115, 404);
} // namespace

class TestMazeWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data() {
        QTest::addColumn<QSize>("column");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("scrolls");
        // The room for a content: 1600 - 24 = 1576 across, 1000 - 48 - 30 = 922 down; beside
        // the column, 1461 across.
        const QSize none(0, 0);
        QTest::newRow("the first window")
            << none << QSize(300, 300) << QSize(300, 300) << QSize(300, 330) << false;
        QTest::newRow("as large as the room")
            << none << QSize(1576, 922) << QSize(1576, 922) << QSize(1576, 952) << false;
        // 2000 is more than 1576, so the width is capped; the bar below makes the height 500 + 12
        // = 512, and the window is 542 with the menus.
        QTest::newRow("too wide: a scroll bar below")
            << none << QSize(2000, 500) << QSize(1576, 512) << QSize(1576, 542) << true;
        // 915 + 12 = 927 is more than 922, so the height is capped too.
        QTest::newRow("too wide, and the bar makes it too high")
            << none << QSize(2000, 915) << QSize(1576, 922) << QSize(1576, 952) << true;
        // 1570 + 12 = 1582 is more than 1576, so the width is capped.
        QTest::newRow("too high, and the bar makes it too wide")
            << none << QSize(1570, 1200) << QSize(1576, 922) << QSize(1576, 952) << true;
        QTest::newRow("never below the smallest")
            << none << QSize(10, 10) << QSize(Smallest, Smallest) << QSize(78, 108) << false;
        // The view takes the column's height: 404, and the window is 115 + 300 = 415 across, 404 +
        // 30 = 434 down.
        QTest::newRow("column: below it the maze's area goes on")
            << Column << QSize(300, 300) << QSize(300, 404) << QSize(415, 434) << false;
        QTest::newRow("column: a taller maze sets the height")
            << Column << QSize(300, 600) << QSize(300, 600) << QSize(415, 630) << false;
        QTest::newRow("column: the room across is what the column leaves")
            << Column << QSize(1500, 500) << QSize(1461, 512) << QSize(1576, 542) << true;
        // 1576 - 470 = 1106 across; 300 + 12 = 312 is below the column's 404, so the view is 404
        // high.
        QTest::newRow("column with the drawer open")
            << QSize(470, 404) << QSize(1200, 300) << QSize(1106, 404) << QSize(1576, 404 + Menus)
            << true;
    }

    void sizes() {
        QFETCH(QSize, column);
        QFETCH(QSize, content);
        QFETCH(QSize, view);
        QFETCH(QSize, window);
        QFETCH(bool, scrolls);
        const MazeWindowFit fit(Screen, {column, Menus, Frame, Bar}, Smallest, Largest);
        QCOMPARE(fit.view(content), view);
        QCOMPARE(fit.window(content), window);
        QCOMPARE(fit.scrolls(content), scrolls);
        // The window with its frame fits the screen.
        QVERIFY(window.width() + Frame.left() + Frame.right() <= Screen.width());
        QVERIFY(window.height() + Frame.top() + Frame.bottom() <= Screen.height());
    }

    void withoutAScreenNothingScrolls() {
        // An empty screen rectangle sets no room, so the view equals the content.
        const MazeWindowFit fit({}, {Column, Menus, Frame, Bar}, Smallest, Largest);
        QCOMPARE(fit.view(QSize(5000, 3000)), QSize(5000, 3000));
        QVERIFY(!fit.scrolls(QSize(5000, 3000)));
    }

    // The column's width is added to both bounds. Its height, 404, replaces Smallest in the
    // smallest height, giving 404 + 30.
    void boundsCountTheColumn() {
        const MazeWindowFit alone(Screen, {{0, 0}, Menus, Frame, Bar}, Smallest, Largest);
        QCOMPARE(alone.smallestWindow(), QSize(Smallest, Smallest + Menus));
        QCOMPARE(alone.largestWindow(), QSize(Largest, Largest + Menus));
        const MazeWindowFit beside(Screen, {Column, Menus, Frame, Bar}, Smallest, Largest);
        QCOMPARE(beside.smallestWindow(), QSize(115 + Smallest, 404 + Menus));
        QCOMPARE(beside.largestWindow(), QSize(115 + Largest, Largest + Menus));
    }
};

QTEST_GUILESS_MAIN(TestMazeWindowFit)
#include "test_maze_window_fit.moc"
