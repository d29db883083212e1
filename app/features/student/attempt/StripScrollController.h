#pragma once
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The scroll position of a question strip, owned by the attempt screen. The strip reports its
// size and the student's own scrolling here, and follows `offset`; the screen moves it with
// animateTo/jumpTo. Offsets are measured from the strip's start (0 = first circle's margin
// at the left edge) and always stay within 0 … maxOffset.
class StripScrollController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(qreal maxOffset READ maxOffset NOTIFY metricsChanged)
    Q_PROPERTY(qreal viewportWidth READ viewportWidth NOTIFY metricsChanged)
    // True while a strip is on screen and driven by this controller.
    Q_PROPERTY(bool attached READ attached NOTIFY attachedChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    explicit StripScrollController(QObject *parent = nullptr);

    qreal offset() const { return m_offset; }
    qreal maxOffset() const { return m_maxOffset; }
    qreal viewportWidth() const { return m_viewportWidth; }
    bool attached() const { return m_attached; }
    bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Moves to the offset (clamped) over the duration with an ease-out curve. Does nothing
    // while no strip is attached.
    Q_INVOKABLE void animateTo(qreal offset, int durationMs);
    Q_INVOKABLE void jumpTo(qreal offset);
    Q_INVOKABLE qreal clamped(qreal offset) const;

    // Called by the strip.
    Q_INVOKABLE void attachView(qreal viewportWidth, qreal contentWidth);
    Q_INVOKABLE void detachView();
    // The student scrolled the strip: follow it and drop any running animation.
    Q_INVOKABLE void viewScrolled(qreal offset);

Q_SIGNALS:
    void offsetChanged();
    void metricsChanged();
    void attachedChanged();
    void animatingChanged();

private:
    void setOffset(qreal offset);

    QVariantAnimation m_animation;
    qreal m_offset = 0;
    qreal m_maxOffset = 0;
    qreal m_viewportWidth = 0;
    bool m_attached = false;
};
