#pragma once

#include <QPoint>

#include <optional>

class QKeyEvent;

// Arrow keys that move something on screen: ten pixels a press, one with Shift.
class ArrowKeys {
public:
    // The move an arrow key asks for; nothing for other keys.
    [[nodiscard]] static std::optional<QPoint> step(const QKeyEvent& event);
};
