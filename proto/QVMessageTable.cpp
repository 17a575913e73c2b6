/*
 * Ties message numbers to the protobuf classes they carry, and creates empty messages from class
 * names. Two tables, one of requests with their answers and one of pushes, are written out as
 * rows, indexed on first use and not changed afterwards. Lookups by number go through those
 * indexes and hand out pointers into them; the name lookups sit on top and give an empty string
 * where there is no class. Creating a message by name uses neither table: it asks protobuf's
 * generated pool, after touching the catalogue's files so that their classes can be found.
 */
#include "proto/QVMessageTable.h"

#include <unordered_map>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/ipo.pb.h"
#include "proto/market_list.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/screener.pb.h"
#include "proto/sector.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/stock_up_avg_down.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "proto/watchlist_alert.pb.h"

namespace qv {

namespace {

using google::protobuf::Descriptor;

// Stand-ins for "sent without a payload" and "answer without a payload".
struct NoPayload
{
    // Has the same static signature as the descriptor() of a generated class, so the row macros
    // can take NoPayload wherever they take a message class. The null it returns is stored in the
    // entry and later becomes an empty name in nameOf. Code that reads an entry's descriptors
    // directly has to expect null.
    static const Descriptor *descriptor() { return nullptr; }
};
using NoAnswer = NoPayload;

// Short names for the connection flags, held as plain unsigned so that a row can join several with
// |. A row for one connection names one flag; SocketInitRequestMsgType joins all three.
constexpr unsigned Platform = QVMessageTable::Platform;
constexpr unsigned Quote = QVMessageTable::Quote;
constexpr unsigned QuotePush = QVMessageTable::QuotePush;

// Builds the request table afresh on each call. requestIndex() calls it once and keeps the result,
// so other code should go through the index: entries from a second call would be different objects
// from those that requestEntry() points to. The descriptors themselves belong to protobuf and are
// not owned by the entries.
std::vector<QVMessageTable::RequestEntry> buildRequests()
{
// The values are positional and must stay in the order in which RequestEntry takes them: number,
// connections, request class, answer class, flag. Swapping the two classes in a row would still
// compile, since both are descriptor pointers, and would show up only as wrong names at run time.
// Both row macros are undefined again after the table.
#define ROW(type, conn, req, resp) \
    QVMessageTable::RequestEntry { type, conn, req::descriptor(), resp::descriptor(), true }
// Differs from ROW in the last value alone, which is false here. Such a row is indexed and listed
// like the others, so a lookup by number still finds it and its class names; a caller that cares
// about the difference has to read the flag from the entry.
#define UNSENT(type, conn, req, resp) \
    QVMessageTable::RequestEntry { type, conn, req::descriptor(), resp::descriptor(), false }
    // The class in a row can't be derived from the name of its number.
    // StockQueryMarginBuyAmountRequestMsgType, for instance, carries a StockQueryBuyAmountRequest,
    // and HqQueryNewIpoPickResultCodeRequestMsgType carries a StockPickerQueryListRequest. Answers
    // are shared even more: many rows end in CommonBoolResponse or
    // HqDetailBySecurityCodesResponse. A new row needs its number and its generated classes to be
    // declared by the headers included above; the index and the name lookups then pick it up
    // without further change. Keep each number in one row, because the index keeps just the first.
    return {
        ROW(SocketInitRequestMsgType, Platform | Quote | QuotePush, SocketInitRequest, NoAnswer),
        UNSENT(InfoStockNewsRequestMsgType, Platform, InfoStockNewsRequest, InfoStockNewsResponse),
        ROW(Lv2SwitchRequestMsgType, Platform, NoPayload, Lv2SwitchResponse),
        ROW(Lv2QueryRequestMsgType, Platform, NoPayload, Lv2QueryResponse),
        ROW(PushsubscribeRequestMsgType, QuotePush | Platform, PushsubscribeRequest, NoAnswer),
        ROW(PushunsubscribeRequestMsgType, QuotePush | Platform, PushunsubscribeRequest, NoAnswer),
        ROW(MsgRecordUnreadCountRequestMsgType, Platform, NoPayload, MsgRecordUnreadCountResponse),
        ROW(MsgRecordListRequestMsgType, Platform, MsgRecordListRequest, MsgRecordListResponse),
        ROW(StockLoginRequestMsgType, Platform, StockLoginRequest, StockLoginResponse),
        ROW(StockBatchCancelEntrustRequestMsgType, Platform, StockBatchCancelEntrustRequest, StockBatchCancelEntrustResponse),
        ROW(StockEntrustRequestMsgType, Platform, StockEntrustRequest, NoAnswer),
        ROW(StockLogoutRequestMsgType, Platform, NoPayload, NoAnswer),
        ROW(StockQueryBuyAmountRequestMsgType, Platform, StockQueryBuyAmountRequest, CommonIntResponse),
        ROW(StockQueryCancelListRequestMsgType, Platform, StockQueryCancelListRequest, StockQueryCancelListResponse),
        ROW(StockQueryHoldsListRequestMsgType, Platform, StockQueryHoldsListRequest, StockQueryHoldsListResponse),
        ROW(StockQuerySellAmountRequestMsgType, Platform, StockQuerySellAmountRequest, CommonIntResponse),
        ROW(StockCancelEntrustRequestMsgType, Platform, StockCancelEntrustRequest, NoAnswer),
        ROW(HqBasicDataQueryBasicRequestMsgType, Quote, HqBasicDataQueryBasicRequest, HqQueryBasicResponse),
        ROW(HqBasicDataPullDataRequestMsgType, Quote, HqBasicDataPullDataRequest, HqPullBasicDataResponse),
        UNSENT(HqHistoryQueryMACDRequestMsgType, Quote, HqHistoryQueryMACDRequest, HqHistoryQueryMACDResponse),
        ROW(HqPublicQueryHKETFBlockRequestMsgType, Quote, HqPublicQueryHKETFBlockRequest, HqDetailBySecurityCodesResponse),
        ROW(HqPublicQueryUsETFBlockRequestMsgType, Quote, HqPublicQueryUsETFBlockRequest, HqDetailBySecurityCodesResponse),
        ROW(HqPublicQueryTradeStatusRequestMsgType, Quote, HqPublicQueryTradeStatusRequest, HqPublicQuerySimpleResponse),
        ROW(HqPublicQueryChinaConceptRequestMsgType, Quote, HqPublicQueryChinaConceptRequest, HqDetailBySecurityCodesResponse),
        ROW(HqPublicQueryUsMarketBlockRequestMsgType, Quote, HqPublicQueryUsMarketBlockRequest, HqDetailBySecurityCodesResponse),
        ROW(HqPublicQueryIndustryRankByCodeRequestMsgType, Quote, HqPublicQueryIndustryRankByCodeRequest, HqPublicQueryIndustryRankByCodeResponse),
        ROW(HqRealTimeFluctuationDistributionRequestMsgType, Quote, HqRealTimeFluctuationDistributionRequest, HqDistributionIndexDataResponse),
        ROW(HqRealTimeQueryAllIndexInfoRequestMsgType, Quote, HqRealTimeQueryAllIndexInfoRequest, HqIndexSimpleDataListResponse),
        ROW(HqRealTimeQueryWarrantHKCodeRequestMsgType, Quote, HqRealTimeQueryWarrantHKCodeRequest, HqSecurityDefinitionResponse),
        ROW(HqRealTimeQueryDetailRequestMsgType, Quote, HqRealTimeQueryDetailRequest, HqDetailBySecurityCodesResponse),
        ROW(HqRealTimeQueryTenLevelRequestMsgType, Quote, HqRealTimeQueryTenLevelRequest, HqLevelListDataResponse),
        ROW(HqRealTimeQueryWarrantsRequestMsgType, Quote, HqRealTimeQueryWarrantsRequest, HqWarrantDataResponse),
        ROW(HqRealTimeRefreshWarrantsRequestMsgType, Quote, HqRealTimeRefreshWarrantsRequest, HqWarrantDataResponse),
        ROW(HqRealTimeQueryHqTradeDataHKRequestMsgType, Quote, HqRealTimeQueryHqTradeDataHKRequest, HqTradeDataResponse),
        ROW(HqRealTimeQueryHqTradeDataUSRequestMsgType, Quote, HqRealTimeQueryHqTradeDataUSRequest, HqTradeDataResponse),
        ROW(HqRealTimeQuerySimplesRequestMsgType, Quote, HqRealTimeQuerySimplesRequest, HqQuerySimpleBySecurityCodesResponse),
        ROW(HqRealTimeQueryTradingBrokerRequestMsgType, Quote, HqRealTimeQueryTradingBrokerRequest, HqBrokerListDataResponse),
        ROW(StockQueryMarginBuyAmountRequestMsgType, Platform, StockQueryBuyAmountRequest, StockQueryMarginBuyAmountResponse),
        ROW(StockModifyEntrustRequestMsgType, Platform, StockModifyEntrustRequest, NoAnswer),
        ROW(HqBasicDataQueryCurrentSehkEpRequestMsgType, Quote, NoPayload, HqBasicDataQueryCurrentSehkEpResponse),
        ROW(HqBasicDataQueryTotShrRequestMsgType, Quote, HqBasicDataQueryTotShrRequest, HqBasicDataQueryTotShrResponse),
        ROW(StockQueryModifyEntrustBuyAmountRequestMsgType, Platform, StockQueryModifyBuyAmountRequest, StockQueryEntrustModifyBuyAmountResponse),
        ROW(MemberPrefSetRequestMsgType, Platform, MemberPrefSetRequest, CommonBoolResponse),
        ROW(MemberPrefGetRequestMsgType, Platform, MemberPrefGetRequest, CommonStringResponse),
        ROW(HqRealTimeUsPMinutMsgType, Quote, HqRealTimeQueryUsPMinuteRequest, HqPDataResponse),
        ROW(MemberQueryKlineDrawRequestMsgType, Platform, MemberQueryKlineDrawRequest, MemberQueryKlineDrawResponse),
        ROW(MemberDeleteKlineDrawRequestMsgType, Platform, MemberDeleteKlineDrawRequest, CommonBoolResponse),
        ROW(MemberSaveKlineDrawRequestMsgType, Platform, MemberSaveKlineDrawRequest, CommonBoolResponse),
        ROW(StockPwdCheckRequestMsgType, Platform, StockPwdCheckRequest, CommonBoolResponse),
        ROW(StockRemindSetRequestMsgType, Platform, StockRemindSetRequest, CommonBoolResponse),
        ROW(StockRemindListRequestMsgType, Platform, StockRemindGetRequest, StockRemindListResponse),
        ROW(StockRemindDeleteRequestMsgType, Platform, StockRemindDelRequest, CommonBoolResponse),
        ROW(StockRemindSignRequestMsgType, Platform, StockRemindSignGetRequest, StockRemindSignMapResponse),
        ROW(StockRemindSettingSetRequestMsgType, Platform, StockRemindSettingSetRequest, CommonBoolResponse),
        ROW(StockRemindSettingGetRequestMsgType, Platform, NoPayload, StockRemindSettingResponse),
        ROW(StockRemindModifyRequestMsgType, Platform, StockRemindModifyRequest, CommonBoolResponse),
        ROW(StockCondOrderSetRequestMsgType, Platform, StockCondOrderSetRequest, CommonBoolResponse),
        ROW(StockCondOrderPageGetRequestMsgType, Platform, StockCondOrderGetRequest, StockCondOrderPageResponse),
        ROW(StockCondOrderSwitchRequestMsgType, Platform, StockCondOrderSwitchRequest, CommonBoolResponse),
        ROW(MemberNotifyAgreementSetRequestMsgType, Platform, MemberNotifyAgreementSetRequest, CommonBoolResponse),
        ROW(MemberNotifyAgreementGetRequestMsgType, Platform, NoPayload, MemberNotifyAgreementResponse),
        ROW(StockCondOrderDelRequestMsgType, Platform, StockCondOrderDelRequest, CommonBoolResponse),
        ROW(HqRealTimeSortWarrantsRequestMsgType, Quote, HqRealTimeSortWarrantsRequest, HqSortWarrantDataResponse),
        ROW(MemberCustomizedPanelSetRequestMsgType, Platform, MemberCustomizedPanelSetRequest, CommonBoolResponse),
        ROW(MemberCustomizedAttributeBatchGetRequestMsgType, Platform, MemberCustomizedAttributeBatchGetRequest, MemberCustomizedAttributeListResponse),
        ROW(MemberCustomizedAttributeDelRequestMsgType, Platform, MemberCustomizedAttributeDelRequest, CommonBoolResponse),
        ROW(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, Quote, HqRealTimeQueryMinuteTimeRequestV2, HqMinuteLineDataResponse),
        UNSENT(HqRealTimeQueryFiveDayRequestMsgTypeV2, Quote, HqRealTimeQueryFiveDayRequestV2, HqFiveDayDataResponse),
        ROW(HqHistoryQueryKlineRequestMsgTypeV2, Quote, HqHistoryQueryKlineRequestV2, HqHistoryQueryKlineResponse),
        ROW(HqHistoryQueryKlineRequestMsgType, Quote, HqHistoryQueryKlineRequest, HqHistoryQueryKlineResponse),
        ROW(HqPublicQueryWarrantIssuerListRequestMsgType, Quote, HqPublicQueryWarrantIssuerListRequest, HqPublicQueryWarrantIssuerListResponse),
        ROW(MemberCustomizedPanelModifyRequestMsgType, Platform, MemberCustomizedPanelModifyRequest, CommonBoolResponse),
        ROW(MemberIsInWhiteListBatchRequestMsgType, Platform, MemberIsInWhiteListBatchRequest, MemberIsInWhiteListBatchResponse),
        ROW(MemberCondOrderRiskDisclosureSignRequestMsgType, Platform, NoPayload, CommonBoolResponse),
        ROW(MemberCondOrderRiskDisclosureStatusGetRequestMsgType, Platform, NoPayload, CommonStringResponse),
        ROW(MemberRiskDisclosureStatusGetRequestMsgType, Platform, MemberRiskDisclosureStatusGetRequest, CommonBoolResponse),
        ROW(MemberRiskDisclosureStatusSetRequestMsgType, Platform, MemberRiskDisclosureStatusSetRequest, CommonBoolResponse),
        ROW(DerivativesRiskRemindSetRequestMsgType, Platform, DerivativesRiskRemindSetRequest, CommonBoolResponse),
        ROW(DerivativesRiskRemindGetRequestMsgType, Platform, NoPayload, DerivativesRiskRemindGetResponse),
        ROW(MemberCustomizedAttributeSetRequestMsgType, Platform, MemberCustomizedAttributeSetRequest, CommonBoolResponse),
        ROW(OptStockGroupQueryRequestMsgType, Platform, OptStockGroupQueryRequest, OptStockGroupQueryResponse),
        ROW(OptStockGroupAddRequestMsgType, Platform, OptStockGroupAddRequest, OptStockGroupAddResponse),
        ROW(OptStockGroupDelRequestMsgType, Platform, OptStockGroupDelRequest, CommonBoolResponse),
        ROW(OptStockGroupSortRequestMsgType, Platform, OptStockGroupSortRequest, CommonBoolResponse),
        ROW(OptStockGroupUpdateNameRequestMsgType, Platform, OptStockGroupUpdateNameRequest, CommonBoolResponse),
        ROW(OptStockGroupStocksAddRequestMsgType, Platform, OptStockGroupStocksAddRequest, CommonBoolResponse),
        ROW(OptStockGroupStocksDelRequestMsgType, Platform, OptStockGroupStocksDelRequest, CommonBoolResponse),
        ROW(MemberStockPickPlanSetRequestMsgType, Platform, MemberStockPickPlanSetRequest, NoAnswer),
        ROW(OptStockGroupStocksSortRequestMsgType, Platform, OptStockGroupStocksSortRequest, CommonBoolResponse),
        ROW(OptStockGroupStocksBatchMoveRequestMsgType, Platform, OptStockGroupStocksBatchMoveRequest, CommonBoolResponse),
        ROW(InfoMineQueryListRequestMsgType, Platform, InfoMineQueryListRequest, NoAnswer),
        ROW(IPOStockListQueryRequestMsgType, Platform, IPOStockListQueryRequest, IPOStockListQueryResponse),
        ROW(IPOStockDeliveryListQueryRequestMsgType, Platform, IPOStockDeliveryListQueryRequest, IPOStockDeliveryListQueryResponse),
        ROW(IPOStockDetailQueryRequestMsgType, Platform, IPOStockDetailQueryRequest, IPOStockDetailQueryResponse),
        ROW(IPOStockNewsListQueryRequeatMsgType, Platform, IPOStockNewsListQueryRequeat, IPOStockNewsListQueryResponse),
        ROW(SpTradeEntrustRequestMsgType, Platform, SpTradeEntrustRequest, NoAnswer),
        ROW(SpTradeQueryHoldsListRequestMsgType, Platform, SpTradeQueryHoldsListRequest, SpTradeQueryHoldsListResponse),
        ROW(SpTradeQueryFundInfoRequestMsgType, Platform, SpTradeQueryFundInfoRequest, SpTradeQueryFundInfoResponse),
        ROW(SpTradeCancelEntrustRequestMsgType, Platform, SpTradeCancelEntrustRequest, NoAnswer),
        ROW(SpTradeQueryRealEntrustListRequestMsgType, Platform, SpTradeQueryRealEntrustListRequest, SpTradeQueryRealEntrustListResponse),
        ROW(SpTradeQueryRealDeliverListRequestMsgType, Platform, SpTradeQueryRealDeliverListRequest, SpTradeQueryRealDeliverListResponse),
        ROW(SpTradeInactivateEntrustRequestMsgType, Platform, SpTradeInactivateEntrustRequest, CommonBoolResponse),
        ROW(SpTradeInactivateAllEntrustListRequestMsgType, Platform, SpTradeInactivateAllEntrustListRequest, CommonBoolResponse),
        ROW(SpTradeActivateEntrustRequestMsgType, Platform, SpTradeActivateEntrustRequest, CommonBoolResponse),
        ROW(SpTradeQueryHistoryDeliverListRequestMsgType, Platform, SpTradeQueryHistoryDeliverListRequest, SpTradeQueryHistoryDeliverListResponse),
        ROW(SpTradeQueryHistoryEntrustListRequestMsgType, Platform, SpTradeQueryHistoryEntrustListRequest, SpTradeQueryHistoryEntrustListResponse),
        ROW(SpTradeQueryProductInfoRequestMsgType, Platform, SpTradeQueryProductInfoRequest, SpTradeQueryProductInfoResponse),
        ROW(StockQueryExtFundInfoRequestMsgType, Platform, StockQueryExtFundInfoRequest, StockQueryExtFundInfoResponse),
        ROW(StockCondOrderConfigSetRequestMsgType, Platform, StockCondOrderConfigSetRequest, CommonBoolResponse),
        ROW(StockCondOrderConfigGetRequestMsgType, Platform, NoPayload, StockCondOrderConfigGetResponse),
        ROW(StockCondProfitLossOrderSetRequestMsgType, Platform, StockCondProfitLossOrderSetRequest, NoAnswer),
        ROW(StockAdditionalOrderGetRequestMsgType, Platform, StockAdditionalOrderGetRequest, StockAdditionalOrderGetResponse),
        ROW(StockCondProfitLossOrderModifyRequestMsgType, Platform, StockCondProfitLossOrderModifyRequest, CommonStringResponse),
        ROW(StockCondProfitLossOrderPreDelRequestMsgType, Platform, StockCondProfitLossOrderPreDelRequest, CommonBoolResponse),
        ROW(SpTradeResetPwdRequestMsgType, Platform, SpTradeResetPwdRequest, NoAnswer),
        ROW(StockQueryOnlyHoldsListRequestMsgType, Platform, StockQueryOnlyHoldsListRequest, StockQueryOnlyHoldsListResponse),
        ROW(UsPermissionRefreshRequestMsgType, Platform, NoPayload, UsPermissionRefreshResponse),
        ROW(StockQueryMaxAvailableAssetRequestMsgType, Platform, StockQueryMaxAvailableAssetRequest, StockQueryMaxAvailableAssetResponse),
        ROW(StockQueryAmendMaxAvailableAssetRequestMsgType, Platform, StockQueryAmendMaxAvailableAssetRequest, StockQueryAmendMaxAvailableAssetResponse),
        ROW(SpTradeModifyEntrustRequestMsgType, Platform, SpTradeModifyEntrustRequest, NoAnswer),
        ROW(SpTradeQueryMaxBuySellAmountRequestMsgType, Platform, SpTradeQueryMaxBuySellAmountRequest, SpTradeQueryBuySellAmountResponse),
        ROW(UnitedBuyPowerRequestMsgType, Platform, UnitedBuyPowerRequest, UnitedBuyPowerResponse),
        ROW(HqHistoryHistoryMinuteRequestMsgType, Quote, HqHistoryQueryMinuteHistoryRequest, HqMinuteLineDataResponse),
        ROW(HqPublicQueryBelongBlockRequestMsgType, Quote, HqPublicQueryBelongBlockRequest, HqBelongBlockBySecurityCodesResponse),
        ROW(HqPublicQueryTradeDateRequestMsgType, Quote, NoPayload, HqPublicQueryTradeDateResponse),
        ROW(HqPublicQueryBlockRelationRequestMsgType, Quote, HqPublicQueryBlockRelationRequest, HqPublicQueryBlockRelationResponse),
        ROW(HqPublicQueryBlockInfoRequestMsgType, Quote, HqPublicQueryBlockInfoRequest, HqPublicQueryBlockInfoResponse),
        ROW(HqSecurityStatusRequestMsgType, Quote, HqSecurityStatusRequest, HqSecurityStatusResponse),
        ROW(HqPublicQueryAllListRequestMsgType, Quote, HqPublicQueryAllListRequest, HqDetailBySecurityCodesResponse),
        ROW(HqRealTimeQueryUsMinuteTimeRequestMsgType, Quote, HqRealTimeQueryUsMinuteTimeRequest, HqUsMinuteLineDataResponse),
        ROW(HqPublicQuerySecurityChangeRequestMsgType, Quote, HqPublicQuerySecurityChangeRequest, HqPublicQuerySecurityChangeResponse),
        ROW(HqPublicQueryMultiFundFlowRequestMsgType, Quote, HqPublicQueryMultiFundFlowRequest, HqPublicQueryMultiFundFlowResponse),
        ROW(HqPublicFundDistributionRequestMsgType, Quote, HqPublicFundDistributionRequest, HqPublicFundDistributionResponse),
        ROW(HqPublicFundFlowMinuteTimeRequestMsgType, Quote, HqPublicQueryFundFlowMinuteRequest, HqPublicQueryFundFlowMinuteResponse),
        ROW(HqPublicQuerySecurityConnRequestMsgType, Quote, HqPublicQuerySecurityConnRequest, HqDetailBySecurityCodesResponse),
        ROW(HqPublicQueryFundFlowListRequestMsgType, Quote, HqPublicQueryFundFlowListRequest, HqPublicQueryFundFlowListResponse),
        ROW(HqPublicQueryBlockConceptRequestMsgType, Quote, HqPublicQueryBlockConceptRequest, HqPublicQueryBlockPopularResponse),
        ROW(HqPublicQueryBlockIndustryRequestMsgType, Quote, HqPublicQueryBlockIndustryRequest, HqPublicQueryBlockPopularResponse),
        ROW(HqRealTimeQueryAdrInfoRequestMsgType, Quote, HqRealTimeQueryAdrInfoRequest, HqAdrInfoDataResponse),
        ROW(HqPublicQueryPUpLowListRequestMsgType, Quote, HqPublicQueryPUpLowListRequest, HqPublicQueryPUpLowListResponse),
        ROW(HqPublicQueryTradeDateListRequestMsgType, Quote, HqPublicQueryTradeDateListRequest, HqPublicQueryTradeDateListResponse),
        ROW(HqHistoryMinuteMsgTypeV2, Quote, HqHistoryQueryMinuteRequestV2, HqHistoryQueryMinuteResponse),
        ROW(HqRealTimeQueryHqTradeDataAShareRequestMsgType, Quote, HqRealTimeQueryHqTradeDataAShareRequest, HqTradeDataResponse),
        ROW(HqBasicDataQueryCurrentPreIpoEpRequestMsgType, Quote, NoPayload, HqBasicDataQueryCurrentSehkEpResponse),
        ROW(HqPublicQueryPreIpoListRequestMsgType, Quote, NoPayload, HqPublicQueryPreIpoListResponse),
        ROW(HqRealTimeQueryPreIpoMinuteTimeRequestMsgType, Quote, HqRealTimeQueryMinuteTimeRequestV2, HqMinuteLineDataResponse),
        ROW(HqPublicQueryAShareAllListRequestMsgType, Quote, HqPublicQueryAllListRequest, HqDetailBySecurityCodesResponse),
        ROW(HqRealTimeQueryHkStockDetailRequestMsgType, Quote, HqRealTimeQueryStockDetailRequest, HqDetailBySecurityCodesResponse),
        ROW(HqRealTimeQueryUsStockDetailRequestMsgType, Quote, HqRealTimeQueryStockDetailRequest, HqDetailBySecurityCodesResponse),
        ROW(HqRealTimeQueryHqTradeDataHKFutureRequestMsgType, Quote, HqRealTimeQueryHqTradeDataHKRequest, HqTradeDataResponse),
        ROW(StockPickerQueryListRequestMsgType, Quote, StockPickerQueryListRequest, StockPickerQueryListResponse),
        ROW(HqPublicQueryBrokerRequestMsgType, Quote, HqPublicQueryBrokerRequest, HqPublicQueryBrokerResponse),
        ROW(HqQueryAhkDetailRequestMsgType, Quote, HqQueryAhkDetailRequest, HqQueryAhkDetailResponse),
        ROW(HqQueryAhkListRequestMsgType, Quote, HqQueryAhkListRequest, HqQueryAhkListResponse),
        ROW(HqWarrantsPickerQueryListRequestMsgType, Quote, HqWarrantsPickerQueryListRequest, HqWarrantsPickerQueryListResponse),
        ROW(HqQueryOutstandingSpreadRequestMsgType, Quote, HqQueryOutstandingSpreadRequest, HqStockOutstandingSpreadResponse),
        ROW(HqQueryOutstandingDetailRequestMsgType, Quote, HqQueryOutstandingDetailRequest, HqStockOutstandingDetailResponse),
        ROW(HqQueryStockIpoDetailRequestMsgType, Quote, HqQueryStockIpoDetailRequest, HqQueryStockIpoDetailResponse),
        ROW(HqPublicQueryAdrRankRequestMsgType, Quote, HqPublicQueryAdrRankRequest, HqPublicQueryAdrRankResponse),
        ROW(HqQueryStockIpoPerfListRequestMsgType, Quote, HqQueryStockIpoPerfListRequest, HqQueryStockIpoPrefListResponse),
        ROW(HqRealTimeRefreshWarrantsFilterRequestMsgType, Quote, HqRealTimeRefreshWarrantsFilterRequest, HqWarrantDataResponse),
        ROW(HqQueryWarrantTypeRatioRequestMsgType, Quote, HqQueryWarrantTypeRatioRequest, HqWarrantTypeRatioResponse),
        ROW(ShareholdingChangeListRequestMsgType, Platform, ShareholdingChangeListRequest, ShareholdingChangeListResponse),
        ROW(ShareBrokerListRequestMsgType, Platform, ShareBrokerListRequest, ShareBrokerListResponse),
        ROW(ConcentrationListRequestMsgType, Platform, ConcentrationListRequest, ConcentrationListResponse),
        ROW(ShareSummaryRequestMsgType, Platform, ShareSummaryRequest, ShareSummaryResponse),
        ROW(BrokerShareholdingListRequestMsgType, Platform, BrokerShareholdingListRequest, BrokerShareholdingListResponse),
        ROW(BrokerShareholdingTopListRequestMsgType, Platform, BrokerShareholdingTopListRequest, BrokerShareholdingTopListResponse),
        ROW(AllBrokerCodeNameListRequestMsgType, Platform, NoPayload, AllBrokerCodeNameListResponse),
        ROW(HqPublicQueryFinanceRequestMsgType, Quote, HqPublicQueryFinanceRequest, HqFinanceResponse),
        ROW(MemberHoldTransferTipsRequestMsgType, Platform, MemberHoldTransferTipsRequest, MemberHoldTransferTipsResponse),
        ROW(ShareBrokerTopListRequestMsgType, Platform, ShareBrokerTopListRequest, ShareBrokerTopListResponse),
        ROW(ShareConcentrationListRequestMsgType, Platform, ShareConcentrationListRequest, ShareConcentrationListResponse),
        ROW(BrokerShareholdingPageRequestMsgType, Platform, BrokerShareholdingPageRequest, BrokerShareholdingPageResponse),
        ROW(HqRealTimeRefreshStockDetailFilterRequestMsgType, Quote, HqRealTimeRefreshStockDetailFilterRequest, HqDetailBySecurityCodesResponse),
        ROW(HqHistoryQueryDayKlineListRequestMsgType, Quote, HqHistoryQueryDayKlineListRequest, HqHistoryQueryKlineResponse),
        ROW(NotInCCASSLatestChangeRequestMsgType, Platform, NotInCCASSLatestChangeRequest, NotInCCASSLatestChangeResponse),
        ROW(ShortSellListRequestMsgType, Platform, ShortSellListRequest, ShortSellListResponse),
        ROW(NotClosePositionShortSellListRequestMsgType, Platform, NotClosePositionShortSellListRequest, NotClosePositionShortSellListResponse),
        ROW(HkBuyBackListRequestMsgType, Platform, HkBuyBackListRequest, HkBuyBackListResponse),
        ROW(HqWarrantMarketTurnoverRequestMsgType, Quote, NoPayload, HqWarrantMarketTurnoverResponse),
        ROW(HqWarrantTurnoverStatisticRequestMsgType, Quote, HqWarrantTurnoverStatisticRequest, HqWarrantTurnoverStatisticResponse),
        ROW(HqWarrantTurnoverHistoryListRequestMsgType, Quote, HqWarrantTurnoverHistoryListRequest, HqWarrantTurnoverHistoryListResponse),
        ROW(HqWarrantTurnoverTopListRequestMsgType, Quote, HqWarrantTurnoverTopListRequest, HqWarrantTurnoverTopListResponse),
        ROW(HkBuyBackStatRequestMsgType, Platform, HkBuyBackStatRequest, HkBuyBackStatResponse),
        ROW(ShortSellDateRequestMsgType, Platform, NoPayload, ShortSellDateResponse),
        ROW(BrokerDealingTop10RequestMsgType, Platform, BrokerDealingTop10Request, BrokerDealingTop10Response),
        ROW(HqListOptionChainDataUsRequestMsgType, Quote, HqListOptionChainDataUsRequest, HqListOptionChainDataUsResponse),
        ROW(HqPublicQueryListRequestMsgType, Quote, HqPublicQueryListRequest, HqPublicQueryListResponse),
        ROW(HqRealTimeQueryDetailListRequestMsgType, Quote, HqRealTimeQueryDetailListRequest, HqRealTimeQueryDetailListResponse),
        ROW(HqRealTimeQueryChipRequestMsgType, Quote, HqRealTimeQueryChipRequest, HqChipResponse),
        ROW(HqBfAfDataRequestMsgType, Quote, HqBfAfDataRequest, HqBfAfDataResponse),
        ROW(HqCurrentTradeStatusRequestMsgType, Quote, HqCurrentTradeStatusRequest, HqCurrentTradeStatusResponse),
        ROW(HqBasicDataTradeStatusRequestMsgType, Quote, HqBasicDataTradeStatusRequest, HqBasicDataTradeStatusResponse),
        ROW(MarketPositionChangeRequestMsgType, Platform, MarketPositionChangeRequest, MarketPositionChangeResponse),
        ROW(HqUsFuturesMainCodeTransformRequestMsgType, Quote, HqUsFuturesMainCodeTransformRequest, HqUsFuturesMainCodeTransformResponse),
        ROW(HqIndexMenuListRequestMsgType, Quote, HqIndexMenuListRequest, HqIndexMenuListResponse),
        ROW(HqRealTimeTradeStaticsV2RequestMsgType, Quote, HqRealTimeTradeStaticsV2Request, HqTradeStaticsV2Response),
        ROW(HqRealTimeQueryFuturesCodeRequestMsgType, Quote, HqBasisStockInfoRequest, HqSecurityDefinitionResponse),
        ROW(HqOptionPriceCalculateRequestMsgType, Quote, HqOptionPriceCalculateRequest, HqOptionPriceCalculateResponse),
        ROW(HqOptionBasicRequestMsgType, Quote, HqOptionBasicRequest, HqOptionBasicResponse),
        ROW(HqHistoryQueryKlineByDateRequestMsgType, Quote, HqHistoryQueryKlineByDateRequest, HqHistoryQueryKlineResponse),
        ROW(HqUsOptionParentCodeRequestMsgType, Quote, NoPayload, HqUsOptionParentCodeResponse),
        ROW(HqPosCasPriceLimitRequestMsgType, Quote, HqPosCasPriceLimitRequest, HqPosCasPriceLimitResponse),
        ROW(HqQueryIpoSponsorRequestMsgType, Quote, HqQueryIpoSponsorRequest, HqQueryIpoSponsorResponse),
        ROW(HqQueryNewIpoPickResultCodeRequestMsgType, Quote, StockPickerQueryListRequest, NewIpoPickResultResponse),
        ROW(HqQueryNewIpoPickResultDetailRequestMsgType, Quote, NewIpoPickResultDetailRequest, NewIpoPickResultDetailResponse),
        ROW(HqUsOptionVixKlineRequestMsgType, Quote, HqUsOptionVixKlineRequest, HqUsOptionVixKlineResponse),
        ROW(HqUsOptionVixMinutesRequestMsgType, Quote, HqUsOptionVixMinutesRequest, HqUsOptionVixMinutesResponse),
        ROW(HqUsDepthOrderBookRequestMsgType, Quote, HqUsDepthOrderBookRequest, HqUsDepthOrderBookResponse),
        ROW(HqUsWarrantRelationRequestMsgType, Quote, HqUsWarrantRelationRequest, HqUsWarrantRelationResponse),
        ROW(HqQueryIpoAnalyseIndexRequestMsgType, Quote, HqQueryIpoAnalyseIndexRequest, HqQueryIpoAnalyseIndexResponse),
        ROW(HqUsOptionPcrRequestMsgType, Quote, HqUsOptionPcrRequest, HqUsOptionPcrKlineResponse),
        ROW(HqUsOptionStatisticsRequestMsgType, Quote, HqUsOptionStatisticsRequest, HqUsOptionStatisticsResponse),
        ROW(HqusOptionVolatilityTiltRequestMsgType, Quote, HqUsOptionVolatilityTiltRequest, HqUsOptionVolatilityTiltResponse),
        ROW(HqUsoptionVolatilityStructureRequestMsgType, Quote, HqUsoptionVolatilityStructureRequest, HqUsoptionVolatilityStructureResponse),
        ROW(HqUsOptionSkewnessCompareRequestMsgType, Quote, HqUsOptionSkewnessCompareRequest, HqUsoptionSkewnessCompareResponse),
        ROW(HqQueryCondOrderSecurityRequestMsgType, Quote, HqQueryCondOrderSecurityRequest, HqQueryCondOrderSecurityResponse),
        ROW(HqQueryPreIpoMinuteKlineRequestMsgType, Quote, HqHistoryQueryMinuteRequestV2, HqHistoryQueryMinuteResponse),
        ROW(HqFuturesContractInfoRequestMsgType, Quote, HqFuturesContractInfoRequest, HqFuturesContractInfoResponse),
        ROW(HqQueryIpoStockListRequestMsgType, Quote, HqQueryIpoStockListRequest, HqQueryIpoStockListResponse),
        ROW(HqOptionProfitLossParamRequestMsgType, Quote, HqOptionProfitLossParamRequest, HqOptionProfitLossParamResponse),
        ROW(HqQueryVcmTriggerDataRequestMsgType, Quote, HqQueryVcmTriggerDataRequest, HqQueryVcmTirggerDataResponse),
        ROW(HqRealTimeQuerySeveralDayRequestMsgType, Quote, HqRealTimeQuerySeveralDayRequest, HqFiveDayDataResponse),
        ROW(HqOptionChainBaseFrameUsRequestMsgTypeV2, Quote, HqOptionChainBaseFrameUsRequestV2, HqOptionChainBaseFrameUsResponseV2),
        ROW(HqTradeTimeMsgType, Quote, HqQueryTradeTimeRequest, HqTradeTimeResponse),
        ROW(HqOvernightDataRequestMsgType, Quote, HqOvernightDataRequest, HqOvernightDataResponse),
        ROW(HqStockListRequestMsgType, Quote, HqStockListRequest, HqStockListResponse),
        ROW(HqPublicCheckRelatedEtfRequestMsgType, Quote, HqPublicCheckRelatedEtfRequest, HqPublicCheckRelatedEtfResponse),
    };
#undef ROW
#undef UNSENT
}

// The counterpart of buildRequests() for messages that arrive without being asked for. An entry
// has a number and one payload class, with no connection and no answer. It too is called once, by
// notifyIndex(), which keeps the result.
std::vector<QVMessageTable::NotifyEntry> buildNotifies()
{
// There is no NoPayload row in this table, so each entry built here has a real descriptor.
#define PUSH(type, payload) QVMessageTable::NotifyEntry { type, payload::descriptor() }
    // Several numbers share one payload class: StatisticsMsgType, StatisticsPreIpoMsgType,
    // StatisticsBfAfMsgType and StatisticsOvernightMsgType all carry a StatisticsNotify. The
    // number therefore has to be kept next to the parsed payload, since the class alone does not
    // tell which of the four arrived. Single and batched tickers differ in class as well as
    // number: TradeTickerMsgType carries a TradeTickerNotify, TradeTickerBatchMsgType a
    // TradeTickerNotifyBatch.
    return {
        PUSH(StatisticsMsgType, StatisticsNotify),
        PUSH(ToQueryBasicMsgType, ToQueryBasicNotify),
        PUSH(TradeTickerMsgType, TradeTickerNotify),
        PUSH(HqLv2ChangeNotifyMsgType, HqLv2ChangeNotify),
        PUSH(BrokerQueueMsgType, BrokerQueueNotify),
        PUSH(OrderBookerFullMsgType, OrderBookFullNotify),
        PUSH(StockDeliverNotifyMsgType, StockDeliverNotify),
        PUSH(TradeLoginAuthTypeChangedMsgType, TradeLoginAuthTypeChangedNotify),
        PUSH(StockRemindNotifyMsgType, StockRemindNotify),
        PUSH(StatisticsPreIpoMsgType, StatisticsNotify),
        PUSH(TradeTickerPreIpoMsgType, TradeTickerNotify),
        PUSH(OrderBookerPreIpoFullMsgType, OrderBookFullNotify),
        PUSH(StockCondOrderMsgType, StockCondOrderNotify),
        PUSH(BrokerQueuePreIpoMsgType, BrokerQueueNotify),
        PUSH(StockRiskRemindNotifyMsgType, StockRiskRemindNotify),
        PUSH(OrderBookerOneMsgType, OrderBookNotify),
        PUSH(StareNotifyMsgType, StareNotify),
        PUSH(SpStockDeliverNotifyMsgType, SpStockDeliverNotify),
        PUSH(StockLoginErrorNotifyMsgType, StockLoginErrorNotify),
        PUSH(StatisticsBfAfMsgType, StatisticsNotify),
        PUSH(OrderBookerFullBfAfMsgType, OrderBookFullNotify),
        PUSH(MCMsgNotifyMsgType, MCMsgNotify),
        PUSH(TradeTickerBfMsgType, TradeTickerNotify),
        PUSH(TradeTickerAfMsgType, TradeTickerNotify),
        PUSH(OrderDepthBookerFullMsgType, OrderBookFullNotify),
        PUSH(HqGeneralDataNotifyMsgType, HqGeneralDataNotify),
        PUSH(TradeTickerBatchMsgType, TradeTickerNotifyBatch),
        PUSH(TradeTickerBfBatchMsgType, TradeTickerNotifyBatch),
        PUSH(TradeTickerAfBatchMsgType, TradeTickerNotifyBatch),
        PUSH(TradeTickerPreIpoBatchMsgType, TradeTickerNotifyBatch),
        PUSH(BizNotifyMsgType, BizNotify),
        PUSH(StatisticsOvernightMsgType, StatisticsNotify),
        PUSH(TradeTickerOvernightMsgType, TradeTickerNotify),
        PUSH(OrderBookerOvernightMsgType, OrderBookFullNotify),
        PUSH(TradeTickerOvernightBatchMsgType, TradeTickerNotifyBatch),
    };
#undef PUSH
}

// A table together with its lookup by number, used for requests and for pushes alike. The map
// points into the vector, so the two belong together: once the map is filled, the vector must not
// grow, shrink or be reordered. Moving an Index is fine, because a moved vector keeps its storage,
// but a copy's map would still point into the vector of the source.
template<class Entry>
struct Index
{
    // Owns the entries, in the order in which the rows are written.
    std::vector<Entry> entries;
    // Borrowed pointers to elements of entries, keyed by the message number as an int.
    std::unordered_map<int, const Entry *> byType;
};

// The one access point to the request table; every request lookup below goes through it. The table
// is built by the first call and then shared, so later calls cost no more than a check that it
// exists.
const Index<QVMessageTable::RequestEntry> &requestIndex()
{
    // A function-local static is initialized once even when several threads make the first call
    // together; the others wait for the lambda to finish. Building on first use also means that
    // the table does not depend on the order in which global objects of different source files are
    // set up. Being const, it can be read from several threads without a lock.
    static const Index<QVMessageTable::RequestEntry> index = [] {
        Index<QVMessageTable::RequestEntry> built;
        // The vector has to be complete before the loop below takes addresses: an element added
        // later could move the storage and leave the map with dangling pointers.
        built.entries = buildRequests();
        // The loop variable must be a reference. With a copy, each stored address would be that of
        // a loop local that is gone after the step. emplace does not replace an existing key, so
        // if two rows had the same number, the first would be found by lookup and the second would
        // be seen only in the entries list.
        for (const auto &entry : built.entries)
            built.byType.emplace(static_cast<int>(entry.requestType), &entry);
        // Whether this return is elided or done as a move, the vector's storage stays where it is,
        // so the addresses in byType remain valid.
        return built;
    }();
    return index;
}

// Same construction as requestIndex(), but a separate static: using one table does not build the
// other. Pushes and requests are looked up in separate maps, so a number is only meaningful
// together with the kind of message it belongs to.
const Index<QVMessageTable::NotifyEntry> &notifyIndex()
{
    static const Index<QVMessageTable::NotifyEntry> index = [] {
        Index<QVMessageTable::NotifyEntry> built;
        // Filled completely before addresses are taken, for the same reason as in the request
        // index.
        built.entries = buildNotifies();
        // Again by reference, and again the first row wins if a number occurs twice.
        for (const auto &entry : built.entries)
            built.byType.emplace(static_cast<int>(entry.notifyType), &entry);
        return built;
    }();
    return index;
}

// Turns the null descriptor of NoPayload into an empty string, so that the three entry methods
// below need no check of their own. The result is a new string and does not depend on the lifetime
// of the entry.
std::string nameOf(const Descriptor *descriptor)
{
    return descriptor ? descriptor->full_name() : std::string();
}

} // namespace

// Empty when the request is sent without a payload, as in the Lv2SwitchRequestMsgType row.
std::string QVMessageTable::RequestEntry::requestFullName() const
{
    return nameOf(request);
}

// Empty when the row has NoAnswer, as for StockEntrustRequestMsgType. An empty name here says that
// no answer class is listed, not that the request is unknown.
std::string QVMessageTable::RequestEntry::responseFullName() const
{
    return nameOf(response);
}

// The form in which the payload's class can be given to newMessage() to get an empty message for
// parsing.
std::string QVMessageTable::NotifyEntry::payloadFullName() const
{
    return nameOf(payload);
}

// Finds the row for a number, or returns null if the table has none. The parameter is a plain int,
// so any value may be passed in, including one that is not a known message number. The pointer
// leads into the shared table: the caller must not delete it, and may keep it, since the table
// stays unchanged until the program shuts down.
const QVMessageTable::RequestEntry *QVMessageTable::requestEntry(int requestType)
{
    const auto &index = requestIndex();
    const auto it = index.byType.find(requestType);
    // The end check has to come first, because an iterator at the end must not be dereferenced. A
    // row without payload or answer is still found: for StockLogoutRequestMsgType this gives an
    // entry whose two descriptors are both null.
    return it == index.byType.end() ? nullptr : it->second;
}

// Looks in the push table only. A request number gives null here unless a push row happens to use
// the same value. The result is borrowed from the shared table, as with requestEntry().
const QVMessageTable::NotifyEntry *QVMessageTable::notifyEntry(int notifyType)
{
    const auto &index = notifyIndex();
    const auto it = index.byType.find(notifyType);
    return it == index.byType.end() ? nullptr : it->second;
}

// Shortcut from number to request class name. An empty result has two possible causes: the number
// is not in the table, or the request has no payload. A caller that must tell them apart should
// call requestEntry() and test for null first.
std::string QVMessageTable::requestFullName(int requestType)
{
    const RequestEntry *entry = requestEntry(requestType);
    // The entry is tested before use because requestEntry() returns null for a number it does not
    // know.
    return entry ? entry->requestFullName() : std::string();
}

// The number passed in is that of the request, not one of the answer's own, since the table is
// keyed by requests. For StockQueryBuyAmountRequestMsgType it finds the row and returns the name
// of CommonIntResponse. As with requestFullName(), an empty string can mean an unknown number or a
// row without an answer class.
std::string QVMessageTable::responseFullName(int requestType)
{
    const RequestEntry *entry = requestEntry(requestType);
    return entry ? entry->responseFullName() : std::string();
}

// Since each push row has a payload class, an empty result here means that the number is not in
// the push table. That is simpler than for the two request lookups above, where a known row can
// give an empty name too.
std::string QVMessageTable::notifyPayloadFullName(int notifyType)
{
    const NotifyEntry *entry = notifyEntry(notifyType);
    return entry ? entry->payloadFullName() : std::string();
}

// Handles general push types, which are looked up neither in the request table nor in the push
// table. One type is known, and it is compared directly. Another one would need its own branch
// here; adding a row to buildNotifies() would have no effect on this method.
std::string QVMessageTable::generalPushPayloadFullName(int generalPushType)
{
    // The payload is the same class that the HqQueryVcmTriggerDataRequestMsgType row lists as its
    // answer, so code that reads that answer can read this push as well.
    if (generalPushType == HqVcmTirggerDataMsgType)
        return HqQueryVcmTirggerDataResponse::descriptor()->full_name();
    // An empty name tells the caller that no class is listed for this type. It should be checked
    // before the name is used, as newMessage() has no class to offer for it.
    return {};
}

// All request rows in the order of buildRequests(), including those marked UNSENT. The reference
// is to the shared table itself, so requestEntry() returns pointers to these same elements, and no
// copy is made unless the caller makes one.
const std::vector<QVMessageTable::RequestEntry> &QVMessageTable::requestEntries()
{
    return requestIndex().entries;
}

// All push rows in the order of buildNotifies(). As one payload class can stand in several rows, a
// caller that collects the classes from here will meet repeats, StatisticsNotify among them.
const std::vector<QVMessageTable::NotifyEntry> &QVMessageTable::notifyEntries()
{
    return notifyIndex().entries;
}

// Gives the descriptors of the .proto files that make up the catalogue, in the fixed order of the
// list. The pointers belong to protobuf's generated pool and must not be deleted; the vector is
// new on each call. When a .proto file is added to the catalogue, one of its classes has to be
// named here too, or the file will be missing from this list and from the preparation step in
// newMessage().
std::vector<const google::protobuf::FileDescriptor *> QVMessageTable::catalogueFiles()
{
    // One class of each file is enough to reach the file.
    return {
        PBRequest::descriptor()->file(),
        HqBasicDataVo::descriptor()->file(),
        HqDetailBySecurityCodesVO::descriptor()->file(),
        HqKlineDataVo::descriptor()->file(),
        StockIpoVo::descriptor()->file(),
        HqLevelDataVO::descriptor()->file(),
        HqPublicQueryListRequest::descriptor()->file(),
        HqPublicQueryStockUpAvgDownRequest::descriptor()->file(),
        UsOptionVO::descriptor()->file(),
        BrokerVo::descriptor()->file(),
        HqBlockInfoDataVO::descriptor()->file(),
        HqFundFlowDataVO::descriptor()->file(),
        StockPickerQueryListRequest::descriptor()->file(),
        HqWarrantDataVO::descriptor()->file(),
        HkBuyBack::descriptor()->file(),
        OrderVo::descriptor()->file(),
        SpOrderVo::descriptor()->file(),
        CondOrder::descriptor()->file(),
        KlineDraw::descriptor()->file(),
        StatisticsNotify::descriptor()->file(),
        HoldsVo::descriptor()->file(),
        MemberOptStockGroup::descriptor()->file(),
    };
}

// Creates an empty message of the class with the given full name, or returns null if there is
// none. The name is the bare one, without the URL prefix that QVAnyPacking puts in front, so
// "HoldsVo" is right and "type.googleapis.com/HoldsVo" finds nothing. The file list is fetched by
// the first call only, through a static local, and its value is not used afterwards: what counts
// is that naming a class of each file makes the linker keep that file's generated code, even when
// it comes from a static library.
std::unique_ptr<google::protobuf::Message> QVMessageTable::newMessage(std::string_view fullName)
{
    // Make sure every catalogue file is registered with the generated pool.
    static const auto files = catalogueFiles();
    (void)files;

    // The pool knows the generated classes linked into the program and is not limited to those
    // used in the two tables, so classes that occur only inside other messages can be created as
    // well. The lookup needs the exact full name, and finds message types only: the name of an
    // enumeration gives null.
    const Descriptor *descriptor = google::protobuf::DescriptorPool::generated_pool()
                                       ->FindMessageTypeByName(std::string(fullName));
    // Reached for an unknown name, including an empty one. It is an expected outcome, reported by
    // null alone; QVAnyPacking::unpackAny() passes it on to its own caller.
    if (!descriptor)
        return nullptr;
    // The prototype is the default instance of the class, shared by the whole program and owned by
    // the factory. It must be neither changed nor deleted, and serves here only to make new
    // messages. The generated factory has prototypes for compiled-in classes, which fits the
    // descriptor, as that comes from the generated pool.
    const google::protobuf::Message *prototype
        = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    if (!prototype)
        return nullptr;
    // New() makes a separate message of the prototype's own class on the heap, with all fields at
    // their defaults, and leaves ownership to the caller. The unique_ptr takes it at once, so the
    // message is freed even if the caller drops the result. Callers see it as a plain Message and
    // fill it by parsing, as QVAnyPacking does, or through reflection.
    return std::unique_ptr<google::protobuf::Message>(prototype->New());
}

} // namespace qv
