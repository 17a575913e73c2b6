// The gates of an order between the ticket's click and its confirmation, with stand-ins for the
// network, the agreement page and the alerts: the overnight agreement, the short-selling and
// first-option prompts, the attached-order box with a stub form, and the disclosure gate's sheet.
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVOrderValidator.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"
#include "trade/gates/QVTicketGates.h"
#include "ui/login/QVRiskDisclosureWC.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

const char* kSigned = R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":true}]}})";
const char* kUnsigned = R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":false}]}})";
const char* kRefused = R"({"ro":{"respCode":"9999","respMsg":"busy"}})";
const QString kLink = QStringLiteral("https://127.0.0.1:7443/pages/OverNightAgreementLink");

// The attached form as the ticket sees it.
class StubForm : public QVTakeProfitStopLossForm {
public:
    QWidget widget;
    bool blank = true;
    int entrustType = -1;
    QString price;
    QList<StockEntrustRequest> handed;
    QWidget* view() override { return &widget; }
    void setIsBuy(bool) override {}
    void setStockItem(const QVStockItem&) override {}
    void setSupportAfBf(bool) override {}
    void setEntrustType(int t) override { entrustType = t; }
    void changeStockJudgeGrayAllow(const QVStockItem&) override {}
    void setCurrentPrice(const QString& p) override { price = p; }
    void setEnableBalance(const QString&) override {}
    bool judgeScreenDate() const override { return blank; }
    void setEntrustModel(const StockEntrustRequest& order) override { handed << order; }
};

class OrderGatesTest : public testing::Test {
protected:
    QWidget ticket;
    QVTicketGates* gates = nullptr;
    QVTicketGates::TicketState state;
    QVAttachedOrderBox::TicketState boxState;
    // What the stand-ins saw and answer.
    QStringList queries, alerts;
    QJsonValue answer;
    bool transportOk = true;
    QList<int> alertAnswers; // popped per alert; 1000 when empty
    QString link = kLink;
    QVOrderGateServices::AgreementPage page;
    int agreementsShown = 0, agreementsClosed = 0, applications = 0;
    bool stopByKnowledge = false;
    QVariantMap prefs;
    StubForm* form = nullptr;
    int proceeded = 0;

    void SetUp() override
    {
        ticket.resize(410, 310);
        QVOrderGateServices::resetForTesting();
        auto& g = QVOrderGateServices::current();
        g.httpGet = [this](const QString& path, const QVariantMap& p, std::function<void(bool, const QJsonValue&)> done) {
            queries << path + u'?' + p.value(QStringLiteral("bizType")).toString();
            done(transportOk, answer);
        };
        g.overnightAgreementLink = [this] { return link; };
        auto pop = [this]() { return alertAnswers.isEmpty() ? 1000 : alertAnswers.takeFirst(); };
        g.alert = [this, pop](const QString& body, const QString& headline, const QStringList&) {
            alerts << headline + u'|' + body;
            return pop();
        };
        g.linkAlert = [this, pop](const QString& text, const QString& headline, const QStringList&, const QString&) {
            alerts << headline + u'|' + text;
            return pop();
        };
        g.knowledgeChecks = [this](const QVStockItem&, bool, int) { return stopByKnowledge; };
        g.preference = [this](const QString& k) { return prefs.value(k); };
        g.setPreference = [this](const QString& k, const QVariant& v) { prefs.insert(k, v); };
        g.showAgreement = [this](QWidget*, const QString&, QVOrderGateServices::AgreementPage p) {
            ++agreementsShown;
            page = p;
            return std::function<void()>([this] {
                ++agreementsClosed;
                if (page.onClosed)
                    page.onClosed();
            });
        };
        g.showHkShortApplication = [this](QWidget*) { ++applications; };
        QVTakeProfitStopLossForm::setFactory([this](int) {
            auto f = std::make_unique<StubForm>();
            form = f.get();
            return f;
        });
        gates = new QVTicketGates(&ticket);
        gates->stateProvider = [this] { return state; };
        gates->attachedBox()->stateProvider = [this] { return boxState; };
        state.stock = QVStockItem(s("AAPL"), s("苹果"), s("20000"));
        state.prompt.tradeType = 2;
        state.prompt.isBuy = true;
        state.prompt.dealDire = s("1");
        boxState.rules.showType = 0;
        boxState.rules.entrustType = 3;
        boxState.rules.isBuy = true;
        boxState.stock = state.stock;
    }

    void TearDown() override
    {
        QVTakeProfitStopLossForm::setFactory({});
        QVOrderGateServices::resetForTesting();
    }

    void submit(int session = 0)
    {
        StockEntrustRequest order;
        order.set_stockcode("AAPL");
        order.set_entrustprice("190");
        order.set_entrustamount("100");
        order.set_sessiontype(session);
        gates->submit(order, [this] { ++proceeded; });
    }

    static QVariantMap pageMessage(const char* status)
    {
        return {{"type", "OVERNIGHT_TRADING_RISK_WARNING"}, {"data", QVariantMap{{"status", status}}}};
    }
};

} // namespace

TEST_F(OrderGatesTest, OvernightAgreementGate)
{
    struct Case {
        const char* what;
        int session;
        bool transportOk;
        const char* answer;
        bool linked;
        int queries;
        int agreements;
        bool proceeds;
        bool alerted;
    };
    const Case cases[] = {
        {"outside the overnight session", 0, true, kUnsigned, true, 0, 0, true, false},
        {"signed", 3, true, kSigned, true, 1, 0, true, false},
        {"unsigned: the agreement opens and waits", 3, true, kUnsigned, true, 1, 1, false, false},
        {"network failure stops with a message", 3, false, "{}", true, 1, 0, false, true},
        {"9999 stops with a message", 3, true, kRefused, true, 1, 0, false, true},
        {"unsigned without an agreement page", 3, true, kUnsigned, false, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        queries.clear();
        alerts.clear();
        proceeded = agreementsShown = 0;
        transportOk = c.transportOk;
        answer = json(c.answer);
        link = c.linked ? kLink : QString();
        submit(c.session);
        EXPECT_EQ(queries.size(), c.queries) << c.what;
        if (c.queries)
            EXPECT_EQ(queries.first(), s("/protocol/queryProtocolSignStatus?NIGHT_TRADE")) << c.what;
        EXPECT_EQ(agreementsShown, c.agreements) << c.what;
        EXPECT_EQ(proceeded, c.proceeds ? 1 : 0) << c.what;
        EXPECT_EQ(!alerts.isEmpty(), c.alerted) << c.what;
    }
}

TEST_F(OrderGatesTest, AgreementPageAnswers)
{
    answer = json(kUnsigned);
    // "SUCCESS" from the agreement's origin signs and the order goes on; the window closes
    // without a second answer.
    submit(3);
    ASSERT_EQ(agreementsShown, 1);
    page.onMessage(pageMessage("SUCCESS"), s("https://evil.example/pages/OverNightAgreementLink"));
    EXPECT_EQ(proceeded, 0) << "another origin is not heard";
    page.onMessage(pageMessage("SUCCESS"), kLink + s("#done"));
    EXPECT_EQ(proceeded, 1);
    EXPECT_EQ(agreementsClosed, 1);

    // Closing the window leaves the ticket as it was.
    submit(3);
    page.onClosed();
    EXPECT_EQ(proceeded, 1);

    // "CANCEL" closes it without the order.
    submit(3);
    page.onMessage(pageMessage("CANCEL"), kLink);
    EXPECT_EQ(proceeded, 1);
    EXPECT_FALSE(gates->validator()->agreementShown() && agreementsClosed < 3);

    // A new click replaces the validator and its window.
    submit(3);
    QPointer<QVOrderValidator> first = gates->validator();
    submit(0);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(proceeded, 2);
}

TEST_F(OrderGatesTest, PromptsInTheirOrder)
{
    // US short sell within what may be opened short: the risk confirmation; "取消" stops.
    state.prompt.isBuy = false;
    state.prompt.dealDire = s("4");
    state.prompt.marketSupportsShort = true;
    state.prompt.supportShortDeal = true;
    state.prompt.shortOpenAvailable = s("500");
    state.prompt.quantityText = s("100");
    alertAnswers = {1001};
    submit();
    EXPECT_EQ(proceeded, 0);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last(), s("您正在进行沽空.|风险提示:您的空头仓位可能无事先通知被平仓."));
    submit();
    EXPECT_EQ(proceeded, 1) << "\"确认\" goes on";
    state.prompt.quantityText = s("600");
    alerts.clear();
    submit();
    EXPECT_EQ(proceeded, 2);
    EXPECT_TRUE(alerts.isEmpty()) << "beyond what may be opened short: no confirmation";

    // Hong Kong without the right: "去开通" opens the application window; the order stops.
    state.prompt.tradeType = 0;
    state.prompt.entrustType = 2;
    state.prompt.hkShortRight = false;
    alerts.clear();
    submit();
    EXPECT_EQ(alerts.last(), s("下单失败|尚未开通港股沽空。"));
    EXPECT_EQ(applications, 1);
    EXPECT_EQ(proceeded, 2);
    alertAnswers = {1001};
    submit();
    EXPECT_EQ(applications, 1) << "\"确认\" only closes the alert";
    EXPECT_EQ(proceeded, 2);

    // Hong Kong buy to cover at auction: the hint stops the order.
    state.prompt = {};
    state.prompt.tradeType = 0;
    state.prompt.isBuy = true;
    state.prompt.dealDire = s("3");
    state.prompt.entrustType = 1;
    alerts.clear();
    submit();
    EXPECT_EQ(proceeded, 2);
    EXPECT_TRUE(alerts.last().startsWith(s("订单类型错误|")));

    // The knowledge checks come first and stop everything after them.
    stopByKnowledge = true;
    alerts.clear();
    submit();
    EXPECT_TRUE(alerts.isEmpty());
    stopByKnowledge = false;

    // The first US option order: the notice once, the order goes on both times.
    state.prompt = {};
    state.prompt.tradeType = 2;
    state.prompt.dealDire = s("1");
    state.prompt.isUSOption = true;
    alerts.clear();
    submit();
    submit();
    EXPECT_EQ(proceeded, 4);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().startsWith(s("交易操作失败!|")));
    EXPECT_TRUE(prefs.value(s("FirTimePlaOptionOrderKey")).toBool());
}

TEST_F(OrderGatesTest, AttachedOrderBoxWithAStubForm)
{
    QVAttachedOrderBox* box = gates->attachedBox();
    QSignalSpy sizes(box, &QVAttachedOrderBox::moduleSizeChanged);
    box->initExtraCondition();
    EXPECT_FALSE(box->checkButton()->isHidden());

    // Through the disclosure: signed switches it on, the card grows to 410 and back to 180.
    box->extraConditionAction();
    gates->disclosures()->statusAnswer(QVRiskDisclosureRouter::Attached, true);
    ASSERT_TRUE(box->checked());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->entrustType, 3);
    EXPECT_EQ(form->widget.parentWidget(), &ticket);
    EXPECT_EQ(form->widget.width(), 230);
    EXPECT_EQ(form->widget.geometry().right(), ticket.width() - 1);
    EXPECT_EQ(gates->reservedWidth(), 230);
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.last().first().toSize(), QSize(410, 310));
    box->addOrderClickAction();
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(sizes.last().first().toSize(), QSize(180, 310));
    EXPECT_TRUE(form->widget.isHidden());

    // A type that cannot carry legs hides the box and drops the legs.
    box->addOrderClickAction();
    ASSERT_TRUE(box->checked());
    for (int type : {5, 1, 0, 7}) {
        boxState.rules.entrustType = type;
        box->initExtraCondition();
        EXPECT_TRUE(box->checkButton()->isHidden()) << type;
        EXPECT_FALSE(box->checked()) << type;
    }

    // The attached road: checked with legs hands the order to the form instead of the ticket.
    boxState.rules.entrustType = 3;
    box->initExtraCondition();
    box->addOrderClickAction();
    form->blank = false;
    submit();
    ASSERT_EQ(form->handed.size(), 1);
    EXPECT_EQ(form->handed.first().entrustprice(), "190");
    EXPECT_EQ(proceeded, 0);
    form->blank = true;
    submit();
    EXPECT_EQ(proceeded, 1) << "a blank form leaves the order on the plain road";

    // Style 2 on a cash account selling held shares with the box checked asks first.
    boxState.rules.showType = 2;
    boxState.rules.maxSellNum = s("1,000");
    state.prompt.isBuy = false;
    state.prompt.dealDire = s("2");
    QStringList asked;
    int askAnswer = 1001;
    box->ask = [&](const QString& text, const QString&, const QStringList&) {
        asked << text;
        return askAnswer;
    };
    submit();
    EXPECT_EQ(asked, QStringList{s("本次交易不支持附加订单，请确认是否继续提交？")});
    EXPECT_EQ(proceeded, 1) << "\"取消\" sends nothing";
    EXPECT_TRUE(box->checked());
    askAnswer = 1000;
    submit();
    EXPECT_EQ(proceeded, 2) << "\"确认\" sends without legs";
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(form->handed.size(), 1);
    // Style 1 reports 430 whatever the box.
    boxState.rules.showType = 1;
    box->addOrderClickAction();
    EXPECT_EQ(sizes.last().first().toSize(), QSize(430, 310));

    // In the fast trade window the form takes the room right of the cross line; a re-attachment
    // after a quantity answer is 230 wide.
    boxState.isFastTrade = true;
    boxState.rules.showType = 0;
    box->crossLineX = 150;
    box->initExtraCondition();
    box->addOrderClickAction();
    EXPECT_EQ(form->widget.width(), ticket.width() - 150);
    gates->quantitiesArrived({});
    EXPECT_EQ(form->widget.width(), 230);
}

TEST_F(OrderGatesTest, DisclosureSheetByKind)
{
    QVRiskDisclosureGate* d = gates->disclosures();
    int resets = 0, markets = 0, greys = 0;
    d->resetTypeMenu = [&] { ++resets; };
    d->applyMarketType = [&] { ++markets; };
    d->applyGreyType = [&] { ++greys; };

    // Kind 5: the market-order page without the password step; cancel puts the menu back.
    d->start(QVRiskDisclosureRouter::HkMarket);
    d->statusAnswer(QVRiskDisclosureRouter::HkMarket, true);
    ASSERT_TRUE(d->sheetVisible());
    EXPECT_TRUE(d->sheet()->notNeedPwdVerify());
    d->sheetCancelled();
    EXPECT_EQ(resets, 1);
    d->acknowledged(QVRiskDisclosureRouter::HkMarket, true);
    EXPECT_EQ(markets, 1);

    // A grey-market answer arriving while kind 5 waits is not applied.
    d->statusAnswer(QVRiskDisclosureRouter::GreyMarket, true);
    EXPECT_EQ(greys, 0);
    // Grey market unsigned: the sheet with the password step; a failed record resets the menu.
    d->sheet()->hide();
    d->start(QVRiskDisclosureRouter::GreyMarket);
    d->statusAnswer(QVRiskDisclosureRouter::GreyMarket, false);
    EXPECT_TRUE(d->sheetVisible());
    EXPECT_FALSE(d->sheet()->notNeedPwdVerify());
    d->acknowledged(QVRiskDisclosureRouter::GreyMarket, false);
    EXPECT_EQ(resets, 2);
    d->statusAnswer(QVRiskDisclosureRouter::GreyMarket, true);
    EXPECT_EQ(greys, 1);
    d->sheet()->hide();
}
