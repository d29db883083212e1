#pragma once

#include <cstdint>

namespace kestrova::server {

class AssignmentService;
class Database;
class MediaLibrary;
class PracticeService;

// Fills an empty database with the demo school: accounts, questions, assignments,
// mock tests, practice pools, and a history for one of the students.
class DemoSeeder {
public:
    DemoSeeder(Database &db, MediaLibrary &media, AssignmentService &assignments, PracticeService &practice)
        : db_(db), media_(media), assignments_(assignments), practice_(practice)
    {
    }

    void seed(); // takes the database lock itself

private:
    void seedAssignments(int64_t now);
    void seedPractice(int64_t now);

    Database &db_;
    MediaLibrary &media_;
    AssignmentService &assignments_;
    PracticeService &practice_;
};

} // namespace kestrova::server
