// Scrolls the practice history screen with 10,000 rows and, side by side in the same run, a plain
// ListView of as many one-line texts and a list of the cards' texts alone (Text items, no card).
// Each case runs in a child process of its own (so memory is its own), alternating, on the
// offscreen platform with the software renderer:
//   - first frame: from the moment the rows arrive (the history source's reply; the plain list's
//     model) to the frame that shows them;
//   - scrolling: top to bottom, 10 rows a frame (positionViewAtIndex), each frame timed from the
//     move to the frame swapped (the platform delivers updates at once: QT_QPA_UPDATE_IDLE_TIME=0);
//   - memory: resident set and heap in use once the rows show and after the scroll, with 50 and
//     with 10,000 rows; the heap that the decoded records themselves take is measured apart.
#include "core/data/DataScope.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/theme/AppTheme.h"
#include "features/Screens.h"
#include "features/student/practice/PracticeHistoryController.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shell/AppWiring.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <nlohmann/json.hpp>

// Links in the statically built QML plugins, so the engine can resolve the screen's imports from
// the resources without loading anything from disk.
Q_IMPORT_QML_PLUGIN(Kestrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {
using json = nlohmann::ordered_json;

// Linux only: VmRSS is given in kB, so "VmRSS:   204800 kB" yields 200.0 MB. A missing file or
// line yields 0, which then reads as no figure rather than as no memory.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // mid(6) drops the "VmRSS:" prefix; the first space-separated token is the number, and the
        // trailing unit is discarded.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double heapMb()
{
    // glibc's count of bytes in chunks the allocator has handed out, so memory released with free
    // is excluded even if the process still holds the pages.
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Rows like the reference service's: an exam type, a chapter, a score, a time and concepts.
QList<PracticeHistoryItem> historyRows(int count)
{
    static const char *types[] = {"NSO", "IMO", "Aptitude", "CBSE", "Olympiad"};
    static const char *concepts[] = {"Light", "Sound", "Force", "Heat", "Motion", "Energy"};
    QList<PracticeHistoryItem> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        json map = json::object();
        // Row i gets i % 7 concepts, from none up to six, so every seventh row has no concept line
        // and the card takes its shorter form.
        for (int c = 0; c < (i % 7); ++c)
            map[concepts[c % 6]] = {{"correct", (i + c) % 4}, {"total", 3}};
        json row = {{"attempt_id", "att-" + std::to_string(i)},
                    {"chapter_name", std::string(types[i % 5]) + " \xc2\xb7 Class " + std::to_string(6 + i % 5)},
                    {"exam_type", types[i % 5]},
                    {"score", i % 11},
                    {"total", 10},
                    {"concept_wise_performance", map},
                    {"submitted_at", "2025-03-05T09:07:00"}};
        // Rows with i % 9 == 0 have no score_percentage at all, exercising the absent-field path;
        // the others get (i % 11) * 10, matching score out of 10.
        if (i % 9)
            row["score_percentage"] = (i % 11) * 10.0;
        // Goes through the same fromJson as real replies, so the records' heap footprint matches
        // what decoding would produce.
        rows.append(PracticeHistoryItem::fromJson(row));
    }
    return rows;
}

// Hands the rows to the history source when told.
class Reply : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Emitting it resumes the history source's coroutine, which is why the first-frame clock
    // starts right before the emit.
    void arrived();
};

// Polls in event-processing slices of at most 5 ms. The condition is tested before any processing,
// so one that already holds returns at once; the timeout is checked after the condition, so a late
// success can still count.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Waits for the next frame and returns the time since `clock` started, in ms.
double nextFrameMs(QQuickWindow *window, QElapsedTimer &clock)
{
    // Only the first frameSwapped after the request counts. If no frame comes within 10 s,
    // waitFor's false is ignored and 0 is returned.
    bool swapped = false;
    double at = 0;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!swapped) {
            at = clock.nsecsElapsed() / 1e6;
            swapped = true;
        }
    });
    // Asks for a frame even when nothing has changed, so the wait cannot hang on an idle scene.
    window->requestUpdate();
    waitFor([&] { return swapped; }, 10000);
    // The lambda holds references to this function's locals; leaving it connected would let a
    // later frame write into a dead stack frame.
    QObject::disconnect(connection);
    // What the frame let go of is deleted as the app's own event loop would between frames
    // (processEvents outside exec() never runs deferred deletes).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return at;
}

// Recycles delegates with reuseItems and reads the display role that QStringListModel provides;
// each row is a fixed 24 px.
const char *plainView = R"(
import QtQuick
ListView {
    width: 1000; height: 800
    reuseItems: true
    delegate: Text { required property string display; width: ListView.view.width; height: 24; text: display }
}
)";

// The card's own texts (the same strings in the same fonts) as plain Text items with nothing
// else: what any card showing them costs at least, chrome, badges and icons aside.
const char *textsView = R"(
import QtQuick
ListView {
    width: 1000; height: 800
    reuseItems: true
    leftMargin: 24; rightMargin: 24; topMargin: 16; bottomMargin: 16; spacing: 12
    delegate: Item {
        required property string type
        required property string chapter
        required property string percent
        required property string correct
        required property string date
        required property string c0
        required property string c1
        required property string c2
        required property string c3
        width: ListView.view.width - 48; height: c0 === "" ? 82 : 116
        Text { x: 30; y: 18; text: type; font.pixelSize: 11; font.weight: Font.DemiBold }
        Text { x: 90; y: 14; text: chapter; font.pixelSize: 14; font.weight: Font.DemiBold }
        Text { x: 870; y: 14; text: percent; font.pixelSize: 16; font.weight: Font.Bold }
        Text { x: 42; y: 50; text: correct; font.pixelSize: 13 }
        Text { x: 160; y: 50; text: date; font.pixelSize: 13 }
        Text { x: 860; y: 50; text: "View"; font.pixelSize: 13; font.weight: Font.DemiBold }
        Text { x: 30; y: 86; text: c0; font.pixelSize: 11; font.weight: Font.DemiBold }
        Text { x: 130; y: 86; text: c1; font.pixelSize: 11; font.weight: Font.DemiBold }
        Text { x: 230; y: 86; text: c2; font.pixelSize: 11; font.weight: Font.DemiBold }
        Text { x: 330; y: 86; text: c3; font.pixelSize: 11; font.weight: Font.DemiBold }
    }
}
)";

// One child run: prints "first <ms>", "frame <ms>" per scroll step, and the memory figures.
int child(const QString &kind, int rows)
{
    // The style must be chosen before any QML is loaded, so this comes ahead of the engine and
    // window.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppTheme::loadFonts();
    AppWiring::install();
    DataScope scope;
    Navigator navigator;
    Dialogs dialogs;
    MessageBars bars;
    QQmlEngine engine;
    // Lets the engine find modules stored under the resource import path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1000, 800);

    // Everything the measured paths need is constructed before heapBefore, so these objects' own
    // allocations stay out of the records figure.
    QObject *root = nullptr;
    QQuickItem *list = nullptr;
    QStringListModel plainModel;
    QStandardItemModel textsModel;
    Reply reply;
    QList<PracticeHistoryItem> records;
    QStringList texts;

    // The records figure is the heap delta across building the rows: decoded records for the
    // history kind, otherwise the "Row n" strings.
    const double heapBefore = heapMb();
    if (kind == QLatin1String("history"))
        records = historyRows(rows);
    else
        for (int i = 0; i < rows; ++i)
            texts.append(QStringLiteral("Row %1").arg(i));
    const double recordsHeap = heapMb() - heapBefore;
    // Role numbers UserRole + 0 to 8 map, in order, to the delegate's required properties; the
    // setData offsets below must keep that same order.
    if (kind == QLatin1String("texts")) {
        const char *names[] = {"type", "chapter", "percent", "correct", "date", "c0", "c1", "c2", "c3"};
        QHash<int, QByteArray> roles;
        for (int r = 0; r < 9; ++r)
            roles.insert(Qt::UserRole + r, names[r]);
        textsModel.setItemRoleNames(roles);
        // Builds a second, unmeasured set of rows; only their card texts go into the model.
        for (const PracticeHistoryItem &row : historyRows(rows)) {
            const QVariantMap card = PracticeHistoryController::cardOf(row);
            auto *item = new QStandardItem;
            item->setData(row.examType(), Qt::UserRole);
            item->setData(row.chapterName(), Qt::UserRole + 1);
            item->setData(card.value(QStringLiteral("percentText")), Qt::UserRole + 2);
            item->setData(card.value(QStringLiteral("correctLine")), Qt::UserRole + 3);
            item->setData(card.value(QStringLiteral("dateText")), Qt::UserRole + 4);
            const QVariantList concepts = card.value(QStringLiteral("concepts")).toList();
            // Takes at most the first four concepts and leaves the rest empty; an empty c0 gives
            // the delegate its 82 px height.
            for (int c = 0; c < 4; ++c)
                item->setData(c < concepts.size() ? concepts.at(c).toMap().value(QStringLiteral("text")).toString() : QString(), Qt::UserRole + 5 + c);
            textsModel.appendRow(item);
        }
    }

    // The source holds its rows back until arrived is emitted, so the screen is created and shown
    // empty first.
    if (kind == QLatin1String("history")) {
        // The source answers with the rows when the reply "arrives".
        scope.source<QList<PracticeHistoryItem>>(PracticeHistoryController::sourceName, [&]() -> QCoro::Task<QList<PracticeHistoryItem>> {
            co_await qCoro(&reply, &Reply::arrived);
            co_return records;
        });
        // Opened before the component is created, so currentRouteId returns the route the screen
        // is given as routeId.
        navigator.open(Screens::practiceHistory);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/features/student/practice/PracticeHistoryScreen.qml")));
        root = component.createWithInitialProperties({{QStringLiteral("routeId"), navigator.currentRouteId()}});
        if (!root) {
            fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            // Exit codes other than 0 make runChild treat the run as failed and print this stderr
            // text.
            return 2;
        }
        list = root->findChild<QQuickItem *>(QStringLiteral("historyList"));
    } else {
        QQmlComponent component(&engine);
        component.setData(kind == QLatin1String("texts") ? textsView : plainView, QUrl());
        root = component.create();
        if (!root) {
            fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 2;
        }
        list = qobject_cast<QQuickItem *>(root);
    }
    // The root is placed in the window's content item and sized to the window, so the list has the
    // full 1000 x 800 area.
    auto *item = qobject_cast<QQuickItem *>(root);
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(1000, 800));
    window.show();
    QElapsedTimer idle;
    idle.start();
    // Two frames are drawn and discarded first, so showing the window and building the empty scene
    // are not charged to the first-frame figure.
    nextFrameMs(&window, idle);
    nextFrameMs(&window, idle);

    // Timing starts just before the rows are delivered, covering the delivery through the first
    // swapped frame that follows it.
    QElapsedTimer clock;
    clock.start();
    if (kind == QLatin1String("history")) {
        Q_EMIT reply.arrived();
    } else {
        if (kind == QLatin1String("texts")) {
            list->setProperty("model", QVariant::fromValue(&textsModel));
        } else {
            plainModel.setStringList(texts);
            list->setProperty("model", QVariant::fromValue(&plainModel));
        }
    }
    const double first = nextFrameMs(&window, clock);
    // The first frame may come before every row is counted; this wait makes sure the memory
    // figures are taken once the list holds all rows.
    if (!waitFor([&] { return list->property("count").toInt() == rows && list->isVisible(); })) {
        fprintf(stderr, "the list did not show its rows\n");
        return 3;
    }
    printf("first %.3f\n", first);
    printf("records-heap %.3f\n", recordsHeap);
    printf("shown-rss %.3f\nshown-heap %.3f\n", residentMb(), heapMb());

    // Steps from index 10 in tens: 999 moves for 10,000 rows, 4 for 50.
    for (int index = 10; index < rows; index += 10) {
        QElapsedTimer step;
        step.start();
        // 0 is the ListView.Beginning mode, putting the row at the top of the view.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0 /* ListView.Beginning */));
        printf("frame %.4f\n", nextFrameMs(&window, step));
    }
    // Each line is "key value", the format runChild parses.
    printf("scrolled-rss %.3f\nscrolled-heap %.3f\n", residentMb(), heapMb());
    fflush(stdout);
    // The QML tree is deleted while the window and engine, destroyed later as locals, still exist.
    delete root;
    return 0;
}

// Figures parsed from one child's output; any line the child did not print leaves its field at 0.
struct Run
{
    double first = 0;
    double recordsHeap = 0;
    double shownRss = 0, shownHeap = 0, scrolledRss = 0, scrolledHeap = 0;
    std::vector<double> frames;
};

// Relaunches this executable in child mode with the offscreen platform, the software renderer,
// immediate update delivery and a fixed light theme. A child that runs past 300 s or exits
// non-zero has its stderr printed and yields nullopt.
std::optional<Run> runChild(const QString &kind, int rows)
{
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));
    env.insert(QStringLiteral("KESTROVA_THEME"), QStringLiteral("light"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, QString::number(rows)});
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        fprintf(stderr, "%s %d failed: %s\n", qPrintable(kind), rows, process.readAllStandardError().constData());
        return std::nullopt;
    }
    Run run;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        // Only lines of exactly two space-separated parts count; unknown keys are skipped, and a
        // malformed number reads as 0.
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const double value = parts[1].toDouble();
        if (parts[0] == "first") run.first = value;
        else if (parts[0] == "frame") run.frames.push_back(value);
        else if (parts[0] == "records-heap") run.recordsHeap = value;
        else if (parts[0] == "shown-rss") run.shownRss = value;
        else if (parts[0] == "shown-heap") run.shownHeap = value;
        else if (parts[0] == "scrolled-rss") run.scrolledRss = value;
        else if (parts[0] == "scrolled-heap") run.scrolledHeap = value;
    }
    return run;
}

// Takes its values by copy, so the sort leaves the caller's order alone. The index is p * (n - 1)
// rounded to nearest and clamped: 999 frames at p = 0.99 give 988.02 + 0.5, so index 988. An empty
// list gives 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5));
    return values[at];
}

// For an even count this picks the upper middle: four values give 1.5 + 0.5, so index 2.
double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}
} // namespace

int main(int argc, char *argv[])
{
    // Child mode needs exactly three arguments; it alone opens windows and so needs
    // QGuiApplication, while the parent only starts processes.
    if (argc == 4 && QByteArray(argv[1]) == "--child") {
        QGuiApplication app(argc, argv);
        return child(QString::fromLatin1(argv[2]), atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    // The first argument sets the number of rounds, with 3 as the default; anything that parses to
    // 0 or less becomes 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    constexpr int rows = 10000;

    // The frame vectors pool every round's frames for the final figures, while the P99 vectors
    // keep one value per round for the round lines.
    std::vector<double> historyFirst, plainFirst, historyFrames, plainFrames, historyP99, plainP99, textsFrames;
    std::vector<double> memory50, memory10k, heap50, heap10k, records50, records10k;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so the machine's load falls on both alike.
        const auto history = runChild(QStringLiteral("history"), rows);
        const auto plain = runChild(QStringLiteral("plain"), rows);
        const auto small = runChild(QStringLiteral("history"), 50);
        const auto texts = runChild(QStringLiteral("texts"), rows);
        // One failed child ends the whole benchmark with exit code 1, so no partial figures are
        // printed.
        if (!history || !plain || !small || !texts)
            return 1;
        textsFrames.insert(textsFrames.end(), texts->frames.begin(), texts->frames.end());
        historyFirst.push_back(history->first);
        plainFirst.push_back(plain->first);
        historyFrames.insert(historyFrames.end(), history->frames.begin(), history->frames.end());
        plainFrames.insert(plainFrames.end(), plain->frames.begin(), plain->frames.end());
        historyP99.push_back(percentile(history->frames, 0.99));
        plainP99.push_back(percentile(plain->frames, 0.99));
        memory10k.push_back(history->scrolledRss);
        memory50.push_back(small->scrolledRss);
        heap10k.push_back(history->scrolledHeap);
        heap50.push_back(small->scrolledHeap);
        records10k.push_back(history->recordsHeap);
        records50.push_back(small->recordsHeap);
        printf("round %d: first %.1f / %.1f ms, frame p99 %.2f / %.2f / texts %.2f ms, rss 10k %.1f MB 50 %.1f MB\n", round + 1,
               history->first, plain->first, historyP99.back(), plainP99.back(), percentile(texts->frames, 0.99),
               history->scrolledRss, small->scrolledRss);
    }
    // Taken over the pooled frames, so a round with more frames weighs more.
    const double hMedian = median(historyFrames), pMedian = median(plainFrames);
    const double hP99 = percentile(historyFrames, 0.99), pP99 = percentile(plainFrames, 0.99);
    printf("history 10,000 rows vs plain ListView (%d rounds, %zu frames each)\n", rounds, historyFrames.size());
    printf("first frame after the reply  history %.1f ms  plain %.1f ms  ratio %.2f\n", median(historyFirst), median(plainFirst),
           median(historyFirst) / median(plainFirst));
    printf("scroll frame median          history %.2f ms  plain %.2f ms  ratio %.2f\n", hMedian, pMedian, hMedian / pMedian);
    // Passes when history's p99 is at most 1.3 times plain's: 2.6 ms against 2.0 ms gives 1.30,
    // which is ok.
    printf("scroll frame p99             history %.2f ms  plain %.2f ms  ratio %.2f  (budget 1.3: %s)\n", hP99, pP99, hP99 / pP99,
           hP99 / pP99 <= 1.3 ? "ok" : "over");
    const double tMedian = median(textsFrames), tP99 = percentile(textsFrames, 0.99);
    printf("the cards' texts alone          median %.2f ms  p99 %.2f ms  (over plain: median %.2f, p99 %.2f; history over them: median %.2f, p99 %.2f)\n",
           tMedian, tP99, tMedian / pMedian, tP99 / pP99, hMedian / tMedian, hP99 / tP99);
    // Medians of the after-scroll resident sizes, 10,000 rows minus 50, so the fixed cost of the
    // screen and engine cancels out.
    const double addedRss = median(memory10k) - median(memory50);
    const double addedRecords = median(records10k) - median(records50);
    printf("resident memory after the scroll  50 rows %.1f MB  10,000 rows %.1f MB  added %.1f MB\n", median(memory50),
           median(memory10k), addedRss);
    printf("heap in use after the scroll      50 rows %.1f MB  10,000 rows %.1f MB  added %.1f MB\n", median(heap50),
           median(heap10k), median(heap10k) - median(heap50));
    printf("decoded records (heap)            50 rows %.2f MB  10,000 rows %.1f MB  added %.1f MB\n", median(records50),
           median(records10k), addedRecords);
    // Only the resident figure is judged against the 5 MB budget; the heap difference is printed
    // next to it without a verdict.
    printf("added memory minus the records: rss %.1f MB, heap %.1f MB  (budget 5 MB: %s)\n", addedRss - addedRecords,
           median(heap10k) - median(heap50) - addedRecords, addedRss - addedRecords <= 5.0 ? "ok" : "over");
    return 0;
}

#include "HistoryBench.moc"
