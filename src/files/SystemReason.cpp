/*
 * Turns a system error into a French sentence for the user. Error numbers are looked up in a fixed
 * table. Texts from Qt are compared with what qt_error_string gives, in this process, for each
 * table entry, and any text left unmatched is quoted after a lead-in of our own. of() checks for a
 * folder first, because Qt's wording for that case carries no system text.
 */
#include "files/SystemReason.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>

namespace {
// Pairs a C library error number with its untranslated text; QT_TRANSLATE_NOOP only marks the text
// for extraction, and translate() runs at lookup.
struct Sentence {
    int errorNumber;
    const char* text;
};

// The errors a user can do something about, named so that the remedy is plain.
const std::array<Sentence, 13> Sentences{{
    {ENOSPC, QT_TRANSLATE_NOOP("SystemReason",
                               "Le disque est plein : il n'y a plus de place pour ce fichier.")},
    {EDQUOT,
     QT_TRANSLATE_NOOP("SystemReason",
                       "Votre quota d'espace disque est atteint : il n'y a plus de place pour ce "
                       "fichier.")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemReason", "Le fichier est trop grand pour ce disque.")},
    {EACCES,
     QT_TRANSLATE_NOOP("SystemReason",
                       "Vous n'avez pas la permission d'accéder à ce fichier ou à ce dossier.")},
    {EPERM, QT_TRANSLATE_NOOP("SystemReason", "Cette opération n'est pas permise sur ce fichier.")},
    {EROFS, QT_TRANSLATE_NOOP("SystemReason",
                              "Le disque est en lecture seule : rien ne peut y être enregistré.")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "Le dossier ou le fichier n'existe pas.")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemReason", "Une partie du chemin n'est pas un dossier.")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemReason", "Ce nom est celui d'un dossier, pas d'un fichier.")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemReason", "Le nom du fichier est trop long.")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemReason", "Trop de fichiers sont ouverts en même temps.")},
    {ENFILE, QT_TRANSLATE_NOOP("SystemReason", "Trop de fichiers sont ouverts en même temps.")},
    {EIO, QT_TRANSLATE_NOOP("SystemReason",
                            "Le disque n'a pas pu être lu ou écrit (erreur d'entrée-sortie).")},
}};
} // namespace

QString SystemReason::forErrorNumber(int errorNumber) {
    // A linear scan where the first match wins; EMFILE and ENFILE share one sentence.
    for (const Sentence& sentence : Sentences)
        if (sentence.errorNumber == errorNumber)
            return QCoreApplication::translate("SystemReason", sentence.text);
    return {};
}

QString SystemReason::fromSystemText(const QString& text) {
    const QString trimmed = text.trimmed();
    // Qt's texts are made here, in this process's language, so they compare exactly; some
    // messages put the system's text after words of their own.
    for (const Sentence& sentence : Sentences) {
        // An entry whose system text is empty is passed over, because every string ends with the
        // empty string and would match it.
        const QString system = qt_error_string(sentence.errorNumber);
        if (!system.isEmpty() && trimmed.endsWith(system))
            return QCoreApplication::translate("SystemReason", sentence.text);
    }
    // An empty text and Qt's generic "Unknown error", in this process's language, both mean that
    // the system gave no reason.
    if (trimmed.isEmpty() || trimmed == QCoreApplication::translate("QIODevice", "Unknown error"))
        return QCoreApplication::translate("SystemReason", "Le système n'a pas donné de raison.");
    // An unmatched text such as "Operation timed out" becomes "Raison donnée par le système :
    // Operation timed out".
    return QCoreApplication::translate("SystemReason", "Raison donnée par le système : %1")
        .arg(trimmed);
}

QString SystemReason::of(const QFileDevice& file) {
    // Qt words a folder opened as a file itself, without the system's error.
    if (QFileInfo(file.fileName()).isDir())
        return forErrorNumber(EISDIR);
    return fromSystemText(file.errorString());
}
