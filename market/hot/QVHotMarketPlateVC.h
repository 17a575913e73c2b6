#pragma once

#include "market/hot/QVHotMarketPlateSubView.h"
#include "market/hot/QVHotMarketTabView.h"
#include "market/model/QVHotBoardModel.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <memory>

class QVBaseView;
class QVButton;

// The hot-boards panel of the dashboards: tabs "行业" and "概念" and a more button over six
// tiles of the market's leading boards (three columns, two rows). A tile opens the board's
// constituents on the market page, the more button the page's whole board list sorted by change.
class QVHotMarketPlateVC : public QWidget, public QVHotMarketTabViewDelegate, public QVHotMarketPlateSubViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;

    explicit QVHotMarketPlateVC(qint64 marketType, QWidget* parent = nullptr);
    ~QVHotMarketPlateVC() override;

    qint64 marketType() const { return m_requests->marketType(); }
    int curentIndex() const { return m_requests->curentIndex(); }
    QVHotBoardRequests& requests() const { return *m_requests; }
    void setRequestSender(QVHotBoardRequests::RequestSender sender) { m_requests->setRequestSender(std::move(sender)); }

    // Builds the panel and sends the first request; done when first shown unless done before.
    void viewDidLoad();
    void refreshHotMarketBlockData(bool force = false) { m_requests->refreshHotMarketBlockData(force); }
    bool isEmptyTable() const { return m_requests->isEmptyTable(); }

    const QList<QVHotMarketPlateSubView*>& subPlateArrM() const { return m_tiles; }
    QVHotMarketTabView* tabView() const { return m_tabView; }
    QVButton* moreBtn() const { return m_moreBtn; }
    QWidget* bottomView() const { return m_bottomView; }
    void moreBtnClick();
    // The more button's visibility on a Hong Kong panel follows the real-time right.
    void updateMoreButton();

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void hotMarketPlateSubVcDidSelectedItem(QVHotMarketPlateSubView* tile, const QVStockItem& item) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateUI();
    void configTiles(const QVHotBoardRequests::Boards& boards);

    std::unique_ptr<QVHotBoardRequests> m_requests;
    bool m_loaded = false;
    QSize m_currentSize;
    QVBaseView* m_topView = nullptr;
    QWidget* m_bottomView = nullptr;
    QVBaseView* m_marginLineView = nullptr;
    QVBaseView* m_halfHorizontalLine = nullptr;
    QVHotMarketTabView* m_tabView = nullptr;
    QVButton* m_moreBtn = nullptr;
    QList<QVHotMarketPlateSubView*> m_tiles;
};
