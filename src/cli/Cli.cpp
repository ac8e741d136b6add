/*
 * Dispatches the tool's commands. It answers the top-level --help, -h, --version and "help"
 * itself. It rejects names that have no help text, and prints a command's help when its arguments
 * ask for it. Any other name is handed to its command class. Every CliFailure thrown on the way
 * becomes a message on stderr and the failure's exit code.
 */
#include "cli/Cli.h"

#include "cli/AnimateCommand.h"
#include "cli/CliFailure.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConvertCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/HelpText.h"
#include "cli/SheetCommand.h"

#include <QCoreApplication>

namespace {
// Only arguments before "--" count, so "--help" after it is left to the command as a name.
bool asksForHelp(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"--")
            return false;
        if (argument == u"--help" || argument == u"-h")
            return true;
    }
    return false;
}
} // namespace

int Cli::run(const QStringList& arguments) {
    try {
        if (arguments.isEmpty())
            throw CommandLine::usageError(
                QString(), QCoreApplication::translate("Cli", "il manque la commande."));
        const QString& command = arguments.constFirst();
        const QStringList rest = arguments.mid(1);
        if (command == u"--help" || command == u"-h") {
            Console::out(HelpText::tool());
            return 0;
        }
        if (command == u"--version") {
            Console::out(HelpText::version() + u'\n');
            return 0;
        }
        if (command == u"help") {
            const QString text =
                rest.isEmpty() ? HelpText::tool() : HelpText::command(rest.constFirst());
            if (text.isEmpty())
                throw CommandLine::usageError(
                    QString(), QCoreApplication::translate("Cli", "commande inconnue « %1 ».")
                                   .arg(rest.constFirst()));
            Console::out(text);
            return 0;
        }
        // A command counts as known when it has help text; this check runs before the help
        // request, so "bogus --help" is an error.
        if (HelpText::command(command).isEmpty())
            throw CommandLine::usageError(
                QString(),
                QCoreApplication::translate("Cli", "commande inconnue « %1 ».").arg(command));
        if (asksForHelp(rest)) {
            Console::out(HelpText::command(command));
            return 0;
        }
        if (command == u"generate")
            GenerateCommand::run(rest);
        else if (command == u"animate")
            AnimateCommand::run(rest);
        else if (command == u"sheet")
            SheetCommand::run(rest);
        else
            ConvertCommand::run(rest, command == u"solve");
        return 0;
    } catch (const CliFailure& failure) {
        Console::error(failure.message);
        return failure.exitCode;
    }
}
