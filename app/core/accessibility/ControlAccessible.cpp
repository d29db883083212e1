#include "core/accessibility/ControlAccessible.h"

#include <QGuiApplication>
#include <QMetaMethod>

namespace {
// Tells assistive technology when a button turns busy, greyed or usable again (Qt Quick only
// reports the changes it knows of itself).
class StateNotifier : public QObject
{
    Q_OBJECT
public:
    explicit StateNotifier(QObject *control) : QObject(control)
    {
        const int slot = metaObject()->indexOfSlot("changed()");
        for (const char *signal : {"enabledChanged()", "busyChanged()"}) {
            const int index = control->metaObject()->indexOfSignal(signal);
            if (index >= 0)
                QMetaObject::connect(control, index, this, slot);
        }
    }

public Q_SLOTS:
    void changed()
    {
        QAccessible::State states;
        states.disabled = true;
        states.busy = true;
        QAccessibleStateChangeEvent event(parent(), states);
        QAccessible::updateAccessibility(&event);
    }
};

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    // Asked once per class of the object's hierarchy, most derived first: answer at the first
    // so Qt Quick's interface is never built for a button.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (!object->inherits("QQuickAbstractButton"))
        return nullptr;
    return new ControlAccessible(object);
}

QVariant readProperty(const QObject *object, const char *name)
{
    return object ? object->property(name) : QVariant();
}
} // namespace

ControlAccessible::ControlAccessible(QObject *control) : QAccessibleObject(control)
{
    new StateNotifier(control);
}

void ControlAccessible::install()
{
    // The last factory installed is asked first.
    QAccessible::removeFactory(controlFactory);
    QAccessible::installFactory(controlFactory);
}

QObject *ControlAccessible::attached() const
{
    // QML's `Accessible` attached object is a child of the item it is attached to.
    if (!m_attached) {
        for (QObject *child : object()->children()) {
            if (child->inherits("QQuickAccessibleAttached")) {
                m_attached = child;
                break;
            }
        }
    }
    return m_attached;
}

QVariant ControlAccessible::attachedValue(const char *name) const { return readProperty(attached(), name); }

QObject *ControlAccessible::parentItem(const QObject *item) const
{
    return readProperty(item, "parent").value<QObject *>();
}

QAccessibleInterface *ControlAccessible::parent() const
{
    // The nearest ancestor item that is in the tree; the window above the top one.
    QObject *ancestor = parentItem(object());
    while (ancestor) {
        QObject *next = parentItem(ancestor);
        if (!next)
            break; // the window's own content item
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ancestor))
            return iface;
        ancestor = next;
    }
    QWindow *w = window();
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QWindow *ControlAccessible::window() const
{
    const QObject *top = object();
    while (QObject *up = parentItem(top))
        top = up;
    for (QWindow *w : QGuiApplication::allWindows()) {
        if (readProperty(w, "contentItem").value<QObject *>() == top)
            return w;
    }
    return nullptr;
}

QRect ControlAccessible::rect() const
{
    // Scene position as the sum of the ancestors' positions (our buttons are not rotated or
    // scaled), then the window's place on the screen.
    QPointF topLeft;
    for (const QObject *item = object(); item; item = parentItem(item))
        topLeft += QPointF(readProperty(item, "x").toReal(), readProperty(item, "y").toReal());
    const QSizeF size(readProperty(object(), "width").toReal(), readProperty(object(), "height").toReal());
    QWindow *w = window();
    const QPoint origin = w ? w->mapToGlobal(QPoint(0, 0)) : QPoint();
    return QRectF(topLeft + origin, size).toAlignedRect();
}

QString ControlAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = attachedValue("name").toString();
        return name.isEmpty() ? readProperty(object(), "text").toString() : name;
    }
    case QAccessible::Description:
        return attachedValue("description").toString();
    default:
        return {};
    }
}

QAccessible::Role ControlAccessible::role() const
{
    const int role = attachedValue("role").toInt();
    if (role != QAccessible::NoRole)
        return QAccessible::Role(role);
    return readProperty(object(), "checkable").toBool() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ControlAccessible::state() const
{
    const QObject *control = object();
    QAccessible::State s;
    const bool enabled = readProperty(control, "enabled").toBool();
    s.disabled = !enabled;
    s.invisible = !readProperty(control, "visible").toBool();
    s.busy = readProperty(control, "busy").toBool();
    s.focusable = enabled && (readProperty(control, "focusPolicy").toInt() & Qt::TabFocus);
    s.focused = readProperty(control, "activeFocus").toBool();
    s.pressed = readProperty(control, "pressed").toBool();
    // A screen may say more through `Accessible` (an option tile's chosen state).
    s.checkable = readProperty(control, "checkable").toBool() || attachedValue("checkable").toBool();
    s.checked = readProperty(control, "checked").toBool() || attachedValue("checked").toBool();
    s.selectable = attachedValue("selectable").toBool();
    s.selected = attachedValue("selected").toBool();
    s.defaultButton = attachedValue("defaultButton").toBool();
    return s;
}

void *ControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

QStringList ControlAccessible::actionNames() const
{
    if (!readProperty(object(), "enabled").toBool())
        return {};
    QStringList names{pressAction(), setFocusAction()};
    if (state().checkable)
        names.insert(1, toggleAction());
    return names;
}

void ControlAccessible::doAction(const QString &actionName)
{
    QObject *control = object();
    if (!readProperty(control, "enabled").toBool())
        return;
    if (actionName == setFocusAction()) {
        QMetaObject::invokeMethod(control, "forceActiveFocus");
    } else if (actionName == pressAction() || actionName == toggleAction()) {
        if (readProperty(control, "checkable").toBool())
            QMetaObject::invokeMethod(control, "toggle");
        // The same signal a click ends with, so the screen's handler runs.
        QMetaObject::invokeMethod(control, "clicked");
    }
}

#include "ControlAccessible.moc"
