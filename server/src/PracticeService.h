/*
 * Declares the practice service. It holds references to the database and media library plus a
 * per-student daily session limit. Handlers return JSON bodies and report failures by throwing
 * ApiError. createAttempt and storeSubmission take no lock of their own.
 */
#pragma once

#include "JsonRequest.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::server {

class Database;
class MediaLibrary;
class Statement;
struct Principal;

// Self-directed practice: pools per exam type and class, sessions with a daily limit.
class PracticeService {
public:
    // The database and media library are held by reference and must outlive the service. With a
    // dailyLimit of 0 or less, every start is refused with 429.
    PracticeService(Database &db, const MediaLibrary &media, int dailyLimit)
        : db_(db), media_(media), dailyLimit_(dailyLimit)
    {
    }

    ordered_json exams();
    // The three inputs arrive as optional raw text and are parsed and range-checked inside start.
    ordered_json start(const Principal &who, const std::optional<std::string> &examType,
                       const std::optional<std::string> &classNum, const std::optional<std::string> &count);
    ordered_json submit(const Principal &who, const ordered_json &body);
    ordered_json history(const Principal &who);
    ordered_json result(const Principal &who, const std::string &attemptId);
    ordered_json warn(const Principal &who, const std::string &attemptId);

    // Building blocks shared with the demo seeder; the caller holds the database lock.
    std::string createAttempt(const std::string &studentId, const std::string &examType, int64_t classNum,
                              const std::vector<std::string> &mcqIds, int64_t startedAtSeconds);
    // Expects answers already checked against the attempt's questions and options, as submit does.
    ordered_json storeSubmission(const std::string &attemptId, const std::map<std::string, std::string> &answers,
                                 const std::string &submittedAt);

private:
    // Adds to concepts in place and returns the marked question array.
    ordered_json markedQuestions(const std::string &attemptId, ordered_json &concepts);
    // firstColumn is where p.question sits in the statement's result row.
    ordered_json questionFields(const Statement &st, int firstColumn) const;

    Database &db_;
    const MediaLibrary &media_;
    int dailyLimit_;
};

} // namespace kestrova::server
