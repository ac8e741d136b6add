/*
 * Runs each modal dialog through one place, where a test's responder can answer it and the
 * keyboard focus is restored afterwards.
 */
#include "ui/ModalSeam.h"

#include "ui/FocusReturn.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

ModalSeam::Responder& ModalSeam::responder() {
    static Responder current;
    return current;
}

void ModalSeam::setResponder(Responder responder) { ModalSeam::responder() = std::move(responder); }

int ModalSeam::exec(QDialog& dialog) {
    const FocusReturn focus;
    if (Responder answer = responder()) {
        QPointer<QDialog> guarded(&dialog);
        // The zero-delay timer makes the answer run only once exec() has started the dialog's
        // loop. The guard skips it if the dialog was deleted or already hidden.
        QTimer::singleShot(0, &dialog, [guarded, answer] {
            if (guarded && guarded->isVisible())
                answer(*guarded);
        });
    }
    const int result = dialog.exec();
    focus.restore();
    return result;
}

void ModalSeam::information(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Meandrolith"), text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    exec(box);
}
