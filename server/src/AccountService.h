#pragma once

#include "JsonRequest.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace kestrova::server {

class Database;
class TokenSigner;
struct Principal;

// Sign-in and password change.
class AccountService {
public:
    AccountService(Database &db, const TokenSigner &signer) : db_(db), signer_(signer) {}

    ordered_json login(const ordered_json &body);
    ordered_json changePassword(const Principal &who, const ordered_json &body);

private:
    bool lockedOut(const std::string &email);
    void recordFailure(const std::string &email);
    void clearFailures(const std::string &email);

    Database &db_;
    const TokenSigner &signer_;

    struct Failures {
        int count = 0;
        std::chrono::steady_clock::time_point windowStart;
    };
    std::mutex failuresMutex_;
    std::map<std::string, Failures> failures_;
};

} // namespace kestrova::server
