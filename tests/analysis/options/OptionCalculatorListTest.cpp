// The option calculator's contract list with a fake request path: what it asks for an
// underlying and an expiry, how expiry and contract answers fill its menu and rows, the type
// and moneyness filters, the calculator's expiry, and handing a contract over by click and
// double click.
#include "analysis/options/calculator/QVOptionCaculatorListVc.h"

#include "proto/us_option.pb.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace optioncalculatorlisttest {

// Runs the contract list with no back end: the fixture's requester notes what is asked, and the
// tests play the answers by calling strategyReqDidRecvOptionList themselves. Its last argument is
// true for an expiry answer and false for a contract answer. Nothing arrives by itself, so after a
// choice that asks again a test must deliver an answer before it reads the rows. Heard is the
// list's delegate and records the contracts and fold clicks handed out.
struct Heard : QVOptionCaculatorListVcDelegate {
    int folds = 0;
    // Code and fold flag of each hand-over; names grows in step, so the same index in both means
    // the same hand-over.
    QList<QPair<QString, bool>> picks;
    QStringList names;
    void optionCaculatorListVcFoldBtnClick(QVOptionCaculatorListVc*) override { ++folds; }
    void optionCaculatorListVcSelectOptionStock(QVOptionCaculatorListVc*, const QVStockItem& s, bool fold) override
    {
        picks.append({s.securityCode(), fold});
        names << s.name();
    }
};

class OptionCalculatorList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the list is built, so the colours compared later do not depend on the skin an
        // earlier test left.
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        list = std::make_unique<QVOptionCaculatorListVc>();
        list->setDelegate(&heard);
        // Writes a request as code, bar, expiry. A null expiry becomes "-", so "TSLA|-" asks for
        // expiries and "TSLA|2027-02-19" for that day's contracts.
        list->setOptionListRequester([this](const QVStockItem& s, const ExpireDateVO* e) {
            asks << s.securityCode() + u'|' + (e ? QString::fromStdString(e->expiredate()) : QStringLiteral("-"));
        });
    }
    // Builds an answer with expiries and no contracts; an empty list of dates gives the empty
    // answer.
    static UsOptionChainBaseFrameVOV2 expiries(std::initializer_list<const char*> dates)
    {
        UsOptionChainBaseFrameVOV2 d;
        for (const char* date : dates)
            d.add_expiredatelist()->set_expiredate(date);
        return d;
    }
    // Fills one side of a strike. Flag 1 is in the money and 2 is not; an empty code also leaves
    // the data type empty, which is how a strike without that contract is written.
    static void side(UsOptionBaseVO* s, const char* code, const char* name, int flag)
    {
        s->set_securitycode(code);
        s->set_securityname(name);
        s->set_flaginout(flag);
        s->set_datatype(*code ? "20003" : "");
    }
    // Three strikes with one oddity each: 240 is complete, 250 has no put, and 230 has a call
    // without a name. They are not in price order, so the rows also show that the answer's order
    // is kept.
    static UsOptionChainBaseFrameVOV2 contracts()
    {
        UsOptionChainBaseFrameVOV2 d;
        UsOptionBaseLineVO* a = d.add_baselinelist();
        side(a->mutable_call(), "TSLA270115C240000", "TSLA_270115_240.00C", 1);
        side(a->mutable_put(), "TSLA270115P240000", "TSLA_270115_240.00P", 2);
        UsOptionBaseLineVO* b = d.add_baselinelist();
        side(b->mutable_call(), "TSLA270115C250000", "TSLA_270115_250.00C", 2);
        side(b->mutable_put(), "", "", 1);
        UsOptionBaseLineVO* c = d.add_baselinelist();
        side(c->mutable_call(), "TSLA270115C230000", "", 1);
        side(c->mutable_put(), "TSLA270115P230000", "TSLA_270115_230.00P", 2);
        return d;
    }
    // Reads the text of the rows left after filtering, so one comparison covers the filter, the
    // order and the rewritten names.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list->dataArray().size(); ++i)
            out << list->rowText(i);
        return out;
    }
    QStringList menuTitles(QVStrategyDropDrowMenuView* menu) const
    {
        QStringList out;
        for (const auto& item : menu->menuItems())
            out << item.title();
        return out;
    }

    const QVStockItem tsla{"TSLA", "特斯拉", "20000"};
    Heard heard;
    QStringList asks;
    // Declared last and therefore destroyed first, while heard and asks, which its delegate
    // pointer and requester refer to, still exist.
    std::unique_ptr<QVOptionCaculatorListVc> list;
};

TEST_F(OptionCalculatorList, LoadsExpiriesThenTheContractsOfAPickedExpiry)
{
    // The starting choice is calls (1; puts are 2), all moneyness (0) and no chosen row (-1).
    EXPECT_EQ(list->callOrPutType(), 1u);
    EXPECT_EQ(list->priceType(), 0u);
    EXPECT_EQ(list->selectRow(), -1);
    list->configDataWithStock(tsla);
    EXPECT_EQ(asks, QStringList{"TSLA|-"}) << "no expiry known: the expiries only";

    list->strategyReqDidRecvOptionList(nullptr, expiries({"2027-01-15", "2027-02-19"}), true);
    EXPECT_EQ(menuTitles(list->dueDtopMenuView()), (QStringList{"2027-01-15", "2027-02-19"}));
    EXPECT_TRUE(list->dueDateStr().isEmpty()) << "the expiry answer does not choose for the user";
    list->strategyReqDidRecvOptionList(nullptr, expiries({}), true);
    EXPECT_EQ(menuTitles(list->dueDtopMenuView()).size(), 2) << "an empty answer changes nothing";

    // The item is newly made and not one of the menu's own, so the list has to go by its title.
    list->dropMenuViewItemClickWithDropMenuViewSelectItem(
        list->dueDtopMenuView(), QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("2027-02-19")));
    EXPECT_EQ(asks.last(), u"TSLA|2027-02-19");
    list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
    // Calls of all moneyness; a name's "_" shown as blanks, a nameless one as "--".
    EXPECT_EQ(rows(), (QStringList{"TSLA 270115 240.00C", "TSLA 270115 250.00C", "--"}));

    // In the money: the first and third calls; then puts, without the strike that has none.
    list->dropMenuViewItemClickWithDropMenuViewSelectItem(list->InOrOutPriceDtopMenuView(),
                                                          QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("价内")));
    // The three are the expiries, the contracts of 2027-02-19, and the repeat caused by this
    // choice.
    EXPECT_EQ(asks.size(), 3) << "every choice asks again";
    // The same full answer is delivered again, so the narrowing happens in the list: the calls'
    // flags 1, 2, 1 leave the first and third.
    list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
    EXPECT_EQ(rows(), (QStringList{"TSLA 270115 240.00C", "--"}));
    // Moneyness goes back to all before puts are chosen. The two existing puts are flagged 2, so
    // with the in-the-money filter still on, the puts would come out empty and prove nothing about
    // the missing one.
    list->dropMenuViewItemClickWithDropMenuViewSelectItem(list->InOrOutPriceDtopMenuView(),
                                                          QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("全部")));
    list->dropMenuViewItemClickWithDropMenuViewSelectItem(
        list->typeDropMenuView(), QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("看跌期权")));
    EXPECT_EQ(list->callOrPutType(), 2u);
    list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
    // The 250 strike has no put code and gets no row, whereas the nameless 230 call above kept its
    // row as "--".
    EXPECT_EQ(rows(), (QStringList{"TSLA 270115 240.00P", "TSLA 270115 230.00P"}));

    // A failed contracts answer (no data) empties the list.
    list->strategyReqDidRecvOptionList(nullptr, UsOptionChainBaseFrameVOV2(), false);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(OptionCalculatorList, TheCalculatorsExpiry)
{
    list->setCurrntExpireDateStr(QStringLiteral("2027/01/15"));
    EXPECT_EQ(list->dueDateStr(), u"2027/01/15");
    EXPECT_TRUE(menuTitles(list->dueDtopMenuView()).isEmpty()) << "a first or different expiry changes the menu not";
    // Setting the same date a second time is what puts it into the still empty menu.
    list->setCurrntExpireDateStr(QStringLiteral("2027/01/15"));
    EXPECT_EQ(menuTitles(list->dueDtopMenuView()), QStringList{"2027/01/15"});
    list->setCurrntExpireDateStr(QStringLiteral("2027/02/19"));
    EXPECT_EQ(menuTitles(list->dueDtopMenuView()), QStringList{"2027/01/15"});
    // The list's own expiry has moved on while the menu still holds the earlier date, so the two
    // may differ.
    EXPECT_EQ(list->dueDateStr(), u"2027/02/19");

    // With an expiry the underlying's contracts are asked at once, and the chain's spelling of
    // the same day is the one the menu shows.
    list->configDataWithStock(tsla);
    // The first request fetches the expiries, the second the contracts of the known day, in the
    // calculator's own spelling with slashes.
    EXPECT_EQ(asks, (QStringList{"TSLA|-", "TSLA|2027/02/19"}));
    list->strategyReqDidRecvOptionList(nullptr, expiries({"2027-01-15", "2027-02-19"}), true);
    ASSERT_TRUE(list->dueDtopMenuView()->selectItem());
    // "2027/02/19" has found "2027-02-19". It is the second entry, so a menu that merely took its
    // first one would fail here.
    EXPECT_EQ(list->dueDtopMenuView()->selectItem()->title(), u"2027-02-19");
}

TEST_F(OptionCalculatorList, ClickAndDoubleClickHandAContractOver)
{
    // The space the list has in the widened window: 710 - 470 wide and 600 - 30 high.
    list->resize(240, 570);
    list->show();
    list->configDataWithStock(tsla);
    list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
    ASSERT_EQ(list->dataArray().size(), 3);
    QItemSelectionModel* selection = list->tableView()->selectionModel();
    // Selects through the selection model, which needs no click position; ClearAndSelect keeps a
    // single row chosen.
    selection->select(list->tableView()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(list->selectRow(), 1);
    ASSERT_EQ(heard.picks.size(), 1);
    // Choosing a row hands the contract over with the fold flag false; the double click below
    // repeats the same contract with true.
    EXPECT_EQ(heard.picks.last(), qMakePair(QStringLiteral("TSLA270115C250000"), false));
    EXPECT_EQ(heard.names.last(), u"TSLA 270115 250.00C") << "handed over with blanks for \"_\"";
    // The event is null, so the contract has to come from the chosen row and not from a mouse
    // position.
    list->tableViewDidMouseDoubleClick(list->tableView(), nullptr);
    EXPECT_EQ(heard.picks.last(), qMakePair(QStringLiteral("TSLA270115C250000"), true));

    // New rows keep the chosen index; one beyond the rows cannot be handed over.
    list->strategyReqDidRecvOptionList(nullptr, UsOptionChainBaseFrameVOV2(), false);
    EXPECT_EQ(list->selectRow(), 1);
    list->tableViewDidMouseDoubleClick(list->tableView(), nullptr);
    EXPECT_EQ(heard.picks.size(), 2);

    QTest::mouseClick(list->foldBtn(), Qt::LeftButton);
    EXPECT_EQ(heard.folds, 1);
}

TEST_F(OptionCalculatorList, TheChosenRowIsPaintedInTheSelectedColourAndTheOneBeforeReturns)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        // Replaces the fixture's list with one built under this skin. The new list has neither
        // delegate nor requester, so both are set again.
        list = std::make_unique<QVOptionCaculatorListVc>();
        list->setDelegate(&heard);
        list->setOptionListRequester([](const QVStockItem&, const ExpireDateVO*) {});
        list->resize(240, 570);
        list->show();
        list->configDataWithStock(tsla);
        list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
        QTableView* table = list->tableView();
        const QColor selected = qv::skinColor(QStringLiteral("kTheme_grid_selected"));
        const QColor normal = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        // Were the two colours equal in a skin, the pixel checks below would pass whatever was
        // painted.
        ASSERT_NE(selected, normal);
        // A point of a row right of its text.
        auto pixel = [table](int row) {
            // Grabs afresh on every call, so the picture follows the latest choice. The viewport
            // leaves out the header, which makes the row's viewport position plus 12 a point
            // inside that row.
            const QImage shot = table->viewport()->grab().toImage();
            return QColor(shot.pixel(table->viewport()->width() - 20, table->rowViewportPosition(row) + 12));
        };
        auto choose = [table](int row) {
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        choose(1);
        EXPECT_EQ(pixel(1), selected);
        EXPECT_EQ(pixel(0), normal);
        choose(2);
        EXPECT_EQ(pixel(2), selected);
        EXPECT_EQ(pixel(1), normal) << "the row chosen before returns to the normal colour";
        // New rows keep the chosen index painted.
        list->strategyReqDidRecvOptionList(nullptr, contracts(), false);
        // The answer again has three rows, so index 2 is still valid after the reload.
        EXPECT_EQ(pixel(2), selected);
    }
}

TEST_F(OptionCalculatorList, TheMenuShowsTheCalculatorsNewExpiryWhenItOffersIt)
{
    // The expiry reads in the same colour as the type and moneyness it stands between.
    const QColor main = qv::skinColor(QStringLiteral("kTheme_t_main"));
    EXPECT_EQ(list->typeDropMenuView()->menuTitleLabel()->textColor(), main);
    EXPECT_EQ(list->dueDtopMenuView()->menuTitleLabel()->textColor(), main);
    EXPECT_EQ(list->InOrOutPriceDtopMenuView()->menuTitleLabel()->textColor(), main);

    list->configDataWithStock(tsla);
    list->strategyReqDidRecvOptionList(nullptr, expiries({"2027-01-15", "2027-02-19"}), true);
    list->setCurrntExpireDateStr(QStringLiteral("2027/01/15"));
    // A changed expiry, which left the menu alone when it did not offer that day; here the chain's
    // dates are already in it, so its choice moves along.
    list->setCurrntExpireDateStr(QStringLiteral("2027/02/19"));
    EXPECT_EQ(list->dueDateStr(), u"2027/02/19");
    // Still two entries: the day spelled with slashes is matched to the chain's own and not added
    // as a third.
    EXPECT_EQ(menuTitles(list->dueDtopMenuView()), (QStringList{"2027-01-15", "2027-02-19"}));
    ASSERT_TRUE(list->dueDtopMenuView()->selectItem());
    EXPECT_EQ(list->dueDtopMenuView()->selectItem()->title(), u"2027-02-19");
    // The caption is checked besides the chosen item, since it is what the user reads.
    EXPECT_EQ(list->dueDtopMenuView()->menuTitle(), u"2027-02-19");
}

} // namespace optioncalculatorlisttest
