/*
 * Runs the sheet command: it checks the options, reads each input maze and adds one page per maze
 * to a single PDF, or two when the solution goes on the next page. Every option check, including
 * that the output ends in .pdf, runs before any input is read. The SheetWriter is created on the
 * first maze, with that maze's page title as the document title. It is saved once through a
 * QSaveFile after the last maze, so a failure on any input leaves no output.
 */
#include "cli/SheetCommand.h"

#include "cli/CliFailure.h"
#include "cli/Console.h"
#include "cli/MazeFile.h"
#include "cli/MazeWriter.h"
#include "cli/OptionValues.h"
#include "cli/OutputFormat.h"
#include "cli/Progress.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {
const QString Command = QStringLiteral("sheet");
} // namespace

// Shared with generate --sheet. The solution option may have a value and lists the three words it
// takes, while --paper lists none and is checked by paper().
QList<CommandLine::Option> SheetCommand::options() {
    using Value = CommandLine::Option::Value;
    return {
        {QStringLiteral("paper"), {}, Value::Required, {}},
        {QStringLiteral("solution"),
         {},
         Value::Optional,
         {QStringLiteral("same-page"), QStringLiteral("next-page"), QStringLiteral("none")}},
        {QStringLiteral("title"), {}, Value::Required, {}},
        {QStringLiteral("colours"), {}, Value::Required, {}},
        {QStringLiteral("output"), u'o', Value::Required, {}},
        {QStringLiteral("quiet"), u'q', Value::None, {}},
    };
}

QPageSize::PageSizeId SheetCommand::paper(const QString& command, const CommandLine& line) {
    // Without --paper the page is A4; names match in any case, so "letter" gives Letter.
    const QString name = line.value(QStringLiteral("paper")).value_or(QStringLiteral("A4"));
    if (name.compare(u"A4", Qt::CaseInsensitive) == 0)
        return QPageSize::A4;
    if (name.compare(u"Letter", Qt::CaseInsensitive) == 0)
        return QPageSize::Letter;
    throw CommandLine::usageError(
        command,
        QCoreApplication::translate("SheetCommand", "--paper %1 : le papier est A4 ou Letter.")
            .arg(name));
}

SheetWriter::Solution SheetCommand::solution(const QString& command, const CommandLine& line) {
    const QString mode = line.value(QStringLiteral("solution")).value_or(QString());
    // An empty value, as when the option is absent, means the solution is drawn on the same page.
    if (mode.isEmpty() || mode == u"same-page")
        return SheetWriter::Solution::SamePage;
    if (mode == u"next-page")
        return SheetWriter::Solution::NextPage;
    if (mode == u"none")
        return SheetWriter::Solution::None;
    throw CommandLine::usageError(
        command,
        QCoreApplication::translate("SheetCommand",
                                    "--solution %1 : la solution est same-page, next-page ou none.")
            .arg(mode));
}

void SheetCommand::checkOutput(const QString& path) {
    // The check goes through OutputFormat, so ".PDF" passes too; any other extension, or none, is
    // refused as bad input rather than as a usage error.
    if (OutputFormat::of(path) != OutputFormat::Pdf)
        throw CliFailure::badInput(
            QCoreApplication::translate("SheetCommand",
                                        "%1 : une feuille s'écrit en PDF (extension .pdf).")
                .arg(MazeFile::quoted(path)));
}

void SheetCommand::save(SheetWriter& sheet, const QString& path) {
    // The same steps as saveAtomically in MazeWriter, with SheetWriter::finish filling the file;
    // the PDF replaces `path` only when finish and the commit both succeed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw MazeWriter::cannotWrite(path, file.errorString());
    if (!sheet.finish(file)) {
        const QString reason =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : QCoreApplication::translate("SheetCommand", "le PDF n'a pas pu être produit.");
        file.cancelWriting();
        throw MazeWriter::cannotWrite(path, reason);
    }
    if (!file.commit())
        throw MazeWriter::cannotWrite(path, file.errorString());
}

void SheetCommand::run(const QStringList& arguments) {
    const CommandLine line(Command, arguments, options());
    const QStringList inputs = line.positional();
    // At least one input is required, which also guarantees that the SheetWriter below exists
    // before save.
    if (inputs.isEmpty())
        throw CommandLine::usageError(
            Command,
            QCoreApplication::translate("SheetCommand", "aucun labyrinthe à mettre en page."));
    const std::optional<QString> output = line.value(QStringLiteral("output"));
    if (!output || output->isEmpty())
        throw CommandLine::usageError(
            Command,
            QCoreApplication::translate("SheetCommand", "il manque la sortie : -o SORTIE.pdf"));
    const QPageSize::PageSizeId paperSize = paper(Command, line);
    const SheetWriter::Solution placement = solution(Command, line);
    std::optional<std::array<QRgb, 6>> colours;
    if (const auto text = line.value(QStringLiteral("colours")))
        colours = OptionValues::colours(Command, *text);
    const std::optional<QString> title = line.value(QStringLiteral("title"));
    checkOutput(*output);

    Progress progress(!line.isSet(QStringLiteral("quiet")) && Progress::stderrIsTerminal());
    // A single maze gets no bar: m_total stays 0, so advance() does nothing.
    if (inputs.size() > 1)
        progress.beginBatch(QCoreApplication::translate("SheetCommand", "Mise en page"),
                            static_cast<int>(inputs.size()));
    std::optional<SheetWriter> sheet;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QStringList warnings;
        MazeRecord document = MazeFile::read(inputs[i], warnings);
        for (const QString& warning : warnings)
            Console::warn(warning);
        // --colours replaces the six colours of every maze, overriding those its file keeps.
        if (colours)
            document.settings.colors = *colours;
        // Both same-page and next-page need the route. A maze without one stops the whole sheet,
        // where a tagged save only warns.
        if (placement != SheetWriter::Solution::None && !MazeWriter::findSolution(document))
            throw CliFailure::badInput(
                QCoreApplication::translate("SheetCommand", "%1 : %2")
                    .arg(MazeFile::quoted(inputs[i]), MazeWriter::noRoute()));
        // --title is expanded with the maze's number counted from 1; no seed is passed, so
        // "{seed}" stays as typed. Without --title, each page uses the title stored in its file.
        const QString pageTitle = title ? OptionValues::expand(*title, static_cast<int>(i + 1), {})
                                        : document.settings.title.text;
        if (!sheet)
            sheet.emplace(paperSize, placement, pageTitle);
        sheet->add(document, pageTitle);
        progress.advance(static_cast<int>(i + 1));
    }
    // The bar is cleared before saving, so a save failure's message starts on a clean line.
    progress.end();
    save(*sheet, *output);
}
