#pragma once

#include "analysis/ccass/QVParticipantRightKlineViewController.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

#include <optional>

class IndexStockList;

// The right-hand chart panel beside the CCASS query lists and other analysis lists: for the
// security of the host's selected row a time-sharing chart, a day K-line chart (each 234 points
// high, the Hang Seng Index until a security is given) and below them the same-industry ranking,
// shown only for an ordinary stock to a user with real-time Hong Kong quotes. Hosts create it,
// place it and call setStockItem whenever their selected row changes; the charts load and update
// themselves. A quote-permission change for Hong Kong quotes shows the security again. Main
// thread only.
class QVParticipantRightChartViewController : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 234;
    static inline const QString kHqPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");

    explicit QVParticipantRightChartViewController(QWidget* parent = nullptr);
    ~QVParticipantRightChartViewController() override;

    // The host's call: both charts and the same-industry ranking follow the security; an item
    // without a security code is ignored.
    void setStockItem(const QVStockItem& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // The same, under the name the hosts' other chart panels use.
    const std::optional<QVStockItem>& stock() const { return m_stockItem; }
    // The permission change notification: bit 1 (Hong Kong quotes) shows the security again.
    void hqPermissionSwitch(const QVNotification& notification);

    QVParticipantRightKlineViewController* fsChartVc();
    QVParticipantRightKlineViewController* dayChartVc();
    IndexStockList* sameIndustryView();
    // Whether the same-industry ranking is for this security and user.
    static bool showsSameIndustry(const QVStockItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    void layoutViews();

    std::optional<QVStockItem> m_stockItem;
    QPointer<QVParticipantRightKlineViewController> m_fsChartVc;
    QPointer<QVParticipantRightKlineViewController> m_dayChartVc;
    QPointer<IndexStockList> m_sameIndustryView;
    QVNotificationCenter::Token m_permissionToken{};
};
