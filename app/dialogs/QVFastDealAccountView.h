#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "trade/model/accounts/QVAccountBalanceModel.h"
#include "trade/model/accounts/QVTradeModel.h"

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVTradeDataRequest;

// The account summary column of the fast trade window for one stock market (Hong Kong, A-shares,
// US): one row per figure, net assets first, the title on the left and the value on the right.
// It asks the holdings service for the figures on the window's 3-second refresh (the heavier
// unified buying-power request on its own slower cycle), takes the answers of its market only,
// and shows "******" for every value while the market's trading account is locked. The fast
// trade content owns it; main thread only.
class QVFastDealAccountView : public QWidget, public QVDealDataDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    // The vertical line between the titles and the values.
    static constexpr int kTitleWidth = 115;
    static inline const QString kMasked = QStringLiteral("******");

    explicit QVFastDealAccountView(int tradeType, QWidget* parent = nullptr);
    ~QVFastDealAccountView() override;

    int tradeType() const { return m_tradeType; }
    bool isMargin() const { return m_isMargin; }

    // The row kinds shown for a market and account kind, net assets (0) first.
    static QList<uint> rowKinds(int tradeType, bool margin);
    // The title of a row kind ("资产净值(港币)" ... for kind 0 by market), localised.
    static QString rowTitle(uint kind, int tradeType);
    // The value text of a row kind from a holdings answer (grouped, two decimals; the risk level
    // for kind 12).
    static QString rowValue(uint kind, const QVTradeModel* model);

    // The rows as last built (title, value, kind, colour).
    const QList<QVAccountBalanceModel>& rows() const { return m_rows; }
    // The last holdings answer of this market (null before the first one).
    const QVTradeModel* tradeModel() const { return m_model.get(); }
    // How many holdings requests this view sent (tests).
    int holdingsRequests() const { return m_holdingsRequests; }
    // The scroller around the rows (a margin account has more rows than the window is high).
    QScrollArea* scrollArea() const { return m_scroll; }
    // Draws the rows into a canvas of the given width (the scroller's content).
    void paintRows(QPainter& painter, int width, int height) const;

    // The periodic refresh (the window's 3-second tick): the figures when they may be shown, else
    // the placeholders.
    void refreshData();
    // Asks for the figures now (force: past the holdings service's normal throttle).
    void requestDataAction(bool force);
    // Rebuilds the rows from the last answer (or the placeholders).
    void reloadData();

    // Whether account data of the market may be shown (the rule book's test unless set).
    void setGate(std::function<bool(int tradeType)> gate) { m_gate = std::move(gate); }
    bool canShowData() const;

signals:
    // New rows were built.
    void rowsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void observeWhileShown();
    void takeHoldingsAnswer(const QVTradeModelPtr& model);
    QColor riskColor() const;

    int m_tradeType;
    bool m_isMargin = false;
    int m_counter = 0;
    int m_holdingsRequests = 0;
    std::function<bool(int)> m_gate;
    std::shared_ptr<const QVTradeModel> m_model;
    QList<QVAccountBalanceModel> m_rows;
    std::unique_ptr<QVTradeDataRequest> m_dataRequest;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};
