#pragma once

// The VCM tip of the related-securities column: for a Hong Kong stock in a volatility-control
// cooling-off period, when the period ends and the band it may trade in. It asks the quote server
// (10143) for every new security and when it comes on screen, follows the VCM pushes (notify 41,
// sub-type 0) of the security shown while it is on screen, and tells the column whether a
// cooling-off period is in force; a click opens the VCM explanation page (CMS position "159").

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <optional>

class HqQueryVcmTirggerDataResponse;
class QVVcmTriggerVC;
struct QVNotification;

class QVVcmTriggerProtocol {
public:
    virtual ~QVVcmTriggerProtocol() = default;
    virtual void vcmTriggerDidRecvData(QVVcmTriggerVC* box, bool inForce) { (void)box, (void)inForce; }
};

class QVVcmTriggerVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequestType = 10143;
    static constexpr int kPushType = 41;
    static inline const QString kTeachingPosition = QStringLiteral("159");

    explicit QVVcmTriggerVC(QWidget* parent = nullptr);
    ~QVVcmTriggerVC() override;

    // The column owns the box and outlives it.
    void setDelegate(QVVcmTriggerProtocol* delegate) { m_delegate = delegate; }
    void queryVcmTriggerSecurity(const QVStockItem& stock);
    void vcmTriggerSecurityCallback(const QVNotification& notification);
    void vcmTriggerPushCallback(const QVNotification& notification);
    // The column comes on screen / goes away (hiding the box itself while no cooling-off is in
    // force does not count: a push that starts one must still reach it).
    void viewWillAppear();
    void viewWillDisappear();
    // Opens the explanation page; false when no address is configured.
    bool goTeachingUrlOnSafari();

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    bool isAppeared() const { return m_isAppeared; }
    QString timeLine() const { return m_timeLine; }
    QString priceLine() const { return m_priceLine; }
    // The lines' font size: 11 points, stepped down to at most 8 so both stand whole in the box's
    // width (a long language, a four-digit band).
    double linesFontSize() const;
    // The width the icon and both lines take at a font size.
    double usedWidth(double points) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _reqVcmTriggerSecurityState();
    void _parseCallBackData(const HqQueryVcmTirggerDataResponse& record);

    QVVcmTriggerProtocol* m_delegate = nullptr;
    std::optional<QVStockItem> m_stockItem;
    bool m_isAppeared = false;
    QString m_timeLine;
    QString m_priceLine;
};
