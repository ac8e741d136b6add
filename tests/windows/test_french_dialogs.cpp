/*
 * Checks that the program's file dialogs, colour picker and error messages come up in French, and
 * that the dialogs are Qt's own widgets rather than native ones. In most tests a handler is given
 * to TestHarness::answerWith; it receives the dialog, records its title, labels and button texts,
 * and closes it. The assertions run only after the program's call returns. One temporary folder,
 * shared by all tests, is the dialogs' last folder and holds the files the tests make. The
 * full-disk test needs a small mount of its own, and PrivateMounts::enter is run in main before
 * the App is built.
 */
#include "PrivateMounts.h"
#include "TestHarness.h"
#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "ui/ColorPicker.h"
#include "ui/FileDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
// Only visible QPushButtons count. findChildren also returns hidden buttons and other button
// kinds, such as the file dialog's tool buttons, and their texts would crowd the list.
QStringList buttonTexts(const QDialog& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(button) && button->isVisible())
            texts << button->text();
    }
    return texts;
}

QString labelText(const QDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a marked text that names it instead of an empty string, so a failed
    // comparison shows which label was absent.
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

// Qt's French for one of its own texts, as the translation loaded gives it: newer ones put a
// no-break space before a colon, older ones a plain space.
QString qtFrench(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

// The texts with plain spaces, to be read against the French words expected.
QStringList withPlainSpaces(QStringList texts) {
    // U+00A0 is the no-break space and U+202F the narrow no-break space. Both become plain spaces,
    // so "Voir dans :" matches either spacing style.
    for (QString& text : texts)
        text.replace(QChar(0x00a0), u' ').replace(QChar(0x202f), u' ');
    return texts;
}

QStringList labelTexts(const QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Answers the message box that a dialog opens inside its own event loop, where ModalSeam
// cannot reach; gives up after a few seconds so that a box that never comes fails the test.
void answerNestedMessage(QString* text, QStringList* buttons, QMessageBox::StandardButton answer) {
    // The timer has no parent and deletes itself once it has answered or given up. It checks every
    // 10 ms, and 300 tries give about 3 s. The strings that `text` and `buttons` point to must
    // outlive the polling.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            *buttons = buttonTexts(*box);
            // Clicking the chosen button closes the box and lets the dialog's own nested loop go
            // on.
            box->button(answer)->click();
            poll->deleteLater();
        } else if (++*tries > 300) {
            poll->deleteLater();
        }
    });
    poll->start(10);
}
} // namespace

class TestFrenchDialogs : public QObject {
    Q_OBJECT

private:
    // Made once for the test object, so its folder lasts for every test and is removed when
    // `tests` is destroyed at the end of main.
    QTemporaryDir m_folder;

private Q_SLOTS:
    // Runs once before all tests. Setting the last folder makes every file dialog open inside the
    // temporary folder.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        TestHarness::install();
        FileDialogs::setLastFolder(m_folder.path());
    }

    // Each test runs on a freshly started program and is ended by the harness, whatever state it
    // left behind.
    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    void theOpenDialogIsQtsOwnAndFrench() {
        QString title;
        QStringList labels;
        QStringList buttons;
        bool ownWidgets = false;
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            // A native dialog would have no named QLabel children to read, so this flag is checked
            // first.
            ownWidgets = files.testOption(QFileDialog::DontUseNativeDialog);
            title = files.windowTitle();
            labels = {labelText(files, "lookInLabel"), labelText(files, "fileNameLabel"),
                      labelText(files, "fileTypeLabel")};
            buttons = buttonTexts(files);
            // Rejecting makes openMaze return an empty string, which the next line requires.
            files.reject();
        });
        QVERIFY(FileDialogs::openMaze(nullptr).isEmpty());
        QVERIFY(ownWidgets);
        QCOMPARE(title, QStringLiteral("Ouvrir"));
        // The labels are compared first with Qt's own catalogue, which shows they come from Qt's
        // translation.
        QCOMPARE(labels, (QStringList{qtFrench("QFileDialog", "Look in:"),
                                      qtFrench("QFileDialog", "File &name:"),
                                      qtFrench("QFileDialog", "Files of type:")}));
        // If no French catalogue were loaded, translate would return the English source and pass
        // the check above, so this comparison with literal French words catches that case.
        QCOMPARE(withPlainSpaces(labels),
                 (QStringList{QStringLiteral("Voir dans :"), QStringLiteral("&Nom de fichier :"),
                              QStringLiteral("Fichiers de type :")}));
        QVERIFY2(buttons.contains(QStringLiteral("&Ouvrir")), qPrintable(buttons.join('|')));
        QVERIFY2(buttons.contains(QStringLiteral("Annuler")), qPrintable(buttons.join('|')));
    }

    // The overwrite question comes from the file dialog itself, in French too.
    void theSaveDialogAndItsOverwriteQuestionAreFrench() {
        // An empty file with the suggested name makes QFileDialog ask, on accept, whether to
        // replace it.
        const QString existing = m_folder.filePath(QStringLiteral("maze.mndr"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString title;
        QStringList buttons;
        QString question;
        QStringList answers;
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            title = files.windowTitle();
            buttons = buttonTexts(files);
            files.selectFile(existing);
            // The poller must start before accept, because accept runs the question's own event
            // loop and does not return until the question is answered.
            answerNestedMessage(&question, &answers, QMessageBox::No);
            QMetaObject::invokeMethod(&files, "accept"); // the dialog's own check, which asks
            // Answering No leaves the file dialog open. Rejecting it makes save return an empty
            // path.
            if (files.isVisible())
                files.reject();
        });
        QVERIFY(
            FileDialogs::save(nullptr, QStringLiteral("Labyrinthe2"), QStringLiteral("maze.mndr"))
                .isEmpty());
        QCOMPARE(title, QStringLiteral("Enregistrer sous"));
        QVERIFY2(buttons.contains(QStringLiteral("&Enregistrer")), qPrintable(buttons.join('|')));
        QVERIFY2(buttons.contains(QStringLiteral("Annuler")), qPrintable(buttons.join('|')));
        QVERIFY2(question.contains(QStringLiteral("existe déjà")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("maze.mndr")), qPrintable(question));
        QCOMPARE(answers, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    }

    // Cancelling the picker makes pick's result test false, which the QVERIFY relies on.
    void theColourPickerIsFrench() {
        QStringList labels;
        QStringList buttons;
        bool ownWidgets = false;
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& picker = static_cast<QColorDialog&>(dialog);
            ownWidgets = picker.testOption(QColorDialog::DontUseNativeDialog);
            labels = labelTexts(picker);
            buttons = buttonTexts(picker);
            picker.reject();
        });
        QVERIFY(!ColorPicker::pick(Qt::red, QStringLiteral("Couleur des murs"), nullptr));
        QVERIFY(ownWidgets);
        QVERIFY2(labels.contains(QStringLiteral("Couleurs de &base")),
                 qPrintable(labels.join('|')));
        QVERIFY2(labels.contains(QStringLiteral("&Couleurs personnalisées")),
                 qPrintable(labels.join('|')));
        QVERIFY2(buttons.contains(QStringLiteral("Annuler")), qPrintable(buttons.join('|')));
    }

    // A folder that carries a maze file's name must be reported as a folder rather than as an
    // unreadable file.
    void openingAFolderSaysItIsOne() {
        const QString folder = m_folder.filePath(QStringLiteral("folder.mndr"));
        QVERIFY(QDir().mkpath(folder));
        TestHarness::answerMessage();
        App::instance()->fichierLabyrinthe().Ouvrir(folder);
        // seen holds the messages the harness answered, so exactly one message is expected here.
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text,
                 QStringLiteral("Impossible d'ouvrir le fichier « folder.mndr ».\n\nCe nom est "
                                "celui d'un dossier, pas d'un fichier."));
    }

    // Saving onto a full disk names it, and the file that was there is kept whole.
    void savingOntoAFullDiskSaysSo() {
        // An empty text from unavailable means private mounts can be made. Otherwise the text
        // gives the reason for skipping.
        if (!PrivateMounts::unavailable().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no mounts of our own here: ") +
                             PrivateMounts::unavailable()));
        const QString disk = m_folder.filePath(QStringLiteral("disk"));
        // A 64 KiB disk that anyone may write to. If mounting fails, errno tells why.
        QVERIFY2(PrivateMounts::mountSmallDisk(disk, "size=64k,mode=0777"), strerror(errno));
        // The guard unmounts on every exit, including the early return of a failed QVERIFY.
        const auto unmount = qScopeGuard([&] { PrivateMounts::unmount(disk); });
        const QString target = QDir(disk).filePath(QStringLiteral("maze.mndr"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old maze");
        old.close();
        // The old file gets its content before the disk is filled, so a failed save has something
        // whole to keep.
        QVERIFY(PrivateMounts::fillUp(disk));

        QVERIFY(TestHarness::drawMaze());
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerFileDialog(target);
        TestHarness::answerMessage();
        App::instance()->paletteWin()->PBsauvegarder->click();
        // Three windows are answered in turn, and the third, seen[2], is the error message.
        QCOMPARE(TestHarness::seen.size(), 3);
        QCOMPARE(TestHarness::seen[2].text,
                 QStringLiteral("Le fichier « maze.mndr » n'a pas pu être enregistré.\n\nLe "
                                "disque est plein : il n'y a plus de place pour ce fichier."));
        // Reopening the file shows that the failed save left the old bytes in place.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old maze"));
    }
};

// The private mounts are entered before the App exists. argc and argv go to qExec so that Qt
// Test's own options still work.
int main(int argc, char** argv) {
    PrivateMounts::enter();
    App app(argc, argv);
    TestFrenchDialogs tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_french_dialogs.moc"
