/*
 * Defines the fixed demo question bank and the assignments and mock tests built from it, each
 * returned as a static vector created on first use. Assignments refer to questions by numeric id.
 * The ids of each chapter share a block of ten: 101–105 for fractions, 111–115 for algebra, and so
 * on. An optional DemoHistory gives, position by position, how the student with history answered
 * each listed question.
 */
#include "DemoAssignments.h"

namespace kestrova::server {

namespace {
// Questions and assignments use these shared names, so their subject and chapter strings match
// exactly; question 101 and asg-fractions both use kFractions.
const std::string kMaths = "Mathematics";
const std::string kScience = "Science";
const std::string kFractions = "Fractions";
const std::string kAlgebra = "Algebraic Expressions";
const std::string kTriangles = "Triangles";
const std::string kLight = "Light";
const std::string kForce = "Force and Pressure";
const std::string kCells = "Cell Structure";
} // namespace

const std::vector<DemoQuestion> &DemoAssignments::questions()
{
    // The fields are, in order: id, subject, chapter, concept, text, options and the correct
    // answer, then optional figure, figure2 and per-option media. The answer is stored as the text
    // of one of the options, not as an index. In 141, for example, 100 N over 2 m² gives 50 Pa,
    // which is the first option.
    static const std::vector<DemoQuestion> list = {
        // Fractions
        {101, kMaths, kFractions, "Adding fractions", "What is 1/4 + 2/4?", {"3/8", "3/4", "1/2", "2/8"}, "3/4"},
        {102, kMaths, kFractions, "Equivalent fractions", "Which fraction is equivalent to 2/3?", {"4/9", "6/9", "3/2", "4/5"}, "6/9"},
        {103, kMaths, kFractions, "Comparing fractions", "Which is the largest: 3/5, 2/3, 5/8 or 1/2?", {"3/5", "2/3", "5/8", "1/2"}, "2/3"},
        {104, kMaths, kFractions, "Multiplying fractions", "What is 2/5 × 15?", {"6", "5", "3", "30/2"}, "6"},
        {105, kMaths, kFractions, "Adding fractions", "What is 1/3 + 1/6?", {"2/9", "1/2", "2/6", "1/9"}, "1/2"},
        // Algebraic expressions
        {111, kMaths, kAlgebra, "Like terms", "Simplify 3x + 5x − 2x.", {"6x", "10x", "6x²", "8x"}, "6x"},
        {112, kMaths, kAlgebra, "Evaluating expressions", "What is the value of 2a + 3 when a = 4?", {"9", "11", "14", "24"}, "11"},
        {113, kMaths, kAlgebra, "Identities", "(a + b)² equals", {"a² + b²", "a² + 2ab + b²", "2a + 2b", "a² − 2ab + b²"}, "a² + 2ab + b²"},
        {114, kMaths, kAlgebra, "Like terms", "Which pair are like terms?", {"3xy and 3x", "4a²b and −7a²b", "5p and 5q", "2m and 2m²"}, "4a²b and −7a²b"},
        {115, kMaths, kAlgebra, "Evaluating expressions", "If x = −2, what is x² + x?", {"2", "−6", "6", "−2"}, "2"},
        // Triangles (with a figure and picture options)
        {121, kMaths, kTriangles, "Angle sum", "In the triangle shown, two angles are 50° and 60°. What is the third angle?",
         {"60°", "70°", "80°", "90°"}, "70°", "triangle-abc.png"},
        {122, kMaths, kTriangles, "Types of triangles", "A triangle with all three sides equal is called", {"Isosceles", "Scalene", "Equilateral", "Right-angled"}, "Equilateral"},
        {123, kMaths, kTriangles, "Pythagoras theorem", "The legs of a right triangle are 6 cm and 8 cm. How long is the hypotenuse?",
         {"10 cm", "12 cm", "14 cm", "7 cm"}, "10 cm"},
        {124, kMaths, kTriangles, "Types of triangles", "Which of these figures is a triangle?", {"Figure A", "Figure B", "Figure C", "Figure D"}, "Figure C",
         std::nullopt, std::nullopt,
         {{"Figure A", "shape-circle.png"}, {"Figure B", "shape-square.png"}, {"Figure C", "shape-triangle.png"}, {"Figure D", "shape-hexagon.png"}}},
        {125, kMaths, kTriangles, "Angle sum", "An exterior angle of a triangle is 120° and one interior opposite angle is 50°. The other is",
         {"60°", "70°", "50°", "130°"}, "70°"},
        // Light
        {131, kScience, kLight, "Reflection", "The figure shows a ray striking a plane mirror. The angle of incidence equals",
         {"the angle of refraction", "the angle of reflection", "90°", "twice the angle of reflection"}, "the angle of reflection", "plane-mirror.png"},
        {132, kScience, kLight, "Reflection", "The image in a plane mirror is", {"real and inverted", "virtual and erect", "real and erect", "virtual and inverted"}, "virtual and erect"},
        {133, kScience, kLight, "Multiple images", "Two plane mirrors are placed at 60° to each other, as in the second figure. How many images of an object are formed?",
         {"3", "5", "6", "Infinitely many"}, "5", "plane-mirror.png", "two-mirrors.png"},
        {134, kScience, kLight, "Dispersion", "White light splits into colours when it passes through a", {"plane mirror", "prism", "glass slab", "pinhole"}, "prism"},
        {135, kScience, kLight, "Human eye", "Which part of the eye controls the amount of light entering it?", {"Retina", "Cornea", "Iris", "Lens"}, "Iris"},
        // Force and pressure
        {141, kScience, kForce, "Pressure", "A force of 100 N acts on an area of 2 m². What is the pressure?", {"50 Pa", "200 Pa", "98 Pa", "102 Pa"}, "50 Pa"},
        {142, kScience, kForce, "Contact forces", "Friction is an example of a", {"non-contact force", "contact force", "magnetic force", "gravitational force"}, "contact force"},
        {143, kScience, kForce, "Pressure", "Why does a sharp knife cut better than a blunt one?",
         {"It is heavier", "It has a smaller area, so more pressure", "It has more friction", "It is made of steel"}, "It has a smaller area, so more pressure"},
        // Cell structure
        {151, kScience, kCells, "Cell organelles", "Which organelle is called the powerhouse of the cell?", {"Nucleus", "Ribosome", "Mitochondrion", "Golgi body"}, "Mitochondrion"},
        {152, kScience, kCells, "Plant and animal cells", "Which structure is found in plant cells but not in animal cells?", {"Cell membrane", "Cell wall", "Nucleus", "Cytoplasm"}, "Cell wall"},
        {153, kScience, kCells, "Cell organelles", "Chloroplasts contain the pigment", {"haemoglobin", "melanin", "chlorophyll", "keratin"}, "chlorophyll"},
        {154, kScience, kCells, "Data reading", "The chart shows cell counts in five samples. Which sample has the most cells?",
         {"First", "Second", "Third", "Fifth"}, "Third", "sample-chart.png"},
    };
    return list;
}

const std::vector<DemoAssignment> &DemoAssignments::assignments()
{
    using H = DemoHistory;
    // R, W and S are shorthands for right, wrong and skipped in the history vectors below.
    constexpr std::optional<bool> R = true, W = false, S = std::nullopt;
    // The fields are, in order: id, listing, type, subject, chapter, title, duration in minutes,
    // days until due, chapters covered, question ids and history. In each entry with a history,
    // the answer vector is as long as the question list. asg-fractions reads as 101, 102, 104 and
    // 105 right, 103 wrong, submitted 12 days before seeding. Mock papers put a paper name in the
    // chapter field and set a title; chapter assignments leave the title empty.
    static const std::vector<DemoAssignment> list = {
        {"asg-fractions", "assignment", "chapter", kMaths, kFractions, std::nullopt, 10, std::nullopt, {kFractions},
         {101, 102, 103, 104, 105}, H{{R, R, W, R, R}, 12}},
        {"asg-light", "assignment", "chapter", kScience, kLight, std::nullopt, 10, std::nullopt, {kLight},
         {131, 132, 133, 134, 135}, H{{R, W, W, R, S}, 9}},
        {"asg-maths-half-yearly", "assignment", "mock_paper", kMaths, "Half-Yearly Mock Paper", "Maths Half-Yearly Mock Paper", 30,
         std::nullopt, {kFractions, kAlgebra, kTriangles}, {102, 104, 112, 113, 121, 122, 123, 124}, H{{R, R, R, W, R, R, W, R}, 5}},
        {"asg-algebra", "assignment", "chapter", kMaths, kAlgebra, std::nullopt, 15, 4, {kAlgebra}, {111, 112, 113, 114, 115}, std::nullopt},
        {"asg-force-quick-check", "assignment", "chapter", kScience, kForce, std::nullopt, 5, 2, {kForce}, {141}, std::nullopt},
        {"asg-cells", "assignment", "chapter", kScience, kCells, std::nullopt, 0, std::nullopt, {kCells}, {151, 152, 153, 154}, std::nullopt},
        {"asg-science-term-paper", "assignment", "mock_paper", kScience, "Term 1 Mock Paper", "Science Term 1 Mock Paper", 20, 6,
         {kLight, kForce, kCells}, {132, 134, 142, 143, 152, 153}, std::nullopt},

        {"mock-maths-olympiad-1", "mock_test", "mock_test", kMaths, "Olympiad Mock Test 1", "Maths Olympiad Mock Test 1", 20, -2,
         {kFractions, kTriangles}, {101, 103, 105, 121, 125}, H{{R, W, W, R, W}, 3}},
        {"mock-science-term", "mock_test", "mock_test", kScience, "Science Term Mock Test", "Science Term Mock Test", 15, 9,
         {kLight, kCells}, {131, 133, 135, 151, 154}, std::nullopt},
        {"mock-mixed-practice", "mock_test", "mock_test", kMaths, "Mixed Practice", std::nullopt, 10, std::nullopt, {},
         {111, 114, 115, 122}, std::nullopt},
    };
    // Returns a reference to the static list, which stays valid for the whole life of the program.
    return list;
}

} // namespace kestrova::server
