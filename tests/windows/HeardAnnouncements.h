#pragma once

#include <QAccessible>
#include <QStringList>

// What the program announces to screen readers while this lives, in order, as a screen
// reader gets it.
class HeardAnnouncements {
public:
    HeardAnnouncements();
    ~HeardAnnouncements();
    HeardAnnouncements(const HeardAnnouncements&) = delete;
    HeardAnnouncements& operator=(const HeardAnnouncements&) = delete;

    QStringList said;
    // The interfaces the announcements came through, as a screen reader finds them.
    QList<QAccessibleInterface*> sources;
};
