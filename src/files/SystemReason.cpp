#include "files/SystemReason.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>

namespace {
struct Sentence {
    int errorNumber;
    const char* text;
};

// The errors a user can do something about, named so that the remedy is plain.
const std::array<Sentence, 13> Sentences{{
    {ENOSPC, "Le disque est plein : il n'y a plus de place pour ce fichier."},
    {EDQUOT, "Votre quota d'espace disque est atteint : il n'y a plus de place pour ce "
             "fichier."},
    {EFBIG, "Le fichier est trop grand pour ce disque."},
    {EACCES, "Vous n'avez pas la permission d'accéder à ce fichier ou à ce dossier."},
    {EPERM, "Cette opération n'est pas permise sur ce fichier."},
    {EROFS, "Le disque est en lecture seule : rien ne peut y être enregistré."},
    {ENOENT, "Le dossier ou le fichier n'existe pas."},
    {ENOTDIR, "Une partie du chemin n'est pas un dossier."},
    {EISDIR, "Ce nom est celui d'un dossier, pas d'un fichier."},
    {ENAMETOOLONG, "Le nom du fichier est trop long."},
    {EMFILE, "Trop de fichiers sont ouverts en même temps."},
    {ENFILE, "Trop de fichiers sont ouverts en même temps."},
    {EIO, "Le disque n'a pas pu être lu ou écrit (erreur d'entrée-sortie)."},
}};
} // namespace

QString SystemReason::forErrorNumber(int errorNumber) {
    for (const Sentence& sentence : Sentences)
        if (sentence.errorNumber == errorNumber)
            return QString::fromUtf8(sentence.text);
    return {};
}

QString SystemReason::fromSystemText(const QString& text) {
    const QString trimmed = text.trimmed();
    // Qt's texts are made here, in this process's language, so they compare exactly; some
    // messages put the system's text after words of their own.
    for (const Sentence& sentence : Sentences) {
        const QString system = qt_error_string(sentence.errorNumber);
        if (!system.isEmpty() && trimmed.endsWith(system))
            return QString::fromUtf8(sentence.text);
    }
    if (trimmed.isEmpty() || trimmed == QCoreApplication::translate("QIODevice", "Unknown error"))
        return QStringLiteral("Le système n'a pas donné de raison.");
    return QStringLiteral("Raison donnée par le système : ") + trimmed;
}

QString SystemReason::of(const QFileDevice& file) {
    // Qt words a folder opened as a file itself, without the system's error.
    if (QFileInfo(file.fileName()).isDir())
        return forErrorNumber(EISDIR);
    return fromSystemText(file.errorString());
}
