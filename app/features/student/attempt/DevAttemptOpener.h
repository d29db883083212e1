#pragma once
#include <QStringList>

// Development builds only: `--open-attempt <assignmentId> [--attempt-title <title>]` opens that
// attempt for the signed-in student as soon as the dashboard shows, the way the dashboard's
// assignment card will. For demos and manual tests before the dashboard has its cards.
namespace DevAttemptOpener {
// Call once the root view (and so the navigator) exists. Does nothing without the option or in
// release builds.
void install(const QStringList &arguments);
} // namespace DevAttemptOpener
