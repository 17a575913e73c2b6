#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <array>
#include <functional>

class KlineTimeChartSwitchView;
class QLabel;

// The small quote card shown while the pointer rests on a stock: a title bar with the stock's name
// and code, the stock's time-sharing chart from the chart module below it and, on variant 1, a
// column of four caption/value pairs beside the chart. Hosts place it (as a floating window's
// content or embedded), hand it the stock under the pointer and hear when the pointer enters
// (true) and leaves (false) the card. Main thread only.
class QVAppMiniMouseHoverVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;
    static constexpr int kPairColumnWidth = 96;

    // Variant: 0 plain card, 1 card with the four pairs, 2 embedded chart card.
    explicit QVAppMiniMouseHoverVC(int hoverType = 0, QWidget* parent = nullptr);
    ~QVAppMiniMouseHoverVC() override;

    int hoverType() const { return m_hoverType; }
    const QVStockItem& item() const { return m_item; }
    bool revealStockRemarkName() const { return m_revealStockRemarkName; }
    void setRevealStockRemarkName(bool reveal) { m_revealStockRemarkName = reveal; }

    // Shows a stock: a new code rebuilds the title (not on the embedded variant); every call
    // hands the stock to the chart and reloads it.
    void setItem(const QVStockItem& stock);
    // The four pairs: captions 1 and 2 and values 1 and 2 show "--" when absent, captions and
    // values 3 and 4 also when empty; each label is drawn one point smaller when its text does
    // not fit.
    void updateTips(const QString& tip1, const QString& value1, const QString& tip2, const QString& value2,
                    const QString& tip3, const QString& value3, const QString& tip4, const QString& value4);
    // The title a stock gets on this card.
    QString titleFor(const QVStockItem& stock) const;
    // The font size a label's text gets for its width and default size.
    static int fittedFontSize(const QString& text, int labelWidth, int defaultSize);

    std::function<void(bool inside)> hoverInOutBlock;

    QLabel* nameLabel() const { return m_nameLabel; }
    KlineTimeChartSwitchView* klineView() const { return m_klineView; }
    QWidget* bottomView() const { return m_bottomView; }
    QWidget* leftBtmView() const { return m_leftBtmView; }
    QLabel* tipLabel(int i) const { return m_tips.at(size_t(i)); }
    QLabel* valueLabel(int i) const { return m_values.at(size_t(i)); }
    // How often the chart was reloaded (for checks).
    int chartReloads() const { return m_chartReloads; }

    // The pointer left the card at a global point: a point still inside the card is ignored.
    void pointerLeftAt(const QPoint& globalPos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    int m_hoverType = 0;
    QVStockItem m_item;
    bool m_revealStockRemarkName = false;
    QWidget* m_topView = nullptr;
    QLabel* m_nameLabel = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_bottomView = nullptr;
    QWidget* m_leftBtmView = nullptr;
    QWidget* m_verticalLine = nullptr;
    std::array<QLabel*, 4> m_tips{};
    std::array<QLabel*, 4> m_values{};
    KlineTimeChartSwitchView* m_klineView = nullptr;
    int m_chartReloads = 0;
};
