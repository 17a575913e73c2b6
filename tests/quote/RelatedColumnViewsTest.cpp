// The related column and its boxes offscreen, with answers and pushes posted on the notification
// centre and the redraw throttle on an injected clock: folding and its stored state, start-over
// per security, the warrant and chain answers, the related box's push throttle, the ADR click
// guard, the A/H refresh button, the VCM tip's push rules and the related stock list's tabs.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "models/market/QVBaseMarketListModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "quote/related/QVRelatedStockListVC.h"
#include "market/sectors/IndexStockList.h"
#include "ui/grid/QVTableGrid.h"
#include "proto/sector.pb.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "quote/related/QVStockADRInfoVC.h"
#include "quote/related/QVStockAHDetailVC.h"
#include "quote/related/QVStockRelatedInfoVc.h"
#include "quote/related/QVStockRelatedStockVC.h"
#include "quote/related/QVStockRelatedWarrantView.h"
#include "quote/related/QVVcmTriggerVC.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/grid/QVGridColumn.h"

#include <QPushButton>

#include "core/base/QVLocalized.h"

#include "quote/related/RelatedPaint.h"
#include "ui/controls/QVTipsButton.h"

#include <gtest/gtest.h>

namespace {

QVStockModel relatedEntity(const char* code, const char* dataType)
{
    QVStockModel m;
    m.initWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
    return m;
}

std::shared_ptr<QVStockModel> relatedModel(const char* code, const char* dataType)
{
    return std::make_shared<QVStockModel>(relatedEntity(code, dataType));
}

// An answer on the quote (or platform) connection for an owner's request.
void postRelatedAnswer(int type, const QString& requestId, const google::protobuf::Message* payload, int code = 0,
                       bool quote = true)
{
    PBResponse answer;
    answer.set_requestid(requestId.toStdString());
    answer.set_responsecode(code);
    if (payload)
        qv::QVAnyPacking::pack(*payload, answer.mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(quote ? KSocketHqPbNotifyNamPrefix : KSocketPtPbNotifyNamPrefix, type),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

void postRelatedPush(int notifyType, const google::protobuf::Message& payload)
{
    auto any = std::make_shared<google::protobuf::Any>();
    qv::QVAnyPacking::pack(payload, any.get());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType), QVariant::fromValue(QVPBAnyPtr(any)));
}

void postVcmPush(const char* code, const char* flag, const char* lower, int subType = 0)
{
    HqQueryVcmTirggerDataResponse record;
    record.set_securitycode(code);
    record.set_calmperiodflag(flag);
    record.set_vcmlowerprice(lower);
    record.set_vcmupperprice("105.00");
    record.set_coolingoffendtime("10:15:00");
    HqGeneralDataNotify notify;
    notify.set_generalpushmsgtype(static_cast<GeneralPushMsgType>(subType));
    qv::QVAnyPacking::pack(record, notify.mutable_payload());
    postRelatedPush(41, notify);
}

class RelatedColumnViews : public ::testing::Test, public QVStockRelatedInfoVcDelegate, public QVVcmTriggerProtocol {
protected:
    QString account = QStringLiteral("60000001");
    QList<double> heights;
    int futuresTold = 0;
    bool futuresShown = false;
    QString futuresCode;
    QList<bool> vcmTold;

    void SetUp() override
    {
        controltest::useSkin(0);
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([this] { return account; });
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.ASharePermission = true;
        p.hkFuturesPermission = true;
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
    }
    void TearDown() override
    {
        QVPreferenceManager::resetForTesting();
        UserModel::currentUser().marketPermission().hkPermission.clear();
    }

    void stockRelatedInfoVcDidHeightChanged(double h) override { heights << h; }
    void stockRelatedInfoVcShouldShowRelatedFutures(bool show, const QVStockModel* futures) override
    {
        ++futuresTold;
        futuresShown = show;
        futuresCode = futures ? futures->securityCode() : QString();
    }
    void vcmTriggerDidRecvData(QVVcmTriggerVC*, bool inForce) override { vcmTold << inForce; }
};

} // namespace

TEST_F(RelatedColumnViews, FoldingTellsAtMost33AndRemembersTheStatePerAccount)
{
    QVStockRelatedInfoVc column;
    column.setDelegate(this);
    column.resize(404, 100);
    column.refreshWithStockEntity(relatedEntity("02318.HK", "10000"), false);
    // An account that never clicked sees the column expanded.
    EXPECT_TRUE(column.isExpand());
    column.ahDetailVcHasAH(nullptr, true, nullptr);
    EXPECT_EQ(heights.last(), 55);
    column.expandBtnClick();
    EXPECT_FALSE(column.isExpand());
    EXPECT_EQ(heights.last(), 33);
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVStockRelatedInfoVc::kExpandPreference).toBool());
    // A/H alone inside a folded column keeps its 44 points; the fold bar sits at the bottom.
    EXPECT_EQ(column.ahDetailVC()->height(), 44);
    column.resize(404, 33);
    column.reLayoutUI();
    EXPECT_EQ(column.bottomBgView()->geometry(), QRect(0, 22, 404, 11));
    // A new security reads the stored state again.
    column.refreshWithStockEntity(relatedEntity("00005.HK", "10000"), false);
    EXPECT_FALSE(column.isExpand());
    column.expandBtnClick();
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVStockRelatedInfoVc::kExpandPreference).toBool());
    // Without an account nothing is stored and the state reads folded.
    account.clear();
    column.refreshWithStockEntity(relatedEntity("00700.HK", "10000"), false);
    EXPECT_FALSE(column.isExpand());
}

TEST_F(RelatedColumnViews, AnAutoRefreshForAnotherSecurityStartsOver)
{
    QVStockRelatedInfoVc column;
    column.setDelegate(this);
    column.refreshWithStockEntity(relatedEntity("09988.HK", "10000"), false);
    column.stockADRInfoVcHasADR(nullptr, true, nullptr);
    column.ahDetailVcHasAH(nullptr, true, nullptr);
    ASSERT_TRUE(column.flags().hasADR);
    // The same security on the tick keeps its sections.
    column.refreshWithStockEntity(relatedEntity("09988.HK", "10000"), true);
    EXPECT_TRUE(column.flags().hasADR);
    // Another one, even on the tick, starts over.
    column.refreshWithStockEntity(relatedEntity("00700.HK", "10000"), true);
    EXPECT_FALSE(column.flags().hasADR);
    EXPECT_FALSE(column.flags().hasAH);
    EXPECT_EQ(column.stockItem()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(heights.last(), 0);
}

TEST_F(RelatedColumnViews, WarrantAnswersCountAndStaleAnswersAreDropped)
{
    QVStockRelatedInfoVc column;
    column.setDelegate(this);
    column.resize(404, 100);
    column.refreshWithStockEntity(relatedEntity("GOOGL", "20000"), false);
    const QString id = CommonTools::generalRequestID(&column) + QStringLiteral("__GOOGL");
    HqUsWarrantRelationResponse none;
    none.set_warrantflag("0");
    postRelatedAnswer(10130, id, &none);
    EXPECT_FALSE(column.flags().hasUSWarrant);
    const int layouts = column.layoutCount();
    HqUsWarrantRelationResponse two;
    two.set_warrantflag("1");
    for (const char* code : {"GOOGW", "GOOGZ"}) {
        HqDetailBySecurityCodesVO* row = two.add_hqdata();
        row->set_securitycode(code);
        row->set_lastprice("0.35");
        row->set_highandlow("0.02");
        row->set_highandlowlimited("6.06");
    }
    postRelatedAnswer(10130, id, &two);
    EXPECT_TRUE(column.flags().hasUSWarrant);
    EXPECT_GT(column.layoutCount(), layouts);
    EXPECT_EQ(heights.last(), column.wantedHeight().told);
    EXPECT_EQ(column.wantedHeight().total, 11 + 44 + (column.flags().hasUSBA ? 22 : 0));
    EXPECT_EQ(column.relateWarrantView()->height(), 44);
    EXPECT_EQ(column.relateWarrantView()->tableX(), QVStockRelatedWarrantView::kLeft + column.relateWarrantView()->captionWidth());
    // An answer for the previous security changes nothing.
    postRelatedAnswer(10130, CommonTools::generalRequestID(&column) + QStringLiteral("__AAPL"), &none);
    EXPECT_EQ(column.relateUSWarrantArr().size(), 2);
}

TEST_F(RelatedColumnViews, FuturesChainShrinksGrowsAndFails)
{
    QVStockRelatedInfoVc column;
    column.setDelegate(this);
    column.resize(404, 100);
    column.refreshWithStockEntity(relatedEntity("HSImain", "10009"), false);
    const QList<std::shared_ptr<QVStockModel>> three{relatedModel("HSImain", "10009"), relatedModel("HSI2601", "10011"),
                                                     relatedModel("HSI2602", "10011")};
    column.configRelatedMainChainWithStock(three, true);
    ASSERT_EQ(column.relatedFuturesMChainVCMArr().size(), 3);
    for (QVStockRelatedStockVC* box : column.relatedFuturesMChainVCMArr())
        EXPECT_EQ(box->parentWidget(), &column);
    column.configRelatedMainChainWithStock({three.first()}, true);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().size(), 3);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().at(0)->parentWidget(), &column);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().at(1)->parentWidget(), nullptr);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().at(2)->parentWidget(), nullptr);
    column.configRelatedMainChainWithStock(three, true);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().at(2)->parentWidget(), &column);
    EXPECT_EQ(column.relatedFuturesMChainVCMArr().at(2)->geometry().top(), 44);

    // A late answer for another security clears the chain.
    postRelatedAnswer(10117, CommonTools::generalRequestID(&column) + QStringLiteral("__HSI2601"), nullptr);
    EXPECT_FALSE(column.flags().hasMainChain);
    // A failed chain request: the contract itself is offered, the chain stays hidden.
    futuresTold = 0;
    postRelatedAnswer(10117, CommonTools::generalRequestID(&column) + QStringLiteral("__HSImain"), nullptr, 1);
    EXPECT_EQ(futuresTold, 1);
    EXPECT_TRUE(futuresShown);
    EXPECT_EQ(futuresCode, QStringLiteral("HSImain"));
    EXPECT_FALSE(column.flags().hasMainChain);
}

// A futures strip keeps its figures and its premium word whole in every language and width: the
// name gives up the room they need.
TEST_F(RelatedColumnViews, FuturesStripFiguresAndPremiumAreWhole)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const int width : {404, 360}) {
            QVStockRelatedStockVC box(QVStockRelatedStockVC::FuturesChain);
            box.resize(width, 22);
            box.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("999010.HK"), QStringLiteral("恒指期货主连"),
                                                           QStringLiteral("10009")),
                                 false);
            HqBasicDataVo record;
            record.set_securitycode("999010.HK");
            record.set_lastprice("17768");
            record.set_precloseprice("17800");
            record.set_premiumordiscount("13");
            box.chartDataHandlerDidRecvStockDetailReqId(nullptr, record, QString());
            const auto& t = box.texts();
            ASSERT_TRUE(t.showsPremium);
            const double fs = box.nameFit().fontSize;
            constexpr double kRelatedGap = 6;
            double x = box.nameRect().right() + kRelatedGap + qv::related::textWidth(t.priceLine, fs);
            x += kRelatedGap + qv::related::textWidth(t.premiumWord, fs) + 3 + qv::related::textWidth(t.premiumValue, fs);
            EXPECT_LE(x, width) << language << " " << width << " " << t.premiumWord.toStdString();
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// A futures row too narrow for its contract's name at 12 pixels (the index page at 1366 by 768)
// steps its texts down a pixel at a time, to 10, and shows the name whole; only a row too narrow
// even then cuts the name, whose whole text is then the row's tip.
TEST_F(RelatedColumnViews, FuturesRowNameStepsDownBeforeItIsCut)
{
    const auto boxOf = [](int width) {
        auto box = std::make_unique<QVStockRelatedStockVC>(QVStockRelatedStockVC::FuturesChain);
        box->resize(width, 22);
        box->refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("HSI2612"), QStringLiteral("恒指期货2612"),
                                                        QStringLiteral("10011")),
                              false);
        HqBasicDataVo record;
        record.set_securitycode("HSI2612");
        record.set_name("恒指期货2612");
        record.set_lastprice("17869");
        record.set_precloseprice("17810");
        record.set_premiumordiscount("-10.03");
        box->chartDataHandlerDidRecvStockDetailReqId(nullptr, record, QString());
        return box;
    };
    constexpr double kRelatedGap = 6;
    const auto needAt = [&](const QVStockRelatedStockVC& box, double fs) {
        const auto& t = box.texts();
        return box.nameRect().left() + std::ceil(qv::related::textWidth(t.name, fs)) + kRelatedGap
               + std::ceil(qv::related::textWidth(t.priceLine, fs)) + kRelatedGap
               + std::ceil(qv::related::textWidth(t.premiumWord, fs)) + 3
               + std::ceil(qv::related::textWidth(t.premiumValue, fs)) + 5;
    };
    const auto wide = boxOf(600);
    ASSERT_TRUE(wide->texts().showsPremium);
    ASSERT_EQ(wide->nameFit().fontSize, 12);
    EXPECT_TRUE(wide->toolTip().isEmpty());
    const QString name = wide->texts().name;
    // Room for the row at 10 pixels, not at 12.
    const int width = int(std::ceil(needAt(*wide, 10))) + 1;
    ASSERT_LT(width, needAt(*wide, 12));
    const auto stepped = boxOf(width);
    const double fs = stepped->nameFit().fontSize;
    EXPECT_LT(fs, 12);
    EXPECT_GE(fs, 10);
    EXPECT_GE(stepped->nameRect().width() + 0.5, qv::related::textWidth(name, fs)) << "the name whole";
    EXPECT_TRUE(stepped->toolTip().isEmpty());
    EXPECT_LE(needAt(*stepped, fs), width + 1) << "and the figures whole";
    // Far too narrow: the name is cut and told whole in the tip.
    const auto narrow = boxOf(width - 60);
    EXPECT_LT(narrow->nameRect().width() + 0.5, qv::related::textWidth(name, narrow->nameFit().fontSize));
    EXPECT_EQ(narrow->toolTip(), name);
}

TEST_F(RelatedColumnViews, RelatedBoxRedrawsAtMostOncePerIntervalLastPushWinning)
{
    // Real-time Hong Kong quotes: the statistics push applies.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVStockRelatedStockVC box(QVStockRelatedStockVC::Underlying);
    box.resize(404, 22);
    box.show();
    QDateTime now(QDate(2026, 12, 16), QTime(2, 30), Qt::UTC);
    box.delayModel().setClock([&] { return now; });
    box.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), false);
    HqBasicDataVo record;
    record.set_securitycode("00700.HK");
    record.set_lastprice("368.2");
    record.set_precloseprice("360");
    box.chartDataHandlerDidRecvStockDetailReqId(nullptr, record, QString());
    ASSERT_TRUE(box.orderedItem().has_value());
    const int afterAnswer = box.redrawCount();
    const auto push = [](const char* code, const char* last) {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(last);
        p.set_preclose("360");
        postRelatedPush(0, p);
    };
    now = now.addMSecs(400);
    push("00700.HK", "369");
    EXPECT_EQ(box.redrawCount(), afterAnswer + 1);
    // 0.1 s later: held back 0.2 s, to the end of the 0.3 s floor.
    now = now.addMSecs(100);
    push("00700.HK", "370");
    EXPECT_EQ(box.redrawCount(), afterAnswer + 1);
    EXPECT_EQ(box.delayModel().fireDate(), now.addMSecs(200));
    box.delayModel().delaySelector();
    EXPECT_EQ(box.redrawCount(), afterAnswer + 2);
    EXPECT_TRUE(box.texts().priceLine.startsWith(QStringLiteral("370")));
    // Another code's push and a refresh of the same subscribed security change nothing.
    push("09988.HK", "80");
    box.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), true);
    EXPECT_EQ(box.redrawCount(), afterAnswer + 2);
    EXPECT_TRUE(box.orderedItem().has_value());
    // Without live pushes the subscription ends on the next refresh.
    UserModel::currentUser().marketPermission().hkPermission.clear();
    box.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), true);
    EXPECT_FALSE(box.orderedItem().has_value());
}

// A box out of sight (its page away, its row folded) takes no pushes for the quote it is answered:
// it asks again as it comes into view and subscribes then; going out of sight ends it again.
TEST_F(RelatedColumnViews, RelatedBoxSubscribesOnlyInSight)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QWidget page;
    page.resize(404, 22);
    auto* box = new QVStockRelatedStockVC(QVStockRelatedStockVC::FuturesChain, &page);
    box->resize(404, 22);
    const auto answer = [&] {
        HqBasicDataVo record;
        record.set_securitycode("HSI2701");
        record.set_lastprice("17919");
        record.set_precloseprice("17780");
        box->chartDataHandlerDidRecvStockDetailReqId(nullptr, record, QString());
    };
    box->refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("HSI2701"), QString(), QStringLiteral("10012")), false);
    answer();
    EXPECT_FALSE(box->orderedItem().has_value()) << "answered while its page is away: nothing subscribed";
    EXPECT_TRUE(box->texts().priceLine.startsWith(QStringLiteral("17919"))) << "the quote is shown all the same";

    page.show();
    answer();
    ASSERT_TRUE(box->orderedItem().has_value()) << "in sight the quote asked again subscribes";
    page.hide();
    EXPECT_FALSE(box->orderedItem().has_value());
}

TEST_F(RelatedColumnViews, AdrClicksWithinASecondOpenOnce)
{
    QVStockADRInfoVC box;
    QDateTime now(QDate(2026, 12, 16), QTime(2, 30), Qt::UTC);
    box.setClock([&] { return now; });
    QList<QVStockItem> opened;
    box.setClickStockADRInfoBlock([&](const QVStockItem& s) { opened << s; });
    box.requestAdrInfoData(QVStockItem::itemWithCode(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")), false);
    EXPECT_EQ(box.descText(), QStringLiteral("ADR"));
    HqAdrInfoDataResponse answer;
    answer.mutable_adrdata()->set_hksecuritycode("09988.HK");
    answer.mutable_adrdata()->set_ussecuritycode("BABA");
    answer.mutable_adrdata()->set_exchangeprice("72.541");
    answer.mutable_adrdata()->set_highandlowlimitedtohk("-0.28");
    answer.mutable_adrdata()->set_ustohkrate("7.8000");
    answer.mutable_hqdata()->set_securitycode("BABA");
    answer.mutable_hqdata()->set_lastprice("74.4");
    answer.mutable_hqdata()->set_highandlow("-0.1");
    answer.mutable_hqdata()->set_highandlowlimited("-0.13");
    box.updateUI(answer);
    EXPECT_EQ(box.premiumText(), QStringLiteral("-0.28%"));
    EXPECT_EQ(box.premiumColor(), QStringLiteral("kTheme_main_fall"));
    EXPECT_TRUE(box.tipText().endsWith(QStringLiteral("1USD=7.8000HKD")));
    box.clickStockName();
    now = now.addMSecs(900);
    box.clickStockName();
    ASSERT_EQ(opened.size(), 1);
    // Unknown to the code table, the ADR of a Hong Kong stock is a US security.
    EXPECT_EQ(opened.first().dataType(), QStringLiteral("20000"));
    now = now.addMSecs(1200);
    box.clickStockName();
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(RelatedColumnViews, AhRefreshButtonForUsersWithoutRealTimeHongKongQuotes)
{
    ASSERT_FALSE(UserModel::currentUser().canReadLv2());
    QVStockAHDetailVC box;
    box.requestAHDetailData(QVStockItem::itemWithCode(QStringLiteral("601318.SH"), QString(), QStringLiteral("30000")), false);
    EXPECT_FALSE(box.refreshButton()->isHidden());
    EXPECT_EQ(box.conversionDescText(), QStringLiteral("H股换算价"));
    // Its answer fills the box; an automatic answer would be ignored for this user.
    HqQueryAhkDetailResponse answer;
    answer.mutable_data()->set_securitycode("02318.HK");
    answer.mutable_data()->set_exchangeprice("40.83");
    answer.mutable_data()->set_highandlowlimitedtoah("-0.90");
    answer.mutable_data()->set_lastprice("44.10");
    answer.mutable_data()->set_highandlow("0.30");
    answer.mutable_data()->set_highandlowlimited("0.68");
    postRelatedAnswer(10052, CommonTools::generalRequestID(&box) + QStringLiteral("__autoRefresh__601318.SH"), &answer);
    EXPECT_TRUE(box.compareText().isEmpty());
    postRelatedAnswer(10052, CommonTools::generalRequestID(&box) + QStringLiteral("__codeChanged__601318.SH"), &answer);
    EXPECT_EQ(box.compareText(), QStringLiteral("-0.90%"));
    EXPECT_EQ(box.priceLineText(), QStringLiteral("44.10 +0.30 +0.68%"));
    // A Hong Kong share needs no button.
    box.requestAHDetailData(QVStockItem::itemWithCode(QStringLiteral("02318.HK"), QString(), QStringLiteral("10000")), false);
    EXPECT_TRUE(box.refreshButton()->isHidden());
}

TEST_F(RelatedColumnViews, VcmPushesApplyOnScreenForTheSecurityShown)
{
    QVVcmTriggerVC box;
    box.setDelegate(this);
    box.queryVcmTriggerSecurity(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    // Not on screen: pushes are ignored.
    postVcmPush("00700.HK", "Y", "95.00");
    EXPECT_TRUE(vcmTold.isEmpty());
    box.viewWillAppear();
    postVcmPush("00700.HK", "Y", "95.00", 1);  // another sub-type
    postVcmPush("00005.HK", "Y", "60.00");     // another security
    EXPECT_TRUE(vcmTold.isEmpty());
    postVcmPush("00700.HK", "Y", "95.00");
    ASSERT_EQ(vcmTold, QList<bool>{true});
    EXPECT_EQ(box.priceLine(), QStringLiteral("价格范围 95.00 - 105.00"));
    // "N" tells the column and keeps the lines.
    postVcmPush("00700.HK", "N", "");
    EXPECT_EQ(vcmTold.last(), false);
    EXPECT_EQ(box.priceLine(), QStringLiteral("价格范围 95.00 - 105.00"));
    // Two quick changes: the answer for the first security arrives late and is ignored.
    box.queryVcmTriggerSecurity(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    HqQueryVcmTirggerDataResponse late;
    late.set_calmperiodflag("Y");
    postRelatedAnswer(10143, CommonTools::generalRequestID(&box) + QStringLiteral("__00700.HK"), &late);
    EXPECT_EQ(vcmTold.size(), 2);
    // An error answer for the security shown counts as no cooling-off.
    postRelatedAnswer(10143, CommonTools::generalRequestID(&box) + QStringLiteral("__00005.HK"), nullptr, 1);
    EXPECT_EQ(vcmTold.last(), false);
    // Without CMS position "159" a click opens nothing.
    EXPECT_FALSE(box.goTeachingUrlOnSafari());
}

// The VCM line in the column's width: both parts whole in every language.
TEST_F(RelatedColumnViews, VcmLinesStandWholeInEveryLanguage)
{
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        SCOPED_TRACE(language);
        QVVcmTriggerVC box;
        box.resize(404, 22);
        box.queryVcmTriggerSecurity(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        HqQueryVcmTirggerDataResponse r;
        r.set_calmperiodflag("Y");
        r.set_coolingoffendtime("10:37:20");
        r.set_vcmlowerprice("1332.400");
        r.set_vcmupperprice("1406.400");
        postRelatedAnswer(10143, CommonTools::generalRequestID(&box) + QStringLiteral("__00700.HK"), &r);
        ASSERT_FALSE(box.priceLine().isEmpty());
        const double used = 28 + qv::related::textWidth(box.timeLine(), box.linesFontSize()) + 8
            + qv::related::textWidth(box.priceLine(), box.linesFontSize()) + 6;
        EXPECT_LE(used, box.width()) << box.timeLine().toStdString() << " | " << box.priceLine().toStdString();
        EXPECT_GE(box.linesFontSize(), 8);
        // A short band keeps the ordinary size.
        r.set_vcmlowerprice("95.00");
        r.set_vcmupperprice("105.00");
        postRelatedAnswer(10143, CommonTools::generalRequestID(&box) + QStringLiteral("__00700.HK"), &r);
        if (language != QVLocalizer::English)
            EXPECT_EQ(box.linesFontSize(), 11);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The boards of a security beside the same-industry list: every title and every change, count
// and kind (Industry, Concept, Index in English) stands whole in its column in the languages
// whose words run longest; the board name takes the rest of the row.
TEST_F(RelatedColumnViews, BoardListTitlesAndKindsStandWhole)
{
    for (int language : {QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        SCOPED_TRACE(language);
        std::unique_ptr<QVSpecifiedSectionVC> boards(QVSpecifiedSectionVC::specSectionVC(true));
        boards->resize(359, 300);
        boards->requestSpecifiedSectionWithItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        HqBelongBlockBySecurityCodesResponse r;
        for (const char* type : {"1", "2", "3"}) {
            auto* vo = r.add_data();
            vo->set_industrycode("BK0001");
            vo->set_industryname("Information technology and software services");
            vo->set_rise("-12.34");
            vo->set_total("2660");
            vo->set_type(type);
        }
        postRelatedAnswer(QVSpecifiedSectionVC::kRequestType, CommonTools::generalRequestID(boards.get()) + QStringLiteral("__00700.HK"), &r);
        const QList<double> widths = boards->columnWidths();
        ASSERT_EQ(widths.size(), 4);
        EXPECT_DOUBLE_EQ(widths[0] + widths[1] + widths[2] + widths[3], 359);
        for (int c = 1; c < 4; ++c) {
            // Texts stand 6 points inside each side of their column.
            QStringList texts{QVSpecifiedSectionVC::columnTitle(c)};
            for (int row = 0; row < 3; ++row)
                texts << boards->cellText(QVSpecifiedSectionVC::columnIds().at(c), row);
            for (const QString& t : texts)
                EXPECT_LE(qv::related::textWidth(t, 12), widths[c] - 12) << t.toStdString();
        }
        EXPECT_EQ(boards->cellText(QStringLiteral("type"), 0), QVLocalizedString("行业"));
        EXPECT_GT(widths[0], 100);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(RelatedColumnViews, WarrantRowsCapTheirPriceLine)
{
    QVStockRelatedWarrantView view;
    view.resize(404, 66);
    EXPECT_EQ(view.tableX(), 10);
    view.setIsWarrantType(true);
    // The caption and its help icon stand whole left of the rows: 70 points, or more where the
    // caption's text needs more.
    const double caption = qv::related::textWidth(QStringLiteral("相关窝轮"), 12);
    EXPECT_GE(view.captionWidth(), 70);
    EXPECT_GE(view.captionWidth(), caption + 20);
    EXPECT_EQ(view.tableX(), 10 + view.captionWidth());
    EXPECT_GE(view.helpButton()->x(), 10 + caption);
    EXPECT_LE(view.helpButton()->geometry().right() + 1, view.tableX());
    const int layouts = view.layoutCount();
    auto row = relatedModel("GOOGW", "20000");
    row->setLastPrice(QString(40, u'9'));
    view.setDataArr({row});
    view.reloadData();
    EXPECT_EQ(view.layoutCount(), layouts); // same size and flag: no new layout
    ASSERT_EQ(view.cells().size(), 1);
    // The cap: 150 points where a point of the 12-point font is a pixel, as much text on any screen.
    const double cap = 150 * qv::related::fontScale(12);
    EXPECT_EQ(view.cells().first().priceWidth, cap);
    EXPECT_LT(view.cells().first().priceWidth, qv::related::textWidth(view.cells().first().priceLine, 12));
    // An ordinary US line stands whole.
    row->setLastPrice(QStringLiteral("133.97"));
    row->setHighAndLow(QStringLiteral("-1.43"));
    row->setHighAndLowLimited(QStringLiteral("-1.06"));
    view.reloadData();
    ASSERT_EQ(view.cells().first().priceLine, QStringLiteral("133.97 -1.43 -1.06%"));
    EXPECT_GE(view.cells().first().priceWidth, qv::related::textWidth(view.cells().first().priceLine, 12));
}

TEST_F(RelatedColumnViews, RelatedStockListTabsAndIndexConstituents)
{
    QVRelatedStockListVC list;
    // Wide enough that the figure columns keep their widths beside a whole name (a narrower list
    // takes room from them for the name).
    list.resize(520, 400);
    QList<QVStockItem> opened;
    list.setOpenBlock([&](const QVStockItem& s) { opened << s; });
    const auto item = [](const char* code, const char* dataType) {
        return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
    };
    // The first stock: two tabs, the same-industry tab selected with its ranking; the boards are
    // asked when their tab shows.
    list.resetStockItem(item("00700.HK", "10000"));
    ASSERT_NE(list.tabView(), nullptr);
    EXPECT_EQ(list.selectIdx(), 0);
    EXPECT_EQ(list.listType(), 1);
    {
        // The same-industry list keeps the list's own column widths.
        IndexStockList plain(1);
        plain.resize(list.indexStockList()->size());
        IndexStockList& industry = *list.indexStockList();
        ASSERT_GE(industry.columnOf(QStringLiteral("price")), 0);
        EXPECT_EQ((*industry.columns())[size_t(industry.columnOf(QStringLiteral("price")))]->currentWidth(),
                  (*plain.columns())[size_t(plain.columnOf(QStringLiteral("price")))]->currentWidth());
    }
    EXPECT_EQ(list.specSectionList()->requestCount(), 0);
    list.tabView()->selectTab(1, true);
    EXPECT_EQ(list.selectIdx(), 1);
    EXPECT_EQ(list.specSectionList()->requestCount(), 1);
    EXPECT_EQ(list.currentView(), list.specSectionList());
    const int builds = list.tabBuilds();
    // Another stock of the same data type keeps the tabs and the tab.
    list.resetStockItem(item("09988.HK", "10000"));
    EXPECT_EQ(list.tabBuilds(), builds);
    EXPECT_EQ(list.selectIdx(), 1);
    // An index: no tabs, its constituents one point above the panel's top.
    list.resetStockItem(item("HSI.HK", "10001"));
    EXPECT_EQ(list.tabView(), nullptr);
    EXPECT_EQ(list.selectIdx(), 0);
    IndexStockList* constituents = list.indexStockList();
    EXPECT_EQ(list.currentView(), constituents);
    EXPECT_EQ(constituents->geometry().top(), -1);
    EXPECT_EQ(list.listType(), 0);
    EXPECT_EQ(list.listBoard(), QStringLiteral("HSI.HK"));
    // No title strip, no market value column, the others 16 points wider than the list's own.
    EXPECT_FALSE(constituents->showHeader());
    EXPECT_EQ(constituents->columnOf(QStringLiteral("totalMarketCap")), -1);
    IndexStockList plain(0);
    plain.resize(constituents->size());
    const auto width = [](const IndexStockList& l, const char* id) {
        return (*l.columns())[size_t(l.columnOf(QString::fromLatin1(id)))]->currentWidth();
    };
    EXPECT_EQ(width(*constituents, "price"), width(plain, "price") + 16);
    // A double click on a constituent opens its page.
    HqPublicQueryBlockRelationResponse page;
    auto* vo = page.add_data();
    vo->set_securitycode("00700.HK");
    vo->set_datatype("10000");
    PBResponse answer;
    answer.set_requestid(constituents->model().lastRequestId().toStdString());
    qv::QVAnyPacking::pack(page, answer.mutable_payload());
    constituents->model().reqCallBack(answer, 10019);
    ASSERT_EQ(constituents->model().dataArray().size(), 1);
    constituents->tableView()->setSelectedRowIndexes({0});
    constituents->tableGridDidMouseDoubleClick(constituents->tableView(), nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().securityCode(), QStringLiteral("00700.HK"));
    // The next stock comes back on the tab last chosen for a stock.
    list.resetStockItem(item("00005.HK", "10000"));
    ASSERT_NE(list.tabView(), nullptr);
    EXPECT_EQ(list.selectIdx(), 1);
    EXPECT_EQ(list.currentView(), list.specSectionList());
}

// The settlement index's help: a button beside the role label whose tip is the configured
// explanation, 238 wide and as high as its text, and whose click opens the configured page. The
// other kinds of box have no help button.
TEST_F(RelatedColumnViews, SettlementIndexHelpButtonShowsTheConfiguredExplanation)
{
    H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    QVHandoutsItem help;
    help.setContent(QStringLiteral("结算指数为期货合约到期结算所依据的指数，按最后交易日的平均值计算。"));
    help.setRedirectUrl(QStringLiteral("https://127.0.0.1/help?topic=settlement"));
    H5UrlsConfiger::PositionTable table;
    table.insert(QStringLiteral("203"), help);
    urls.setCmsPositionDict(table);

    QVStockRelatedStockVC box(QVStockRelatedStockVC::SettlementIndex);
    box.resize(320, 22);
    box.refreshWithStock(QVStockItem(relatedEntity("HSI.IDX", "40000")), false);
    box.show();
    QVTipsButton* tips = box.tipsButton();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isVisibleTo(&box));
    EXPECT_EQ(tips->text(), help.currentContent());
    EXPECT_DOUBLE_EQ(tips->tipViewSize().width(), 238);
    EXPECT_GT(tips->tipViewSize().height(), 10 + 11); // at least one line of text and the margins
    EXPECT_EQ(tips->size(), QSize(20, 20));
    EXPECT_LE(tips->geometry().right(), box.nameRect().left()) << "the help sits before the name";
    EXPECT_EQ(tips->geometry().top(), (box.height() - 20) / 2);

    for (quint64 kind : {QVStockRelatedStockVC::Underlying, QVStockRelatedStockVC::FuturesChain,
                         QVStockRelatedStockVC::HKStockRights}) {
        QVStockRelatedStockVC other(kind);
        EXPECT_EQ(other.tipsButton(), nullptr) << kind;
    }
    urls.setCmsPositionDict(std::nullopt);
}

// In a folded column the fold bar lies over the lower part of a taller section; the bar keeps
// its own background there, in both skins, so that the section does not show through.
TEST_F(RelatedColumnViews, TheFoldBarCoversTheSectionUnderItWithItsBackground)
{
    for (int s : {0, 1}) {
        SCOPED_TRACE(s ? "dark" : "white");
        controltest::useSkin(s);
        QVStockRelatedInfoVc column;
        column.setDelegate(this);
        column.resize(404, 33);
        column.refreshWithStockEntity(relatedEntity("02318.HK", "10000"), false);
        column.ahDetailVcHasAH(nullptr, true, nullptr);
        if (column.isExpand())
            column.expandBtnClick();
        column.resize(404, 33);
        column.reLayoutUI();
        // Something drawn under the bar, as the A/H pair's second line is.
        QWidget under(&column);
        under.setAutoFillBackground(true);
        QPalette pal = under.palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        under.setPalette(pal);
        under.setGeometry(0, 0, 404, 33);
        under.show();
        column.bottomBgView()->raise();
        const QRect bar = column.bottomBgView()->geometry();
        ASSERT_EQ(bar, QRect(0, 22, 404, 11));
        const QImage image = column.grab().toImage();
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        const double dpr = image.devicePixelRatio();
        for (int x : {2, 60, 150, 300, 400})
            EXPECT_EQ(image.pixelColor(QPointF(x, bar.top() + 5).toPoint() * dpr), bg) << x;
    }
    controltest::useSkin(0);
}

// A futures row names its contract in the interface's language: the security master's traditional
// or English name, not the simplified one the quote carries.
TEST_F(RelatedColumnViews, FuturesRowNamesTheContractInTheInterfaceLanguage)
{
    auto table = std::make_shared<QVStockList::StockMap>();
    auto mainChain = std::make_shared<QVSearchStockData>();
    mainChain->setSecurityCode(QStringLiteral("HSImain"));
    mainChain->setCnName(QStringLiteral("恒指期货主连"));
    mainChain->setFtName(QStringLiteral("恆指期貨主連"));
    mainChain->setEnName(QStringLiteral("HSI FUTURES MAIN"));
    table->insert(QStringLiteral("HSImain"), mainChain);
    QVStockList::setAllStockDict(table);
    const struct {
        int language;
        const char* name;
    } cases[] = {
        {int(QVLocalizer::TraditionalChinese), "恆指期貨主連"},
        {int(QVLocalizer::English), "HSI FUTURES MAIN"},
        {int(QVLocalizer::SimplifiedChinese), "恒指期货主连"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        QVStockRelatedStockVC box(QVStockRelatedStockVC::FuturesChain);
        box.resize(404, 22);
        box.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("恒指期货主连"),
                                                       QStringLiteral("10009")),
                             false);
        HqBasicDataVo record;
        record.set_securitycode("HSImain");
        record.set_name("恒指期货主连");
        record.set_lastprice("17768");
        record.set_precloseprice("17800");
        box.chartDataHandlerDidRecvStockDetailReqId(nullptr, record, QString());
        const QString name = box.texts().name;
        EXPECT_TRUE(name.endsWith(QString::fromUtf8(c.name))) << c.language << " " << name.toStdString();
        if (c.language == int(QVLocalizer::TraditionalChinese))
            EXPECT_FALSE(name.contains(u'货')) << name.toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
}
