/*
 * Drives one MazeDocument at a time through its setters, a growth, solving, grid replacement and
 * clearing, counting its signals with QSignalSpy to show that each kind of change is announced
 * once and that setting the same value again announces nothing. Setters travel as Change
 * callables, so a single data-driven slot can apply any of them twice. The growth tests call
 * beginGrowth, run the returned generator to its end, then call growthEnds, in that order. The
 * solving test lets a zero-delay timer sample solving() while findSolution is still running.
 */
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

using Change = std::function<void(MazeDocument&)>;
// Registers the callable type with Qt's meta-type system so QTest can hold it in a data column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(Change)

// The document tells each kind of change once, and nothing when nothing changed: the windows
// repaint, refit and relabel from these signals alone.
class TestMazeDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachSetterTellsItsKindOnce_data() {
        // The kind chooses which of the three spies must count exactly one; the other two, and
        // cellsChanged in every row, must stay at zero.
        QTest::addColumn<int>("kind"); // 0 size, 1 colours, 2 title
        QTest::addColumn<Change>("change");
        QTest::newRow("thickness") << 0 << Change([](MazeDocument& d) { d.setEpaisseurtrait(8); });
        QTest::newRow("colour") << 1
                                << Change([](MazeDocument& d) { d.setCouleur(3, qRgb(1, 2, 3)); });
        QTest::newRow("background") << 1 << Change([](MazeDocument& d) { d.setOptionFond(2); });
        QTest::newRow("title") << 2 << Change([](MazeDocument& d) {
            Titre titre;
            titre.bold = true;
            d.setTitre(titre);
        });
    }
    void eachSetterTellsItsKindOnce() {
        QFETCH(int, kind);
        QFETCH(Change, change);
        MazeDocument document;
        QSignalSpy sizes(&document, &MazeDocument::sizeChanged);
        QSignalSpy colours(&document, &MazeDocument::coloursChanged);
        QSignalSpy titles(&document, &MazeDocument::titleChanged);
        QSignalSpy cells(&document, &MazeDocument::cellsChanged);
        change(document);
        change(document); // the same value again is no change
        QCOMPARE(sizes.count(), kind == 0 ? 1 : 0);
        QCOMPARE(colours.count(), kind == 1 ? 1 : 0);
        QCOMPARE(titles.count(), kind == 2 ? 1 : 0);
        QCOMPARE(cells.count(), 0);
    }

    // Zero and negative thicknesses are both read back as 1.
    void thicknessNeverBelowOne() {
        MazeDocument document;
        document.setEpaisseurtrait(0);
        QCOMPARE(document.Epaisseurtrait(), 1);
        document.setEpaisseurtrait(-4);
        QCOMPARE(document.Epaisseurtrait(), 1);
    }

    void lifeOfAMaze() {
        MazeDocument document;
        QSignalSpy phases(&document.state(), &DocumentState::phaseChanged);
        QSignalSpy solutions(&document, &MazeDocument::solutionChanged);
        QSignalSpy sizes(&document, &MazeDocument::sizeChanged);
        QVERIFY(!document.Laby());

        std::vector<std::uint32_t> log;
        MazeGenerator::Hooks hooks;
        // Fixed hooks keep the run deterministic: a constant continuation threshold, no stop
        // request, and cellLog collecting the cells the generator reports so cellsGrown can hand
        // them on below.
        hooks.continuationThreshold = [] {
            return 900;
        };
        hooks.takeStopRequest = [] {
            return false;
        };
        hooks.cellLog = &log;
        // beginGrowth sets the bounds at once, so sizeChanged has already fired once and the exit
        // already sits at (29,20) before any cell is grown.
        auto generator = document.beginGrowth(30, 20, 7, std::move(hooks));
        QCOMPARE(document.state().phase(), DocumentPhase::Drawing);
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(document.SortieX(), 29);
        QCOMPARE(document.SortieY(), 20);
        generator->runToEnd();
        std::size_t told = 0;
        bool all = true;
        // Connected only after runToEnd, so the handler sees just the cellsChanged caused by
        // cellsGrown: it must name each logged cell and leave the all flag unset.
        connect(&document, &MazeDocument::cellsChanged, this,
                [&](const MazeDocument::CellChanges& changes) {
                    told = changes.cells.size();
                    all = changes.all;
                });
        document.cellsGrown(log);
        QCOMPARE(told, log.size());
        QVERIFY(!all);
        // Ending the growth makes the maze present and allows refresh.
        document.growthEnds();
        QVERIFY(document.Laby());
        QVERIFY(document.AllowRefresh());

        // findSolution marks the route and announces it once through solutionChanged.
        QVERIFY(document.findSolution().found);
        QVERIFY(document.SolutionTrouvee());
        QCOMPARE(solutions.count(), 1);

        // A new grid forgets the solution found in the old one.
        MazeGrid other;
        // The same 30 by 20 bounds as the grown maze, so sizeChanged stays at one while
        // solutionChanged fires a second time for the forgotten route.
        other.resize(30, 20);
        document.setGrid(std::move(other));
        QVERIFY(!document.SolutionTrouvee());
        QCOMPARE(solutions.count(), 2);
        QCOMPARE(sizes.count(), 1); // same bounds

        document.clear();
        QVERIFY(!document.Laby());
        QVERIFY(!document.AllowRefresh());
        QCOMPARE(phases.count(), 3); // drawing, present, none
    }

    // The growth of a maze grown to its end can be played again; a run stopped early, a
    // file or a cell changed by hand leave none, and each change is told once.
    void growthKnownOnlyForMazesGrownToTheEnd() {
        MazeDocument document;
        QSignalSpy told(&document, &MazeDocument::growthChanged);
        // grow runs one whole growth: with stop true, std::exchange makes takeStopRequest answer
        // true on its first call only, and growthEnds is told whether the generator stopped on
        // request.
        const auto grow = [&](bool stop, std::optional<int> corridor) {
            bool stopNow = stop;
            MazeGenerator::Hooks hooks;
            hooks.continuationThreshold = [] {
                return 640;
            };
            hooks.takeStopRequest = [&stopNow] {
                return std::exchange(stopNow, false);
            };
            auto generator = document.beginGrowth(30, 20, 7, std::move(hooks), corridor);
            generator->runToEnd();
            document.growthEnds(generator->stoppedByRequest());
        };
        grow(false, 640);
        // A growth run to its end records its columns, rows, seed and corridor length, and
        // growthChanged fires once.
        QVERIFY(document.growth() == MazeDocument::Growth({30, 20, 7, 640}));
        QCOMPARE(told.count(), 1);
        grow(false, 640); // the same maze again
        QCOMPARE(told.count(), 1);

        const std::uint8_t code = document.MatriceLabyrinthe().at(5, 5);
        // Flipping one cell by hand, open to wall or anything else to open, forgets the recorded
        // growth and announces that.
        document.setCell(5, 5, code == CellCode::Open ? CellCode::Wall : CellCode::Open);
        QVERIFY(!document.growth());
        QCOMPARE(told.count(), 2);

        grow(true, 640);
        QVERIFY(document.stoppedEarly());
        QVERIFY(!document.growth());
        grow(false, 640);
        QVERIFY(document.growth());
        document.setGrid(MazeGrid());
        QVERIFY(!document.growth());
        // Taken while growth is already empty, so a run without a corridor length, which leaves it
        // empty, must add no signal.
        const int before = static_cast<int>(told.count());
        grow(false, std::nullopt); // a run that does not say its corridor length
        QVERIFY(!document.growth());
        QCOMPARE(told.count(), before);
    }

    // A large grid is solved beside the event loop: events keep coming meanwhile, and the
    // route marked is the finder's own.
    void largeGridSolvedBesideTheEventLoop() {
        // A 1000 by 1000 maze; the zero-delay timer fires only if findSolution lets events through
        // while it works, and then records whether solving() is true at that moment.
        const int side = 1000;
        MazeGrid grid;
        MazeGenerator::generate(grid, side, side, 5, 900);
        // A copy solved directly gives the reference result and grid that the document's search
        // must match exactly.
        MazeGrid expected = grid;
        const SolutionFinder::Result direct = SolutionFinder::find(expected);
        MazeDocument document;
        document.setGrid(std::move(grid));
        document.mazeRead();
        bool sawSolving = false;
        QTimer::singleShot(0, this, [&] { sawSolving = document.solving(); });
        const SolutionFinder::Result result = document.findSolution();
        QVERIFY(sawSolving);
        QVERIFY(!document.solving());
        QCOMPARE(result.found, direct.found);
        QCOMPARE(result.markedCells, direct.markedCells);
        QVERIFY(document.MatriceLabyrinthe() == expected);
        QVERIFY(document.SolutionTrouvee());
    }

    void oneCellWrittenTellsThatCell() {
        MazeDocument document;
        MazeGrid grid;
        grid.resize(5, 5);
        document.setGrid(std::move(grid));
        QSignalSpy cells(&document, &MazeDocument::cellsChanged);
        document.setCell(2, 3, 1);
        document.setCell(2, 3, 1); // unchanged
        document.setCell(9, 9, 1); // outside: ignored
        // One cellsChanged in all, and the cell holds the value written.
        QCOMPARE(cells.count(), 1);
        QCOMPARE(document.MatriceLabyrinthe().at(2, 3), 1);
    }
};

QTEST_GUILESS_MAIN(TestMazeDocument)
#include "test_maze_document.moc"
