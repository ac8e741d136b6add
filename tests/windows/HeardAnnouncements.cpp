/*
 * Collects each announcement's text and interface by setting the Accessibility::announcementsHeard
 * hook for this object's lifetime, and clears the hook on destruction.
 */
#include "HeardAnnouncements.h"

#include "ui/Accessibility.h"

HeardAnnouncements::HeardAnnouncements() {
    Accessibility::announcementsHeard = [this](QAccessibleEvent& event) {
        said << Accessibility::announcedText(event);
        sources << event.accessibleInterface();
    };
}

HeardAnnouncements::~HeardAnnouncements() { Accessibility::announcementsHeard = nullptr; }
