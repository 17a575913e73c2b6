#pragma once

#include "trade/model/accounts/QVAccountInfoViewModel.h"

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

// The account summary column of the fast trade window for one market (Hong Kong, A-shares, US,
// futures): one row per figure of its account view model, net assets first, the title on the left
// and the value on the right; "******" for every value while the market's trading account is
// locked. The fast trade content owns it; main thread only.
class QVFastDealAccountView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    // The vertical line between the titles and the values.
    static constexpr int kTitleWidth = 115;
    static inline const QString kMasked = QStringLiteral("******");

    explicit QVFastDealAccountView(int tradeType, QWidget* parent = nullptr);
    ~QVFastDealAccountView() override;

    int tradeType() const { return m_tradeType; }
    bool isMargin() const { return m_viewModel->isMargin(); }
    // The figures behind the rows.
    QVAccountInfoViewModel& viewModel() const { return *m_viewModel; }

    // The rows as last built (title, value, kind, colour).
    const QList<QVAccountBalanceModel>& rows() const { return m_viewModel->dataArray(); }
    // The last holdings answer of this market (null before the first one).
    const QVTradeModel* tradeModel() const { return m_viewModel->tradeModel().get(); }
    // How many holdings requests this view sent (tests).
    int holdingsRequests() const { return m_holdingsRequests; }
    // The scroller around the rows (a margin account has more rows than the window is high).
    QScrollArea* scrollArea() const { return m_scroll; }
    // Draws the rows into a canvas of the given width (the scroller's content).
    void paintRows(QPainter& painter, int width, int height) const;

    // The periodic refresh (the window's 3-second tick): the figures when they may be shown, else
    // the placeholders.
    void refreshData() { m_viewModel->refreshData(); }
    // Asks for the figures now (force: past the holdings service's normal throttle).
    void requestDataAction(bool force) { m_viewModel->requestDataAction(force); }
    // Rebuilds the rows from the last answer (or the placeholders).
    void reloadData() { m_viewModel->reloadData(); }

    // Whether account data of the market may be shown (the rule book's test unless set).
    void setGate(std::function<bool(int tradeType)> gate);

signals:
    // New rows were built.
    void rowsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rowsBuilt();

    int m_tradeType;
    int m_holdingsRequests = 0;
    std::unique_ptr<QVAccountInfoViewModel> m_viewModel;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};
