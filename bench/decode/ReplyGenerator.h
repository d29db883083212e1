#pragma once
#include <cstddef>
#include <string>

// Replies shaped like the service's, with varied texts, generated from a fixed seed.
std::string practiceHistoryReply(std::size_t approximateBytes);
std::string assignmentAttemptReply(int questionCount);
