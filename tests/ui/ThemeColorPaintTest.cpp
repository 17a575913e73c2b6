/*
 * Checks that a widget painting with theme colours shows the right pixels for each skin and each
 * rise colour convention. The swatch asks the shared skin manager for its colours while painting,
 * so the test sets the skin and the convention first and then grabs the widget.
 */
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A widget that fills itself with a theme colour, as the program's views do in paintEvent.
class ThemeSwatch : public QWidget {
public:
    explicit ThemeSwatch(QString name) : m_name(std::move(name)) { resize(24, 12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_bgView")));
        // Only the left half, x from 0 to 11 of 24, gets the named colour. So x = 3 reads that
        // colour and x = 20 the background.
        painter.fillRect(QRect(0, 0, width() / 2, height()), QVSkinThemeManager::shareSkinManager().colorForName(m_name));
    }

private:
    QString m_name;
};

QRgb pixel(QWidget& widget, int x, int y)
{
    // grab() renders the widget without it having been shown.
    return widget.grab().toImage().pixel(x, y);
}

TEST(ThemeColorPaint, AWidgetPaintsTheRiseColourOfTheSkinAndConvention)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    struct Case {
        int skin;
        bool greenRises;
        QRgb rise;
        QRgb background;
    } cases[] = {
        {0, false, 0xFFE6162D, 0xFFFFFFFF},
        {0, true, 0xFF12864F, 0xFFFFFFFF},
        {1, false, 0xFFFF3A30, 0xFF090C10},
        {1, true, 0xFF34C759, 0xFF090C10},
    };
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const auto& c : cases) {
        skin.switchThemeStyleByID(c.skin);
        skin.updateRedGreenColor(c.greenRises);
        ThemeSwatch swatch(QStringLiteral("kTheme_main_rise"));
        EXPECT_EQ(pixel(swatch, 3, 6), c.rise) << "skin " << c.skin << " green rises " << c.greenRises;
        EXPECT_EQ(pixel(swatch, 20, 6), c.background) << "skin " << c.skin;
    }

    // An unknown name paints nothing over the background.
    ThemeSwatch typo(QStringLiteral("kTheme_main_rice"));
    // The last case left skin 1 active, so its background shows through.
    EXPECT_EQ(pixel(typo, 3, 6), 0xFF090C10u);
}

} // namespace
