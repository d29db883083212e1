/*
 * Test helper that loads a QML file from the module's resource prefix, or inline QML, and shows it
 * in an active window. It then finds items by objectName and drives them with synthetic mouse and
 * key events. A window root is used as it is; an item root is put in a window the harness owns,
 * and its size follows that window. load or loadInline must succeed before the finders and input
 * members are used, since they work through m_window. Frame waits, grabs, screenshots and a poll
 * over the object tree for running animations let tests wait until the scene has settled.
 */
#include "ui/support/QuickHarness.h"
#include "shell/AppWiring.h"

#include "core/theme/AppTheme.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML plugins are linked statically, so importing them here makes the module available from
// resources.
Q_IMPORT_QML_PLUGIN(Kestrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {
void prepareApplication()
{
    // The style and fonts are set once per process however many harnesses are made;
    // AppWiring::install still runs for every harness.
    static bool done = false;
    if (done)
        return;
    done = true;
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppTheme::loadFonts();
}
} // namespace

QuickHarness::QuickHarness() : m_engine(std::make_unique<QQmlEngine>())
{
    prepareApplication();
    AppWiring::install();
    // This import path matches the resource prefix that load and loadInline build their URLs
    // under.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QuickHarness::~QuickHarness()
{
    // A window root is the only root deleted here, and m_window is cleared because it points at
    // that root. An item root is left for the owned window, which is reset next.
    if (m_root && m_root != m_ownWindow.get()) {
        // The root of an ApplicationWindow is the window itself.
        if (m_window == m_root)
            m_window = nullptr;
        delete m_root;
    }
    m_ownWindow.reset();
}

bool QuickHarness::load(const QString &modulePath, const QVariantMap &properties, QSize size)
{
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/") + modulePath));
    if (component.isError()) {
        m_error = component.errorString();
        return false;
    }
    // The given properties are applied before the component completes.
    m_root = component.createWithInitialProperties(properties);
    if (!m_root) {
        m_error = component.errorString();
        return false;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(m_root)) {
        m_window = window;
    } else if (auto *item = qobject_cast<QQuickItem *>(m_root)) {
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_window = m_ownWindow.get();
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        // Both connections use the item as context, so they end when the item is destroyed.
        QObject::connect(m_window->contentItem(), &QQuickItem::widthChanged, item,
                         [item, this] { item->setWidth(m_window->width()); });
        QObject::connect(m_window->contentItem(), &QQuickItem::heightChanged, item,
                         [item, this] { item->setHeight(m_window->height()); });
    } else {
        m_error = QStringLiteral("root is neither a window nor an item");
        return false;
    }
    m_window->resize(size);
    m_window->show();
    // Shortcuts only reach the active window.
    m_window->requestActivate();
    // Returns true only when the window is both exposed and active.
    return QTest::qWaitForWindowExposed(m_window) && QTest::qWaitForWindowActive(m_window);
}

bool QuickHarness::loadInline(const QByteArray &qml, QSize size)
{
    QQmlComponent component(m_engine.get());
    // The URL sits under the module prefix so that relative references resolve as they do for
    // module files.
    component.setData(qml, QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/inline.qml")));
    if (component.isError()) {
        m_error = component.errorString();
        return false;
    }
    m_root = component.create();
    // This also fails when creation returns null or the root is not an item.
    auto *item = qobject_cast<QQuickItem *>(m_root);
    if (!item) {
        m_error = component.errorString();
        return false;
    }
    m_ownWindow = std::make_unique<QQuickWindow>();
    m_window = m_ownWindow.get();
    item->setParentItem(m_window->contentItem());
    m_window->resize(size);
    m_window->show();
    // Only exposure is awaited, not activation, unlike load.
    return QTest::qWaitForWindowExposed(m_window);
}

namespace {
// Visual children first (screens are parented to the window, not owned by it), then owned ones.
// Depth first; a shown item wins over a hidden one of the same name (screens beneath the top
// one keep their own error views, buttons and lists).
QQuickItem *findItem(QQuickItem *item, const QString &objectName, bool shownOnly)
{
    // With shownOnly set, a hidden item never matches, but its visual children are still searched.
    if (item->objectName() == objectName && (!shownOnly || item->isVisible()))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName, shownOnly))
            return found;
    }
    // Only the unrestricted pass falls back to a recursive search of QObject children.
    if (!shownOnly)
        return item->findChild<QQuickItem *>(objectName);
    return nullptr;
}
} // namespace

QQuickItem *QuickHarness::find(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    // First pass looks for a visible match; only if there is none does it return a hidden one.
    if (QQuickItem *shown = findItem(m_window->contentItem(), objectName, true))
        return shown;
    return findItem(m_window->contentItem(), objectName, false);
}

bool QuickHarness::shown(const QString &objectName) const
{
    QQuickItem *item = find(objectName);
    return item && item->isVisible();
}

namespace {
void collectShown(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &out)
{
    // Hidden subtrees are skipped whole, and only visual children are walked.
    if (!item->isVisible())
        return;
    if (item->objectName() == objectName)
        out << item;
    for (QQuickItem *child : item->childItems())
        collectShown(child, objectName, out);
}
} // namespace

QList<QQuickItem *> QuickHarness::findAllShown(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (m_window)
        collectShown(m_window->contentItem(), objectName, found);
    return found;
}

QStringList QuickHarness::shownTexts(const QString &objectName) const
{
    QStringList texts;
    for (QQuickItem *item : findAllShown(objectName))
        texts << item->property("text").toString();
    return texts;
}

QString QuickHarness::text(const QString &objectName) const
{
    QQuickItem *item = find(objectName);
    return item ? item->property("text").toString() : QString();
}

bool QuickHarness::click(const QString &objectName)
{
    QQuickItem *item = find(objectName);
    if (!item || !item->isVisible())
        return false;
    // The centre is mapped to scene coordinates and rounded to whole pixels for the click.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

void QuickHarness::type(const QString &text)
{
    // Each character is sent with Key_unknown and the character as its text, so text fields insert
    // it while no key-code shortcut fires.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void QuickHarness::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
}

void QuickHarness::resize(QSize size)
{
    const QSize before = m_window->size();
    m_window->resize(size);
    // The platform answers asynchronously and may adjust the size (minimum sizes): wait for its
    // answer to reach the scene, then for a frame laid out at that size.
    QTest::qWaitFor([&] {
        const QSize now = m_window->size();
        // Accepts the requested size or any change from before. For example, asking for less than
        // a minimum size gives a different size, which still ends the wait, provided the content
        // item has reached that size. The timeout of 2000 ms is not reported.
        return (now == size || now != before) && m_window->contentItem()->size() == QSizeF(now);
    }, 2000);
    waitForFrame();
}

QImage QuickHarness::grab()
{
    waitForFrame();
    return m_window->grabWindow();
}

bool QuickHarness::waitForFrame(int timeoutMs)
{
    return waitForFrame(m_window, timeoutMs);
}

bool QuickHarness::waitForFrame(QQuickWindow *window, int timeoutMs)
{
    // The spy is connected before update so the swap that update triggers cannot be missed.
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    if (drawn.wait(timeoutMs))
        return true;
    qWarning("QuickHarness: no frame was drawn within %d ms", timeoutMs);
    return false;
}

namespace {
bool animating(QObject *object, QSet<QObject *> &seen)
{
    // seen stops an object being visited twice, once through the visual children and once through
    // the QObject children.
    if (!object || seen.contains(object))
        return false;
    seen.insert(object);
    // Animation.Infinite is negative; animations inside a group or a Behavior never say they
    // run, their group does.
    if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool()
        && object->property("loops").toInt() > 0)
        return true;
    if (object->inherits("QQuickStackView") && object->property("busy").toBool())
        return true;
    if (object->inherits("QQuickFlickable") && (object->property("moving").toBool() || object->property("flicking").toBool()))
        return true;
    // A paged view (SwipeView's list) glides to its current page without saying it moves.
    if (object->inherits("QQuickListView") && object->property("highlightRangeMode").toInt() == 2) {
        if (auto *current = object->property("currentItem").value<QQuickItem *>()) {
            const bool horizontal = object->property("orientation").toInt() == Qt::Horizontal;
            const qreal at = object->property(horizontal ? "contentX" : "contentY").toReal();
            const qreal target = (horizontal ? current->x() : current->y()) - object->property("preferredHighlightBegin").toReal();
            if (qAbs(at - target) > 0.5)
                return true;
        }
    }
    // Our own views and controllers say so themselves (the strip's scroll, the gauge).
    if (object->property("animating").toBool())
        return true;
    // Items created by a view (pages, delegates) are not always QObject children of their
    // visual parent.
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            if (animating(child, seen))
                return true;
    }
    for (QObject *child : object->children())
        if (animating(child, seen))
            return true;
    return false;
}
} // namespace

bool QuickHarness::waitUntilSettled(int timeoutMs)
{
    if (!m_window)
        return false;
    // A new seen set is made on every poll. The root is walked as well as the content item because
    // its children may lie outside that tree. Returns false if the scene does not settle within
    // the timeout.
    return QTest::qWaitFor([this] {
        QSet<QObject *> seen;
        return !animating(m_window->contentItem(), seen) && !animating(m_root, seen);
    }, timeoutMs);
}

QString QuickHarness::screenshot(const QString &name)
{
    // The directory comes from the environment, or the temp directory if unset; the path is
    // returned even if saving fails.
    const QString dir = qEnvironmentVariable("KESTROVA_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    grab().save(path);
    return path;
}
