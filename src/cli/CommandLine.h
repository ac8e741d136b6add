#pragma once

#include "cli/CliFailure.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one command: long options ("--cells 60x40", "--cells=60x40"), the short
// forms -o, -q and -h, and the remaining names. Throws CliFailure (usage) on an option the
// command does not know or a value that is missing.
class CommandLine {
public:
    struct Option {
        QString name;    // without the dashes
        QChar shortName; // or null
        enum class Value { None, Required, Optional } value = Value::None;
        // For Optional: the words it takes as its value; anything else is left in place.
        QStringList choices;
    };

    CommandLine(const QString& command, const QStringList& arguments, const QList<Option>& options);

    [[nodiscard]] bool isSet(const QString& name) const { return m_values.contains(name); }
    // The value given (the last one when repeated), or nothing.
    [[nodiscard]] std::optional<QString> value(const QString& name) const;
    [[nodiscard]] const QStringList& positional() const { return m_positional; }

    // The message for a wrong argument, with where to find the command's help.
    [[nodiscard]] static CliFailure usageError(const QString& command, const QString& what);

private:
    const Option* find(const QString& name) const;
    const Option* findShort(QChar name) const;

    QString m_command;
    QList<Option> m_options;
    QHash<QString, QString> m_values;
    QStringList m_positional;
};
