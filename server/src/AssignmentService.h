#pragma once

#include "JsonRequest.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::server {

class Database;
class MediaLibrary;
struct Principal;

// Assigned work of one student: lists, attempts, submission, warnings, progress, results.
class AssignmentService {
public:
    AssignmentService(Database &db, const MediaLibrary &media) : db_(db), media_(media) {}

    static bool isValidId(const std::string &id);

    ordered_json list(const Principal &who);
    ordered_json mockTests(const Principal &who);
    ordered_json attempt(const Principal &who, const std::string &assignmentId);
    ordered_json markStarted(const Principal &who, const std::string &assignmentId);
    ordered_json submit(const Principal &who, const ordered_json &body);
    ordered_json warn(const Principal &who, const std::string &assignmentId);
    ordered_json progress(const Principal &who);
    ordered_json conceptStrength(const Principal &who);
    ordered_json ownResult(const Principal &who, const std::string &assignmentId);

    // Scores and stores one submission; the caller holds the database lock.
    // Answers are (question id, chosen option) pairs already checked by the caller.
    ordered_json storeSubmission(const std::string &studentId, const std::string &assignmentId,
                                 const std::vector<std::pair<int64_t, std::string>> &answers,
                                 const std::string &submittedAt);

private:
    ordered_json rows(const Principal &who, const char *listing);
    enum class State { Pending, Completed };
    State requireAssigned(const std::string &studentId, const std::string &assignmentId);

    Database &db_;
    const MediaLibrary &media_;
};

} // namespace kestrova::server
