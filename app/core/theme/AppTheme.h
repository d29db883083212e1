#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class ColorSchemeWatcher;

// The palette, typography and layout helpers of both themes. Colours that follow the theme
// are interpolated while the theme changes (200 ms, linear), so every binding animates.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Fixed palette roles: the same in both themes.
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor onBrand READ onBrand CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor hint READ hint CONSTANT)
    Q_PROPERTY(QColor fieldBorder READ fieldBorder CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor gradientStart READ gradientStart CONSTANT)
    Q_PROPERTY(QColor gradientEnd READ gradientEnd CONSTANT)

    // Status and score colours (badges, score bands, strip, placeholders): fixed values that
    // carry meaning.
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor sky READ sky CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor neutral READ neutral CONSTANT)
    Q_PROPERTY(QColor darkGrey READ darkGrey CONSTANT)
    // The mock test cards' own score scale and their "Completed" chip.
    Q_PROPERTY(QColor mockScoreGood READ mockScoreGood CONSTANT)
    Q_PROPERTY(QColor mockScoreFair READ mockScoreFair CONSTANT)
    Q_PROPERTY(QColor mockScorePoor READ mockScorePoor CONSTANT)
    Q_PROPERTY(QColor completedChip READ completedChip CONSTANT)
    Q_PROPERTY(QColor completedChipFill READ completedChipFill CONSTANT)

    // Roles that follow the theme.
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(qreal darkness READ darkness NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor container READ container NOTIFY colorsChanged)
    Q_PROPERTY(QColor text READ text NOTIFY colorsChanged)
    Q_PROPERTY(QColor fieldFill READ fieldFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor rail READ rail NOTIFY colorsChanged)
    // The fixed light colours above as they read on the dark theme: the same in light, a
    // lighter tint of the same hue (or a dark counterpart of a light fill) in dark.
    Q_PROPERTY(QColor textSecondary READ secondaryText NOTIFY colorsChanged)
    // The brand blue as text, icon, border or focus indication on a surface.
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorText READ errorText NOTIFY colorsChanged)
    Q_PROPERTY(QColor placeholderBase READ placeholderBaseTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor placeholderHighlight READ placeholderHighlightTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor lightGrey READ lightGreyTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor lineGrey READ lineGreyTone NOTIFY colorsChanged)
    // The light wash laid over a control under the pointer and while pressed.
    Q_PROPERTY(QColor hoverOverlay READ hoverOverlay NOTIFY colorsChanged)
    Q_PROPERTY(QColor pressedOverlay READ pressedOverlay NOTIFY colorsChanged)

    // Typography (Inter).
    Q_PROPERTY(QFont headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)
    Q_PROPERTY(QFont appBarTitle READ appBarTitle CONSTANT)
    Q_PROPERTY(QFont button READ button CONSTANT)

    Q_PROPERTY(int themeChangeMs READ themeChangeMs CONSTANT)

public:
    explicit AppTheme(QObject *parent = nullptr);
    ~AppTheme() override;

    // Registers the bundled Inter faces with the application; call once before any text shows.
    static void loadFonts();

    static QColor brand() { return QColor(0x0F, 0x4C, 0x81); }
    static QColor onBrand() { return Qt::white; }
    static QColor ink() { return QColor(0x0F, 0x2B, 0x4A); }
    static QColor textSecondary() { return QColor(0x6B, 0x72, 0x80); }
    static QColor hint() { return QColor(0x9C, 0xA3, 0xAF); }
    static QColor fieldBorder() { return QColor(0xE5, 0xE7, 0xEB); }
    static QColor divider() { return QColor(0xF3, 0xF4, 0xF6); }
    static QColor error() { return QColor(0xDC, 0x26, 0x26); }
    static QColor gradientStart() { return QColor(0x0F, 0x2B, 0x4A); }
    static QColor gradientEnd() { return QColor(0x15, 0x65, 0xC0); }

    // Score bands: good, middling; poor is error().
    static QColor success() { return QColor(0x16, 0xA3, 0x4A); }
    static QColor warning() { return QColor(0xD9, 0x77, 0x06); }
    static QColor purple() { return QColor(0x7C, 0x3A, 0xED); }
    static QColor sky() { return QColor(0x0E, 0xA5, 0xE9); }
    static QColor teal() { return QColor(0x0F, 0x76, 0x6E); }
    // The grey of badges without a status colour and of hint icons.
    static QColor neutral() { return QColor(0x9E, 0x9E, 0x9E); }
    static QColor placeholderBase() { return fieldBorder(); }
    static QColor placeholderHighlight() { return QColor(0xF9, 0xFA, 0xFB); }
    static QColor lightGrey() { return divider(); }
    static QColor lineGrey() { return fieldBorder(); }
    static QColor darkGrey() { return QColor(0x37, 0x41, 0x51); }
    static QColor mockScoreGood() { return QColor(0x38, 0x8E, 0x3C); }
    static QColor mockScoreFair() { return QColor(0xF5, 0x7C, 0x00); }
    static QColor mockScorePoor() { return QColor(0xD3, 0x2F, 0x2F); }
    static QColor completedChip() { return QColor(0x4C, 0xAF, 0x50); }
    static QColor completedChipFill() { return QColor(0xE8, 0xF5, 0xE9); }

    bool dark() const { return m_dark; }
    qreal darkness() const { return m_darkness; }
    QColor background() const;
    QColor surface() const;
    QColor container() const;
    QColor text() const;
    QColor fieldFill() const;
    QColor rail() const;
    QColor secondaryText() const;
    QColor accent() const;
    QColor focusRing() const;
    QColor errorText() const;
    QColor placeholderBaseTone() const;
    QColor placeholderHighlightTone() const;
    QColor lightGreyTone() const;
    QColor lineGreyTone() const;
    QColor hoverOverlay() const;
    QColor pressedOverlay() const;

    static QFont headlineLarge() { return font(32, QFont::Bold, -1.0); }
    static QFont headlineMedium() { return font(24, QFont::Bold, -0.5); }
    static QFont titleLarge() { return font(18, QFont::DemiBold, -0.3); }
    static QFont titleMedium() { return font(16, QFont::DemiBold); }
    static QFont titleSmall() { return font(15, QFont::Bold); }
    static QFont bodyLarge() { return font(15, QFont::Normal); }
    static QFont bodyMedium() { return font(14, QFont::Normal); }
    static QFont bodySmall() { return font(13, QFont::Normal); }
    static QFont labelLarge() { return font(15, QFont::DemiBold); }
    static QFont labelMedium() { return font(12, QFont::DemiBold, 0.4); }
    static QFont labelSmall() { return font(11, QFont::DemiBold, 0.4); }
    static QFont appBarTitle() { return font(17, QFont::DemiBold); }
    static QFont button() { return font(15, QFont::DemiBold); }
    static int themeChangeMs() { return 200; }

    Q_INVOKABLE static QFont font(int pixelSize, int weight, qreal letterSpacing = 0);
    Q_INVOKABLE static bool isWide(qreal windowWidth);
    Q_INVOKABLE static qreal pagePadding(qreal windowWidth);
    // qrc address of a bundled Material icon; style is "filled", "outlined" or "round".
    Q_INVOKABLE static QUrl icon(const QString &name, const QString &style = QStringLiteral("filled"));
    // A palette colour at an opacity (indicators, chips).
    Q_INVOKABLE static QColor alpha(const QColor &color, qreal opacity);
    // A colour used as text or a boundary on a surface: unchanged in light; in dark the same
    // hue made lighter until it reads on the dark surface (pass AppTheme.darkness, so the
    // binding follows the theme).
    Q_INVOKABLE QColor legible(const QColor &color, qreal darkness) const;
    // The same for a label on a tinted fill of its own (badges, chips): 4.5:1 on that fill.
    Q_INVOKABLE QColor legibleOn(const QColor &color, const QColor &background, qreal darkness) const;
    // The same, as a value: the colour lightened (same hue and saturation) until its contrast
    // with `background` is at least `ratio`.
    static QColor lightenedFor(const QColor &color, const QColor &background, qreal ratio);
    // WCAG contrast ratio of two opaque colours (1 to 21).
    Q_INVOKABLE static qreal contrast(const QColor &a, const QColor &b);
    // The dark surface that `legible` measures against, and the ratio it reaches there (a
    // margin over 4.5:1, so the pale tints laid on cards keep 4.5:1 too).
    static QColor darkSurfaceTone();
    static qreal legibleRatio() { return 5.0; }

    void setDark(bool dark, bool animate = true);

Q_SIGNALS:
    void darkChanged();
    void colorsChanged();

private:
    QColor mix(const QColor &light, const QColor &dark) const;
    QColor mixAt(const QColor &light, const QColor &dark, qreal darkness) const;

    ColorSchemeWatcher *m_watcher;
    QVariantAnimation m_animation;
    bool m_dark = false;
    qreal m_darkness = 0;
};
