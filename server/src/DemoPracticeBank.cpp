/*
 * Builds a fixed practice question bank from a table of science facts and a set of small
 * generators that fill numbers into question templates. One Lcg is created per exam-and-class
 * pool, seeded from the exam type and class. Each generator, and each shuffle done by arrange,
 * draws from that Lcg in a fixed order, so adding, removing or reordering a draw changes every
 * question that comes after it in the pool. questions() walks the pools listed by exams(), numbers
 * the questions into IDs, tags them with source, year and tier, and then rewrites three chosen IDs
 * into questions that show figures.
 */
#include "DemoPracticeBank.h"

#include <functional>
#include <set>

namespace kestrova::server {

namespace {

// A small deterministic generator (same sequence on every platform).
class Lcg {
public:
    // The state wraps modulo 2^32 through unsigned overflow, so the sequence depends only on the
    // seed.
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits of a linear congruential state cycle quickly, so only the upper 24 bits
        // are returned.
        return state_ >> 8;
    }
    // Returns a value in [lo, hi] inclusive and needs hi >= lo. For example, range(2, 9) takes
    // next() % 8 and adds 2.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint32_t state_;
};

// A question before shuffling: the correct answer plus wrong options, which may repeat each other
// or the answer.
struct Draft {
    std::string conceptName;
    std::string text;
    std::string correct;
    std::vector<std::string> distractors;
};

// Puts the answer among up to three distinct distractors at a position chosen by the generator.
std::vector<std::string> arrange(const Draft &d, Lcg &rng)
{
    std::vector<std::string> options;
    // Seeding the set with the correct answer drops any distractor equal to it. Later duplicates
    // are also dropped, and the spare phrases fill the list back up to three.
    std::set<std::string> seen{d.correct};
    for (const auto &x : d.distractors)
        if (options.size() < 3 && seen.insert(x).second)
            options.push_back(x);
    for (const char *spare : {"None of these", "Cannot be determined", "All of these"})
        if (options.size() < 3 && seen.insert(spare).second)
            options.push_back(spare);
    // This uses one draw from range(0, 3) when there are three options, so the answer can land in
    // any of four slots. The draw happens even for fixed fact questions, which moves the sequence
    // forward.
    options.insert(options.begin() + rng.range(0, static_cast<int>(options.size())), d.correct);
    return options;
}

std::string n(long v) { return std::to_string(v); }

// Used only by pools with useFacts set. factIndex walks through this table once across all such
// pools, so each fact appears at most once in the bank.
const std::vector<Draft> kScienceFacts = {
    {"Living things", "Which of these is a living thing?", "Mushroom", {"Stone", "Cloud", "Sand"}},
    {"Plants", "Plants make their food by", "Photosynthesis", {"Respiration", "Digestion", "Evaporation"}},
    {"Food and nutrition", "Which nutrient mainly gives us energy?", "Carbohydrates", {"Vitamins", "Minerals", "Water"}},
    {"Materials", "Which material is a good conductor of electricity?", "Copper", {"Wood", "Plastic", "Rubber"}},
    {"Separation of substances", "Salt is recovered from sea water by", "Evaporation", {"Filtration", "Sieving", "Winnowing"}},
    {"Magnets", "Like poles of two magnets", "Repel each other", {"Attract each other", "Do nothing", "Lose magnetism"}},
    {"Water cycle", "Water vapour turning into droplets in clouds is called", "Condensation", {"Evaporation", "Melting", "Freezing"}},
    {"Body movements", "The joint at the elbow is a", "Hinge joint", {"Ball and socket joint", "Pivot joint", "Fixed joint"}},
    {"Acids and bases", "Turmeric paper turns red in a solution that is", "Basic", {"Acidic", "Neutral", "Salty"}},
    {"Heat", "Heat travels from the Sun to the Earth by", "Radiation", {"Conduction", "Convection", "Reflection"}},
    {"Respiration", "During respiration, cells release", "Carbon dioxide", {"Oxygen", "Nitrogen", "Hydrogen"}},
    {"Electric current", "An electric fuse works on the principle of the", "Heating effect of current", {"Magnetic effect of current", "Chemical effect of current", "Lighting effect of current"}},
    {"Microorganisms", "Curd is formed from milk by", "Lactobacillus bacteria", {"Yeast", "Amoeba", "Virus"}},
    {"Combustion", "The hottest zone of a candle flame is the", "Outer zone", {"Middle zone", "Innermost zone", "Wick"}},
    {"Sound", "Sound cannot travel through", "Vacuum", {"Water", "Air", "Steel"}},
    {"Cell", "The basic unit of life is the", "Cell", {"Tissue", "Organ", "Atom"}},
    {"Metals and non-metals", "Which non-metal is a liquid at room temperature?", "Bromine", {"Mercury", "Iodine", "Sulphur"}},
    {"Reproduction", "Frogs lay eggs in", "Water", {"Sand", "Nests on trees", "Burrows"}},
};

Draft speed(Lcg &r)
{
    // Distance is v·t·10 and time is t·10, so the speed is exactly v. For example, t = 3 and v = 5
    // give "150 m in 30 s" with the answer 5 m/s.
    const int t = r.range(2, 9), v = r.range(3, 12);
    return {"Motion", "A cyclist covers " + n(v * t * 10) + " m in " + n(t * 10) + " s. What is the speed?", n(v) + " m/s",
            {n(v + 2) + " m/s", n(v * 10) + " m/s", n(v + 5) + " m/s"}};
}

Draft density(Lcg &r)
{
    // The mass is built as vol·d, so dividing it by the volume gives the whole number d.
    const int vol = r.range(2, 9), d = r.range(2, 11);
    return {"Density", "A block has a mass of " + n(vol * d) + " g and a volume of " + n(vol) + " cm³. Its density is",
            n(d) + " g/cm³", {n(d + 1) + " g/cm³", n(vol * d * vol) + " g/cm³", n(d + 3) + " g/cm³"}};
}

Draft pressure(Lcg &r)
{
    // p is a multiple of 10 from 50 to 400, and the force a·p divides evenly by the area a.
    const int a = r.range(2, 6), p = r.range(5, 40) * 10;
    return {"Pressure", "A force of " + n(a * p) + " N acts on " + n(a) + " m². What pressure does it exert?", n(p) + " Pa",
            {n(p * 2) + " Pa", n(a * p * a) + " Pa", n(p + 15) + " Pa"}};
}

Draft product(Lcg &r)
{
    const int a = r.range(12, 49), b = r.range(11, 29);
    return {"Multiplication", "What is " + n(a) + " × " + n(b) + "?", n(a * b), {n(a * b + 10), n(a * b - 9), n(a * (b + 1))}};
}

Draft percent(Lcg &r)
{
    // p·base equals 100 times a whole number, because p is a multiple of 5 and base is a multiple
    // of 20. The percentage is therefore exact: for example, 15% of 60 is 9. A distractor such as
    // p + base/10 can equal the answer; arrange then swaps in a spare phrase.
    const int p = r.range(1, 9) * 5, base = r.range(2, 12) * 20;
    return {"Percentage", "What is " + n(p) + "% of " + n(base) + "?", n(p * base / 100),
            {n(p * base / 100 + 5), n(p * base / 50), n(p + base / 10)}};
}

Draft equation(Lcg &r)
{
    // The right-hand side is computed from the chosen x, so the equation always has the
    // whole-number solution x.
    const int x = r.range(2, 15), a = r.range(2, 9), b = r.range(1, 20);
    return {"Linear equations", "Solve for x: " + n(a) + "x + " + n(b) + " = " + n(a * x + b), "x = " + n(x),
            {"x = " + n(x + 1), "x = " + n(x - 1), "x = " + n(a + b)}};
}

Draft hcf(Lcg &r)
{
    // Because q > p, the loop below is Euclid's algorithm on (p, q), and the HCF is g times gcd(p,
    // q). For example, g = 4, p = 2 and q = 4 give the question "8 and 16" with answer 8. The
    // distractor g·p is also 8, so arrange drops it.
    const int g = r.range(2, 12), p = r.range(2, 5), q = p + r.range(1, 4);
    int a = p, b = q;
    while (b) {
        const int t = a % b;
        a = b;
        b = t;
    }
    const int h = g * a;
    return {"HCF and LCM", "What is the HCF of " + n(g * p) + " and " + n(g * q) + "?", n(h), {n(h * 2), n(g * p), n(h + 1)}};
}

Draft square(Lcg &r)
{
    const int a = r.range(11, 35);
    return {"Squares and roots", "What is the square root of " + n(a * a) + "?", n(a), {n(a + 1), n(a - 1), n(a * 2)}};
}

Draft angle(Lcg &r)
{
    const int a = r.range(30, 80), b = r.range(20, 60);
    return {"Triangles", "Two angles of a triangle are " + n(a) + "° and " + n(b) + "°. The third angle is", n(180 - a - b) + "°",
            {n(180 - a) + "°", n(a + b) + "°", n(190 - a - b) + "°"}};
}

Draft series(Lcg &r)
{
    const int start = r.range(2, 9), step = r.range(3, 8);
    std::string text = "Find the next number: ";
    // The first three terms are followed by ", " and the fourth by ", ?". For example, start 2 and
    // step 3 give "2, 5, 8, 11, ?" with the answer 14.
    for (int i = 0; i < 4; ++i)
        text += n(start + i * step) + (i < 3 ? ", " : ", ?");
    const int next = start + 4 * step;
    return {"Number series", text, n(next), {n(next + 1), n(next + step), n(next - 2)}};
}

Draft doubling(Lcg &r)
{
    const int start = r.range(2, 6);
    return {"Number series", "Find the next number: " + n(start) + ", " + n(start * 2) + ", " + n(start * 4) + ", " + n(start * 8) + ", ?",
            n(start * 16), {n(start * 12), n(start * 10), n(start * 16 + 2)}};
}

Draft coding(Lcg &r)
{
    static const std::vector<std::string> words = {"CAT", "DOG", "SUN", "PEN", "BOX", "MAP", "TOY", "INK"};
    const std::string w = words[static_cast<size_t>(r.range(0, 7))];
    const int k = r.range(1, 3);
    // Caesar shift on capital letters. Adding 26 keeps the negative shift -k (at most 3) from
    // wrapping below 'A'. With k = 1, BAG becomes CBH and CAT becomes DBU.
    const auto shift = [](const std::string &s, int by) {
        std::string o = s;
        for (char &c : o)
            c = static_cast<char>('A' + (c - 'A' + by + 26) % 26);
        return o;
    };
    return {"Coding-decoding", "If BAG is written as " + shift("BAG", k) + ", how is " + w + " written?", shift(w, k),
            {shift(w, k + 1), shift(w, -k), shift(w, k + 2)}};
}

Draft polynomial(Lcg &r)
{
    const int a = r.range(1, 5), b = r.range(1, 9), x = r.range(1, 4);
    return {"Polynomials", "If p(x) = x² + " + n(a) + "x + " + n(b) + ", what is p(" + n(x) + ")?", n(x * x + a * x + b),
            {n(x * x + b), n(x * x + a * x), n(2 * x + a + b)}};
}

Draft quadrant(Lcg &r)
{
    const int x = r.range(1, 9), y = r.range(1, 9);
    // The coordinate values are drawn first and the two signs after them. The signs pick the
    // quadrant, and the other three quadrant names become the distractors.
    const bool negX = r.range(0, 1) == 1, negY = r.range(0, 1) == 1;
    const std::string q = !negX && !negY ? "First" : negX && !negY ? "Second" : negX && negY ? "Third" : "Fourth";
    std::vector<std::string> all = {"First", "Second", "Third", "Fourth"};
    std::vector<std::string> others;
    for (const auto &o : all)
        if (o != q)
            others.push_back(o);
    return {"Coordinate geometry", "In which quadrant does the point (" + n(negX ? -x : x) + ", " + n(negY ? -y : y) + ") lie?", q, others};
}

// Recipe for one pool. makers and tiers are both cycled by question index, and useFacts lets even
// indexes take the next fact from the table.
struct PoolSpec {
    std::string examType;
    int classNum;
    int size;
    std::vector<std::function<Draft(Lcg &)>> makers;
    bool useFacts;
    std::vector<std::string> tiers;
};

} // namespace

const std::vector<DemoPracticeExam> &DemoPracticeBank::exams()
{
    // Built once on first call. Each pair gives a class and the number of questions generated for
    // it; a size of 0 still lists the class but produces no questions.
    static const std::vector<DemoPracticeExam> list = {
        {"NSO", "National Science Olympiad", {{6, 14}, {7, 12}, {8, 22}}},
        {"IMO", "International Maths Olympiad", {{6, 20}, {7, 24}, {8, 16}}},
        {"Aptitude", "Aptitude & Reasoning", {{6, 12}, {7, 7}}},
        {"CBSE", "CBSE Board Practice", {{8, 15}, {9, 20}, {10, 0}}},
    };
    return list;
}

std::vector<DemoPracticeQuestion> DemoPracticeBank::questions()
{
    const std::vector<std::string> tiers = {"Standard", "Application", "Achievers"};
    const std::vector<std::string> levels = {"easy", "medium", "hard"};
    std::vector<PoolSpec> pools;
    for (const auto &exam : exams()) {
        for (const auto &[classNum, size] : exam.classes) {
            // Pools start with the easy/medium/hard labels. Only NSO pools replace them with the
            // named tiers.
            PoolSpec p{exam.examType, classNum, size, {}, false, levels};
            if (exam.examType == "NSO") {
                p.makers = {speed, density, pressure};
                p.useFacts = true;
                p.tiers = tiers;
            } else if (exam.examType == "IMO") {
                p.makers = {product, percent, equation, hcf, square, angle};
            } else if (exam.examType == "Aptitude") {
                p.makers = {series, doubling, coding};
            } else {
                // Classes 9 and above get the polynomial and quadrant templates; lower classes get
                // the percent and angle templates.
                p.makers = classNum >= 9 ? std::vector<std::function<Draft(Lcg &)>>{polynomial, quadrant, equation, square}
                                         : std::vector<std::function<Draft(Lcg &)>>{equation, percent, square, angle};
            }
            pools.push_back(std::move(p));
        }
    }

    std::vector<DemoPracticeQuestion> out;
    size_t factIndex = 0;
    for (const auto &pool : pools) {
        // The seed combines the exam name's hash, reduced below 100000, with the class number, so
        // pools of the same exam differ by class.
        Lcg rng(static_cast<uint32_t>(std::hash<std::string>{}(pool.examType) % 100000u) * 31u + static_cast<uint32_t>(pool.classNum));
        for (int i = 0; i < pool.size; ++i) {
            // When a fact is used, no maker runs, but the maker index still comes from i. In NSO
            // pools, therefore, only odd indexes reach the generators, until the facts run out.
            Draft d = pool.useFacts && i % 2 == 0 && factIndex < kScienceFacts.size()
                ? kScienceFacts[factIndex++]
                : pool.makers[static_cast<size_t>(i) % pool.makers.size()](rng);
            DemoPracticeQuestion q;
            // The number is padded to two digits only for 1 to 9, and the whole ID is lowercased.
            // For example, NSO class 8 at i = 3 becomes "nso-8-04". The override loop below
            // matches on these exact strings.
            q.mcqId = pool.examType + "-" + std::to_string(pool.classNum) + "-" + (i < 9 ? "0" : "") + std::to_string(i + 1);
            for (char &c : q.mcqId)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            q.examType = pool.examType;
            q.classNum = pool.classNum;
            q.conceptName = d.conceptName;
            q.text = d.text;
            q.options = arrange(d, rng);
            q.correct = d.correct;
            // Every fifth question comes from a past paper; every seventh carries no tier.
            if (i % 5 == 2) {
                q.source = "past_paper";
                // Years 2016 to 2023. This draw follows arrange on the same generator, so it also
                // moves the sequence for later questions.
                q.year = 2016 + rng.range(0, 7);
            } else {
                q.source = "ai_generated";
            }
            // Indexes 6, 13, 20 and so on get no difficulty. The rest cycle through the pool's
            // three labels.
            if (i % 7 != 6)
                q.difficulty = pool.tiers[static_cast<size_t>(i) % pool.tiers.size()];
            out.push_back(std::move(q));
        }
    }

    // A few questions with pictures, so the practice screens show figures and picture options.
    for (auto &q : out) {
        // Each override keeps the question's ID, source, year and difficulty and replaces only its
        // content. The generator has already been used by then, so the other questions stay the
        // same.
        if (q.mcqId == "nso-8-04") {
            q.conceptName = "Simple machines";
            q.text = "The figure shows a lever. The triangle under the bar is the";
            q.options = {"Load", "Effort", "Fulcrum", "Arm"};
            q.correct = "Fulcrum";
            q.figure = "lever.png";
        } else if (q.mcqId == "aptitude-6-05") {
            q.conceptName = "Figure series";
            q.text = "Which figure completes the series shown?";
            q.options = {"Figure 1", "Figure 2", "Figure 3", "Figure 4"};
            q.correct = "Figure 2";
            q.figure = "shape-series.png";
            q.optionMedia = {{"Figure 1", "shape-circle.png"}, {"Figure 2", "shape-square.png"},
                             {"Figure 3", "shape-triangle.png"}, {"Figure 4", "shape-hexagon.png"}};
        } else if (q.mcqId == "imo-7-04") {
            q.conceptName = "Triangles";
            q.text = "In the first figure the triangle's base angles are equal; the second figure shows the same triangle reflected. Which property is kept by reflection?";
            q.options = {"Angles and lengths", "Only angles", "Only lengths", "Neither"};
            q.correct = "Angles and lengths";
            q.figure = "triangle-abc.png";
            q.figure2 = "two-mirrors.png";
        }
    }
    return out;
}

} // namespace kestrova::server
