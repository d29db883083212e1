/*
 * Holds the fixed list of demo sign-ins and formats them as text for printing.
 */
#include "DemoAccounts.h"

namespace kestrova::server {

const std::vector<DemoAccount> &DemoAccounts::all()
{
    // A function-local static, built once on first use; C++ makes that first initialisation
    // thread-safe.
    static const std::vector<DemoAccount> accounts = {
        {"stu-ananya-rao", "ananya.rao@example.com", "demo-Ananya-2468", "Ananya Rao", "student", "sch-greenfield",
         "student with submitted assignments and practice history"},
        {"stu-kabir-shah", "kabir.shah@example.com", "demo-Kabir-1357", "Kabir Shah", "student", "sch-greenfield",
         "fresh student, nothing submitted yet"},
        {"tch-meera-iyer", "meera.iyer@example.com", "demo-Meera-8642", "Meera Iyer", "teacher", "sch-greenfield",
         "teacher; the app sends teachers to the web portal"},
    };
    return accounts;
}

// studentWithHistory and freshStudent rely on list order, index 0 and index 1, so reordering the
// list changes which account each one returns.
const DemoAccount &DemoAccounts::studentWithHistory() { return all()[0]; }

const DemoAccount &DemoAccounts::freshStudent() { return all()[1]; }

std::string DemoAccounts::describe()
{
    std::string out = "Demo accounts (local demo data):\n";
    for (const auto &a : all())
        out += "  " + a.email + "  password: " + a.password + "  (" + a.about + ")\n";
    return out;
}

} // namespace kestrova::server
