#pragma once

// Joins the layers at start: the navigator finds screens in the screen table, a 401 reply of
// the API client ends the session, and buttons report their real state to assistive
// technology. The app calls it once; so do tests that need either.
namespace AppWiring {
void install();
} // namespace AppWiring
