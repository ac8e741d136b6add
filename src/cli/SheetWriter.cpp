/*
 * Lays out mazes on the pages of one PDF: a title at the top, then the maze, and possibly its
 * solved copy beside or below it, scaled to fill the rest of the page. A SheetWriter takes add()
 * for each maze, then finish() once. add opens a page, draws the title with drawTitle and sizes
 * the pictures with place; finish ends the painter and writes the PDF to a device. The painter
 * begins on the first page only, and any page failure sets m_failed, which makes add stop and
 * finish return false.
 */
#include "cli/SheetWriter.h"

#include "files/MergedCells.h"
#include "maze/Titre.h"

#include <QFont>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace {
constexpr int TitleFitSteps = 10;
constexpr qreal SmallestTitlePoints = 4;

// Lines of `text` in `font` as `device` measures it, wrapped to `width` (inside words when a
// word is too long), centred; the height they take.
qreal layOut(QTextLayout& layout, const QString& text, const QFont& font, QPaintDevice* device,
             qreal width) {
    layout.setText(text);
    layout.setFont(QFont(font, device));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}
} // namespace

SheetWriter::SheetWriter(QPageSize::PageSizeId paper, Solution solution,
                         const QString& documentTitle)
    : m_solution(solution), m_pdf(documentTitle) {
    // A default Titre supplies the fallback font and size for titles whose file leaves them unset.
    const Titre usual;
    m_usualTitle.font = usual.police;
    m_usualTitle.size = usual.size;
    QPdfWriter& writer = m_pdf.writer();
    writer.setPageSize(QPageSize(paper));
    // With zero page margins the paper's corner is the origin, and Margin is applied by hand to
    // m_printable.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QSizeF page = QPageSize(paper).size(QPageSize::Point);
    m_printable = QRectF(QPointF(0, 0), page).adjusted(Margin, Margin, -Margin, -Margin);
}

SheetWriter::~SheetWriter() {
    if (m_painter.isActive())
        m_painter.end();
}

void SheetWriter::beginPage() {
    // The first page exists once the painter begins on the writer; each later one needs newPage.
    if (m_pages == 0) {
        if (!m_painter.begin(&m_pdf.writer()))
            m_failed = true;
    } else if (!m_pdf.writer().newPage()) {
        m_failed = true;
    }
    // Counted even on failure, so finish sees pages yet still refuses through m_failed.
    ++m_pages;
}

QRectF SheetWriter::drawTitle(const TaggedFile::Title& style, const QString& text) {
    // With no title text, the maze gets the whole printable area.
    if (text.isEmpty())
        return m_printable;
    // A font or size the file does not give (no name, size 0) is the title's usual one.
    QFont font(style.font.isEmpty() ? m_usualTitle.font : style.font);
    font.setPointSizeF(style.size > 0 ? style.size : m_usualTitle.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);

    QTextLayout layout;
    layout.setCacheEnabled(true);
    const qreal largest = m_printable.height() * LargestTitleShare;
    qreal height = layOut(layout, text, font, &m_pdf.writer(), m_printable.width());
    // Bisection between SmallestTitlePoints and the current size. After TitleFitSteps halvings the
    // gap is (size − 4)/1024 points, so a 30 pt title is settled within about 0.025 pt. If even 4
    // pt is too tall, `fits` stays at 4.
    if (height > largest) {
        // The largest size that fits, between the smallest readable one and the title's own.
        qreal fits = SmallestTitlePoints;
        qreal tooLarge = font.pointSizeF();
        for (int i = 0; i < TitleFitSteps; ++i) {
            font.setPointSizeF((fits + tooLarge) / 2);
            if (layOut(layout, text, font, &m_pdf.writer(), m_printable.width()) <= largest)
                fits = font.pointSizeF();
            else
                tooLarge = font.pointSizeF();
        }
        font.setPointSizeF(fits);
        height = layOut(layout, text, font, &m_pdf.writer(), m_printable.width());
    }
    m_painter.save();
    m_painter.setPen(QColor::fromRgb(style.color));
    // The clip keeps a title that is still too tall at the smallest size from running into the
    // maze.
    m_painter.setClipRect(QRectF(m_printable.topLeft(), QSizeF(m_printable.width(), largest)));
    layout.draw(&m_painter, m_printable.topLeft());
    m_painter.restore();
    // The maze area starts below the title (capped at its share of the height) plus Gap.
    const qreal used = std::min(height, largest) + Gap;
    return m_printable.adjusted(0, used, 0, 0);
}

void SheetWriter::add(const MazeRecord& document, const QString& title) {
    const MazeGrid& grid = document.grid;
    const ColorTable colors = document.colorTable();
    const bool samePage = m_solution == Solution::SamePage;

    beginPage();
    if (m_failed)
        return;
    QRectF area = drawTitle(document.settings.title, title);
    // On a same-page sheet, the plain maze goes in placement.maze and the solved copy in
    // placement.solution.
    const Placement placement = place(area, grid.columns(), grid.rows(), samePage);
    MergedCells::of(grid, colors.lookupTable(false)).paint(m_painter, placement.maze);
    if (samePage)
        MergedCells::of(grid, colors.lookupTable(true)).paint(m_painter, placement.solution);

    // Next-page puts the solved maze alone on a second page, under the same title.
    if (m_solution == Solution::NextPage) {
        beginPage();
        if (m_failed)
            return;
        area = drawTitle(document.settings.title, title);
        MergedCells::of(grid, colors.lookupTable(true))
            .paint(m_painter, place(area, grid.columns(), grid.rows(), false).maze);
    }
}

bool SheetWriter::finish(QIODevice& device) {
    // A sheet with no page, a failed page or a painter that cannot end gives no PDF; the painter
    // is ended before the PDF is copied to `device`.
    if (m_pages == 0 || m_failed || !m_painter.end())
        return false;
    return m_pdf.writeTo(device);
}

SheetWriter::Placement SheetWriter::place(const QRectF& area, int columns, int rows,
                                          bool withSolution) {
    Placement placement;
    // An empty grid or area gives empty rectangles, which paint nothing.
    if (columns < 1 || rows < 1 || area.width() <= 0 || area.height() <= 0)
        return placement;
    // A cell is the smaller of the width and height available per cell: a 60x40 maze in 500 × 400
    // gets min(8.33, 10) = 8.33.
    const qreal alone = std::min(area.width() / columns, area.height() / rows);
    if (!withSolution) {
        const QSizeF size(columns * alone, rows * alone);
        placement.maze = QRectF(QPointF(area.center().x() - size.width() / 2, area.top()), size);
        return placement;
    }
    // `beside` halves the width per cell and `below` halves the height, and the larger one wins.
    // With a Gap of 10, the 60x40 maze in 500 × 400 gets beside 4.08 and below 4.875, so the copy
    // goes below. Each value is clamped at zero when Gap exceeds the area.
    const qreal beside =
        std::max(0.0, std::min((area.width() - Gap) / (2.0 * columns), area.height() / rows));
    const qreal below =
        std::max(0.0, std::min(area.width() / columns, (area.height() - Gap) / (2.0 * rows)));
    const qreal cell = std::max(beside, below);
    const QSizeF size(columns * cell, rows * cell);
    // Ties put the two pictures side by side, with the pair centred as a whole.
    if (beside >= below) {
        const qreal left = area.center().x() - (2 * size.width() + Gap) / 2;
        placement.maze = QRectF(QPointF(left, area.top()), size);
        placement.solution = QRectF(QPointF(left + size.width() + Gap, area.top()), size);
    } else {
        const qreal left = area.center().x() - size.width() / 2;
        placement.maze = QRectF(QPointF(left, area.top()), size);
        placement.solution = QRectF(QPointF(left, area.top() + size.height() + Gap), size);
    }
    return placement;
}
