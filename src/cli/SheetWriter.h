#pragma once

#include "cli/MazeRecord.h"
#include "files/PdfDocument.h"

#include <QPageSize>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>

class QIODevice;

// Printable sheets: one maze per page under its title, in the title's style, scaled to fill
// the printable area, with its solution beside or below it, on the next page or not at all.
class SheetWriter {
public:
    enum class Solution { SamePage, NextPage, None };

    // Page margins and the space between title, maze and solution, in points.
    static constexpr qreal Margin = 36;
    static constexpr qreal Gap = 18;
    // A title never takes more than this part of the printable height.
    static constexpr qreal LargestTitleShare = 1.0 / 3;

    SheetWriter(QPageSize::PageSizeId paper, Solution solution, const QString& documentTitle);
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // The page (or pages) of one maze. With a solution to show, its route must be marked.
    void add(const MazeRecord& document, const QString& title);
    [[nodiscard]] int pageCount() const { return m_pages; }
    // Ends the document and writes it; false when it could not be made or written.
    bool finish(QIODevice& device);

    struct Placement {
        QRectF maze;
        QRectF solution; // empty when the solution is not on the page
    };
    // Where the maze and, when `withSolution`, its solution go in `area`: the same cell size
    // for both, side by side or one above the other, whichever gives larger cells; centred
    // across, from the top of the area down.
    static Placement place(const QRectF& area, int columns, int rows, bool withSolution);

private:
    void beginPage();
    // Draws the title at the top of the printable area; returns the area left below it.
    QRectF drawTitle(const TaggedFile::Title& style, const QString& text);

    Solution m_solution;
    PdfDocument m_pdf;
    TaggedFile::Title m_usualTitle; // the font and size of a new maze's title
    QPainter m_painter;
    QRectF m_printable;
    int m_pages = 0;
    bool m_failed = false;
};
