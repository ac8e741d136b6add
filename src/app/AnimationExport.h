#pragma once

#include "files/GrowthAnimation.h"

class MazeDocument;
class QAction;
class QWidget;

// « Exporter l'animation... »: the growth of the maze on screen as an animated picture, the
// file the command-line tool's animate writes for the same maze. Only a maze grown here to
// its end can be grown again; one read from a file or stopped early cannot.
class AnimationExport {
public:
    // The maze shown was grown in this window, to its end.
    static bool available(const MazeDocument& document);
    // Keeps `item` enabled exactly while the maze shown is available.
    static void follow(QAction& item, MazeDocument& document);
    // The options the tool takes for the maze shown: its grid, seed, corridor length, cell
    // size and colours, the window's pace, 25 frames a second, the solution when shown.
    static GrowthAnimation::Options options(const MazeDocument& document,
                                            GrowthAnimation::Format format);
    // Asks for the file, then writes it; false when cancelled or not written (the user was
    // told why).
    static bool run(MazeDocument& document, QWidget* parent);
};
