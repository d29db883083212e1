#include "ui/support/QuickHarness.h"
#include "shell/AppWiring.h"

#include "core/theme/AppTheme.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kestrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {
void prepareApplication()
{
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
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QuickHarness::~QuickHarness()
{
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
    return QTest::qWaitForWindowExposed(m_window) && QTest::qWaitForWindowActive(m_window);
}

bool QuickHarness::loadInline(const QByteArray &qml, QSize size)
{
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/inline.qml")));
    if (component.isError()) {
        m_error = component.errorString();
        return false;
    }
    m_root = component.create();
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
    return QTest::qWaitForWindowExposed(m_window);
}

namespace {
// Visual children first (screens are parented to the window, not owned by it), then owned ones.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return item->findChild<QQuickItem *>(objectName);
}
} // namespace

QQuickItem *QuickHarness::find(const QString &objectName) const
{
    return m_window ? findItem(m_window->contentItem(), objectName) : nullptr;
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
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

void QuickHarness::type(const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void QuickHarness::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
}

void QuickHarness::resize(QSize size)
{
    m_window->resize(size);
    QTest::qWait(50);
}

QImage QuickHarness::grab()
{
    QTest::qWait(50);
    return m_window->grabWindow();
}

QString QuickHarness::screenshot(const QString &name)
{
    const QString dir = qEnvironmentVariable("KESTROVA_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    grab().save(path);
    return path;
}
