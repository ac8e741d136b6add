#include "cli/Cli.h"
#include "files/Language.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {
// Qt's own notices (missing runtime folder, font fallbacks) are no business of the user's:
// only the tool's messages reach stderr.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "meandrolith-cli : %s\n", message.toUtf8().constData());
}

// PDF pages need fonts, which need a GUI application; everything else runs on Qt Core.
bool writesPdf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const std::size_t length = std::strlen(argument);
        if ((i == 1 && std::strcmp(argument, "sheet") == 0) ||
            std::strcmp(argument, "--sheet") == 0 ||
            (length >= 4 && strcasecmp(argument + length - 4, ".pdf") == 0))
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQt);
    std::unique_ptr<QCoreApplication> app;
    if (writesPdf(argc, argv)) {
        // The tool never shows a window: the offscreen platform, whatever the session has.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("meandrolith-cli"));
    // English for those whose desktop asks for it; French, the tool's own, otherwise.
    Language::install(Language::fromEnvironment());
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return Cli::run(arguments);
}
