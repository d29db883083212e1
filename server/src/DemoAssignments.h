#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::server {

struct DemoQuestion {
    int64_t id;
    std::string subject;
    std::string chapter;
    std::string conceptName;
    std::string text;
    std::vector<std::string> options;
    std::string correct;
    std::optional<std::string> figure = std::nullopt;
    std::optional<std::string> figure2 = std::nullopt;
    std::vector<std::pair<std::string, std::string>> optionMedia = {}; // option -> media name
};

// How the student with history answered: per question true (right), false (wrong),
// nothing (skipped), submitted `daysAgo` days before seeding.
struct DemoHistory {
    std::vector<std::optional<bool>> answers;
    int daysAgo;
};

struct DemoAssignment {
    std::string id;
    std::string listing; // "assignment" or "mock_test"
    std::string type;    // "chapter" or "mock_paper"
    std::string subject;
    std::string chapter;
    std::optional<std::string> title;
    int durationMinutes;
    std::optional<int> dueInDays; // negative: already past
    std::vector<std::string> chapters;
    std::vector<int64_t> questionIds;
    std::optional<DemoHistory> history;
};

class DemoAssignments {
public:
    static const std::vector<DemoQuestion> &questions();
    static const std::vector<DemoAssignment> &assignments();
};

} // namespace kestrova::server
