// The futures screens: the contract information view of the detail page (its request, rows,
// hidden first-notice row, answers it ignores, tooltips, link and colours in both skins), the
// futures list controller (title bar by place, the main contract it lists, its reload on market
// opens, the delegate it names) and the futures market page (its tabs per market, the category
// choice, the main contract handed from the upper list to the lower, the divider's limits and the
// row it shows again when it comes back).
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "market/futures/QVFuturesInfoView.h"
#include "market/model/QVFuturesContractInfo.h"
#include "market/futures/QVFuturesTableController.h"
#include "market/home/QVFuturesController.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <QSplitter>

#include <cmath>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace futurespages {

// Runs the futures widgets without a back end: a sender put into the widget copies each outgoing
// request into a vector, and the test builds the answer by hand and passes it straight to the
// widget's callback. An answer has to carry the id of a captured request, so the tests read it
// from the last entry sent. Everything happens in direct calls, which lets a test check exact
// request counts after each step. Language and skin are shared by the whole process, so a test
// that changes them puts them back.
struct InfoRequest {
    quint32 type = 0;
    HqFuturesContractInfoRequest message;
    QString id;
};

// Builds what the view's callback receives: the terms are packed into a response, and the response
// goes into the notification under the socket's object key. requestId has to repeat the id the
// view sent, and a code other than 0 stands for an error. The notification's name stays empty
// because the tests call the callback directly.
QVNotification answerOf(const QString& requestId, const HqFuturesContractInfoVO& vo, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(requestId.toStdString());
    r->set_responsecode(code);
    HqFuturesContractInfoResponse payload;
    *payload.mutable_data() = vo;
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// By default the first notice day is empty, the case in which its row is hidden. The hours hold
// two sessions split by a line break, which the view shows joined with " | ".
HqFuturesContractInfoVO terms(const char* code, const char* firstNotice = "")
{
    HqFuturesContractInfoVO vo;
    vo.set_contractcode(code);
    vo.set_expiredate("2026-01-29");
    vo.set_firstnoticedate(firstNotice);
    vo.set_underlying("恒生指数");
    vo.set_exchange("香港期货交易所");
    vo.set_tradinghours("09:15-12:00\n13:00-16:30");
    vo.set_exchangespecification("https://127.0.0.1:9/pages/futuresSpec?code=HSI");
    return vo;
}

// The name is read as UTF-8 because it holds Chinese characters, which fromLatin1 would turn into
// other text; the codes are plain ASCII.
QVStockItem futuresItem(const char* code, const char* name = "恒指期货2601")
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("10011"));
}

class FuturesInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Takes the place of the socket. The message is copied because the reference is good only
        // during the call, while the tests read the request later.
        view.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                              const QString& id) {
            EXPECT_EQ(c, QVSocketManager::Hq);
            InfoRequest r;
            r.type = type;
            r.message.CopyFrom(m);
            r.id = id;
            sent.push_back(r);
        });
        view.setUrlOpener([this](const QString& url) { opened << url; });
        view.resize(300, 323);
        view.show();
    }
    // The language type belongs to the shared configuration; some tests set it to 2, so each test
    // ends by setting it back to 0.
    void TearDown() override { QVClientConfig::shareClientConfig().setLocalizedType(0); }

    QVFuturesInfoView view;
    std::vector<InfoRequest> sent;
    QStringList opened;
};

} // namespace futurespages

using namespace futurespages;

TEST_F(FuturesInfo, AsksUntilItsContractAnswers)
{
    view.resetWithStock(futuresItem("HSI2601"));
    // Has to be fatal, because the next lines index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 10140u);
    EXPECT_EQ(sent[0].message.securitycode(), "HSI2601");
    EXPECT_EQ(sent[0].message.datatype(), "10011");
    EXPECT_FALSE(sent[0].message.lang().empty());
    // The name comes from the stock item and shows at once; the other rows hold "--" until the
    // terms arrive.
    EXPECT_EQ(view.valueLabel(0)->text(), QStringLiteral("恒指期货2601"));
    EXPECT_EQ(view.valueLabel(2)->text(), QStringLiteral("--"));
    // Not answered yet: the page's next refresh asks again.
    view.resetWithStock(futuresItem("HSI2601"));
    EXPECT_EQ(sent.size(), 2u);
    // Ignored: an error, another contract, another requester.
    view.futuresInfoCallBack(answerOf(sent.back().id, terms("HSI2601"), 1));
    // The id and the response code are right here, so the contract code inside the terms is the
    // one thing that can turn this answer away.
    view.futuresInfoCallBack(answerOf(sent.back().id, terms("HSI2602")));
    // Here the terms are those of the shown contract and the id alone is foreign.
    view.futuresInfoCallBack(answerOf(QStringLiteral("someoneElse_1"), terms("HSI2601")));
    EXPECT_FALSE(view.hasLoadedData());
    EXPECT_EQ(view.valueLabel(2)->text(), QStringLiteral("--"));
    view.futuresInfoCallBack(answerOf(sent.back().id, terms("HSI2601")));
    ASSERT_TRUE(view.hasLoadedData());
    EXPECT_EQ(view.valueLabel(2)->text(), QStringLiteral("2026-01-29"));
    EXPECT_EQ(view.valueLabel(12)->text(), QStringLiteral("09:15-12:00 | 13:00-16:30"));
    // The row shows a fixed link text. The address itself is kept by the view and handed to the
    // URL opener by jumpToExchangeSpecAction.
    EXPECT_EQ(view.valueLabel(14)->text(), QStringLiteral("规格链接"));
    view.resetWithStock(futuresItem("HSI2601"));
    // Still 2: once its contract is loaded, a reset with the same contract sends nothing.
    EXPECT_EQ(sent.size(), 2u);
    // The link opens the exchange's page.
    view.jumpToExchangeSpecAction();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://127.0.0.1:9/pages/futuresSpec?code=HSI")});
}

TEST_F(FuturesInfo, AnotherContractStartsAfreshAndALateAnswerIsIgnored)
{
    view.resetWithStock(futuresItem("HSI2601"));
    // Kept so that the first request can be answered after the view has moved on to another
    // contract.
    const QString first = sent.back().id;
    view.resetWithStock(futuresItem("HSI2602", "恒指期货2602"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(view.valueLabel(0)->text(), QStringLiteral("恒指期货2602"));
    // This answer was asked for by this very view, but it carries HSI2601 while HSI2602 is shown.
    // Accepting it would put one contract's terms under the other's name.
    view.futuresInfoCallBack(answerOf(first, terms("HSI2601")));
    EXPECT_FALSE(view.hasLoadedData());
    EXPECT_EQ(view.valueLabel(4)->text(), QStringLiteral("--"));
    // Without an address the link does nothing.
    view.jumpToExchangeSpecAction();
    EXPECT_TRUE(opened.isEmpty());
    // A security without a data type sends nothing.
    view.resetWithStock(QVStockItem::itemWithCode(QStringLiteral("X1"), QString(), QString()));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(FuturesInfo, FirstNoticeRowTakesNoSpaceWhenAbsent)
{
    view.resetWithStock(futuresItem("CL2603", "原油期货2603"));
    view.futuresInfoCallBack(answerOf(sent.back().id, terms("CL2603")));
    EXPECT_TRUE(view.valueLabel(3)->isHidden());
    const int step = QVFuturesInfoView::kRowStep;
    // With row 3 hidden, row 4 moves up into its place, one step below row 2 instead of two.
    EXPECT_EQ(view.valueLabel(4)->y(), view.valueLabel(2)->y() + step);
    EXPECT_EQ(view.keyLabel(0)->y(), QVFuturesInfoView::kHeaderHeight + 8);

    // A second view is needed because the first has already loaded CL2603 and would not ask for it
    // again. It gets its own sender, so its request ids do not mix with the fixture's.
    QVFuturesInfoView other;
    other.resize(300, 323);
    other.show();
    std::vector<QString> ids;
    other.setSender([&](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString& id) {
        ids.push_back(id);
    });
    other.resetWithStock(futuresItem("CL2603", "原油期货2603"));
    other.futuresInfoCallBack(answerOf(ids.back(), terms("CL2603", "2026-02-27")));
    EXPECT_FALSE(other.valueLabel(3)->isHidden());
    EXPECT_EQ(other.valueLabel(3)->text(), QStringLiteral("2026-02-27"));
    EXPECT_EQ(other.valueLabel(3)->y(), other.valueLabel(2)->y() + step);
    // The first notice day now takes its own step, so row 4 is two steps below row 2.
    EXPECT_EQ(other.valueLabel(4)->y(), other.valueLabel(2)->y() + 2 * step);
}

TEST_F(FuturesInfo, LongValuesShowWholeInTheTooltipAndHoursKeyWidthFollowsTheLanguage)
{
    view.resetWithStock(futuresItem("HSI2601"));
    HqFuturesContractInfoVO vo = terms("HSI2601");
    vo.set_underlying("一个非常非常长的标的名称，它远远超过了这一行能够显示的宽度，所以会被截断");
    view.futuresInfoCallBack(answerOf(sent.back().id, vo));
    // The tooltip holds the whole text, not the shortened one on the label. The exchange name in
    // row 5 fits its row and gets no tooltip.
    EXPECT_EQ(view.valueLabel(4)->toolTip(), QString::fromStdString(vo.underlying()));
    EXPECT_TRUE(view.valueLabel(5)->toolTip().isEmpty());
    // Chinese: the trading-hours row's narrow key and its value to the right edge.
    EXPECT_EQ(view.keyLabel(12)->width(), 60);
    EXPECT_EQ(view.valueLabel(12)->x(), 70);
    // QRect::right() is the last pixel inside, one less than x plus width. In a view 300 wide the
    // value starts at 70 and is 230 wide, so right() is 299 and the added 1 gives 300.
    EXPECT_EQ(view.valueLabel(12)->geometry().right() + 1, view.width());
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    // The width changes by one pixel on purpose: Qt sends no resize event for an unchanged size,
    // and the rows have to be laid out again under the new language type.
    view.resize(301, 323);
    EXPECT_EQ(view.keyLabel(12)->width(), 85);
    EXPECT_EQ(view.valueLabel(12)->x(), 99);
}

// In English every key of the contract information is whole ("Last Trading Day", "First notice
// day", "Exchange specs"), and its value starts right of it.
TEST_F(FuturesInfo, EnglishKeysAreWhole)
{
    // Two settings are needed: the localizer gives the English texts, and the language type on the
    // next line gives the wider keys. Both are set before the views are built.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    for (int width : {404, 300}) {
        SCOPED_TRACE(width);
        QVFuturesInfoView english;
        english.resize(width, 323);
        english.show();
        // Drops the request, so the view keeps its placeholders; this test measures the keys and
        // needs no answer.
        english.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
        english.resetWithStock(futuresItem("CL2603", "CRUDE OIL 2603"));
        for (int i = 0; i < qv::futuresinfo::kRowCount; ++i) {
            QVLabel* key = english.keyLabel(i);
            // Skips rows without a key label and hidden rows, whose geometry says nothing about
            // what the user sees.
            if (!key || key->isHidden())
                continue;
            SCOPED_TRACE(key->text().toStdString());
            // The whole text, measured in the label's own font, has to fit the label's width, or
            // its end would be cut.
            EXPECT_GE(key->width(), std::ceil(key->fontMetrics().horizontalAdvance(key->text()))) << "the key is cut";
            EXPECT_GE(english.valueLabel(i)->x(), key->geometry().right());
        }
    }
    // Restores the localizer; the language type is set back by the fixture's TearDown.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(FuturesInfo, ColoursInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // The skin manager is shared, so the skin found here is put back at the end. The checks in the
    // loop are not fatal, so that last line is reached even when a colour is wrong.
    const int before = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        // The view was built before the switch, so this also checks that an existing view takes on
        // the new skin.
        skin.switchThemeStyleByID(id);
        view.resetWithStock(futuresItem("HSI2601"));
        const QImage image = qvtest::renderWidget(view);
        const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
        // Samples a point 4 pixels in from the lower right corner, away from the texts, where the
        // plain background shows.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(view.width() - 4, view.height() - 4), bg));
        // The value texts in the main text colour, the keys in the explanation colour.
        const QRect value = view.valueLabel(0)->geometry();
        EXPECT_TRUE(qvtest::hasColor(image, value, skin.colorForName(QStringLiteral("kTheme_t_main")), 60));
        EXPECT_TRUE(qvtest::hasColor(image, view.keyLabel(0)->geometry(),
                                     skin.colorForName(QStringLiteral("kTheme_t_explain")), 60));
    }
    skin.switchThemeStyleByID(before);
}

namespace futurespages {

// Keeps the last call: which controller reported and the code it reported. A null item gives an
// empty code instead of a crash.
struct ListDelegate : QVFuturesTableControllerDelegate {
    QVFuturesTableController* vc = nullptr;
    QString code;
    void selectChangedWithVc(QVFuturesTableController* from, const std::shared_ptr<QVStockModel>& item) override
    {
        vc = from;
        code = item ? item->securityCode() : QString();
    }
};

// Lists take a shared QVStockModel, so the plain item is first made from its code and then
// converted.
std::shared_ptr<QVStockModel> mainContract(const char* code)
{
    return std::make_shared<QVStockModel>(
        QVStockItem::itemWithItem<QVStockModel>(QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QStringLiteral("10009"))));
}

// Keeps the list requests, type 10103, in the order they were sent. Counts taken from it are not
// disturbed by other request types in the same vector.
std::vector<HqPublicQueryListRequest> listsOf(const std::vector<Sent>& sent)
{
    std::vector<HqPublicQueryListRequest> out;
    for (const Sent& s : ofType(sent, 10103))
        out.push_back(as<HqPublicQueryListRequest>(s));
    return out;
}

} // namespace futurespages

using namespace futurespages;

TEST(FuturesTableController, TitleBarByPlace)
{
    // The first argument is the market and the second the place, 0 for the upper list and 1 for
    // the lower. Type 3 has no title bar, even in place 1.
    std::unique_ptr<QVFuturesTableController> bar(QVFuturesTableController::futuresTableVcWithFuturesType(3, 1));
    EXPECT_EQ(bar->topViewHeight(), 0);
    EXPECT_EQ(bar->separator(), nullptr);
    std::unique_ptr<QVFuturesTableController> mains(QVFuturesTableController::futuresTableVcWithFuturesType(1, 0));
    EXPECT_EQ(mains->topViewHeight(), 24);
    EXPECT_EQ(mains->titleLabel()->text(), QStringLiteral("主力合约连续行情"));
    EXPECT_EQ(mains->separator(), nullptr);
    std::unique_ptr<QVFuturesTableController> months(QVFuturesTableController::futuresTableVcWithFuturesType(1, 1));
    EXPECT_EQ(months->titleLabel()->text(), QStringLiteral("期货合约"));
    ASSERT_NE(months->separator(), nullptr);
    months->resize(400, 200);
    months->show();
    // The separator is a line one pixel high across the full width, inside the 24-pixel title bar,
    // and the table starts below that bar.
    EXPECT_EQ(months->separator()->geometry(), QRect(0, 0, 400, 1));
    EXPECT_EQ(months->tableVc()->geometry().top(), 24);
}

TEST(FuturesTableController, AContractListFollowsItsMainContract)
{
    std::vector<Sent> sent;
    std::unique_ptr<QVFuturesTableController> months(QVFuturesTableController::futuresTableVcWithFuturesType(1, 1));
    capture(months->tableVc()->listModel(), &sent);
    // A list type alone is not enough for a contracts list: it has nothing to ask for until it
    // knows its main contract.
    months->setListType(4000);
    EXPECT_TRUE(sent.empty()); // no main contract yet
    months->setMainFuturesStock(mainContract("HSImain"));
    ASSERT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(listsOf(sent)[0].markettype(), "HkFutures");
    // A contracts list sends "-1" as its type and names the main contract in issuercode; a main
    // contracts list sends the type of its category instead.
    EXPECT_EQ(listsOf(sent)[0].type(), "-1");
    EXPECT_EQ(listsOf(sent)[0].issuercode(), "HSImain");
    // The same main contract again asks nothing.
    months->setMainFuturesStock(mainContract("HSImain"));
    EXPECT_EQ(listsOf(sent).size(), 1u);
    const auto payload = listOf({QStringLiteral("HSI2601"), QStringLiteral("HSI2602")}, QStringLiteral("10011"));
    // The answer has to use the id of the request just sent. The payload is kept and used again
    // below to fill the rows a second time.
    months->tableVc()->listModel().pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
    EXPECT_EQ(months->tableVc()->listModel().dataArrM().size(), 2);
    // A new list type forgets the main contract: empty and silent until it is set again.
    months->setListType(4001);
    EXPECT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(months->tableVc()->listModel().dataArrM().size(), 0);
    months->setMainFuturesStock(mainContract("HSImain"));
    // The same code as before is asked again, because the new list type dropped the remembered
    // main contract. Without that drop the rule tested above would keep the list silent and empty.
    EXPECT_EQ(listsOf(sent).size(), 2u);
    // Another main contract empties the rows first.
    months->tableVc()->listModel().pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
    months->setMainFuturesStock(mainContract("HHImain"));
    // The rows are gone before any answer comes, so the months of HSI are not shown under HHI
    // while the new request is on its way.
    EXPECT_EQ(months->tableVc()->listModel().dataArrM().size(), 0);
    EXPECT_EQ(listsOf(sent).back().issuercode(), "HHImain");
}

TEST(FuturesTableController, ReloadsWhenItsMarketOpensAndNamesItselfToTheDelegate)
{
    struct Case {
        int futuresType;
        int openType;
        bool reloads;
    };
    // Each row is a market, an open type and whether the list reloads. Market 0 reloads on 0 and
    // 6, market 1 on 0 and 4, market 2 on 4; for instance, open type 6 reloads market 0 but not
    // markets 1 and 2.
    const Case cases[] = {{0, 0, true}, {0, 6, true}, {0, 4, false}, {0, 2, false}, {1, 0, true}, {1, 4, true},
                          {1, 6, false}, {2, 4, true}, {2, 6, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.futuresType << " " << c.openType);
        std::vector<Sent> sent;
        std::unique_ptr<QVFuturesTableController> mains(QVFuturesTableController::futuresTableVcWithFuturesType(c.futuresType, 0));
        capture(mains->tableVc()->listModel(), &sent);
        mains->setListType(QVFuturesController::listTypeOf(c.futuresType));
        // Setting the list type makes a main contracts list ask at once. That request is dropped,
        // so whatever is found below comes from the notification.
        sent.clear();
        EXPECT_EQ(mains->reloadsOnOpenType(c.openType), c.reloads);
        // The answer of reloadsOnOpenType and the real effect are checked apart, so the two cannot
        // drift from each other unnoticed.
        mains->marketOpenTypeNotification(c.openType);
        EXPECT_EQ(!listsOf(sent).empty(), c.reloads);
    }
    std::unique_ptr<QVFuturesTableController> mains(QVFuturesTableController::futuresTableVcWithFuturesType(0, 0));
    ListDelegate delegate;
    mains->setDelegate(&delegate);
    // The source passed in is the list's model, but the delegate has to receive the controller
    // itself. The page relies on this to tell its upper list from its lower one.
    mains->selectChangedWithVc(&mains->tableVc()->listModel(), mainContract("ESmain"));
    EXPECT_EQ(delegate.vc, mains.get());
    EXPECT_EQ(delegate.code, QStringLiteral("ESmain"));
}

namespace futurespages {

// Collects the rows the page reports and counts the layout calls; the flag of the layout call is
// ignored.
struct PageDelegate : QVFuturesControllerDelegate {
    QList<QVariantMap> sent;
    int layouts = 0;
    void futuresSendData(const QVariantMap& data) override { sent << data; }
    void futuresRefreshLayoutRightView(bool) override { ++layouts; }
};

} // namespace futurespages

using namespace futurespages;

TEST(FuturesMarketPage, TabsPerMarketAndTheCategoryChoice)
{
    struct Case {
        int type;
        int tabs;
        qint64 first;
    };
    // Each case is a market, its number of tabs and the list type of its first tab, which is the
    // one chosen when the page is made.
    for (const Case& c : {Case{0, 7, 4200}, Case{1, 5, 4000}, Case{2, 4, 4400}}) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(c.type));
        EXPECT_EQ(page->menuTypes().size(), c.tabs);
        EXPECT_EQ(page->marketTabView()->btnViews().size(), c.tabs);
        EXPECT_EQ(page->currentListType(), c.first);
        EXPECT_FALSE(page->menuTypes().contains(4207));
        // menuInfo has the same 17 entries on each page, while menuTypes holds the page's own
        // tabs: 7, 5 and 4, which is 16 over the three markets.
        EXPECT_EQ(page->menuInfo().size(), 17);
    }
    std::vector<Sent> sent;
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(0));
    // The sender sees the base message type, so New() makes an empty message of the real type and
    // CopyFrom fills it. The copy is needed because m is good only during the call. sent is
    // declared before page and so outlives it.
    page->setRequestSender([&](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    // The tab already chosen changes nothing.
    page->marketTabViewDidSelectIndex(page->marketTabView(), 0);
    // Index 9 lies past the 7 tabs of this market and has to be ignored like the tab already
    // chosen.
    page->marketTabViewDidSelectIndex(page->marketTabView(), 9);
    EXPECT_TRUE(sent.empty());
    page->marketTabViewDidSelectIndex(page->marketTabView(), 2);
    // The first tab is 4200, so index 2 gives 4202.
    EXPECT_EQ(page->currentListType(), 4202);
    // Only the main contracts ask: the contracts list waits for its main contract.
    ASSERT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(listsOf(sent)[0].markettype(), "UsFutures");
    EXPECT_EQ(listsOf(sent)[0].type(), "2");
}

TEST(FuturesMarketPage, TheUpperListChoosesTheLowerListsMainContract)
{
    std::vector<Sent> sent;
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(1));
    page->setRequestSender([&](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    // The source decides what happens: a choice from the upper list becomes the lower list's main
    // contract, which sends the one request checked below.
    page->selectChangedWithVc(page->mainContractVc(), mainContract("HSImain"));
    ASSERT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(listsOf(sent)[0].issuercode(), "HSImain");
    EXPECT_EQ(page->selectStock()->securityCode(), QStringLiteral("HSImain"));
    // A contract chosen below is remembered but lists nothing new.
    page->selectChangedWithVc(page->futuresContractVc(), mainContract("HSI2601"));
    EXPECT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(page->selectStock()->securityCode(), QStringLiteral("HSI2601"));
    // The page's list() stays the upper table even after a choice in the lower one.
    EXPECT_EQ(page->list(), page->mainContractVc()->tableVc());

    // Coming back shows the remembered row, but only while the lower list has a selection.
    PageDelegate delegate;
    page->setDelegate(&delegate);
    page->resize(800, 600);
    page->show();
    // Showing the page asks for one layout. HSI2601 is already remembered, yet nothing is
    // reported, because the lower list still has no rows.
    EXPECT_EQ(delegate.layouts, 1);
    EXPECT_TRUE(delegate.sent.isEmpty());
    page->hide();
    const auto payload = listOf({QStringLiteral("HSI2601")}, QStringLiteral("10011"));
    // The row arrives while the page is hidden. It gives the lower list the selection that the
    // next show needs before it reports the remembered stock.
    page->futuresContractVc()->tableVc()->listModel().pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
    page->show();
    // One report in all, so it comes from the second show.
    ASSERT_EQ(delegate.sent.size(), 1);
    // The map carries a shared QVStockItem, and value<> has to name that type: asking a QVariant
    // for an unrelated type gives an empty pointer.
    EXPECT_EQ(delegate.sent[0].value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>()->securityCode(),
              QStringLiteral("HSI2601"));
    EXPECT_EQ(delegate.sent[0].value(QStringLiteral("isUSAView")).toBool(), false);
}

TEST(FuturesMarketPage, TheMainListsOwnFirstRowListsItsMonths)
{
    std::vector<Sent> sent;
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(1));
    page->setRequestSender([&](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    const auto item = std::make_shared<QVStockItem>(QVStockItem::itemWithCode(QStringLiteral("HSImain"), QString(), QStringLiteral("10009")));
    const QVariantMap report{{QStringLiteral("item"), QVariant::fromValue(item)}};
    // The upper list reports its row by itself, without a click. While the lower list has no main
    // contract, the page takes this one, so the months are listed without a choice by the user.
    page->sendDataFromVc(page->mainContractVc(), report);
    ASSERT_EQ(listsOf(sent).size(), 1u);
    EXPECT_EQ(listsOf(sent)[0].issuercode(), "HSImain");
    // Once the lower list has its main contract, the upper list's reports leave it alone.
    const auto other = std::make_shared<QVStockItem>(QVStockItem::itemWithCode(QStringLiteral("HHImain"), QString(), QStringLiteral("10009")));
    // A different contract is used on purpose: HSImain again would send nothing anyway, since a
    // repeated main contract is ignored, and the check would prove nothing.
    page->sendDataFromVc(page->mainContractVc(), {{QStringLiteral("item"), QVariant::fromValue(other)}});
    page->sendDataFromVc(page->futuresContractVc(), {{QStringLiteral("item"), QVariant::fromValue(other)}});
    // Neither report sent a request: the upper list's comes too late, and the lower list's does
    // not set a main contract.
    EXPECT_EQ(listsOf(sent).size(), 1u);
}

TEST(FuturesMarketPage, DividerLimitsAndLayout)
{
    // The page is 600 high and the tab bar takes 29, which leaves 571 for the two lists. The
    // divider may stand from 95 to 571 - 95 = 476, so each list keeps at least 95.
    EXPECT_EQ(QVFuturesController::dividerLimits(600), qMakePair(95, 476));
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(2));
    page->resize(700, 600);
    page->show();
    // The tab bar starts one pixel left of the page and is two pixels wider than its 700, so it
    // reaches one pixel past each side.
    EXPECT_EQ(page->marketTabView()->geometry(), QRect(-1, 0, 702, 29));
    EXPECT_EQ(page->splitView()->geometry(), QRect(0, 29, 700, 571));
    // Dragging cannot make either list shorter than 95 points.
    page->splitView()->setSizes({10, 561});
    // The sizes asked for add up to the full 571, but 10 is below the minimum, so the splitter has
    // to give the upper list at least 95 and take the rest from the lower one.
    EXPECT_GE(page->mainContractVc()->height(), 95);
    page->splitView()->setSizes({561, 10});
    // The same limit from the other end, now for the lower list.
    EXPECT_GE(page->futuresContractVc()->height(), 95);
}
