// The option screener page: the first start, picker choices filtering the chain and kept per
// account over a restart, the recent underlyings, the chain's expiry and strike-count reports,
// option plans saved and edited through a recording sender with answers posted as the socket
// posts them, reset and cancel, the fold button and the tool strip, the page in both skins, and
// the strategy centre hosting it on its US option tab.
#include "analysis/model/options/QVOptionChainTable.h"
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/options/screener/QVUsOptionStrategy.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "models/quote/StockDetailServices.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "strategy/centre/QVStrategyVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QMenu>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace optionscreenerpagetest {

using State = QVUsOptionScreenerState;

// Every expiry built here shares the same three constants, so two of them differ in nothing but
// their date. A test that needs another kind of expiry has to set those fields itself.
ExpireDateVO expiry(const char* date)
{
    ExpireDateVO e;
    e.set_expiredate(date);
    e.set_expirationtype("2");
    e.set_settlementdatetype("N");
    e.set_optioncategory("0");
    return e;
}

// Strikes 8 to 12 of the first of two expiries.
UsOptionChainBaseFrameVOV2 chainAnswer()
{
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice("10");
    // The first expiry is also copied into the current one, and the strike lines below carry its
    // date in their codes (270115). The second expiry is listed without strikes, so it can be
    // picked but shows no rows from this answer.
    const QList<ExpireDateVO> expiries{expiry("2027-01-15"), expiry("2027-01-22")};
    *a.mutable_currentexpiredate() = expiries[0];
    for (int i = 0; i < expiries.size(); ++i) {
        *a.add_expiredatelist() = expiries[i];
        // The two lists are filled in step, so entry i of one belongs to entry i of the other. The
        // values come from the index, 25 and 26, not from the dates, so no test should read a real
        // day count out of them.
        a.add_remaindayslist(i + 25);
    }
    for (int k = 8; k <= 12; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        // Both sides of a strike go into the same line, so filtering by call or put does not by
        // itself change which strikes exist.
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            // The strike enters the code multiplied by 1000: strike 8 gives BABA270115C8000 for
            // the call and BABA270115P8000 for the put. This keeps the ten codes distinct, and the
            // tests tell the side by the letter after the date.
            const QString code = QStringLiteral("BABA270115%1%2").arg(QLatin1String(call ? "C" : "P")).arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    return a;
}

// Each call makes a new model, so two models of the same code are different objects and a match
// between them has to rest on the code. Option contracts in these tests pass "20003" instead of
// the default type.
std::shared_ptr<QVStockModel> usModel(const QString& code, const QString& name, const QString& dataType = QStringLiteral("20000"))
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(code);
    m->setName(name);
    m->setDataType(dataType);
    return m;
}

// The strategy centre as the page sees it.
struct Centre : QVStrategyDelegate {
    QList<int> shown;
    // Each entry is the code and the name joined by a bar, so one comparison covers both.
    QStringList selected;
    QList<QPair<int, bool>> saved;
    QStringList editedDuringSave; // the page's edited plan id while it reports the save
    // The recorder stays alive while tests destroy and rebuild the page. The guarded pointer turns
    // null when its page goes, and the save callback tests it before use.
    QPointer<QVUsOptionStrategy> page;
    QStringList rightItems;
    void saveDataWithStrategyType(int type, const QVariantMap& extra) override
    {
        EXPECT_TRUE(extra.isEmpty());
        shown << type;
    }
    void tableViewSelectStockWithStock(const QVStockItem& stock, int type) override
    {
        EXPECT_EQ(type, 2);
        selected << stock.securityCode() + u'|' + stock.name();
    }
    void strategyVcSaveSuccessWithStrategyType(int type, bool isEdit) override
    {
        saved << qMakePair(type, isEdit);
        // The id is read inside the callback because the page forgets its edited plan once the
        // save is reported. A new plan, which has no edited plan behind it, adds an empty string,
        // so this list stays in step with the saved one.
        editedDuringSave << (page && page->currentEditModel() ? page->currentEditModel()->planID() : QString());
    }
    void listVcDidClickRightItem(const QVStockItem& item, int type) override
    {
        EXPECT_EQ(type, 2);
        rightItems << item.securityCode();
    }
};

// One recorded save. The request id is kept because it is the only thing that ties a later answer
// to this request; tests hand it to answer().
struct Sent {
    MemberStockPickPlanSetRequest request;
    QString requestID;
};

class OptionScreenerPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        // This comes before the removals so that they run under the account the tests use, and not
        // under whatever account an earlier test left behind.
        restart();
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
        for (quint64 side : {0u, 1u})
            QVPreferenceManager::removePreferenceValueByKey(QVOptionChainTable::preferenceKey(0, side));
    }
    void TearDown() override
    {
        // The page is destroyed before its record is removed, so nothing it stores on the way out
        // can reach the next test.
        page.reset();
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
    }
    // The program starts again: the preference store is read afresh from disk.
    static void restart()
    {
        // The account is set again after every reset. It is the same one each time, which is what
        // lets a page built after a restart find the record of the page before it.
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000209"); });
    }
    // Builds the page with its outside effects replaced by recorders, then shows it. The
    // assignment destroys a previous page only after the new one is constructed, so a test about a
    // restart resets the page first. Whatever the constructor loads is read before the hooks below
    // are set.
    QVUsOptionStrategy& make()
    {
        page = std::make_unique<QVUsOptionStrategy>();
        centre.page = page.get();
        page->setDelegate(&centre);
        // Saves stop here: the request is copied into the list and nothing leaves the process. The
        // page then waits until a test calls answer() with the recorded id.
        page->setPlanSender([this](const MemberStockPickPlanSetRequest& r, const QString& id) { sent << Sent{r, id}; });
        // The page and the chain have separate clocks, and both are fixed. 09:45 UTC on 21
        // December is still 21 December in New York, so the calculator's expected date is
        // 2026-12-21 whatever day the tests run.
        page->setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(9, 45), QTimeZone::utc()); });
        QVUsOptionChainModel& m = page->optionChainVc()->model();
        m.setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(15, 0), QTimeZone::utc()); });
        // A list request is recorded as the underlying's code, with a plus sign when it names an
        // expiry: "U9" is a first request, "U9+" one for a given date. The other two requests do
        // nothing, so chain data arrives only through feedChain().
        m.setRequests({[this](const QVStockItem& u, const ExpireDateVO* e) { listAsked << u.securityCode() + QLatin1String(e ? "+" : ""); },
                       [](const QString&) {}, [](const QString&, const QString&) {}});
        m.setMarketTests({[](int) { return false; }, [](qint64) { return false; }, [] { return false; }});
        QVUsOptionStrategy::Actions actions;
        actions.openStockPage = [this](const QVStockItem& s) { opened << s.securityCode(); };
        actions.openOptionAnalysis = [this](const QVStockItem& s) { analysed << s.securityCode(); };
        // The three calculator hooks share one flag: showing sets it, closing clears it, and
        // configuring leaves it alone. The page reads it back through isOptionCaculatorShown, so
        // the recorded words show whether it opened the calculator or updated an open one.
        actions.showOptionCaculator = [this](const QVStockItem& u, const QVStockItem& o, const QDateTime& t) {
            calculator << QStringLiteral("show %1 %2 %3").arg(u.securityCode(), o.securityCode(), t.date().toString(Qt::ISODate));
            calculatorShown = true;
        };
        actions.configOptionCaculator = [this](const QVStockItem& u, const QVStockItem& o, const QDateTime& t) {
            calculator << QStringLiteral("config %1 %2 %3").arg(u.securityCode(), o.securityCode(), t.date().toString(Qt::ISODate));
        };
        actions.isOptionCaculatorShown = [this] { return calculatorShown; };
        actions.closeOptionCaculator = [this] {
            calculator << QStringLiteral("close");
            calculatorShown = false;
        };
        page->setActions(actions);
        page->resize(1280, 600);
        // Showing the page already reports its tab to the centre, so the delegate and the hooks
        // have to be in place before this call. It also means every make() adds one entry to the
        // centre's shown list.
        page->show();
        return *page;
    }
    void feedChain(const QString& lastPrice = QStringLiteral("10"))
    {
        // The price goes in ahead of the list, so it is known when the strikes arrive. Both the
        // moneyness filter and the choice of the contract at the money depend on it.
        page->conditionVcDidPriceChanged(page->conditionVc(), lastPrice);
        page->optionChainVc()->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(), true);
    }
    // Gives the strikes left after filtering, in the order shown. It is empty both when no expiry
    // is selected and when no row passes the filter, so a test expecting an empty result should
    // check the selected date as well.
    QStringList shownStrikes() const
    {
        QStringList out;
        if (auto date = page->optionChainVc()->model().selDateModel())
            for (const auto& row : date->showArray)
                out << row->strikePrice;
        return out;
    }
    // Presses the real button, so the whole path from picker to page, chain and stored record
    // runs. The index is the button's position and also the value the page reports, with 0 for the
    // first option.
    void click(const QString& pickerID, int index) { page->conditionVc()->pickerView(pickerID)->buttonArr()[index]->click(); }
    std::set<int> shownIndex(const QString& pickerID) const { return page->conditionVc()->pickerView(pickerID)->selectIndexs(); }
    // A missing record comes back as an empty map here. To prove that nothing was written at all,
    // ask the stored value whether it is valid, as the first-start test does.
    QVariantMap storedRecord() const { return QVPreferenceManager::getPreferenceValueByKey(State::kPreferenceKey).toMap(); }
    void choose(const QString& code) { page->conditionVc()->stockItemChangedWithSearchItem(usModel(code, code + QStringLiteral(" Corp"))); }
    static QStringList codes(const QVStockModel::ModelList& list)
    {
        QStringList out;
        for (const auto& m : list)
            out << m->securityCode();
        return out;
    }
    // Posts an answer holding only a request id and a result code, where 0 means success. It goes
    // out on the shared notification for 145 and not to one receiver, so the page has to recognise
    // its own id. The checks that follow each call rely on the answer being handled before this
    // returns.
    void answer(const QString& requestID, int code)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(requestID.toStdString());
        r->set_responsecode(code);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 145), QVariant::fromValue(QVPBResponsePtr(r)));
    }

    // Declared ahead of the recorders, the page would be destroyed after them if left to the
    // destructor. TearDown resets it first, which keeps it from outliving its delegate and the
    // lists its hooks write to.
    std::unique_ptr<QVUsOptionStrategy> page;
    Centre centre;
    QList<Sent> sent;
    QStringList listAsked, opened, analysed, calculator;
    bool calculatorShown = false;
};

// With no stored record the page falls back to BABA. The stock's type and name come from the data
// centre when it holds BABA, otherwise the type is "20000" and the name is empty. The unknown pass
// has to run first, because the stock set for the second stays in the data centre until the next
// SetUp.
TEST_F(OptionScreenerPage, FirstStartShowsBabaInTagModeAndWritesNothing)
{
    for (bool known : {false, true}) {
        SCOPED_TRACE(known ? "in the security master" : "unknown to the master");
        if (known)
            QVDataCenter::shareInstance().setStock(usModel("BABA", "Alibaba Group", "20001"), QStringLiteral("BABA"));
        QVUsOptionStrategy& p = make();
        ASSERT_TRUE(p.searchSelectItem());
        EXPECT_EQ(p.searchSelectItem()->securityCode(), u"BABA");
        EXPECT_EQ(p.searchSelectItem()->dataType(), known ? u"20001" : u"20000");
        EXPECT_EQ(p.searchSelectItem()->name(), known ? u"Alibaba Group" : u"");
        ASSERT_TRUE(p.conditionVc()->currentStock());
        EXPECT_EQ(p.conditionVc()->currentStock()->securityCode(), u"BABA");
        ASSERT_TRUE(p.optionChainVc()->model().selectItem());
        EXPECT_EQ(p.optionChainVc()->model().selectItem()->securityCode(), u"BABA");
        EXPECT_EQ(p.listType(), 0u);
        EXPECT_EQ(p.callOrPutType(), 0u);
        EXPECT_EQ(p.priceType(), 0u);
        for (const char* id : {"kModeTypeKey", "kTypeKey", "kPriceTypeKey"})
            EXPECT_EQ(shownIndex(id), std::set<int>{0}) << id;
        EXPECT_TRUE(p.conditionVc()->stockSearchVc()->dropShowStocks().isEmpty());
        EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(State::kPreferenceKey).isValid());
        EXPECT_EQ(centre.shown, QList<int>{2}); // shown once; no option selected yet
        EXPECT_TRUE(centre.selected.isEmpty());
        // The recorder lives through both passes, so without this the second would count the first
        // page's report too.
        centre.shown.clear();
    }
}

// Follows a choice through its four places: the picker's marked button, the page, the chain and
// the stored record. The second half rebuilds the page to show that the record alone restores the
// other three.
TEST_F(OptionScreenerPage, PickerChoicesFilterTheChainAndSurviveARestart)
{
    make();
    feedChain();
    ASSERT_EQ(shownStrikes(), (QStringList{"8", "9", "10", "11", "12"}));
    // One side and one moneyness at a last price of 10 (a call is in the money at or below it,
    // a put above it).
    struct Case {
        int type, price;
        QStringList strikes;
        const char* typeText;
        const char* priceText;
    };
    // Strike 10 at a price of 10 is the boundary: it counts as in the money for a call and out of
    // the money for a put, so it moves between the lists when the side changes. The last case has
    // no side, so moneyness removes nothing and all five strikes stay, yet the price choice is
    // still stored.
    const Case cases[] = {
        {1, 1, {"8", "9", "10"}, "kCallTypeKey", "kPriceInTypeKey"},
        {1, 2, {"11", "12"}, "kCallTypeKey", "kPriceOutTypeKey"},
        {2, 1, {"11", "12"}, "kPutTypeKey", "kPriceInTypeKey"},
        {2, 2, {"8", "9", "10"}, "kPutTypeKey", "kPriceOutTypeKey"},
        {0, 2, {"8", "9", "10", "11", "12"}, "", "kPriceOutTypeKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 price %2").arg(c.type).arg(c.price).toStdString());
        click(State::kTypeKey, c.type);
        click(State::kPriceTypeKey, c.price);
        EXPECT_EQ(page->optionChainVc()->callOrPutType(), quint64(c.type));
        EXPECT_EQ(page->optionChainVc()->priceType(), quint64(c.price));
        EXPECT_EQ(shownStrikes(), c.strikes);
        // The record keeps key names instead of button positions, so both forms of the choice are
        // compared.
        const QVariantMap record = storedRecord();
        EXPECT_EQ(record.value(State::kTypeKey).toString(), QString::fromLatin1(c.typeText));
        EXPECT_EQ(record.value(State::kPriceTypeKey).toString(), QString::fromLatin1(c.priceText));
    }
    // None of these three is a first option, so a page that came up with its defaults after the
    // restart would fail every check below.
    click(State::kModeTypeKey, 1);
    click(State::kTypeKey, 2);
    click(State::kPriceTypeKey, 1);
    EXPECT_EQ(page->optionChainVc()->listType(), 1u);
    EXPECT_EQ(storedRecord().value(State::kModeTypeKey).toString(), u"kModeListKey");

    // The old page goes before the store is reread, leaving the disk as the only way for the
    // choices to reach the new page.
    page.reset();
    restart();
    QVUsOptionStrategy& again = make();
    EXPECT_EQ(again.listType(), 1u);
    EXPECT_EQ(again.callOrPutType(), 2u);
    EXPECT_EQ(again.priceType(), 1u);
    EXPECT_EQ(again.optionChainVc()->listType(), 1u);
    EXPECT_EQ(again.optionChainVc()->callOrPutType(), 2u);
    EXPECT_EQ(again.optionChainVc()->priceType(), 1u);
    EXPECT_EQ(shownIndex(State::kModeTypeKey), std::set<int>{1});
    EXPECT_EQ(shownIndex(State::kTypeKey), std::set<int>{2});
    EXPECT_EQ(shownIndex(State::kPriceTypeKey), std::set<int>{1});

    // "全部" is kept as the empty text and reads back as all.
    click(State::kTypeKey, 0);
    // Compared as a variant on purpose: a missing key would also turn into an empty string through
    // toString(), while here it differs from a stored empty text.
    EXPECT_EQ(storedRecord().value(State::kTypeKey), QVariant(QStringLiteral("")));
    page.reset();
    restart();
    make();
    EXPECT_EQ(page->callOrPutType(), 0u);
    EXPECT_EQ(shownIndex(State::kTypeKey), std::set<int>{0});
}

TEST_F(OptionScreenerPage, RecentUnderlyingsAndTheCurrentOneChosenAgain)
{
    make();
    feedChain();
    ASSERT_FALSE(page->optionChainVc()->model().expireDateArr().isEmpty());
    // The current underlying again: neither the history nor the chain changes.
    const int asked = int(listAsked.size());
    choose(QStringLiteral("BABA"));
    EXPECT_EQ(listAsked.size(), asked);
    EXPECT_FALSE(page->optionChainVc()->model().expireDateArr().isEmpty());
    // BABA is the fallback underlying and choosing it again is no change, so it does not enter the
    // history.
    EXPECT_TRUE(page->state().historyItems().isEmpty());

    for (int i = 1; i <= 9; ++i)
        choose(QStringLiteral("U%1").arg(i));
    // Nine choices leave eight entries, newest first: U9 enters at the front and U1 drops off the
    // end.
    const QStringList nine{"U9", "U8", "U7", "U6", "U5", "U4", "U3", "U2"};
    EXPECT_EQ(codes(page->conditionVc()->stockSearchVc()->dropShowStocks()), nine);
    EXPECT_EQ(page->optionChainVc()->model().selectItem()->securityCode(), u"U9");
    EXPECT_TRUE(page->optionChainVc()->model().expireDateArr().isEmpty()); // the new underlying's chain is loading
    // No plus sign: the new underlying is asked for without an expiry, since the old chain's dates
    // do not apply to it.
    EXPECT_EQ(listAsked.last(), u"U9");
    // The one at index 3 again swaps with the first.
    choose(QStringLiteral("U6"));
    // Choosing a known entry exchanges two places and does not shift the rest. U9, U8, U7, U6
    // becomes U6, U8, U7, U9; moving U6 to the front would have given U6, U9, U8, U7.
    const QStringList swapped{"U6", "U8", "U7", "U9", "U5", "U4", "U3", "U2"};
    EXPECT_EQ(codes(page->conditionVc()->stockSearchVc()->dropShowStocks()), swapped);
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"U6");

    // After a restart the first one is the underlying again and the drop list is the same.
    page.reset();
    restart();
    make();
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"U6");
    EXPECT_EQ(page->searchSelectItem()->name(), u"U6 Corp");
    EXPECT_EQ(page->optionChainVc()->model().selectItem()->securityCode(), u"U6");
    EXPECT_EQ(codes(page->conditionVc()->stockSearchVc()->dropShowStocks()), swapped);
}

TEST_F(OptionScreenerPage, ExpiryAndStrikeCountAreKeptForTheShownUnderlyingOnly)
{
    make();
    feedChain();
    QVUsOptionChainModel& chain = page->optionChainVc()->model();
    page->optionChainVcDidSelectExpireDate(&chain, QStringLiteral("2027-01-22"));
    page->optionChainVcDidSelectExpireDate(&chain, QString()); // nothing to keep
    // This goes through the chain itself, so the chain's own report to the page is covered too,
    // unlike the two direct calls above.
    chain.selectStrikeCount(QVOptionsStrikeCountModel(QStringLiteral("8"), QVOptionsStrikeCountModel::kStrikeCountId8, 8));
    EXPECT_EQ(storedRecord().value(State::kDueDateKey).toString(), u"2027-01-22");
    EXPECT_EQ(storedRecord().value(State::kStrikeCountKey).toString(), u"8");

    // A chain of another underlying reports nothing the page keeps.
    QVUsOptionChainModel other;
    // A chain built by hand has none of make()'s hooks. These empty ones are set before the
    // underlying, so selecting TSLA asks for nothing.
    other.setRequests({[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {}, [](const QString&, const QString&) {}});
    other.setSelectItem(*usModel("TSLA", "Tesla"));
    // The page compares the reporting chain's underlying with its own. TSLA is not BABA, so
    // neither the date nor the count of 16 replaces what is stored.
    page->optionChainVcDidSelectExpireDate(&other, QStringLiteral("2027-02-19"));
    page->optionChainVcDidSelectStrikeCount(&other, 16);
    EXPECT_EQ(storedRecord().value(State::kDueDateKey).toString(), u"2027-01-22");
    EXPECT_EQ(storedRecord().value(State::kStrikeCountKey).toString(), u"8");

    page.reset();
    restart();
    make();
    // No answer has been fed to this page, so the expiry is only remembered as the one to pick.
    // The strike count needs no chain and is already resolved to its model.
    EXPECT_EQ(page->optionChainVc()->model().saveExpireDate(), u"2027-01-22");
    EXPECT_EQ(page->optionChainVc()->model().saveStrikeCount(), u"8");
    ASSERT_TRUE(page->optionChainVc()->model().countModel());
    EXPECT_EQ(page->optionChainVc()->model().countModel()->count, 8);
}

TEST_F(OptionScreenerPage, PlansAreSavedAndEditedThroughTheSender)
{
    // A plan names its underlying by code and the page looks that code up in the data centre, so
    // AAPL has to be there before the plan is opened.
    QVDataCenter::shareInstance().setStock(usModel("AAPL", "Apple Inc"), QStringLiteral("AAPL"));
    make();
    click(State::kTypeKey, 1);
    QVStrategySaveView* bar = page->saveView();
    // Save with no name opens the bar for typing; nothing is sent.
    bar->savaBtnClick();
    // The bar is 76 high while it asks for a name and 51 when closed; the tests use the height to
    // tell the two states apart.
    EXPECT_EQ(page->saveBgViewHeight(), 76);
    EXPECT_TRUE(sent.isEmpty());
    QTest::keyClicks(bar->saveTextField(), QStringLiteral("Baba calls"));
    bar->savaBtnClick();
    ASSERT_EQ(sent.size(), 1);
    const MemberStockPickPlanSetRequest& fresh = sent[0].request;
    // An empty id asks for a new plan. An edited plan sends its own id instead, as "77" does
    // further down.
    EXPECT_TRUE(fresh.id().empty());
    EXPECT_EQ(fresh.name(), "Baba calls");
    // Option plans have pick type 8 in requests and in the plan list, while the same screen is tab
    // type 2 towards the centre. The two numbers are not interchangeable.
    EXPECT_EQ(fresh.picktype(), "8");
    const QJsonObject dict = QJsonDocument::fromJson(QByteArray::fromStdString(fresh.pickindexinfo())).object();
    EXPECT_EQ(dict.value(u"ZG").toString(), u"BABA");
    EXPECT_EQ(dict.value(u"callType").toString(), u"1");
    EXPECT_EQ(dict.value(u"usListType").toString(), u"0");
    EXPECT_EQ(dict.size(), 7);
    // Another requester's answer and a failed answer change nothing.
    answer(QStringLiteral("someone-else-1"), 0);
    answer(sent[0].requestID, 7);
    EXPECT_TRUE(centre.saved.isEmpty());
    EXPECT_EQ(page->saveBgViewHeight(), 76);
    // The same id is answered a second time and now succeeds, so a refusal must leave the request
    // pending with the bar open and the typed name kept.
    answer(sent[0].requestID, 0);
    EXPECT_EQ(centre.saved, (QList<QPair<int, bool>>{{2, false}}));
    EXPECT_EQ(page->saveBgViewHeight(), 51);
    EXPECT_FALSE(bar->isNaming());

    // A saved plan opened for editing: its conditions and underlying, the bar on its name; the
    // stored record stays as it was.
    const QVariantMap recordBefore = storedRecord();
    QVStrataryMyPlanModel plan = QVStrataryMyPlanModel::fromRecord(
        {{"id", "77"}, {"name", "Apple puts"}, {"pickType", "8"},
         {"pickIndexInfo", R"({"ZG":"AAPL","ZGNAME":"Apple Inc","usListType":"1","callType":"2","usOptionDQR":"2027-01-22","priceType":"1","strikeCount":"16"})"}});
    // Leaves the bar open with text in it, the harder starting point for an edit: the plan's name
    // has to replace this text, and a plain save click in this state would send a request.
    bar->savaBtnClick();
    QTest::keyClicks(bar->saveTextField(), QStringLiteral("half typed"));
    page->editOptionConditionWithModel(plan);
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"AAPL");
    EXPECT_EQ(page->conditionVc()->currentStock()->securityCode(), u"AAPL");
    EXPECT_EQ(page->optionChainVc()->model().selectItem()->securityCode(), u"AAPL");
    EXPECT_EQ(page->optionChainVc()->listType(), 1u);
    EXPECT_EQ(page->optionChainVc()->callOrPutType(), 2u);
    EXPECT_EQ(page->optionChainVc()->priceType(), 1u);
    EXPECT_EQ(page->optionChainVc()->model().saveExpireDate(), u"2027-01-22");
    EXPECT_EQ(page->optionChainVc()->model().saveStrikeCount(), u"16");
    EXPECT_EQ(shownIndex(State::kTypeKey), std::set<int>{2});
    EXPECT_TRUE(bar->isNaming());
    EXPECT_EQ(page->saveBgViewHeight(), 76);
    EXPECT_EQ(bar->saveTextField()->text(), u"Apple puts");
    EXPECT_EQ(sent.size(), 1); // opening the bar sends nothing
    // Loading a plan changes the page, the chain and the pickers, but unlike a click it does not
    // store the choices. The account's own settings therefore survive looking at a plan, and its
    // underlying stays out of the recent list.
    EXPECT_EQ(storedRecord(), recordBefore);
    EXPECT_TRUE(page->state().historyItems().isEmpty());

    // One click is enough here, because the bar is already open and filled with the plan's name.
    bar->savaBtnClick();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].request.id(), "77");
    EXPECT_EQ(sent[1].request.picktype(), "8");
    const QJsonObject edited = QJsonDocument::fromJson(QByteArray::fromStdString(sent[1].request.pickindexinfo())).object();
    EXPECT_EQ(edited.value(u"ZG").toString(), u"AAPL");
    EXPECT_EQ(edited.value(u"callType").toString(), u"2");
    answer(sent[1].requestID, 3); // refused: still editing
    EXPECT_TRUE(page->currentEditModel());
    answer(sent[1].requestID, 0);
    EXPECT_EQ(centre.saved.last(), qMakePair(2, true));
    EXPECT_EQ(centre.editedDuringSave.last(), u"77"); // read by the centre before it is cleared
    EXPECT_FALSE(page->currentEditModel());

    // A plan whose underlying the master does not hold: sent without "ZG" and "ZGNAME".
    page->editOptionConditionWithModel(QVStrataryMyPlanModel::fromRecord(
        {{"id", "78"}, {"name", "Gone"}, {"pickType", "8"}, {"pickIndexInfo", R"({"ZG":"ZZZZ","callType":"1"})"}}));
    // An unknown code leaves the page with no underlying at all; it neither keeps AAPL nor falls
    // back to BABA. Code that reads searchSelectItem() after a plan is opened has to allow for
    // null.
    EXPECT_FALSE(page->searchSelectItem());
    bar->savaBtnClick();
    ASSERT_EQ(sent.size(), 3);
    const QJsonObject gone = QJsonDocument::fromJson(QByteArray::fromStdString(sent[2].request.pickindexinfo())).object();
    EXPECT_FALSE(gone.contains(u"ZG"));
    EXPECT_FALSE(gone.contains(u"ZGNAME"));
    EXPECT_EQ(sent[2].request.id(), "78");
}

TEST_F(OptionScreenerPage, ResetReturnsToTheFirstOptionsAndCancelForgetsTheEditedPlan)
{
    make();
    click(State::kModeTypeKey, 1);
    click(State::kTypeKey, 2);
    click(State::kPriceTypeKey, 1);
    page->optionChainVc()->model().selectStrikeCount(
        QVOptionsStrikeCountModel(QStringLiteral("8"), QVOptionsStrikeCountModel::kStrikeCountId8, 8));
    // The flag separates the bar's two buttons: true resets the conditions, false is cancel.
    page->resetBtnClickWithSaveView(page->saveView(), true);
    EXPECT_EQ(page->listType(), 0u);
    EXPECT_EQ(page->callOrPutType(), 0u);
    EXPECT_EQ(page->priceType(), 0u);
    EXPECT_EQ(page->optionChainVc()->listType(), 0u);
    EXPECT_EQ(page->optionChainVc()->priceType(), 0u);
    const QVariantMap record = storedRecord();
    // The mode's first option has a key name of its own, whereas the first option of the other two
    // pickers is stored as empty text.
    EXPECT_EQ(record.value(State::kModeTypeKey).toString(), u"kModeTagKey");
    EXPECT_EQ(record.value(State::kTypeKey), QVariant(QStringLiteral("")));
    EXPECT_EQ(record.value(State::kPriceTypeKey), QVariant(QStringLiteral("")));
    ASSERT_TRUE(page->optionChainVc()->model().countModel());
    EXPECT_EQ(page->optionChainVc()->model().countModel()->count, 4); // the chain's own reset

    // Cancel only closes the bar and forgets the plan.
    page->editOptionConditionWithModel(QVStrataryMyPlanModel::fromRecord(
        {{"id", "80"}, {"name", "Puts"}, {"pickType", "8"}, {"pickIndexInfo", R"({"callType":"2"})"}}));
    // An empty name sends nothing and leaves the bar at its naming height, so the drop to 51 below
    // is the work of cancel.
    page->saveBtnClickWithSaveView(page->saveView(), QString());
    EXPECT_EQ(page->saveBgViewHeight(), 76);
    page->resetBtnClickWithSaveView(page->saveView(), false);
    EXPECT_EQ(page->saveBgViewHeight(), 51);
    EXPECT_FALSE(page->currentEditModel());
    // The plan's put choice stays in force: cancel does not bring back the conditions from before
    // the edit.
    EXPECT_EQ(page->callOrPutType(), 2u);
}

TEST_F(OptionScreenerPage, FoldButtonToolStripAndTheSelectedOption)
{
    make();
    // The fold button collapses and restores the left column.
    page->foldBtnClick();
    EXPECT_EQ(page->leftViewWidth(), 0);
    // Visibility is asked relative to the page, so the result does not depend on whether the
    // window system has the page on screen.
    EXPECT_FALSE(page->conditionVc()->isVisibleTo(page.get()));
    EXPECT_EQ(page->foldBtn()->text(), QVLocalizedString("展开左侧"));
    EXPECT_EQ(page->foldBtn()->imageName(), u"QVStock_rightShrink");
    // The chain moves to the left edge, so folding gives the column's width to the chain instead
    // of leaving a gap.
    EXPECT_EQ(page->optionChainVc()->x(), 0);
    page->foldBtnClick();
    EXPECT_EQ(page->leftViewWidth(), 282);
    EXPECT_TRUE(page->conditionVc()->isVisibleTo(page.get()));
    EXPECT_EQ(page->foldBtn()->text(), QVLocalizedString("收起左侧"));
    EXPECT_EQ(page->foldBtn()->imageName(), u"QVStock_leftShrink");

    // The calculator without a chosen option opens on the underlying, on the Eastern date.
    page->caculatorBtnClickEvent();
    // The two spaces surround an empty option code, since no contract has been chosen yet.
    EXPECT_EQ(calculator, QStringList{"show BABA  2026-12-21"});
    // The chain's answer selects the contract at the money, which the centre is shown.
    feedChain();
    ASSERT_TRUE(page->selOptionModel());
    const QString atTheMoney = page->selOptionModel()->stockModel->securityCode();
    EXPECT_TRUE(atTheMoney.startsWith(u"BABA270115C")) << atTheMoney.toStdString();
    ASSERT_FALSE(centre.selected.isEmpty());
    EXPECT_TRUE(centre.selected.last().startsWith(atTheMoney + u'|'));
    // The calculator was opened just above, so the new selection updates it with "config" instead
    // of opening it again.
    EXPECT_EQ(calculator.last(), QStringLiteral("config BABA %1 2026-12-21").arg(atTheMoney));
    centre.selected.clear();
    // A chosen option: its name without underscores, the centre told, the open calculator set.
    auto leg = std::make_shared<QVOptionsModel>();
    // The underscores are in the name only. The centre receives the name with spaces, while the
    // code passes through unchanged.
    leg->stockModel = usModel("BABA270115C11000", "BABA_270115_C_11", "20003");
    page->optionTableVcSelectChangeWithOptionStock(leg);
    EXPECT_EQ(page->selOptionModel(), leg);
    EXPECT_EQ(centre.selected, QStringList{"BABA270115C11000|BABA 270115 C 11"});
    EXPECT_EQ(calculator.last(), u"config BABA BABA270115C11000 2026-12-21");
    page->caculatorBtnClickEvent();
    EXPECT_EQ(calculator.last(), u"show BABA BABA270115C11000 2026-12-21");
    page->goOptionAnalyAction();
    // The analysis opens on the underlying even though a contract is chosen; the double click
    // below opens the contract itself.
    EXPECT_EQ(analysed, QStringList{"BABA"});
    page->optionChainVc()->doubleClickRowBlock(leg->stockModel);
    EXPECT_EQ(opened, QStringList{"BABA270115C11000"});
    page->listVcDidClickRightItem(QStringLiteral("交易"));
    EXPECT_EQ(centre.rightItems, QStringList{"BABA270115C11000"});

    // Hidden: the calculator closes; shown again: the tab is recorded and the option reported.
    page->hide();
    EXPECT_EQ(calculator.last(), u"close");
    centre.shown.clear();
    page->show();
    EXPECT_EQ(centre.shown, QList<int>{2});
    // The first entry came from choosing the contract and the second from showing the page again,
    // so the choice survives being hidden.
    EXPECT_EQ(centre.selected.size(), 2);
    // A new underlying from the search box forgets the chosen option.
    choose(QStringLiteral("NVDA"));
    // Keeping it would pair NVDA with a BABA contract in the calculator and in the centre.
    EXPECT_FALSE(page->selOptionModel());
}

TEST_F(OptionScreenerPage, DrawnInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // The skin manager is shared by the whole process, so the current skin is remembered and put
    // back at the end.
    const int keep = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        make();
        feedChain();
        // The picture is taken only once the window is exposed, when its layout and first painting
        // can be relied on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("option-screener-page-skin%1.png").arg(id));
        // The expected colours are looked up after the switch, so each pass compares the picture
        // with its own skin.
        const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
        const QColor line = skin.colorForName(QStringLiteral("kTheme_l_main"));
        // The points follow the layout: x 270 lies inside the 282 wide column, x 282 is the
        // separator, and the right part begins at 283. That is also why the button's geometry is
        // shifted by 283 before it is looked for in the picture.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(270, 300), bg, 8)); // the left column
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(282, 300), line, 8)); // its separator
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(600, QVUsOptionStrategy::kToolsHeight), line, 8)); // under the tool strip
        EXPECT_TRUE(qvtest::hasColor(shot, page->optionsAnalyBtn()->geometry().translated(283, 0),
                                     skin.colorForName(QStringLiteral("kTheme_t_link")), 40));
        page.reset();
    }
    skin.switchThemeStyleByID(keep);
}

// Opens the way to the option tab for a real strategy centre. The entitlement hook and the user's
// white list are global, so both are changed in SetUp and put back in TearDown.
class OptionScreenerHost : public OptionScreenerPage {
protected:
    void SetUp() override
    {
        OptionScreenerPage::SetUp();
        keep = qv::entitlementServices().configSwitch;
        qv::entitlementServices().configSwitch = [](const QString&) { return 2; }; // the white list decides
        QVWhiteList& wl = UserModel::currentUser().whiteList();
        wl.supportStockpickerFlag = true;
        wl.inInnerWhiteList = true;
    }
    void TearDown() override
    {
        // The centre goes first, while the entitlements it was built under still hold and before
        // the base class clears the stored record.
        host.reset();
        qv::entitlementServices().configSwitch = keep;
        QVWhiteList& wl = UserModel::currentUser().whiteList();
        wl.supportStockpickerFlag = false;
        wl.inInnerWhiteList = false;
        OptionScreenerPage::TearDown();
    }
    std::function<int(const QString&)> keep;
    std::unique_ptr<QVStrategyVC> host;
};

TEST_F(OptionScreenerHost, TheCentresOptionTabIsTheScreener)
{
    QVDataCenter::shareInstance().setStock(usModel("AAPL", "Apple Inc"), QStringLiteral("AAPL"));
    host = std::make_unique<QVStrategyVC>();
    host->resize(1500, 700);
    host->show();
    // The tab is offered only if the entitlements set in SetUp took effect, and the jump below
    // depends on it.
    ASSERT_TRUE(host->menuTypes().contains(2));
    host->jumpToUsOptionWithStock(*usModel("AAPL", "Apple Inc"), QStringLiteral("2027-01-22"));
    EXPECT_EQ(host->currentTabType(), 2);
    auto* screener = qobject_cast<QVUsOptionStrategy*>(host->currentScreen());
    ASSERT_NE(screener, nullptr);
    EXPECT_TRUE(screener->isVisible());
    // The cast yields the address of the delegate part of the centre, which can differ from the
    // address of the whole object; comparing without it would mix two pointer types.
    EXPECT_EQ(screener->delegate(), static_cast<QVStrategyDelegate*>(host.get()));
    EXPECT_EQ(screener->searchSelectItem()->securityCode(), u"AAPL");
    EXPECT_EQ(screener->optionChainVc()->model().externalDateStr(), u"2027-01-22");
    // In the program the stock page and the option analysis are the shell's hooks.
    qv::StockDetailServices& services = qv::StockDetailServices::current();
    // The centre built this screener itself, so the recording actions of make() are not installed
    // and the calls go to these services. They are replaced after the screener exists, so it has
    // to look them up at the time of the call.
    services.openOptionAnalysis = [this](const QVStockItem& s) { analysed << s.securityCode(); };
    services.openStockPage = [this](const QVStockItem& s) { opened << s.securityCode(); };
    screener->goOptionAnalyAction();
    screener->optionChainVc()->doubleClickRowBlock(usModel("AAPL270115C00200000", "AAPL 270115 C 200", "20003"));
    // The hooks capture this fixture, so they are removed as soon as the two calls are done,
    // before any check can end the test.
    qv::StockDetailServices::resetForTesting();
    EXPECT_EQ(analysed, QStringList{"AAPL"});
    EXPECT_EQ(opened, QStringList{"AAPL270115C00200000"});

    // Editing an option plan of the plan list opens it here; its save selects it in the list.
    host->myStrategyVcEditeBtnClickEventWithStrategyType(
        8, QVStrataryMyPlanModel::fromRecord({{"id", "91"}, {"name", "Apple"}, {"pickType", "8"},
                                              {"pickIndexInfo", R"({"ZG":"AAPL","callType":"1"})"}}));
    // The plan list passes pick type 8, and the centre has to turn that into its tab 2 and hand
    // the plan to the screener already there.
    ASSERT_TRUE(screener->currentEditModel());
    EXPECT_EQ(screener->currentEditModel()->planID(), u"91");
    EXPECT_EQ(screener->callOrPutType(), 1u);
    // This screener still has its default sender, so the recorder is installed before the click;
    // otherwise the save would not reach the list and there would be no id to answer.
    screener->setPlanSender([this](const MemberStockPickPlanSetRequest& r, const QString& id) { sent << Sent{r, id}; });
    screener->saveView()->savaBtnClick();
    ASSERT_EQ(sent.size(), 1);
    answer(sent[0].requestID, 0);
    EXPECT_EQ(host->currentTabType(), 3);
    // The centre learns the id by reading the screener's edited plan during the save callback.
    // Clearing the plan any earlier would leave it with nothing to select.
    EXPECT_EQ(host->myStrategyVc()->editModelID(), u"91");
    EXPECT_FALSE(screener->currentEditModel());
}

} // namespace optionscreenerpagetest
