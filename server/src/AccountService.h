#pragma once

#include "JsonRequest.h"
#include "SignInThrottle.h"

#include <string>

namespace kestrova::server {

class Database;
class TokenSigner;
struct Principal;

// Sign-in and password change.
class AccountService {
public:
    AccountService(Database &db, const TokenSigner &signer) : db_(db), signer_(signer) {}

    ordered_json login(const ordered_json &body, const std::string &clientAddress);
    // Revokes every other session of the account; the one that made the change stays.
    ordered_json changePassword(const Principal &who, const ordered_json &body);

private:
    std::string openSession(const std::string &userId);

    Database &db_;
    const TokenSigner &signer_;
    SignInThrottle throttle_;
};

} // namespace kestrova::server
