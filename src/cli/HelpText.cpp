/*
 * Holds the tool's help and version texts as raw French strings marked with QT_TRANSLATE_NOOP. The
 * translation tools collect them under the HelpText context, while the pointers stay plain char
 * data. Each accessor passes its text through QCoreApplication::translate with that same context,
 * so an installed translator replaces a whole page at once; without a translator the French text
 * is returned unchanged. command maps a command name to its page by exact comparison and returns
 * an empty string for any other name.
 */
#include "cli/HelpText.h"

#include <QCoreApplication>

#ifndef MEANDROLITH_VERSION
// This fallback is used only when the build does not define MEANDROLITH_VERSION; the #ifndef
// leaves a value supplied by the build untouched.
#define MEANDROLITH_VERSION "2.0.0"
#endif

namespace {

// Lists the five commands that command() has pages for. Adding a command means adding a line here,
// a page below and a branch in command().
const char* const Tool =
    QT_TRANSLATE_NOOP("HelpText", R"(Utilisation : meandrolith-cli COMMANDE [OPTIONS]

Des labyrinthes en nombre, des images vectorielles et des feuilles à imprimer, en ligne
de commande : les mêmes algorithmes, les mêmes fichiers et les mêmes images que les
fenêtres de Meandrolith.

Commandes :
  generate   trace un ou plusieurs labyrinthes
  solve      écrit un labyrinthe avec sa solution, en fichier ou en image
  convert    convertit un labyrinthe d'un format à un autre
  sheet      met des labyrinthes en pages dans un PDF à imprimer
  animate    fait de la croissance d'un labyrinthe une image animée

Le format de sortie vient de l'extension : .mndr (Meandrolith), .mn (Meandrolith
version 1), .png, .jpg, .pct (PICT), .svg, .pdf ; pour animate, .webp ou .gif.

Options :
  -h, --help   cette aide ; « meandrolith-cli COMMANDE --help » pour une commande
  --version    la version

Codes de sortie : 0 réussite, 1 donnée incorrecte (fichier absent ou endommagé, valeur
hors limites, fichier impossible à écrire), 2 commande mal formée.
)");

// The defaults written here (270x270, thickness 5, corridor 900, count 1) are not derived from the
// constants in GenerateCommand.cpp. Changing either side means changing the other, or the help
// will state the wrong values.
const char* const Generate =
    QT_TRANSLATE_NOOP("HelpText", R"(Utilisation : meandrolith-cli generate [OPTIONS] -o SORTIE

Trace des labyrinthes comme la fenêtre de Meandrolith : une même zone, une même épaisseur,
une même longueur des traits et une même graine donnent le même labyrinthe.

Taille :
  --cells LxH          le labyrinthe en cases, au moins 3x3
  --canvas LxH         ou la zone de la fenêtre en pixels, que les cases remplissent
                       (270x270 par défaut)
  --thickness E        le côté d'une case en pixels, de 1 à 255 (5 par défaut)

Tracé :
  --corridor V         la longueur moyenne des traits, de 0 à 1000 (900 par défaut)
  --seed N             la graine du hasard (tirée au hasard par défaut) ; le labyrinthe n
                       d'une série prend la graine N + n - 1
  --count K            le nombre de labyrinthes (1 par défaut)
  --solution           les images montrent la solution (les fichiers .mndr la gardent
                       toujours)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  --title T            le titre, où {n} est le numéro et {seed} la graine
                       (« Labyrinthe {n} » par défaut)

Sortie :
  -o, --output SORTIE  le fichier ; pour une série, un modèle où {n} devient le numéro
                       et {seed} la graine : maze-{n}.png
  --sheet              un seul PDF, une page par labyrinthe, comme « sheet » ; alors
                       --paper A4|Letter et --solution same-page|next-page|none
  -q, --quiet          pas de barre de progression

Chaque labyrinthe écrit est annoncé sur la sortie standard avec sa graine.
)");

// The no-route case described here is the failure ConvertCommand raises when findSolution finds no
// route. The thickness of 2 for a .mn file matches the one readVersion1 in MazeFile.cpp sets.
const char* const Solve =
    QT_TRANSLATE_NOOP("HelpText", R"(Utilisation : meandrolith-cli solve ENTRÉE -o SORTIE [OPTIONS]

Trouve le chemin de l'entrée à la sortie et écrit le labyrinthe avec sa solution : dans
un fichier .mndr, ou dessinée dans une image. Un labyrinthe sans chemin est signalé et
rien n'est écrit (code 1).

ENTRÉE est un fichier .mndr ou .mn.

Options :
  -o, --output SORTIE  le fichier écrit, au format de son extension
  --thickness E        le côté d'une case en pixels, de 1 à 255 (celui du fichier par
                       défaut ; 2 pour un fichier .mn)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
)");

// Only convert's page lists --solution, matching the option that ConvertCommand adds for convert
// alone.
const char* const Convert = QT_TRANSLATE_NOOP(
    "HelpText", R"(Utilisation : meandrolith-cli convert ENTRÉE -o SORTIE [OPTIONS]

Convertit un labyrinthe vers le format de l'extension de SORTIE : .mndr, .mn, .png,
.jpg, .pct, .svg ou .pdf. ENTRÉE est un fichier .mndr ou .mn.

Options :
  -o, --output SORTIE  le fichier écrit
  --thickness E        le côté d'une case en pixels, de 1 à 255 (celui du fichier par
                       défaut ; 2 pour un fichier .mn)
  --solution           les images montrent la solution
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
)");

// The solution modes named here are the same values that generate accepts with --sheet, as
// described on its own page.
const char* const Sheet = QT_TRANSLATE_NOOP(
    "HelpText", R"(Utilisation : meandrolith-cli sheet ENTRÉE... -o SORTIE.pdf [OPTIONS]

Un PDF à imprimer : un labyrinthe par page sous son titre, dans le style du titre de son
fichier, agrandi ou réduit pour remplir la zone imprimable.

Options :
  -o, --output SORTIE.pdf
  --paper A4|Letter    le format du papier (A4 par défaut)
  --solution MODE      same-page : la solution à côté ou au-dessous du labyrinthe (par
                       défaut) ; next-page : sur la page suivante ; none : pas de solution
  --title T            le titre de chaque page au lieu de celui du fichier ; {n} y devient
                       le numéro du labyrinthe
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
)");

// The duration and fps ranges stated here are text only; this file checks nothing against them.
const char* const Animate =
    QT_TRANSLATE_NOOP("HelpText", R"(Utilisation : meandrolith-cli animate [OPTIONS] -o SORTIE

Le labyrinthe qui grandit, comme la fenêtre le montre à ce rythme, en image animée qui se
lit partout (navigateurs, diaporamas) : de la bordure murée avec l'entrée et la sortie au
labyrinthe fini, qui reste affiché une seconde. La dernière image est celle de « generate »
avec les mêmes options, au pixel près.

Le format vient de l'extension : .webp (WebP animé sans perte) ou .gif.

Taille :
  --cells LxH          le labyrinthe en cases, au moins 3x3
  --canvas LxH         ou la zone de la fenêtre en pixels, que les cases remplissent
                       (270x270 par défaut)
  --thickness E        le côté d'une case en pixels, de 1 à 255 (5 par défaut)

Tracé :
  --corridor V         la longueur moyenne des traits, de 0 à 1000 (900 par défaut)
  --seed N             la graine du hasard (tirée au hasard par défaut) ; le labyrinthe n
                       d'une série prend la graine N + n - 1
  --count K            le nombre de labyrinthes (1 par défaut)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test

Animation :
  --duration S         la durée de la croissance en secondes, de 0,1 à 600 (3 par défaut,
                       le rythme de la fenêtre)
  --fps N              les images par seconde, de 1 à 50 (25 par défaut)
  --solution           la solution se trace sur le labyrinthe fini pendant la dernière
                       seconde
  --no-loop            l'animation se joue une fois au lieu de recommencer sans fin

Sortie :
  -o, --output SORTIE  le fichier ; pour une série, un modèle où {n} devient le numéro
                       et {seed} la graine : maze-{n}.webp
  -q, --quiet          pas de barre de progression

Chaque animation écrite est annoncée sur la sortie standard avec sa graine.
)");

} // namespace

// The context passed to translate must stay "HelpText", the one QT_TRANSLATE_NOOP used above, or
// the translations will not be found.
QString HelpText::tool() { return QCoreApplication::translate("HelpText", Tool); }

// Names are compared exactly and case-sensitively: "generate" finds its page, but "Generate" gets
// the empty string.
QString HelpText::command(const QString& name) {
    if (name == u"generate")
        return QCoreApplication::translate("HelpText", Generate);
    if (name == u"solve")
        return QCoreApplication::translate("HelpText", Solve);
    if (name == u"convert")
        return QCoreApplication::translate("HelpText", Convert);
    if (name == u"sheet")
        return QCoreApplication::translate("HelpText", Sheet);
    if (name == u"animate")
        return QCoreApplication::translate("HelpText", Animate);
    // Callers can treat an empty page as a command the tool does not have.
    return {};
}

QString HelpText::version() {
    // The version line is not translated: it is the fixed tool name followed by the version
    // macro's value.
    return QStringLiteral("meandrolith-cli %1").arg(QStringLiteral(MEANDROLITH_VERSION));
}
