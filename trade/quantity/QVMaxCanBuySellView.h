#pragma once

#include "trade/model/quantity/QVMaxCanBuySellModel.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>

// The maximum buy/sell panel under an order form's quantity field: up to four title/value rows
// (one line in the one-side layout, two lines of two otherwise), each value in the compact form
// with the exact quantity as its tip; a click on a value hands the grouped quantity to the owner
// (buySellNumBlock), which puts it into its quantity field. The stock ticket, the futures and
// condition-order forms and the amendment form feed it through the model's setters and redraw it
// with refresh(). Heights: 25 points one-side, 55 both sides.
class QVMaxCanBuySellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOneSideHeight = 25;
    static constexpr int kBothSidesHeight = 55;

    static QVMaxCanBuySellView* createMaxBuySellView(int tradeType, QWidget* parent = nullptr);
    explicit QVMaxCanBuySellView(QWidget* parent = nullptr);

    // The rows' data; change it, then call refresh() (or a redrawing setter below).
    QVMaxCanBuySellModel& model() { return m_model; }
    const QVMaxCanBuySellModel& model() const { return m_model; }

    void setTradeType(int tradeType);
    void setIsBuy(bool buy) { m_model.isBuy = buy; }
    void setIsShortTrade(bool on) { m_model.isShortTrade = on; }
    void setShowType(int showType) { m_model.showType = showType; }
    void setBuySellNumBlock(std::function<void(const QString& quantity)> block) { m_block = std::move(block); }

    // The model's operations with a repaint.
    void initScreenData();
    void changeBuySellDire();
    void setMaxAvailableAssetVo(const MaxAvailableAssetVo* vo);
    void setQueryCanBuy(const QString& q);
    void setQueryCanSell(const QString& q);
    void setFoundInfo(const MarginBuyAmountVo* record);
    void setSpBuySellAmountModel(const SpTradeQueryBuySellAmountResponse* answer);
    void refresh();

    // Where row i's title and value are drawn (empty when hidden).
    QRect titleRect(int row) const;
    QRect valueRect(int row) const;
    // What the panel paints, in order: each shown row's title and then its value, with where and
    // in which font (the rows' font, or a smaller step where the rows would not fit otherwise).
    struct Shown {
        QString text;
        QRect rect;
        QFont font;
    };
    QList<Shown> shownTexts() const;
    // Fills from row i as a click does.
    void dealBuySellClickAction(int row);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layoutRows();
    QColor toneColor(QVMaxCanBuySellModel::Tone tone) const;

    QVMaxCanBuySellModel m_model;
    std::function<void(const QString&)> m_block;
    QFont m_font;
    std::array<QRect, QVMaxCanBuySellModel::kRows> m_titleRects{};
    std::array<QRect, QVMaxCanBuySellModel::kRows> m_valueRects{};
};
