#pragma once

#include <string>
#include <vector>

namespace kestrova::server {

// The demo sign-ins. These are published demo data for local use (printed by
// --print-demo-accounts), not secrets; only their PBKDF2 hashes go into the database.
struct DemoAccount {
    std::string userId;
    std::string email;
    std::string password;
    std::string fullName;
    std::string role;
    std::string schoolId;
    std::string about;
};

class DemoAccounts {
public:
    static const std::vector<DemoAccount> &all();
    static const DemoAccount &studentWithHistory();
    static const DemoAccount &freshStudent();
    static std::string describe();
};

} // namespace kestrova::server
