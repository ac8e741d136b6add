#include "cli/Cli.h"

#include <QGuiApplication>

namespace {
// Qt's own notices (missing runtime folder, font fallbacks) are no business of the user's:
// only the tool's messages reach stderr.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "meandrolith-cli : %s\n", message.toUtf8().constData());
}
} // namespace

int main(int argc, char** argv) {
    // The PDF writer needs fonts, which need a GUI application; the tool never shows a
    // window, so it runs on the offscreen platform whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("meandrolith-cli"));
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    return Cli::run(arguments);
}
