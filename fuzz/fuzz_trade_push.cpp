// Fuzz target: the trade pushes of the platform connection (topic "21") as the shell's trade push
// handler consumes them: stock and futures fills, futures login errors, condition orders, risk
// reminders and business notices (whose info is a JSON text).
//
// The first input byte picks the push (its value modulo 6), and in its high bits how the rest is
// delivered and the member's settings the handler reads:
//   push   0 StockDeliverNotify  1 SpStockDeliverNotify  2 StockLoginErrorNotify
//          3 StockCondOrderNotify  4 StockRiskRemindNotify  5 BizNotify
//   bit    6 set: the rest is the whole packed payload (type URL and value) as the socket layer
//            hands it over; clear: the rest is the message's wire bytes, packed under its own type
//   bits   7-8: fill notices on/off and the notice sound choice (0, 1 or 3)
// The handler is the shell's, with the shell's condition-order text; its services that would
// reach the screens, the sound device or the server are recorded instead, and the answer to an
// assessment confirmation is taken from the push's own info.
#include "fuzz/FuzzSupport.h"
#include "app/shell/QVShellHooks.h"
#include "app/shell/QVTradePushHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "trade/model/condorder/QVOrderNotifyModel.h"
#include "ui/common/CommonToolsUI.h"

#include <google/protobuf/any.pb.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

// The widget layer is not built for fuzzing: the two sound calls the handler makes are answered
// here (playing is one of the handler's services, which the target replaces anyway).
QString CommonToolsUI::userNotifycationSoundName(int index)
{
    return index == 1 ? QString() : kDefaultSoundName;
}

bool CommonToolsUI::playUserNotificationSound(int)
{
    return true;
}

namespace {

constexpr int kPushKinds = 6;

template <typename T>
QVPBAnyPtr packed(const QByteArray& wire, bool rawAny)
{
    auto any = std::make_shared<google::protobuf::Any>();
    if (rawAny) {
        if (!any->ParseFromArray(wire.constData(), int(wire.size())))
            return nullptr;
        return any;
    }
    T message;
    if (!message.ParseFromArray(wire.constData(), int(wire.size())))
        return nullptr;
    qv::QVAnyPacking::pack(message, any.get());
    return any;
}

// With QVFUZZ_WRITE_SEEDS=<folder>, the seed corpus is written there: each push as the back end
// sends it (fills of each state and side, an option fill, a futures fill, a condition order
// with its conditions, the two risk reminder kinds, each business notice), some also as a whole
// packed payload, and a payload packed under another type.
void writeTradePushSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    auto put = [&](const QString& name, int first, const std::string& bytes) {
        QFile out(folder + u'/' + name);
        const QByteArray all = QByteArray(1, char(first)) + QByteArray::fromStdString(bytes);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(all) != all.size())
            std::abort();
    };
    auto asAny = [](const google::protobuf::Message& m) {
        google::protobuf::Any any;
        qv::QVAnyPacking::pack(m, &any);
        return any.SerializeAsString();
    };
    constexpr int kRaw = 1 * kPushKinds, kOn = 2 * kPushKinds, kSound3 = 8 * kPushKinds;

    StockDeliverNotify fill;
    fill.set_fundaccount("60000001");
    fill.set_stockcode("00005");
    fill.set_stockcodewithsuffix("00005.HK");
    fill.set_stockname("汇丰控股");
    fill.set_entrustbs("1");
    fill.set_businessprice("62.35");
    fill.set_businessamount("400");
    fill.set_exchangetype("K");
    fill.set_entruststatus("8");
    fill.set_stocktype("0");
    fill.set_datatype("10000");
    put(QStringLiteral("fill_done_buy"), 0 + kOn, fill.SerializeAsString());
    put(QStringLiteral("fill_done_buy_packed"), 0 + kOn + kRaw, asAny(fill));
    fill.set_entruststatus("7");
    fill.set_entrustbs("2");
    fill.set_businessamount("200.0");
    put(QStringLiteral("fill_part_sell_sound"), 0 + kOn + kSound3, fill.SerializeAsString());
    fill.set_entruststatus("2");
    put(QStringLiteral("fill_reported"), 0, fill.SerializeAsString());
    StockDeliverNotify option = fill;
    option.set_entruststatus("8");
    option.set_stockcode("AAPL260116C250000");
    option.set_stockcodewithsuffix("AAPL260116C250000");
    option.set_exchangetype("P");
    option.set_stocktype("5");
    option.set_datatype("20003");
    put(QStringLiteral("fill_us_option"), 0 + kOn, option.SerializeAsString());

    SpStockDeliverNotify futures;
    futures.set_stockcode("HSI2601");
    futures.set_stockname("恒指期货");
    futures.set_entrustbs("1");
    futures.set_businessprice("20125");
    futures.set_businessamount("2");
    futures.set_exchangetype("HKFE");
    futures.set_entruststatus("8");
    put(QStringLiteral("futures_fill"), 1 + kOn, futures.SerializeAsString());

    StockLoginErrorNotify loginError;
    loginError.set_errorcode("SP-1001");
    loginError.set_errormsg("会话已失效");
    put(QStringLiteral("futures_login_error"), 2, loginError.SerializeAsString());

    StockCondOrderNotify cond;
    cond.set_stockcode("00700");
    cond.set_stockname("腾讯控股");
    cond.set_exchangetype("K");
    cond.set_triggertype("1");
    cond.set_condid("c-1001");
    cond.set_title("条件单已触发");
    cond.set_condtype("1");
    cond.set_cond1type("1");
    cond.set_cond1value("380.2");
    cond.set_cond1pricetype("1");
    cond.set_cond1price("380.0");
    cond.set_buyorsell("1");
    cond.set_volume("100");
    cond.set_entrustno("88001");
    cond.set_securitynamechs("腾讯控股");
    cond.set_securitynameen("TENCENT");
    cond.set_datatype("10000");
    cond.set_status("2");
    cond.set_ordervolume("100");
    cond.set_orderprice("380.0");
    put(QStringLiteral("cond_order_triggered"), 3 + kOn, cond.SerializeAsString());
    cond.set_status("3");
    cond.set_errortype("2");
    cond.set_errormsg("资金不足");
    cond.set_cond2type("3");
    cond.set_cond2value("5");
    cond.set_cond1tracktype("2");
    cond.set_activationvalue("1.5");
    put(QStringLiteral("cond_order_failed_packed"), 3 + kOn + kRaw, asAny(cond));

    StockRiskRemindNotify risk;
    risk.set_stockcode("67890.HK");
    risk.set_stockname("某牛证");
    risk.set_exchangetype("K");
    risk.set_senddate("20260302");
    risk.set_sendtime("101500");
    risk.set_title("牛熊证风险提示");
    risk.set_content("距回收价不足 2%");
    risk.set_riskremindtype("1");
    risk.set_datatype("10000");
    put(QStringLiteral("risk_bull_bear"), 4, risk.SerializeAsString());
    risk.set_riskremindtype("2");
    risk.set_stockcode("");
    put(QStringLiteral("risk_general"), 4, risk.SerializeAsString());

    BizNotify biz;
    for (const char* type : {"1", "2", "3", "4"}) {
        biz.set_biztype(type);
        biz.set_bizinfo("{}");
        put(QStringLiteral("biz_%1").arg(QLatin1String(type)), 5, biz.SerializeAsString());
    }
    biz.set_biztype("6");
    biz.set_bizinfo(R"({"fundAccount":"60000001","moneyType":"2","enableBalance":"12034.50","assetBalance":"56321.75"})");
    put(QStringLiteral("biz_asset_change"), 5, biz.SerializeAsString());
    put(QStringLiteral("biz_asset_change_packed"), 5 + kRaw, asAny(biz));
    biz.set_bizinfo(R"({"fundAccount":["x",{"y":[1,2]}],)");
    put(QStringLiteral("biz_damaged_info"), 5, biz.SerializeAsString());
    put(QStringLiteral("wrong_type_packed"), 0 + kRaw, asAny(biz)); // a business notice where a fill was
}

struct TradePushFixture {
    QVShellHooks hooks;
    QVUserNotificationCenter notices;
    QVTradePushHandler handler{hooks, notices};
    QVariantMap prefs;
    QVariantMap lastWarning;
    int sounds = 0;
    int reloads = 0;
    int locks = 0;
    int todos = 0;

    TradePushFixture()
    {
        UserModel::currentUser().setSid(QStringLiteral("fuzz-sid"));
        UserModel::currentUser().setStatus(QStringLiteral("6"));
        QVTradePushHandler::Services& s = handler.services();
        const QDateTime t0(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
        s.clock = [t0] { return t0; };
        s.preference = [this](const QString& key) { return prefs.value(key); };
        s.playSound = [this](int) { ++sounds; };
        s.reloadMessageWC = [this] { ++reloads; };
        s.postNotificationToLockScreen = [this] { ++locks; };
        s.condOrderNotice = [](const StockCondOrderNotify& push) {
            return std::pair<QString, QString>{QVOrderNotifyModel::pushTitle(push),
                                               QVOrderNotifyModel::charactersSpliceWithInfo(push)};
        };
        s.confirmTradeFlag = [](const QString& key, std::function<void(const QVariant&)> done) {
            done(key.size() % 2 ? QVariant(QStringLiteral("0")) : QVariant());
        };
        hooks.bullBearRiskWarning = [this](const QVariantMap& info) { lastWarning = info; };
        hooks.processTodoAction = [this](bool) { ++todos; };
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    static const bool seeded = [] {
        if (const QByteArray seeds = qgetenv("QVFUZZ_WRITE_SEEDS"); !seeds.isEmpty())
            writeTradePushSeeds(QString::fromLocal8Bit(seeds));
        return true;
    }();
    (void)seeded;
    if (size == 0)
        return 0;
    const int kind = data[0] % kPushKinds;
    const int mode = data[0] / kPushKinds;
    const QByteArray wire = qvfuzz::bytes(data + 1, size - 1);
    QVPBAnyPtr any;
    switch (kind) {
    case 0: any = packed<StockDeliverNotify>(wire, mode & 1); break;
    case 1: any = packed<SpStockDeliverNotify>(wire, mode & 1); break;
    case 2: any = packed<StockLoginErrorNotify>(wire, mode & 1); break;
    case 3: any = packed<StockCondOrderNotify>(wire, mode & 1); break;
    case 4: any = packed<StockRiskRemindNotify>(wire, mode & 1); break;
    default: any = packed<BizNotify>(wire, mode & 1); break;
    }
    if (!any)
        return 0;

    // A handler of its own for each input (registered as at login), so no input leaves state
    // behind for the next; the push goes through the socket notification centre.
    TradePushFixture f;
    const QString on = (mode & 2) ? QStringLiteral("1") : QStringLiteral("0");
    f.prefs = {{QVTradePushHandler::kOrderPushStateKey, on},
               {QVTradePushHandler::kCondOrderPushStateKey, on},
               {QVTradePushHandler::kTradeFinishSoundKey, QList<int>{0, 1, 3, 0}.at((mode >> 2) & 3)}};
    f.handler.reqForOrderFundInfo();
    static const int types[kPushKinds] = {StockDeliverNotifyMsgType,    SpStockDeliverNotifyMsgType,
                                          StockLoginErrorNotifyMsgType, StockCondOrderMsgType,
                                          StockRiskRemindNotifyMsgType, BizNotifyMsgType};
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, types[kind]), QVariant::fromValue(any));
    // One push shows one notice at most.
    if (f.notices.history().size() > 1)
        __builtin_trap();
    return 0;
}
