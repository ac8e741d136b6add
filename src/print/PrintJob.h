#pragma once

#include "print/PrintPage.h"

#include <QString>

class MazeDocument;
class QPrinter;

// The print job: one page, laid out by the print layout window, drawn on the printer cell
// by cell at a resolution that keeps every cell's edges on whole dots.
class PrintJob {
public:
    static constexpr int DotsPerInch = 1440;

    // Draws `page` of `document` on `printer`. Empty when the page was printed whole,
    // otherwise what went wrong, to tell the user.
    static QString print(QPrinter& printer, const PrintPage& page, const MazeDocument& document);
};
