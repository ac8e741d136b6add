/*
 * Starts the application: parses the command line, opens a window, then opens each file named on
 * it once startup has run.
 */
#include "app/App.h"
#include "app/CommandLine.h"

#include <QTextStream>

int main(int argc, char** argv) {
    App app(argc, argv);

    const CommandLine line = CommandLine::parse(QCoreApplication::arguments());
    if (!line.error.isEmpty()) {
        QTextStream(stderr) << QStringLiteral("meandrolith : ") << line.error << '\n';
        // A bad argument ends the program with exit code 2.
        return 2;
    }
    line.apply();
    app.askForOneWindow(line.oneWindow);

    app.Demarrer();
    for (const QString& path : line.files)
        app.OpenDocument(path);
    return App::exec();
}
