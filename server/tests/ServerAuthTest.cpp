// Sign-in, tokens and password change against the real service.
#include "HttpsProbe.h"
#include "JsonCompare.h"
#include "ServerProcess.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
const std::string kStudent = "ananya.rao@example.com";
const std::string kStudentPassword = "demo-Ananya-2468";
// This account's password is changed by changePassword, so no other test signs in with it.
const std::string kFresh = "kabir.shah@example.com";
const std::string kFreshPassword = "demo-Kabir-1357";
const std::string kTeacher = "meera.iyer@example.com";
const std::string kTeacherPassword = "demo-Meera-8642";

// Base64url without '=' padding, the encoding of each dot-separated part of a token.
QByteArray b64url(const QByteArray &raw) { return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals); }

// Decodes one part of a three-part token, 0 the header and 1 the claims; a token with any other
// part count gives null, and undecodable JSON gives a discarded value.
ordered_json jwtPart(const std::string &token, int index)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    if (parts.size() != 3)
        return {};
    const QByteArray raw = QByteArray::fromBase64(parts[index], QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return ordered_json::parse(raw.toStdString(), nullptr, false);
}

// Builds a token whose HS256 signature is made with the given key over the encoded header and
// payload, so it is well formed but signed by whatever key the test chooses.
std::string forge(const ordered_json &header, const ordered_json &payload, const QByteArray &key)
{
    const QByteArray data = b64url(QByteArray::fromStdString(header.dump())) + '.' + b64url(QByteArray::fromStdString(payload.dump()));
    return (data + '.' + b64url(QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256))).toStdString();
}

// Every refusal these tests check must explain itself with a non-empty string under detail.
bool hasDetail(const Reply &r)
{
    const ordered_json j = r.json();
    return j.is_object() && j.contains("detail") && j["detail"].is_string() && !j["detail"].get<std::string>().empty();
}
} // namespace

class ServerAuthTest : public QObject
{
    Q_OBJECT

private slots:
    // One server serves every test except expiredTokenIsRefused, so state carries across tests in
    // declaration order.
    void initTestCase()
    {
        server_ = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
    }

    void loginReturnsSignedSession()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        const ordered_json reply = probe.login(kStudent, kStudentPassword);
        QVERIFY2(reply.is_object() && reply["access_token"].is_string(), reply.dump().c_str());
        const ordered_json &user = reply["user"];
        QVERIFY(user.is_object());
        JSON_COMPARE(user["role"], "student");
        QVERIFY(user["user_id"].is_string() && !user["user_id"].get<std::string>().empty());
        QVERIFY(user["school_id"].is_string());

        const std::string token = reply["access_token"];
        JSON_COMPARE(jwtPart(token, 0)["alg"], "HS256");
        const ordered_json claims = jwtPart(token, 1);
        QVERIFY(claims["exp"].is_number_integer());
        // The expiry must lie within five seconds of now plus twelve hours, allowing for the time
        // between issue and this check.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Twelve hours by default.
        QVERIFY(qAbs(claims["exp"].get<qint64>() - (now + 12 * 3600)) <= 5);
        JSON_COMPARE(claims["sub"], user["user_id"]);

        // The token opens the student's endpoints, whatever the letter case of the scheme.
        QCOMPARE(probe.get("/assignments/student").status, 200);
        // Sent through rawAuthorized, since HttpsProbe always writes the scheme as "Bearer".
        QCOMPARE(rawAuthorized("/assignments/student", "bearer " + token).status, 200);
    }

    void loginIgnoresLetterCaseOfEmail()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        // The mixed-case form of the stored address must sign in to the same account.
        const ordered_json reply = probe.login("Ananya.Rao@Example.COM", kStudentPassword);
        QVERIFY2(reply.contains("access_token"), reply.dump().c_str());
    }

    // Each row must fail with 400, a detail and no access_token; rows cover wrong, missing, empty
    // and wrongly typed fields.
    void loginRefusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("wrong password") << QByteArray(R"({"email":"ananya.rao@example.com","password":"demo-Ananya-2469"})") << 400;
        QTest::newRow("unknown account") << QByteArray(R"({"email":"nobody@example.com","password":"demo-Ananya-2468"})") << 400;
        QTest::newRow("password of another account") << QByteArray(R"({"email":"ananya.rao@example.com","password":"demo-Kabir-1357"})") << 400;
        QTest::newRow("empty password") << QByteArray(R"({"email":"ananya.rao@example.com","password":""})") << 400;
        QTest::newRow("password missing") << QByteArray(R"({"email":"ananya.rao@example.com"})") << 400;
        QTest::newRow("email as number") << QByteArray(R"({"email":12,"password":"x"})") << 400;
        QTest::newRow("password as null") << QByteArray(R"({"email":"ananya.rao@example.com","password":null})") << 400;
    }

    void loginRefusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        HttpsProbe probe(server_->port(), server_->caFile());
        // The body is posted as the raw text of the row, so a number or null in place of a string
        // reaches the server unchanged.
        const Reply r = probe.post("/auth/login", body.toStdString());
        QCOMPARE(r.status, status);
        QVERIFY2(hasDetail(r), r.body.c_str());
        QVERIFY(!r.json().contains("access_token"));
    }

    void wrongPasswordAndUnknownAccountLookAlike()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        const Reply wrong = probe.post("/auth/login", ordered_json{{"email", kStudent}, {"password", "nope-nope"}});
        const Reply unknown = probe.post("/auth/login", ordered_json{{"email", "ghost@example.com"}, {"password", "nope-nope"}});
        // Equal status and identical body text mean the reply cannot tell whether the account
        // exists.
        QCOMPARE(wrong.status, unknown.status);
        QCOMPARE(wrong.body, unknown.body);
    }

    void tokenRefusals_data()
    {
        // Starts from a real token so that each row changes one thing in a token the server would
        // accept.
        HttpsProbe probe(server_->port(), server_->caFile());
        const std::string good = probe.login(kStudent, kStudentPassword)["access_token"];
        const ordered_json header = jwtPart(good, 0);
        ordered_json claims = jwtPart(good, 1);
        // The raw encoded parts, reused unchanged in rows that alter only one part.
        const QList<QByteArray> parts = QByteArray::fromStdString(good).split('.');

        ordered_json asTeacher = claims;
        asTeacher["role"] = "teacher";
        ordered_json longer = claims;
        // One year added to the expiry, re-encoded into the payload while the original signature
        // is reused, so the signature no longer matches.
        longer["exp"] = claims["exp"].get<qint64>() + 365 * 24 * 3600;

        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("no header") << QByteArray();
        QTest::newRow("scheme only") << QByteArray("Bearer ");
        QTest::newRow("basic scheme") << QByteArray("Basic ") + QByteArray::fromStdString(good);
        QTest::newRow("garbage") << QByteArray("Bearer not-a-token");
        QTest::newRow("two parts") << QByteArray("Bearer ") + parts[0] + '.' + parts[1];
        QTest::newRow("four parts") << QByteArray("Bearer ") + QByteArray::fromStdString(good) + ".x";
        QTest::newRow("payload changed, signature kept")
            << QByteArray("Bearer ") + parts[0] + '.' + b64url(QByteArray::fromStdString(longer.dump())) + '.' + parts[2];
        QTest::newRow("signature cut short") << QByteArray("Bearer ") + QByteArray::fromStdString(good.substr(0, good.size() - 4));
        // A forged role claim signed with a key of 64 'k' bytes.
        QTest::newRow("signed with another key")
            << QByteArray("Bearer ") + QByteArray::fromStdString(forge(header, asTeacher, QByteArray(64, 'k')));
        // Names the unsigned algorithm, keeps the real claims and leaves the signature empty.
        QTest::newRow("alg none")
            << QByteArray("Bearer ") + b64url(R"({"alg":"none","typ":"JWT"})") + '.' + parts[1] + '.';
        // An exp of 1 is one second after the epoch, so this row is both expired and wrongly
        // signed.
        QTest::newRow("already expired, signed with another key")
            << QByteArray("Bearer ") + QByteArray::fromStdString(forge(header, ordered_json{{"sub", claims["sub"]}, {"exp", 1}}, "x"));
        // A 5000-character token must be refused with 401 rather than any other status.
        QTest::newRow("huge") << QByteArray("Bearer ") + QByteArray(5000, 'a');
    }

    void tokenRefusals()
    {
        QFETCH(QByteArray, authorization);
        // rawAuthorized sends each header exactly as the row built it, and none for the empty row.
        const Reply r = rawAuthorized("/assignments/student", authorization.toStdString());
        QCOMPARE(r.status, 401);
        QVERIFY2(hasDetail(r), r.body.c_str());
    }

    void expiredTokenIsRefused()
    {
        // A separate server with two-second tokens, so expiry can be reached within the test.
        ServerProcess shortLived({QStringLiteral("--token-ttl"), QStringLiteral("2")});
        QString error;
        QVERIFY2(shortLived.start(&error), qPrintable(error));
        HttpsProbe probe(shortLived.port(), shortLived.caFile());
        const ordered_json reply = probe.login(kStudent, kStudentPassword);
        const qint64 exp = jwtPart(reply["access_token"], 1)["exp"];
        QCOMPARE(probe.get("/assignments/student").status, 200);
        // exp is a whole second; waiting until the clock is past it, not at it, gives a token that
        // is surely expired.
        while (QDateTime::currentSecsSinceEpoch() <= exp)
            QThread::msleep(100);
        const Reply r = probe.get("/assignments/student");
        QCOMPARE(r.status, 401);
        QVERIFY(hasDetail(r));
    }

    void teacherSignsIn()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        const ordered_json reply = probe.login(kTeacher, kTeacherPassword);
        JSON_COMPARE(reply["user"]["role"], "teacher");
        // Kept for studentRoutesRefuseOthers, which runs later and fails its first check if this
        // is still empty.
        teacherToken_ = reply["access_token"];
    }

    // Every student route: a teacher is refused with 403, no token or a bad one with 401.
    void studentRoutesRefuseOthers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        const auto row = [](const char *method, const char *path) { QTest::newRow(path) << QByteArray(method) << QByteArray(path); };
        row("GET", "/assignments/student");
        row("GET", "/assignments/student/mock-tests");
        row("GET", "/assignments/student/progress");
        row("GET", "/assignments/student/concept-strength");
        row("GET", "/assignments/asg-algebra/student");
        row("POST", "/assignments/asg-algebra/start");
        row("POST", "/assignments/asg-algebra/warn");
        row("GET", "/assignments/asg-algebra/my-result");
        row("POST", "/assignments/submit");
        row("GET", "/practice/exams");
        row("GET", "/practice/start?exam_type=NSO&class_num=8&count=1");
        row("POST", "/practice/submit");
        row("GET", "/practice/result/some-attempt");
        row("GET", "/practice/history");
        row("POST", "/practice/some-attempt/warn");
    }

    void studentRoutesRefuseOthers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QVERIFY(!teacherToken_.empty());
        // One JSON body with the fields of both assignment and practice submits goes to every
        // route; GET requests send no body.
        const std::string body = R"({"assignment_id":"asg-algebra","responses":[],"attempt_id":"x","answers":{}})";
        // A teacher's valid token gets 403; an empty token sends no Authorization header, and
        // garbage or a tampered token gets 401.
        const struct {
            std::string token;
            int status;
        } cases[] = {{teacherToken_, 403}, {"", 401}, {"not-a-token", 401}, {teacherToken_ + "x", 401}};
        for (const auto &c : cases) {
            // A new probe per case, each given only that case's token.
            HttpsProbe probe(server_->port(), server_->caFile());
            probe.setToken(c.token);
            const Reply r = probe.send(method.toStdString(), path.toStdString(), body);
            QCOMPARE(r.status, c.status);
            QVERIFY2(hasDetail(r), r.body.c_str());
        }
    }

    void changePassword()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        probe.login(kFresh, kFreshPassword);
        // A second sign-in of the same student, elsewhere.
        HttpsProbe other(server_->port(), server_->caFile(), "127.0.0.2");
        QVERIFY(other.login(kFresh, kFreshPassword).contains("access_token"));
        QCOMPARE(other.get("/assignments/student").status, 200);

        // Each refused change below must leave the password as it was, which the successful change
        // using the old password later confirms.
        Reply r = probe.patch("/auth/change-password", {{"current_password", "not-my-password"}, {"new_password", "brand-new-secret"}});
        QCOMPARE(r.status, 400);
        JSON_COMPARE(r.json()["detail"], "Current password is incorrect");

        r = probe.patch("/auth/change-password", {{"current_password", kFreshPassword}, {"new_password", "short"}});
        QCOMPARE(r.status, 400);
        QVERIFY(hasDetail(r));

        // A number in place of the new password is refused like a short one.
        r = probe.patch("/auth/change-password", {{"current_password", kFreshPassword}, {"new_password", 12345678}});
        QCOMPARE(r.status, 400);

        r = probe.patch("/auth/change-password", {{"current_password", kFreshPassword}, {"new_password", "brand-new-secret"}});
        QCOMPARE(r.status, 200);
        JSON_COMPARE(r.json(), (ordered_json{{"detail", "Password changed successfully"}}));
        // The session that made the change stays valid; every other one ends.
        QCOMPARE(probe.get("/assignments/student").status, 200);
        r = other.get("/assignments/student");
        QCOMPARE(r.status, 401);
        QVERIFY(hasDetail(r));
        // Even with the new password, the ended session cannot change it again.
        QCOMPARE(other.patch("/auth/change-password", {{"current_password", "brand-new-secret"}, {"new_password", "taken-over-1"}}).status, 401);

        // login clears the token first, so the failed sign-in with the old password leaves no
        // token until the next line signs in with the new one.
        QVERIFY(!probe.login(kFresh, kFreshPassword).contains("access_token"));
        QVERIFY(probe.login(kFresh, "brand-new-secret").contains("access_token"));

        // Without a token the change is refused before anything is checked.
        probe.setToken({});
        r = probe.patch("/auth/change-password", {{"current_password", "brand-new-secret"}, {"new_password", "another-secret"}});
        QCOMPARE(r.status, 401);
    }

    void repeatedFailuresSlowThatAddressOnly()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        for (int i = 0; i < 10; ++i)
            QCOMPARE(probe.post("/auth/login", ordered_json{{"email", kTeacher}, {"password", "guess-" + std::to_string(i)}}).status, 400);
        // From this address even the right password is refused now, saying why and for how long.
        const Reply r = probe.post("/auth/login", ordered_json{{"email", kTeacher}, {"password", kTeacherPassword}});
        QCOMPARE(r.status, 429);
        QVERIFY(hasDetail(r));
        const int wait = std::stoi(r.retryAfter);
        // Accepts 841 to 900 seconds, allowing for time passed since the block began.
        QVERIFY2(wait > 14 * 60 && wait <= 15 * 60, r.retryAfter.c_str());
        // The owner signs in from elsewhere; other accounts from this address are not affected.
        HttpsProbe owner(server_->port(), server_->caFile(), "127.0.0.2");
        QVERIFY(owner.login(kTeacher, kTeacherPassword).contains("access_token"));
        QVERIFY(probe.login(kStudent, kStudentPassword).contains("access_token"));
    }

    void logNeverShowsTokensOrPasswords()
    {
        // Runs after changePassword on the same server, so the log also holds what that test sent,
        // including brand-new-secret.
        HttpsProbe probe(server_->port(), server_->caFile());
        const std::string token = probe.login(kStudent, kStudentPassword)["access_token"];
        probe.get("/practice/start?exam_type=NSO&class_num=8&count=1");
        const QString log = server_->log();
        QVERIFY(log.contains(QStringLiteral("POST /auth/login 200")));
        QVERIFY(log.contains(QStringLiteral("GET /practice/start 200")));
        QVERIFY(!log.contains(QString::fromStdString(token)));
        // The signature part alone must not appear either.
        QVERIFY(!log.contains(QString::fromStdString(token.substr(token.rfind('.') + 1))));
        QVERIFY(!log.contains(QString::fromStdString(kStudentPassword)));
        QVERIFY(!log.contains(QStringLiteral("brand-new-secret")));
        // The path is logged but not its query string.
        QVERIFY(!log.contains(QStringLiteral("exam_type=")));
    }

private:
    Reply rawAuthorized(const std::string &path, const std::string &authorization);

    std::unique_ptr<ServerProcess> server_;
    std::string teacherToken_;
};

#include <httplib.h>

// Builds its own client per call so the Authorization header is exactly the given text, or absent
// when that text is empty; unlike HttpsProbe::send it leaves retryAfter empty.
Reply ServerAuthTest::rawAuthorized(const std::string &path, const std::string &authorization)
{
    httplib::SSLClient client("127.0.0.1", server_->port());
    client.set_ca_cert_path(server_->caFile().c_str());
    client.enable_server_certificate_verification(true);
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    const auto r = client.Get(path, headers);
    if (!r)
        return {};
    return {r->status, r->body, r->get_header_value("Content-Type")};
}

// Runs the slots in declaration order without a GUI application object.
QTEST_GUILESS_MAIN(ServerAuthTest)
#include "ServerAuthTest.moc"
