/*
 * Builds the flat row list of the concept analytics view: subject headers, chapter headers and
 * concept rows, with each concept's strength mapped to a colour and a word. grouped first buckets
 * the concepts by subject and then by chapter, keeping first-seen order through name-to-position
 * hashes. It then walks the buckets and emits a header for each subject and chapter, followed by
 * that chapter's concept rows.
 */
#include "features/student/progress/ConceptListRow.h"

#include "core/theme/AppTheme.h"
#include "core/utils/NumberFormat.h"
#include "features/student/progress/ScoreCardRow.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {
const QString strong = QStringLiteral("strong");
const QString average = QStringLiteral("average");

struct Chapter
{
    QString name;
    QList<ConceptAnalytic> concepts;
};
// chapterIndex maps a chapter name to its position in chapters, so lookups go through the hash
// while the list keeps insertion order.
struct Subject
{
    QString name;
    QList<Chapter> chapters;
    QHash<QString, qsizetype> chapterIndex;
};
} // namespace

QColor ConceptStrength::colorOf(const QString &strength)
{
    // Only the exact strings strong and average are recognised; any other value, including an
    // empty one, falls to the error colour and Needs Practice.
    if (strength == strong)
        return AppTheme::success();
    if (strength == average)
        return AppTheme::warning();
    return AppTheme::error();
}

QString ConceptStrength::wordOf(const QString &strength)
{
    if (strength == strong)
        return QStringLiteral("Strong");
    if (strength == average)
        return QStringLiteral("Getting There");
    return QStringLiteral("Needs Practice");
}

ConceptListRow ConceptListRow::forSubject(const QString &name)
{
    ConceptListRow row;
    row.kind = QStringLiteral("subject");
    row.text = name;
    row.accessibleName = name;
    return row;
}

ConceptListRow ConceptListRow::forChapter(const QString &name)
{
    ConceptListRow row;
    row.kind = QStringLiteral("chapter");
    row.text = name;
    row.accessibleName = name;
    return row;
}

ConceptListRow ConceptListRow::forConcept(const ConceptAnalytic &analytic)
{
    ConceptListRow row;
    row.kind = QStringLiteral("concept");
    row.text = analytic.conceptName();
    const double accuracy = analytic.accuracyPercentage();
    row.percentText = NumberFormat::wholePercent(accuracy);
    row.color = ConceptStrength::colorOf(analytic.strength());
    // The bar fill is the accuracy as a fraction kept within 0 … 1; not a number gives 0 and 120
    // gives 1.
    row.fill = std::isnan(accuracy) ? 0.0 : std::clamp(accuracy / 100.0, 0.0, 1.0);
    row.tally = QStringLiteral("%1 out of %2 correct").arg(analytic.correct()).arg(analytic.total());
    row.strengthWord = ConceptStrength::wordOf(analytic.strength());
    // The accessible name reads the concept, the spoken percent, the tally and the strength word,
    // separated by commas.
    row.accessibleName = QStringList{row.text, ScoreTexts::spoken(row.percentText), row.tally, row.strengthWord}.join(QStringLiteral(", "));
    return row;
}

QList<ConceptListRow> ConceptListRow::grouped(const QList<ConceptAnalytic> &concepts)
{
    QList<Subject> subjects;
    QHash<QString, qsizetype> subjectIndex;
    for (const ConceptAnalytic &analytic : concepts) {
        // Concepts without a subject or chapter fall under General and Unknown Chapter, so they
        // still get headers.
        const QString subjectName = analytic.subject().value_or(QStringLiteral("General"));
        const QString chapterName = analytic.chapter().value_or(QStringLiteral("Unknown Chapter"));
        auto s = subjectIndex.constFind(subjectName);
        if (s == subjectIndex.constEnd()) {
            s = subjectIndex.insert(subjectName, subjects.size());
            subjects.append(Subject{subjectName, {}, {}});
        }
        // Taken after the append above, so the reference stays valid for the rest of this pass.
        Subject &subject = subjects[*s];
        auto c = subject.chapterIndex.constFind(chapterName);
        if (c == subject.chapterIndex.constEnd()) {
            // Chapter indices are kept per subject, so one chapter name under two subjects makes
            // two separate chapters.
            c = subject.chapterIndex.insert(chapterName, subject.chapters.size());
            subject.chapters.append(Chapter{chapterName, {}});
        }
        subject.chapters[*c].concepts.append(analytic);
    }

    // For example, concepts A (Maths, Algebra), B (Science, Optics) and C (Maths, Algebra) give
    // the rows Maths, Algebra, A, C, Science, Optics, B.
    QList<ConceptListRow> rows;
    for (const Subject &subject : subjects) {
        rows.append(ConceptListRow::forSubject(subject.name));
        for (const Chapter &chapter : subject.chapters) {
            rows.append(ConceptListRow::forChapter(chapter.name));
            for (const ConceptAnalytic &analytic : chapter.concepts)
                rows.append(ConceptListRow::forConcept(analytic));
        }
    }
    return rows;
}
