// The gates of an order between the ticket's click and its confirmation, with stand-ins for the
// network, the agreement page and the alerts: the overnight agreement, the short-selling and
// first-option prompts, the attached-order box with a stub form, and the disclosure gate's sheet.
#include "trade/gates/QVAttachedOrderBox.h"
#include <QCoreApplication>
#include <QScopeGuard>
#include "data/theme/QVSkinThemeManager.h"
#include "core/base/QVLocalized.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVOrderValidator.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"
#include "trade/gates/QVTicketGates.h"
#include "ui/dialogs/QVAlertPopWC.h"
#include "ui/login/QVRiskDisclosureWC.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QString gatesText(const char* text)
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
    void setStockItem(const QVStockItem& item) override { stockCode = item.securityCode(); }
    void setSupportAfBf(bool) override {}
    void setEntrustType(int t) override { entrustType = t; }
    void changeStockJudgeGrayAllow(const QVStockItem& item) override { evaluated << item.securityCode(); }
    void initStopProfitLossType() override { ++resets; }
    QString stockCode;
    QStringList evaluated;
    int resets = 0;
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
        state.stock = QVStockItem(gatesText("AAPL"), gatesText("苹果"), gatesText("20000"));
        state.prompt.tradeType = 2;
        state.prompt.isBuy = true;
        state.prompt.dealDire = gatesText("1");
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
            EXPECT_EQ(queries.first(), gatesText("/protocol/queryProtocolSignStatus?NIGHT_TRADE")) << c.what;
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
    page.onMessage(pageMessage("SUCCESS"), gatesText("https://evil.example/pages/OverNightAgreementLink"));
    EXPECT_EQ(proceeded, 0) << "another origin is not heard";
    page.onMessage(pageMessage("SUCCESS"), kLink + gatesText("#done"));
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
    state.prompt.dealDire = gatesText("4");
    state.prompt.marketSupportsShort = true;
    state.prompt.supportShortDeal = true;
    state.prompt.shortOpenAvailable = gatesText("500");
    state.prompt.quantityText = gatesText("100");
    alertAnswers = {1001};
    submit();
    EXPECT_EQ(proceeded, 0);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last(), gatesText("您正在进行沽空.|风险提示:您的空头仓位可能无事先通知被平仓."));
    submit();
    EXPECT_EQ(proceeded, 1) << "\"确认\" goes on";
    state.prompt.quantityText = gatesText("600");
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
    EXPECT_EQ(alerts.last(), gatesText("下单失败|尚未开通港股沽空。"));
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
    state.prompt.dealDire = gatesText("3");
    state.prompt.entrustType = 1;
    alerts.clear();
    submit();
    EXPECT_EQ(proceeded, 2);
    EXPECT_TRUE(alerts.last().startsWith(gatesText("订单类型错误|")));

    // The knowledge checks come first and stop everything after them.
    stopByKnowledge = true;
    alerts.clear();
    submit();
    EXPECT_TRUE(alerts.isEmpty());
    stopByKnowledge = false;

    // The first US option order: the notice once, the order goes on both times.
    state.prompt = {};
    state.prompt.tradeType = 2;
    state.prompt.dealDire = gatesText("1");
    state.prompt.isUSOption = true;
    alerts.clear();
    submit();
    submit();
    EXPECT_EQ(proceeded, 4);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().startsWith(gatesText("提示|"))) << "a notice, not a failure: " << alerts.first().toStdString();
    EXPECT_TRUE(prefs.value(gatesText("FirTimePlaOptionOrderKey")).toBool());
}

TEST_F(OrderGatesTest, HkShortSaleWithoutTheRightOpensTheImagePrompt)
{
    QVOrderGateServices::current().showHkShortApplication = [this](QWidget* t) {
        ++applications;
        QVOrderGateServices::showHkShortApplyAlert(t);
    };
    state.prompt.isBuy = false;
    state.prompt.dealDire = gatesText("4");
    state.prompt.marketSupportsShort = true;
    state.prompt.supportShortDeal = true;
    state.prompt.tradeType = 0;
    state.prompt.entrustType = 2;
    state.prompt.hkShortRight = false;
    ticket.show();
    submit();
    EXPECT_EQ(proceeded, 0);
    ASSERT_EQ(applications, 1);
    auto* pop = ticket.findChild<QVAlertPopWC*>(QStringLiteral("hkShortApplyAlert"));
    ASSERT_TRUE(pop);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->size(), QSize(360, 355));
    EXPECT_EQ(pop->showType(), 0);
    EXPECT_TRUE(pop->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(pop->alertPopVC()->messageLabel()->text(),
              gatesText("您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。"));
    EXPECT_FALSE(pop->alertPopVC()->imageIcon()->pixmap().isNull()) << "the application code is shown";
    // Closed and asked again: the same window comes back.
    pop->close();
    submit();
    EXPECT_EQ(ticket.findChildren<QVAlertPopWC*>().size(), 1);
    EXPECT_TRUE(pop->isVisible());
}

// The condition-order entrance opens the condition-order window once its disclosure is signed,
// for a ticket with a security and for one still without (an A-share page opens on none): the
// window then asks for the code.
TEST_F(OrderGatesTest, TheConditionOrderEntranceOpensTheWindowWithOrWithoutASecurity)
{
    QVAttachedOrderBox* box = gates->attachedBox();
    QStringList codes;
    QList<QVariantMap> bases;
    box->showCondOrder = [&](const QVStockItem& item, const QVariantMap& base) {
        codes << item.securityCode();
        bases << base;
    };
    boxState.tradeType = 1;
    for (const char* code : {"", "600519.SH"}) {
        SCOPED_TRACE(code);
        if (*code)
            boxState.stock = QVStockItem(gatesText(code), gatesText("贵州茅台"), gatesText("10000"));
        else
            boxState.stock.reset();
        codes.clear();
        bases.clear();
        box->condOrderAction();
        gates->disclosures()->statusAnswer(QVRiskDisclosureRouter::CondOrder, true);
        ASSERT_EQ(codes.size(), 1);
        EXPECT_EQ(codes.first(), QLatin1String(code));
        EXPECT_EQ(bases.first().value(QStringLiteral("tradeType")).toInt(), 1);
        EXPECT_EQ(bases.first().value(QStringLiteral("palceOrderType")).toInt(), 0);
        EXPECT_EQ(bases.first().value(QStringLiteral("orderType")).toInt(), 0);
    }
}

// Legs typed for one security never carry over to the next the ticket loads: the form starts
// again and evaluates its session switch and dates for the new one; the same security again
// changes nothing.
TEST_F(OrderGatesTest, AnotherSecurityInTheTicketStartsTheLegsAgain)
{
    QVAttachedOrderBox* box = gates->attachedBox();
    box->initExtraCondition();
    box->addOrderClickAction();
    ASSERT_TRUE(box->checked());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->evaluated, QStringList{gatesText("AAPL")});
    box->setExtOrderAction();
    EXPECT_EQ(form->resets, 0) << "the same security keeps the legs";
    boxState.stock = QVStockItem(gatesText("TSLA"), gatesText("特斯拉"), gatesText("20000"));
    box->setExtOrderAction();
    EXPECT_EQ(form->resets, 1);
    EXPECT_EQ(form->stockCode, gatesText("TSLA"));
    EXPECT_EQ(form->evaluated, (QStringList{gatesText("AAPL"), gatesText("TSLA")}));
    box->setExtOrderAction();
    EXPECT_EQ(form->resets, 1);
    // Unticked, a new security still clears the legs, without asking for its dates.
    box->addOrderClickAction();
    ASSERT_FALSE(box->checked());
    boxState.stock = QVStockItem(gatesText("NVDA"), gatesText("英伟达"), gatesText("20000"));
    box->setExtOrderAction();
    EXPECT_EQ(form->resets, 2);
    EXPECT_EQ(form->evaluated.size(), 2);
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
    boxState.rules.maxSellNum = gatesText("1,000");
    state.prompt.isBuy = false;
    state.prompt.dealDire = gatesText("2");
    QStringList asked;
    int askAnswer = 1001;
    box->ask = [&](const QString& text, const QString&, const QStringList&) {
        asked << text;
        return askAnswer;
    };
    submit();
    EXPECT_EQ(asked, QStringList{gatesText("本次交易不支持附加订单，请确认是否继续提交？")});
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

TEST_F(OrderGatesTest, AttachedOrderRowFitsBothWordsInEveryLanguage)
{
    QVAttachedOrderBox* box = gates->attachedBox();
    box->initExtraCondition();
    ASSERT_FALSE(box->checkButton()->isHidden());
    const auto restore = qScopeGuard([] { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); });
    for (auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // The row of a narrow panel card's ticket, the trade page's narrowest and a roomy one.
        for (int width : {160, 200, 260}) {
            SCOPED_TRACE(testing::Message() << int(language) << " at " << width);
            box->setGeometry(0, 0, width, 22);
            ticket.show();
            box->show();
            QCoreApplication::processEvents();
            for (const auto* b : box->findChildren<QPushButton*>()) {
                if (b->isHidden())
                    continue;
                // The word and the check mark inside the button's own width; whole in a roomy row.
                const int text = b->fontMetrics().horizontalAdvance(b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width());
                EXPECT_LT(text, b->width()) << b->text().toStdString();
                if (width >= 260)
                    EXPECT_FALSE(b->text().contains(QChar(0x2026))) << b->text().toStdString();
                else if (b->text().contains(QChar(0x2026)))
                    EXPECT_FALSE(b->toolTip().isEmpty()) << "an elided word keeps the whole in its tip";
                EXPECT_LE(b->geometry().right(), box->width() - 1) << b->text().toStdString();
            }
        }
    }
}

TEST_F(OrderGatesTest, AUsAnswerThatClosesThePositionStartsTheAttachedOrderOver)
{
    // A US margin ticket with the order book (the side is checked at the click, so the box
    // stays offered whatever the position).
    QVAttachedOrderBox* box = gates->attachedBox();
    boxState.rules.showType = 1;
    boxState.rules.marketSupportsShort = true;
    boxState.rules.isMargin = true;
    state.prompt.marketSupportsShort = true;
    struct Case {
        bool isBuy;
        int stockShortType; // 0 long, 1 short, 2 none
        bool keeps;
    } cases[] = {{true, 1, false}, {false, 0, false}, {true, 0, true}, {false, 1, true}, {true, 2, true}, {false, 2, true}};
    for (const Case& c : cases) {
        box->initExtraCondition();
        box->addOrderClickAction();
        ASSERT_TRUE(box->checked());
        state.prompt.isBuy = c.isBuy;
        state.prompt.stockShortType = c.stockShortType;
        gates->quantitiesArrived({c.stockShortType == 1 ? 2 : c.stockShortType == 0 ? 1 : 0, {}, {}});
        EXPECT_EQ(box->checked(), c.keeps) << c.isBuy << "/" << c.stockShortType;
        EXPECT_EQ(form->widget.isHidden(), !c.keeps) << c.isBuy << "/" << c.stockShortType;
    }
    // Hong Kong keeps it: the reset is the US ticket's.
    state.prompt.tradeType = 0;
    box->initExtraCondition();
    box->addOrderClickAction();
    state.prompt.isBuy = true;
    state.prompt.stockShortType = 1;
    gates->quantitiesArrived({2, {}, {}});
    EXPECT_TRUE(box->checked());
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

TEST_F(OrderGatesTest, GreyMarketSheetShowsTheTextOfTheInterfaceLanguage)
{
    QVRiskDisclosureGate* d = gates->disclosures();
    int language = 0;
    d->language = [&] { return language; };
    const struct {
        int language;
        const char* heading;
    } cases[] = {{0, "暗盘交易风险披露声明"}, {1, "暗盤交易風險披露聲明"}, {2, "Grey Market Trading Risk Disclosure"}};
    for (const auto& c : cases) {
        language = c.language;
        d->start(QVRiskDisclosureRouter::GreyMarket);
        d->statusAnswer(QVRiskDisclosureRouter::GreyMarket, false);
        ASSERT_TRUE(d->sheetVisible()) << c.language;
        // The sheet is in text mode and shows the whole statement, not an empty page.
        const QString shown = d->sheet()->txtTips()->toPlainText();
        EXPECT_TRUE(shown.startsWith(gatesText(c.heading))) << c.language << ": " << shown.left(40).toStdString();
        EXPECT_GT(shown.size(), 300) << c.language;
        d->sheet()->hide();
    }
}

TEST_F(OrderGatesTest, FirstOtcOrderWaitsForItsDisclosureAndTheSameClickGoesOn)
{
    QVRiskDisclosureGate* d = gates->disclosures();
    const QString key = gatesText("QVOTCDealFirOrderKey");
    // At load the flag starts on (no stored value) and the server's record decides.
    gates->getOTCPreference();
    EXPECT_TRUE(gates->otcFirstOrder());
    EXPECT_EQ(d->router().current(), QVRiskDisclosureRouter::OtcFirst);
    d->statusAnswer(QVRiskDisclosureRouter::OtcFirst, false);
    EXPECT_FALSE(gates->otcFirstOrder()) << "already acknowledged";
    EXPECT_EQ(prefs.value(key), QVariant(false));
    // A stored "off" asks nothing at the next load.
    gates->disclosures()->start(QVRiskDisclosureRouter::Attached);
    gates->getOTCPreference();
    EXPECT_EQ(d->router().current(), QVRiskDisclosureRouter::Attached);
    EXPECT_FALSE(gates->otcFirstOrder());

    prefs.insert(key, true);
    gates->getOTCPreference();
    d->statusAnswer(QVRiskDisclosureRouter::OtcFirst, true);
    ASSERT_TRUE(gates->otcFirstOrder());

    int built = 0, submitted = 0;
    auto order = [&] {
        ++built;
        StockEntrustRequest o;
        o.set_sessiontype(0);
        return o;
    };
    auto click = [&] { gates->checkBeforePlaceOrder(order, [&] { ++submitted; }); };
    // An ordinary US stock is not held back by the flag.
    click();
    EXPECT_EQ(submitted, 1);

    // The first OTC order shows the disclosure instead of going on; clicks wait while it is up.
    state.stock = QVStockItem(gatesText("GBTC"), gatesText("场外"), gatesText("20000"));
    state.stock->setStockType(200);
    click();
    EXPECT_EQ(submitted, 1);
    ASSERT_TRUE(d->sheetVisible());
    EXPECT_TRUE(gates->blocksClick());
    EXPECT_FALSE(d->sheet()->notNeedPwdVerify()) << "the OTC disclosure asks for the trade password";
    // Its acknowledgement continues the same order once, and the flag goes off for good.
    d->sheet()->hide();
    d->acknowledged(QVRiskDisclosureRouter::OtcFirst, true);
    EXPECT_EQ(submitted, 2);
    EXPECT_FALSE(gates->otcFirstOrder());
    EXPECT_EQ(prefs.value(key), QVariant(false));
    d->acknowledged(QVRiskDisclosureRouter::OtcFirst, true);
    EXPECT_EQ(submitted, 2) << "a repeated answer resumes nothing";
    click();
    EXPECT_EQ(submitted, 3);
    EXPECT_FALSE(d->sheetVisible());

    // A failed acknowledgement leaves the order undone and the flag on.
    prefs.insert(key, true);
    gates->getOTCPreference();
    click();
    d->sheet()->hide();
    d->acknowledged(QVRiskDisclosureRouter::OtcFirst, false);
    EXPECT_EQ(submitted, 3);
    EXPECT_TRUE(gates->otcFirstOrder());
}

TEST_F(OrderGatesTest, UsOptionWaitsForItsTradingAgreement)
{
    QVRiskDisclosureGate* d = gates->disclosures();
    QList<QVStockItem> loaded;
    gates->loadHeldOption = [&](const QVStockItem& item) { loaded << item; };
    QStringList shown;
    std::function<void()> pageClosed;
    QWidget window;
    auto& g = QVOrderGateServices::current();
    QString optionLink = gatesText("https://127.0.0.1:7443/pages/OptionTradingRiskAgreement");
    g.optionAgreementLink = [&] { return optionLink; };
    g.showOptionAgreement = [&](QWidget* existing, const QString& link, std::function<void()> closeMessage) {
        shown << link + (existing ? gatesText("|again") : QString());
        pageClosed = closeMessage;
        return &window;
    };
    QVStockItem option(gatesText("AAPL260116C200"), gatesText("AAPL 260116 C 200"), gatesText("20000"));
    option.setMarketType(2);
    option.setStockType(800);
    QVStockItem stock(gatesText("AAPL"), gatesText("苹果"), gatesText("20000"));

    // Stocks, and options in the fast trade window, load at once.
    EXPECT_FALSE(gates->holdOptionForAgreement(stock, false));
    EXPECT_FALSE(gates->holdOptionForAgreement(option, true));
    EXPECT_FALSE(gates->optionDealItem().has_value());

    // Unsigned: the agreement page opens and nothing loads.
    ASSERT_TRUE(gates->holdOptionForAgreement(option, false));
    EXPECT_EQ(d->router().current(), QVRiskDisclosureRouter::UsOption);
    d->statusAnswer(QVRiskDisclosureRouter::UsOption, false);
    EXPECT_EQ(shown, QStringList{optionLink});
    EXPECT_TRUE(loaded.isEmpty());
    // The page's close asks again (the same window next time); signed now, the held option loads.
    ASSERT_TRUE(pageClosed);
    pageClosed();
    EXPECT_EQ(d->router().current(), QVRiskDisclosureRouter::UsOption);
    d->statusAnswer(QVRiskDisclosureRouter::UsOption, false);
    EXPECT_EQ(shown.last(), optionLink + gatesText("|again"));
    d->statusAnswer(QVRiskDisclosureRouter::UsOption, true);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first().securityCode(), gatesText("AAPL260116C200"));

    // Without a configured page the option simply stays unloaded.
    optionLink.clear();
    shown.clear();
    ASSERT_TRUE(gates->holdOptionForAgreement(option, false));
    d->statusAnswer(QVRiskDisclosureRouter::UsOption, false);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(loaded.size(), 1);
}
