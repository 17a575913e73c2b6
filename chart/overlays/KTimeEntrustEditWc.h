#pragma once

// The pop-up over an order or trade tag of a chart. For a working order of today it shows the
// direction, the order price, "filled/ordered" quantity and the modify and cancel buttons; for
// trades the date (K-line) or time (time-sharing, five-day), one line per side with quantity and
// average price, and the link to the order list. It closes 0.5 s after the first of a series of
// pointer exits from the tag and the pop-up, unless the pointer comes back first. The host (the
// chart module, the single-chart factory, the past-day minute window) fills it, places it and
// decides what the buttons do. One per host, reused. Main thread.

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class DelayTimeModel;
class KTimeEntrustInfoObj;
class KTimeTradeInfoObj;
class QVButton;
class QVLabel;
class QVPopWindow;

// One side of the trades: direction, quantity, average price.
class KTimeTradEditUnit : public QVBaseView {
    Q_OBJECT
public:
    explicit KTimeTradEditUnit(QWidget* parent = nullptr);
    void updateDirection(const QString& direction, const QString& content, const QString& subContent);
    QVLabel* lblDirection() const { return m_lblDirection; }
    QVLabel* lblContent() const { return m_lblContent; }
    QVLabel* lblSubContent() const { return m_lblSubContent; }
    void _layoutUI();

private:
    QVLabel* m_lblDirection = nullptr;
    QVLabel* m_lblContent = nullptr;
    QVLabel* m_lblSubContent = nullptr;
};

// The order content.
class KTimeEntrustEditView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 160;
    static constexpr int kHeight = 24;

    explicit KTimeEntrustEditView(QWidget* parent = nullptr);
    void updateDirection(const QString& direction, const QString& price, const QString& vol,
                         std::shared_ptr<KTimeEntrustInfoObj> obj);
    bool supportEdit = true;
    std::function<void()> editBlock;
    std::function<void()> cancelBlock;
    const std::shared_ptr<KTimeEntrustInfoObj>& timeEntrustObj() const { return m_obj; }
    QVLabel* lblDirection() const { return m_lblDirection; }
    QVLabel* lblPrice() const { return m_lblPrice; }
    QVLabel* lblVolumn() const { return m_lblVolumn; }
    QVButton* btnEdit() const { return m_btnEdit; }
    QVButton* btnCancel() const { return m_btnCancel; }
    void _layouUI();

private:
    QVLabel* m_lblDirection = nullptr;
    QVLabel* m_lblPrice = nullptr;
    QVLabel* m_lblVolumn = nullptr;
    QVButton* m_btnEdit = nullptr;
    QVButton* m_btnCancel = nullptr;
    std::shared_ptr<KTimeEntrustInfoObj> m_obj;
};

// The trades content: date, a buy and/or a sell line, the details link.
class KTimeTradeEditView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 170;

    explicit KTimeTradeEditView(QWidget* parent = nullptr);
    void updateTradeData(std::shared_ptr<KTimeTradeInfoObj> obj, qint64 marketType, bool showDetail, qint64 chartType);
    std::function<void()> btnDetailBlock;
    qv::ThemeColor buyColor, sellColor;
    QVLabel* lblDate() const { return m_lblDate; }
    QVButton* btnDetail() const { return m_btnDetail; }
    // The units in the view, top first.
    QList<KTimeTradEditUnit*> shownUnits() const;
    const std::shared_ptr<KTimeTradeInfoObj>& obj() const { return m_obj; }
    void _layoutUI();

private:
    void fillUnit(KTimeTradEditUnit* unit, bool sell);

    QVLabel* m_lblDate = nullptr;
    QVButton* m_btnDetail = nullptr;
    QList<KTimeTradEditUnit*> m_arrContentView;
    std::shared_ptr<KTimeTradeInfoObj> m_obj;
    bool m_showDetail = false;
};

class KTimeEntrustEditWc : public QObject {
    Q_OBJECT
public:
    static constexpr double kCloseDelay = 0.5;

    // The pop-up stays above `host`'s window.
    explicit KTimeEntrustEditWc(QWidget* host, QObject* parent = nullptr);
    ~KTimeEntrustEditWc() override;

    qint64 marketType = 0;
    std::function<void(const std::shared_ptr<KTimeEntrustInfoObj>&)> cancelEntrustBlock;
    std::function<void(const std::shared_ptr<KTimeEntrustInfoObj>&)> editEntrustBlock;
    std::function<void(const std::shared_ptr<KTimeTradeInfoObj>&)> detailTradeInfoBlock;

    void updateTimeEntrustData(std::shared_ptr<KTimeEntrustInfoObj> order, bool showEditBtn);
    void updateTradeData(std::shared_ptr<KTimeTradeInfoObj> trade, bool showDetail, qint64 chartType);
    // Puts the window's top-left corner at the global point ((0, 0) keeps it), inside the
    // screen's right edge, shows it and drops a pending close.
    void showEditWin(const QPoint& globalTopLeft);
    void delayCloseWin();
    void closeWin();

    bool isEntrustType() const { return m_isEntrustType; }
    void setIsEntrustType(bool on);
    QVPopWindow* window();
    bool isVisible() const;
    KTimeEntrustEditView* timeEntrustEditView();
    KTimeTradeEditView* tradeEditView();
    DelayTimeModel* closeDelayObj();
    const std::shared_ptr<KTimeEntrustInfoObj>& timeEntrustObj() const { return m_order; }
    const std::shared_ptr<KTimeTradeInfoObj>& kTradeInfoObj() const { return m_trade; }
    // The right edge the window keeps inside (default: the primary screen's available area).
    std::function<int()> screenRight;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateContentView();

    QPointer<QWidget> m_host;
    QPointer<QVPopWindow> m_window;
    // The window as the event filter sees it: compared, never used (while the window's widget
    // base takes it down, its events still pass the filter and it is no QVPopWindow any more).
    const QObject* m_watchedWindow = nullptr;
    QPointer<KTimeEntrustEditView> m_entrustView;
    QPointer<KTimeTradeEditView> m_tradeView;
    DelayTimeModel* m_closeDelay = nullptr;
    std::shared_ptr<KTimeEntrustInfoObj> m_order;
    std::shared_ptr<KTimeTradeInfoObj> m_trade;
    bool m_isEntrustType = false;
    qv::ThemeColor m_buyColor, m_sellColor;
};
