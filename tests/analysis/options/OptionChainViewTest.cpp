// The option chain view: the T layout and the one-side layouts (areas, captions, the one vertical
// scroll bar, the mirrored put columns), the strike-count selector and its drop panel, the
// expiry section header, the strike cell's pick marks and the cell colours in both skins, the row
// menu per host, leg picks in the combination builder with the four-leg limit, the three tables
// scrolled together, and the quote-page tab's underlying, buttons and expiry; then the tab over
// the local back end with its request budget.
#include "analysis/model/options/QVOptionChainTable.h"
#include "analysis/options/chain/QVFastUSOptionsVC.h"
#include "analysis/options/chain/QVOptionsSectionView.h"
#include "analysis/options/chain/QVOptionsStrikeSelectView.h"
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScroller.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableRowView.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace optionchainview {

ExpireDateVO expiry(const char* date, const char* type = "2")
{
    ExpireDateVO e;
    e.set_expiredate(date);
    e.set_expirationtype(type);
    e.set_settlementdatetype("N");
    e.set_optioncategory("0");
    return e;
}

// Strikes 8..12 of one expiry; bids and asks set so the cells show prices.
UsOptionChainBaseFrameVOV2 chainAnswer(const QList<ExpireDateVO>& expiries, int current)
{
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice("10");
    *a.mutable_currentexpiredate() = expiries[current];
    for (int i = 0; i < expiries.size(); ++i) {
        *a.add_expiredatelist() = expiries[i];
        a.add_remaindayslist(i + 3);
    }
    for (int k = 8; k <= 12; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("TEST270115%1%2").arg(call ? u'C' : u'P').arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    return a;
}

struct Host : QVUsOptionChainVcDelegate {
    QList<std::optional<QList<std::shared_ptr<QVOptionsModel>>>> picks;
    QList<bool> refused;
    QStringList menuItems;
    int more = 0, analyze = 0;
    void optionChainVcDidSelectOptionsToCaculate(QObject*, const std::optional<QList<std::shared_ptr<QVOptionsModel>>>& legs,
                                                 bool over) override
    {
        picks << legs;
        refused << over;
    }
    void listVcDidClickRightItem(const QString& title) override { menuItems << title; }
    void optionChainVcMoreBtnClick(QObject*) override { ++more; }
    void optionChainVcAnalyzeBtnClick(QObject*) override { ++analyze; }
};

class OptionChainView : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000072"); });
        for (quint64 side : {0u, 1u})
            for (quint64 source : {2u, 3u})
                QVPreferenceManager::removePreferenceValueByKey(QVOptionChainTable::preferenceKey(source, side));
    }
    std::unique_ptr<QVUsOptionChainVc> make(quint64 source)
    {
        std::unique_ptr<QVUsOptionChainVc> chain(QVUsOptionChainVc::chainVcWithSource(source));
        chain->setDelegate(&host);
        QVUsOptionChainModel& m = chain->model();
        m.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc()); });
        m.setRequests({[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {},
                       [](const QString&, const QString&) {}});
        m.setMarketTests({[](int) { return false; }, [](qint64) { return false; }, [] { return false; }});
        chain->resize(1200, 500);
        chain->show();
        QVStockItem underlying = QVStockItem::itemWithCode(QStringLiteral("TEST"), QStringLiteral("Test"), QStringLiteral("20000"));
        chain->setSelectItem(underlying);
        m.strategyReqDidRecvOptionList(nullptr, chainAnswer(kExpiries, 0), true);
        return chain;
    }
    const QList<ExpireDateVO> kExpiries = {expiry("2027-01-15", "1"), expiry("2027-01-22")};
    Host host;
};

QStringList columnIds(QVSectionTableView* t)
{
    QStringList out;
    for (const auto& c : t->tableColumns())
        out << c->identifier();
    return out;
}

int columnOf(QVSectionTableView* t, const char* id)
{
    const QStringList ids = columnIds(t);
    return int(ids.indexOf(QString::fromLatin1(id)));
}

// How far a side is scrolled away from the strike column: the calls from their right end, the
// puts from their left one.
int fromStrike(QVSectionTableView* t, bool call)
{
    const int end = int(t->contentSize().width()) - t->contentScrollView()->width();
    return call ? end - t->contentOffset().x() : t->contentOffset().x();
}

} // namespace optionchainview

using namespace optionchainview;

TEST_F(OptionChainView, TLayoutAndOneSideLayouts)
{
    auto chain = make(2);
    // The quote-page tab: tags and buttons, no strike-count selector.
    EXPECT_EQ(chain->tagBgView()->height(), QVUsOptionChainVc::kTagBarHeight);
    EXPECT_TRUE(chain->moreBtn()->isVisibleTo(chain.get()));
    EXPECT_FALSE(chain->strikeSelView()->isVisibleTo(chain.get()));
    QWidget* strikeArea = chain->strikeTableView()->parentWidget();
    EXPECT_EQ(strikeArea->width(), 150);
    EXPECT_EQ(strikeArea->x(), (1200 - 150) / 2);
    EXPECT_EQ(columnIds(chain->callTableView()), [] {
        QStringList ids;
        for (const auto& c : QVOptionChainTable::defaultColumns(0))
            ids << c.identifier;
        return ids;
    }());
    // The put side mirrors the call side: the bid prices next to the strikes.
    EXPECT_EQ(columnIds(chain->putTableView()).first(), QStringLiteral("bidPrice"));
    EXPECT_EQ(columnIds(chain->callTableView()).last(), QStringLiteral("bidPrice"));
    EXPECT_TRUE(chain->callTableView()->hiddenVertiScroller());
    EXPECT_FALSE(chain->putTableView()->hiddenVertiScroller());
    EXPECT_EQ(chain->strikeTableView()->numberOfRowsInSection(0), 5);

    chain->setCallOrPutType(1);
    EXPECT_EQ(strikeArea->x(), 0);
    EXPECT_EQ(chain->putTableView()->parentWidget()->width(), 0);
    EXPECT_FALSE(chain->putLabel()->isVisibleTo(chain.get()));
    EXPECT_TRUE(chain->callLabel()->isVisibleTo(chain.get()));
    EXPECT_FALSE(chain->callTableView()->hiddenVertiScroller());
    EXPECT_TRUE(chain->putTableView()->hiddenVertiScroller());
    EXPECT_EQ(columnIds(chain->callTableView()).first(), QStringLiteral("bidPrice"));
    chain->setCallOrPutType(2);
    EXPECT_EQ(chain->callTableView()->parentWidget()->width(), 0);
    EXPECT_FALSE(chain->callLabel()->isVisibleTo(chain.get()));

    // List mode: the selector shows, the tags go.
    chain->setListType(1);
    EXPECT_EQ(chain->tagBgView()->isVisibleTo(chain.get()), false);
    EXPECT_TRUE(chain->strikeSelView()->isVisibleTo(chain.get()));
    EXPECT_EQ(chain->strikeSelView()->geometry(), QRect(20, 3, 108, 24));
}

// The side captions name each side once: "看涨期权(Call)" in Chinese, "Call" in English (never
// "Call(Call)").
TEST_F(OptionChainView, SideCaptionsNameEachSideOnce)
{
    const struct {
        int language;
        const char* call;
        const char* put;
    } cases[] = {{QVLocalizer::SimplifiedChinese, "看涨期权(Call)", "看跌期权(Put)"},
                 {QVLocalizer::English, "Call", "Put"}};
    for (const auto& c : cases) {
        qvtest::InterfaceLanguage language(c.language);
        auto chain = make(2);
        EXPECT_EQ(chain->callLabel()->text(), QString::fromUtf8(c.call)) << c.language;
        EXPECT_EQ(chain->putLabel()->text(), QString::fromUtf8(c.put)) << c.language;
    }
}

TEST_F(OptionChainView, StrikeCountSelectorAndPanel)
{
    QVOptionsStrikeSelectView selector;
    struct Listener : QVOptionsStrikeSelectViewDelegate {
        QList<QVOptionsStrikeCountModel> got;
        void selectViewDidSelectModel(QVOptionsStrikeSelectView*, const QVOptionsStrikeCountModel& m) override { got << m; }
    } listener;
    selector.setDelegate(&listener);
    EXPECT_EQ(selector.dropBtn()->text(), QStringLiteral("4行"));
    EXPECT_TRUE(listener.got.isEmpty());
    selector.selectWithCount(16);
    EXPECT_EQ(selector.selectModel().countId, QVOptionsStrikeCountModel::kStrikeCountId16);
    EXPECT_TRUE(selector.dropView()->textField()->text().isEmpty());
    selector.selectWithCount(0);
    EXPECT_EQ(selector.selectModel().countId, QVOptionsStrikeCountModel::kStrikeCountIdAll);
    selector.selectWithCount(5);
    EXPECT_EQ(selector.selectModel().countId, QVOptionsStrikeCountModel::kStrikeCountIdCus);
    EXPECT_EQ(selector.selectModel().title, QStringLiteral("5行"));
    EXPECT_EQ(selector.dropView()->textField()->text(), QStringLiteral("5"));
    ASSERT_EQ(listener.got.size(), 3);

    QVOptionsStrikeSelectDropView* panel = selector.dropView();
    QLineEdit* field = panel->textField();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("0"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(panel->sureBtnEnable());
    QTest::keyClicks(field, QStringLiteral("12"));
    QTest::keyClicks(field, QStringLiteral("3"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_TRUE(panel->sureBtnEnable());
    panel->sureBtnClick();
    ASSERT_EQ(listener.got.size(), 4);
    EXPECT_EQ(listener.got.last().countId, QVOptionsStrikeCountModel::kStrikeCountIdCus);
    EXPECT_EQ(listener.got.last().count, 12);
    EXPECT_EQ(selector.dropBtn()->text(), QStringLiteral("12行"));
    // A preset row after a custom count empties the field and greys OK.
    panel->clickRow(1);
    EXPECT_EQ(selector.selectModel().count, 8);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(panel->sureBtnEnable());
    const int sent = int(listener.got.size());
    panel->sureBtnClick(); // disabled: nothing
    EXPECT_EQ(listener.got.size(), sent);
}

TEST_F(OptionChainView, SectionHeaderAndStrikeMarks)
{
    QVOptionsSectionView header;
    header.resize(300, 24);
    auto date = std::make_shared<QVOptionDateModel>();
    date->title = QStringLiteral("123456789012345678"); // 18
    header.setModel(date);
    EXPECT_EQ(header.dateLabel()->font().pixelSize(), 12);
    date->title = QStringLiteral("1234567890123456789"); // 19
    header.setModel(date);
    EXPECT_EQ(header.dateLabel()->font().pixelSize(), 10);
    int clicked = -1;
    header.setSectionIdx(3);
    header.setClickBlock([&](int s) { clicked = s; });
    QTest::mouseClick(&header, Qt::LeftButton);
    EXPECT_EQ(clicked, 3);

    QVOptionsStrikeTableCell cell;
    cell.buyColor = QColor(200, 30, 30);
    cell.sellColor = QColor(30, 160, 60);
    cell.callPriceType = 2;
    cell.putPriceType = 1;
    cell.setObjectValue(QStringLiteral("10"));
    QImage image(150, 23, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    cell.drawInteriorWithFrame(p, QRectF(0, 0, 150, 23), nullptr);
    p.end();
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(4, 11), cell.buyColor));   // "B" at the left
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(146, 11), cell.sellColor)); // "S" at the right
    EXPECT_TRUE(qvtest::hasColor(image, QRect(2, 4, 14, 14), Qt::white, 60)); // the letter
}

TEST_F(OptionChainView, RowMenuPerHostAndLegPicks)
{
    auto quotePage = make(2);
    EXPECT_EQ(quotePage->rowMenuTitles(false).size(), 3);
    EXPECT_EQ(quotePage->rowMenuTitles(true).first(), QStringLiteral("删除自选"));

    auto builder = make(3);
    EXPECT_EQ(builder->rowMenuTitles(false).size(), 4);
    EXPECT_EQ(builder->rowMenuTitles(false).last(), QStringLiteral("期权计算器"));
    QVSectionTableView* calls = builder->callTableView();
    QVSectionTableView* puts = builder->putTableView();
    const int bid = columnOf(calls, "bidPrice"), ask = columnOf(calls, "askPrice");
    ASSERT_GE(bid, 0);
    // The bid picks a sold leg, the ask turns it bought in place, the ask again unpicks it.
    builder->tableViewDidClickCellWithColumnIdx(calls, bid, {0, 0});
    auto leg = builder->legAt(calls, {0, 0});
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->priceType, 1u);
    EXPECT_FALSE(leg->isBuy);
    builder->tableViewDidClickCellWithColumnIdx(calls, ask, {0, 1});
    builder->tableViewDidClickCellWithColumnIdx(calls, ask, {0, 0});
    EXPECT_EQ(leg->priceType, 2u);
    EXPECT_TRUE(leg->isBuy);
    EXPECT_EQ(builder->model().cacuDataMrr().first(), leg);
    EXPECT_EQ(builder->tableViewBorderColorForIndexPath(calls, {0, 0}), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_Deal_buyBg")));
    builder->tableViewDidClickCellWithColumnIdx(calls, ask, {0, 0});
    EXPECT_EQ(leg->priceType, 0u);
    EXPECT_FALSE(builder->tableViewBorderColorForIndexPath(calls, {0, 0}).isValid());
    // Four legs at most: a fifth is refused and nothing changes; a picked one still works.
    const int putBid = columnOf(puts, "bidPrice");
    builder->tableViewDidClickCellWithColumnIdx(calls, bid, {0, 2});
    builder->tableViewDidClickCellWithColumnIdx(puts, putBid, {0, 0});
    builder->tableViewDidClickCellWithColumnIdx(puts, putBid, {0, 1});
    ASSERT_EQ(builder->model().cacuDataMrr().size(), 4);
    host.refused.clear();
    builder->tableViewDidClickCellWithColumnIdx(puts, putBid, {0, 2});
    EXPECT_EQ(host.refused, QList<bool>{true});
    EXPECT_EQ(builder->model().cacuDataMrr().size(), 4);
    EXPECT_EQ(builder->legAt(puts, {0, 2})->priceType, 0u);
    builder->tableViewDidClickCellWithColumnIdx(puts, putBid, {0, 1});
    EXPECT_EQ(builder->model().cacuDataMrr().size(), 3);
    // The strike column of a row stands for its put.
    EXPECT_EQ(builder->legAt(builder->strikeTableView(), {0, 1}), builder->legAt(puts, {0, 1}));
    EXPECT_EQ(builder->legAt(calls, {0, 9}), nullptr);
}

TEST_F(OptionChainView, ColumnMovesAreStoredAndTheHeaderMenuSwaps)
{
    auto chain = make(2);
    QVSectionTableView* puts = chain->putTableView();
    // Dragging the put table's first column (bid, next to the strikes) to position 2.
    ASSERT_EQ(chain->tableViewMoveColumns(puts, {0}, 2), std::optional<bool>(true));
    QTest::qWait(1); // the rebuild runs after the drop has finished with the tables
    QCoreApplication::processEvents();
    EXPECT_EQ(columnIds(puts).at(2), QStringLiteral("bidPrice"));
    EXPECT_EQ(columnIds(chain->callTableView()).at(columnIds(chain->callTableView()).size() - 3), QStringLiteral("bidPrice"));
    const QString key = chain->getTableColumnPreferenceKey();
    EXPECT_EQ(QVOptionChainTable::columnsForKey(key, 0).at(17).identifier, QStringLiteral("bidPrice"));
    // The header menu of the put table: the right-clicked column disabled, a choice swaps.
    EXPECT_FALSE(chain->tableHeaderShouldDisplayRightMenu(chain->strikeTableView()->columnHeaderView(),
                                                         chain->strikeTableView(), 0));
    ASSERT_TRUE(chain->tableHeaderShouldDisplayRightMenu(puts->columnHeaderView(), puts, 0));
    const QString first = columnIds(puts).at(0), second = columnIds(puts).at(1);
    chain->headerRightMenuItemClick(1);
    EXPECT_EQ(columnIds(puts).at(0), second);
    EXPECT_EQ(columnIds(puts).at(1), first);
}

TEST_F(OptionChainView, TheThreeTablesScrollTogether)
{
    auto chain = make(2);
    chain->resize(900, 120); // rows below the fold, columns past the edges
    QCoreApplication::processEvents();
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    QVSectionTableView* strikes = chain->strikeTableView();
    // The sides mirror each other: 40 points left on the calls is 40 points right on the puts.
    calls->scrollToRight();
    chain->tableViewDidScroll(calls);
    const int putX = puts->contentOffset().x();
    chain->tableViewBeginScroll(calls);
    calls->scrollToPoint(QPoint(calls->contentOffset().x() - 40, 20));
    chain->tableViewScrollDidEnd(calls);
    EXPECT_EQ(puts->contentOffset().x(), putX + 40);
    EXPECT_EQ(puts->contentOffset().y(), calls->contentOffset().y());
    EXPECT_EQ(strikes->contentOffset().y(), calls->contentOffset().y());
    EXPECT_TRUE(puts->shouldScroll());
    EXPECT_TRUE(strikes->shouldScroll());
    // The strike column drives the vertical position of both sides.
    chain->tableViewBeginScroll(strikes);
    strikes->scrollToPoint(QPoint(0, 0));
    chain->tableViewScrollDidEnd(strikes);
    EXPECT_EQ(calls->contentOffset().y(), 0);
    EXPECT_EQ(puts->contentOffset().y(), 0);
}

// A chain made just now brings the at-the-money strike into view when its strikes arrive: the
// row is chosen and the tables scroll to it once they hold the new rows, so a strike answer (whose
// selection comes before the reload) still ends with the money chosen and in view.
TEST_F(OptionChainView, FreshStrikesScrollTheMoneyIntoViewAfterTheTablesReload)
{
    auto chain = make(2);
    chain->resize(900, 220);
    QCoreApplication::processEvents();
    QVUsOptionChainModel& m = chain->model();
    // Forty strikes from 1 to 40 around a price of 30.5: the first strike above the money is 31.
    UsOptionChainBaseFrameVOV2 a = chainAnswer(kExpiries, 0);
    a.set_underlyingprice("30.5");
    a.clear_baselinelist();
    for (int k = 1; k <= 40; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("TEST270115%1%2").arg(call ? u'C' : u'P').arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    m.strategyReqDidRecvOptionList(nullptr, a, false);
    QVSectionTableView* strikes = chain->strikeTableView();
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    const QVSectionIndexPath money{0, 30};
    QTRY_COMPARE(calls->selRowIndexPath(), money);
    // The strike column moves first, the two sides after it, all to the same height.
    QTRY_VERIFY(strikes->contentOffset().y() > 0);
    QTRY_COMPARE(calls->contentOffset().y(), strikes->contentOffset().y());
    QTRY_COMPARE(puts->contentOffset().y(), strikes->contentOffset().y());
    const QRectF row = strikes->rectForRowAtIndexPath(money);
    const int top = strikes->contentOffset().y();
    EXPECT_GE(row.top(), top);
    EXPECT_LE(row.bottom(), top + strikes->height());
}

// The same underlying set again (the quote page moving from a stock to one of its contracts) asks
// for the expiry list once more; the expiries keep their strikes, and the chosen expiry's money
// row is chosen again rather than the row the user left selected.
TEST_F(OptionChainView, TheSameUnderlyingAgainChoosesTheMoneyRowOfTheKeptStrikes)
{
    auto chain = make(2);
    QCoreApplication::processEvents();
    QVSectionTableView* calls = chain->callTableView();
    const QVSectionIndexPath money{0, 3}; // strike 11, the first above the price of 10
    QTRY_COMPARE(calls->selRowIndexPath(), money);
    calls->setSelRowIndexPath({0, 0});
    chain->setSelectItem(QVStockItem::itemWithCode(QStringLiteral("TEST"), QStringLiteral("Test"), QStringLiteral("20000")));
    chain->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(kExpiries, 0), true);
    ASSERT_EQ(chain->model().selDateModel()->showArray.size(), 5);
    QTRY_COMPARE(calls->selRowIndexPath(), money);
}

// A chain narrowed below its columns (the combination page at 1366 pixels) keeps the prices
// next to the strike column on both sides: the calls stay scrolled to their right end, the
// puts to their left one, and a side the user moved keeps its distance from the strikes.
TEST_F(OptionChainView, ANarrowerChainKeepsBothSidesAtTheStrikes)
{
    auto chain = make(2);
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    // The column next to the strike ends at the call side's right edge.
    const auto bidShown = [&] {
        const int bid = columnOf(calls, "bidPrice");
        int left = 0;
        for (int c = 0; c < bid; ++c)
            left += int(calls->tableColumns().at(c)->currentWidth());
        const int right = left + int(calls->tableColumns().at(bid)->currentWidth()) - calls->contentOffset().x();
        return left - calls->contentOffset().x() >= 0 && right <= calls->contentScrollView()->width();
    };
    for (int width : {1200, 608, 420, 900, 608}) {
        chain->resize(width, 500);
        (void)QTest::qWaitFor([&] { return fromStrike(calls, true) == 0 && fromStrike(puts, false) == 0; }, qvtest::deadlineMs(2000));
        ASSERT_GT(calls->contentScrollView()->width(), 0);
        EXPECT_EQ(fromStrike(calls, true), 0) << width;
        EXPECT_EQ(fromStrike(puts, false), 0) << width;
        EXPECT_TRUE(bidShown()) << "the calls' bid is cut at " << width;
    }
    // Moved 40 points away from the strikes, then narrowed: still 40 on both sides.
    chain->tableViewBeginScroll(puts);
    puts->scrollToPoint(QPoint(40, 0));
    chain->tableViewDidScroll(puts);
    chain->tableViewScrollDidEnd(puts);
    ASSERT_EQ(fromStrike(calls, true), 40);
    chain->resize(520, 500);
    (void)QTest::qWaitFor([&] { return fromStrike(calls, true) == 40 && fromStrike(puts, false) == 40; }, qvtest::deadlineMs(2000));
    EXPECT_EQ(fromStrike(puts, false), 40);
    EXPECT_EQ(fromStrike(calls, true), 40);
}

// A move of the user's that comes after a resize, before the sides are anchored again behind it,
// is the distance they keep: the anchoring does not put them back where they were before it.
TEST_F(OptionChainView, AMoveBeforeAResizeSettlesIsTheDistanceKept)
{
    auto chain = make(2);
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    chain->resize(608, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromStrike(calls, true) == 0 && fromStrike(puts, false) == 0; },
                                qvtest::deadlineMs(2000)));
    // The next resize and the move with no turn of the loop between them.
    chain->resize(520, 500);
    chain->tableViewBeginScroll(puts);
    puts->scrollToPoint(QPoint(40, 0));
    chain->tableViewDidScroll(puts);
    chain->tableViewScrollDidEnd(puts);
    ASSERT_EQ(fromStrike(calls, true), 40);
    QCoreApplication::processEvents(); // the anchoring the resize queued
    EXPECT_EQ(fromStrike(puts, false), 40);
    EXPECT_EQ(fromStrike(calls, true), 40);
}

// A chain too narrow for three columns a side beside a full strike column narrows the strike
// column, so that the bid, ask and mid prices of both sides show whole; a wide one keeps it.
TEST_F(OptionChainView, ANarrowChainShowsTheThreePricesOfEachSideWhole)
{
    auto chain = make(2);
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    const auto span = [](QVSectionTableView* t, const char* id) {
        const int c = columnOf(t, id);
        int left = 0;
        for (int i = 0; i < c; ++i)
            left += int(t->tableColumns().at(i)->currentWidth());
        left -= t->contentOffset().x();
        return std::pair{left, left + int(t->tableColumns().at(c)->currentWidth())};
    };
    const auto atStrikes = [&] {
        const int end = int(calls->contentSize().width()) - calls->contentScrollView()->width();
        return end - calls->contentOffset().x() == 0 && puts->contentOffset().x() == 0;
    };
    for (int width : {1200, 608, 640, 1200}) {
        chain->resize(width, 500);
        (void)QTest::qWaitFor(atStrikes, qvtest::deadlineMs(2000));
        ASSERT_TRUE(atStrikes()) << width;
        const double strike = chain->strikeTableView()->tableColumns().first()->currentWidth();
        EXPECT_EQ(int(strike), chain->strikeTableView()->parentWidget()->width()) << width;
        if (width >= 1200)
            EXPECT_EQ(strike, 150) << "a wide chain keeps its strike column";
        // The strike texts stay whole between their pick marks.
        QFont font = QApplication::font();
        qv::setFontPixels(font, 12);
        EXPECT_GE(strike, QFontMetricsF(font).horizontalAdvance(QStringLiteral("8888.88")) + 36) << width;
        for (const char* id : {"bidPrice", "askPrice", "midPrice"}) {
            const auto [cl, cr] = span(calls, id);
            EXPECT_GE(cl, 0) << "the calls' " << id << " is cut at " << width;
            EXPECT_LE(cr, calls->contentScrollView()->width()) << width;
            const auto [pl, pr] = span(puts, id);
            EXPECT_GE(pl, 0) << width;
            EXPECT_LE(pr, puts->contentScrollView()->width()) << "the puts' " << id << " is cut at " << width;
        }
    }
}

// Each side holds far more columns than it shows: its sideways scroll bar is drawn below its rows
// (not faded out, not over the last row) in the T layout and on one side, and the strike column
// ends where the sides' rows end, so that scrolled to the bottom the three tables meet row for row.
TEST_F(OptionChainView, EachSideShowsItsSidewaysScrollBarAndTheRowsMeetAtTheBottom)
{
    auto chain = make(2);
    const auto barOf = [](QVSectionTableView* t) { return qobject_cast<const QVScroller*>(t->contentScrollView()->horizontalScrollBar()); };
    const auto portBottom = [](QVSectionTableView* t) {
        const QWidget* port = t->contentScrollView()->viewport();
        return port->mapTo(port->window(), QPoint(0, port->height())).y();
    };
    for (quint64 side : {0u, 1u, 2u}) {
        SCOPED_TRACE(side);
        chain->setCallOrPutType(side);
        chain->resize(1000, 400);
        QApplication::processEvents();
        QList<QVSectionTableView*> shown;
        if (side != 2)
            shown << chain->callTableView();
        if (side != 1)
            shown << chain->putTableView();
        for (QVSectionTableView* t : shown) {
            const QVScroller* bar = barOf(t);
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(bar->isVisible());
            EXPECT_FALSE(bar->isZeroThickness());
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_EQ(bar->scrollerStyle(), QVScroller::Legacy);
            EXPECT_DOUBLE_EQ(bar->knobAlpha(), 1.0);
            EXPECT_EQ(portBottom(t), portBottom(chain->strikeTableView()));
        }
        EXPECT_FALSE(barOf(chain->strikeTableView())->isVisible() && barOf(chain->strikeTableView())->maximum() > 0);
    }
}

TEST_F(OptionChainView, ColoursInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int before = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        auto chain = make(2);
        EXPECT_EQ(chain->cellTextColor(QStringLiteral("1.2"), QStringLiteral("1.2")), skin.colorForName(QStringLiteral("kTheme_main_stop")));
        EXPECT_EQ(chain->cellTextColor(QStringLiteral("1.2"), QStringLiteral("--")), skin.colorForName(QStringLiteral("kTheme_t_main")));
        // The strike column's cells in their own colour; an in-the-money call (strike 8 < 10) tinted.
        EXPECT_EQ(chain->tableViewBackgroundColorForColumn(chain->strikeTableView(), 0, {0, 0}),
                  skin.colorForName(QStringLiteral("kTheme_grid_item_c4")));
        EXPECT_EQ(chain->tableViewBackgroundColorForColumn(chain->callTableView(), 0, {0, 0}), QColor::fromRgba(0x19F5A623));
        EXPECT_EQ(chain->tableViewBackgroundColorForColumn(chain->callTableView(), 0, {0, 4}),
                  skin.colorForName(QStringLiteral("kTheme_kmain_bg")));
        QCoreApplication::processEvents();
        const QImage image = qvtest::renderWidget(*chain);
        QWidget* strikeArea = chain->strikeTableView()->parentWidget();
        const QRect rows = QRect(strikeArea->mapTo(chain.get(), QPoint(0, 0)), strikeArea->size()).adjusted(10, 30, -10, -5);
        EXPECT_TRUE(qvtest::hasColor(image, rows, skin.colorForName(QStringLiteral("kTheme_grid_item_c4")), 10));
    }
    skin.switchThemeStyleByID(before);
}

TEST_F(OptionChainView, QuotePageTabFollowsTheUnderlyingAndPassesTheExpiry)
{
    QVFastUSOptionsVC tab;
    QStringList looked;
    QList<QPair<QString, QString>> opened;
    QStringList analysed;
    QVFastUSOptionsVC::Navigation nav;
    nav.lookUp = [&](const QString& code) -> std::optional<QVStockItem> {
        looked << code;
        if (code == u"AAPL")
            return QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
        return std::nullopt;
    };
    nav.openUsOptionChain = [&](const QVStockItem& s, const QString& d) { opened << qMakePair(s.securityCode(), d); };
    nav.openOptionAnalysis = [&](const QVStockItem& s) { analysed << s.securityCode(); };
    tab.setNavigation(nav);
    QVUsOptionChainModel& chain = tab.optionChainVc()->model();
    chain.setRequests({[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {}, [](const QString&, const QString&) {}});
    EXPECT_EQ(tab.optionChainVc()->listType(), 0u);
    EXPECT_EQ(tab.optionChainVc()->callOrPutType(), 0u);
    tab.optionChainVcAnalyzeBtnClick(nullptr); // no security yet: nothing
    EXPECT_TRUE(analysed.isEmpty());
    // A contract: its underlying from the first word of its name, trailing digits dropped.
    QVStockItem contract = QVStockItem::itemWithCode(QStringLiteral("AAPL270115C200000"), QStringLiteral("AAPL7 270115 200.00C"),
                                                     QStringLiteral("20003"));
    contract.setStockType(801);
    contract.setMarketType(2);
    tab.setStockItem(contract);
    EXPECT_EQ(looked, QStringList{QStringLiteral("AAPL")});
    ASSERT_TRUE(tab.relateEntity());
    EXPECT_EQ(chain.selectItem()->securityCode(), QStringLiteral("AAPL"));
    tab.setStockItem(contract); // the same security again: nothing
    EXPECT_EQ(looked.size(), 1);
    tab.optionChainVcDidSelectExpireDate(nullptr, QStringLiteral("2027-01-15"));
    tab.optionChainVcMoreBtnClick(nullptr);
    tab.optionChainVcAnalyzeBtnClick(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], qMakePair(QStringLiteral("AAPL"), QStringLiteral("2027-01-15")));
    EXPECT_EQ(analysed, QStringList{QStringLiteral("AAPL")});
    // A stock goes to the chain as it is; the expiry last picked is kept.
    tab.setStockItem(QVStockItem::itemWithCode(QStringLiteral("MSFT"), QStringLiteral("Msft"), QStringLiteral("20000")));
    EXPECT_EQ(chain.selectItem()->securityCode(), QStringLiteral("MSFT"));
    tab.optionChainVcMoreBtnClick(nullptr);
    EXPECT_EQ(opened.last(), qMakePair(QStringLiteral("MSFT"), QStringLiteral("2027-01-15")));
    // A contract named after its underlying's own name: the underlying from the code.
    QVFastUSOptionsVC named;
    named.setNavigation(nav);
    named.optionChainVc()->model().setRequests(
        {[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {}, [](const QString&, const QString&) {}});
    QVStockItem put = QVStockItem::itemWithCode(QStringLiteral("AAPL270115P185000"),
                                                QString::fromUtf8("卡德拉 270115 沽 185.00"), QStringLiteral("20003"));
    put.setStockType(801);
    put.setMarketType(2);
    looked.clear();
    named.setStockItem(put);
    EXPECT_EQ(looked, QStringList{QStringLiteral("AAPL")});
    ASSERT_TRUE(named.relateEntity());
    EXPECT_EQ(named.relateEntity()->securityCode(), QStringLiteral("AAPL"));
}

namespace optionchainview {

class OptionChainTabLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T15:00:00-05:00")}))
            << backend.reason().toStdString();
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.001}});
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVSocketManager& m = qvtest::pointSocketsAt(backend, sid);
        m.buildSocketConnect();
        ASSERT_TRUE(httptest::waitFor([&] { return m.ptInited() && m.hqInited(); }));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000073"); });
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVSocketManager::shareSocketManager().cutOffSocket();
    }
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    const QString sid = QStringLiteral("sid-option-chain-tab");
};

} // namespace optionchainview

TEST_F(OptionChainTabLive, TheTabShowsTheUnderlyingsChain)
{
    QVFastUSOptionsVC tab;
    tab.resize(1200, 420);
    tab.show();
    tab.setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    QVUsOptionChainVc* chain = tab.optionChainVc();
    ASSERT_TRUE(httptest::waitFor([&] { return chain->strikeTableView()->numberOfRowsInSection(0) > 0; }));
    EXPECT_FALSE(chain->model().expireDateArr().isEmpty());
    EXPECT_EQ(chain->dateSelectView()->modelArr().size(), chain->model().expireDateArr().size());
    // The strikes rise and a contract's quote fills its cells after the page's refreshes.
    const int rows = chain->strikeTableView()->numberOfRowsInSection(0);
    const double first = chain->tableViewObjectValueForColumn(chain->strikeTableView(), 0, {0, 0}).toString().toDouble();
    const double last = chain->tableViewObjectValueForColumn(chain->strikeTableView(), 0, {0, rows - 1}).toString().toDouble();
    EXPECT_LT(first, last);
    for (int i = 0; i < 3; ++i)
        tab.refreshAction();
    const int bid = columnOf(chain->callTableView(), "bidPrice");
    ASSERT_TRUE(httptest::waitFor([&] {
        for (int r = 0; r < rows; ++r)
            if (chain->tableViewObjectValueForColumn(chain->callTableView(), bid, {0, r}).toString() != u"--")
                return true;
        return false;
    }));
}
