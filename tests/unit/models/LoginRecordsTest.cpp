/*
 * Checks the login records against their JSON shapes. The request must serialize to exactly two
 * keys in a fixed order, and the response decoder must pull the token and the nested user fields.
 * Each rejection row runs a malformed reply through decodeFailure and compares the whole
 * DecodeError text, so a change to the wording, or to how a nested key names its parent, fails
 * here.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/LoginRequest.h"
#include "shared/models/LoginResponse.h"

#include <QTest>

class LoginRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void requestBody()
    {
        // The spaces around the password are there on purpose: any trimming in toJson would make
        // the dump differ.
        const LoginRequest request("pupil@school.example", " pass word ");
        // Exactly these two keys, in this order, the password as typed.
        QCOMPARE(request.toJson().dump(), std::string(R"({"email":"pupil@school.example","password":" pass word "})"));
    }

    void response()
    {
        // token_type and the user's name are present but not asserted; only the three fields below
        // are checked.
        const LoginResponse r = LoginResponse::fromJson(json(R"({"access_token":"t.o.k","token_type":"bearer",
            "user":{"role":"student","user_id":"u1","school_id":"s1","name":"Ann"}})"));
        QCOMPARE(r.accessToken(), "t.o.k");
        QCOMPARE(r.role(), "student");
        QCOMPARE(r.userId(), "u1");
    }

    // Each row breaks one required field. Missing, null and wrong-kind values each produce their
    // own wording, and a nested key adds "in \"user\"".
    void responseRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");

        QTest::newRow("no school id")
            << QByteArray(R"({"access_token":"t","user":{"role":"student","user_id":"u1"}})")
            << "Unexpected reply from the server: \"school_id\" in \"user\" should be text, but it is missing.";
        QTest::newRow("user id as number")
            << QByteArray(R"({"access_token":"t","user":{"role":"student","user_id":1,"school_id":"s"}})")
            << "Unexpected reply from the server: \"user_id\" in \"user\" should be text, but it is a whole number.";
        QTest::newRow("school id null")
            << QByteArray(R"({"access_token":"t","user":{"role":"student","user_id":"u","school_id":null}})")
            << "Unexpected reply from the server: \"school_id\" in \"user\" should be text, but it is empty (null).";
        QTest::newRow("no user")
            << QByteArray(R"({"access_token":"t"})")
            << "Unexpected reply from the server: \"user\" should be an object, but it is missing.";
        QTest::newRow("user not an object")
            << QByteArray(R"({"access_token":"t","user":"u1"})")
            << "Unexpected reply from the server: \"user\" should be an object, but it is text.";
        QTest::newRow("no token")
            << QByteArray(R"({"user":{"role":"student","user_id":"u","school_id":"s"}})")
            << "Unexpected reply from the server: \"access_token\" should be text, but it is missing.";
    }

    void responseRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        // The decoded value is thrown away, since only the message matters. A reply that decoded
        // without throwing gives an empty string and fails the comparison.
        QCOMPARE(decodeFailure([&] { LoginResponse::fromJson(json(reply)); }), message);
    }
};

QTEST_GUILESS_MAIN(LoginRecordsTest)
#include "LoginRecordsTest.moc"
