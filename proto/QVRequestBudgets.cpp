#include "proto/QVRequestBudgets.h"

#include "proto/envelope.pb.h"

#include <unordered_map>

namespace qv {

namespace {

constexpr auto PerSecurity = QVRequestBudgets::PerSecurity;
constexpr auto PerConnection = QVRequestBudgets::PerConnection;

// Reasons, shared by the rows they explain.
constexpr const char *kPageOpen = "one-shot on a page open, per security; a user opens a few pages in 10 s";
constexpr const char *kMainTimer = "3-second main timer: at most 4 ticks in 10 s, plus page opens";
constexpr const char *kChartTicks =
    "whole day on a page open or chart rebuild, then increments on the chart's third seconds behind the 0.8 s throttle";
constexpr const char *kReconnect = "once per connection and after each reconnect";
constexpr const char *kUserAction = "sent on a user's action (a click, a key, a form), a few in 10 s at most";
constexpr const char *kLogin = "once per login or account unlock";

std::vector<QVRequestBudgets::Budget> buildBudgets()
{
    using B = QVRequestBudgets::Budget;
    return {
        // Connections and push subscriptions (platform, quote and push connections alike).
        B{SocketInitRequestMsgType, PerConnection, 4, 10, kReconnect},
        B{PushsubscribeRequestMsgType, PerConnection, 160, 10,
          "topics of the pages shown: a market list's visible rows, a detail page's feeds, all again after a reconnect"},
        B{PushunsubscribeRequestMsgType, PerConnection, 160, 10, "the same topics when pages or rows go away"},

        // Platform: the login, the member and the account.
        B{Lv2QueryRequestMsgType, PerConnection, 4, 10, kLogin},
        B{MsgRecordUnreadCountRequestMsgType, PerConnection, 12, 10,
          "at login, every 20th tick of the 3-second main timer, on message pushes, and twice per message-centre tab "
          "a user selects (at the selection and after its first page)"},
        B{MsgRecordListRequestMsgType, PerConnection, 16, 10,
          "message-centre pages: the first page of each tab a user selects, refreshes coalesced to one a second, "
          "and one page per pull past the list's end"},
        B{StockLoginRequestMsgType, PerConnection, 4, 10, kLogin},
        B{StockLogoutRequestMsgType, PerConnection, 4, 10, "the trade account's logout: on a lock, a logout or a closed window"},
        B{MemberPrefGetRequestMsgType, PerConnection, 20, 10, "the member's preferences read at login, one request each"},
        B{MemberPrefSetRequestMsgType, PerConnection, 8, 10, "a preference the user changes in the settings, one request each"},
        B{MemberCustomizedAttributeBatchGetRequestMsgType, PerConnection, 16, 10,
          "the panel template list: each time a template gallery appears, after a rename or delete, thumbnail retries 3 s apart; "
          "the investment notes: each appearance of the notes tab, after each accepted save or delete, a cleared title "
          "filter, and one page per scroll to the list's end"},
        B{MemberCustomizedAttributeSetRequestMsgType, PerConnection, 12, 10,
          "an investment note saved: 2 s after its last change, on leaving it for another, on a stock tag inserted, a day "
          "picked or a new note"},
        B{MemberCustomizedPanelSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{MemberCustomizedPanelModifyRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{MemberCustomizedAttributeDelRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockCondOrderConfigSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockCondOrderConfigGetRequestMsgType, PerConnection, 6, 10, "each opening of the trade settings page"},
        // The condition-order form: an order sent or modified by a press; the maximum quantities
        // for the security taken, a direction change or a typed price (0.5 s after the last key);
        // the list of its orders after each order; the trackable securities once per security.
        B{StockCondOrderSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        // An order with attached take-profit/stop-loss legs (a press; a forced resend after 30030).
        B{StockCondProfitLossOrderSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockCondOrderPageGetRequestMsgType, PerConnection, 12, 10,
          "the condition-order list per market: on its opening, after each order and with its refresh"},
        B{StockQueryBuyAmountRequestMsgType, PerConnection, 12, 10, kUserAction},
        B{StockQuerySellAmountRequestMsgType, PerConnection, 12, 10, kUserAction},
        B{HqQueryCondOrderSecurityRequestMsgType, PerConnection, 8, 10,
          "once per security taken into the condition-order form (new, modify or copy)"},
        B{StockRemindSignRequestMsgType, PerConnection, 36, 10,
          "alert signs of the securities on screen: on a page open (header, related column and its lists) and with "
          "the header's refresh, the watchlist page's visible rows and the list window's rows on their opening and "
          "every 3-second tick; a page open while a login's notices come (the quote init, the market-open "
          "notices) reloads and asks its signs again on each"},
        B{StockRemindSettingSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockRemindSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockRemindModifyRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockRemindDeleteRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockRemindListRequestMsgType, PerConnection, 12, 10,
          "the alert window: two on its opening (showing it and its tab), one per tab switch and per alert "
          "edited from the all-alerts tab, one after each change or delete on the set-alert tab, two after a "
          "new alert, one per alert push or change made elsewhere"},
        B{StockRemindSettingGetRequestMsgType, PerConnection, 8, 10, "at every login and each opening of the alerts page"},
        B{MemberNotifyAgreementSetRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{MemberNotifyAgreementGetRequestMsgType, PerConnection, 6, 10, "each opening of the security settings page"},
        B{MemberIsInWhiteListBatchRequestMsgType, PerConnection, 4, 10, kLogin},
        B{OptStockGroupQueryRequestMsgType, PerConnection, 6, 10, "at login and after each watchlist change"},
        B{OptStockGroupStocksAddRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{OptStockGroupStocksDelRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{OptStockGroupAddRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{OptStockGroupDelRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{OptStockGroupUpdateNameRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{OptStockGroupSortRequestMsgType, PerConnection, 8, 10,
          "the whole group order once per group tab dropped or group moved in the settings window"},
        B{OptStockGroupStocksSortRequestMsgType, PerConnection, 8, 10,
          "a group's stock order after moves by menu, hot key or drag (moves close together send once)"},
        B{OptStockGroupStocksBatchMoveRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{AllBrokerCodeNameListRequestMsgType, PerConnection, 4, 10, kLogin},
        // The holdings of one CCASS participant on one day: page 0 on a choice of participant,
        // day or sort column, the next page of 100 at each scroll to the grid's end (0.5 s after
        // the scroll stops), and page 0 again on the by-participant tab's 6-second tick while empty.
        B{BrokerShareholdingPageRequestMsgType, PerConnection, 10, 10,
          "a choice of participant, day or sort, one page per scroll to the grid's end, every 6 s while empty"},
        // The by-stock CCASS tab: the holders of one security over a range on a choice of
        // security or dates, then on its 6-second tick while the list is empty; the holder-type
        // summary once per choice of security or end date.
        B{ShareBrokerListRequestMsgType, PerSecurity, 4, 10,
          "a choice of security or dates, then every 6 s while the list is empty"},
        B{ShareSummaryRequestMsgType, PerSecurity, 4, 10, "a choice of security or end date"},
        // The holding history window: a tab's first page when the tab is selected (twice when a
        // neighbouring tab closes), again on the window's 3-second tick while the tab has no
        // records, and the next page at each stop of the table's or the chart's scroll near the
        // oldest loaded date (0.5 s after the scroll stops).
        B{BrokerShareholdingListRequestMsgType, PerSecurity, 12, 10,
          "a tab selected, the 3 s tick while empty, each scroll stop near the oldest loaded date"},
        // The CCASS trend panel of one security: the three series once per choice of security or
        // date, what is still missing again on the by-stock tab's 6-second tick.
        B{ShareBrokerTopListRequestMsgType, PerSecurity, 4, 10, "a choice of security or date, then every 6 s while missing"},
        B{ShareConcentrationListRequestMsgType, PerSecurity, 4, 10, "a choice of security or date, then every 6 s while missing"},
        // The participant history pane of the by-participant tab: a participant or holding date
        // handed over (the holdings table reports them again after its loads), a ranking chosen
        // from its menu, and the tab's 6-second tick while the pane has no lines.
        B{BrokerShareholdingTopListRequestMsgType, PerConnection, 8, 10,
          "a participant or date handed over (twice per holdings load at most), a ranking chosen, the 6 s tick while empty"},
        B{HqHistoryQueryDayKlineListRequestMsgType, PerSecurity, 5, 10,
          "a choice of security or date, every 6 s while missing, and after a quote reconnect"},
        // The buyback list: a change of scope, dates or sort, and each page of 50 scrolled to; the
        // statistics page's buyback ranking: its dates handed down, a date chosen, its 12-second
        // tick while empty.
        B{HkBuyBackListRequestMsgType, PerConnection, 10, 10,
          "a change of scope, dates or sort, each page scrolled to, and the buyback ranking's dates or date choice"},
        // The buyback history page: the monthly statistics once per visit of market mode; the
        // index's monthly closes, or a company's day closes paged back one page after another (21
        // pages at most) per selection.
        B{HkBuyBackStatRequestMsgType, PerConnection, 4, 10, "market mode of the buyback history page opened"},
        B{HqHistoryQueryKlineRequestMsgType, PerSecurity, 24, 10,
          "a buyback history selection: up to 21 price pages, each asked when the one before has answered"},
        // The IPO centre: the shown tab's list on the 3-second refresh (4 in 10 s) plus its opening;
        // one IPO's detail, P/E and analysis indices on a click.
        B{IPOStockListQueryRequestMsgType, PerConnection, 6, 10, kMainTimer},
        B{IPOStockDeliveryListQueryRequestMsgType, PerConnection, 6, 10, kMainTimer},
        B{IPOStockNewsListQueryRequeatMsgType, PerConnection, 6, 10, kMainTimer},
        B{HqQueryStockIpoPerfListRequestMsgType, PerConnection, 6, 10, kMainTimer},
        B{IPOStockDetailQueryRequestMsgType, PerConnection, 6, 10, "an IPO chosen, then the detail pane's 3-second refresh"},
        B{HqQueryStockIpoDetailRequestMsgType, PerConnection, 6, 10, "an IPO chosen, then the detail pane's 3-second refresh"},
        B{HqQueryIpoAnalyseIndexRequestMsgType, PerConnection, 6, 10, kUserAction},
        // The new-stock analyzer: the result list and the first-day chart each screen on every
        // condition change and on the 3-second refresh; the rows on screen are asked for again
        // after each screening and each scroll.
        B{HqQueryNewIpoPickResultCodeRequestMsgType, PerConnection, 24, 10,
          "the result list and the chart, one each: every condition change (a user sets several in 10 s, "
          "repeated bounds of fast typing dropped), a header sort, and the 3-second refresh while empty"},
        B{HqQueryNewIpoPickResultDetailRequestMsgType, PerConnection, 16, 10,
          "the rows on screen after each screening answer and sort, each scroll's end and the 3-second refresh "
          "in trading hours"},
        // A security's short selling: daily and weekly, on a choice of security or dates; the stock
        // page's panels ask again on its 3-second refresh and the query page's daily pane on every
        // second hub tick, both only while they have nothing to show. The statistics page's
        // short-selling ranking (no security): both date lists handed down at the hub's start, a
        // date or tab chosen, its 12-second tick while empty.
        B{ShortSellListRequestMsgType, PerSecurity, 6, 10,
          "a choice of security or dates, then the stock page's 3-second refresh while its panel is empty; the "
          "ranking's two date lists"},
        B{NotClosePositionShortSellListRequestMsgType, PerSecurity, 6, 10,
          "a choice of security or report date, then the stock page's 3-second refresh while its panel is empty; the "
          "ranking's two date lists"},
        // The CCASS statistics page: the holding-change rankings (two tables) when the hub hands down
        // its dates (the tab shown, a new list of dates), on a tab or date chosen, and on the
        // 12-second tick while a table is empty; the top-5 ranking on its load, a period chosen and
        // the tick while empty; the transfer notices twice on the first showing, on the dates handed
        // down, each filter or scope chosen, each page scrolled to, the tick while empty.
        B{ShareholdingChangeListRequestMsgType, PerConnection, 12, 10,
          "two ranking tables: the hub's dates handed down twice, a tab or date chosen, the 12 s tick while empty"},
        B{ConcentrationListRequestMsgType, PerConnection, 6, 10, "the top-5 table's load, a period chosen, the 12 s tick while empty"},
        B{MarketPositionChangeRequestMsgType, PerConnection, 10, 10,
          "the notices' first showing (two), the hub's dates, filters or scope chosen, pages scrolled to"},
        // The CCASS hub's short-selling report dates: at its start, on every 3-second tick while it
        // holds none, and after a change of the server day.
        B{ShortSellDateRequestMsgType, PerConnection, 6, 10, "the CCASS hub's start, its 3 s tick while missing, a new day"},
        B{MemberQueryKlineDrawRequestMsgType, PerConnection, 10, 10,
          "a K-line chart's drawings: when a chart of another type or security has data, each time its module comes "
          "back into sight, after each save, and when another module saved the same chart"},
        B{MemberSaveKlineDrawRequestMsgType, PerConnection, 8, 10,
          "a K-line chart's drawings stored after a placement, a move or a restyle, and when the module goes out of "
          "sight; one at a time"},
        B{MemberDeleteKlineDrawRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{InfoMineQueryListRequestMsgType, PerSecurity, 12, 10,
          "a day chart's corporate events: after each K-line answer of the shown security whose dates are whole "
          "(a first page, a page further back, a change of K-line type); every full reload of the chart asks a "
          "first page again, and a stock page open while a login's notices come reloads on each: the quote "
          "connection's init, the market-open notices of the quote and quote-push inits and of the grey-market "
          "answer (the page and its chart each), a quote-permission switch"},
        // Platform: trading.
        B{StockEntrustRequestMsgType, PerSecurity, 6, 10, kUserAction},
        B{StockCancelEntrustRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockModifyEntrustRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{StockQueryCancelListRequestMsgType, PerConnection, 6, 10, "the cancellable orders, on a cancel action"},
        B{StockPwdCheckRequestMsgType, PerConnection, 6, 10, "the trade password, on each unlock the user confirms"},
        B{StockQueryMaxAvailableAssetRequestMsgType, PerSecurity, 8, 10,
          "the ticket's maxima on a security, price or side change"},
        B{UnitedBuyPowerRequestMsgType, PerConnection, 10, 10,
          "the account's buying power with each ticket change and after each order push, and the trade tab's account "
          "summary once per cycle of the holdings refresh interval"},
        B{MemberCondOrderRiskDisclosureStatusGetRequestMsgType, PerConnection, 6, 10,
          "whether the condition-order disclosure was signed: asked on a take-profit/stop-loss or condition-order click"},
        B{MemberCondOrderRiskDisclosureSignRequestMsgType, PerConnection, 4, 10,
          "signing the condition-order disclosure: one per confirmation of the sheet"},
        B{SpTradeQueryHoldsListRequestMsgType, PerConnection, 24, 10,
          "futures holdings and funds: one request on the 3-second tick that the account summary and the positions "
          "list share (one on its way serves every screen asking the same currency), again on each order's push "
          "and 0.3 s after its answer, a currency change or an appearance: a contract bought, amended and closed "
          "out within 10 s comes to 20"},
        B{SpTradeEntrustRequestMsgType, PerConnection, 6, 10,
          "the futures ticket's orders: one per press, none while an order waits for its answer"},
        B{SpTradeModifyEntrustRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{SpTradeQueryRealEntrustListRequestMsgType, PerConnection, 12, 10,
          "today's futures orders: the order panel of the futures trading page and of the fast window on the "
          "3-second tick, on showing and after each order"},
        B{SpTradeQueryRealDeliverListRequestMsgType, PerConnection, 12, 10,
          "today's futures deals: with today's futures orders on the trading page"},
        B{SpTradeQueryHistoryEntrustListRequestMsgType, PerConnection, 6, 10,
          "past futures orders: the history page's first page when the futures order panel is set up, again on a "
          "date range or filter change, and one per page scrolled"},
        B{SpTradeQueryHistoryDeliverListRequestMsgType, PerConnection, 6, 10,
          "past futures deals: with past futures orders"},
        B{SpTradeQueryProductInfoRequestMsgType, PerConnection, 12, 10,
          "product information of the contract a futures ticket shows: with its quote on a contract, order-type or "
          "price-lock change"},
        B{HqUsFuturesMainCodeTransformRequestMsgType, PerSecurity, 4, 10,
          "a futures ticket shown a US main code asks its current contract once"},
        B{SpTradeQueryMaxBuySellAmountRequestMsgType, PerConnection, 12, 10,
          "the futures ticket's maxima on a contract change, each appearance and after each order"},

        // Quotes of one security.
        B{HqBasicDataQueryBasicRequestMsgType, PerSecurity, 6, 10,
          "once per page open of a security: the page's header, table, chart and book ask together and share one "
          "request while it is on its way; a user opens a few pages in 10 s; the warrant screener's underlying again "
          "on each 3-second tick while its table shows (4 ticks in 10 s)"},
        B{HqBasicDataPullDataRequestMsgType, PerSecurity, 6, 10,
          "buy/sell volumes of a security's quote panel: on a page open, and on each 3-second refresh of the stock "
          "page's quote table or a trade tab's panel while its market trades (4 ticks in 10 s, plus page opens)"},
        B{HqBasicDataQueryTotShrRequestMsgType, PerSecurity, 12, 10,
          "the range statistics panel's share count: once per chosen or moved range, a user's drag each"},
        B{HqHistoryHistoryMinuteRequestMsgType, PerSecurity, 12, 10,
          "the past-day minute window's day: on opening and on each crosshair step of the day chart"},
        B{HqRealTimeQueryChipRequestMsgType, PerSecurity, 70, 10,
          "the chip panel's bar under the crosshair: at most one request per 0.15 s while the crosshair moves"},
        B{HqRealTimeFluctuationDistributionRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqRealTimeQueryTenLevelRequestMsgType, PerSecurity, 6, 10,
          "the order book: on a page open, and with the 3-second main timer while a side is empty (as after the close)"},
        B{HqUsDepthOrderBookRequestMsgType, PerSecurity, 24, 10,
          "the US depth book: one request per selected exchange (four at most) each time a book appears, takes a "
          "security, or the user toggles an exchange or the merge option, and after a depth-right change; the "
          "stock page and the depth-book window may each show one"},
        // A security may be charted on two pages at once (the stock page and the trade page): each
        // chart loads the whole day when its page appears, so switching between them adds a load. A
        // trade page may also hold two chart cards of one security (a card copied and pasted), each
        // with its own day and increments.
        B{HqRealTimeQueryMinuteTimeRequestMsgTypeV2, PerSecurity, 12, 10,
          "whole day on a page open or chart rebuild (a security charted on both the stock and the trade page "
          "loads again on each switch; two chart cards of one security on a trade page load and tick each), then "
          "increments on each chart's third seconds behind the 0.8 s throttle"},
        B{HqRealTimeQueryUsMinuteTimeRequestMsgType, PerSecurity, 6, 10, kChartTicks},
        B{HqRealTimeQueryPreIpoMinuteTimeRequestMsgType, PerSecurity, 6, 10, kChartTicks},
        B{HqBfAfDataRequestMsgType, PerSecurity, 6, 10, kPageOpen},
        B{HqRealTimeUsPMinutMsgType, PerSecurity, 4, 10,
          "the extended-hours chart host: one request per call of its host, no timer and no retry"},
        // The chart module's data road: K-line requests wait for the previous answer or 2.0 s,
        // and a page asked only to fill the chart follows its answer at once until the chart is
        // full or the page comes back short.
        B{HqHistoryQueryKlineRequestMsgTypeV2, PerSecurity, 16, 10,
          "a K-line chart's first load and the pages that fill it (one per answer), then increments on reloads"},
        B{HqHistoryQueryKlineByDateRequestMsgType, PerSecurity, 12, 10,
          "the correlation card: each security once per period a user picks and per addition, again on the "
          "3-second main timer while its answer brought no days"},
        B{HqHistoryMinuteMsgTypeV2, PerSecurity, 16, 10,
          "a minute K-line chart's first load and fill pages (one per answer), then increments every third second"},
        B{HqQueryPreIpoMinuteKlineRequestMsgType, PerSecurity, 16, 10,
          "a grey-market minute K-line chart: first load, fill pages, increments every third second"},
        B{HqRealTimeQuerySeveralDayRequestMsgType, PerSecurity, 6, 10,
          "five days on a chart open, then increments on the chart's third seconds behind the 0.8 s throttle"},
        B{HqPublicQueryBelongBlockRequestMsgType, PerSecurity, 12, 10,
          "a chart's industry sector, kept on the chart entity: once with each full reload (a change of security, "
          "session or adjustment) and once per chart-type switch, which a user makes by click or hot key a few "
          "times in 10 s"},
        B{HqRealTimeQueryWarrantHKCodeRequestMsgType, PerSecurity, 4, 10,
          "a warrant chart's underlying: on a change of security or chart type"},

        B{HqOvernightDataRequestMsgType, PerSecurity, 6, 10, kPageOpen},
        // The stock page's related column (and the market pages' satellite column): the pair boxes
        // and the related US list follow the 3-second main timer, the rest a page open or a
        // reconnect of the quote connection.
        // The ADR box is asked on every tick for any Hong Kong or US stock, with or without a pair: the
        // answer tells whether the box shows.
        B{HqRealTimeQueryAdrInfoRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqQueryAhkDetailRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqUsWarrantRelationRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqRealTimeQueryFuturesCodeRequestMsgType, PerSecurity, 4, 10, kPageOpen},
        // The stock page's capital-flow tab: its distribution, its days and its minute chart on
        // each refresh of the page while the tab shows (the 3-second main timer, a change of
        // security, a re-selection of the tab).
        B{HqPublicFundDistributionRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqPublicQueryMultiFundFlowRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{HqPublicFundFlowMinuteTimeRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        // The financial-report tab: on each refresh of the page while the tab shows.
        B{HqPublicQueryFinanceRequestMsgType, PerSecurity, 8, 10, kMainTimer},
        B{NotInCCASSLatestChangeRequestMsgType, PerSecurity, 8, 10, kPageOpen},
        B{HqQueryVcmTriggerDataRequestMsgType, PerSecurity, 6, 10,
          "the VCM tip: a page open, each time the column comes on screen, and after a reconnect"},
        B{HqRealTimeQueryTradingBrokerRequestMsgType, PerSecurity, 12, 10,
          "the broker queue of the two queue panels: on a security change, a list/grid switch or a name-table change, "
          "and with the 3-second main timer only while a side is empty (as after the close)"},
        B{BrokerDealingTop10RequestMsgType, PerSecurity, 8, 10,
          "the top-10 broker estimate: on a page open and with each tick of the 3-second main timer while its window shows"},
        // Quotes: lists, reference data and the clock.
        // A watchlist view's quotes, sized for a watchlist of up to 1,000 securities (5 requests of
        // 200): the whole watchlist when a group is chosen and every 12 s on the main timer, the
        // visible rows on the ticks between (one tick of 5 and three of 1 in 10 s), and a few group
        // choices of the user (5 each).
        // Beside it, a same-industry list asks for its rows on every tick while its security's market
        // trades: the market page's right-hand panel under the watchlist page, the stock page's
        // order-book tab beside the compact watchlist (visible rows from 6 s, the group every 12 s).
        B{HqRealTimeQueryDetailRequestMsgType, PerConnection, 24, 10,
          "a watchlist view of up to 1,000 securities: 5 requests of 200 per group choice and per 12 s, "
          "the visible rows on the 3-second ticks between; a user picks a couple of groups in 10 s; a "
          "same-industry list beside it once a tick while its market trades"},
        // The composite ranking card refreshes its three lists, each with its rising and falling
        // halves, on every 3-second tick while its market trades: 6 of each per tick, up to 24 in
        // 10 s, and a list or the card opened in the same 10 s asks once more (6 for the card).
        B{HqRealTimeQueryDetailListRequestMsgType, PerConnection, 30, 10,
          "a market list's visible rows: on open, on a scroll and with the 3-second main timer; the composite "
          "ranking card's six halves on every 3-second tick in trading hours"},
        B{HqPublicQueryListRequestMsgType, PerConnection, 30, 10,
          "a market list's sorted list: on open and with its own refresh; the composite ranking card's six "
          "halves on every 3-second tick in trading hours"},
        // A futures contract's terms on the detail page: once per contract, and again on
        // the page's 3-second refresh only while it has not answered.
        B{HqFuturesContractInfoRequestMsgType, PerSecurity, 5, 10,
          "a futures contract's terms: once per contract shown, again on the 3-second refresh until answered"},
        // The stock page's constituent and same-industry lists: the first page on a security's
        // open or a header click, a page per scroll to the list's end.
        B{HqPublicQueryBlockRelationRequestMsgType, PerSecurity, 8, 10,
          "a board's or index's constituents: on the page open, a header sort or a scroll to the list's end"},
        B{HqPublicQueryIndustryRankByCodeRequestMsgType, PerSecurity, 8, 10,
          "a stock's same-industry ranking: on the page open, a header sort or a scroll to the list's end"},
        // The Hong Kong page's comparison lists: the first page (AH) or the visible rows (ADR) on the
        // 3-second main timer, a page per scroll to the list's end, one on a header click. In
        // trading hours 10 s hold up to 4 ticks of the timer besides a user's couple of scrolls and
        // sorts.
        B{HqQueryAhkListRequestMsgType, PerConnection, 12, 10,
          "the AH list: its first page on the 3-second main timer, a page per scroll to the end, one per sort"},
        B{HqPublicQueryAdrRankRequestMsgType, PerConnection, 12, 10,
          "the ADR list: its visible rows on the 3-second main timer, a page per scroll to the end, one per sort"},
        // The hot dashboards of the market pages: each ranking panel asks both orders (top 10
        // each) of its tab on a tab change and on every tick of the 3-second main timer while its
        // market trades; a dashboard holds up to four panels on one request type (gainers, speed,
        // turnover, swing: six requests a tick).
        B{HqPublicQueryAllListRequestMsgType, PerConnection, 36, 10,
          "a hot dashboard's ranking panels: both orders per panel on each 3-second tick and on a tab change"},
        B{HqPublicQueryAShareAllListRequestMsgType, PerConnection, 36, 10,
          "the A-share hot dashboard's ranking panels: both orders per panel on each 3-second tick and on a tab change"},
        B{HqPublicQuerySecurityConnRequestMsgType, PerConnection, 12, 10,
          "the Stock Connect ranking tab: both orders on the tab change and on each 3-second tick"},
        B{HqPublicQueryHKETFBlockRequestMsgType, PerConnection, 12, 10,
          "the Hong Kong ETF ranking tab: both orders on the tab change and on each 3-second tick"},
        B{HqPublicQueryUsETFBlockRequestMsgType, PerConnection, 12, 10,
          "the US ETF ranking tab: both orders on the tab change and on each 3-second tick"},
        B{HqPublicQueryPUpLowListRequestMsgType, PerConnection, 12, 10,
          "the US pre-market or after-hours ranking tab: both orders on the tab change and on each 3-second tick"},
        B{HqPublicQueryBlockIndustryRequestMsgType, PerConnection, 8, 10,
          "the hot-boards panel's industry tab: on the tab change and on each 3-second tick"},
        B{HqPublicQueryBlockConceptRequestMsgType, PerConnection, 8, 10,
          "the hot-boards panel's concept tab: on the tab change and on each 3-second tick"},
        B{HqPublicQueryFundFlowListRequestMsgType, PerConnection, 8, 10,
          "the fund in/out panel: its tab's list on a tab change and on each 3-second tick"},
        B{HqRealTimeQueryAllIndexInfoRequestMsgType, PerConnection, 8, 10,
          "the hot dashboards' index panels: on each 3-second tick until their market's list has come"},
        B{HqPublicCheckRelatedEtfRequestMsgType, PerSecurity, 4, 10,
          "the information bar's related-fund check: when the stock page shows another Hong Kong or US security"},
        B{HqBasicDataQueryCurrentSehkEpRequestMsgType, PerConnection, 4, 10, kPageOpen},
        B{HqPublicQueryBrokerRequestMsgType, PerConnection, 8, 10,
          "where a broker seat stands: when the user chooses a seat in the broker monitor, or its refresh button (0.4 s debounce)"},
        B{HqPublicQueryWarrantIssuerListRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqPublicQueryTradeDateRequestMsgType, PerConnection, 8, 10, "today's trading-day flags at login, per market"},
        B{HqPublicQueryTradeDateListRequestMsgType, PerConnection, 20, 10,
          "the six trading calendars at login, two halves each (12); the market openings posted around a login "
          "share them (asked again only a minute after their answer); a half refused is asked again on the "
          "minute's fifth second; the stock page's short-selling panel once until it has its day 30 trading days "
          "back; the CCASS hub's 30 dates at its start and on its 3 s tick while missing (4)"},
        B{HqPublicQueryBlockInfoRequestMsgType, PerConnection, 6, 10, kPageOpen},
        B{HqBasicDataQueryCurrentPreIpoEpRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqPublicQueryPreIpoListRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqCurrentTradeStatusRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqBasicDataTradeStatusRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqIndexMenuListRequestMsgType, PerConnection, 4, 10, kPageOpen},
        B{HqUsOptionParentCodeRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqQueryIpoSponsorRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqQueryIpoStockListRequestMsgType, PerConnection, 4, 10, kLogin},
        B{HqStockListRequestMsgType, PerConnection, 4, 10, kLogin},

        // The tick lists: the newest page on a security, session or big-trade rule change and
        // after a resize settles (0.2 s debounce); the deal statistics at most every 5 s.
        B{HqRealTimeQueryHqTradeDataHKRequestMsgType, PerSecurity, 12, 10, kPageOpen},
        B{HqRealTimeQueryHqTradeDataHKFutureRequestMsgType, PerSecurity, 12, 10, kPageOpen},
        B{HqRealTimeQueryHqTradeDataAShareRequestMsgType, PerSecurity, 12, 10, kPageOpen},
        B{HqRealTimeQueryHqTradeDataUSRequestMsgType, PerSecurity, 12, 10, kPageOpen},
        B{HqRealTimeTradeStaticsV2RequestMsgType, PerSecurity, 8, 10,
          "the compact deal statistics: at most every 5 s, plus one on a security or market-state change"},
        // The mini window's short quotes.
        B{HqRealTimeQuerySimplesRequestMsgType, PerConnection, 16, 10,
          "the mini window: after every 4-second slide, with the 3-second main timer while held, on a day/night "
          "switch, a permission change, a pick in the pane and the refresh button; the status bar's marquee on "
          "the 3-second main timer, a show-type or settings change and an entitlement change"},
        // The status bar: the markets' trading states and the quote entitlements.
        B{HqPublicQueryTradeStatusRequestMsgType, PerConnection, 8, 10,
          "the status bar: once when it is built and after the login, then on every 3-second main-timer tick"},
        B{MemberHoldTransferTipsRequestMsgType, PerConnection, 6, 10,
          "the clock's daily holdings-transfer check: every 3 s from 09:00 server time until one is answered"},

        // The strategy screens. The stock picker screens at once on every condition the user
        // changes (a range row 0.2 s after each keystroke, nothing coalesced), after a sort click
        // and with the 3-second main timer; the grid asks the details of its visible rows on a
        // result, a scroll and the 3-second timer; the warrant screener the same for its rows.
        B{StockPickerQueryListRequestMsgType, PerConnection, 20, 10,
          "the stock picker's screening: each condition edit (a typed range 0.2 s after each key), a sort click, the "
          "3-second main timer"},
        B{HqRealTimeQueryHkStockDetailRequestMsgType, PerConnection, 10, 10, "the picker grid's visible rows: " "on a result, a scroll and the 3-second main timer"},
        B{HqRealTimeQueryUsStockDetailRequestMsgType, PerConnection, 10, 10, "the picker grid's visible rows: " "on a result, a scroll and the 3-second main timer"},
        B{HqRealTimeRefreshStockDetailFilterRequestMsgType, PerConnection, 10, 10,
          "the picker grid's visible rows with their shown fields: on a result, a scroll and the 3-second main timer"},
        B{HqWarrantsPickerQueryListRequestMsgType, PerConnection, 10, 10,
          "the warrant screener: each filter the user changes, the 3-second main timer"},
        B{HqQueryOutstandingSpreadRequestMsgType, PerConnection, 4, 10,
          "the CBBC street distribution: its first load, each underlying the user picks and the quote connection's readiness"},
        B{HqQueryOutstandingDetailRequestMsgType, PerConnection, 8, 10,
          "the CBBC street distribution: after each zone-width answer, each width or date the user picks, and the "
          "3-second main timer while the bull or the bear side has no zones"},
        B{MemberStockPickPlanSetRequestMsgType, PerConnection, 4, 10,
          "a plan saved by the user: the warrant screener's or the option screener's save button"},
        B{HqQueryWarrantTypeRatioRequestMsgType, PerConnection, 8, 10,
          "the warrant screener's call/put and bull/bear shares: the 3-second main timer while the table shows, an "
          "underlying chosen, a reset, the refresh button and a permission change"},
        B{HqRealTimeRefreshWarrantsFilterRequestMsgType, PerConnection, 10, 10,
          "the warrant screener's visible rows: on a result, a scroll and the 3-second main timer"},
        B{HqRealTimeSortWarrantsRequestMsgType, PerConnection, 6, 10, kUserAction},
        B{HqRealTimeQueryWarrantsRequestMsgType, PerConnection, 12, 10,
          "warrant lists: a page on a security, tab or sort chosen and at a scroll's end, the 3-second main timer "
          "while a list is empty, the warrant rankings' tick; the stock page's warrants tab the same, and on a type "
          "box or a quote-permission change"},
        B{HqRealTimeRefreshWarrantsRequestMsgType, PerConnection, 10, 10,
          "a warrant list's visible rows after each page and on the 3-second main timer, a warrant order's "
          "confirmation; the stock page's warrants tab: its visible rows on the page's 3-second refresh, all its rows "
          "after each page and on the delayed-quote banner's refresh for a user without real-time quotes"},
        // The US option chain: its expiry list when an underlying is set (and again when the
        // first expiry has passed), then one more expiry's strikes per host refresh (3 s) or on
        // an expiry chosen by the user; the visible contracts' quotes on each refresh and scroll
        // end; the combination and calculator figures on a leg change and their 3-second event.
        B{HqOptionChainBaseFrameUsRequestMsgTypeV2, PerConnection, 10, 10,
          "the option chain: the expiry list on an underlying set, one expiry's strikes per 3-second host refresh "
          "or expiry click"},
        B{HqListOptionChainDataUsRequestMsgType, PerConnection, 16, 10,
          "the option chain's visible contracts: on each 3-second host refresh, an answer, a scroll end, and each "
          "condition the user changes (the screener's view, side and moneyness pickers, the strike count, a plan opened)"},
        B{HqOptionProfitLossParamRequestMsgType, PerConnection, 8, 10,
          "the option combination's legs: on a leg change and its 3-second refresh"},
        // The option calculator: its contract's base data once per configuration (opening, the
        // refresh icon, a new underlying or contract, from each window or card shown), its pricing
        // only when the user presses calculate; it has no timer.
        B{HqOptionBasicRequestMsgType, PerConnection, 8, 10,
          "the option calculator's contract: on opening, the refresh icon and each underlying or contract chosen"},
        B{HqOptionPriceCalculateRequestMsgType, PerConnection, 6, 10, kUserAction},
        // The volatility analysis page: each pane asks twice on an underlying set (its own set and
        // the page's request), again about once a minute in trading hours, and pages back on a
        // scroll to the left end; the skew panes also on an expiry or strike choice.
        B{HqUsOptionVixKlineRequestMsgType, PerConnection, 8, 10,
          "the volatility index pane's day records: an underlying set, its minute refresh and scroll-back pages"},
        B{HqUsOptionVixMinutesRequestMsgType, PerConnection, 8, 10,
          "the volatility index pane's minutes: an underlying set and its minute refresh"},
        B{HqUsOptionPcrRequestMsgType, PerConnection, 8, 10,
          "the put/call pane's day records: an underlying set, its minute refresh and scroll-back pages"},
        B{HqUsOptionStatisticsRequestMsgType, PerConnection, 8, 10,
          "the put/call pane's expiry statistics: an underlying set and its minute refresh"},
        B{HqusOptionVolatilityTiltRequestMsgType, PerConnection, 10, 10,
          "the skew pane: an underlying set, its minute refresh and each expiry choice"},
        B{HqUsoptionVolatilityStructureRequestMsgType, PerConnection, 10, 10,
          "the term structure: the page's strike list on ticks until it arrives, the pane's refresh and strike choices"},
        B{HqUsOptionSkewnessCompareRequestMsgType, PerConnection, 8, 10,
          "the skew comparison pane: an underlying set, its minute refresh and its expiry choice"},

        // The warrant market page: every panel asks on the page's open, on each 3-second tick
        // while it holds no answer, on the minute tick in trading hours and after a reconnect.
        B{HqWarrantMarketTurnoverRequestMsgType, PerConnection, 6, 10,
          "today's turnover: the page open, the 3-second ticks until an answer, the minute tick, a reconnect"},
        B{HqWarrantTurnoverStatisticRequestMsgType, PerConnection, 8, 10,
          "the period statistics: as today's turnover, plus one per period the user picks from the menu"},
        B{HqWarrantTurnoverHistoryListRequestMsgType, PerConnection, 10, 10,
          "the month's days, asked by the column chart and the line chart each, by the same rule"},
        B{HqWarrantTurnoverTopListRequestMsgType, PerConnection, 8, 10,
          "the most active underlyings: the same rule, plus one per warrant/CBBC tab the user switches to"},
    };
}

} // namespace

const std::vector<QVRequestBudgets::Budget> &QVRequestBudgets::budgets()
{
    static const std::vector<Budget> table = buildBudgets();
    return table;
}

const QVRequestBudgets::Budget *QVRequestBudgets::budgetOf(int requestType)
{
    static const std::unordered_map<int, const Budget *> index = [] {
        std::unordered_map<int, const Budget *> m;
        for (const Budget &b : budgets())
            m.emplace(b.requestType, &b);
        return m;
    }();
    const auto it = index.find(requestType);
    return it == index.end() ? nullptr : it->second;
}

} // namespace qv
