// The financial-report tab in the stock page's tab host, offscreen, with answers posted on the
// notification centre: titles from the latest period, an empty income list keeping them, a late
// answer of the previous security dropped, the title buttons opening the company data at the
// statements, the charts' hover tip (side, size, rows) and pictures at three sizes in both skins.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/finance/FinanaceView.h"
#include "market/finance/QVFinanceTipVC.h"
#include "market/finance/QVFinanceVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "quote/QVFundInflowVC.h"
#include "models/quote/StockDetailServices.h"
#include "tests/support/WidgetProbe.h"
#include "tests/quote/StockPageServicesGround.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTabView.h"

#include <QTest>

#include <QApplication>
#include <QCursor>

#include "core/base/QVLocalized.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::FinanceChartModel;

QVStockItem financeItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

// Five years, oldest last as a server sends them newest... the tab reverses the list.
HqFinanceResponse statements(int years, const char* currency, const char* type = "F", bool income = true)
{
    HqFinanceResponse r;
    for (int i = 0; i < years; ++i) {
        const std::string date = std::to_string(2021 + i) + "-12-31";
        if (income) {
            HqzhsyDataVO* z = r.add_zhsy();
            z->set_currency(currency);
            z->set_date(date);
            z->set_income(std::to_string((8 + i) * 100000000LL));
            z->set_profit(std::to_string((i == 2 ? -1 : 2 + i) * 100000000LL));
            z->set_type(type);
        }
        HqzcfzDataVO* b = r.add_zcfz();
        b->set_currency(currency);
        b->set_date(date);
        b->set_assets(std::to_string((30 + i) * 100000000LL));
        b->set_liability(std::to_string((12 + i) * 100000000LL));
        b->set_assetsliabilities("0.4" + std::to_string(i));
        b->set_type(type);
        HqxjllDataVO* c = r.add_xjll();
        c->set_currency(currency);
        c->set_date(date);
        c->set_operating(std::to_string((3 + i) * 100000000LL));
        c->set_investment(std::to_string(-(2 + i) * 100000000LL));
        c->set_financing(std::to_string((i % 2 ? 1 : -1) * 100000000LL));
        c->set_type(type);
    }
    return r;
}

void postFinance(const QString& id, const HqFinanceResponse& payload, int code = 0)
{
    PBResponse answer;
    answer.set_requestid(id.toStdString());
    answer.set_responsecode(code);
    qv::QVAnyPacking::pack(payload, answer.mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqPublicQueryFinanceRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

class FinanceTab : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        qvtest::resetStockPageServices();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        host.resize(404, 700);
        host.show();
        host.refreshFundInflowDataWithStock(&tencent, true);
        host.tabMenu()->selectTab(int(host.tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Finance))));
        tab = host.financeVC();
    }
    void TearDown() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        qv::StockDetailServices::resetForTesting();
    }
    QString idFor(const char* code) const
    {
        return CommonTools::generalRequestID(tab) + QStringLiteral("__") + QString::fromLatin1(code);
    }

    const QVStockItem tencent = financeItem("00700.HK", "10000");
    QVFundInflowVC host;
    QVFinanceVC* tab = nullptr;
};

} // namespace

TEST_F(FinanceTab, TitlesChartsAndTheStaleAnswer)
{
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(host.documentHeight(), 810);
    EXPECT_TRUE(host.isShown(tab));
    EXPECT_EQ(tab->sentCount(), 1);
    EXPECT_TRUE(tab->lastRequestId().endsWith(u"__00700.HK"));
    // The legends in the chart's colours.
    EXPECT_EQ(tab->legendTexts(CashFlow), (QStringList{"经营净流量", "投资净流量", "筹资净流量"}));
    EXPECT_EQ(tab->legendColors(CashFlow), (QList<QColor>{kBlue, kOrange, kViolet}));
    EXPECT_EQ(tab->titleButton(Balance)->text(), u"资产负债表 >");

    postFinance(idFor("00700.HK"), statements(5, "RMB", "F"));
    ASSERT_EQ(tab->chart(Income)->dataArray().size(), 5);
    // Reversed: the last entry received first.
    EXPECT_EQ(tab->chart(Income)->dataArray().first().date, u"2025-12-31");
    EXPECT_EQ(tab->titleLabel(Income)->text(), u"近五年年报(单位:人民币)");
    EXPECT_EQ(tab->chart(Balance)->scale().scaleLineNum > 0, true);
    // The same security again keeps the charts; the next refresh still asks.
    host.refreshFundInflowDataWithStock(&tencent, false);
    EXPECT_EQ(tab->chart(Income)->dataArray().size(), 5);
    EXPECT_EQ(tab->sentCount(), 2);

    // An answer without incomes draws the other two and leaves every title.
    postFinance(idFor("00700.HK"), statements(3, "USD", "Q3", false));
    EXPECT_TRUE(tab->chart(Income)->dataArray().isEmpty());
    EXPECT_EQ(tab->chart(Balance)->dataArray().size(), 3);
    EXPECT_EQ(tab->titleLabel(CashFlow)->text(), u"近五年年报(单位:人民币)");

    // Another security: the charts empty at once, the titles stay until its answer; the old
    // one's late answer is dropped.
    const QVStockItem other = financeItem("00005.HK", "10000");
    host.refreshFundInflowDataWithStock(&other, true);
    EXPECT_TRUE(tab->chart(Balance)->dataArray().isEmpty());
    EXPECT_EQ(tab->titleLabel(Income)->text(), u"近五年年报(单位:人民币)");
    postFinance(idFor("00700.HK"), statements(5, "HKD"));
    EXPECT_TRUE(tab->chart(Income)->dataArray().isEmpty());
    postFinance(idFor("00005.HK"), statements(4, "EUR", "Q3"));
    EXPECT_EQ(tab->chart(Income)->dataArray().size(), 4);
    EXPECT_EQ(tab->titleLabel(Balance)->text(), u"近五年第三季度报(单位:港币)");
    // A failed answer changes nothing.
    postFinance(idFor("00005.HK"), statements(2, "HKD"), 7);
    EXPECT_EQ(tab->chart(Income)->dataArray().size(), 4);
}

// In English each statement's period title stays whole inside the tab, right of its button.
TEST_F(FinanceTab, PeriodTitlesAreWholeInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        QVFundInflowVC english;
        english.resize(404, 700);
        english.show();
        english.refreshFundInflowDataWithStock(&tencent, true);
        english.tabMenu()->selectTab(int(english.tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Finance))));
        QVFinanceVC* page = english.financeVC();
        ASSERT_NE(page, nullptr);
        for (const char* period : {"F", "Q3"}) {
            postFinance(CommonTools::generalRequestID(page) + QStringLiteral("__00700.HK"), statements(5, "HKD", period));
            QApplication::processEvents();
            for (int type : {int(Income), int(Balance), int(CashFlow)}) {
                const QVLabel* title = page->titleLabel(type);
                EXPECT_LE(title->geometry().right(), page->width() - 1) << title->text().toStdString();
                EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text())) << title->text().toStdString();
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(FinanceTab, TitleButtonsOpenTheCompanyDataAtTheStatements)
{
    QList<QPair<QString, QVariantMap>> opened;
    qv::StockDetailServices::current().showF10WindowAtPath = [&](const QVStockItem& s, const QVariantMap& path) {
        opened << qMakePair(s.securityCode(), path);
    };
    QTest::mousePress(tab->titleButton(CashFlow), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, u"00700.HK");
    EXPECT_EQ(opened[0].second.value(QStringLiteral("firstLevelPath")).toInt(), QVFinanceVC::kCashFlowReportType);
}

TEST_F(FinanceTab, HoverOpensThePeriodTipOnTheRightSide)
{
    postFinance(idFor("00700.HK"), statements(5, "HKD"));
    FinanaceView* chart = tab->chart(CashFlow);
    const double w = chart->width(), h = chart->height();
    // Slot 1: the tip right of the cross line, its top 5 points below the pointer.
    const QPointF at1(slotX(1, w) + 10, h / 2);
    chart->mouseMovedShowTips(at1);
    ASSERT_EQ(chart->hoveredSlot(), 1);
    EXPECT_EQ(chart->linePoint(), QPointF(slotX(1, w) + 12, 25));
    ASSERT_NE(chart->popWindow(), nullptr);
    EXPECT_TRUE(chart->popWindow()->isVisible());
    EXPECT_EQ(chart->tipOrigin(), chart->mapToGlobal(QPoint(int(slotX(1, w) + 12 + 1), int(h / 2 + 5))));
    QVFinanceTipVC* tip = chart->financeTipVC();
    EXPECT_EQ(tip->shownPanel(), CashFlow);
    EXPECT_EQ(tip->title(), u"2024年年报");
    EXPECT_EQ(tip->rows()[1].title, u"投资净流量");
    EXPECT_EQ(tip->rows()[1].value, u"-5.00亿"); // the 2024 investment, after reversal index 1
    EXPECT_EQ(tip->size(), QSize(172, 99));
    // Slot 4: the tip opens to the left.
    chart->mouseMovedShowTips(QPointF(slotX(4, w) + 10, h / 2));
    EXPECT_EQ(chart->tipOrigin().x(), chart->mapToGlobal(QPoint(int(slotX(4, w) + 13), 0)).x() - 172);
    // Outside: no cross line, the tip closes.
    chart->mouseMovedShowTips(QPointF(40, h / 2));
    EXPECT_EQ(chart->linePoint(), QPointF());
    EXPECT_FALSE(chart->popWindow()->isVisible());
    // An index beyond the list: no panel; an empty list keeps the previous one.
    tip->setIndex(9);
    EXPECT_EQ(tip->shownPanel(), -1);
    tip->setIndex(0);
    tip->setDataArray({});
    tip->setIndex(3);
    EXPECT_EQ(tip->shownPanel(), CashFlow);
    EXPECT_EQ(tip->index(), 3);
}

// A pointer that leaves the chart in one jump (no move over its margins on the way) takes the tip
// and the cross line with it; leaving onto the tip keeps them, and leaving the tip for elsewhere
// closes them.
TEST_F(FinanceTab, ThePeriodTipClosesWhenThePointerLeavesTheChartElsewhere)
{
    postFinance(idFor("00700.HK"), statements(5, "HKD"));
    FinanaceView* chart = tab->chart(Income);
    const double w = chart->width(), h = chart->height();
    auto leave = [](QWidget* from) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(from, &e);
    };
    auto hover = [&] {
        chart->mouseMovedShowTips(QPointF(slotX(1, w) + 10, h / 2));
        ASSERT_TRUE(chart->popWindow() && chart->popWindow()->isVisible());
    };
    const QPoint away = chart->mapToGlobal(QPoint(int(w) + 400, int(h) + 400));

    hover();
    QCursor::setPos(chart->popWindow()->geometry().center());
    leave(chart);
    EXPECT_TRUE(chart->popWindow()->isVisible()) << "onto the tip";
    EXPECT_NE(chart->linePoint(), QPointF());
    QCursor::setPos(away);
    leave(chart->financeTipVC());
    EXPECT_FALSE(chart->popWindow()->isVisible()) << "off the tip";
    EXPECT_EQ(chart->linePoint(), QPointF());
    EXPECT_EQ(chart->hoveredSlot(), -1);

    hover();
    QCursor::setPos(away);
    leave(chart);
    EXPECT_FALSE(chart->popWindow()->isVisible()) << "off the chart";
    EXPECT_EQ(chart->linePoint(), QPointF());
}

TEST_F(FinanceTab, PicturesAtThreeSizesInBothSkins)
{
    postFinance(idFor("00700.HK"), statements(5, "HKD"));
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        for (const QSize size : {QSize(404, 810), QSize(300, 810), QSize(600, 900)}) {
            tab->resize(size);
            QTest::qWait(1);
            const QImage shot = qvtest::saveShot(
                *tab, QStringLiteral("finance_tab_%1x%2_%3.png").arg(size.width()).arg(size.height()).arg(skin));
            // Revenue bars blue, profit bars yellow (their gradients' lower colours), the cash
            // flow's investing line orange and financing violet.
            const QRect income = tab->chart(Income)->geometry();
            EXPECT_TRUE(qvtest::hasColor(shot, income, kBlue, 16)) << size.width();
            EXPECT_TRUE(qvtest::hasColor(shot, income, kYellow, 16)) << size.width();
            const QRect cash = tab->chart(CashFlow)->geometry();
            EXPECT_TRUE(qvtest::hasColor(shot, cash, kOrange, 16)) << size.width();
            EXPECT_TRUE(qvtest::hasColor(shot, cash, kViolet, 16)) << size.width();
            EXPECT_TRUE(qvtest::hasColor(shot, tab->chart(Balance)->geometry(), kViolet, 16)) << size.width();
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
