/*
 * Prints one laid-out page. The printer is set to full-page addressing at 1440 dots per inch, and
 * a painter scaled to points draws the page. A failed begin or end yields a translated message,
 * and success yields an empty string.
 */
#include "print/PrintJob.h"

#include "maze/MazeDocument.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

QString PrintJob::print(QPrinter& printer, const PrintPage& page, const MazeDocument& document) {
    // The dialog may have changed the output and, with it, the resolution.
    printer.setFullPage(true);
    printer.setResolution(DotsPerInch);
    QPainter g;
    if (!g.begin(&printer))
        return QCoreApplication::translate("PrintWin",
                                           "L'impression n'a pas pu commencer : "
                                           "l'imprimante ou le fichier refuse la page.");
    // Read back from the printer rather than taken from DotsPerInch; at 1440 dpi this is 20 dots
    // per point.
    const double dotsPerPoint = printer.resolution() / 72.0;
    g.scale(dotsPerPoint, dotsPerPoint);
    page.draw(g, document.MatriceLabyrinthe(), document.Couleurs(),
              PrintPage::Title::of(document.titre()));
    if (!g.end())
        return QCoreApplication::translate("PrintWin", "L'impression a échoué : la page n'a pas pu "
                                                       "être envoyée en entier.");
    return {};
}
