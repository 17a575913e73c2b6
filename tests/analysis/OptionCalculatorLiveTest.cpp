// The option calculator against the back end: the window opened on an underlying without a
// contract takes the contract the server names with its terms, expiry and volatilities and the
// underlying's price, prices it on calculate, and a contract picked in its list is priced with
// that contract's own strike and type, the rate row notes the dividend yield priced and a
// volatility above the limit is refused with the limit named; every request within its budget.
#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "analysis/options/calculator/QVUSOptionCaculatorWc.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using membertest::waitFor;
using namespace qv::optcal;

class OptionCalculatorLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-optcalc"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000148"); });
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toObject().isEmpty());
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(OptionCalculatorLive, NamesPricesAndSwitchesContracts)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVUSOptionCaculatorWc wc;
    wc.show();
    QVUSOptionCaculatorVc* vc = wc.caculatorVc();
    QVOptionCaculatorView* form = vc->caculatorView();
    auto row = [form](const QString& id) { return form->getCaculatorModelWithModelID(id)->rightText; };
    wc.configOptionCaculatorWithStock(QVStockItem("TSLA", "特斯拉", "20000"), std::nullopt,
                                      QVUSOptionCaculatorVc::currentEasternTime());

    ASSERT_TRUE(waitFor([&] { return vc->optionStock().has_value(); })) << "the server names a contract";
    EXPECT_TRUE(vc->hasOption());
    EXPECT_EQ(vc->optionType(), u"C");
    EXPECT_FALSE(vc->strikPrice().isEmpty());
    EXPECT_EQ(row(kOptionType), u"看涨期权");
    EXPECT_EQ(row(kStrickPrice), vc->strikPrice());
    EXPECT_TRUE(row(kDueDate).endsWith(u"美东时间")) << row(kDueDate).toStdString();
    EXPECT_TRUE(row(kLeftTime).contains(u"天")) << row(kLeftTime).toStdString();
    EXPECT_GT(qv::textDoubleValue(row(kVolatility)), 5);
    ASSERT_TRUE(waitFor([&] { return !row(kStockPrice).isEmpty(); })) << "the underlying's quote";
    EXPECT_GT(qv::textDoubleValue(vc->lastPrice()), 0);

    form->itemView(kCaculate)->rightBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !row(kTheoreticalPrice).isEmpty(); }));
    EXPECT_GT(qv::textDoubleValue(row(kTheoreticalPrice)), 0);
    EXPECT_GT(qv::textDoubleValue(row(kDelta)), 0) << "a call";
    EXPECT_LT(qv::textDoubleValue(row(kTheta)), 0);

    // The list of the calculator's expiry; a put picked from it is priced on its own terms.
    vc->optionCacalatorOptionBtnClick(form);
    EXPECT_EQ(wc.width(), 710);
    QVOptionCaculatorListVc* list = vc->listVc();
    ASSERT_TRUE(waitFor([&] { return !list->dataArray().isEmpty(); })) << "the calls of the expiry";
    list->dropMenuViewItemClickWithDropMenuViewSelectItem(
        list->typeDropMenuView(), QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("看跌期权")));
    ASSERT_TRUE(waitFor([&] { return !list->dataArray().isEmpty() && list->dataArray().first().callOrPutType == u"2"; }));
    const int pick = int(list->dataArray().size()) / 2;
    const QString putCode = list->dataArray().at(pick).securityCode;
    list->tableView()->selectionModel()->select(list->tableView()->model()->index(pick, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->tableViewDidMouseDoubleClick(list->tableView(), nullptr);
    EXPECT_EQ(wc.width(), 470) << "a double click folds the list";
    ASSERT_TRUE(waitFor([&] { return vc->optionType() == u"P"; })) << "the put's terms from the server";
    EXPECT_EQ(vc->optionStock()->securityCode(), putCode);
    EXPECT_EQ(row(kOptionType), u"看跌期权");
    form->itemView(kCaculate)->rightBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !row(kDelta).isEmpty(); }));
    EXPECT_LT(qv::textDoubleValue(row(kDelta)), 0) << "a put";

    // Beside the rate the dividend yield the contract is priced with; a volatility above the back
    // end's limit is refused with the limit named.
    const auto rate = form->getCaculatorModelWithModelID(kRiskFreeRate);
    ASSERT_TRUE(waitFor([&] { return !rate->noteText.isEmpty(); })) << "the contract's quote";
    EXPECT_TRUE(rate->noteText.startsWith(QVLocalizedString("股息率"))) << rate->noteText.toStdString();
    EXPECT_TRUE(rate->noteText.endsWith(u'%')) << rate->noteText.toStdString();
    form->getCaculatorModelWithModelID(kVolatility)->rightText = QStringLiteral("1200");
    form->itemView(kCaculate)->rightBtnClicked();
    ASSERT_TRUE(waitFor([&] { return row(kTheoreticalPrice).contains(u"1000%"); })) << row(kTheoreticalPrice).toStdString();
    EXPECT_TRUE(row(kDelta).isEmpty());
}
