/*
 * Draws one rewritable status line on stderr: either a batch bar with its count and time left, or
 * a step with its elapsed time. Every update goes through show, which does nothing when progress
 * is hidden; due limits advance and tick to one update per RefreshMs. m_lineShown records whether
 * anything is on the line, so end clears it only then. suspend also invalidates the throttle
 * clock, so the next update is drawn at once.
 */
#include "cli/Progress.h"

#include <QCoreApplication>
#include <unistd.h>

namespace {
constexpr int BarWidth = 30;
constexpr qint64 RefreshMs = 100;
} // namespace

bool Progress::stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void Progress::beginBatch(const QString& label, int total) {
    m_label = label;
    m_total = total;
    m_done = 0;
    m_clock.start();
    m_sinceShown.invalidate();
    show(batchLine(m_label, 0, m_total, 0, BarWidth));
}

void Progress::advance(int done) {
    if (m_total == 0)
        return; // a step, not a batch
    m_done = done;
    // The last item is drawn even inside the refresh interval, so the bar always ends full.
    if (due() || done == m_total)
        show(batchLine(m_label, m_done, m_total, m_clock.elapsed(), BarWidth));
}

void Progress::beginStep(const QString& label) {
    m_label = label;
    m_total = 0;
    m_clock.start();
    m_sinceShown.invalidate();
    show(m_label + QStringLiteral("…"));
}

void Progress::tick() {
    if (due())
        show(m_label + QStringLiteral("… ") + duration(m_clock.elapsed()));
}

void Progress::end() {
    if (m_shown && m_lineShown) {
        // Return to the line's start and erase it, leaving the cursor where the next output should
        // begin.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    m_lineShown = false;
}

void Progress::suspend() {
    end();
    m_sinceShown.invalidate();
}

bool Progress::due() {
    if (!m_shown)
        return false;
    // An invalid timer means nothing has been shown since the last begin or suspend, so the update
    // is due at once.
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < RefreshMs)
        return false;
    return true;
}

void Progress::show(const QString& line) {
    if (!m_shown)
        return;
    m_sinceShown.start();
    m_lineShown = true;
    // Back to the line's start and clear it, so that a shorter line leaves nothing behind.
    std::fputs("\r\033[K", stderr);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

QString Progress::duration(qint64 milliseconds) {
    // Rounded up to whole seconds: 1 ms shows 0:01, 61000 ms shows 1:01, and 3723000 ms shows
    // 1:02:03.
    const qint64 seconds = (milliseconds + 999) / 1000;
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QChar(u'0'))
            .arg(s, 2, 10, QChar(u'0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QChar(u'0'));
}

QString Progress::batchLine(const QString& label, int done, int total, qint64 elapsedMs,
                            int width) {
    // The 64-bit product keeps width × done from overflowing; 7 of 20 with width 30 fills 10 marks
    // (10.5 rounded down).
    const int filled = total > 0 ? static_cast<int>(qint64(width) * done / total) : 0;
    QString line = label + QStringLiteral(" [") + QString(filled, u'#') +
                   QString(width - filled, u'.') + QStringLiteral("] ") +
                   QStringLiteral("%1/%2").arg(done).arg(total);
    if (done > 0 && done < total) {
        // Assumes the remaining items take as long on average as the finished ones: 40 s for 4 of
        // 10 leaves 60 s.
        const qint64 left = elapsedMs * (total - done) / done;
        line += QCoreApplication::translate("Progress", "  reste ") + duration(left);
    }
    return line;
}
