#pragma once

#include "models/strategy/QVStrataryMyPlanModel.h"

#include <QList>
#include <QString>

#include <memory>

#include <optional>

class QVStrategyReqHandler;
class QVStockModel;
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
    // One new quote model per code of the screening answer, in server order, with only its code
    // set; totalCount is the answer's count of all matches.
    virtual void strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*, const QList<std::shared_ptr<QVStockModel>>&,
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
