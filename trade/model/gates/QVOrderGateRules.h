#pragma once

#include <QJsonValue>
#include <QSize>
#include <QString>
#include <QVariant>

// The decisions of the gates an order passes between the ticket's click and its confirmation,
// without widgets: the overnight agreement (its query's answer and the agreement page's bridge
// messages), the ticket's prompts (at-auction buy to cover, short selling, first US option) and
// the attached take-profit/stop-loss check box. trade/gates shows what these decide.

// The US overnight trading agreement, asked for orders of the overnight session.
struct QVOvernightAgreementRules {
    static constexpr int kOvernightSession = 3;
    static inline const QString kQueryPath = QStringLiteral("/protocol/queryProtocolSignStatus");
    static inline const QString kBizType = QStringLiteral("NIGHT_TRADE");
    static inline const QString kBridgeType = QStringLiteral("OVERNIGHT_TRADING_RISK_WARNING");
    // Texts of the refusals (keys of the translation tables).
    static constexpr const char* kQueryFailed = "隔夜交易协议签署状态查询失败，请稍后重试";
    static constexpr const char* kNoAgreementPage = "暂时无法打开隔夜交易协议，请稍后重试";

    enum class Verdict {
        Go,            // the order goes on
        ShowAgreement, // the agreement page is to be signed first
        Stop,          // the order stops; message says why (empty: nothing to show)
    };
    struct Result {
        Verdict verdict = Verdict::Stop;
        QString message;
    };

    static bool needsQuery(int sessionType) { return sessionType == kOvernightSession; }
    // The query's answer: a failed request, an answer that is not an object, a missing envelope
    // and a code other than "0000" all stop the order (the agreement state is unknown).
    static Result judgeAnswer(bool transportOk, const QJsonValue& answer);
    // Whether the configured agreement link can be shown (an https or http address).
    static bool linkUsable(const QString& link);

    enum class Bridge { Ignore, Signed, Refused };
    // A bridge message of the agreement page: counts only when the page shown is of the
    // configured link's origin and the message is of the agreement's type; "SUCCESS" signs,
    // "FAILED" and "CANCEL" refuse, anything else is ignored.
    static Bridge bridgeMessage(const QVariant& message, const QString& pageUrl, const QString& configuredLink);
    // Scheme, host and port of both addresses agree.
    static bool sameOrigin(const QString& pageUrl, const QString& configuredLink);
};

// The ticket's own prompts in their order (after the knowledge checks of the rule book).
struct QVTicketPromptRules {
    struct State {
        int tradeType = 0;          // 0 Hong Kong, 1 A shares, 2 US
        bool isBuy = true;          // the side of the click
        QString dealDire;           // "1".."4"
        int entrustType = 3;
        int stockShortType = 2;     // 0 long position held, 1 short position held, 2 none
        bool supportShortDeal = false;
        QString shortOpenAvailable; // quantity that may be opened short
        QString quantityText;       // the quantity field (thousands separators allowed)
        bool isUSOption = false;
        bool marketSupportsShort = false; // Hong Kong or US margin account
        bool hkShortRight = false;        // preference "HKSupportShortKey"
    };

    // Hong Kong buy to cover only as at-auction limit, enhanced limit or market orders.
    static bool auctionBuyToCoverHint(const State& s);

    enum class Short {
        None,         // no short-selling prompt
        NotShortable, // "股票不支持沽空" under "委托订单错误": stops
        HkTypeAlert,  // the order-type alert with the rules link: stops
        RiskConfirm,  // the risk confirmation ("确认" goes on, "取消" stops)
        HkNotOpened,  // "尚未开通港股沽空。" with "去开通": stops
    };
    struct ShortVerdict {
        Short kind = Short::None;
        QString headline; // RiskConfirm: "您正在进行沽空." or "您正在进行期权沽空."
    };
    static ShortVerdict shortSelling(const State& s);

    static constexpr const char* kHkShortTypeText = "港股沽空仅支持增强限价单和竞价限价单（收盘阶段）。 了解更多规则";
    static constexpr const char* kAuctionCoverText = "港股空头买入平仓仅支持竞价限价单、增强限价单和市价单。 了解更多规则";
    static constexpr const char* kLearnMore = "了解更多规则";
    static constexpr const char* kShortRisk = "风险提示:您的空头仓位可能无事先通知被平仓.";
    static constexpr const char* kOptionNotice =
        "出于风险控制考虑，瑞曦将于期权到期日当天起计算价内（或接近价内）的期权行权/被指派所需保证金，如果在此期间账户购买力不足以行权交收的，瑞曦将保留对相应期权的平仓权利，并且不进行另外通知。";
    static inline const QString kFirstOptionKey = QStringLiteral("FirTimePlaOptionOrderKey");
};

// The attached take-profit/stop-loss check box of the ticket.
struct QVAttachedOrderRules {
    struct State {
        int entrustType = 3;
        int showType = 0;           // 0 direction tab, 1 order book, 2 two buttons
        bool marketSupportsShort = false;
        bool isBuy = true;
        int positionStatus = 0;     // 0 none, 1 long, 2 short (0 while no answer is stored)
        bool isMargin = false;
        QString maxSellNum;         // the ticket's maximum sell quantity text
    };
    // Enhanced limit, limit and grey-market limit orders may carry legs.
    static bool typeMayCarryLegs(int entrustType) { return entrustType == 2 || entrustType == 3 || entrustType == 6; }
    // Whether the check box is offered (the side of styles 1 and 2 is checked at the click).
    static bool allowed(const State& s);
    // Whether the clicked side may carry legs (styles 1 and 2).
    static bool sideSupports(const State& s, bool clickedBuy);
    // Whether the click asks "本次交易不支持附加订单，请确认是否继续提交？" first.
    static bool needsSideConfirm(const State& s, bool checked, bool clickedBuy);
    // The size a panel card gives the ticket.
    static QSize cardSize(int showType, bool checked);
    // Width of the embedded form: 230, or in the fast trade window the room right of the cross line
    // when the box is switched on there (re-attachments after quantity answers are 230).
    static int formWidth(bool fastTrade, bool reattach, int ticketWidth, int crossLineX);

    static constexpr const char* kSideConfirm = "本次交易不支持附加订单，请确认是否继续提交？";
    static constexpr int kFormWidth = 230;
};
