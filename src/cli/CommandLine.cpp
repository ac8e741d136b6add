/*
 * Parses one command's arguments against the option list it is given. Names, a lone "-" and
 * everything after "--" are kept as positional. Long options take a value either inline after "="
 * or from the next argument. Short options are single letters. Values go into a hash by option
 * name, and any unknown option or missing value throws a usage error that points to the command's
 * help.
 */
#include "cli/CommandLine.h"

#include "cli/CliFailure.h"

#include <QCoreApplication>

CommandLine::CommandLine(const QString& command, const QStringList& arguments,
                         const QList<Option>& options)
    : m_command(command), m_options(options) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is kept as a name, not read as an option.
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            m_positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const Option* option = nullptr;
        std::optional<QString> inlineValue;
        if (argument.startsWith(u"--")) {
            const qsizetype equals = argument.indexOf(u'=');
            // In "--cells=60x40", equals is 7, so the name is mid(2, 5) = "cells" and the inline
            // value is "60x40"; without "=", mid(2, -1) takes the rest.
            const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            if (equals >= 0)
                inlineValue = argument.mid(equals + 1);
            option = find(name);
        } else if (argument.size() == 2) {
            option = findShort(argument[1]);
        }
        if (option == nullptr)
            throw usageError(command,
                             QCoreApplication::translate("CommandLine", "option inconnue « %1 ».")
                                 .arg(argument));

        QString value;
        switch (option->value) {
        case Option::Value::None:
            if (inlineValue)
                throw usageError(
                    command, QCoreApplication::translate("CommandLine",
                                                         "l'option --%1 ne prend pas de valeur.")
                                 .arg(option->name));
            break;
        case Option::Value::Required:
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                throw usageError(command, QCoreApplication::translate(
                                              "CommandLine", "l'option --%1 attend une valeur.")
                                              .arg(option->name));
            }
            break;
        case Option::Value::Optional:
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < arguments.size() && option->choices.contains(arguments[i + 1]))
                value = arguments[++i];
            break;
        }
        // A flag is stored with an empty value; a repeated option overwrites the earlier one, so
        // the last one given wins.
        m_values.insert(option->name, value);
    }
}

std::optional<QString> CommandLine::value(const QString& name) const {
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

CliFailure CommandLine::usageError(const QString& command, const QString& what) {
    const QString help = command.isEmpty()
                             ? QStringLiteral("meandrolith-cli --help")
                             : QStringLiteral("meandrolith-cli %1 --help").arg(command);
    return CliFailure::usage(
        what + QCoreApplication::translate("CommandLine", "\nEssayez « %1 ».").arg(help));
}

// Linear search; the pointer points into m_options and stays valid as long as this CommandLine
// does.
const CommandLine::Option* CommandLine::find(const QString& name) const {
    for (const Option& option : m_options)
        if (option.name == name)
            return &option;
    return nullptr;
}

const CommandLine::Option* CommandLine::findShort(QChar name) const {
    for (const Option& option : m_options)
        if (!option.shortName.isNull() && option.shortName == name)
            return &option;
    return nullptr;
}
