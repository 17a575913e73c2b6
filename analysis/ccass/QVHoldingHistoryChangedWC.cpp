/*
 * Keeps two parallel lists, one of (security, participant) models and one of their pages, where
 * index k in both matches tab k of the tab bar. A request for a pair either selects its existing
 * tab or appends model, tab and page in turn. Selection comes back through the tab bar's delegate
 * call and ends in showPage, which swaps the visible page and loads its data. Closing a tab
 * shortens both lists before the next selection is made and parks the page in a small cache
 * instead of deleting it at once.
 */
#include "analysis/ccass/QVHoldingHistoryChangedWC.h"

#include "analysis/ccass/QVHoldingHistoryChangedVc.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Queued, so that the call that refused the pair returns first.
void runRefusedPairAlert(const QString& message, const QString& informText)
{
    // The texts are captured by value because the lambda runs after the caller's strings may be
    // gone. exec() blocks in its own event loop, and the box is destroyed when the lambda returns.
    QTimer::singleShot(0, qApp, [message, informText] {
        std::unique_ptr<QMessageBox> alert = QVHoldingHistoryChangedWC::makeRefusedPairAlert(message, informText);
        alert->raise();
        alert->exec();
    });
}

} // namespace

std::unique_ptr<QMessageBox> QVHoldingHistoryChangedWC::makeRefusedPairAlert(const QString& message,
                                                                           const QString& informText)
{
    std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(message, informText);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2"));
    if (!icon.isNull())
        alert->setIconPixmap(icon.pixmap(48, 48));
    QPushButton* ok = alert->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    ok->setShortcut(QKeySequence(Qt::Key_Return));
    alert->setDefaultButton(ok);
    alert->setWindowTitle(QVLocalizedString("提示"));
    // A message box sizes itself to its texts and ignores resize(): a fixed spacer across its grid
    // holds it at the alert's size, so the informative line is not broken.
    if (auto* grid = qobject_cast<QGridLayout*>(alert->layout())) {
        // The spacer takes the alert's size less the layout's margins: with margins of 10 left and
        // right, 330 leaves 310. It spans the rows and columns that already exist, so it adds
        // none.
        const QMargins m = grid->contentsMargins();
        grid->addItem(new QSpacerItem(kAlertWidth - m.left() - m.right(), kAlertHeight - m.top() - m.bottom(),
                                      QSizePolicy::Fixed, QSizePolicy::Fixed),
                      0, 0, grid->rowCount(), grid->columnCount());
    }
    alert->resize(kAlertWidth, kAlertHeight);
    return alert;
}

QVHoldingHistoryChangedWC::QVHoldingHistoryChangedWC(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVHoldingHistoryChangedWC"));
    m_alert = runRefusedPairAlert;
    m_pageFactory = [](QWidget* p) { return new QVHoldingHistoryChangedVc(p); };
    setupUI();
    // setupUI selects index 0 on a tab bar that has no tabs yet. The index is put back to -1
    // afterwards, so that the first real tab 0 does not count as already selected.
    m_selectIndex = -1;
}

// The guarded pointers own nothing. The views are children of the window, and pages are created
// with the content view as parent, so Qt deletes them along with it.
QVHoldingHistoryChangedWC::~QVHoldingHistoryChangedWC() = default;

void QVHoldingHistoryChangedWC::setupUI()
{
    setWindowTitle(QVLocalizedString("经纪商持股详情"));
    resize(1000, 720);
    m_topBgView = new QVBaseView(this);
    m_topBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_nor")));
    m_contentView = new QVBaseView(this);
    m_contentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));

    QVTradeTabView::Colors colors;
    colors.defBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_nor"));
    colors.selectBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down"));
    colors.hovBg = qv::ThemeColor::named(QStringLiteral("kTheme_grid_over"));
    colors.txt = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    colors.hovTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    colors.selectTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    m_topMenuVc = new QVTradeTabView({}, true, colors, font, 0, false, false, this, m_topBgView);
    m_topMenuVc->setSelectIndex(0);
    m_topMenuVc->setCanRename(false);
    m_topMenuVc->setStripHeight(kTabBarHeight);
}

void QVHoldingHistoryChangedWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_topBgView->setGeometry(0, 0, width(), kTabBarHeight);
    m_topMenuVc->setGeometry(0, 0, width(), kTabBarHeight);
    // At a height of 720 the pages get 694; below the bar's 26 the height is held at 0 instead of
    // going negative. Hidden pages are not resized here, as showPage sets their geometry when they
    // come up.
    m_contentView->setGeometry(0, kTabBarHeight, width(), std::max(0, height() - kTabBarHeight));
    if (m_shownPage)
        m_shownPage->setGeometry(m_contentView->rect());
}

void QVHoldingHistoryChangedWC::showDataWithModel(const QVHoldingHistoryChangedModel& model)
{
    // The search comes before the limit, so a full window can still bring up a pair it already
    // holds. Selecting the current tab again would stop at the index check in
    // tradeTabViewDidSelectIndex, hence the direct showPage call for the pair on show.
    for (qsizetype i = 0; i < m_changedModelsM.size(); ++i)
        if (m_changedModelsM.at(i).isSamePair(model)) {
            // The pair of the tab on show (the window opened again on it) loads afresh as well.
            if (int(i) == m_selectIndex && m_shownPage == m_changedVcM.value(i))
                showPage(int(i));
            else
                m_topMenuVc->selectTabCard(int(i));
            return;
        }
    if (m_changedModelsM.size() >= kMaxTabs) {
        if (m_alert)
            m_alert(QVLocalizedString("最多支持5个标签页"), QVLocalizedString("请关闭部分再新建标签页"));
        return;
    }
    // The model goes in first, because configHistoryChangeWithModel takes the new tab's index from
    // the list's size.
    m_changedModelsM.append(model);
    configHistoryChangeWithModel(model);
}

void QVHoldingHistoryChangedWC::configHistoryChangeWithModel(const QVHoldingHistoryChangedModel& model)
{
    const int n = int(m_changedModelsM.size());
    // Should adding the tab already report a selection, the handler ignores it, since the page
    // list is still one short: for a third tab, index 2 meets a size of 2. The explicit selection
    // below, made once the page is in, shows it.
    m_topMenuVc->addDesignatedTabCard(n - 1, model.tabTitle());
    QVHoldingHistoryChangedVc* page = m_pageFactory(m_contentView);
    page->hide();
    m_changedVcM.append(page);
    m_topMenuVc->selectTabCard(n - 1);
}

void QVHoldingHistoryChangedWC::tradeTabViewDidSelectIndex(QVTradeTabView*, int k)
{
    if (m_changedVcM.isEmpty() || m_changedModelsM.isEmpty())
        return;
    // -1 means that no tab is selected: the page is hidden but kept in its list, and a later
    // selection shows it again.
    if (k == -1) {
        if (m_shownPage)
            m_shownPage->hide();
        m_shownPage = nullptr;
        m_selectIndex = -1;
        return;
    }
    if (k < 0 || k >= m_changedVcM.size() || k >= m_changedModelsM.size())
        return;
    // After a removal the same index can stand for another page. Closing tab 1 of three moves the
    // third to index 1, and m_isRemoving lets that selection through.
    if (!m_isRemoving && k == m_selectIndex)
        return;
    showPage(k);
}

void QVHoldingHistoryChangedWC::showPage(int k)
{
    QVHoldingHistoryChangedVc* page = m_changedVcM.at(k);
    if (m_shownPage && m_shownPage != page)
        m_shownPage->hide();
    m_shownPage = page;
    if (page) {
        // The page may have been hidden while the window was resized, so it takes the current size
        // before it is shown.
        page->setGeometry(m_contentView->rect());
        page->show();
        page->raise();
        const QVHoldingHistoryChangedModel& model = m_changedModelsM.at(k);
        page->refreshWith(model.stockItem(), model.participant());
    }
    m_selectIndex = k;
    m_isRemoving = false;
}

bool QVHoldingHistoryChangedWC::removeTabView(QVTradeTabView* view, const QStringList&, int selected, int removed)
{
    if (removed < 0 || removed >= m_changedModelsM.size() || removed >= m_changedVcM.size())
        return false;
    m_isRemoving = true;
    m_tmpCache.append(m_changedVcM.at(removed));
    // The cache grows to three pages; the fourth closed page pushes out the oldest three and stays
    // alone. An entry may already be null, and deleteLater lets any running event of the page
    // finish first.
    if (m_tmpCache.size() >= 4) {
        for (int i = 0; i < 3; ++i) {
            QPointer<QVHoldingHistoryChangedVc> gone = m_tmpCache.takeFirst();
            if (gone && gone != m_shownPage)
                gone->deleteLater();
        }
    }
    m_changedModelsM.removeAt(removed);
    m_changedVcM.removeAt(removed);
    if (m_changedModelsM.isEmpty())
        close();
    // The lists are already shortened here, so the index is checked against the remaining tabs.
    // With the last tab gone the handler returns early and m_isRemoving stays set, which lets the
    // next first tab through although m_selectIndex may still be 0.
    if (view)
        view->selectTabCard(selected);
    return true;
}

void QVHoldingHistoryChangedWC::threeSecondEvent()
{
    // A closed window keeps its tabs for the next opening but asks nothing meanwhile.
    if (!isVisible())
        return;
    // The upper bound matters after the last tab has closed, when m_selectIndex can still be 0
    // over an empty list.
    if (m_selectIndex >= 0 && m_selectIndex < m_changedVcM.size())
        if (QVHoldingHistoryChangedVc* page = m_changedVcM.at(m_selectIndex))
            page->threeSecondEvent();
}
