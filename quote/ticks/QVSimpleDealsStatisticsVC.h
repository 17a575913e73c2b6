#pragma once

#include "quote/model/DealsStatisticsFeed.h"
#include "quote/ticks/QVSimpleDealsStaticsCell.h"

#include <QWidget>

#include <functional>

// The compact deal statistics beside a tick list: one row per traded price of the day with its
// volume, its share and a three-colour bar (active buy, active sell, neutral) scaled to the
// largest share, ordered by share, largest first; only the rows that fit are seen. It has no
// timer: the list's refreshes ask it, and its feed decides whether a request (10116) is due.
// A double click anywhere calls the host. Owned by its tick list.
class QVSimpleDealsStatisticsVC : public QWidget {
    Q_OBJECT
public:
    static QVSimpleDealsStatisticsVC* simpleDealsStatics(QWidget* parent = nullptr);
    explicit QVSimpleDealsStatisticsVC(QWidget* parent = nullptr);
    ~QVSimpleDealsStatisticsVC() override;

    void reqTradeStatics(const QVStockItem& item, int showDataRow);
    void setIsTodayListingHKWarrant(bool on);
    bool isTodayListingHKWarrant() const { return m_isTodayListingHKWarrant; }
    void setIsPreIpo(bool on) { m_isPreIpo = on; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setDoubleClickCallback(std::function<void()> callback) { m_doubleClickCallback = std::move(callback); }

    DealsStatisticsFeed& feed() { return m_feed; }
    // The cell of a row as last configured (rows beyond the data give none).
    std::optional<QVSimpleDealsStaticsCell> cellForRow(int row) const;
    static QRect rowRect(int row, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVSimpleDealsStaticsCell::Palette palette() const;

    DealsStatisticsFeed m_feed;
    bool m_isTodayListingHKWarrant = false;
    bool m_isPreIpo = false;
    std::function<void()> m_doubleClickCallback;
};
