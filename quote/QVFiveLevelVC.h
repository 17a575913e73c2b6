#pragma once

#include "quote/QVFiveLevCell.h"
#include "quote/QVLevCommonDelegate.h"
#include "models/quote/BookMomentTick.h"
#include "models/quote/FiveLevFeed.h"
#include "quote/model/FiveLevelBook.h"
#include "ui/common/WeakDelegate.h"

#include <QWidget>

#include <functional>

class FiveLevTableView;
class HoverButton;
class QVBaseView;
class QVLabel;
struct QVNotification;

// The order book of the quote module (vertical: the asks mirrored above the bids under a
// 24-point title strip) and of the futures ticket (horizontal: bids left, asks right under a
// 44-point strip the ticket may hide). Keeps the protocol's level records, merges pushes level by
// level, redraws a changed level at most once per push interval (never below 0.35 s) and
// highlights changed quantities; a level click goes to the host in a trade page and to the fast
// trade window elsewhere.
class QVFiveLevelVC : public QWidget, public QVFiveLevCellDelegate {
    Q_OBJECT
public:
    static constexpr double kPushFloor = 0.35;

    QVFiveLevelVC(bool isVertical, qint64 marketType, QWidget* parent = nullptr);
    ~QVFiveLevelVC() override;

    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_feed.stockItem(); }
    // Depth code, stored as given (3 or more stores 0).
    void setShowLevType(int showLevType);
    int showLevType() const { return m_showLevType; }
    void setIsDealPage(bool v) { m_isDealPage = v; }
    void setHiddenTitChart(bool v);
    void setFiveLevDelegate(QVLevCommonDelegate* d) { m_fiveLevDelegate.set(d); }
    void setFiveBlock(std::function<void(QVFiveLevelVC*)> block) { m_fiveBlock = std::move(block); }
    bool isVertical() const { return m_isVertical; }

    void refreshFiveLevel();
    void emptyDataReload();
    void removeDataRefreshUI();
    void reqTenLevelBasicsInfo();
    void unSubscribeTradeLvlData() { m_feed.unSubscribeTradeLvlData(); }
    void lev2SwitchAction();
    void usStockLimitsSetAction();
    void reloadUI();
    void updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount);
    static QString convertUnitNumberToString(const QString& quantity);

    // State for hosts and tests.
    FiveLevFeed& feed() { return m_feed; }
    qv::FiveLevelBook& book() { return m_book; }
    // The shared redraw tick the book has joined (none while hidden).
    BookMomentTick* bookMoment() const { return m_moment.tick(); }
    int rowCount() const;
    QVFiveLevCell* cellAt(bool isBuy, int row) const;
    FiveLevTableView* bidTable() const { return m_bidTable; }
    FiveLevTableView* askTable() const { return m_askTable; }
    HoverButton* levelButton(int levels) const;
    void selectLevels(int levels);
    void setClock(DelayTimeModel::Clock clock) { m_book.setClock(std::move(clock)); }

    void fiveLevClickAction(QVFiveLevCell* cell, bool isBuyLev, bool isClickprice) override;

signals:
    void levelClicked(const qv::FiveLevFillData& fillData);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildViews();
    void layoutViews();
    void reloadTable(bool isBuy);
    void configCell(bool isBuy, int row);
    void levelCallback(const HqLevelListDataResponse& answer);
    bool isHKLv1() const;
    bool isOneLevelForm() const;
    void observe(bool on);
    qv::FiveLevelBook::Layout layout() const;
    // While shown, pushed levels redraw at the tick the security's books on screen share.
    void followSharedMoment(bool shown);
    void redrawAtMoment();

    FiveLevFeed m_feed;
    qv::FiveLevelBook m_book;
    SharedBookMoment m_moment;
    // The rows of each side pushed since the shared tick last drew them (buy, sell).
    QList<int> m_waitingRows[2];
    bool m_isVertical = true;
    qint64 m_marketType = 0;
    int m_showLevType = 0;
    bool m_isDealPage = false;
    bool m_hiddenTitChart = false;
    bool m_isPush = false;
    bool m_observing = false;
    QString m_yClosePrice;
    bool m_isHKWarrantTodayListing = false;
    qv::WeakDelegate<QVLevCommonDelegate> m_fiveLevDelegate;
    std::function<void(QVFiveLevelVC*)> m_fiveBlock;

    QVBaseView* m_titleStrip = nullptr;
    QVLabel* m_verTitle = nullptr;
    QVLabel* m_bidTitle = nullptr;
    QVLabel* m_askTitle = nullptr;
    HoverButton* m_btnLev1 = nullptr;
    HoverButton* m_btnLev5 = nullptr;
    HoverButton* m_btnLev10 = nullptr;
    QVBaseView* m_bidPercentView = nullptr;
    QVBaseView* m_askPercentView = nullptr;
    QVLabel* m_bidPercentTxt = nullptr;
    QVLabel* m_askPercentTxt = nullptr;
    double m_bidPercentWidth = -1;
    FiveLevTableView* m_bidTable = nullptr;
    FiveLevTableView* m_askTable = nullptr;
};
