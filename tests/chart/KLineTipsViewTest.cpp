// The K-line tips box and the axis value label: rows, layout on a change of size only, the pop window.
#include "chart/kline/QVKLineTipsView.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace klinetipsviewtest {

std::shared_ptr<KLineChartEntity> entityOf(const QString& code, qint64 market, qint64 type, const QString& name)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(code);
    model->setMarketType(market);
    model->setStockType(type);
    model->setName(name);
    entity->stockModel = model;
    return entity;
}

TEST(QVKLineTipsView, RowsLayOutOnceAndFillFromTheBar)
{
    QVKLineTipsView tips;
    tips.resize(int(QVKLineTipsView::kWidth), int(QVKLineTipsView::heightFor(false, false)));
    tips.show();
    // Date on top, then captions 17 points apart; values from 42 to the right margin.
    EXPECT_EQ(tips.lblTime()->geometry(), QRect(5, 6, 130, 15));
    EXPECT_EQ(tips.lblTipsArray()[0]->geometry(), QRect(5, 23, 52, 15));
    EXPECT_EQ(tips.valueLabels()[8]->geometry(), QRect(42, 6 + 9 * 17, 93, 15));
    const int layouts = tips.layoutCount();
    tips.resize(tips.size());
    EXPECT_EQ(tips.layoutCount(), layouts);

    KLineChartRecordEntity bar;
    bar.date = QStringLiteral("2026/12/17");
    bar.open = QStringLiteral("1500");
    bar.high = QStringLiteral("1520");
    bar.low = QStringLiteral("1490");
    bar.price = QStringLiteral("1510");
    bar.yClose = QStringLiteral("1500");
    bar.volume = QStringLiteral("12345");
    bar.amount = QStringLiteral("18000000");
    bar.floatShare = QStringLiteral("1000000");
    tips.updateData(bar, *entityOf(QStringLiteral("600519"), 1, 3, QStringLiteral("贵州茅台")));
    EXPECT_EQ(tips.lblTime()->text(), QStringLiteral("2026/12/17"));
    EXPECT_EQ(tips.valueLabels()[8]->text(), QStringLiteral("123.45%"));
    EXPECT_EQ(tips.valueLabels()[5]->text(), QStringLiteral("0.67%"));
    EXPECT_EQ(tips.lblName(), nullptr);

    // An index box is cut above the turnover rows; a superimposed one adds the name row.
    EXPECT_LT(QVKLineTipsView::heightFor(true, false), 6 + 15 + 8 * 17);
    QVKLineTipsView super(true);
    ASSERT_NE(super.lblName(), nullptr);
    super.updateData(bar, *entityOf(QStringLiteral("00700"), 0, 3, QStringLiteral("腾讯控股")));
    EXPECT_EQ(super.lblName()->text(), QVLocalizedString("叠加") + QStringLiteral("[腾讯控股]"));
    EXPECT_EQ(super.lblTipsArray()[0]->geometry().y(), 6 + 2 * 17);
}

// Every caption and value of the box is painted whole, and no value runs over its caption, in the
// longer English wording as in Chinese.
TEST(QVKLineTipsView, EveryRowIsWholeInEachLanguage)
{
    KLineChartRecordEntity bar;
    bar.date = QStringLiteral("2026/12/17");
    bar.open = QStringLiteral("17755.00");
    bar.high = QStringLiteral("17812.50");
    bar.low = QStringLiteral("17690.00");
    bar.price = QStringLiteral("17708.80");
    bar.yClose = QStringLiteral("17755.00");
    bar.volume = QStringLiteral("123456789");
    bar.amount = QStringLiteral("9876543210");
    bar.floatShare = QStringLiteral("9500000000");
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVKLineTipsView tips;
        tips.updateData(bar, *entityOf(QStringLiteral("00700"), 0, 3, QStringLiteral("腾讯控股")));
        // The chart gives the box 130 points, or what its rows need.
        tips.resize(std::max(130, tips.requiredWidth()), int(QVKLineTipsView::heightFor(false, false)));
        tips.show();
        if (language == int(QVLocalizer::SimplifiedChinese))
            EXPECT_EQ(tips.requiredWidth() <= 130, true) << tips.requiredWidth();
        for (int i = 0; i < 9; ++i) {
            const QVLabel* caption = tips.lblTipsArray()[i];
            const QVLabel* value = tips.valueLabels()[i];
            const QFontMetrics fm = caption->fontMetrics();
            const int captionText = fm.horizontalAdvance(caption->text());
            const int valueText = value->fontMetrics().horizontalAdvance(value->text());
            EXPECT_LE(captionText, caption->width()) << language << " " << caption->text().toStdString();
            EXPECT_LE(valueText, value->width()) << language << " " << value->text().toStdString();
            EXPECT_FALSE(value->text().isEmpty()) << language << " row " << i;
            // The value is right-aligned: its text starts right of where the caption's text ends.
            EXPECT_LT(caption->x() + captionText, value->geometry().right() + 1 - valueText)
                << language << " " << caption->text().toStdString() << " " << value->text().toStdString();
            EXPECT_LE(value->geometry().right(), tips.width() - 5);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// An index's box ends with its turnover row, whole: a Hong Kong index shows it in the volume row,
// another market's index in its own row under the volume; a row the box cannot hold is hidden.
TEST(QVKLineTipsView, AnIndexBoxEndsWithItsTurnoverRowWhole)
{
    KLineChartRecordEntity bar;
    bar.date = QStringLiteral("2026/12/17");
    bar.open = bar.high = bar.low = bar.price = bar.yClose = QStringLiteral("3100.5");
    bar.volume = QStringLiteral("123456789");
    bar.amount = QStringLiteral("9876543210");
    struct Case {
        const char* code;
        qint64 market;
        int lastRow;
    };
    for (const Case& c : {Case{"HSI.HK", 0, 6}, Case{"000001.SH", 1, 7}, Case{".DJI", 2, 7}}) {
        QVKLineTipsView tips;
        tips.resize(130, int(QVKLineTipsView::heightFor(true, false, c.market == 0)));
        tips.show();
        tips.updateData(bar, *entityOf(QString::fromLatin1(c.code), c.market, 7, QStringLiteral("指数")));
        const QVLabel* last = tips.lblTipsArray()[c.lastRow];
        EXPECT_EQ(last->text(), QVLocalizedString("成交额")) << c.code;
        for (int i = 0; i < 9; ++i) {
            const QVLabel* caption = tips.lblTipsArray()[i];
            EXPECT_EQ(caption->isVisible(), i <= c.lastRow) << c.code << " row " << i;
            if (i <= c.lastRow)
                EXPECT_LE(caption->geometry().bottom() + 1, tips.height()) << c.code << " row " << i;
        }
    }
}

TEST(QVKLineTipsView, PopWindowIsMadeOnceAndDismissed)
{
    QVKLineTipsView tips;
    EXPECT_EQ(tips.windowFrame(), QRect());
    tips.dismissWindow(); // no window yet: nothing
    QVPopWindow* w = tips.popWindow();
    EXPECT_EQ(tips.popWindow(), w);
    tips.showTipsWindow(QRect(100, 100, 140, 182));
    EXPECT_TRUE(w->isVisible());
    tips.dismissWindow();
    EXPECT_FALSE(w->isVisible());
}

TEST(QVKLineTimeTipsLabel, GapsTakeEffectAtTheNextChangeOfSize)
{
    QVKLineTimeTipsLabel label;
    label.resize(60, 16);
    label.show();
    EXPECT_EQ(label.lblText()->geometry(), QRect(0, 0, 60, 16));
    label.setLeftGap(4);
    label.setRightGap(2);
    label.resize(60, 16);
    EXPECT_EQ(label.lblText()->geometry(), QRect(0, 0, 60, 16));
    label.resize(70, 16);
    EXPECT_EQ(label.lblText()->geometry(), QRect(4, 0, 64, 16));
}

} // namespace klinetipsviewtest
