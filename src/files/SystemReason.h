#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened or written, as a French sentence. Qt words only the
// commonest system errors itself and hands the others to the C library, whose French texts
// exist only where a French locale is installed; so the errors a save or an open really
// meets get sentences of our own, and any other keeps the system's words after ours.
class SystemReason {
public:
    // The reason of the device's last error.
    static QString of(const QFileDevice& file);
    // The reason behind a text that Qt or the C library gave for a system error.
    static QString fromSystemText(const QString& text);
    // Our sentence for a C library error number; empty when we have none.
    static QString forErrorNumber(int errorNumber);
};
