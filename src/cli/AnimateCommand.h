#pragma once

#include <QStringList>

// "animate": a maze growing as the window shows it, written as an animated WebP or GIF.
class AnimateCommand {
public:
    static void run(const QStringList& arguments);
};
