/*
 * Builds the save-options dialog: a popup lists the five rows of rows(), a label shows the chosen
 * row's explanation, and a check box counts only for picture formats. Changing the popup updates
 * the label, the confirm button's caption and the check box from the same row. Confirming closes
 * the dialog, then acts by row index: 0 saves in the tagged format, 1 in the version-1 format, and
 * 2 to 4 export a picture through the maze window, which receives that index. The order of the
 * rows is therefore tied to that dispatch.
 */
#include "app/OptenrWin.h"

#include "app/FichierLabyrinthe.h"
#include "ui/BackdropWidget.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/PopupMenu.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

const QList<OptenrWin::Row>& OptenrWin::rows() {
    // Built once on the first call and shared by every dialog; the constructor and the change
    // handler both read rows through it.
    static const QList<Row> table = {
        {QStringLiteral("Meandrolith"), QStringLiteral("Sauvegarder"), false,
         QStringLiteral("Enregistrer le labyrinthe au format Meandrolith. La solution pourra être "
                        "trouvée plus tard.\n"
                        "Le labyrinthe pourra être utilisé par d'autres programmes (par exemple "
                        "pour être joué).")},
        {QStringLiteral("Meandrolith (version 1)"), QStringLiteral("Sauvegarder"), false,
         QStringLiteral("Enregistrer le labyrinthe au format Meandrolith version 1. Utilisé pour "
                        "la compatibilité avec les anciennes versions de Meandrolith. Vous perdez "
                        "alors des données telles que le titre, les couleurs et l'épaisseur du "
                        "trait. De plus, une erreur de conception de la version précédente oblige "
                        "à ouvrir deux fois à la suite le labyrinthe avant de pouvoir en trouver "
                        "la solution.")},
        {QStringLiteral("JPEG"), QStringLiteral("Exporter"), true,
         QStringLiteral("Enregistrer le labyrinthe au format JPEG. Enregistre le labyrinthe sous "
                        "forme d'image compressée altérée. Vous ne pourrez plus utiliser ce "
                        "labyrinthe dans Meandrolith.")},
        {QStringLiteral("PICT"), QStringLiteral("Exporter"), true,
         QStringLiteral("Enregistrer le labyrinthe au format PICT. Enregistre le labyrinthe sous "
                        "forme d'image non compressée. Vous ne pourrez plus utiliser ce "
                        "labyrinthe dans Meandrolith.")},
        {QStringLiteral("PNG"), QStringLiteral("Exporter"), true,
         QStringLiteral("Enregistrer le labyrinthe au format PNG. Enregistre le labyrinthe sous "
                        "forme d'image compressée non altérée. Vous ne pourrez plus utiliser ce "
                        "labyrinthe dans Meandrolith.")},
    };
    return table;
}

namespace Form {
const FormItem StaticText1{"StaticText1", {8, 9, 49, 20}, QStringLiteral("Format:")};
const FormItem PMformatenr =
    FormItem("PMformatenr", {69, 9, 262, 20}).spokenAs(QStringLiteral("Format"));
// Its font is chosen to fit the longest explanation.
const FormItem STexplications = FormItem("STexplications", {9, 34, 321, 83}).font(0);
// Disabled from the start because row 0 is not a picture format; the popup is connected only after
// its items are added, so no change runs before the user's first choice.
const FormItem CBexportsolution =
    FormItem("CBexportsolution", {9, 119, 142, 20}, QStringLiteral("Tracer la solution"))
        .disabled();
const FormItem PBenr{"PBenr", {238, 151, 93, 20}, QStringLiteral("Sauvegarder")};
const FormItem PBannuler{"PBannuler", {133, 151, 93, 20}, QStringLiteral("Annuler")};
} // namespace Form

OptenrWin::OptenrWin(LabyWin& maze, FichierLabyrinthe& files)
    : QDialog(&maze), m_maze(maze), m_files(files) {
    setObjectName(QStringLiteral("OptenrWin"));
    setWindowTitle(QStringLiteral("Options de sauvegarde"));
    setFixedSize(339, 177);
    Desktop::offerNoResizing(*this);
    BackdropWidget::paintWhite(*this);

    const FormBuilder form(*this);
    StaticText1 = form.make<QLabel>(Form::StaticText1);
    PMformatenr = form.make<PopupMenu>(Form::PMformatenr);
    for (const Row& row : rows())
        PMformatenr->addItem(row.text);
    STexplications = form.make<QLabel>(Form::STexplications);
    // Label, caption and check box start in row 0's state by hand, for the same reason.
    STexplications->setText(rows().constFirst().explanation);
    // The longest explanation must fit the label: monospaced fonts here run wider than the
    // form's, so the size steps down from 10 pixels until it does.
    QFont explanationFont = Fonts::courier(10);
    // Tries 10, 9, 8 and then 7 pixels. When even 7 does not fit, the loop still ends with the
    // 7-pixel font, its last assignment.
    for (int pixels = 10; pixels >= 7; --pixels) {
        explanationFont = Fonts::courier(pixels);
        const QFontMetrics metrics(explanationFont);
        const bool fits = std::all_of(rows().cbegin(), rows().cend(), [&](const Row& row) {
            // The 1000-pixel height leaves only the 321-pixel width to force line breaks, so the
            // measured height is that of the wrapped text.
            return metrics.boundingRect(QRect(0, 0, 321, 1000), Qt::TextWordWrap, row.explanation)
                       .height() <= 83;
        });
        if (fits)
            break;
    }
    STexplications->setFont(explanationFont);
    STexplications->setWordWrap(true);
    STexplications->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CBexportsolution = form.make<QCheckBox>(Form::CBexportsolution);
    PBenr = form.make<QPushButton>(Form::PBenr);
    PBenr->setDefault(true);
    PBannuler = form.make<QPushButton>(Form::PBannuler);
    // Without this, the cancel button would become the default while it has the focus, and Return
    // would cancel instead of save.
    PBannuler->setAutoDefault(false);

    // currentIndexChanged also fires for changes made by the program, not only by the user.
    connect(PMformatenr, &QComboBox::currentIndexChanged, this, &OptenrWin::PMformatenr_Change);
    connect(PBenr, &QPushButton::clicked, this, &OptenrWin::PBenr_Action);
    connect(PBannuler, &QPushButton::clicked, this, &OptenrWin::PBannuler_Action);
}

void OptenrWin::PMformatenr_Change() {
    // An index with no row, such as -1 when nothing is selected, falls back to row 0.
    const Row& row = rows().value(PMformatenr->currentIndex(), rows().constFirst());
    STexplications->setText(row.explanation);
    PBenr->setText(row.confirmCaption);
    CBexportsolution->setEnabled(row.pictureFormat);
}

void OptenrWin::PBenr_Action() {
    // The dialog closes first: the writers ask for the file themselves.
    const int format = PMformatenr->currentIndex();
    const bool withSolution = CBexportsolution->isChecked();
    accept();
    // For example PNG, the fifth row, reaches ExportAsImage as 4; the check box's state matters
    // only on that branch.
    if (format == 0)
        m_files.Sauvegarder();
    else if (format == 1)
        m_files.SauvegarderAncien();
    else
        m_maze.ExportAsImage(format, withSolution);
}

// Closes the dialog without saving or exporting anything.
void OptenrWin::PBannuler_Action() { reject(); }
