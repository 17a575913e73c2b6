#pragma once

#include "data/security/QVStockItem.h"
#include "indicator/settings/QVTechIdxTipsVC.h"
#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HoverButton;
class KLineChartRecordEntity;
class QLabel;
class QMenu;
class QPushButton;
class QVStockSuperimposeTipsVC;
class QVTechIdxOverlayBar;

// What the overlay bar tells its host (the chart module); every method is optional.
class TechIdxOverlayBarDelegate {
public:
    virtual ~TechIdxOverlayBarDelegate() = default;
    virtual void techIdxBarCloseSuperimposeStock(QVTechIdxOverlayBar* bar, const QVStockItem& stock)
    {
        Q_UNUSED(bar); Q_UNUSED(stock);
    }
    // The user changed the main-indicator list (the bar's new list).
    virtual void techIdxBarSelMainTypes(QVTechIdxOverlayBar* bar, const QList<qint64>& types)
    {
        Q_UNUSED(bar); Q_UNUSED(types);
    }
    virtual void techIdxBarForTypeIsReveal(QVTechIdxOverlayBar* bar, qint64 type, bool reveal)
    {
        Q_UNUSED(bar); Q_UNUSED(type); Q_UNUSED(reveal);
    }
    virtual void techIdxBarDidClickConfig(QVTechIdxOverlayBar* bar, qint64 type) { Q_UNUSED(bar); Q_UNUSED(type); }
};

// The small panel over the K-line's top-left corner: from top to bottom the superimposed-stock
// row (only while the price axis shows percentages), one QVTechIdxTipsVC per main-chart indicator
// drawn (or the single "指标" row when none is), and the fold button that folds two or more rows
// into the first (its state kept per account under "kTechIdxOverlayFoldState"). Rows 20 high.
// The host (the chart module) owns it as a child of the chart, sets its width and top-left point
// and calls layoutTechIdxOverlayBar; the bar sets its own height.
class QVTechIdxOverlayBar : public QWidget, public TechIdxTipsVcDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static inline const QString kFoldStateKey = QStringLiteral("kTechIdxOverlayFoldState");

    explicit QVTechIdxOverlayBar(QWidget* parent = nullptr);
    ~QVTechIdxOverlayBar() override;

    TechIdxOverlayBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TechIdxOverlayBarDelegate* delegate) { m_delegate = delegate; }
    // The main types the host offers in the menus (then -1); unset: the full main list.
    void setGetAllTechTypes(std::function<QList<qint64>()> block) { m_getAllTechTypes = std::move(block); }
    qint64 chartViewType() const { return m_chartViewType; }
    void setChartViewType(qint64 type) { m_chartViewType = type; }
    QPoint pLeftTop() const { return m_pLeftTop; }
    void setPLeftTop(const QPoint& point) { m_pLeftTop = point; }
    bool isFold() const { return m_isFold; }
    bool isKlinePercentScale() const { return m_isKlinePercentScale; }
    void setIsKlinePercentScale(bool percent);

    const QList<qint64>& arrTechIdxTypes() const { return m_arrTechIdxTypes; }
    // Replaces the list; lays out (and with `trigger` tells the delegate) only when the types differ.
    void selectTechTypes(const QList<qint64>& types, bool trigger);
    const QList<QVStockItem>& arrSuperimposeItems() const { return m_arrSuperimposeItems; }
    void setArrSuperimposeItems(const QList<QVStockItem>& items);
    void updateValue(const std::shared_ptr<KLineChartRecordEntity>& record);
    void layoutTechIdxOverlayBar();
    QColor superimposeColorWithIndex(int index);
    QVTechIdxTipsVC* techIdxTipsForType(qint64 type);

    const QList<QVTechIdxTipsVC*>& arrTechIdxTipsVC() const { return m_arrTechIdxTipsVC; }
    QWidget* stockOverlayBgView() const { return m_stockOverlayBgView; }
    QWidget* techIdxEmptyView() const { return m_techIdxEmptyView; }
    HoverButton* btnTechNam() const { return m_btnTechNam; }
    QPushButton* btnFold() const { return m_btnFold; }
    QMenu* techTypeMenu();
    // Width and visibility of the stock tips, by index.
    QList<QRect> superimposeTipFrames() const;
    QList<QWidget*> superimposeTipViews() const;
    QColor bgColor() const { return m_bgColor; }
    QColor toolBarBgColor() const { return m_toolBarBgColor; }

    void btnTechNamAction();
    void menuItemClick(qint64 type);
    void btnFoldAction(bool expanded);

    // The rows' questions and reports.
    std::optional<QList<qint64>> techIdxTipsGetAllTypes(QVTechIdxTipsVC* tips) override;
    QList<qint64> techIdxTipsGetSelTechTypes(QVTechIdxTipsVC* tips) override;
    void techIdxTipsForTypeIsReveal(QVTechIdxTipsVC* tips, qint64 type, bool reveal) override;
    void techIdxTipsDidClickConfig(QVTechIdxTipsVC* tips, qint64 type) override;
    void techIdxTipsDidClose(QVTechIdxTipsVC* tips, qint64 type) override;
    void techIdxTipsDidReplaceWithType(QVTechIdxTipsVC* tips, qint64 oldType, qint64 newType) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrTechIdxTypeDidChanged(bool trigger);
    void updateSuperimposeLayout();
    void resetFoldImage();
    void closeSuperimposeStock(const QVStockItem& stock);
    static void setRowBackground(QWidget* row, const QColor& colour);

    QSize m_currentSize{-1, -1};
    QColor m_bgColor;
    QColor m_toolBarBgColor;
    std::optional<QColor> m_klineDjColors[3];
    std::optional<QColor> m_fsDjColors[3];
    bool m_isKlinePercentScale = false;
    bool m_isFold = false;
    std::function<QList<qint64>()> m_getAllTechTypes;
    qint64 m_chartViewType = 0;
    QList<QVStockItem> m_arrSuperimposeItems;
    QList<qint64> m_arrTechIdxTypes;
    qv::WeakDelegate<TechIdxOverlayBarDelegate> m_delegate;
    QWidget* m_stockOverlayBgView = nullptr;
    QList<QVStockSuperimposeTipsVC*> m_arrSuperimposeTipsViews;
    QWidget* m_techIdxEmptyView = nullptr;
    HoverButton* m_btnTechNam = nullptr;
    QPointer<QMenu> m_techTypeMenu;
    QList<QVTechIdxTipsVC*> m_arrTechIdxTipsVC;
    QPushButton* m_btnFold = nullptr;
    std::shared_ptr<KLineChartRecordEntity> m_currentRecord;
    QPoint m_pLeftTop;
};
