#pragma once

#include "strategy/model/QVStrataryMyPlanModel.h"

#include <QList>
#include <QString>

#include <optional>

class QVStrategyReqHandler;
class HqSecurityCodeVO;
class HqWarrantDataVO;
class HqDetailBySecurityCodesVO;
class UsOptionChainBaseFrameVOV2;
class UsOptionVO;
class HqOptionProfitLossParamResponse;

// What a strategy screen hears from its request handler. Every operation is optional: the
// default does nothing (the result is dropped).
class QVStrategyReqHandlerDelegate {
public:
    virtual ~QVStrategyReqHandlerDelegate() = default;

    // ok: the server kept the plan (its answer's planId is 1 or more).
    virtual void strategyReqStockPlanDidSaveSuccess(QVStrategyReqHandler*, const QString& /*planId*/, bool /*isEdit*/,
                                                    bool /*ok*/) {}
    // No list (nullopt) when the request failed.
    virtual void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*,
                                                  const std::optional<QList<QVStrataryMyPlanModel>>&) {}
    virtual void strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool) {}
    virtual void strategyReqDidDeleteMyStrategyData(QVStrategyReqHandler*, bool) {}
    virtual void strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool) {}
    virtual void strategyReqDidRecvWarrantFilterData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>&) {}
    virtual void strategyReqDidRecvWarrantSortData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>&) {}
    virtual void strategyReqDidRecvWarrantDetailData(QVStrategyReqHandler*, const QList<HqWarrantDataVO>&) {}
    // The codes of the screening answer in server order.
    virtual void strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*, const QStringList& /*codes*/,
                                                    const QString& /*totalCount*/) {}
    virtual void strategyReqDidRecvStockPckDatasDetail(QVStrategyReqHandler*, const QList<HqDetailBySecurityCodesVO>&) {}
    virtual void strategyReqDidRecvWarrantDetailFilterData(QVStrategyReqHandler*, const QList<HqWarrantDataVO>&) {}
    virtual void strategyReqDidRecvStockPickerDetailFilterData(QVStrategyReqHandler*,
                                                               const QList<HqDetailBySecurityCodesVO>&) {}
    virtual void strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2&,
                                              bool /*isReqExpire*/) {}
    virtual void strategyReqDidRecvOptionDetail(QVStrategyReqHandler*, const QList<UsOptionVO>&) {}
    virtual void optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler*, const HqOptionProfitLossParamResponse&,
                                                     bool /*isAutoRefresh*/) {}
};
