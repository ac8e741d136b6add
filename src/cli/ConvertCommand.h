#pragma once

#include <QStringList>

// "convert IN -o OUT" and "solve IN -o OUT": one maze file read, one output written.
class ConvertCommand {
public:
    // `solve`: the route must exist and every output shows it.
    static void run(const QStringList& arguments, bool solve);
};
