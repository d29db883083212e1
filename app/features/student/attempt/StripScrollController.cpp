/*
 * Keeps one clamped scroll offset for the strip and moves it either at once or through an
 * animation whose every value passes through `setOffset`, so `offsetChanged` fires each frame.
 * Until `attachView` reports the widths, `animateTo` does nothing and `maxOffset` stays 0, which
 * clamps every offset to 0. The student's own scrolling stops any running animation so the two
 * never fight.
 */
#include "features/student/attempt/StripScrollController.h"

#include "core/theme/Motion.h"

#include <algorithm>
#include <cmath>

StripScrollController::StripScrollController(QObject *parent) : QObject(parent)
{
    m_animation.setEasingCurve(Motion::easeOut());
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOffset(value.toReal()); });
    // `animating` is read from the animation's state, so forwarding `stateChanged` updates it on
    // start and stop.
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, &StripScrollController::animatingChanged);
}

qreal StripScrollController::clamped(qreal offset) const
{
    // Negative offsets also become 0.
    if (!(offset > 0)) // NaN too
        return 0;
    return std::min(offset, m_maxOffset);
}

void StripScrollController::animateTo(qreal offset, int durationMs)
{
    if (!m_attached)
        return;
    m_animation.stop();
    const qreal target = clamped(offset);
    // A zero duration, or a target already reached, is applied directly without starting the
    // animation.
    if (durationMs <= 0 || target == m_offset) {
        setOffset(target);
        return;
    }
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(target);
    m_animation.setDuration(durationMs);
    m_animation.start();
}

void StripScrollController::jumpTo(qreal offset)
{
    m_animation.stop();
    setOffset(clamped(offset));
}

void StripScrollController::attachView(qreal viewportWidth, qreal contentWidth)
{
    // Content 600 wide in a 400-wide viewport gives a maximum of 200. Content narrower than the
    // viewport gives 0.
    const qreal maxOffset = std::max<qreal>(0, contentWidth - viewportWidth);
    if (viewportWidth != m_viewportWidth || maxOffset != m_maxOffset) {
        m_viewportWidth = viewportWidth;
        m_maxOffset = maxOffset;
        Q_EMIT metricsChanged();
    }
    if (!m_attached) {
        m_attached = true;
        Q_EMIT attachedChanged();
    }
    // A shrunken maximum pulls the current offset back inside the range.
    if (m_offset > m_maxOffset) {
        m_animation.stop();
        setOffset(m_maxOffset);
    }
}

void StripScrollController::detachView()
{
    m_animation.stop();
    if (m_attached) {
        m_attached = false;
        Q_EMIT attachedChanged();
    }
}

void StripScrollController::viewScrolled(qreal offset)
{
    // The strip echoes every offset it is given; only a real move is the student's.
    if (std::abs(offset - m_offset) < 0.01)
        return;
    m_animation.stop();
    setOffset(clamped(offset));
}

void StripScrollController::setOffset(qreal offset)
{
    // An equal value emits nothing, so repeated frames or echoes cause no extra updates.
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
}
