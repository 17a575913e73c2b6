/*
 * Switches one container between two alert pages and wires both pages' blocks to a single list
 * service. A tab click or an entry point sets the segment and then runs segmentCtrAction, which
 * swaps the page in, refills it and requests the list again. The answer comes back through
 * listDidArrive, which refills whichever page is selected. Changes are observed from the moment
 * the widget is shown until it is hidden or destroyed.
 */
#include "analysis/alerts/QVStockEarlyWarningVC.h"

#include "analysis/alerts/QVStockMyWarningNew.h"
#include "core/base/QVLocalized.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWinSegmentTop = 8;
constexpr int kWinSegmentHeight = 24;
// 8 + 24 + 4 = 36: the pages start 4 pixels below the tab buttons.
constexpr int kWinContainerTop = kWinSegmentTop + kWinSegmentHeight + 4;

} // namespace

QVStockEarlyWarningVC::QVStockEarlyWarningVC(QWidget* parent)
    : QWidget(parent), m_service(std::make_unique<QVStockWarningListService>())
{
    // The blocks hold a QPointer instead of this, so one that runs after the widget is gone does
    // nothing.
    QPointer<QVStockEarlyWarningVC> self(this);
    m_service->listDidArrive = [self] {
        if (self)
            self->listDidArrive();
    };
    m_service->changeAccepted = [self](int type) {
        if (self)
            self->changeAccepted(type);
    };

    m_segmentCtr = new QButtonGroup(this);
    m_segmentCtr->setExclusive(true);
    const char* titles[] = {"预警设置", "所有预警"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QVLocalizedString(titles[i]), this);
        b->setCheckable(true);
        b->setFixedSize(kSegmentWidth, kWinSegmentHeight);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #CFCFCF; background: white; color: #333333; }"
            "QPushButton:checked { background: #008CFF; color: white; border-color: #008CFF; }"));
        m_segmentCtr->addButton(b, i);
    }
    m_segmentCtr->button(0)->setChecked(true);
    // idClicked comes from clicks, not from setChecked. Code that selects a tab through
    // selectSegment must therefore call segmentCtrAction itself, as both entry points do.
    connect(m_segmentCtr, &QButtonGroup::idClicked, this, [this](int id) {
        m_selectedSegment = id;
        segmentCtrAction();
    });
    m_myWarningBgView = new QWidget(this);
    auto* layout = new QVBoxLayout(m_myWarningBgView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    resize(520, 480);
    // This first call already makes both pages, because it asks for the selected one and the other
    // one.
    resetContainView();
}

QVStockEarlyWarningVC::~QVStockEarlyWarningVC()
{
    m_service->stopObservingWarningChanges();
}

QPushButton* QVStockEarlyWarningVC::segmentButton(int index) const
{
    return qobject_cast<QPushButton*>(m_segmentCtr->button(index));
}

void QVStockEarlyWarningVC::setPageHooks(const QVStockWarningSettingNew::Hooks& hooks)
{
    // Hooks are kept for a page made later, which settingVcNew fills from m_pageHooks; a page that
    // already exists gets them at once.
    m_pageHooks = hooks;
    if (m_settingVcNew)
        m_settingVcNew->hooks() = hooks;
}

QVStockWarningSettingNew* QVStockEarlyWarningVC::settingVcNew()
{
    if (!m_settingVcNew) {
        m_settingVcNew = std::make_unique<QVStockWarningSettingNew>(m_myWarningBgView);
        m_settingVcNew->hide();
        m_settingVcNew->hooks() = m_pageHooks;
        QPointer<QVStockEarlyWarningVC> self(this);
        m_settingVcNew->getWarningList = [self](const QVStockItem& stock) {
            return self ? self->m_service->warningsOfStock(stock.securityCode()) : QVStockRemindList();
        };
        m_settingVcNew->reloadWarningListBlock = [self] {
            if (self)
                self->m_service->requestMyWarningList();
        };
        m_settingVcNew->modifyBlock = [self](const QVStockRemindPtr& r) {
            if (self && r)
                self->m_service->reqModifyStockWarning({r});
        };
        m_settingVcNew->deleteBlock = [self](const QVStockRemindPtr& r) {
            if (self && r)
                self->m_service->reqDeleteMywarningList({r});
        };
    }
    return m_settingVcNew.get();
}

QVStockMyWarningNew* QVStockEarlyWarningVC::myWarningNew()
{
    if (!m_myWarningNew) {
        m_myWarningNew = std::make_unique<QVStockMyWarningNew>(m_myWarningBgView);
        m_myWarningNew->hide();
        QPointer<QVStockEarlyWarningVC> self(this);
        m_myWarningNew->getWarningList = [self]() -> const QVStockRemindList& {
            // The block returns a reference, so the case without a window needs a list that
            // outlives the call.
            static const QVStockRemindList none;
            return self ? self->m_service->allWarningArr() : none;
        };
        m_myWarningNew->editBlock = [self](const QVStockRemindPtr& r) {
            if (!self || !r)
                return;
            // The order matters: this switches to the set-alert tab and loads the alert's security
            // first, and only then is the page put into its edit state for the record.
            self->setStockWarningRequest(QVStockItem::itemWithCode(QString::fromStdString(r->stockcode()),
                                                                   QString::fromStdString(r->stockname()),
                                                                   QString::fromStdString(r->datatype())));
            QVStockWarningSettingNew* page = self->settingVcNew();
            // The tab switch has just requested the list. With the flag cleared, its arrival does
            // not make listDidArrive call updateEditState on the alert opened here.
            page->setShouldUpdateEditState(false);
            page->enterEditState(r);
        };
        m_myWarningNew->modifyBlock = [self](const QVStockRemindPtr& r) {
            if (self && r)
                self->m_service->reqModifyStockWarning({r});
        };
        m_myWarningNew->deleteBlock = [self](const QVStockRemindPtr& r) {
            if (self && r)
                self->m_service->reqDeleteMywarningList({r});
        };
        m_myWarningNew->deleteStockAll = [self](const QVStockRemindList& records) {
            if (self)
                self->m_service->reqDeleteMywarningList(records);
        };
    }
    return m_myWarningNew.get();
}

void QVStockEarlyWarningVC::setStockWarningRequest(const std::optional<QVStockItem>& stock)
{
    // m_item has to be set before segmentCtrAction, which passes it to the page's request again.
    // It is cleared at the end, so a later click on the first tab requests with no security.
    m_item = stock;
    settingVcNew()->request(stock);
    selectSegment(0);
    segmentCtrAction();
    m_item.reset();
}

void QVStockEarlyWarningVC::myWarningListRequest(const std::optional<QVStockItem>& stock)
{
    // Since the security stays in m_item, a click on the set-alert tab afterwards opens that page
    // for it.
    m_item = stock; // kept until the next entry
    selectSegment(1);
    segmentCtrAction();
}

void QVStockEarlyWarningVC::selectSegment(int index)
{
    // Any index other than 0 selects the second tab, so button() below is asked only for an id
    // that exists.
    m_selectedSegment = index == 0 ? 0 : 1;
    m_segmentCtr->button(m_selectedSegment)->setChecked(true);
}

void QVStockEarlyWarningVC::segmentCtrAction()
{
    resetContainView();
    // The page is put in the container before it gets its request; the all-alerts page needs none,
    // as it shows the whole list.
    if (m_selectedSegment == 0)
        settingVcNew()->request(m_item);
    // Every tab switch fetches the whole list again.
    m_service->requestMyWarningList();
}

void QVStockEarlyWarningVC::resetContainView()
{
    // The casts give both branches one common type, as the two pages are different widget classes.
    QWidget* selected = m_selectedSegment == 0 ? static_cast<QWidget*>(settingVcNew()) : myWarningNew();
    QWidget* other = m_selectedSegment == 0 ? static_cast<QWidget*>(myWarningNew()) : settingVcNew();
    auto* layout = static_cast<QVBoxLayout*>(m_myWarningBgView->layout());
    // The layout holds one page at a time. The other page leaves it and is hidden, and the
    // selected one is added only if it is not there yet, so calling this twice for the same tab
    // adds nothing twice.
    layout->removeWidget(other);
    other->hide();
    if (layout->indexOf(selected) < 0)
        layout->addWidget(selected);
    selected->show();
    reloadData();
}

void QVStockEarlyWarningVC::reloadData()
{
    if (m_selectedSegment == 0)
        settingVcNew()->reloadWarningListDatas();
    else
        myWarningNew()->reloadWarningListDatas();
}

void QVStockEarlyWarningVC::listDidArrive()
{
    reloadData();
    // The edit state is brought up to date once per raised flag, after reloadData has given the
    // page the new list. The flag goes down before the call, so later arrivals leave the edit
    // state alone.
    if (m_selectedSegment == 0 && m_settingVcNew && m_settingVcNew->shouldUpdateEditState()) {
        m_settingVcNew->setShouldUpdateEditState(false);
        m_settingVcNew->updateEditState();
    }
}

void QVStockEarlyWarningVC::changeAccepted(int)
{
    // The all-alerts page has already changed its rows; only the set-alert tab fetches again.
    if (m_selectedSegment != 0)
        return;
    m_service->requestMyWarningList();
    settingVcNew()->updateEditState();
}

void QVStockEarlyWarningVC::showEvent(QShowEvent* event)
{
    // Showing starts with a new request because changes are not observed while the widget is
    // hidden.
    QWidget::showEvent(event);
    m_service->requestMyWarningList();
    m_service->observeWarningChanges();
}

void QVStockEarlyWarningVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_service->stopObservingWarningChanges();
}

void QVStockEarlyWarningVC::layoutParts()
{
    // Centres the pair of buttons: at a width of 520, left is (520 - 240) / 2 = 140, so they start
    // at 140 and 260. The container takes the rest, never with a negative height.
    const int left = (width() - 2 * kSegmentWidth) / 2;
    for (int i = 0; i < 2; ++i)
        m_segmentCtr->button(i)->move(left + i * kSegmentWidth, kWinSegmentTop);
    m_myWarningBgView->setGeometry(0, kWinContainerTop, width(), std::max(0, height() - kWinContainerTop));
}

void QVStockEarlyWarningVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVStockEarlyWarningVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(249, 249, 249)); // white level 0.976
}
