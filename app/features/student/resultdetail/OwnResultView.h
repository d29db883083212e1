#pragma once
#include "shared/models/StudentOwnResult.h"

#include <QColor>
#include <QString>
#include <QVariantList>

// What the own result screen draws from a result: its band and verdict, the concept rows and
// the question cards with their option rows.
namespace OwnResultView {
// The percentage the screen uses: the result's, or 0 without one.
double percentageOf(const StudentOwnResult &result);
// "Excellent!" from 80, "Good Effort" from 50, else "Need More Practice".
QString verdictOf(double percentage);
// {name, text ("3/4"), ratio (0..1, for the bar), color} for each entry, in the reply's order.
QVariantList conceptRows(const ConceptMap &concepts);
// {index, title ("Q1. ..."), isCorrect, concept ("Concept: ..." or ""), options:[{text,
// look (0 right, 1 plain, 2 wrong), check, cross}]} for each question.
QVariantList questionCards(const QList<StudentOwnQuestionResult> &questions);
} // namespace OwnResultView
