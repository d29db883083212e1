#include "core/theme/AppTheme.h"

#include "core/theme/ColorSchemeWatcher.h"
#include "core/theme/WidthClass.h"

#include <QFontDatabase>
#include <QResource>

namespace {
const QColor lightBackground(0xF8, 0xFA, 0xFC);
const QColor darkBackground(0x11, 0x18, 0x27);
const QColor darkText(0xE2, 0xE8, 0xF0);
const QColor darkContainer(0x1A, 0x25, 0x35);
// The one dark surface tone shared by the app bar, cards and bottom bar.
const QColor darkSurface(0x1F, 0x29, 0x37);
} // namespace

AppTheme::AppTheme(QObject *parent)
    : QObject(parent), m_watcher(new ColorSchemeWatcher(this))
{
    m_animation.setDuration(themeChangeMs());
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_darkness = value.toReal();
        Q_EMIT colorsChanged();
    });
    setDark(m_watcher->prefersDark(), false);
    connect(m_watcher, &ColorSchemeWatcher::prefersDarkChanged, this, [this](bool dark) { setDark(dark); });
}

AppTheme::~AppTheme() = default;

void AppTheme::loadFonts()
{
    for (const char *face : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QString path = QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(QLatin1String(face));
        // The faces are stored uncompressed in the executable: the font database reads them where
        // they are, so no copy is made and only the parts of a face that are drawn are paged in.
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFont(path);
    }
}

void AppTheme::setDark(bool dark, bool animate)
{
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT darkChanged();
    }
    const qreal target = dark ? 1.0 : 0.0;
    m_animation.stop();
    if (!animate) {
        m_darkness = target;
        Q_EMIT colorsChanged();
        return;
    }
    m_animation.setStartValue(m_darkness);
    m_animation.setEndValue(target);
    m_animation.start();
}

QColor AppTheme::mix(const QColor &light, const QColor &dark) const
{
    if (m_darkness <= 0)
        return light;
    if (m_darkness >= 1)
        return dark;
    const auto blend = [this](float a, float b) { return a + (b - a) * float(m_darkness); };
    return QColor::fromRgbF(blend(light.redF(), dark.redF()), blend(light.greenF(), dark.greenF()),
                            blend(light.blueF(), dark.blueF()), blend(light.alphaF(), dark.alphaF()));
}

QColor AppTheme::background() const { return mix(lightBackground, darkBackground); }
QColor AppTheme::surface() const { return mix(Qt::white, darkSurface); }
QColor AppTheme::container() const { return mix(lightBackground, darkContainer); }
QColor AppTheme::text() const { return mix(ink(), darkText); }
QColor AppTheme::fieldFill() const { return mix(lightBackground, darkContainer); }
QColor AppTheme::rail() const { return mix(lightBackground, darkContainer); }

QFont AppTheme::font(int pixelSize, int weight, qreal letterSpacing)
{
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

bool AppTheme::isWide(qreal windowWidth) { return WidthClass::isWide(windowWidth); }

qreal AppTheme::pagePadding(qreal windowWidth) { return WidthClass::pagePadding(windowWidth); }

QUrl AppTheme::icon(const QString &name, const QString &style)
{
    return QUrl(QStringLiteral("qrc:/assets/icons/%1/%2.svg").arg(style, name));
}

QColor AppTheme::alpha(const QColor &color, qreal opacity)
{
    QColor c = color;
    c.setAlphaF(float(opacity));
    return c;
}
