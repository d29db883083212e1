/*
 * A QML item that downloads a picture over HTTPS, decodes it and paints it scaled down to fit,
 * centred and clipped to rounded corners. componentComplete starts the first load, and a later
 * change of url reloads. load cancels any reply in flight and starts a new one through the QML
 * engine's network manager. downloadProgress updates progress and enforces maxBytes; finish
 * decodes the body and sets status to Ready or Error. fittedHeight gives QML the image height for
 * the current width and maxHeight.
 */
#include "FigurePicture.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <algorithm>

FigurePicture::FigurePicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

FigurePicture::~FigurePicture() { cancel(); }

void FigurePicture::setUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // Before completion, other properties may still be arriving, so the first load waits for
    // componentComplete.
    if (isComponentComplete())
        load();
}

void FigurePicture::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void FigurePicture::setMaxHeight(qreal maxHeight)
{
    if (maxHeight == m_maxHeight)
        return;
    m_maxHeight = maxHeight;
    Q_EMIT maxHeightChanged();
    updateFittedHeight();
}

void FigurePicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void FigurePicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        updateFittedHeight();
}

QSizeF FigurePicture::fittedSize(const QSizeF &natural, qreal maxWidth, qreal maxHeight)
{
    if (natural.isEmpty() || maxWidth <= 0 || maxHeight <= 0)
        return {};
    // The image is never scaled up. For example, a 400x300 image at width 200 with maxHeight 1000
    // gives scale min(1, 0.5, 3.33) = 0.5, so it is drawn at 200x150.
    const qreal scale = std::min({1.0, maxWidth / natural.width(), maxHeight / natural.height()});
    return natural * scale;
}

void FigurePicture::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // m_reply is cleared and the reply disconnected before abort, so signals it emits while
    // aborting reach neither finish nor the progress handler.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void FigurePicture::load()
{
    cancel();
    // The old image is dropped first so that a failed load shows nothing rather than the previous
    // picture.
    m_image = QImage();
    updateFittedHeight();
    update();
    setProgress(0);
    // Pictures come from the API's host: HTTPS only, like every other request of the app.
    QQmlEngine *engine = qmlEngine(this);
    if (m_url.isEmpty() || m_url.scheme() != QLatin1String("https") || !engine) {
        setStatus(Error);
        return;
    }
    QNetworkRequest request(m_url);
    QNetworkReply *reply = engine->networkAccessManager()->get(request);
    m_reply = reply;
    setStatus(Loading);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // This is checked on every chunk, so a body larger than maxBytes is cut off even when the
        // server sends no total.
        if (received > maxBytes) {
            cancel();
            setStatus(Error);
            return;
        }
        // total is not positive when the size is unknown; progress then stays at 0 until finish
        // sets it to 1.
        if (total > 0)
            setProgress(qreal(received) / qreal(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void FigurePicture::finish(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    // deleteLater keeps the reply alive while QImageReader reads from it below.
    reply->deleteLater();
    // A reply cut short can still carry status 200: decide on error() first.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        setStatus(Error);
        return;
    }
    QImageReader reader(reply);
    QImage image = reader.read();
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    m_image = std::move(image);
    setImplicitSize(m_image.width(), m_image.height());
    updateFittedHeight();
    setProgress(1);
    setStatus(Ready);
    update();
}

void FigurePicture::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void FigurePicture::setProgress(qreal progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void FigurePicture::updateFittedHeight()
{
    const qreal fitted = fittedSize(m_image.size(), width(), m_maxHeight).height();
    if (fitted == m_fittedHeight)
        return;
    m_fittedHeight = fitted;
    Q_EMIT fittedHeightChanged();
}

void FigurePicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    // The image is fitted into the item's own box rather than maxHeight, then centred. For
    // example, a 200x150 image in a 300x150 item has scale 1 and is drawn at x 50, y 0.
    const QSizeF drawn = fittedSize(m_image.size(), width(), height());
    if (drawn.isEmpty())
        return;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(boundingRect(), m_radius, m_radius);
    painter->setClipPath(corners);
    painter->drawImage(target, m_image);
}
