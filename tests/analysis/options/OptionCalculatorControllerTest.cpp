// The option calculator's controller with a fake quote connection: the base-data request and its
// answers (a named contract, the server's own choice, an expiry passed, a failure, a stranger's
// answer), the pricing request's texts and its results, the underlying's quote, a new underlying
// and the contract list opened, folded and picked from.
#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "analysis/options/calculator/QVUSOptionCaculatorVc.h"
#include "analysis/options/calculator/QVUSOptionCaculatorEmptyView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace optioncalculatorcontrollertest {

using namespace qv::optcal;

// Drives a real QVUSOptionCaculatorVc with its outside connections replaced by recorders: requests
// go into `sent`, quote requests into `quotes`, and the contract list's requests into `listAsks`.
// Replies travel the other way, as PBResponse objects posted to the socket notification centre
// under the name built from their type. A reply is matched to its request by id, so a test first
// makes the controller ask and then calls `answer`, which takes the id of the latest request of
// that type. Effects are read from the form's row models, the controller's getters and the host's
// record of list states.
struct Sent {
    int type = 0;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

// Keeps the whole history of list states in order, so a missing, repeated or swapped notification
// shows up when a test compares the list.
struct Host : QVUSOptionCaculatorVcDelegate {
    QList<bool> states;
    void optionCacalatorOptionBtnClick(bool expand) override { states << expand; }
};

class OptionCalculatorController : public ::testing::Test {
protected:
    // The skin is chosen before the controller is built, because some tests compare label colours
    // with the current skin. The recorders are installed here, before a test configures anything,
    // so the first request is already captured.
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        vc = std::make_unique<QVUSOptionCaculatorVc>();
        vc->setDelegate(&host);
        vc->setSender([this](int type, const google::protobuf::Message& m, const QString& id) {
            // The sender receives a reference through the base class, so `New()` creates an empty
            // message of the same concrete type and `CopyFrom` fills it. The copy is what allows a
            // test to inspect a request long after the controller has finished sending it.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({type, copy, id});
        });
        vc->setQuoteRequester([this](const QString& code, const QString&) { quotes << code; });
        // The clock reads the member `now` at each call, so the remaining time is computed against
        // a fixed moment and not the machine's time.
        vc->setClock([this] { return now; });
        // Writes each list request as "code|expiry". A null expiry leaves the part after the bar
        // empty: "TSLA|" is a request without a date, "TSLA|2027/01/15" one for that date's
        // contracts.
        vc->listVc()->setOptionListRequester([this](const QVStockItem& s, const ExpireDateVO* e) {
            listAsks << s.securityCode() + u'|' + (e ? QString::fromStdString(e->expiredate()) : QString());
        });
    }
    // Walks back from the newest entry and returns null if nothing of that type was sent. The cast
    // is unchecked, so T has to fit the number: HqOptionBasicRequest for 10119,
    // HqOptionPriceCalculateRequest for 10118. The message stays owned by `sent`, and the pointer
    // survives later appends because each message lives behind a shared pointer.
    template <typename T>
    const T* last(int type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return static_cast<const T*>(sent.at(i).message.get());
        return nullptr;
    }
    // Gives an empty id when no request of the type has been sent; `answer` would then post a
    // reply that belongs to no recorded request.
    QString lastId(int type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return sent.at(i).id;
        return {};
    }
    int count(int type) const
    {
        int n = 0;
        for (const Sent& s : sent)
            n += s.type == type;
        return n;
    }
    // An empty `id` means the latest request of this type; passing one explicitly imitates a late
    // or foreign reply. A null payload leaves that field unset, as in a failure. The tests read
    // the form right after this call without running an event loop, so they rely on the reply
    // being handled before it returns.
    void answer(int type, const google::protobuf::Message* payload, int code = 0, QString id = {})
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid((id.isEmpty() ? lastId(type) : id).toStdString());
        r->set_requestmsgtype(RequestMsgType(type));
        r->set_responsecode(code);
        if (payload)
            qv::QVAnyPacking::pack(*payload, r->mutable_payload());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type), QVariant::fromValue(QVPBResponsePtr(r)));
    }
    // The volatilities are the same in each answer, so tests vary just the contract and its
    // expiry. They are percent figures: 42.50 means 42.5 percent.
    static HqOptionBasicResponse base(const char* code, const char* name, const char* expiry)
    {
        HqOptionBasicResponse a;
        a.set_optioncode(code);
        a.set_name(name);
        a.set_expiredate(expiry);
        a.set_vol("42.50");
        a.set_historyvol("38.10");
        a.set_datatype("20003");
        return a;
    }
    // Reads the row's model and not the visible label. The model is dereferenced without a check,
    // so the id must be one of the form's rows.
    QString row(const QString& id) const { return vc->caculatorView()->getCaculatorModelWithModelID(id)->rightText; }

    const QVStockItem tsla{"TSLA", "特斯拉", "20000"};
    // The name has four parts, with the type letter third and the strike last. That is why strike
    // 250 and type C are known before the base data arrives.
    const QVStockItem call{"TSLA270115C250000", "TSLA 270115 C 250", "20003"};
    // A start as the hosts give it: the Eastern wall clock 10:00 read in Beijing time.
    QDateTime now{QDate(2027, 1, 13), QTime(10, 0), QVTimestamper::beijingZone()};
    Host host;
    QList<Sent> sent;
    QStringList quotes, listAsks;
    // Declared last so that it is destroyed first: the controller holds a pointer to `host` and
    // callbacks that write to the lists above, and those must outlive it.
    std::unique_ptr<QVUSOptionCaculatorVc> vc;
};

TEST_F(OptionCalculatorController, ConfiguringAsksBaseDataAndQuoteAndFillsTheForm)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto* req = last<HqOptionBasicRequest>(10119);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->parentcode(), "TSLA");
    EXPECT_EQ(req->optioncode(), "TSLA270115C250000");
    EXPECT_EQ(req->optiontype(), "C");
    EXPECT_EQ(req->caltype(), "1");
    // The form already shows a default rate at this point, but the base-data request leaves its
    // rate field empty.
    EXPECT_TRUE(req->riskfreerate().empty());
    EXPECT_EQ(quotes, QStringList{"TSLA"});
    // No answer has come yet, so this strike was read from the contract's name.
    EXPECT_EQ(vc->strikPrice(), u"250");
    // The id is generated for a particular object, which lets the controller recognise its own
    // replies among those posted under the same notification name.
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(lastId(10119), vc.get()));

    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    EXPECT_TRUE(vc->hasOption());
    ASSERT_TRUE(vc->expireDate());
    // From 13 January 10:00 to 15 January 16:00 is two days and six hours, with no minutes left
    // over.
    EXPECT_EQ(vc->letfTimeStr(), u"2天6时0分");
    EXPECT_EQ(row(kLeftTime), u"2天6时0分");
    EXPECT_EQ(row(kDueDate), u"2027/01/15 16:00 美东时间");
    EXPECT_EQ(row(kVolatility), u"42.50");
    // The list works with dates alone, so "2027/01/15 16:00" reaches it without the time.
    EXPECT_EQ(vc->listVc()->dueDateStr(), u"2027/01/15");

    // The underlying's quote sets the price row.
    HqBasicDataVo quote;
    // This quote carries no security code and is taken as the underlying's. A quote that carries
    // the contract's code is handled differently and leaves the price row alone.
    quote.set_lastprice("251.30");
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_EQ(vc->lastPrice(), u"251.30");
    EXPECT_EQ(row(kStockPrice), u"251.30");

    // An answer for another requester is not taken, nor a late one to an earlier request.
    auto other = base("X", "TSLA 270115 P 1", "2027/02/19 16:00");
    // The type and the notification name are right, but the id was generated for the list's
    // controller. Without the owner check the expiry row would jump to 2027/02/19.
    answer(10119, &other, 0, CommonTools::generalRequestID(vc->listVc()));
    EXPECT_EQ(row(kDueDate), u"2027/01/15 16:00 美东时间");
    // The id has to be saved before the refresh, because `refreshData` sends a new request and
    // `lastId` would then return the new one.
    const QString earlier = lastId(10119);
    vc->refreshData();
    answer(10119, &other, 0, earlier);
    EXPECT_EQ(row(kDueDate), u"") << "the stale answer of the previous configuration is dropped";
    // Two things are shown together: the refresh dropped the old expiry at once, and the stale
    // reply did not fill in its own. Otherwise 2027/01/15 or 2027/02/19 would be held here.
    EXPECT_FALSE(vc->expireDate());
}

TEST_F(OptionCalculatorController, TheRateRowDefaultsToTheRateTheContractsChainIsPricedWith)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    EXPECT_EQ(row(kRiskFreeRate), kDefaultRiskFreeRate);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    // Configuring asked for TSLA alone, so the second entry comes from the base-data answer.
    EXPECT_EQ(quotes, (QStringList{"TSLA", "TSLA270115C250000"})) << "the contract's own quote is asked";

    HqBasicDataVo quote;
    // The code decides how the quote is used. As it names the contract, its rate goes to the rate
    // row and its price of 12.35 is kept out of the underlying's price.
    quote.set_securitycode("TSLA270115C250000");
    quote.set_lastprice("12.35");
    quote.set_riskfreerate("0.0400");
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_EQ(row(kRiskFreeRate), u"0.0400");
    EXPECT_NE(vc->lastPrice(), u"12.35") << "the contract's price is not the underlying's";
    // A rate the user typed is kept when the quote comes again.
    vc->caculatorView()->getCaculatorModelWithModelID(kRiskFreeRate)->rightText = QStringLiteral("0.03");
    quote.set_riskfreerate("0.0410");
    // The 0.03 was put straight into the model with no focus change, and it still has to survive
    // the 0.0410 offered here.
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_EQ(row(kRiskFreeRate), u"0.03");
}

// A rate typed as the default's own value is the user's too: the next contract's rate does not
// replace it. The dividend yield the contract is priced with shows beside the rate.
TEST_F(OptionCalculatorController, ATypedRateStaysAndTheDividendYieldShowsBesideIt)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    HqBasicDataVo quote;
    quote.set_securitycode("TSLA270115C250000");
    quote.set_riskfreerate("0.0450");
    // The ratio is already in percent and just gets a sign appended: "0.60" becomes "0.60%". The
    // risk-free rate beside it is a fraction, 0.0450 for 4.5 percent.
    quote.set_dividendratio("0.60");
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_EQ(row(kRiskFreeRate), u"0.0450");
    const auto rate = vc->caculatorView()->getCaculatorModelWithModelID(kRiskFreeRate);
    EXPECT_EQ(rate->noteText, QVLocalizedString("股息率") + QStringLiteral(" 0.60%"));
    QVOptionCaculatorItemView* rateRow = vc->caculatorView()->itemView(kRiskFreeRate);
    ASSERT_TRUE(rateRow->noteLabel());
    EXPECT_EQ(rateRow->noteLabel()->text(), rate->noteText);
    EXPECT_FALSE(rateRow->noteLabel()->isHidden());
    // `right()` is the last pixel inside the field, so this lets the two touch but not overlap by
    // more than that one pixel column.
    EXPECT_LE(rateRow->rightTextField()->geometry().right(), rateRow->noteLabel()->geometry().left())
        << "the rate and the note side by side";

    // The user types 0.004 and leaves the field; another contract's quote comes.
    rateRow->rightTextField()->setText(QStringLiteral("0.004"));
    // Leaving the field is what commits the text. The value equals the default, so comparing the
    // row with the default could not tell a typed rate from an untouched one; that the user typed
    // it has to be remembered.
    rateRow->txtFieldDidResignFirstResponder(rateRow->rightTextField());
    EXPECT_EQ(row(kRiskFreeRate), kDefaultRiskFreeRate);
    const QVStockItem put{"TSLA270115P250000", "TSLA 270115 P 250", "20003"};
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), put, false);
    const auto b = base("TSLA270115P250000", "TSLA 270115 P 250", "2027/01/15 16:00");
    answer(10119, &b);
    // The quote still offers 0.0450, now under the put's code. A row that stays at 0.004 therefore
    // shows that the offer was declined, not that none was made.
    quote.set_securitycode("TSLA270115P250000");
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_EQ(row(kRiskFreeRate), u"0.004") << "typed, so kept";
    // Calls the delegate method that the calculate button leads to, to check that the kept rate is
    // also the one sent for pricing.
    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    EXPECT_EQ(last<HqOptionPriceCalculateRequest>(10118)->riskfreerate(), "0.004");

    // A quote without a dividend ratio shows no note.
    quote.clear_dividendratio();
    vc->chartDataHandlerDidRecvStockDetailReqId(nullptr, quote, QString());
    EXPECT_TRUE(rateRow->noteLabel()->isHidden());
}

// A refused pricing says why in the theoretical price row, in the warning colour; the next
// results replace it.
TEST_F(OptionCalculatorController, ARefusedPricingShowsItsReason)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    vc->caculatorView()->getCaculatorModelWithModelID(kVolatility)->rightText = QStringLiteral("1200");
    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    // Built by hand because `answer` has no parameter for the message text, which is what the row
    // has to show. It still needs the latest pricing id, or it would be dropped as a stranger's.
    auto refusal = std::make_shared<PBResponse>();
    refusal->set_requestid(lastId(10118).toStdString());
    refusal->set_requestmsgtype(RequestMsgType(10118));
    refusal->set_responsecode(30141);
    refusal->set_responsemsg("波动率不能超过1000%");
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10118), QVariant::fromValue(QVPBResponsePtr(refusal)));
    EXPECT_EQ(row(kTheoreticalPrice), u"波动率不能超过1000%");
    // The reason stands in the price row alone; the five other results stay blank, so no figure
    // appears beside a refusal.
    for (const QString& id : {kDelta, kGamma, kVega, kTheta, kRho})
        EXPECT_EQ(row(id), u"") << id.toStdString();
    // The label is fetched once and read again after the next results, so both colour checks look
    // at the same widget.
    QVLabel* price = vc->caculatorView()->itemView(kTheoreticalPrice)->rightLabel();
    EXPECT_EQ(price->textColor(), qv::skinColor(QStringLiteral("kTheme_t_focus")));

    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    HqOptionPriceCalculateResponse r;
    // The text "nan" is not a number to format, so the price row shows a dash pair, while -0.5 in
    // the same answer is formatted as usual to three decimals.
    r.mutable_calresult()->set_price("nan");
    r.mutable_calresult()->set_delta("-0.5");
    answer(10118, &r);
    EXPECT_EQ(row(kTheoreticalPrice), u"--") << "a figure that cannot be worked out";
    EXPECT_EQ(row(kDelta), u"-0.500");
    EXPECT_EQ(price->textColor(), qv::skinColor(QStringLiteral("kTheme_t_main")));
}

TEST_F(OptionCalculatorController, TheServerNamesTheContractAndAnExpiredOneCannotBePriced)
{
    vc->configOptionCaculatorWithStock(tsla, std::nullopt, now);
    // With no contract given, the empty code leaves the choice to the server, and the contract is
    // then taken from the answer's code and name.
    EXPECT_TRUE(last<HqOptionBasicRequest>(10119)->optioncode().empty());
    const auto a = base("TSLA270115P240000", "TSLA 270115 P 240", "2027/01/13 09:59");
    answer(10119, &a);
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_TRUE(vc->optionStock());
    EXPECT_EQ(vc->optionStock()->securityCode(), u"TSLA270115P240000");
    EXPECT_EQ(vc->optionType(), u"P");
    EXPECT_EQ(vc->strikPrice(), u"240");
    EXPECT_EQ(row(kOptionType), u"看跌期权");
    EXPECT_EQ(vc->letfTimeStr(), u"已到期") << "a minute before the start";
    EXPECT_FALSE(vc->caculatorView()->itemView(kCaculate)->isCaculateBtnEnabled());

    // An unreadable expiry: no remaining time, calculation allowed, no expiry in the request.
    const auto unparsed = base("TSLA270115P240000", "TSLA 270115 P 240", "soon");
    // The refresh gives the next answer a fresh request id to match. It also starts from the
    // expired state, so the later check shows that the calculate button is enabled again and not
    // merely left alone.
    vc->refreshData();
    answer(10119, &unparsed);
    EXPECT_FALSE(vc->expireDate());
    EXPECT_EQ(vc->letfTimeStr(), u"");
    EXPECT_TRUE(vc->caculatorView()->itemView(kCaculate)->isCaculateBtnEnabled());
}

TEST_F(OptionCalculatorController, AContractNamedInTheChainsSchemeTakesTheServersTerms)
{
    // The list hands over "TSLA 270115 250.00C" (three parts): the base data's name supplies
    // the strike and type, so the pricing never carries the previous contract's terms.
    vc->configOptionCaculatorWithStock(tsla, QVStockItem("TSLA270115P100000", "TSLA 270115 P 100", "20003"), now);
    // This name has three parts, with strike and letter joined as "250.00C", so it yields no
    // terms. Until the answer comes the controller still holds the put's strike of 100.
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), QVStockItem("TSLA270115C250000", "TSLA 270115 250.00C", "20003"),
                                               false);
    EXPECT_EQ(vc->strikPrice(), u"100");
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250.00", "2027/01/15 16:00");
    answer(10119, &a);
    // The strike is kept as the text in the server's name, "250.00", and is not shortened to
    // "250".
    EXPECT_EQ(vc->strikPrice(), u"250.00");
    EXPECT_EQ(vc->optionType(), u"C");
    EXPECT_EQ(row(kStrickPrice), u"250.00");
}

TEST_F(OptionCalculatorController, AFailedBaseDataShowsTheCoverAndRefreshOnlyClears)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    // A nonzero response code without a payload is the failure case: the contract is dropped, the
    // cover appears and calculation is switched off.
    answer(10119, nullptr, 30141);
    EXPECT_FALSE(vc->hasOption());
    EXPECT_FALSE(vc->caculatorView()->emptyView()->isHidden());
    EXPECT_FALSE(vc->caculatorView()->itemView(kCaculate)->isCaculateBtnEnabled());
    const int before = count(10119);
    // A result is planted first, so that the empty row afterwards proves the clearing.
    vc->caculatorView()->getCaculatorModelWithModelID(kDelta)->rightText = QStringLiteral("0.5");
    // This is the form's refresh button. It clears the results and sends nothing, unlike the
    // controller's `refreshData`, which asks for the base data again.
    vc->optionCacalatorShouldRefreshData(vc->caculatorView());
    EXPECT_EQ(count(10119), before) << "nothing is asked again";
    EXPECT_EQ(row(kDelta), u"");
}

TEST_F(OptionCalculatorController, PricingSendsTheFormsInputsAndShowsTheResults)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    vc->caculatorView()->getCaculatorModelWithModelID(kStockPrice)->rightText = QStringLiteral("251.3");
    vc->caculatorView()->getCaculatorModelWithModelID(kVolatility)->rightText = QStringLiteral("35.5");
    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    const auto* req = last<HqOptionPriceCalculateRequest>(10118);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->underlyingprice(), "251.3");
    // The expiry is reformatted for the request: "2027/01/15 16:00" loses its time and gets
    // hyphens.
    EXPECT_EQ(req->expiredate(), "2027-01-15");
    EXPECT_EQ(req->optiontype(), "C");
    EXPECT_EQ(req->strikeprice(), "250");
    EXPECT_EQ(req->riskfreerate(), "0.004");
    // The form holds percent and the request a fraction with six decimals: 35.5 / 100 gives
    // 0.355000.
    EXPECT_EQ(req->vol(), "0.355000");
    EXPECT_EQ(req->calctype(), "1");
    EXPECT_EQ(req->pricingmodeltype(), "1");
    EXPECT_TRUE(req->steps().empty());
    EXPECT_EQ(req->targettype(), "3");
    EXPECT_EQ(req->optioncode(), "TSLA270115C250000");
    EXPECT_EQ(req->parentcode(), "TSLA");

    HqOptionPriceCalculateResponse r;
    // Results are rounded to three decimals: 1.23456 becomes 1.235, 0.51234 becomes 0.512 and
    // 0.0456 becomes 0.046. Gamma is not set here and arrives as an empty string, which shows as
    // 0.000.
    r.mutable_calresult()->set_price("1.23456");
    r.mutable_calresult()->set_delta("0.51234");
    r.mutable_calresult()->set_rho("0.0456");
    answer(10118, &r);
    EXPECT_EQ(row(kTheoreticalPrice), u"1.235");
    EXPECT_EQ(row(kDelta), u"0.512");
    EXPECT_EQ(row(kGamma), u"0.000");
    EXPECT_EQ(row(kRho), u"0.046");

    // The binomial model carries its steps; a refused pricing leaves the results empty; an
    // answer without results shows zeros.
    vc->caculatorView()->itemView(kPricingModel)->switchButtonClicked(1);
    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    EXPECT_EQ(last<HqOptionPriceCalculateRequest>(10118)->steps(), "500");
    EXPECT_EQ(row(kTheoreticalPrice), u"") << "cleared until the answer";
    // The same filled payload comes with a nonzero code, so the code alone has to keep its figures
    // out of the form.
    answer(10118, &r, 30141);
    EXPECT_EQ(row(kTheoreticalPrice), u"");
    // Saved before the next calculation replaces it as the latest id. The payload is valid and the
    // code is zero, so the old id is the sole reason to drop the answer.
    const QString first = lastId(10118);
    vc->optionCacalatorShouldCaculateData(vc->caculatorView());
    answer(10118, &r, 0, first);
    EXPECT_EQ(row(kTheoreticalPrice), u"") << "the answer to an earlier calculation is dropped";
    HqOptionPriceCalculateResponse empty;
    answer(10118, &empty);
    for (const QString& id : {kTheoreticalPrice, kDelta, kGamma, kVega, kTheta, kRho})
        EXPECT_EQ(row(id), u"0.000") << id.toStdString();
    // The controller must stay registered for pricing answers after handling several of them, or
    // the next calculation would get no reply.
    EXPECT_EQ(QVSocketNotifyCenter::defaultCenter().isRegistered(
                  vc.get(), QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10118)),
              true);
}

TEST_F(OptionCalculatorController, ANewUnderlyingDropsTheContract)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const int before = count(10119);
    // The code is compared with the current underlying, so picking TSLA again must not discard the
    // contract.
    vc->optionCacalatorStockChanged(vc->caculatorView(), QVStockItem("TSLA", "特斯拉", "20000"));
    EXPECT_EQ(count(10119), before) << "the same underlying sends nothing";
    vc->caculatorView()->getCaculatorModelWithModelID(kDelta)->rightText = QStringLiteral("0.5");
    vc->optionCacalatorStockChanged(vc->caculatorView(), QVStockItem("AAPL", "Apple", "20000"));
    const auto* req = last<HqOptionBasicRequest>(10119);
    EXPECT_EQ(req->parentcode(), "AAPL");
    EXPECT_TRUE(req->optioncode().empty());
    // The contract itself is dropped, but its type letter is kept and sent, so the server is asked
    // for a call again.
    EXPECT_EQ(req->optiontype(), "C") << "the previous contract's type letter";
    EXPECT_FALSE(vc->optionStock());
    EXPECT_EQ(row(kDelta), u"") << "a new underlying clears the results";
}

TEST_F(OptionCalculatorController, TheContractListOpensFoldsAndHandsOverAContract)
{
    // 470 is the width of the form alone; the list needs another 240 beside it.
    vc->resize(470, 570);
    vc->show();
    vc->configOptionCaculatorWithStock(tsla, call, now);
    vc->optionCacalatorOptionBtnClick(vc->caculatorView());
    EXPECT_TRUE(vc->needExpandListView());
    EXPECT_EQ(host.states, QList<bool>{true});
    EXPECT_EQ(listAsks, QStringList{"TSLA|"}) << "no expiry yet: the expiries only";
    // The recording host does not react to the notification, so the test widens the window itself:
    // 710 - 470 leaves 240 for the list.
    vc->resize(710, 570);
    EXPECT_EQ(vc->listVc()->geometry(), QRect(470, 0, 240, 570));
    EXPECT_FALSE(vc->lineView()->isHidden());

    // A double click folds the list and reconfigures with the contract.
    const QVStockItem put("TSLA270115P240000", "TSLA 270115 P 240", "20003");
    // The last argument marks a double click. With false the contract is taken over without this
    // folding.
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), put, true);
    EXPECT_FALSE(vc->needExpandListView());
    EXPECT_EQ(host.states, (QList<bool>{true, false}));
    EXPECT_TRUE(vc->lineView()->isHidden());
    EXPECT_EQ(last<HqOptionBasicRequest>(10119)->optioncode(), "TSLA270115P240000");
    EXPECT_EQ(vc->optionType(), u"P");

    vc->optionCacalatorOptionBtnClick(vc->caculatorView());
    // The list's own fold button has to report to the host as well, which adds the final false to
    // the history.
    vc->optionCaculatorListVcFoldBtnClick(vc->listVc());
    EXPECT_EQ(host.states, (QList<bool>{true, false, true, false}));
}

TEST_F(OptionCalculatorController, AContractPickedInTheListClearsTheResultsOfTheOneBefore)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    // Reads the six results in the order in which `configOptionCaculatorWithPrice` takes them, so
    // one comparison covers them all.
    auto results = [this] {
        QStringList out;
        for (const QString& id : {kTheoreticalPrice, kDelta, kGamma, kVega, kTheta, kRho})
            out << row(id);
        return out;
    };
    // Fills the results directly, without a pricing round trip. The texts are stored as given,
    // which is why 0.5 is expected below and not 0.500.
    vc->caculatorView()->configOptionCaculatorWithPrice("1.235", "0.5", "0.01", "0.2", "-0.1", "0.03");
    // The same contract again (a click on its own row) keeps the figures.
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), call, false);
    EXPECT_EQ(results(), (QStringList{"1.235", "0.5", "0.01", "0.2", "-0.1", "0.03"}));
    // Another one, by a click or a double click, shows none of the previous contract's figures.
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), QVStockItem("TSLA270115C260000", "TSLA 270115 260.00C", "20003"),
                                               false);
    EXPECT_EQ(results(), QStringList(6, QString()));
    // The results are filled again because the pick above emptied them; without this the
    // double-click check would pass with nothing to clear.
    vc->caculatorView()->configOptionCaculatorWithPrice("1.235", "0.5", "0.01", "0.2", "-0.1", "0.03");
    vc->optionCaculatorListVcSelectOptionStock(vc->listVc(), QVStockItem("TSLA270115P240000", "TSLA 270115 P 240", "20003"),
                                               true);
    EXPECT_EQ(results(), QStringList(6, QString()));
}

TEST_F(OptionCalculatorController, TheOpenListFollowsANewUnderlyingsContractToItsExpiry)
{
    vc->configOptionCaculatorWithStock(tsla, call, now);
    const auto a = base("TSLA270115C250000", "TSLA 270115 C 250", "2027/01/15 16:00");
    answer(10119, &a);
    vc->optionCacalatorOptionBtnClick(vc->caculatorView());
    // With the expiry known, opening the list sends two requests: one without a date for the
    // expiries, then one for the contracts of that date.
    EXPECT_EQ(listAsks, (QStringList{"TSLA|", "TSLA|2027/01/15"}));

    // Another underlying: the list is asked with the expiry it holds, then the server names a
    // contract of another expiry, and the list lists that expiry's contracts.
    listAsks.clear();
    vc->optionCacalatorStockChanged(vc->caculatorView(), QVStockItem("AAPL", "Apple", "20000"));
    // The list still holds TSLA's expiry at this moment, because AAPL's contract and its date are
    // not known until the base data answers.
    EXPECT_EQ(listAsks, (QStringList{"AAPL|", "AAPL|2027/01/15"}));
    const auto b = base("AAPL270219C190000", "AAPL 270219 C 190", "2027/02/19 16:00");
    answer(10119, &b);
    EXPECT_EQ(listAsks, (QStringList{"AAPL|", "AAPL|2027/01/15", "AAPL|2027/02/19"}));
    // The same expiry again asks nothing more, nor does a new expiry while the list is closed.
    answer(10119, &b);
    EXPECT_EQ(listAsks.size(), 3);
    vc->optionCaculatorListVcFoldBtnClick(vc->listVc());
    // The refresh supplies a new id, so the March answer is a current one. That the count stays at
    // three is then due to the closed list and not to a dropped answer.
    vc->refreshData();
    const auto c = base("AAPL270319C190000", "AAPL 270319 C 190", "2027/03/19 16:00");
    answer(10119, &c);
    EXPECT_EQ(listAsks.size(), 3);
}

} // namespace optioncalculatorcontrollertest
