/*
 * Builds deterministic JSON reply bodies: a practice history list grown row by row until it
 * reaches a byte target, and an assignment attempt with a given number of questions. Each public
 * function seeds its own Mersenne Twister with a constant, and the helpers draw from that same
 * generator, so equal arguments give equal bytes, and reordering any draw shifts every later
 * value.
 */
#include "ReplyGenerator.h"

#include <nlohmann/json.hpp>
#include <random>

namespace {
using Json = nlohmann::ordered_json;

const char *const kWords[] = {"light", "mirror", "force", "energy", "atom", "cell", "ratio", "angle", "prime",
                              "motion", "sound", "acid", "metal", "graph", "volume", "current", "lens", "image"};
const char *const kConcepts[] = {"Reflection", "Refraction", "Newton's laws", "Work and energy", "Atomic structure",
                                 "Cell division", "Ratios", "Triangles", "Prime numbers", "Sound waves"};

// Joins `words` picks from kWords with single spaces; a zero or negative count gives an empty
// string.
std::string sentence(std::mt19937 &rng, int words)
{
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    std::string out;
    for (int i = 0; i < words; ++i) {
        if (i)
            out += ' ';
        out += kWords[pick(rng)];
    }
    return out;
}

// Keys come from (i * 3 + t) % 10, so two iterations can land on the same concept and the later
// one overwrites it: i = 0, t = 6 and i = 1, t = 3 both give index 6. correct is t / 2 rounded
// down, e.g. 2 of 5.
Json conceptTallies(std::mt19937 &rng, int count)
{
    Json map = Json::object();
    std::uniform_int_distribution<int> total(1, 6);
    for (int i = 0; i < count; ++i) {
        const int t = total(rng);
        map[kConcepts[(i * 3 + t) % std::size(kConcepts)]] = {{"correct", t / 2}, {"total", t}};
    }
    return map;
}
} // namespace

std::string practiceHistoryReply(std::size_t approximateBytes)
{
    std::mt19937 rng(7);
    Json rows = Json::array();
    std::size_t size = 0;
    // Stops once the counted size reaches the target, so the body overshoots it by up to one row
    // plus the wrapping object; a target of 0 gives an empty history array.
    for (int i = 0; size < approximateBytes; ++i) {
        const int total = 5 + i % 26;
        const int score = int(rng() % std::uint32_t(total + 1));
        Json row = {{"attempt_id", "pa_" + std::to_string(100000 + i)},
                    {"chapter_id", "ch_" + std::to_string(i % 97)},
                    {"chapter_name", sentence(rng, 3)},
                    {"exam_type", i % 3 ? "NSO" : "IMO"},
                    {"score", score},
                    {"total", total},
                    {"score_percentage", i % 11 ? Json(100.0 * score / total) : Json(nullptr)},
                    {"concept_wise_performance", conceptTallies(rng, 2 + i % 4)},
                    {"started_at", "2026-03-0" + std::to_string(1 + i % 9) + "T09:00:00Z"},
                    {"submitted_at", "2026-03-0" + std::to_string(1 + i % 9) + "T09:25:41Z"}};
        // The extra byte stands for the comma between rows.
        size += row.dump().size() + 1;
        rows.push_back(std::move(row));
    }
    return Json{{"history", std::move(rows)}}.dump();
}

std::string assignmentAttemptReply(int questionCount)
{
    std::mt19937 rng(11);
    Json questions = Json::array();
    for (int i = 0; i < questionCount; ++i) {
        Json options = Json::array();
        for (int o = 0; o < 4; ++o)
            options.push_back(sentence(rng, 2 + o % 3));
        Json question = {{"question_id", 1000 + i}, {"question", sentence(rng, 24) + "?"}, {"options", options}};
        // Question 0 carries all three optional keys; after that figure_url comes every fifth
        // question, a null figure_url_2 every 17th, and option_urls, keyed by the second option's
        // text, every seventh.
        if (i % 5 == 0)
            question["figure_url"] = "https://cdn.example.org/figures/q" + std::to_string(i) + ".png";
        if (i % 17 == 0)
            question["figure_url_2"] = nullptr;
        if (i % 7 == 0)
            question["option_urls"] = {{options[1].get<std::string>(),
                                        "https://cdn.example.org/options/q" + std::to_string(i) + "b.png"}};
        questions.push_back(std::move(question));
    }
    return Json{{"assignment_id", "as_2041"}, {"duration_minutes", 180}, {"questions", std::move(questions)}}.dump();
}
