/*
 * Builds four lists as child widgets, stacks them by computed frames and passes refreshes and skin
 * changes on to each. The upper two report back: a selection goes out through the select block, an
 * answer brings a new layout, and a jump is forwarded to the outer delegate. The layout depends on
 * the recent list's row count, so it runs on answers as well as on resizes.
 */
#include "analysis/ipo/QVSubscribeNewStockVC.h"

#include "analysis/ipo/QVNewStockInformationVC.h"
#include "analysis/ipo/QVNewStockSituationVC.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubsmissionCompanyVC.h"
#include "analysis/model/ipo/QVIpoPageLayout.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVTableGrid.h"

#include <QPointer>

#include <algorithm>

QVSubscribeNewStockVC::QVSubscribeNewStockVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVSubscribeNewStockVC"));
    // A widget not yet shown gets its resize event later, so _layoutUI, which uses all four lists
    // unchecked, does not run before they exist.
    resize(200, 200);
    m_recent = new QVRecentNewStockesVC(this);
    m_situation = new QVNewStockSituationVC(this);
    m_filed = new QVSubsmissionCompanyVC(this);
    m_news = new QVNewStockInformationVC(this);

    // The callbacks do nothing once the tab is gone. The select block is read when a row is
    // reported, so it may be set or replaced after construction.
    const QPointer<QVSubscribeNewStockVC> self(this);
    auto select = [self](const QVStockItem& item) {
        if (self && self->m_selectBlock)
            self->m_selectBlock(item);
    };
    auto relayout = [self] {
        if (self)
            self->_layoutUI();
    };
    m_recent->setSelectBlock(select);
    m_recent->setDataReqCallback(relayout);
    m_recent->setDelegate(this);
    m_situation->setSelectBlock(select);
    m_situation->setDataReqCallback(relayout);
    m_situation->setDelegate(this);
}

QVSubscribeNewStockVC::~QVSubscribeNewStockVC() = default;

void QVSubscribeNewStockVC::refreshSubsNewStock(bool refreshAll)
{
    m_recent->refreshListData();
    if (refreshAll)
        m_situation->refreshListData();
    else
        m_situation->bmpRefreshListData();
    m_filed->refreshListData();
    m_news->refreshListData();
}

void QVSubscribeNewStockVC::jumpToNewStockWithStock(const std::optional<QVStockItem>& stock,
                                                    const QList<QVNewStockAnalyzerPreset>& conditionInfoes)
{
    // The delegate is a plain pointer and not owned: it must outlive the tab or be reset to null.
    if (m_delegate)
        m_delegate->jumpToNewStockWithStock(stock, conditionInfoes);
}

void QVSubscribeNewStockVC::applySkin()
{
    m_recent->applySkin();
    m_situation->applySkin();
    m_filed->applySkin();
    m_news->applySkin();
}

void QVSubscribeNewStockVC::_layoutUI()
{
    QVIpoPageLayout::SubscribeFrames f = QVIpoPageLayout::subscribeFrames(size(), int(m_recent->dataArr().size()));
    // Set before the scroll bar check, which compares the content with the viewport width the list
    // has at this size.
    m_recent->setGeometry(f.recent);
    // The recent list holds every row above its bottom border: when its columns are wider than
    // the page, its sideways scroll bar takes a strip below the rows, and the list is given that
    // strip too (the performance list below it gives it up). A list already at its most scrolls.
    if (const QVTableGrid* grid = m_recent->tableGrid(); grid && f.recentHeight < f.bottomHeight) {
        const auto* bar = qobject_cast<const QVScroller*>(grid->horizontalScrollBar());
        if (bar && bar->scrollerStyle() == QVScroller::Legacy && !bar->isZeroThickness()
            && grid->contentSize().width() > grid->viewport()->width()) {
            const int rows = QVIpoPageLayout::kGridRowHeight * int(m_recent->dataArr().size()) + 47;
            // With rows and bar needing 215, a recentHeight of 200 and a bottomHeight of 300, the
            // strip is 15; with a bottomHeight of 210 it is 10. The outer condition keeps the
            // upper bound above 0, as std::clamp requires.
            const int strip = std::clamp(rows + QVScroller::kThickness - f.recentHeight, 0, f.bottomHeight - f.recentHeight);
            f.recent.setHeight(f.recent.height() + strip);
            // Moving the top leaves the bottom edge in place, so the lists below do not shift.
            f.performance.setTop(f.performance.top() + strip);
            m_recent->setGeometry(f.recent);
        }
    }
    m_situation->setGeometry(f.performance);
    m_filed->setGeometry(f.filed);
    m_news->setGeometry(f.news);
}

void QVSubscribeNewStockVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layoutUI();
}
