/*
 * Checks which language the program picks from the locale, that installing English translates, and
 * that installing French gives the source texts back. It also checks that the English translation
 * covers every text in the sources. That last test runs lupdate over the source tree into a copy
 * of the .ts file. It then reads the copy back with messagesOf and lists any text left without
 * English or whose placeholders differ.
 */
#include "files/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Which language the program speaks, and that every text of the sources has its English.
namespace {
// One <message> of a .ts file, together with the <name> of the context it sits in.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// A file that cannot be opened gives an empty list, which then fails the size check in
// everySourceTextHasItsEnglish.
QList<Message> messagesOf(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Elements come in document order: a context's <name> precedes its messages, so each
        // message takes the latest context seen.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starting a new message clears the source, translation and type left by the previous
            // one.
            message = {context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The type attribute is read while the reader still sits on the start element, before
            // readElementText moves past it. The message is added here, since <translation>
            // follows <source>.
            message.type = xml.attributes().value(QLatin1StringView("type")).toString();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    return messages;
}

// The %1, %2... a text takes, sorted.
QStringList placeholders(const QString& text) {
    // Static, so the pattern is compiled once for all messages.
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text))
        found << match.captured();
    // Sorting lets a translation reorder its placeholders: "%2 de %1" and "%1 of %2" both give %1,
    // %2. A repeated placeholder still counts twice.
    found.sort();
    return found;
}
} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data() {
        // The locale string as Qt reads it from the environment, and the UI language list Qt
        // builds from it; expected is a Language value.
        QTest::addColumn<QByteArray>("messagesLocale");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<int>("expected");
        const int fr = Language::French;
        const int en = Language::English;
        // As Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
        QTest::newRow("C") << QByteArray("C") << QStringList{"C"} << fr;
        QTest::newRow("POSIX") << QByteArray("POSIX") << QStringList{"C"} << fr;
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QStringList{"C"} << fr;
        // With no locale set at all, French, the source language, is chosen.
        QTest::newRow("nothing set") << QByteArray() << QStringList{"C"} << fr;
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8")
                               << QStringList{"en-US", "en-Latn-US", "en"} << en;
        QTest::newRow("en_GB") << QByteArray("en_GB.UTF-8") << QStringList{"en-GB", "en"} << en;
        QTest::newRow("fr_FR") << QByteArray("fr_FR.UTF-8")
                               << QStringList{"fr-FR", "fr-Latn-FR", "fr"} << fr;
        QTest::newRow("fr_CA") << QByteArray("fr_CA.UTF-8") << QStringList{"fr-CA", "fr"} << fr;
        // A language other than French or English falls back to French, unless English appears
        // later in the list.
        QTest::newRow("German alone")
            << QByteArray("de_DE.UTF-8") << QStringList{"de-DE", "de"} << fr;
        QTest::newRow("German, then English")
            << QByteArray("de_DE.UTF-8") << QStringList{"de", "de-DE", "en", "en-US"} << en;
        // Between French and English, the first in the list wins, whatever the messages locale
        // says.
        QTest::newRow("French before English")
            << QByteArray("en_GB.UTF-8") << QStringList{"fr", "fr-FR", "en", "en-US"} << fr;
        QTest::newRow("English before French")
            << QByteArray("fr_FR.UTF-8") << QStringList{"en", "en-US", "fr", "fr-FR"} << en;
        // gettext's rule: the C locale ignores LANGUAGE.
        QTest::newRow("LANGUAGE=en in the C locale")
            << QByteArray("C") << QStringList{"en", "en-US"} << fr;
    }

    void choice() {
        QFETCH(QByteArray, messagesLocale);
        QFETCH(QStringList, uiLanguages);
        QFETCH(int, expected);
        QCOMPARE(int(Language::choose(messagesLocale, uiLanguages)), expected);
    }

    void installingEnglishTranslatesAndFrenchComesBack() {
        // The source text is French, and the context must be the one the text has in the .ts file.
        const char* source = "Voulez-vous vraiment effacer ce labyrinthe pour en ouvrir un autre?";
        QVERIFY(Language::install(Language::English));
        QCOMPARE(Language::current(), Language::English);
        QCOMPARE(QCoreApplication::translate("FichierLabyrinthe", source),
                 QStringLiteral("Do you really want to erase this maze and open another one?"));
        QVERIFY(Language::install(Language::French));
        QCOMPARE(Language::current(), Language::French);
        // With French installed, the source text itself comes back untranslated.
        QCOMPARE(QCoreApplication::translate("FichierLabyrinthe", source),
                 QString::fromUtf8(source));
    }

    // lupdate over today's sources, on a copy of the translation: a text that came or changed
    // without its English shows as unfinished.
    void everySourceTextHasItsEnglish() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QStringLiteral("meandrolith_en.ts"));
        // lupdate writes into the file it is given, so it works on a copy and the translation in
        // the tree stays as it is.
        QVERIFY(QFile::copy(
            QStringLiteral(MEANDROLITH_SOURCE_DIR "/translations/meandrolith_en.ts"), copy));
        // The copy may keep the read-only permissions of its source, which would stop lupdate from
        // writing to it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // -no-obsolete drops texts no longer in the sources, so only today's texts are checked;
        // -locations none keeps line references out of the copy.
        lupdate.start(QStringLiteral(MEANDROLITH_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral(MEANDROLITH_SOURCE_DIR "/src"),
                       QStringLiteral("-ts"), copy, QStringLiteral("-source-language"),
                       QStringLiteral("fr"), QStringLiteral("-target-language"),
                       QStringLiteral("en"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-no-obsolete")});
        // lupdate gets two minutes over the whole source tree; a timeout fails the test.
        QVERIFY(lupdate.waitForFinished(120000));
        const QString said = QString::fromUtf8(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 qPrintable(said));
        // lupdate's warnings name a tr() it could not read, which would stay French.
        QVERIFY2(!said.contains(QStringLiteral("warning"), Qt::CaseInsensitive), qPrintable(said));

        const QList<Message> messages = messagesOf(copy);
        // More than 100 messages shows the parse found something. Otherwise an empty list would
        // leave faults empty and pass.
        QVERIFY(messages.size() > 100);
        QStringList faults;
        for (const Message& message : messages) {
            const QString where = message.context + QStringLiteral(": ") + message.source;
            // A type such as unfinished or vanished, or an empty translation, counts as missing
            // English. The placeholder check runs only on translated texts.
            if (!message.type.isEmpty() || message.translation.isEmpty())
                faults << QStringLiteral("no English (%1) for %2").arg(message.type, where);
            else if (placeholders(message.source) != placeholders(message.translation))
                faults << QStringLiteral("the placeholders differ in %1").arg(where);
        }
        // All faults are printed at once, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
