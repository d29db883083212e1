/*
 * Runs the three installers in turn, with no guard against a second call.
 */
#include "shell/AppWiring.h"

#include "core/accessibility/ControlAccessible.h"
#include "features/Screens.h"
#include "shell/SessionExpiry.h"

void AppWiring::install()
{
    Screens::registerAll();
    SessionExpiry::install();
    ControlAccessible::install();
}
