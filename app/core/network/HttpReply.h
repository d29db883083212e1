#pragma once
#include <QByteArray>
#include <nlohmann/json.hpp>

// A successful call: a 2xx status and the body decoded as JSON (null when the body was empty),
// plus the bytes as received for decoders that walk a large list element by element.
struct HttpReply
{
    int status = 0;
    nlohmann::ordered_json body;
    QByteArray raw;
};
