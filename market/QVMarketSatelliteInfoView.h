#pragma once

// The right-hand panel of the market root page that follows the security selected beside it:
// the time-sharing card over the day-K card and, below them, the warrant and CBBC tabs for a
// warrant (the cards then show its underlying, looked up with request 65) or the list of related
// securities for a stock or an index. Every row the market page sends is shown here.

#include "data/security/QVStockItem.h"
#include "market/model/QVBaseMarketListModel.h"
#include "proto/envelope.pb.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QVMarketDayKView;
class QVMarketFenshiView;
class QVMarketWarrantCBBCView;

// The related-securities list below the cards. The related column provides it through
// QVMarketSatelliteInfoView::setRelatedListFactory; without one the area stays empty.
class QVSatelliteRelatedList {
public:
    virtual ~QVSatelliteRelatedList() = default;
    virtual QWidget* view() = 0;
    // Shows the related securities of a security.
    virtual void resetStockItem(const QVStockItem& item) = 0;
    // Refreshes the quotes of the rows on screen.
    virtual void refreshStockListDetail() = 0;
};

class QVMarketSatelliteInfoView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kPreferredWidth = 340;
    static constexpr int kCardHeight = 230;
    // Below this the panel has no room for a bottom list.
    static constexpr int kCardsHeight = 2 * kCardHeight + 1;

    // The market root page's panel (type 0). The strategy centre's and the option analysis
    // page's forms (types 1 and 2) are not offered yet: null for them.
    static QVMarketSatelliteInfoView* marketSatelliteInfoView(int satelliteType, QWidget* parent = nullptr);
    explicit QVMarketSatelliteInfoView(QWidget* parent = nullptr);
    ~QVMarketSatelliteInfoView() override;

    using RelatedListFactory = std::function<std::unique_ptr<QVSatelliteRelatedList>(QWidget* parent)>;
    static void setRelatedListFactory(RelatedListFactory factory);

    int satelliteType() const { return m_satelliteType; }
    // Shows a security; the one shown already is reloaded only with force.
    void requestWithSelectedStockItem(const QVStockItem& item, bool needForceRefresh = false);
    void setItem(const QVStockItem& item) { requestWithSelectedStockItem(item); }
    // The host's 3-second tick while the panel is on screen.
    void threeSecondRefresh();

    const std::optional<QVStockItem>& item() const { return m_item; }
    const std::optional<QVStockItem>& underlyingStock() const { return m_underlyingStock; }
    bool bottomViewHidden() const { return m_bottomViewHidden; }
    QVMarketFenshiView* fenshiView() const { return m_fenshi; }
    QVMarketDayKView* dayKView() const { return m_dayK; }
    QVBaseView* sepLine1() const { return m_sepLine1; }
    QVBaseView* sepLine2() const { return m_sepLine2; }
    QVMarketWarrantCBBCView* warrantCBBCView() const { return m_warrantCBBCView; }
    QVSatelliteRelatedList* relatedList() const { return m_relatedList.get(); }
    // The bottom block in the panel now (warrant tabs or related list), null for none.
    QWidget* bottomView() const;

    // Tests capture requests here (the quote socket by default); also for the warrant lists.
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);
    // The reply of request 65.
    void handleUnderlyingAnswer(const PBResponse& response);
    // Whether the user's Hong Kong quotes are real time (tests set it; UserModel by default).
    static void setRealTimeProbe(std::function<bool()> probe);

    // The security classes the panel decides by.
    static bool isWarrant(const QVStockItem& item);
    static bool getsRelatedList(const QVStockItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadType0();
    void layoutType0();
    void requestUnderlying();
    void underlyingKnown();
    bool bottomAllowed(bool includeOtc) const;
    static bool canReadLv2();
    void permissionChanged(int mask);

    int m_satelliteType = 0;
    std::optional<QVStockItem> m_item;
    std::optional<QVStockItem> m_underlyingStock;
    bool m_bottomViewHidden = false;
    QSize m_currentSize;
    QVMarketFenshiView* m_fenshi = nullptr;
    QVMarketDayKView* m_dayK = nullptr;
    QVBaseView* m_sepLine1 = nullptr;
    QVBaseView* m_sepLine2 = nullptr;
    QVMarketWarrantCBBCView* m_warrantCBBCView = nullptr;
    std::unique_ptr<QVSatelliteRelatedList> m_relatedList;
    bool m_warrantShown = false;
    bool m_relatedShown = false;
    QVBaseMarketListModel::RequestSender m_sender;
    quint64 m_permissionObserver = 0;
};
