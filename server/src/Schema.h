#pragma once

namespace kestrova::server {

class Database;

class Schema {
public:
    // Creates every table if missing; returns true when the database was empty before.
    static bool create(Database &db);
    static void dropAll(Database &db);
};

} // namespace kestrova::server
