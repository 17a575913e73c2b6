// The stock header offscreen: price, change and code texts, the tag table and the tag row's
// layout, the query flags across refreshes, remark notifications, the right-hand button margins
// and the watchlist pop-up's entries.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "models/chart/KLineCommon.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "quote/QVStockInfoHeader.h"
#include "models/quote/StockDetailServices.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using controltest::skin;

std::shared_ptr<QVStockModel> model(const char* code, const char* dataType, qint64 market, qint64 type,
                                    const char* last, const char* change, const char* percent = "1.00")
{
    auto m = std::make_shared<QVStockModel>();
    m->initWithCode(QString::fromUtf8(code), QStringLiteral("名称"), QString::fromLatin1(dataType));
    m->setMarketType(market);
    m->setStockType(type);
    m->setLastPrice(QString::fromLatin1(last));
    m->setHighAndLow(QString::fromLatin1(change));
    m->setHighAndLowLimited(QString::fromLatin1(percent));
    return m;
}

class StockHeader : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        qv::StockDetailServices::resetForTesting();
    }
    void TearDown() override { qv::StockDetailServices::resetForTesting(); }
};

} // namespace

TEST_F(StockHeader, PriceTextsFollowTheChangeAndTheType)
{
    struct Case {
        qint64 type;
        const char* last;
        const char* change;
        const char* price;
        const char* changeText;
        const char* percent;
    };
    const Case cases[] = {
        // Last price 0: every text is "--", whatever the change.
        {0, "0", "1.2", "--", "--", "--"},
        // Types 1000 and 1002: whole numbers rounded up (-12.5 shows -12).
        {1000, "25801.5", "-12.5", "25802↓", "-12", "1.00%"},
        {1002, "25801.2", "12.4", "25802↑", "+13", "+1.00%"},
    };
    for (const Case& c : cases) {
        const auto m = model("00700.HK", "10000", 0, c.type, c.last, c.change);
        const QVStockInfoHeader::PriceTexts t = QVStockInfoHeader::priceTexts(*m, 0, c.type);
        EXPECT_EQ(t.price, QString::fromUtf8(c.price)) << c.last << " " << c.change;
        EXPECT_EQ(t.change, QString::fromUtf8(c.changeText)) << c.last << " " << c.change;
        EXPECT_EQ(t.percent, QString::fromUtf8(c.percent)) << c.last << " " << c.change;
    }
    // A rise gets the arrow and the plus signs; a fall only the arrow.
    qint64 digits = 0;
    const QString price = KLineCommon::floatPriceToString(368.2, 0, 0, QStringLiteral("00700.HK"), &digits);
    const auto up = QVStockInfoHeader::priceTexts(*model("00700.HK", "10000", 0, 0, "368.2", "2.4"), 0, 0);
    EXPECT_EQ(up.price, price + QStringLiteral("↑"));
    EXPECT_EQ(up.change, u'+' + KLineCommon::changeValuePattern(2.4, int(digits)));
    EXPECT_EQ(up.percent, u"+1.00%");
    const auto down = QVStockInfoHeader::priceTexts(*model("00700.HK", "10000", 0, 0, "368.2", "-2.4"), 0, 0);
    EXPECT_EQ(down.price, price + QStringLiteral("↓"));
    EXPECT_EQ(down.change, KLineCommon::changeValuePattern(-2.4, int(digits)));
    EXPECT_EQ(down.percent, u"1.00%");
    // A change of exactly 0: no arrow, no sign, the formatted zero.
    const auto flat = model("00700.HK", "10000", 0, 0, "368.2", "0");
    const QVStockInfoHeader::PriceTexts t = QVStockInfoHeader::priceTexts(*flat, 0, 0);
    EXPECT_FALSE(t.price.contains(u'↑') || t.price.contains(u'↓'));
    EXPECT_FALSE(t.change.startsWith(u'+'));
    EXPECT_EQ(t.sign, 0);
}

TEST_F(StockHeader, EnglishInterfaceShowsTheMastersEnglishName)
{
    // The quote carries the Chinese name; the master knows the English one.
    const QVStockList::StockMapPtr master = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto entry = std::make_shared<QVSearchStockData>();
    entry->setSecurityCode(QStringLiteral("AAPL"));
    entry->setEnName(QStringLiteral("Caldra Devices Inc"));
    table->insert(QStringLiteral("AAPL"), entry);
    auto contract = std::make_shared<QVSearchStockData>();
    contract->setSecurityCode(QStringLiteral("BABA261231C75000"));
    contract->setEnName(QStringLiteral("BABA 261231 C 75.00"));
    table->insert(QStringLiteral("BABA261231C75000"), contract);
    QVStockList::setAllStockDict(table);
    int language = 2;
    const qv::SecurityServices before = *qv::SecurityServices::current();
    qv::SecurityServices s = before;
    s.localizedType = [&] { return language; };
    qv::SecurityServices::install(s);

    auto us = model("AAPL", "20000", 2, 0, "189.70", "0");
    us->setName(QStringLiteral("卡德拉"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*us, true, 2, 0), u"AAPL CALDRA DEVICES INC");
    // A remark still replaces the name; a code the master lacks keeps the quote's name.
    us->setRemarkName(QStringLiteral("my pick"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*us, true, 2, 0), u"AAPL my pick");
    auto other = model("00700.HK", "10000", 0, 0, "1", "0");
    other->setName(QStringLiteral("晔棹控股"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*other, true, 0, 0), u"00700 晔棹控股");
    // An option's name too (the header shows an option by its name alone).
    auto option = model("BABA261231C75000", "20003", 2, 801, "1", "0");
    option->setName(QStringLiteral("璇骁集团 261231 购 75.00"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*option, true, 2, 801), u"BABA 261231 C 75.00");
    // In Chinese the quote's name.
    language = 0;
    us->setRemarkName(QString());
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*us, true, 2, 0), u"AAPL 卡德拉");

    qv::SecurityServices::install(before);
    QVStockList::setAllStockDict(master);
}

TEST_F(StockHeader, CodeNameAndTimeZone)
{
    auto option = model("AAPL_240628_C_190", "20003", 2, 801, "1", "0");
    option->setName(QStringLiteral("AAPL 240628 C_190_CALL"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*option, true, 2, 801), u"AAPL 240628 C 190 CALL");
    auto nameless = model("00700.HK", "10000", 0, 0, "1", "0");
    nameless->setName(QString());
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*nameless, true, 0, 0), u"00700 --");
    auto remarked = model("00700.HK", "10000", 0, 0, "1", "0");
    remarked->setRemarkName(QStringLiteral("企鹅"));
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*remarked, true, 0, 0), u"00700 企鹅");
    EXPECT_EQ(QVStockInfoHeader::codeNameText(*remarked, false, 0, 0), u"00700 名称");

    EXPECT_EQ(QVStockInfoHeader::timeZoneWord(3, 0), u"新加坡");
    EXPECT_EQ(QVStockInfoHeader::timeZoneWord(2, 0), u"美东时间");
    EXPECT_EQ(QVStockInfoHeader::timeZoneWord(2, 2212), u"美中"); // a Central-time futures type
    EXPECT_EQ(QVStockInfoHeader::timeZoneWord(0, 0), u"北京");
    EXPECT_EQ(QVStockInfoHeader::timeZoneWord(1, 0), u"北京");
}

TEST_F(StockHeader, TagTableOfTheBasicQuote)
{
    // A Hong Kong stock with every flag: margin, short selling, Stock Connect ("沪港通") and the
    // closing auction, in that order.
    auto hk = model("00700.HK", "10000", 0, 0, "368.2", "1");
    hk->setMarginFinance(QStringLiteral("40%"));
    hk->setEmptyFlag(QStringLiteral("Y"));
    hk->setHuFlag(QStringLiteral("Y"));
    hk->setShenFlag(QStringLiteral("N"));
    hk->setCasFlag(QStringLiteral("Y"));
    HqBasicDataVo answer;
    answer.set_securitycode("00700.HK");
    answer.set_marginfinance("40%");
    answer.set_lastavailableqty("12345000");
    QVStockInfoHeader::TagConfig c;
    ASSERT_TRUE(QVStockInfoHeader::configTips(*hk, answer, 0, &c));
    using H = QVStockInfoHeader;
    EXPECT_TRUE(c.visible[H::FinanceTag]);
    EXPECT_TRUE(c.visible[H::ShortSellTag]);
    EXPECT_TRUE(c.visible[H::TongTag]);
    EXPECT_TRUE(c.visible[H::JingTag]);
    EXPECT_FALSE(c.visible[H::PtpTag]);
    EXPECT_EQ(c.tips[H::TongTag], u"沪港通标的股票");
    EXPECT_EQ(c.tips[H::FinanceTag], u"支持融资买入，融资保证金率40%");
    // Without the HST flag the short-selling tip is one line with the pool.
    EXPECT_TRUE(c.tips[H::ShortSellTag].startsWith(u"沽空池剩余"));
    const double oneLine = c.tipSizes[H::ShortSellTag].height();

    // With it the tip carries the rate ("--" when missing) and wraps within 128.
    answer.set_hstemptyflag("1");
    ASSERT_TRUE(QVStockInfoHeader::configTips(*hk, answer, 0, &c));
    EXPECT_TRUE(c.tips[H::ShortSellTag].startsWith(u"融券参考利率--，沽空池剩余"));
    EXPECT_LE(c.tipSizes[H::ShortSellTag].width(), 128);
    EXPECT_GT(c.tipSizes[H::ShortSellTag].height(), oneLine);

    // A margin value without any of the four flags changes nothing at all.
    auto bare = model("00005.HK", "10000", 0, 0, "64.3", "1");
    bare->setMarginFinance(QStringLiteral("40%"));
    EXPECT_FALSE(QVStockInfoHeader::configTips(*bare, answer, 0, &c));

    // Stock Connect tips by flag pair; both "N" or both empty hide the tag.
    struct Pair {
        const char* hu;
        const char* shen;
        bool visible;
        const char* tip;
    };
    for (const Pair& p : {Pair{"Y", "Y", true, "沪深港通标的股票"}, Pair{"N", "Y", true, "深港通标的股票"},
                          Pair{"N", "N", false, ""}}) {
        hk->setHuFlag(QString::fromLatin1(p.hu));
        hk->setShenFlag(QString::fromLatin1(p.shen));
        ASSERT_TRUE(QVStockInfoHeader::configTips(*hk, answer, 0, &c));
        EXPECT_EQ(c.visible[H::TongTag], p.visible) << p.hu << p.shen;
        EXPECT_EQ(c.tips[H::TongTag], QString::fromUtf8(p.tip)) << p.hu << p.shen;
    }

    // A US security with the PTP flag; an A-share with its Stock Connect flag.
    auto us = model("AAPL", "20000", 2, 0, "190", "1");
    us->setPtpFlag(QStringLiteral("1"));
    ASSERT_TRUE(QVStockInfoHeader::configTips(*us, answer, 2, &c));
    EXPECT_TRUE(c.visible[H::PtpTag]);
    EXPECT_FALSE(c.visible[H::TongTag]);
    auto a = model("600519.SH", "30000", 1, 0, "1700", "1");
    a->setHsgtFlag(QStringLiteral("4"));
    ASSERT_TRUE(QVStockInfoHeader::configTips(*a, answer, 1, &c));
    EXPECT_TRUE(c.visible[H::TongTag]);
    EXPECT_EQ(c.tips[H::TongTag], u"沪深股通标的股票");
    a->setHsgtFlag(QString());
    EXPECT_FALSE(QVStockInfoHeader::configTips(*a, answer, 1, &c));
}

TEST_F(StockHeader, TagRowLayout)
{
    using H = QVStockInfoHeader;
    std::array<bool, H::TagCount> visible{};
    visible[H::FinanceTag] = visible[H::PtpTag] = visible[H::DelayTag] = true;
    const QRect label(10, 8, 100, 20);
    // Wide: the label takes its text width + 4; the tags follow 8 after it, 4 apart.
    H::RowLayout wide = H::layoutRow(400, label, 80.3, visible);
    EXPECT_EQ(wide.label, QRect(10, 8, 85, 20));
    EXPECT_EQ(wide.tags[H::FinanceTag], QRect(103, 10, 16, 16));
    EXPECT_EQ(wide.tags[H::PtpTag], QRect(123, 10, 26, 16)); // the PTP tag is 26 wide
    EXPECT_EQ(wide.tags[H::DelayTag], QRect(153, 10, 16, 16));
    // Narrow: the label shrinks to width - 18 - reserved (3 tags x 20 + 10 for PTP) and the last
    // tag ends 4 before the right edge.
    H::RowLayout narrow = H::layoutRow(200, label, 300, visible);
    EXPECT_EQ(narrow.label.width(), 200 - 18 - 70);
    EXPECT_EQ(narrow.tags[H::DelayTag].right() + 1, 200 - 4);
}

TEST_F(StockHeader, RefreshRulesAndQueryFlags)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    auto first = model("00700.HK", "10000", 0, 0, "368.2", "2.4");
    // The very first snapshot comes as a push: texts and tags only; the buttons keep their state.
    header->refreshData(first, true, false);
    const auto texts = QVStockInfoHeader::priceTexts(*first, 0, 0);
    EXPECT_EQ(header->lblPrice()->text(), texts.price + u' ');
    EXPECT_EQ(header->lblZd()->text(), texts.change + QStringLiteral("  +1.00%"));
    EXPECT_TRUE(texts.price.endsWith(QStringLiteral("↑")));
    EXPECT_EQ(header->lblTime()->text(), u"-- --");
    EXPECT_EQ(header->tagQueryCount(), 1);
    EXPECT_EQ(header->warningQueryCount(), 1);
    EXPECT_EQ(header->lblPrice()->textColor(), skin("kTheme_main_rise"));

    // The basic quote answers: tags configured, the query flag set; a push asks nothing more.
    HqBasicDataVo answer;
    answer.set_securitycode("00700.HK");
    answer.set_marginfinance("40%");
    answer.set_emptyflag("Y");
    answer.set_huflag("Y");
    answer.set_shenflag("N");
    answer.set_casflag("Y");
    header->chartDataHandlerDidRecvStockDetail(nullptr, answer);
    EXPECT_TRUE(header->isAlreadyQuery());
    using H = QVStockInfoHeader;
    EXPECT_EQ(header->visibleTags(), (QList<H::Tag>{H::FinanceTag, H::ShortSellTag, H::TongTag, H::JingTag}));
    header->refreshData(first, true, false);
    EXPECT_EQ(header->tagQueryCount(), 1);
    // A full refresh asks again (and hides the quote-fed tags until the answer).
    header->refreshData(first, false, false);
    EXPECT_EQ(header->tagQueryCount(), 2);
    EXPECT_TRUE(header->visibleTags().isEmpty());

    // An answer for another code is dropped.
    answer.set_securitycode("00005.HK");
    header->chartDataHandlerDidRecvStockDetail(nullptr, answer);
    EXPECT_TRUE(header->visibleTags().isEmpty());

    // Another code resets both flags and asks again, even as a push.
    header->chartDataHandlerDidRecvStockDetail(nullptr, [] {
        HqBasicDataVo a;
        a.set_securitycode("00700.HK");
        return a;
    }());
    EXPECT_TRUE(header->isAlreadyQuery());
    auto other = model("00005.HK", "10000", 0, 0, "64.3", "0");
    header->refreshData(other, true, false);
    EXPECT_FALSE(header->isAlreadyQuery());
    EXPECT_FALSE(header->isAlreadyQueryWarngingSign());
    EXPECT_EQ(header->tagQueryCount(), 3);
    // The alert sign was never answered, so every refresh asked it again.
    EXPECT_EQ(header->warningQueryCount(), 4);
    ASSERT_NE(header->stockItem(), nullptr);
    EXPECT_EQ(header->stockItem()->securityCode(), u"00005.HK");
    // No change: the unchanged colour.
    EXPECT_EQ(header->lblPrice()->textColor(), skin("kTheme_main_stop"));
    EXPECT_EQ(header->lblZd()->textColor(), skin("kTheme_main_stop"));
}

TEST_F(StockHeader, RemarkNotificationsOfAnotherCodeAreIgnored)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    auto m = model("00700.HK", "10000", 0, 0, "368.2", "0");
    header->refreshData(m, false, false);
    EXPECT_EQ(header->lblCodeName()->text(), u"00700 名称");
    m->setName(QStringLiteral("新名"));
    const auto post = [](const QVariant& code) {
        QVariantMap info;
        if (code.isValid())
            info.insert(QStringLiteral("object"), code);
        QVNotificationCenter::defaultCenter().postNotification(QVStockInfoHeader::KStockRemarkChangedNotification,
                                                               nullptr, info);
    };
    post(QStringLiteral("00005.HK"));
    EXPECT_EQ(header->lblCodeName()->text(), u"00700 名称");
    post(QVariant());
    EXPECT_EQ(header->lblCodeName()->text(), u"00700 新名");
    m->setName(QStringLiteral("再名"));
    post(QStringLiteral("00700.HK"));
    EXPECT_EQ(header->lblCodeName()->text(), u"00700 再名");
}

TEST_F(StockHeader, ButtonMarginsFollowTheSecurity)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    header->show();
    // A tradable share: fast trade buttons shown, the remark button 52 from them.
    header->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
    EXPECT_FALSE(header->fastBuyBtn()->isHidden());
    EXPECT_EQ(header->stockRemarkRightMargin(), 52);
    EXPECT_EQ(header->stockWarningRightMargin(), 4);
    EXPECT_EQ(header->btnZxRightMargin(), 8);
    EXPECT_FALSE(header->stockWarningBtn()->isHidden());
    // An index: no fast trade (margin 4) and no alert button for types 7 and 8.
    header->refreshData(model("HSCEI.HK", "10001", 0, 7, "9000", "1"), false, false);
    EXPECT_TRUE(header->fastBuyBtn()->isHidden());
    EXPECT_EQ(header->stockRemarkRightMargin(), 4);
    EXPECT_TRUE(header->stockWarningBtn()->isHidden());
    // Without the remark button the alert button takes its place.
    auto plain = QVStockInfoHeader::stockInfoHeaderView(false);
    plain->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
    EXPECT_EQ(plain->stockWarningRightMargin(), -24);
}

TEST_F(StockHeader, ActionsReachTheirHooks)
{
    QStringList calls;
    auto& s = qv::StockDetailServices::current();
    s.showFastTradeWin = [&](const QVStockItem& stock, int type) {
        calls << QStringLiteral("trade %1 %2").arg(stock.securityCode()).arg(type);
    };
    s.showStockWarning = [&](const QVStockItem& stock) { calls << QStringLiteral("warn ") + stock.securityCode(); };
    s.showOptionalGroupPopup = [&](QWidget*, const QVStockItem& stock, int op, const QStringList& menu,
                                   std::function<void()>) {
        calls << QStringLiteral("group %1 %2 %3").arg(stock.securityCode()).arg(op).arg(menu.join(u','));
    };
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    bool buyBlock = false;
    header->setClickBuySellBlock([&](const QVStockItem&, bool isBuy) { buyBlock = isBuy; });
    // Nothing happens before a snapshot.
    header->addStockAction();
    header->fastDealAction(true);
    EXPECT_TRUE(calls.isEmpty());
    header->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
    header->fastBuyBtn()->click();
    header->fastSellBtn()->click();
    header->stockWarningBtnClick();
    header->addStockAction(); // no watchlist manager: the add menu with no custom group
    EXPECT_EQ(calls, (QStringList{QStringLiteral("trade 00700.HK 0"), QStringLiteral("trade 00700.HK 1"),
                                  QStringLiteral("warn 00700.HK"), QStringLiteral("group 00700.HK 0 添加自选")}));
    EXPECT_FALSE(buyBlock); // the last press was the sell button

    // The entries: delete alone for a stock in the watchlist; otherwise add and the custom groups
    // that do not hold it, in the manager's order.
    EXPECT_EQ(QVStockInfoHeader::optionalMenu(true, {{QStringLiteral("科技"), false}}), QStringList{QStringLiteral("删除自选")});
    EXPECT_EQ(QVStockInfoHeader::optionalMenu(
                  false, {{QStringLiteral("科技"), false}, {QStringLiteral("银行"), true}, {QStringLiteral("港股"), false}}),
              (QStringList{QStringLiteral("添加自选"), QStringLiteral("科技"), QStringLiteral("港股")}));
}

TEST_F(StockHeader, AlertSignAnswer)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
    EXPECT_EQ(header->stockWarningImageName(), u"QVCommon_warn_nor");
    EXPECT_EQ(header->stockWarningBtn()->text(), u"设置股票预警");
    const auto answer = [&](const QString& requestId, int code, const char* sign) {
        StockRemindSignMapResponse map;
        auto* s = map.add_stockremindsign();
        s->set_stockcode("00700.HK");
        s->set_sign(sign);
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(requestId.toStdString());
        response->set_responsecode(code);
        response->mutable_payload()->PackFrom(map);
        QVNotification n;
        n.userInfo.insert(QStringLiteral("object"), QVariant::fromValue(QVPBResponsePtr(response)));
        header->pbSignGetCallback(n);
    };
    // Another owner's answer and a failed answer change nothing.
    answer(CommonTools::generalRequestID(), 0, "1");
    answer(CommonTools::generalRequestID(header.get()), 5, "1");
    EXPECT_FALSE(header->isAlreadyQueryWarngingSign());
    answer(CommonTools::generalRequestID(header.get()), 0, "1");
    EXPECT_TRUE(header->isAlreadyQueryWarngingSign());
    EXPECT_EQ(header->stockWarningImageName(), u"QVCommon_warn_set");
    EXPECT_EQ(header->stockWarningBtn()->text(), u"取消股票预警");
    answer(CommonTools::generalRequestID(header.get()), 0, "0");
    EXPECT_EQ(header->stockWarningImageName(), u"QVCommon_warn_nor");
    // Answered once: a push refresh does not ask again.
    const int asked = header->warningQueryCount();
    header->refreshData(header->stockEntity(), true, false);
    EXPECT_EQ(header->warningQueryCount(), asked);
}

TEST_F(StockHeader, PicturesInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinId);
        const QString skinName = skinId == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        struct Case {
            const char* change;
            const char* color;
            const char* name;
        };
        for (const Case& c : {Case{"2.4", "kTheme_main_rise", "rise"}, Case{"0", "kTheme_main_stop", "flat"}}) {
            auto header = QVStockInfoHeader::stockInfoHeaderView(true);
            header->resize(404, 85);
            header->show();
            auto m = model("00700.HK", "10000", 0, 0, "368.2", c.change);
            m->setTime(QStringLiteral("12-17 10:30:00"));
            header->refreshData(m, false, false);
            HqBasicDataVo answer;
            answer.set_securitycode("00700.HK");
            answer.set_marginfinance("40%");
            answer.set_emptyflag("Y");
            answer.set_huflag("Y");
            answer.set_shenflag("Y");
            answer.set_casflag("Y");
            header->chartDataHandlerDidRecvStockDetail(nullptr, answer);
            QTest::qWait(20);
            const QImage shot = qvtest::saveShot(*header, QStringLiteral("stock_header_%1_%2.png").arg(skinName, QString::fromLatin1(c.name)));
            EXPECT_TRUE(qvtest::hasColor(shot, header->lblPrice()->geometry(), skin(c.color), 60)) << c.name;
            EXPECT_TRUE(qvtest::hasColor(shot, header->lblZd()->geometry(), skin(c.color), 60)) << c.name;
            // The tags in their order, left to right, after the code and name.
            using H = QVStockInfoHeader;
            const QList<H::Tag> tags = header->visibleTags();
            ASSERT_EQ(tags, (QList<H::Tag>{H::FinanceTag, H::ShortSellTag, H::TongTag, H::JingTag}));
            int x = header->lblCodeName()->geometry().right();
            for (H::Tag t : tags) {
                EXPECT_GT(header->tagButton(t)->x(), x) << int(t);
                x = header->tagButton(t)->geometry().right();
            }
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The fast buy and sell buttons' titles read on their fills at 3:1 and more in both skins (white
// on the dark skin's light sell blue read 2.2:1), also after a skin switch; the fills stay the
// skin's strong buy and sell colours.
TEST_F(StockHeader, FastTradeTitlesReadOnTheirFillsInBothSkins)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    header->show();
    header->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        controltest::useSkin(skinId);
        QApplication::processEvents();
        for (auto [button, fill] : {std::pair{header->fastBuyBtn(), "kTheme_t_buy"}, std::pair{header->fastSellBtn(), "kTheme_t_sell"}}) {
            ASSERT_TRUE(button->isVisible());
            const QImage shot = qvtest::renderWidget(*button);
            const QRect inner = button->rect().adjusted(3, 2, -3, -2);
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(2, button->height() / 2), skin(fill), 10)) << fill << " in skin " << skinId;
            EXPECT_GE(qvtest::inkContrast(shot, inner), 3.0) << button->text().toStdString() << " in skin " << skinId;
        }
    }
}

// A long English name shows whole where the row holds it (in a smaller step of the font if need
// be), else cut after its last whole word with the whole name as the label's tip.
TEST_F(StockHeader, LongEnglishNamesAreWholeOrCutAtAWordWithATip)
{
    const QVStockList::StockMapPtr master = QVStockList::allStockDict();
    const qv::SecurityServices before = *qv::SecurityServices::current();
    qv::SecurityServices s = before;
    s.localizedType = [] { return 2; };
    qv::SecurityServices::install(s);
    struct Case {
        const char* english;
        int width; // the header's (404 on a 1366-pixel screen)
        bool whole;
    };
    const char* longest = "Caldra Devices International Holdings Group Incorporated Trust";
    // A first word too long to stand beside the code is cut inside, so the name never vanishes.
    const char* longWord = "Caldramotorsinternationalholdings Inc";
    // A warrant's name of figures: cut before a figure, never after one (a cut "2610…" reads as a
    // longer number cut short).
    const char* figures = "HSI CL 2610 26000 27000 28000 29000 30000 31000";
    for (const Case& c : {Case{"Caldra Devices Inc", 600, true}, Case{"Caldra Devices Holdings Inc", 404, false},
                          Case{longest, 404, false}, Case{longest, 700, false}, Case{longest, 1300, true},
                          Case{longWord, 404, false}, Case{figures, 404, false}, Case{figures, 400, false}, Case{figures, 500, false}}) {
        auto table = std::make_shared<QVStockList::StockMap>();
        auto entry = std::make_shared<QVSearchStockData>();
        entry->setSecurityCode(QStringLiteral("AAPL"));
        entry->setEnName(QString::fromLatin1(c.english));
        table->insert(QStringLiteral("AAPL"), entry);
        QVStockList::setAllStockDict(table);
        auto header = QVStockInfoHeader::stockInfoHeaderView(true);
        header->resize(c.width, 85);
        header->show();
        auto us = model("AAPL", "20000", 2, 0, "189.70", "0");
        us->setName(QStringLiteral("卡德拉"));
        header->refreshData(us, false, false);
        const QString full = QVStockInfoHeader::codeNameText(*us, true, 2, 0);
        QVLabel* label = header->lblCodeName();
        QTRY_VERIFY(label->width() > 100);
        const double painted = QFontMetricsF(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(painted, label->width()) << c.english << " at " << c.width;
        EXPECT_GE(qv::fontPixels(label->font()), 12) << c.english;
        for (QVTipsButton* tag : header->findChildren<QVTipsButton*>())
            if (tag->isVisible() && tag->y() < label->geometry().bottom() && tag->geometry().bottom() > label->y())
                EXPECT_TRUE(tag->x() >= label->geometry().right() || tag->geometry().right() <= label->x()) << c.english;
        if (c.whole) {
            EXPECT_EQ(label->text(), full) << c.english;
            EXPECT_TRUE(label->toolTip().isEmpty());
        } else {
            ASSERT_TRUE(label->text().endsWith(u'…')) << label->text().toStdString();
            const QString head = label->text().chopped(1);
            EXPECT_TRUE(full.startsWith(head)) << label->text().toStdString();
            EXPECT_GT(head.size(), QStringLiteral("AAPL ").size()) << "the name shows: " << label->text().toStdString();
            if (c.english != longWord) {
                EXPECT_TRUE(full.startsWith(head + u' ')) << "cut after a whole word: " << label->text().toStdString();
                EXPECT_FALSE(head.back().isDigit()) << "cut after a figure: " << label->text().toStdString();
            }
            EXPECT_EQ(label->toolTip(), full);
        }
    }
    qv::SecurityServices::install(before);
    QVStockList::setAllStockDict(master);
}

// The fast trade buttons hold their titles whole in every language ("Buy" and "Sell" in English,
// wider than the square a Chinese character takes), side by side without meeting, and the remark
// button keeps clear of them.
TEST_F(StockHeader, FastTradeTitlesAreWholeInEveryLanguage)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto header = QVStockInfoHeader::stockInfoHeaderView(true);
        header->resize(404, 85);
        header->show();
        header->refreshData(model("00700.HK", "10000", 0, 0, "368.2", "1"), false, false);
        QPushButton* buy = header->fastBuyBtn();
        QPushButton* sell = header->fastSellBtn();
        ASSERT_TRUE(buy->isVisible());
        for (QPushButton* b : {buy, sell}) {
            const int need = QFontMetrics(b->font()).horizontalAdvance(b->text());
            EXPECT_LE(need + 4, b->width()) << b->text().toStdString();
        }
        EXPECT_LE(buy->geometry().right(), sell->x() - 2);
        EXPECT_LE(header->stockRemarkBtn()->geometry().right(), buy->x());
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
