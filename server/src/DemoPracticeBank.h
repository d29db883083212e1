/*
 * Plain records shared by the bank and the seeder. An exam lists its classes with pool sizes, and
 * a question carries its options, correct text and optional metadata.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::server {

struct DemoPracticeExam {
    std::string examType;
    std::string label;
    std::vector<std::pair<int, int>> classes; // class number, pool size
};

struct DemoPracticeQuestion {
    std::string mcqId;
    std::string examType;
    int classNum;
    std::string conceptName;
    std::string text;
    std::vector<std::string> options;
    std::string correct;
    std::optional<std::string> difficulty;
    std::string source;
    std::optional<int> year;
    std::optional<std::string> figure;
    std::optional<std::string> figure2;
    // Pairs an option's text with a media name; the seeder stores these as a JSON object keyed by
    // option.
    std::vector<std::pair<std::string, std::string>> optionMedia;
};

// Practice pools, generated deterministically so every reseed gives the same questions.
class DemoPracticeBank {
public:
    static const std::vector<DemoPracticeExam> &exams();
    static std::vector<DemoPracticeQuestion> questions();
};

} // namespace kestrova::server
