#include "core/data/DataScope.h"
#include "core/data/RecordListModel.h"
#include "shared/models/Assignment.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

namespace {
Assignment assignment(int n)
{
    return Assignment::fromJson({{"assignment_id", "a" + std::to_string(n)},
                                 {"chapter", "Chapter " + std::to_string(n)},
                                 {"total_questions", 10},
                                 {"duration_minutes", 30},
                                 {"status", "pending"}});
}

QList<Assignment> assignments(int count, int first = 0)
{
    QList<Assignment> list;
    for (int n = first; n < first + count; ++n)
        list.append(assignment(n));
    return list;
}

QString chapterAt(const RecordListModel &model, int row)
{
    return model.data(model.index(row), RecordListModel::RecordRole).value<Assignment>().chapter();
}

// Answers each fetch when the test says so.
class Replies : public QObject
{
    Q_OBJECT
public:
    void answer(QList<Assignment> list) { Q_EMIT answered(std::move(list), QString()); QCoreApplication::processEvents(); }
    void fail(const QString &message) { Q_EMIT answered({}, message); QCoreApplication::processEvents(); }
    DataSource<QList<Assignment>>::Fetcher fetcher()
    {
        return [this]() -> QCoro::Task<QList<Assignment>> {
            const auto [list, error] = co_await qCoro(this, &Replies::answered);
            if (!error.isEmpty())
                throw std::runtime_error(error.toStdString());
            co_return list;
        };
    }
Q_SIGNALS:
    void answered(QList<Assignment> list, const QString &error);
};
} // namespace

class RecordListModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lists that grow, shrink, empty and refill keep the model consistent, and rows that stay
    // are updated in place rather than removed and added again.
    // Typed lists (setList) are kept as they are and read row by row, in either order.
    void listsReplaceInPlace_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("grow") << QList<int>{0, 3, 5} << false << false;
        QTest::newRow("shrink") << QList<int>{5, 2, 0} << false << false;
        QTest::newRow("same size") << QList<int>{4, 4} << false << false;
        QTest::newRow("empty and refill") << QList<int>{3, 0, 3, 10, 1} << false << false;
        QTest::newRow("typed") << QList<int>{2, 6, 6, 0, 3} << true << false;
        QTest::newRow("typed, last first") << QList<int>{0, 4, 1, 1, 7} << true << true;
    }
    void listsReplaceInPlace()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(bool, typed);
        QFETCH(bool, reversed);
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RecordListModel::countChanged);
        int generation = 0;
        int previous = 0;
        for (int size : sizes) {
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            ++generation;
            const QList<Assignment> list = assignments(size, generation * 100);
            if (typed)
                model.setList(list, reversed ? RecordListModel::Order::Reversed : RecordListModel::Order::AsGiven);
            else
                model.setRecords(RecordListModel::toVariants(list));
            QCOMPARE(model.rowCount(), size);
            QCOMPARE(model.count(), size);
            QCOMPARE(removed.count(), size < previous ? 1 : 0);
            for (int row = 0; row < size; ++row) {
                const int n = generation * 100 + (reversed ? size - 1 - row : row);
                QCOMPARE(chapterAt(model, row), QStringLiteral("Chapter %1").arg(n));
                QCOMPARE(model.at(row).value<Assignment>().chapter(), QStringLiteral("Chapter %1").arg(n));
            }
            previous = size;
        }
        QCOMPARE(resets.count(), 0);
        QVERIFY(counts.count() <= sizes.size());
        QCOMPARE(model.roleNames().value(RecordListModel::RecordRole), QByteArray("record"));
        QVERIFY(!model.at(-1).isValid());
        QVERIFY(!model.at(model.count()).isValid());
    }

    // Fed by a data source: rows appear with its value, stay through a failed reload, and follow
    // the next value.
    void followsItsSource()
    {
        DataScope scope;
        Replies replies;
        QObject screen;
        auto *source = scope.source<QList<Assignment>>(QStringLiteral("assignments"), replies.fetcher());
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.follow(source);
        source->watch(&screen);
        QCOMPARE(model.count(), 0);
        replies.answer(assignments(3));
        QCOMPARE(model.count(), 3);
        source->reload();
        replies.fail(QStringLiteral("Exception: Failed to load assignments"));
        QVERIFY(source->hasError());
        QCOMPARE(model.count(), 3);
        QCOMPARE(chapterAt(model, 2), QStringLiteral("Chapter 2"));
        source->reload();
        replies.answer(assignments(1, 7));
        QCOMPARE(model.count(), 1);
        QCOMPARE(chapterAt(model, 0), QStringLiteral("Chapter 7"));
    }
};

QTEST_GUILESS_MAIN(RecordListModelTest)
#include "RecordListModelTest.moc"
