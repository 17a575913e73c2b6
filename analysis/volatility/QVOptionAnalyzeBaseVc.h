#pragma once

#include "data/security/QVStockItem.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBaseView;
class QVLabel;
class QVOptionExpireDayModel;

// The common base of the volatility analysis page's panes: the 22-point title bar with the
// pane's title, and the hooks the page drives every pane through (the underlying, a request for
// fresh data, the refresh tick, and the expiry and strike lists of the panes that use them). The
// page calls setStockItem and requestData before the pane is shown, so a pane builds what its
// requests need on first use. The base sends nothing itself.
class QVOptionAnalyzeBaseVc : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 22;

    explicit QVOptionAnalyzeBaseVc(QWidget* parent = nullptr);
    ~QVOptionAnalyzeBaseVc() override;

    // An empty title keeps the previous one; the bar shows "title" until a title is set.
    void setTitleStr(const QString& title);
    const QString& titleStr() const { return m_titleStr; }

    virtual void setStockItem(const std::optional<QVStockItem>& stockItem) { m_stockItem = stockItem; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // Sends the pane's requests for the current underlying; nothing in the base.
    virtual void requestData() {}
    // minute: true on about every 20th tick (once a minute); nothing in the base.
    virtual void refreshEvent(bool minute) { (void)minute; }
    // The skew panes' expiries (the same objects for every pane that takes them).
    virtual void setExpireDates(const QList<std::shared_ptr<QVOptionExpireDayModel>>& dates) { (void)dates; }
    // The term-structure pane's strikes: all of them (an empty text marks the separator between
    // the two defaults), the two defaults, and the index of the strike after the separator (-1
    // when there is none).
    virtual void setStrPriceArr(const QStringList& prices, const QStringList& selected, qsizetype priceIdx)
    {
        (void)prices, (void)selected, (void)priceIdx;
    }
    // After setExpireDates, for the panes that show the list in a menu of their own (the skew
    // comparison pane): rebuild it and ask for its first expiry. Nothing in the base.
    virtual void updateExpireDateView() {}
    // The strikes the term-structure pane holds (as handed over, separator included); empty when
    // it has none, which makes the page ask the server for them again. Empty in the base.
    virtual QStringList strikePriceArr() const { return {}; }

    // Whether the US market trades now (the panes' once-a-minute refresh waits for it); the
    // trading calendar's answer unless a check is set (tests).
    bool isUsTradingTime() const;
    void setTradingTimeCheck(std::function<bool()> check) { m_tradingTimeCheck = std::move(check); }

    QVBaseView* topBgView();
    QVLabel* titleLabel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The area under the title bar, for the subclass's content.
    QRect contentRect() const;

private:
    void setupView();
    void applyColors();

    std::optional<QVStockItem> m_stockItem;
    std::function<bool()> m_tradingTimeCheck;
    QString m_titleStr;
    QVBaseView* m_topBgView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVBaseView* m_bottomRule = nullptr;
};
