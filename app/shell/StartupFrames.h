#pragma once

class QQmlApplicationEngine;

// The frame side of the start-up trace (core/utils/StartupTrace.h): marks the root window's
// first frame, each route the navigator shows and the first frame that holds it. Installs
// nothing when the trace is off.
namespace StartupFrames {
void watch(QQmlApplicationEngine &engine);
} // namespace StartupFrames
