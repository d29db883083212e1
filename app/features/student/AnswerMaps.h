#pragma once
#include <QString>
#include <nlohmann/ordered_map.hpp>

// An attempt's answers in the order the questions were first answered. Answer with
// `answers[id] = option`: answering a question again replaces its option in place, so it keeps
// its first position (emplace/insert would keep the old option).
using AssignmentAnswers = nlohmann::ordered_map<int, QString>;   // question id -> option text
using PracticeAnswers = nlohmann::ordered_map<QString, QString>; // mcq id -> option text
