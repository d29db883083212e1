#pragma once
#include "core/crash/EventRecorder.h"

#include <memory>

// std::terminate and qFatal: the event is stored at once (the process ends right after) and
// sent at the next start.
namespace FatalHooks {
void install(std::shared_ptr<EventRecorder> recorder);
void uninstall();
} // namespace FatalHooks
