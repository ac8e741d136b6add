#pragma once

class LabyWin;

// Where a window finds the maze window. The user may close it; the next command that needs
// it opens a new one with an empty document. The application implements it.
class MazeWindowSource {
public:
    virtual ~MazeWindowSource() = default;

    // The maze window, opened anew when the user has closed it.
    virtual LabyWin& mazeWindow() = 0;
    // The maze window while one is open, else nullptr.
    [[nodiscard]] virtual LabyWin* openMazeWindow() const = 0;

protected:
    MazeWindowSource() = default;
    MazeWindowSource(const MazeWindowSource&) = default;
    MazeWindowSource& operator=(const MazeWindowSource&) = default;
};
