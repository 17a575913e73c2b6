// The confirmations of the condition forms hold every row in its own font: the legs of a
// take-profit/stop-loss condition or of an attached order, its session and night rows, a
// condition text, in Chinese and in English. A row squeezed under its text loses the top and
// bottom of its glyphs; the probe compares the rows the text inks with what the same label inks
// when it has all the room it asks for.
#include "trade/confirm/QVDealDeteWindow.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace confirm_rows_fit {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The rows of a picture that hold any ink of the label's text.
int inkRows(const QImage& image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) {
                ++rows;
                break;
            }
    return rows;
}

// Labels of the window whose text is cut: fewer inked rows than the same label inks with the
// room it asks for, or a bottom below the window's.
QStringList cutRows(QVDealDeteWindow& w)
{
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w) || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        QLabel whole;
        whole.setFont(l->font());
        whole.setWordWrap(l->wordWrap());
        whole.setAlignment(l->alignment());
        whole.setText(l->text());
        const int need = l->wordWrap() ? whole.heightForWidth(l->width()) : whole.sizeHint().height();
        whole.resize(l->width(), need + 8);
        const int shown = inkRows(qvtest::renderWidget(*l));
        const int full = inkRows(qvtest::renderWidget(whole));
        const int bottom = l->mapTo(&w, QPoint(0, l->height())).y();
        if (qEnvironmentVariableIsSet("H1DBG")) printf("%s h %d shown %d full %d\n", l->text().toUtf8().constData(), l->height(), shown, full);
        if (shown < full || bottom > w.height())
            out << QStringLiteral("\"%1\" inks %2 of %3 rows in %4 px (bottom %5 of %6)")
                       .arg(l->text())
                       .arg(shown)
                       .arg(full)
                       .arg(l->height())
                       .arg(bottom)
                       .arg(w.height());
    }
    return out;
}

struct Leg {
    const char* name;
    int tradeType;
    const char* code;
    qint64 marketType;
    qint64 stockType;
    bool standAlone; // a take-profit/stop-loss condition on a holding, else an order's attached legs
    bool grey;       // Hong Kong grey market allowed; futures night trading
    bool afterHours; // US extended hours; futures night row
    int partHeight;  // the height the sheet gives it
};

class ConfirmRowsFit : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000067"); });
        QVPreferenceManager::removePreferenceValueByKey(u8(QVDealConfirmSheet::kConfirmationNumKey));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        ASSERT_TRUE(QVLocalizer::setLanguage(GetParam()));
    }
    void TearDown() override
    {
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
        QVPreferenceManager::removePreferenceValueByKey(u8(QVDealConfirmSheet::kConfirmationNumKey));
    }

    static std::unique_ptr<QVDealDeteWindow> window(int tradeType, const char* code, qint64 market, qint64 stockType)
    {
        auto w = std::make_unique<QVDealDeteWindow>();
        w->setDeleteOnClose(false);
        QVDealConfirmEnvironment env;
        env.hkMarginStatus = u8("0");
        env.usMarginStatus = u8("1");
        env.displayUSMarket = false;
        env.english = GetParam() == QVLocalizer::English;
        w->setEnvironment(env);
        QVStockItem item;
        item.setSecurityCode(u8(code));
        item.setName(u8("晔棹控股"));
        item.setDataType(u8("10000"));
        item.setMarketType(market);
        item.setStockType(stockType);
        QVDealConfirmInputs in;
        in.setStockItem(item);
        in.tradeType = tradeType;
        in.name = item.name();
        in.lastPrice = u8("10.00");
        in.closePrice = 10;
        in.enableBalance = u8("100000");
        in.lotSize = 100;
        in.shortType = 1;
        w->setInputs(in);
        return w;
    }
};

TEST_P(ConfirmRowsFit, TheLegsOfATakeProfitStopLossConditionOrAnAttachedOrderReadWhole)
{
    const Leg legs[] = {
        {"Hong Kong condition on a holding, grey market", 0, "00700.HK", 0, 1, true, true, false, 235},
        {"US condition on a holding", 2, "AAPL", 2, 1, true, false, true, 255},
        {"futures condition with its night row", 3, "HSImain", 20, 20, true, true, true, 255},
        {"Hong Kong order with both legs", 0, "00700.HK", 0, 1, false, true, false, 285},
        {"US order with both legs and their session", 2, "AAPL", 2, 1, false, false, true, 320},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        auto w = window(leg.tradeType, leg.code, leg.marketType, leg.stockType);
        QVDealConfirmInputs in = w->inputs();
        in.supportGrayDeal = leg.grey;
        in.supportAfBfDeal = leg.afterHours;
        w->setInputs(in);
        const QDateTime morning(QDate(2026, 12, 16), QTime(10, 0), QTimeZone(8 * 3600));
        w->setPhaseClock([morning] { return morning; });
        w->setTitleName(u8("委托卖出确认"));
        w->setIsCondStopLoss(leg.standAlone);
        StockCondProfitLossOrderSetRequest o;
        o.set_entrustprice("95");
        o.set_entrusttype("3");
        o.set_volume(1000);
        o.set_buyorsell(2);
        o.set_cond1value("100");
        o.set_condprice1type(2);
        o.set_cond2value("90");
        o.set_cond2price("89.5");
        o.set_condprice2type(1);
        o.set_entrustflag("4");
        o.set_sessiontype(3); // with the overnight hint under the rows
        w->setTradeModel(o);
        w->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->condRowValueLabel(QVCondConfirmSheet::StopLossPrice)->isVisible());
        qvtest::saveShot(*w, QStringLiteral("confirm-legs-%1-%2.png").arg(int(&leg - legs)).arg(GetParam()));
        const QStringList cut = cutRows(*w);
        EXPECT_TRUE(cut.isEmpty()) << "window " << w->height() << " px: " << cut.join(u"; ").toStdString();
        // The sheet's height stands where its rows hold; taller only by what they need.
        EXPECT_GE(w->height(), leg.partHeight);
        EXPECT_LE(w->height(), leg.partHeight + 60);
    }
}

TEST_P(ConfirmRowsFit, AConditionTextWrapsAtItsColumnAndReadsWhole)
{
    for (bool longText : {false, true}) {
        for (int tradeType : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "trade type " << tradeType << (longText ? " long" : " short"));
            auto w = window(tradeType, tradeType == 2 ? "AAPL" : "00700.HK", tradeType, 1);
            w->setTitleName(u8("委托卖出确认"));
            w->setTypeName(u8("价格条件"));
            const QString text = longText ? u8("当价格 ≥ 200.00 时触发, 有效期至 2026-12-31 收市, 触发后以限价单委托")
                                          : u8("当价格 ≥ 200.00 时触发");
            w->setConditionText(text);
            w->setCondPriType(1);
            StockEntrustRequest m;
            m.set_stockcode(tradeType == 2 ? "AAPL" : "00700");
            m.set_entrustprice("199.5");
            m.set_entrustamount("10");
            m.set_entrustbs("2");
            m.set_exchangetype(tradeType == 2 ? "P" : "K");
            w->setCondOrderModel(m);
            w->show();
            QCoreApplication::processEvents();
            const QLabel* cond = w->rowValueLabel(QVDealConfirmSheet::Condition);
            ASSERT_TRUE(cond->isVisible());
            if (!longText)
                EXPECT_LE(cond->height(), cond->fontMetrics().lineSpacing() + 6) << "one line where it fits one";
            const QStringList cut = cutRows(*w);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u"; ").toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConfirmRowsFit, testing::Values(int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::English)),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == QVLocalizer::English ? std::string("English") : std::string("Chinese");
                         });

} // namespace confirm_rows_fit
