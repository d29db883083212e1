#pragma once

// How the desktop knows the app: its icon in the title bar and taskbar (the brand mark, from
// the executable's resources) and the desktop entry it belongs to.
namespace AppIdentity {
void apply();
} // namespace AppIdentity
