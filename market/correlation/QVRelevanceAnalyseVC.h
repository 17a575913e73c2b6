#pragma once

#include "market/correlation/QVRelevanceChartVC.h"
#include "market/correlation/QVRelevanceGridVC.h"
#include "ui/controls/QVSegmentView.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QLabel;
class QToolButton;

// The correlation card of the panel workspace: title bar, four period tabs, the correlation
// matrix and, under a foldable "相关走势图" bar, the pair chart of the selected cell. It keeps its
// state (the matrix's securities and the selected pair) in its preference dictionary, the card's
// entry of the workspace layout, and hands the dictionary to the canvas after every edit. The
// canvas owns the card and refreshes it on its 3-second tick (only missing data is asked again).
class QVRelevanceAnalyseVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 30;
    static constexpr int kTabHeight = 36;
    static constexpr int kChartTitleHeight = 30;
    static constexpr int kFoldDistance = 209;
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    QVRelevanceAnalyseVC(const QVariantMap& preference, QWidget* parent = nullptr);
    ~QVRelevanceAnalyseVC() override;

    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    const QVariantMap& dicPreference() const { return m_dicPreference; }
    // The card's own three keys for the layout entry, an absent one as null (so the entry loses
    // it). Only these go back: the canvas keeps the frame keys itself, and the copies of them in
    // the dictionary date from the card's creation.
    QJsonObject layoutKeys() const;
    void setRelevanceGridEditBlock(std::function<void(QVRelevanceAnalyseVC*)> block)
    {
        m_relevanceGridEditBlock = std::move(block);
    }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    void autoRefresh(bool onlyMissing);

    const QVRelevanceGridVC::EntityList& stockArr() const { return m_relevanceGrid->stockArr(); }
    std::optional<QString> selectedRowStockCode() const { return m_relevanceGrid->selRowStockCode(); }
    std::optional<QString> selectedColStockCode() const { return m_relevanceGrid->selColStockCode(); }

    QVRelevanceGridVC* relevanceGrid() const { return m_relevanceGrid; }
    QVRelevanceChartVC* relevanceChartVc() const { return m_relevanceChartVc; }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QWidget* btmBgView() const { return m_btmBgView; }
    QToolButton* btnExpand() const { return m_btnExpand; }
    QToolButton* btnClose() const { return m_btnClose; }
    bool expended() const { return m_expended; }
    // The bottom area's distance below the card's bottom edge (0 expanded, 209 folded).
    int chartBtmGap() const { return m_expended ? 0 : kFoldDistance; }

    void expandAction();
    void closeAction();
    void reloadRelevanceGrid();
    static int daysCountInTab(int index) { return QVRelevanceMatrixModel::daysCountInTab(index); }
    // The copy description: {"control": [class, stock, 0, 0, 0, the card's own keys]}.
    QVariantMap copyDescription() const;

    // QVSegmentViewDelegate
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initialPreferenceData();
    void storePreference();
    void initTabMenu();
    void resetExpendState();
    void layoutCard();

    QVariantMap m_dicPreference;
    std::function<void(QVRelevanceAnalyseVC*)> m_relevanceGridEditBlock;
    QString m_identifier;
    bool m_loaded = false;
    bool m_expended = true;
    QVRelevanceGridVC* m_relevanceGrid = nullptr;
    QVRelevanceChartVC* m_relevanceChartVc = nullptr;
    QVSegmentView* m_tabMenu = nullptr;
    DrawViewBgColor* m_topTitleBgView = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblSubTitle = nullptr;
    QToolButton* m_btnClose = nullptr;
    QWidget* m_tabBgView = nullptr;
    QWidget* m_btmBgView = nullptr;
    DrawViewBgColor* m_btmTitleBgView = nullptr;
    QLabel* m_lblChartTitle = nullptr;
    QToolButton* m_btnExpand = nullptr;
};
