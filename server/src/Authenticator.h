#pragma once

#include <string>

namespace kestrova::server {

class Database;
class TokenSigner;

struct Principal {
    std::string userId;
    std::string role;
    std::string schoolId;
    std::string sessionId;
};

// Turns the Authorization header into the signed-in user, or refuses with 401.
class Authenticator {
public:
    Authenticator(Database &db, const TokenSigner &signer) : db_(db), signer_(signer) {}

    Principal authenticate(const std::string &authorizationHeader) const;
    // As authenticate(), and refuses other roles with 403.
    Principal requireStudent(const std::string &authorizationHeader) const;

private:
    Database &db_;
    const TokenSigner &signer_;
};

} // namespace kestrova::server
