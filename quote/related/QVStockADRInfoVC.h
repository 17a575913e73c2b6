#pragma once

// The ADR box of the related-securities column (two rows, 44 points): for a Hong Kong stock its
// American depositary receipt, for a US stock its Hong Kong share. It shows the ADR's price
// converted to Hong Kong dollars, its premium against the Hong Kong share, the counterpart's code
// and name (a link) and its price line; a help icon explains the conversion with the exchange
// rate. The quote server computes every value (request 10037). The column owns the box and is
// its delegate.

#include "data/security/QVStockItem.h"
#include "proto/quote_snapshot.pb.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QVStockADRInfoVC;
class QVTipsButton;
struct QVNotification;

class QVStockADRInfoVCDelegate {
public:
    virtual ~QVStockADRInfoVCDelegate() = default;
    // Whether the security has a counterpart, with the answer when there is one.
    virtual void stockADRInfoVcHasADR(QVStockADRInfoVC* box, bool hasADR, const HqAdrInfoDataResponse* answer)
    {
        (void)box, (void)hasADR, (void)answer;
    }
};

class QVStockADRInfoVC : public QWidget {
    Q_OBJECT
public:
    using ClickBlock = std::function<void(const QVStockItem&)>;
    static constexpr int kRequestType = 10037;
    static constexpr qint64 kClickGuardMs = 1000;

    explicit QVStockADRInfoVC(QWidget* parent = nullptr);
    ~QVStockADRInfoVC() override;

    // The column owns the box and outlives it.
    void setDelegate(QVStockADRInfoVCDelegate* delegate) { m_delegate = delegate; }
    void setClickStockADRInfoBlock(ClickBlock block) { m_click = std::move(block); }
    void requestAdrInfoData(const QVStockItem& stock, bool isAutoRefresh);
    void pbAdrInfoCallback(const QVNotification& notification);
    void updateUI(const HqAdrInfoDataResponse& answer);
    void clickStockName();
    // The click guard's clock (tests move it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // What the box shows.
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const std::optional<QVStockItem>& counterpart() const { return m_counterpart; }
    QString descText() const { return m_desc; }
    QString exchangePriceText() const { return m_exchangePrice; }
    QString premiumText() const { return m_premium; }
    QString premiumColor() const { return m_premiumColor; }
    QString counterpartText() const { return m_counterpartText; }
    QString priceLineText() const { return m_priceLine; }
    QString priceLineColor() const { return m_priceLineColor; }
    QString tipText() const { return m_tipText; }
    QRectF counterpartRect() const { return m_linkRect; }
    // Where the counterpart's price line was last painted.
    QRectF priceLineRect() const { return m_priceRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTips();

    QVStockADRInfoVCDelegate* m_delegate = nullptr;
    ClickBlock m_click;
    std::function<QDateTime()> m_clock;
    std::optional<QVStockItem> m_stockItem;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    std::optional<QVStockItem> m_counterpart;
    std::optional<HqSimpleDataVO> m_simpleModel;
    QDateTime m_lastClick;
    QString m_desc;
    QString m_exchangePrice;
    QString m_premium;
    QString m_premiumColor = QStringLiteral("kTheme_main_stop");
    QString m_counterpartText;
    QString m_priceLine;
    QString m_priceLineColor = QStringLiteral("kTheme_main_stop");
    QString m_tipText;
    QRectF m_linkRect;
    QRectF m_priceRect;
    QVTipsButton* m_tipsBtn = nullptr;
};
