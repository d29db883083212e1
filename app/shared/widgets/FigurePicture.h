#pragma once
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

// A picture fetched over HTTPS through the QML engine's network manager (so it gets the app's
// TLS and redirect settings) and drawn clipped to rounded corners, which the software renderer
// cannot do for an Image. One scaling mode everywhere: natural size, scaled down to fit the
// width and maxHeight, centred across.
class FigurePicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY maxHeightChanged)
    // The height the picture takes at the current width (0 until it has loaded).
    Q_PROPERTY(qreal fittedHeight READ fittedHeight NOTIFY fittedHeightChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit FigurePicture(QQuickItem *parent = nullptr);
    ~FigurePicture() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    Status status() const { return m_status; }
    qreal progress() const { return m_progress; }
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal maxHeight() const { return m_maxHeight; }
    void setMaxHeight(qreal maxHeight);
    qreal fittedHeight() const { return m_fittedHeight; }

    // The drawn size of a picture of natural size `natural` in a box maxWidth × maxHeight.
    static QSizeF fittedSize(const QSizeF &natural, qreal maxWidth, qreal maxHeight);

    void paint(QPainter *painter) override;

    // Larger downloads are dropped as failures.
    static constexpr qint64 maxBytes = 16 * 1024 * 1024;

Q_SIGNALS:
    void urlChanged();
    void statusChanged();
    void progressChanged();
    void radiusChanged();
    void maxHeightChanged();
    void fittedHeightChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void load();
    void cancel();
    void finish(QNetworkReply *reply);
    void setStatus(Status status);
    void setProgress(qreal progress);
    void updateFittedHeight();

    QUrl m_url;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
    Status m_status = Null;
    qreal m_progress = 0;
    qreal m_radius = 0;
    qreal m_maxHeight = 260;
    qreal m_fittedHeight = 0;
};
