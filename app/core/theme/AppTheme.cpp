/*
 * Derives the theme colours by blending fixed light colours toward dark counterparts by
 * m_darkness, a value from 0 to 1. When the watcher reports a scheme change, setDark drives
 * m_darkness to its target with a linear animation of themeChangeMs, and each step emits
 * colorsChanged, so every getter re-reads the blend. Text-like roles do not have fixed dark
 * counterparts: legible lightens the colour in HSL until it reaches a contrast ratio on the dark
 * surface, then blends toward that tint by the same darkness. Fonts come from bundled resources,
 * and the width helpers delegate to WidthClass.
 */
#include "core/theme/AppTheme.h"

#include "core/theme/ColorSchemeWatcher.h"
#include "core/theme/WidthClass.h"

#include <QFontDatabase>
#include <QResource>
#include <cmath>

namespace {
const QColor lightBackground(0xF8, 0xFA, 0xFC);
const QColor darkBackground(0x11, 0x18, 0x27);
const QColor darkText(0xE2, 0xE8, 0xF0);
const QColor darkContainer(0x1A, 0x25, 0x35);
// The one dark surface tone shared by the app bar, cards and bottom bar.
const QColor darkSurface(0x1F, 0x29, 0x37);
// Dark counterparts of the light fills (placeholders, unanswered circles, tile borders):
// steps of the same slate above the dark surface. The line grey is a boundary, so 3:1.
const QColor darkPlaceholderBase(0x2B, 0x36, 0x47);
const QColor darkPlaceholderHighlight(0x3A, 0x47, 0x5A);
const QColor darkLightGrey(0x37, 0x41, 0x51);
const QColor darkLineGrey(0x6B, 0x75, 0x86);

// Relative luminance of an sRGB colour.
qreal luminance(const QColor &c)
{
    // sRGB linearisation: channel values up to 0.04045 scale linearly, above that a 2.4 gamma
    // applies; white gives luminance 1, black 0.
    const auto channel = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

AppTheme::AppTheme(QObject *parent)
    : QObject(parent), m_watcher(new ColorSchemeWatcher(this))
{
    m_animation.setDuration(themeChangeMs());
    m_animation.setEasingCurve(QEasingCurve::Linear);
    // Each animation step writes the interpolated darkness and signals once, so every colour
    // getter moves together.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_darkness = value.toReal();
        Q_EMIT colorsChanged();
    });
    // The starting scheme is applied without animation, so the first frame already matches the
    // system.
    setDark(m_watcher->prefersDark(), false);
    connect(m_watcher, &ColorSchemeWatcher::prefersDarkChanged, this, [this](bool dark) { setDark(dark); });
}

AppTheme::~AppTheme() = default;

void AppTheme::loadFonts()
{
    for (const char *face : {"Regular", "Medium", "SemiBold", "Bold"}) {
        // For example "Medium" gives ":/assets/fonts/Inter-Medium.otf".
        const QString path = QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(QLatin1String(face));
        // The faces are stored uncompressed in the executable: the font database reads them where
        // they are, so no copy is made and only the parts of a face that are drawn are paged in.
        const QResource resource(path);
        // A compressed or missing resource falls back to loading by path, which leaves reading the
        // file to Qt.
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFont(path);
    }
}

void AppTheme::setDark(bool dark, bool animate)
{
    // darkChanged fires only on a real change, but darkness is still driven to the target either
    // way.
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT darkChanged();
    }
    const qreal target = dark ? 1.0 : 0.0;
    // Stopping first keeps a running animation from writing over the jump or over the new start
    // value.
    m_animation.stop();
    if (!animate) {
        m_darkness = target;
        Q_EMIT colorsChanged();
        return;
    }
    // Starts from the current value, so a reversal at 0.4 animates back from 0.4 over the full
    // duration.
    m_animation.setStartValue(m_darkness);
    m_animation.setEndValue(target);
    m_animation.start();
}

QColor AppTheme::mix(const QColor &light, const QColor &dark) const { return mixAt(light, dark, m_darkness); }

QColor AppTheme::mixAt(const QColor &light, const QColor &dark, qreal darkness) const
{
    // The ends return the input colours exactly, with no float round trip.
    if (darkness <= 0)
        return light;
    if (darkness >= 1)
        return dark;
    // Linear per channel, alpha included: at 0.5, background red goes from 248 and 17 to about
    // 132.
    const auto blend = [darkness](float a, float b) { return a + (b - a) * float(darkness); };
    return QColor::fromRgbF(blend(light.redF(), dark.redF()), blend(light.greenF(), dark.greenF()),
                            blend(light.blueF(), dark.blueF()), blend(light.alphaF(), dark.alphaF()));
}

QColor AppTheme::background() const { return mix(lightBackground, darkBackground); }
QColor AppTheme::surface() const { return mix(Qt::white, darkSurface); }
QColor AppTheme::container() const { return mix(lightBackground, darkContainer); }
QColor AppTheme::text() const { return mix(ink(), darkText); }
QColor AppTheme::fieldFill() const { return mix(lightBackground, darkContainer); }
QColor AppTheme::rail() const { return mix(lightBackground, darkContainer); }
QColor AppTheme::secondaryText() const { return legible(textSecondary(), m_darkness); }
QColor AppTheme::accent() const { return legible(brand(), m_darkness); }
QColor AppTheme::focusRing() const { return accent(); }
QColor AppTheme::errorText() const { return legible(error(), m_darkness); }
QColor AppTheme::placeholderBaseTone() const { return mix(placeholderBase(), darkPlaceholderBase); }
QColor AppTheme::placeholderHighlightTone() const { return mix(placeholderHighlight(), darkPlaceholderHighlight); }
QColor AppTheme::lightGreyTone() const { return mix(lightGrey(), darkLightGrey); }
QColor AppTheme::lineGreyTone() const { return mix(lineGrey(), darkLineGrey); }
// Ink on light, white on dark: the wash lightens a dark control and darkens a light one.
QColor AppTheme::hoverOverlay() const { return alpha(mix(ink(), Qt::white), 0.08); }
QColor AppTheme::pressedOverlay() const { return alpha(mix(ink(), Qt::white), 0.16); }

QColor AppTheme::darkSurfaceTone() { return darkSurface; }

QColor AppTheme::legible(const QColor &color, qreal darkness) const
{
    if (darkness <= 0)
        return color;
    // At darkness 0.5 the result lies halfway between the original colour and its tint that
    // reaches 5:1 on the dark surface.
    return mixAt(color, lightenedFor(color, darkSurface, legibleRatio()), darkness);
}

QColor AppTheme::legibleOn(const QColor &color, const QColor &background, qreal darkness) const
{
    if (darkness <= 0)
        return color;
    // The same blend, but measured against the caller's fill at 4.5:1.
    return mixAt(color, lightenedFor(color, background, 4.5), darkness);
}

QColor AppTheme::lightenedFor(const QColor &color, const QColor &background, qreal ratio)
{
    float h, s, l, a;
    color.getHslF(&h, &s, &l, &a);
    QColor c = color;
    // Raises lightness by 0.01 per step, at most about 100 steps; a colour that already meets the
    // ratio comes back unchanged, and if none does, the loop stops at lightness 1, which is white.
    while (contrast(c, background) < ratio && l < 1.0f) {
        l = std::min(1.0f, l + 0.01f);
        c = QColor::fromHslF(h, s, l, a);
    }
    return c;
}

qreal AppTheme::contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a), lb = luminance(b);
    // White against black gives 1.05 / 0.05 = 21; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QFont AppTheme::font(int pixelSize, int weight, qreal letterSpacing)
{
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    // A spacing of 0 leaves the font's default spacing untouched.
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

bool AppTheme::isWide(qreal windowWidth) { return WidthClass::isWide(windowWidth); }

qreal AppTheme::pagePadding(qreal windowWidth) { return WidthClass::pagePadding(windowWidth); }

QUrl AppTheme::icon(const QString &name, const QString &style)
{
    // For example, icon("home") gives "qrc:/assets/icons/filled/home.svg".
    return QUrl(QStringLiteral("qrc:/assets/icons/%1/%2.svg").arg(style, name));
}

QColor AppTheme::alpha(const QColor &color, qreal opacity)
{
    QColor c = color;
    // Replaces the colour's alpha rather than multiplying it.
    c.setAlphaF(float(opacity));
    return c;
}
