#pragma once
#include "shared/models/ConceptAnalytic.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

// One row of the grouped concept list: a subject header, a chapter header or a concept.
class ConceptListRow
{
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString tally MEMBER tally CONSTANT)
    Q_PROPERTY(QString strengthWord MEMBER strengthWord CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    // "subject", "chapter" or "concept".
    QString kind;
    // The subject's or chapter's name, or the concept's.
    QString text;
    // For a concept only from here on.
    QString percentText;
    QColor color;
    double fill = 0;
    QString tally;
    QString strengthWord;
    QString accessibleName;

    static ConceptListRow forSubject(const QString &name);
    static ConceptListRow forChapter(const QString &name);
    static ConceptListRow forConcept(const ConceptAnalytic &analytic);

    // The concepts grouped by subject, then chapter, each in the order it first occurs; the
    // concepts keep the order of the reply. Nothing is sorted.
    static QList<ConceptListRow> grouped(const QList<ConceptAnalytic> &concepts);

    friend bool operator==(const ConceptListRow &, const ConceptListRow &) = default;
};

// The band the service gave a concept, told by its exact text (case matters); the accuracy
// figure never decides it.
namespace ConceptStrength {
QColor colorOf(const QString &strength);
// The legend's word for the band: "Strong", "Getting There" or "Needs Practice".
QString wordOf(const QString &strength);
} // namespace ConceptStrength
