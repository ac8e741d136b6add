#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// Progress of long work on stderr: a bar with the count and the time left for a batch, the
// step and the time spent for one large maze. Shown only on a terminal; a pipe, a file or
// --quiet gets nothing, so that scripts read clean output.
class Progress {
public:
    explicit Progress(bool shown) : m_shown(shown) {}
    ~Progress() { end(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Whether stderr is a terminal.
    static bool stderrIsTerminal();

    // A batch of `total` items; the bar follows advance().
    void beginBatch(const QString& label, int total);
    void advance(int done);
    // One step of long work whose length is unknown; tick() keeps its clock going.
    void beginStep(const QString& label);
    void tick();
    // Clears the line.
    void end();
    // Clears the line for other output; the next update shows it again at once.
    void suspend();

    // "0:42" or "1:02:03".
    static QString duration(qint64 milliseconds);
    // The bar's text: label, bar, count, time left (empty before the first item).
    static QString batchLine(const QString& label, int done, int total, qint64 elapsedMs,
                             int width);

private:
    void show(const QString& line);
    bool due();

    bool m_shown = false;
    bool m_lineShown = false;
    QString m_label;
    int m_total = 0;
    int m_done = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceShown;
};
