/*
 * Fills data rows for two test tables of hostile input: whole HTTP requests with their expected
 * status, and answer maps. Each request row gives a method, a raw path, a body, whether the
 * request is signed in, and the status the server must return: 400 for malformed or mistyped JSON,
 * 404 for unknown or unreachable ids, 401 without a token and 413 for oversized bodies.
 */
#include "BadInputCases.h"

#include <QTest>

void addHostileRequestRows()
{
    // Left open after "responses":, so each submit row appends its own responses value and the
    // closing brace.
    const QByteArray sub = R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":)";
    // Pushes method, path, body, signedIn and status in that order, which the declared columns
    // must match.
    const auto row = [](const char *name, const char *method, const QByteArray &path, const QByteArray &body, bool signedIn, int status) {
        QTest::newRow(name) << QByteArray(method) << path << body << signedIn << status;
    };

    // Sign-in
    row("login: malformed JSON", "POST", "/auth/login", R"({"email": "a@example.com", )", false, 400);
    row("login: array body", "POST", "/auth/login", "[]", false, 400);
    row("login: empty body", "POST", "/auth/login", "", false, 400);
    row("login: email as object", "POST", "/auth/login", R"({"email":{"$ne":""},"password":"x"})", false, 400);
    // Expects 400 rather than 401, so these strings must be refused as input, not merely fail to
    // match an account.
    row("login: SQL in both fields", "POST", "/auth/login", R"({"email":"' OR '1'='1' --","password":"' OR 1=1; DROP TABLE users; --"})", false, 400);
    row("login: NUL in password", "POST", "/auth/login", R"({"email":"kabir.shah@example.com","password":"demo\u0000"})", false, 400);
    row("login: invalid UTF-8", "POST", "/auth/login", "{\"email\":\"\xff\xfe\",\"password\":\"x\"}", false, 400);
    // About 100 KB of email already expects 413, well below the 2 MiB body of the next row.
    row("login: over-long body", "POST", "/auth/login", "{\"email\":\"" + QByteArray(100000, 'a') + "\",\"password\":\"x\"}", false, 413);
    row("login: body over the server limit", "POST", "/auth/login", QByteArray(2 * 1024 * 1024, ' '), false, 413);
    row("change password: wrong types", "PATCH", "/auth/change-password", R"({"current_password":["x"],"new_password":true})", true, 400);
    row("change password: without token", "PATCH", "/auth/change-password", R"({"current_password":"a","new_password":"bbbbbbbb"})", false, 401);

    // Ids in paths
    row("attempt: SQL in id", "GET", "/assignments/asg-algebra'%20OR%20'1'='1/student", "", true, 404);
    row("attempt: encoded slash in id", "GET", "/assignments/asg%2Falgebra/student", "", true, 404);
    row("attempt: dot-dot id", "GET", "/assignments/../student", "", true, 404);
    row("attempt: encoded traversal", "GET", "/assignments/..%2F..%2Fetc%2Fpasswd/student", "", true, 404);
    row("attempt: over-long id", "GET", "/assignments/" + QByteArray(300, 'a') + "/student", "", true, 404);
    row("result: unknown id", "GET", "/assignments/does-not-exist/my-result", "", true, 404);
    row("start: SQL in id", "POST", "/assignments/x';DELETE%20FROM%20submissions;--/start", "", true, 404);
    row("warn: unknown id", "POST", "/assignments/nope/warn", "", true, 404);
    // Media rows run without a token and must not reach other files of the data folder, such as
    // the database or the signing key.
    row("media: traversal", "GET", "/media/..%2Fkestrova.db", "", false, 404);
    row("media: key file", "GET", "/media/..%2Ftoken-signing.key", "", false, 404);
    row("media: unknown picture", "GET", "/media/nothing-here.png", "", false, 404);
    row("unknown path", "GET", "/admin", "", false, 404);

    // Assignment submission
    row("submit: malformed JSON", "POST", "/assignments/submit", "{\"assignment_id\":", true, 400);
    row("submit: responses as text", "POST", "/assignments/submit", sub + R"("all right"})", true, 400);
    row("submit: response as number", "POST", "/assignments/submit", sub + "[7]}", true, 400);
    row("submit: answer as number", "POST", "/assignments/submit", sub + R"([{"question_id":111,"selected_answer":6}]})", true, 400);
    // This id is beyond the int64 range of about 9.2e18, so it expects 400.
    row("submit: huge question id", "POST", "/assignments/submit", sub + R"([{"question_id":99999999999999999999,"selected_answer":"6x"}]})", true, 400);
    // With otherwise valid JSON, an assignment id with a quote expects 404, while a student id
    // with one expects 403.
    row("submit: SQL as assignment id", "POST", "/assignments/submit", R"({"assignment_id":"asg-algebra' --","student_id":"stu-kabir-shah","responses":[]})", true, 404);
    row("submit: SQL as student id", "POST", "/assignments/submit", R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah' OR '1'='1","responses":[]})", true, 403);
    // 25000 opening and 25000 closing brackets nest the responses value 25000 deep in about 50 KB.
    row("submit: deeply nested", "POST", "/assignments/submit", sub + QByteArray(25000, '[') + QByteArray(25000, ']') + "}", true, 400);
    row("submit: without token", "POST", "/assignments/submit", sub + "[]}", false, 401);

    // Practice
    row("practice start: SQL in exam type", "GET", "/practice/start?exam_type=NSO'%20OR%20'1'='1&class_num=8&count=10", "", true, 404);
    row("practice start: SQL in class", "GET", "/practice/start?exam_type=NSO&class_num=8;DROP%20TABLE%20users&count=10", "", true, 400);
    row("practice start: negative count", "GET", "/practice/start?exam_type=NSO&class_num=8&count=-1", "", true, 400);
    row("practice start: huge count", "GET", "/practice/start?exam_type=NSO&class_num=8&count=99999999999999999999", "", true, 400);
    row("practice start: no query", "GET", "/practice/start", "", true, 400);
    row("practice submit: answers as array", "POST", "/practice/submit", R"({"attempt_id":"x","answers":["a"]})", true, 400);
    row("practice submit: traversal id", "POST", "/practice/submit", R"({"attempt_id":"../../x","answers":{}})", true, 404);
    row("practice submit: attempt id as number", "POST", "/practice/submit", R"({"attempt_id":12,"answers":{}})", true, 400);
    row("practice result: traversal", "GET", "/practice/result/..%2F..%2Fetc", "", true, 404);
    row("practice result: SQL", "GET", "/practice/result/x'%20UNION%20SELECT%20password_hash%20FROM%20users--", "", true, 404);
    row("practice warn: dot-dot", "POST", "/practice/%2E%2E/warn", "", true, 404);
    // A project that is not a number matches no route, so 404 rather than 400.
    row("crash report: project not a number", "POST", "/api/abc/envelope/", "{}", false, 404);
}

void addHostileAnswerRows()
{
    // Only the first key is a fixed id; the other rows key their answer with the literal %1.
    QTest::newRow("unknown question") << QByteArray(R"({"nso-8-99'--":"x"})");
    QTest::newRow("answer that is no option") << QByteArray(R"({"%1":"' OR 1=1 --"})");
    QTest::newRow("answer as null") << QByteArray(R"({"%1":null})");
    QTest::newRow("over-long answer") << "{\"%1\":\"" + QByteArray(5000, 'x') + "\"}";
}
