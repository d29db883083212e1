#pragma once
#include <QString>

// The paths that carry ids or query values. Values are percent-encoded as one path segment or
// one query value, so an id holding "/", "?", "#" or ".." cannot change the path; ordinary ids
// and exam types come out unchanged. An id that is "." or ".." throws DecodeError.
class ApiConfig
{
public:
    static QString getAssignment(const QString &id);
    static QString studentOwnResult(const QString &id);
    static QString practiceStart(const QString &examType, int classNum, int count);

    // The encoders, for the services' other paths that carry an id.
    static QString pathSegment(const QString &value);
    static QString queryValue(const QString &value);
};
