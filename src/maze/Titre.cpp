#include "maze/Titre.h"

QString Titre::FichText() const {
    QString stem = text.left(32);
    if (!stem.isEmpty() && stem.back().isHighSurrogate())
        stem.chop(1); // half a character would spoil the name's encoding
    // A slash would make a sub-folder of the title; a backslash or a control character is
    // refused by some file systems.
    for (QChar& c : stem)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'-';
    stem = stem.trimmed();
    // A leading dot would hide the file.
    while (stem.startsWith(u'.'))
        stem.remove(0, 1);
    stem = stem.trimmed();
    return stem.isEmpty() ? QCoreApplication::translate("Titre", "Labyrinthe") : stem;
}
