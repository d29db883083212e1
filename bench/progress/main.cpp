#include "core/data/DataScope.h"
#include "features/student/progress/ProgressSources.h"
#include "ui/support/QuickHarness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

// The progress screen's score history, with the reply already in its cached source (no
// network): how long the first frame of the list takes with many rows against 50, and how long
// a frame takes while the list scrolls ten rows a frame against a redraw of the still list.
namespace {

QList<AssignmentProgressEntry> entries(int count)
{
    QList<AssignmentProgressEntry> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        AssignmentProgressEntry::Fields fields;
        fields.chapter = QStringLiteral("Chapter %1").arg(i);
        fields.subject = QStringLiteral("Maths");
        fields.score = i % 11;
        fields.totalQuestions = 10;
        fields.scorePercentage = (i % 11) * 10.0;
        out.append(AssignmentProgressEntry(fields));
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Puts the list into the scope's source before the screen asks for it.
void prime(DataScope &scope, const QList<AssignmentProgressEntry> &list)
{
    auto *source = scope.source<QList<AssignmentProgressEntry>>(
        ProgressSources::scoreHistoryName, [list]() -> QCoro::Task<QList<AssignmentProgressEntry>> { co_return list; });
    QObject watcher;
    source->watch(&watcher);
    QTest::qWaitFor([source] { return source->hasValue(); });
}

// Milliseconds from loading the screen to the first frame that shows its first card.
double firstFrame(const QList<AssignmentProgressEntry> &list)
{
    DataScope scope;
    prime(scope, list);
    QuickHarness ui;
    QElapsedTimer clock;
    clock.start();
    if (!ui.load(QStringLiteral("features/student/progress/StudentProgressScreen.qml"), {}, {1000, 760}))
        qFatal("%s", qPrintable(ui.error()));
    QSignalSpy swapped(ui.window(), &QQuickWindow::frameSwapped);
    while (!ui.find(QStringLiteral("scoreCard0")))
        swapped.wait(1000);
    swapped.clear();
    swapped.wait(1000);
    return double(clock.nsecsElapsed()) / 1e6;
}

// Frame times (ms) of `frames` frames, each after `step` (a scroll or nothing).
template<class Step>
std::vector<double> frameTimes(QQuickWindow *window, int frames, Step step)
{
    std::vector<double> times;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    for (int i = 0; i < frames; ++i) {
        swapped.clear();
        QElapsedTimer clock;
        clock.start();
        step();
        window->update();
        if (!swapped.wait(1000))
            qFatal("no frame");
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = 5;

    const auto few = entries(50);
    const auto many = entries(2000);
    const auto huge = entries(100000);
    std::vector<double> t50, t2000, t100000;
    firstFrame(few); // warm-up: fonts, icons, QML types
    for (int round = 0; round < rounds; ++round) {
        t50.push_back(firstFrame(few));
        t2000.push_back(firstFrame(many));
        t100000.push_back(firstFrame(huge));
    }
    std::printf("first frame of the score history (median of %d, ms):\n", rounds);
    std::printf("  50 rows %.1f | 2,000 rows %.1f (ratio %.2f) | 100,000 rows %.1f (ratio %.2f; budget 1.1)\n",
                median(t50), median(t2000), median(t2000) / median(t50), median(t100000),
                median(t100000) / median(t50));

    DataScope scope;
    prime(scope, many);
    QuickHarness ui;
    if (!ui.load(QStringLiteral("features/student/progress/StudentProgressScreen.qml"), {}, {1000, 760}))
        qFatal("%s", qPrintable(ui.error()));
    QTest::qWaitFor([&ui] { return ui.find(QStringLiteral("scoreCard0")) != nullptr; });
    QQuickItem *list = ui.find(QStringLiteral("scoreHistoryList"));
    const qreal row = ui.find(QStringLiteral("scoreCard0"))->height() + 12;
    const int frames = 300;
    std::vector<double> still, scrolling;
    // Alternate blocks so that both see the same machine load.
    for (int block = 0; block < 3; ++block) {
        auto s = frameTimes(ui.window(), frames / 3, [] {});
        still.insert(still.end(), s.begin(), s.end());
        auto m = frameTimes(ui.window(), frames / 3, [list, row] {
            list->setProperty("contentY", list->property("contentY").toReal() + 10 * row);
        });
        scrolling.insert(scrolling.end(), m.begin(), m.end());
    }
    std::printf("frames of 2,000 rows, %d each (ms): still p50 %.2f p99 %.2f | ten rows a frame p50 %.2f p99 %.2f "
                "(p99 ratio %.2f; budget 1.3)\n",
                frames, percentile(still, 0.5), percentile(still, 0.99), percentile(scrolling, 0.5),
                percentile(scrolling, 0.99), percentile(scrolling, 0.99) / percentile(still, 0.99));
    return 0;
}
