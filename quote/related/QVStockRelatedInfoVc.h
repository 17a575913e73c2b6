#pragma once

// The column of related information under the quote header of the stock page (and in the
// satellite column of the market pages): for the security shown it stacks the US pre/post-market
// and overnight strips, the company's upcoming events, the VCM cooling-off tip, the CCASS
// share-transfer tip, the A/H pair, the ADR, the underlying or related stock, HK stock rights,
// the settlement index, the US related warrants and the futures main chain. A section takes room
// only while its flag is set; with more than one row the column adds an 11-point fold bar, and
// folded it asks its owner for at most 33 points. The owner calls refreshWithStockEntity() with
// false when it shows a security and with true on its 3-second refresh, and lays the column out
// at the height it is told.
//
// Hosting it as a plain widget: make it with the host as parent, set a delegate (at least for the
// height), call refreshWithStockEntity(), give it the told height and the host's width.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/security/QVStockItem.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/QVStockADRInfoVC.h"
#include "quote/related/QVStockAHDetailVC.h"
#include "quote/related/QVVcmTriggerVC.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVAroundMarketVC;
class QVCompanyAdvanceNotice;
class QVStockModel;
class QVStockRelatedInfoVc;
class QVStockRelatedStockVC;
class QVStockRelatedWarrantView;
class QVStockTransferTipView;
struct QVNotification;

// What the column tells its owner; every method may be left as it is.
class QVStockRelatedInfoVcDelegate {
public:
    virtual ~QVStockRelatedInfoVcDelegate() = default;
    // The column's wanted height changed.
    virtual void stockRelatedInfoVcDidHeightChanged(double height) { (void)height; }
    // The user clicked a related security.
    virtual void stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock) { (void)stock; }
    // Whether the owner offers a related-futures list, and for which futures (none: null).
    virtual void stockRelatedInfoVcShouldShowRelatedFutures(bool show, const QVStockModel* futures)
    {
        (void)show, (void)futures;
    }
    // The underlying box shows a new price.
    virtual void stockRelatedInfoVcDidPriceChanged(const QString& price) { (void)price; }
    // The user clicked a US strip (the trading-session type it stands for).
    virtual void stockRelatedInfoVcDidClickUsBfAftView(qint64 type) { (void)type; }
};

class QVStockRelatedInfoVc : public QWidget,
                             public QVStockAHDetailVCDelegate,
                             public QVStockADRInfoVCDelegate,
                             public QVVcmTriggerProtocol,
                             public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static inline const QString kExpandPreference = QStringLiteral("QVStockBaseInfoExpandPreference");
    static constexpr int kUsWarrantRequest = 10130;
    static constexpr int kTransferTipRequest = 10085;
    static constexpr int kFuturesChainRequest = 10117;

    explicit QVStockRelatedInfoVc(QWidget* parent = nullptr);
    ~QVStockRelatedInfoVc() override;

    // The owner; it must outlive the column or clear itself (the column is usually its child).
    void setDelegate(QVStockRelatedInfoVcDelegate* delegate) { m_delegate = delegate; }
    // The only entry point of the owner (see the class comment).
    void refreshWithStockEntity(const QVStockModel& entity, bool isAutoRefresh);

    // ---- State
    const qv::RelatedInfoRules::Flags& flags() const { return m_flags; }
    bool isExpand() const { return m_isExpand; }
    qv::RelatedInfoRules::ColumnHeight wantedHeight() const;
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isUSWarrant() const { return m_isUSWarrant; }
    const QList<std::shared_ptr<QVStockModel>>& relatedFuturesStockMArr() const { return m_chain; }
    const QList<std::shared_ptr<QVStockModel>>& relateUSWarrantArr() const { return m_warrants; }
    int layoutCount() const { return m_layoutCount; }

    // ---- Section views (made with the column)
    QVAroundMarketVC* usBfAfView() const { return m_usBfAfView.get(); }
    QVAroundMarketVC* usOverNightView() const { return m_usOverNightView.get(); }
    QVCompanyAdvanceNotice* advanceNotice() const { return m_advanceNotice; }
    QVVcmTriggerVC* vcmTriggerVc() const { return m_vcmTriggerVc; }
    QVStockTransferTipView* transferTipView() const { return m_transferTipView; }
    QVStockAHDetailVC* ahDetailVC() const { return m_ahDetailVC; }
    QVStockADRInfoVC* adrInfoVc() const { return m_adrInfoVc; }
    QVStockRelatedStockVC* relatedStockVc() const { return m_relatedStockVc; }
    QVStockRelatedStockVC* hkStockRightsVc() const { return m_hkStockRightsVc; }
    QVStockRelatedStockVC* settlementIdxVc() const { return m_settlementIdxVc; }
    QVStockRelatedWarrantView* relateWarrantView() const { return m_relateWarrantView; }
    const QList<QVStockRelatedStockVC*>& relatedFuturesMChainVCMArr() const { return m_chainBoxes; }
    QWidget* bottomBgView() const { return m_bottomBgView; }
    QWidget* expandBtn() const { return m_expandBtn; }

    // ---- Steps (public for the owner's hooks and tests)
    void caculateRelateViewHeight();
    void reLayoutUI();
    void expandBtnClick();
    void updateFolderState();
    void selectStockWithStock(const QVStockItem& stock);
    void requestRelatedData();
    void refreshRelatedData();
    void reqBfAftOverNightData();
    void configWarrantRelatedStockViewIsAutoRefresh(bool isAutoRefresh);
    void configRelatedMainChainWithStock(const QList<std::shared_ptr<QVStockModel>>& list, bool hasRelatedStock);
    void resetMainChainState();
    void pbUSWarrantInfoDataCallback(const QVNotification& notification);
    void pbTransferTipDataCallback(const QVNotification& notification);
    void pbFuturesDataCallback(const QVNotification& notification);

    // Sub-box answers.
    void ahDetailVcHasAH(QVStockAHDetailVC* box, bool hasAH, const HqQueryAhkDetailResponse* answer) override;
    void stockADRInfoVcHasADR(QVStockADRInfoVC* box, bool hasADR, const HqAdrInfoDataResponse* answer) override;
    void vcmTriggerDidRecvData(QVVcmTriggerVC* box, bool inForce) override;
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& record,
                                                 const QString& requestId) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUI();
    void resetState();
    void requestWithReqst(const google::protobuf::Message& request, const QString& requestId, int msgType, bool isHq,
                          std::function<void(const QVNotification&)> callback);
    void requestTransferTipData();
    void requestUSWarrantInfoData();
    void requestFuturesData();
    void requestRelatedWarrantData();
    void _refreshRemainChain(bool isAutoRefresh);
    void _reLayoutMChainViewList(int y, int rowHeight);
    void setSectionShown(QWidget* view, bool shown);
    bool readExpandPreference() const;

    QVStockRelatedInfoVcDelegate* m_delegate = nullptr;
    qv::RelatedInfoRules::Flags m_flags;
    bool m_isExpand = true;
    bool m_isUSWarrant = false;
    std::optional<QVStockItem> m_stockItem;
    std::shared_ptr<QVStockModel> m_stockEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QList<std::shared_ptr<QVStockModel>> m_chain;
    QList<std::shared_ptr<QVStockModel>> m_warrants;
    QList<QVStockRelatedStockVC*> m_chainBoxes;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    int m_layoutCount = 0;

    std::unique_ptr<QVAroundMarketVC> m_usBfAfView;
    std::unique_ptr<QVAroundMarketVC> m_usOverNightView;
    QVCompanyAdvanceNotice* m_advanceNotice = nullptr;
    QVVcmTriggerVC* m_vcmTriggerVc = nullptr;
    QVStockTransferTipView* m_transferTipView = nullptr;
    QVStockAHDetailVC* m_ahDetailVC = nullptr;
    QVStockADRInfoVC* m_adrInfoVc = nullptr;
    QVStockRelatedStockVC* m_relatedStockVc = nullptr;
    QVStockRelatedStockVC* m_hkStockRightsVc = nullptr;
    QVStockRelatedStockVC* m_settlementIdxVc = nullptr;
    QVStockRelatedWarrantView* m_relateWarrantView = nullptr;
    QWidget* m_bottomBgView = nullptr;
    QWidget* m_expandBtn = nullptr;
};
