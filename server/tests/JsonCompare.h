#pragma once

#include <QTest>

#include <nlohmann/json.hpp>

// QCOMPARE for a JSON value against anything a JSON value can be built from.
#define JSON_COMPARE(actual, expected)                                                                    \
    do {                                                                                                  \
        const nlohmann::ordered_json actual_ = (actual);                                                  \
        const nlohmann::ordered_json expected_ = (expected);                                              \
        QVERIFY2(actual_ == expected_, (actual_.dump() + " is not " + expected_.dump()).c_str());         \
    } while (false)
