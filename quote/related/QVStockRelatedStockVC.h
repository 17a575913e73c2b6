#pragma once

// One 22-point row of the related-securities column with the quote of a security related to the
// one on screen: its role (underlying, futures, settlement index, rights), code and name as a
// link, price with change and percent and, for futures, the premium or discount. It asks the
// security's basic quote (31) once, subscribes its statistics push (topic "11") and redraws from
// pushes at most once per max(push frequency, 0.3 s), the last push winning. The column creates
// and owns the boxes.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "quote/model/RelatedInfoRules.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVStockModel;
class QVTipsButton;
struct QVNotification;

class QVStockRelatedStockVC : public QWidget, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    enum Kind : quint64 { Underlying = 0, FuturesChain = 1, SettlementIndex = 2, HKStockRights = 3 };
    using ClickBlock = std::function<void(const QVStockItem&)>;
    using PriceBlock = std::function<void(const QString&)>;
    static constexpr double kPushFloor = 0.3;
    static inline const QString kHelpPosition = QStringLiteral("203");

    explicit QVStockRelatedStockVC(quint64 type, QWidget* parent = nullptr);
    ~QVStockRelatedStockVC() override;
    static std::unique_ptr<QVStockRelatedStockVC> relatedStockVcWithType(quint64 type, QWidget* parent = nullptr);

    // Shows a security (only its code, name and data type are read) and fetches or refreshes its
    // quote.
    void refreshWithStock(const QVStockItem& stock, bool isAutoRefresh);
    void setHideTypeLbl(bool hide);
    bool hideTypeLbl() const { return m_hideTypeLbl; }
    void setClickStockRelatedBlock(ClickBlock block) { m_click = std::move(block); }
    void setPriceChangedBlock(PriceBlock block) { m_priceChanged = std::move(block); }

    quint64 type() const { return m_type; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    const qv::RelatedInfoRules::RelatedStockTexts& texts() const { return m_texts; }
    const qv::RelatedInfoRules::NameFit& nameFit() const { return m_fit; }
    QRectF nameRect() const { return m_nameRect; }
    bool helpShown() const;
    // The settlement index's help button (none for the other kinds).
    QVTipsButton* tipsButton() const { return m_tipsButton; }
    int redrawCount() const { return m_redrawCount; }
    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel& reqHandle();

    // Steps (public for the column and tests).
    void updateStockInfo();
    void dynamicLayoutUI();
    void clickStockName();
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& record,
                                                 const QString& requestId) override;
    void pushCallback(const QVNotification& notification);
    void fetchPushBaseStockInfo(const QVNotification& notification);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void reqBaseStockInfo();
    void reqOrderStockInfo();
    void unSubscribeStockInfo();
    void openHelp();
    void configHelpTip();

    quint64 m_type = 0;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_hideTypeLbl = false;
    ClickBlock m_click;
    PriceBlock m_priceChanged;
    std::optional<QVStockItem> m_stockItem;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::optional<QVStockItem> m_orderedItem;
    // The quote was answered while the box was out of sight, so nothing was subscribed.
    bool m_subscribeWhenShown = false;
    DelayTimeModel m_delayModel;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    qv::RelatedInfoRules::RelatedStockTexts m_texts;
    qv::RelatedInfoRules::NameFit m_fit;
    QRectF m_nameRect;
    QRectF m_helpRect;
    QVTipsButton* m_tipsButton = nullptr;
    int m_redrawCount = 0;
};
