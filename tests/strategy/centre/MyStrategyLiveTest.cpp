// The saved-plan page against the local back end: a warrant plan and a US option plan saved in
// the member's store as the screeners save them (request 145), listed by the page, and each
// previewed in its result screen with the back end's rows: the warrant table with the warrants
// the same screening finds, counted above it, and their details; the option chain of the plan's
// underlying on the plan's expiry, its contracts refreshed on the tick; every request within its
// budget.
// QMenu complete before the chain's header, which reads its menus through QPointer.
#include <QMenu>

#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/screener.pb.h"
#include "proto/us_option.pb.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace myplanslivetest {

struct Centre : QVMyStrategyVCDelegate {
    QList<QPair<QString, int>> chosen;
    void tableViewSelectStockWithStock(const QVStockItem& stock, int type) override { chosen.append({stock.securityCode(), type}); }
};

// What the back end answers the handler directly: the plan list, a warrant screening, an
// underlying's option expiries.
struct Answers : QVStrategyReqHandlerDelegate {
    std::optional<QList<QVStrataryMyPlanModel>> plans;
    std::optional<QStringList> warrants;
    std::optional<QStringList> expiries;
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& got) override
    {
        plans = got.value_or(QList<QVStrataryMyPlanModel>());
    }
    void strategyReqDidRecvWarrantFilterData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>& list) override
    {
        warrants = QStringList();
        for (const HqSecurityCodeVO& vo : list)
            warrants->append(QString::fromStdString(vo.securitycode()));
    }
    void strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& data, bool isReqExpire) override
    {
        if (!isReqExpire)
            return;
        expiries = QStringList();
        for (const ExpireDateVO& e : data.expiredatelist())
            expiries->append(QString::fromStdString(e.expiredate()));
    }
};

QString plainText(const QVLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

class MyStrategyLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A Saturday: the last session's figures stand still; the terminal's server day is the
        // same (Friday 11 December in New York).
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-12T12:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 12, 12, 0, 0);
        ASSERT_NO_FATAL_FAILURE(openSession(kSid));
        connectSockets(kSid);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000143"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        keptHk = UserModel::currentUser().marketPermission().hkPermission;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        keptSwitch = qv::entitlementServices().configSwitch;
        qv::entitlementServices().configSwitch = [](const QString&) { return 1; }; // US options on
        // The security master's records of the two underlyings.
        for (const auto& [code, type, name] : {std::tuple{"00700.HK", "10000", "腾讯控股"}, std::tuple{"BABA", "20000", "阿里巴巴"}}) {
            auto s = std::make_shared<QVStockModel>();
            s->setSecurityCode(QString::fromLatin1(code));
            s->setDataType(QString::fromLatin1(type));
            s->setName(QString::fromUtf8(name));
            QVDataCenter::shareInstance().setStock(s, s->securityCode());
        }
        handler.setDelegate(&answers);
        // Last: the user model, once made, is the session of the HTTPS requests until this one.
        session = std::make_unique<httptest::FakeSession>(kSid);
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        handler.setDelegate(nullptr);
        qv::entitlementServices().configSwitch = keptSwitch;
        UserModel::currentUser().marketPermission().hkPermission = keptHk;
        membertest::BackendFixture::TearDown();
        session.reset();
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 15000) { return membertest::waitFor(done, ms); }
    // Saves a plan as the screeners do (request 145) and waits for the store's answer.
    void savePlan(const char* pickType, const QString& name, const QJsonObject& record)
    {
        MemberStockPickPlanSetRequest req;
        req.set_name(name.toStdString());
        req.set_picktype(pickType);
        req.set_pickindexinfo(QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString());
        QObject listener;
        std::optional<int> code;
        const QString id = CommonTools::generalRequestID(&listener);
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &listener,
            [&](const QVNotification& n) {
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                if (r && QString::fromStdString(r->requestid()) == id)
                    code = r->responsecode();
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 145));
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        sockets.getPbDataWithHost(sockets.socket(), 1, 1, 145, &req, id);
        ASSERT_TRUE(waitFor([&] { return code.has_value(); })) << name.toStdString();
        ASSERT_EQ(*code, 0) << name.toStdString();
    }

    static inline const QString kSid = QStringLiteral("sid-my-plans");
    std::unique_ptr<httptest::FakeSession> session;
    QString keptHk;
    decltype(qv::entitlementServices().configSwitch) keptSwitch;
    Answers answers;
    QVStrategyReqHandler handler;
};

} // namespace myplanslivetest

using myplanslivetest::MyStrategyLive;

TEST_F(MyStrategyLive, AWarrantPlanAndAnOptionPlanShowTheBackEndsRows)
{
    // The option plan's expiry: the second one the back end lists for BABA, so that the chain is
    // seen to open on the plan's expiry rather than on its first.
    handler.reqOptionListFor(QVStockItem::itemWithCode(QStringLiteral("BABA"), QStringLiteral("阿里巴巴"), QStringLiteral("20000")),
                             nullptr);
    ASSERT_TRUE(waitFor([&] { return answers.expiries.has_value(); }, 15000));
    ASSERT_GE(answers.expiries->size(), 2);
    const QString expiry = answers.expiries->at(1);

    const QJsonObject warrantPlan{{"ZG", "00700.HK"}, {"ZGNAME", "腾讯控股"}, {"WT", QJsonArray{"1", "2", "3", "4"}},
                                  {"FXR", QJsonArray{"ALL"}}};
    savePlan("1", QStringLiteral("腾讯窝轮"), warrantPlan);
    savePlan("8", QStringLiteral("BABA calls"),
             QJsonObject{{"ZG", "BABA"}, {"usListType", "0"}, {"callType", "1"}, {"priceType", "0"},
                         {"usOptionDQR", expiry}, {"strikeCount", "8"}});

    // What the same warrant screening finds.
    QVStockItem underlying;
    const QList<HqPickerConditionVo> conditions = QVStrategyReqHandler::warrantFiltrateWithModel(warrantPlan, &underlying);
    ASSERT_EQ(underlying.securityCode(), u"00700.HK");
    handler.filtrateWarrants(conditions, &underlying);
    ASSERT_TRUE(waitFor([&] { return answers.warrants.has_value(); }, 15000));
    ASSERT_GE(answers.warrants->size(), 3);

    myplanslivetest::Centre centre;
    QVMyStrategyVC page;
    page.setDelegate(&centre);
    page.resize(1280, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    // The list in the store's order; the first plan, the warrant plan, is previewed.
    ASSERT_TRUE(waitFor([&] { return page.leftDataArrM().size() == 2; }, 15000))
        << page.leftDataArrM().size() << " shown, " << page.filteredDataMrr().size() << " hidden";
    EXPECT_EQ(page.leftDataArrM()[0].pickType(), 1);
    EXPECT_EQ(page.leftDataArrM()[1].pickType(), 8);
    ASSERT_TRUE(waitFor([&] { return page.warrantVC() != nullptr; }, 15000));
    QVWarrantStrategyTableModel& table = page.warrantVC()->model();
    // The same warrants, in the table's own order (volume, descending).
    QStringList expected = *answers.warrants;
    expected.sort();
    const auto shownCodes = [&] {
        QStringList out;
        for (const auto& r : table.onlyCodesNamesArr())
            out << r->stockModel()->securityCode();
        out.sort();
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return shownCodes() == expected; }, 15000)) << shownCodes().join(u',').toStdString();
    EXPECT_EQ(myplanslivetest::plainText(page.countLabel()),
              QStringLiteral("共有%1只衍生品满足筛选条件").arg(answers.warrants->size()));
    // The visible rows get their details: each is a warrant on the plan's underlying.
    ASSERT_TRUE(waitFor([&] {
        return !table.dataArrM().isEmpty()
            && table.dataArrM().first()->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")) == u"00700.HK";
    }, 15000));
    for (const auto& r : table.dataArrM().mid(0, 5))
        EXPECT_EQ(r->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")), u"00700.HK");
    // The first row is shown beside the page as a warrant row. The live market trades on and the
    // table keeps its volume order, so the row first then may have moved down since: the chosen
    // warrant is one of the table's, shown as a warrant.
    ASSERT_TRUE(waitFor([&] { return !centre.chosen.isEmpty(); }, 15000));
    EXPECT_EQ(centre.chosen.first().second, 0);
    EXPECT_TRUE(shownCodes().contains(centre.chosen.first().first)) << centre.chosen.first().first.toStdString();
    // Drawn: the count's number in the focus colour above the table.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QImage warrantShot = qvtest::saveShot(page, QStringLiteral("my-plans-warrant-preview.png"));
    const QRect countArea(page.countLabel()->mapTo(&page, QPoint(0, 0)), page.countLabel()->size());
    EXPECT_TRUE(qvtest::hasColor(warrantShot, countArea, skin.colorForName(QStringLiteral("kTheme_t_focus")), 24));

    // The option plan: BABA's chain on the plan's expiry, its calls only, with the back end's
    // contracts; the refresh bar is put away.
    page.tableViewSelectionDidChange(1);
    ASSERT_TRUE(waitFor([&] { return page.myStrategyPlanType() == 8 && page.usOptionChainVc(); }, 15000));
    QVUsOptionChainVc* chain = page.usOptionChainVc();
    QVUsOptionChainModel& options = chain->model();
    EXPECT_TRUE(page.warrantVC()->isHidden());
    EXPECT_TRUE(page.refreshBtn()->isHidden());
    EXPECT_FALSE(options.forbidRequest());
    ASSERT_TRUE(waitFor([&] {
        return options.selDateModel() && options.selDateModel()->expireDate == expiry && !options.selDateModel()->showArray.isEmpty();
    }, 15000)) << (options.selDateModel() ? options.selDateModel()->expireDate.toStdString() : std::string("no expiry"));
    ASSERT_TRUE(options.selectItem());
    EXPECT_EQ(options.selectItem()->securityCode(), u"BABA");
    EXPECT_EQ(chain->callOrPutType(), 1u);
    for (const auto& row : options.selDateModel()->showArray) {
        ASSERT_TRUE(row->callModel()->stockModel);
        EXPECT_FALSE(row->callModel()->stockModel->securityCode().isEmpty()) << row->strikePrice.toStdString();
    }
    // The chain's own choice of a contract reaches the page's owner as an option row.
    ASSERT_TRUE(waitFor([&] { return centre.chosen.last().second == 2; }, 15000));
    EXPECT_TRUE(options.dataMap().contains(centre.chosen.last().first)) << centre.chosen.last().first.toStdString();

    // The tick asks the visible contracts' quotes again.
    const int before = qvtest::requestsSinceStart(backend, 10101);
    page.refreshMyStrategy();
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 10101) > before; }, 15000));
    // Drawn: the chosen contract's row in the selection colour inside the chain.
    const QImage chainShot = qvtest::saveShot(page, QStringLiteral("my-plans-option-preview.png"));
    const QRect chainArea(chain->mapTo(&page, QPoint(0, 0)), chain->size());
    EXPECT_TRUE(qvtest::hasColor(chainShot, chainArea, skin.colorForName(QStringLiteral("kTheme_grid_selected"))));
    page.setDelegate(nullptr);
}
