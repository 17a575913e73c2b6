#pragma once

// The A/H box of the related-securities column (two rows, 44 points): for a stock listed both in
// Hong Kong and as an A share, the other listing's converted price, its premium against this
// listing, its code and name (a link) and its price line, as the quote server computes them
// (request 10052). A refresh button serves users without real-time Hong Kong quotes, whose
// periodic refreshes of an A share send nothing. The column owns the box and is its delegate.

#include "data/security/QVStockItem.h"
#include "proto/quote_snapshot.pb.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVStockAHDetailVC;
class QPushButton;
struct QVNotification;

class QVStockAHDetailVCDelegate {
public:
    virtual ~QVStockAHDetailVCDelegate() = default;
    virtual void ahDetailVcHasAH(QVStockAHDetailVC* box, bool hasAH, const HqQueryAhkDetailResponse* answer)
    {
        (void)box, (void)hasAH, (void)answer;
    }
};

class QVStockAHDetailVC : public QWidget {
    Q_OBJECT
public:
    using ClickBlock = std::function<void(const QVStockItem&)>;
    static constexpr int kRequestType = 10052;

    explicit QVStockAHDetailVC(QWidget* parent = nullptr);
    ~QVStockAHDetailVC() override;

    // The column owns the box and outlives it.
    void setDelegate(QVStockAHDetailVCDelegate* delegate) { m_delegate = delegate; }
    void setClickStockAHDetailBlock(ClickBlock block) { m_click = std::move(block); }
    void requestAHDetailData(const QVStockItem& stock, bool isAutoRefresh);
    void pbahDetailCallback(const QVNotification& notification);
    void reloadData(const HqQueryAhkDetailResponse& answer);
    void clickStockName();
    void refreshAction();

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QPushButton* refreshButton() const { return m_btnRefresh; }
    QString conversionDescText() const { return m_conversionDesc; }
    QString compareDescText() const { return m_compareDesc; }
    QString destinationDescText() const { return m_destinationDesc; }
    QString conversionPriceText() const { return m_conversionPrice; }
    QString compareText() const { return m_compare; }
    QString compareColor() const { return m_compareColor; }
    QString destinationText() const { return m_destination; }
    QString priceLineText() const { return m_priceLine; }
    QString priceLineColor() const { return m_priceLineColor; }
    QRectF destinationRect() const { return m_linkRect; }
    // Where the counterpart's price line was last painted.
    QRectF priceLineRect() const { return m_priceRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _updateRefreshBtnState();
    void _resetTips();

    QVStockAHDetailVCDelegate* m_delegate = nullptr;
    ClickBlock m_click;
    std::optional<QVStockItem> m_stockItem;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    std::optional<QVStockItem> m_counterpart;
    std::optional<HqAhkDetailVO> m_detailVo;
    QString m_conversionDesc;
    QString m_compareDesc;
    QString m_destinationDesc;
    QString m_conversionPrice;
    QString m_compare;
    QString m_compareColor = QStringLiteral("kTheme_main_stop");
    QString m_destination;
    QString m_priceLine;
    QString m_priceLineColor = QStringLiteral("kTheme_main_stop");
    QRectF m_linkRect;
    QRectF m_priceRect;
    QPushButton* m_btnRefresh = nullptr;
};
