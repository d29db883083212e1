#pragma once
#include "core/data/RecordListModel.h"
#include "core/navigation/ScreenController.h"
#include "shared/models/PracticeResultDetail.h"

#include <QColor>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

// A marked practice result as its screen draws it: the score card's band and verdict, the
// concept rows, and the review of every question with its own open state. Right after a
// submission (arguments: `result`, `fromHistory` false) the cards start open and the screen
// leads back to the dashboard's practice tab; from the history they start closed.
class PracticeResultController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fromHistory READ fromHistory NOTIFY resultChanged)
    Q_PROPERTY(QString title READ title NOTIFY resultChanged)
    Q_PROPERTY(QString examType READ examType NOTIFY resultChanged)
    Q_PROPERTY(double scorePercentage READ scorePercentage NOTIFY resultChanged)
    Q_PROPERTY(QColor bandColor READ bandColor NOTIFY resultChanged)
    Q_PROPERTY(QString verdict READ verdict NOTIFY resultChanged)
    Q_PROPERTY(QString correctLine READ correctLine NOTIFY resultChanged)
    // {name, countText, percentText, ratio, color} per concept, in the server's order.
    Q_PROPERTY(QVariantList concepts READ concepts NOTIFY resultChanged)
    Q_PROPERTY(RecordListModel *questions READ questions CONSTANT)
    Q_PROPERTY(QList<bool> expanded READ expanded NOTIFY expandedChanged)

public:
    enum OptionLook { PlainOption = 0, CorrectOption = 1, WrongChoice = 2 };
    Q_ENUM(OptionLook)

    explicit PracticeResultController(QObject *parent = nullptr);

    PracticeResultDetail result() const { return m_result; }
    bool fromHistory() const { return m_fromHistory; }
    QString title() const;
    QString examType() const { return m_result.examType(); }
    double scorePercentage() const { return m_result.scorePercentage(); }
    QColor bandColor() const;
    QString verdict() const { return verdictOf(m_result.scorePercentage()); }
    QString correctLine() const;
    QVariantList concepts() const;
    RecordListModel *questions() { return &m_questions; }
    QList<bool> expanded() const { return m_expanded; }

    // Thresholds 80, 60 and 40, each inclusive; not a number is the lowest.
    static QString verdictOf(double percentage);

    Q_INVOKABLE void toggle(int row);
    // {color, icon}: right, wrong, or not marked.
    Q_INVOKABLE QVariantMap statusOf(int row) const;
    // How one option of a question is drawn (exact comparisons with the correct and the chosen
    // answer; the correct one wins).
    Q_INVOKABLE int optionLook(int row, const QString &option) const;
    Q_INVOKABLE QVariantMap sourceBadgeOf(int row) const;
    // Marked, and no answer chosen.
    Q_INVOKABLE bool notAnswered(int row) const;

    // "Practice Again" and "Home": back to the dashboard, on its practice tab.
    Q_INVOKABLE void backToPractice();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void resultChanged();
    void expandedChanged();

private:
    void load();
    PracticeQuestionResult questionAt(int row) const;

    PracticeResultDetail m_result;
    bool m_fromHistory = false;
    RecordListModel m_questions;
    QList<bool> m_expanded;
};
