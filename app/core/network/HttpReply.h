#pragma once
#include <nlohmann/json.hpp>

// A successful call: a 2xx status and the body decoded as JSON (null when the body was empty).
struct HttpReply
{
    int status = 0;
    nlohmann::ordered_json body;
};
