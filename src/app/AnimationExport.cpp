/*
 * Exports the growth of the maze on screen as an animated WebP or GIF file. Export is offered only
 * while a maze is present and its growth is recorded, and follow keeps a menu item's enabled state
 * in step with both. run asks for a path and builds the options from the document. It then encodes
 * on a worker thread while a local event loop keeps the windows painted, and writes the file in
 * one atomic step or reports why it could not.
 */
#include "app/AnimationExport.h"

#include "files/AtomicFile.h"
#include "maze/MazeDocument.h"
#include "ui/FileDialogs.h"
#include "ui/ModalSeam.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace {
// The reasons come worded to follow a colon; a message starts them as a sentence.
QString sentence(QString text) {
    // An empty reason is returned unchanged.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

bool AnimationExport::available(const MazeDocument& document) {
    return document.state().phase() == DocumentPhase::MazePresent && document.growth().has_value();
}

void AnimationExport::follow(QAction& item, MazeDocument& document) {
    const auto update = [&item, &document] {
        item.setEnabled(available(document));
    };
    // The item is the context of both connections, so they end with it; the direct call sets the
    // right state before any signal arrives.
    QObject::connect(&document.state(), &DocumentState::phaseChanged, &item, update);
    QObject::connect(&document, &MazeDocument::growthChanged, &item, update);
    update();
}

GrowthAnimation::Options AnimationExport::options(const MazeDocument& document,
                                                  GrowthAnimation::Format format) {
    GrowthAnimation::Options options;
    // Without a recorded growth the grid, seed and corridor keep the defaults of Options.
    if (const auto& growth = document.growth()) {
        options.largeur = growth->largeur;
        options.hauteur = growth->hauteur;
        options.seed = growth->seed;
        options.corridor = growth->corridor;
    }
    options.cellSize = document.Epaisseurtrait();
    options.colours = document.Couleurs();
    // A window drawing at full speed (--duration 0) still exports a growth one can watch.
    options.seconds =
        THRnouveaulaby::targetSeconds > 0
            ? std::clamp(THRnouveaulaby::targetSeconds, GrowthAnimation::ShortestSeconds,
                         GrowthAnimation::LongestSeconds)
            : GrowthPace::DefaultSeconds;
    // The solution is in the animation only when it is shown at the moment of export.
    options.withSolution = document.state().solutionShown();
    options.format = format;
    return options;
}

bool AnimationExport::run(MazeDocument& document, QWidget* parent) {
    if (!available(document))
        return false;
    // WebP comes first and the suggested name ends in .webp, so it is the format offered by
    // default.
    const QList<FileTypes::FileType> types{
        {QStringLiteral("image/webp"),
         QStringLiteral("MNDR"),
         QStringLiteral("WEBP"),
         {QStringLiteral(".webp")}},
        {QStringLiteral("image/gif"),
         QStringLiteral("MNDR"),
         QStringLiteral("GIFf"),
         {QStringLiteral(".gif")}},
    };
    const QString path =
        FileDialogs::saveAs(parent, types, document.titre().FichText() + QStringLiteral(".webp"));
    if (path.isEmpty())
        return false;
    // The format follows the extension of the chosen path, and falls back to WebP when formatOf
    // finds none.
    const GrowthAnimation::Options options = AnimationExport::options(
        document, GrowthAnimation::formatOf(path).value_or(GrowthAnimation::Format::Webp));

    // The animation grows a grid of its own: it runs beside the event loop, which keeps
    // the windows painted and takes no input meanwhile.
    document.state().setBusy(true);
    QByteArray bytes;
    QString reason;
    bool encoded = false;
    QEventLoop loop;
    // The worker writes bytes, reason and encoded by reference; they are read only after join,
    // which orders those writes before the reads.
    std::thread worker([&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        encoded = GrowthAnimation::write(buffer, options, {}, &reason);
        // Posted rather than called: if the worker ends before exec starts, the quit waits in the
        // queue and still ends the loop.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paint and timer events still run, but clicks and keys are held back until the encoding ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    document.state().setBusy(false);

    // The file is written only when encoding succeeded, so reason holds the failure of whichever
    // step failed.
    if (encoded && AtomicFile::write(path, bytes, &reason))
        return true;
    // The message names only the file, not its folder, followed by the reason as a sentence.
    ModalSeam::information(
        parent, QCoreApplication::translate("AnimationExport",
                                            "L'animation « %1 » n'a pas pu être enregistrée.")
                        .arg(QFileInfo(path).fileName()) +
                    QStringLiteral("\n\n") + sentence(reason));
    return false;
}
