/*
 * Writes one animated picture of a growing maze per seed, for the "animate" command. The command
 * takes the shape options shared with "generate" and adds its own animation options. It fills a
 * GrowthAnimation::Options from them and checks the output extension and the refusal before any
 * file is written. Then, for each maze of the series, it sets the seed, expands the output path
 * and writes the file through writeAnimation. A progress bar follows either the mazes of a batch
 * or the frames of one large picture.
 */
#include "cli/AnimateCommand.h"

#include "cli/CliFailure.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/GenerateCommand.h"
#include "cli/MazeFile.h"
#include "cli/MazeWriter.h"
#include "cli/OptionValues.h"
#include "cli/Progress.h"
#include "files/GrowthAnimation.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <functional>

namespace {
const QString Command = QStringLiteral("animate");
// Pictures from this many pixels take seconds: they get a bar of their own.
constexpr qint64 LargePicture = 1'000'000;

// Writes through a QSaveFile, so the file at `path` is replaced only when commit succeeds; every
// failure throws cannotWrite.
void writeAnimation(const QString& path, const GrowthAnimation::Options& options,
                    const std::function<void(int done, int expected)>& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw MazeWriter::cannotWrite(path, file.errorString());
    QString reason;
    const bool written = GrowthAnimation::write(file, options, progress, &reason);
    // A device error is the better reason when there is one, and cancelWriting drops the partial
    // file before the throw.
    if (!written) {
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
        file.cancelWriting();
        throw MazeWriter::cannotWrite(path, reason);
    }
    if (!file.commit())
        throw MazeWriter::cannotWrite(path, file.errorString());
}
} // namespace

void AnimateCommand::run(const QStringList& arguments) {
    using Value = CommandLine::Option::Value;
    QList<CommandLine::Option> options = GenerateCommand::shapeOptions();
    options.append({
        {QStringLiteral("colours"), {}, Value::Required, {}},
        {QStringLiteral("duration"), {}, Value::Required, {}},
        {QStringLiteral("fps"), {}, Value::Required, {}},
        {QStringLiteral("solution"), {}, Value::None, {}},
        {QStringLiteral("no-loop"), {}, Value::None, {}},
        {QStringLiteral("output"), u'o', Value::Required, {}},
        {QStringLiteral("quiet"), u'q', Value::None, {}},
    });
    const CommandLine line(Command, arguments, options);
    const QString output = GenerateCommand::output(Command, line);

    const GenerateCommand::Shape shape = GenerateCommand::shape(Command, line);
    GrowthAnimation::Options animation;
    animation.largeur = shape.largeur;
    animation.hauteur = shape.hauteur;
    animation.corridor = shape.settings.corridor;
    animation.cellSize = shape.settings.thickness;
    // Six colours are copied, one by one, into the animation's colour set.
    for (int i = 0; i < 6; ++i)
        animation.colours.set(i, shape.settings.colors[static_cast<std::size_t>(i)]);
    if (const auto text = line.value(QStringLiteral("duration")))
        animation.seconds = OptionValues::seconds(Command, QStringLiteral("duration"), *text,
                                                  GrowthAnimation::ShortestSeconds,
                                                  GrowthAnimation::LongestSeconds);
    if (const auto text = line.value(QStringLiteral("fps")))
        animation.framesPerSecond = OptionValues::integer(Command, QStringLiteral("fps"), *text, 1,
                                                          GrowthAnimation::MostFramesPerSecond);
    animation.withSolution = line.isSet(QStringLiteral("solution"));
    animation.loop = !line.isSet(QStringLiteral("no-loop"));

    // The format comes from the output name's extension; an unknown extension is bad input, and
    // the message lists the accepted extensions.
    const std::optional<GrowthAnimation::Format> format = GrowthAnimation::formatOf(output);
    if (!format)
        throw CliFailure::badInput(
            QCoreApplication::translate("AnimateCommand",
                                        "extension inconnue pour %1 : une animation "
                                        "s'écrit en %2.")
                .arg(MazeFile::quoted(output), GrowthAnimation::extensions()));
    animation.format = *format;
    GenerateCommand::checkSeries(Command, shape.count, output);
    // A non-empty refusal means the animation cannot be written with these options, and it stops
    // the command before any file is made.
    if (const QString refused = GrowthAnimation::refusal(animation); !refused.isEmpty())
        throw MazeWriter::cannotWrite(output, refused);

    Progress progress(!line.isSet(QStringLiteral("quiet")) && Progress::stderrIsTerminal());
    // The shape's cells plus one, in each direction, times the cell size squared: 60x40 cells of
    // 10 give 61*41*100 = 250,100 pixels, below the threshold, while 100x100 of 10 give 1,020,100,
    // which gets a frame bar.
    const qint64 pixels = (qint64(animation.largeur) + 1) * (qint64(animation.hauteur) + 1) *
                          animation.cellSize * animation.cellSize;
    // A batch has its bar over the mazes, one large picture over its frames.
    const bool framesBar = shape.count == 1 && pixels >= LargePicture;
    if (shape.count > 1)
        progress.beginBatch(QCoreApplication::translate("AnimateCommand", "Animation"),
                            shape.count);
    for (int n = 1; n <= shape.count; ++n) {
        // Seeds run on from the first one: firstSeed 5 gives 5, 6, 7 for mazes 1 to 3.
        animation.seed = shape.firstSeed + static_cast<std::uint64_t>(n - 1);
        const QString path = OptionValues::expand(output, n, animation.seed);
        bool begun = false;
        // The frame bar begins on the first progress call, because only then is the expected frame
        // count known.
        writeAnimation(path, animation, [&](int done, int expected) {
            if (!framesBar)
                return;
            if (!begun)
                progress.beginBatch(QCoreApplication::translate("AnimateCommand", "Images"),
                                    expected);
            begun = true;
            // The count is clamped so the bar never passes the total it was begun with.
            progress.advance(std::min(done, expected));
        });
        // The bar is suspended before the written file is reported.
        progress.suspend();
        GenerateCommand::tellWritten(path, animation.seed);
        if (shape.count > 1)
            progress.advance(n);
    }
    progress.end();
}
