#include "core/theme/AppTheme.h"
#include "core/theme/WidthClass.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {
// A foreground and what it stands on, read from the theme; `least` is what the dark theme must
// reach (4.5:1 for text, 3:1 for boundaries, focus indication and large or bold figures).
struct Pair {
    const char *role;
    std::function<QColor(const AppTheme &)> fg;
    std::function<QColor(const AppTheme &)> bg;
    qreal least;
};

// A colour washed over another (QML's Qt.tint with the colour at an opacity).
QColor wash(const QColor &base, const QColor &color, qreal opacity)
{
    const auto blend = [opacity](float b, float c) { return b + (c - b) * float(opacity); };
    return QColor::fromRgbF(blend(base.redF(), color.redF()), blend(base.greenF(), color.greenF()),
                            blend(base.blueF(), color.blueF()));
}

QColor chipFill(const AppTheme &t)
{
    return t.dark() ? wash(t.surface(), AppTheme::completedChip(), 0.14) : AppTheme::completedChipFill();
}

const QList<Pair> &pairs()
{
    using T = const AppTheme &;
    const auto legible = [](QColor c) { return [c](T t) { return t.legible(c, t.darkness()); }; };
    const auto badge = [](QColor c) { return [c](T t) { return wash(t.surface(), c, 0.12); }; };
    const auto onBadge = [](QColor c) { return [c](T t) { return t.legibleOn(c, wash(t.surface(), c, 0.12), t.darkness()); }; };
    static const QList<Pair> list{
        {"text on background", [](T t) { return t.text(); }, [](T t) { return t.background(); }, 4.5},
        {"text on surface", [](T t) { return t.text(); }, [](T t) { return t.surface(); }, 4.5},
        {"secondary text on surface", [](T t) { return t.secondaryText(); }, [](T t) { return t.surface(); }, 4.5},
        {"secondary text on background", [](T t) { return t.secondaryText(); }, [](T t) { return t.background(); }, 4.5},
        {"hint in field", [](T) { return AppTheme::hint(); }, [](T t) { return t.fieldFill(); }, 4.5},
        {"error text (12 px) on surface", [](T t) { return t.errorText(); }, [](T t) { return t.surface(); }, 4.5},
        {"error text in its box", [](T t) { return t.errorText(); }, [](T t) { return wash(t.surface(), t.errorText(), 0.08); }, 4.5},
        {"accent text on surface", [](T t) { return t.accent(); }, [](T t) { return t.surface(); }, 4.5},
        {"label on brand button", [](T) { return AppTheme::onBrand(); }, [](T) { return AppTheme::brand(); }, 4.5},
        {"stat label (neutral) on surface", [](T) { return AppTheme::neutral(); }, [](T t) { return t.surface(); }, 4.5},
        {"stat figure brand on surface", legible(AppTheme::brand()), [](T t) { return t.surface(); }, 4.5},
        {"stat figure warning on surface", legible(AppTheme::warning()), [](T t) { return t.surface(); }, 4.5},
        {"stat figure success on surface", legible(AppTheme::success()), [](T t) { return t.surface(); }, 4.5},
        {"gauge figure poor on surface", legible(AppTheme::error()), [](T t) { return t.surface(); }, 4.5},
        {"badge success", onBadge(AppTheme::success()), badge(AppTheme::success()), 4.5},
        {"badge warning", onBadge(AppTheme::warning()), badge(AppTheme::warning()), 4.5},
        {"badge error", onBadge(AppTheme::error()), badge(AppTheme::error()), 4.5},
        {"badge brand", onBadge(AppTheme::brand()), badge(AppTheme::brand()), 4.5},
        {"badge purple", onBadge(AppTheme::purple()), badge(AppTheme::purple()), 4.5},
        {"badge sky", onBadge(AppTheme::sky()), badge(AppTheme::sky()), 4.5},
        {"badge teal", onBadge(AppTheme::teal()), badge(AppTheme::teal()), 4.5},
        {"badge neutral", onBadge(AppTheme::neutral()), badge(AppTheme::neutral()), 4.5},
        {"mock test chip, completed",
         [](T t) { return t.legibleOn(AppTheme::completedChip(), chipFill(t), t.darkness()); }, chipFill, 4.5},
        {"strip number, current", [](T) { return AppTheme::onBrand(); }, [](T) { return AppTheme::brand(); }, 4.5},
        {"strip number, answered", [](T t) { return t.dark() ? t.background() : AppTheme::onBrand(); }, [](T) { return AppTheme::success(); }, 4.5},
        {"strip number, not answered", [](T t) { return t.dark() ? t.text() : t.secondaryText(); }, [](T t) { return t.lightGreyTone(); }, 4.5},
        {"focus ring on surface", [](T t) { return t.focusRing(); }, [](T t) { return t.surface(); }, 3.0},
        {"focus ring on background", [](T t) { return t.focusRing(); }, [](T t) { return t.background(); }, 3.0},
        {"focused field border", [](T t) { return t.accent(); }, [](T t) { return t.surface(); }, 3.0},
        {"idle field border", [](T) { return AppTheme::fieldBorder(); }, [](T t) { return t.surface(); }, 3.0},
        {"option tile border", [](T t) { return t.lineGreyTone(); }, [](T t) { return t.surface(); }, 3.0},
        {"option indicator, not chosen", [](T) { return AppTheme::neutral(); }, [](T t) { return t.surface(); }, 3.0},
        {"brand button edge on surface", [](T t) { return t.dark() ? t.accent() : AppTheme::brand(); }, [](T t) { return t.surface(); }, 3.0},
        {"retry button border", [](T t) { return t.errorText(); }, [](T t) { return t.surface(); }, 3.0},
    };
    return list;
}
} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagePadding_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("padding");
        QTest::newRow("phone") << 360.0 << 16.0;
        QTest::newRow("832") << 832.0 << 16.0;
        QTest::newRow("833") << 834.0 << 17.0;
        QTest::newRow("1000") << 1000.0 << 100.0;
    }
    void pagePadding()
    {
        QFETCH(double, width);
        QFETCH(double, padding);
        QCOMPARE(WidthClass::pagePadding(width), padding);
        QCOMPARE(AppTheme::pagePadding(width), padding);
    }

    void widthClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("720 is narrow") << 720.0 << false;
        QTest::newRow("720.5 is wide") << 720.5 << true;
        QTest::newRow("721 is wide") << 721.0 << true;
        QTest::newRow("320 is narrow") << 320.0 << false;
    }
    void widthClass()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QCOMPARE(WidthClass::isWide(width), wide);
        QCOMPARE(AppTheme::isWide(width), wide);
    }

    void switchesThemeOverTwoHundredMs()
    {
        AppTheme theme; // KESTROVA_THEME=light in the test environment
        QVERIFY(!theme.dark());
        QCOMPARE(theme.background(), QColor("#F8FAFC"));
        QCOMPARE(theme.text(), QColor("#0F2B4A"));

        QSignalSpy colors(&theme, &AppTheme::colorsChanged);
        QElapsedTimer clock;
        clock.start();
        theme.setDark(true);
        QVERIFY(theme.dark());
        // Not switched at once: the colours pass through intermediate values.
        QVERIFY(theme.darkness() < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(theme.darkness(), 1.0, 2000);
        QVERIFY(clock.elapsed() >= 190);
        QVERIFY(colors.count() > 2);
        QCOMPARE(theme.background(), QColor("#111827"));
        QCOMPARE(theme.text(), QColor("#E2E8F0"));
        QCOMPARE(theme.fieldFill(), QColor("#1A2535"));
        // Colours that carry meaning stay fixed.
        QCOMPARE(theme.brand(), QColor("#0F4C81"));
        QCOMPARE(theme.error(), QColor("#DC2626"));
    }

    // Every text role and control boundary in both themes; the dark theme must reach the
    // ratio, the light theme keeps its colours as they are. Prints the table.
    void contrast_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < pairs().size(); ++i)
            QTest::newRow(pairs().at(i).role) << i;
    }
    void contrast()
    {
        QFETCH(int, index);
        const Pair &pair = pairs().at(index);
        AppTheme theme;
        theme.setDark(false, false);
        const QColor lightFg = pair.fg(theme), lightBg = pair.bg(theme);
        theme.setDark(true, false);
        const QColor darkFg = pair.fg(theme), darkBg = pair.bg(theme);
        const qreal light = AppTheme::contrast(lightFg, lightBg), dark = AppTheme::contrast(darkFg, darkBg);
        qInfo("| %s | %s on %s | %.2f | %s on %s | %.2f | %.1f |", pair.role, qPrintable(lightFg.name()),
              qPrintable(lightBg.name()), light, qPrintable(darkFg.name()), qPrintable(darkBg.name()), dark, pair.least);
        QVERIFY2(dark >= pair.least, qPrintable(QStringLiteral("%1 reaches %2:1 on dark").arg(QLatin1String(pair.role)).arg(dark)));
    }

    void lightKeepsItsColours()
    {
        AppTheme theme;
        theme.setDark(false, false);
        QCOMPARE(theme.secondaryText(), AppTheme::textSecondary());
        QCOMPARE(theme.accent(), AppTheme::brand());
        QCOMPARE(theme.focusRing(), AppTheme::brand());
        QCOMPARE(theme.errorText(), AppTheme::error());
        QCOMPARE(theme.lineGreyTone(), AppTheme::lineGrey());
        QCOMPARE(theme.placeholderBaseTone(), AppTheme::placeholderBase());
        for (const QColor &c : {AppTheme::purple(), AppTheme::teal(), AppTheme::warning()})
            QCOMPARE(theme.legible(c, theme.darkness()), c);
        // On dark, the same hue made lighter.
        theme.setDark(true, false);
        const QColor accent = theme.accent();
        QVERIFY(qAbs(accent.hslHueF() - AppTheme::brand().hslHueF()) < 0.02);
        QVERIFY(accent.lightnessF() > AppTheme::brand().lightnessF());
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor("#0F4C81") << QColor("#0F4C81") << 1.0;
        QTest::newRow("grey 777 on white") << QColor("#777777") << QColor(Qt::white) << 4.48;
    }
    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(AppTheme::contrast(a, b) - ratio) < 0.01, qPrintable(QString::number(AppTheme::contrast(a, b))));
        QCOMPARE(AppTheme::contrast(a, b), AppTheme::contrast(b, a));
    }

    void typography()
    {
        QCOMPARE(AppTheme::headlineLarge().pixelSize(), 32);
        QCOMPARE(AppTheme::headlineLarge().weight(), QFont::Bold);
        QVERIFY(qAbs(AppTheme::headlineLarge().letterSpacing() + 1.0) < 0.02);
        QCOMPARE(AppTheme::labelSmall().pixelSize(), 11);
        QVERIFY(qAbs(AppTheme::labelSmall().letterSpacing() - 0.4) < 0.02); // stored in 1/64 px
        QCOMPARE(AppTheme::titleLarge().weight(), QFont::DemiBold);
        QCOMPARE(AppTheme::bodyMedium().family(), QStringLiteral("Inter"));
    }

    void iconsAreBundledInEveryStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("filled") << QStringLiteral("filled");
        QTest::newRow("outlined") << QStringLiteral("outlined");
        QTest::newRow("round") << QStringLiteral("round");
    }
    void iconsAreBundledInEveryStyle()
    {
        QFETCH(QString, style);
        const QUrl url = AppTheme::icon(QStringLiteral("trending_up"), style);
        QFile file(QLatin1Char(':') + url.path());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url.toString()));
        QVERIFY(file.readAll().startsWith("<svg"));
    }
};

QTEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
