#include "strategy/centre/QVMyStrategyVC.h"

#include "core/base/QVLocalized.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/centre/QVMyStrategyCell.h"
#include "strategy/centre/QVMyStrategyTableRowView.h"
#include "strategy/model/QVStrategyShareInfo.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QApplication>
#include <QDate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMyStrategy, "qv.strategy.myplans")

namespace {

constexpr int kRightTopHeight = 36;

QString myPlansCountText(const QString& format, qint64 count)
{
    QString text = QVLocalizedString(format);
    text.replace(QStringLiteral("%ld"), QString::number(count));
    text.replace(QStringLiteral("%zd"), QString::number(count));
    return text;
}

} // namespace

QVMyStrategyVC::QVMyStrategyVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMyStrategyVC"));
    m_reqHandler = std::make_unique<QVStrategyReqHandler>();
    m_reqHandler->setDelegate(this);
    m_tableSelTimer = new qv::DelayTimer(this);
    m_tableSelTimer->setCallback([this] { previewSelected(); });
    m_scrollEndTimer = new qv::DelayTimer(this);
    m_scrollEndTimer->setCallback([this] { listScrollDidEnd(); });
    setupUI();
    requestMyStrategyListData();
}

QVMyStrategyVC::~QVMyStrategyVC()
{
    m_reqHandler->setDelegate(nullptr);
}

void QVMyStrategyVC::setupUI()
{
    const qv::ThemeColor bg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    auto* left = new QVBaseView(this);
    left->setBackgroundColor(bg);
    m_leftView = left;
    m_scroll = new QScrollArea(m_leftView);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listContent = new QVBaseView;
    static_cast<QVBaseView*>(m_listContent)->setBackgroundColor(bg);
    m_listContent->setAcceptDrops(true);
    m_listContent->installEventFilter(this);
    m_scroll->setWidget(m_listContent);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_scrollEndTimer->start(200); });

    m_midVerLineView = new QVBaseView(this);
    m_midVerLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_rightTopView = new QVBaseView(this);
    m_rightTopView->setBackgroundColor(bg);
    m_countLabel = new QVLabel(m_rightTopView);
    m_countLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_countLabel->setTextFormat(Qt::RichText);
    m_refreshBtn = new QVButton(QVLocalizedString("刷新"), QPixmap(), true, m_rightTopView);
    m_refreshBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_refreshBtn->addTarget(this, [this](QVButton*) { refreshBtnClick(); });
    m_foldBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"),
                                 QSizeF(52, 18), m_rightTopView);
    m_foldBtn->setState(1);
    m_foldBtn->setNeedHover(true);
    m_foldBtn->setClickBlock([this](QVTipsButton*) { foldBtnClick(); });
    m_rightBottomView = new QVBaseView(this);
    m_rightBottomView->setBackgroundColor(bg);
    auto* hostLayout = new QVBoxLayout(m_rightBottomView);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    m_summaryPage = new QVBaseView(m_rightBottomView);
    static_cast<QVBaseView*>(m_summaryPage)->setBackgroundColor(bg);
    m_summaryLabel = new QLabel(m_summaryPage);
    m_summaryLabel->setWordWrap(true);
    m_summaryLabel->setTextFormat(Qt::PlainText);
    m_summaryLabel->setAlignment(Qt::AlignCenter);
    QPalette pal = m_summaryLabel->palette();
    pal.setColor(QPalette::WindowText, qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")).color());
    m_summaryLabel->setPalette(pal);
    auto* summaryLayout = new QVBoxLayout(m_summaryPage);
    summaryLayout->addWidget(m_summaryLabel);
    m_summaryPage->hide();
}

void QVMyStrategyVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int leftW = m_foldBtn->state() == 1 ? kLeftWidth : 0;
    m_leftView->setGeometry(0, 0, leftW, height());
    m_scroll->setGeometry(m_leftView->rect());
    m_midVerLineView->setGeometry(leftW, 0, 1, height());
    const int rx = leftW + 1, rw = qMax(0, width() - rx);
    m_rightTopView->setGeometry(rx, 0, rw, kRightTopHeight);
    m_foldBtn->setGeometry(8, 8, 20, 20);
    m_countLabel->setGeometry(36, 0, qMax(0, rw - 120), kRightTopHeight);
    m_refreshBtn->setGeometry(rw - 70, 8, 60, 20);
    m_rightBottomView->setGeometry(rx, kRightTopHeight, rw, qMax(0, height() - kRightTopHeight));
    layoutRows();
}

void QVMyStrategyVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->saveDataWithStrategyType(3, {});
}

void QVMyStrategyVC::foldBtnClick()
{
    if (m_foldBtn->state() == 1) {
        m_foldBtn->setState(0);
        m_foldBtn->setText(QVLocalizedString("展开左侧"));
        m_foldBtn->setImageName(QStringLiteral("QVStock_rightShrink"));
    } else {
        m_foldBtn->setState(1);
        m_foldBtn->setText(QVLocalizedString("收起左侧"));
        m_foldBtn->setImageName(QStringLiteral("QVStock_leftShrink"));
    }
    QResizeEvent ev(size(), size());
    resizeEvent(&ev);
}

// ---------------------------------------------------------------- list

bool QVMyStrategyVC::visible(const QVStrataryMyPlanModel& plan) const
{
    UserModel& user = UserModel::currentUser();
    switch (plan.pickType()) {
    case 6: return user.marketPermission().ASharePermission;
    case 3: return user.marketPermission().displayUSMarket;
    case 8: return user.whiteList().supportUSOption();
    default: return true;
    }
}

void QVMyStrategyVC::requestMyStrategyListDataWithLoadMore(bool loadMore)
{
    if (m_isRequesting)
        return;
    if (!loadMore)
        m_dataOffset = 0;
    m_isRequesting = true;
    m_reqHandler->requestMyStrategyData(m_dataOffset, kPageSize);
}

void QVMyStrategyVC::strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*,
                                                      const std::optional<QList<QVStrataryMyPlanModel>>& plans)
{
    m_isRequesting = false;
    if (!plans || plans->isEmpty())
        return;
    if (m_dataOffset == 0) {
        m_leftDataArrM.clear();
        m_filteredDataMrr.clear();
    }
    m_dataOffset += plans->size();
    for (const auto& plan : *plans)
        (visible(plan) ? m_leftDataArrM : m_filteredDataMrr).append(plan);
    reloadList();
    if (m_selectedRow == -1)
        tableViewSelectionDidChange(0);
}

void QVMyStrategyVC::reloadList()
{
    qDeleteAll(m_rowViews);
    m_rowViews.clear();
    m_cells.clear();
    const int w = qMax(kLeftWidth, m_scroll->viewport()->width());
    for (qint64 row = 0; row < m_leftDataArrM.size(); ++row) {
        auto* rowView = new QVMyStrategyTableRowView(QRect(0, 0, w, kRowHeight + kRowSpacing), m_listContent);
        rowView->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
        rowView->setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
        rowView->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        rowView->setIsSelected(row == m_selectedRow);
        rowView->installEventFilter(this);
        auto* cell = new QVMyStrategyCell(rowView->contentBgView());
        cell->setGeometry(rowView->contentBgView()->rect());
        cell->setPlanModel(m_leftDataArrM[row]);
        cell->setCurrentRow(row);
        cell->setIsSelected(row == m_selectedRow);
        cell->setEditBlock([this](const QVStrataryMyPlanModel& p) { editPlan(p); });
        cell->setCopyBlock([this](const QVStrataryMyPlanModel& p) { copyPlan(p); });
        cell->setDeleteBlock([this](const QVStrataryMyPlanModel& p, qint64 r) { deletePlan(p, r); });
        cell->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        cell->installEventFilter(this);
        rowView->show();
        m_rowViews << rowView;
        m_cells << cell;
    }
    layoutRows();
}

void QVMyStrategyVC::layoutRows()
{
    const int w = qMax(0, m_scroll->viewport()->width());
    for (int i = 0; i < m_rowViews.size(); ++i)
        m_rowViews[i]->move(0, i * (kRowHeight + kRowSpacing));
    m_listContent->resize(w, int(m_rowViews.size()) * (kRowHeight + kRowSpacing) + kRowSpacing);
}

QVMyStrategyTableRowView* QVMyStrategyVC::rowViewAt(qint64 row) const
{
    return row >= 0 && row < m_rowViews.size() ? m_rowViews[row] : nullptr;
}

QVMyStrategyCell* QVMyStrategyVC::cellAt(qint64 row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells[row] : nullptr;
}

void QVMyStrategyVC::listScrollDidEnd()
{
    const int step = kRowHeight + kRowSpacing;
    const qint64 first = m_scroll->verticalScrollBar()->value() / step;
    const qint64 visibleRows = (m_scroll->viewport()->height() + step - 1) / step;
    if (first + visibleRows > m_leftDataArrM.size() - kPagingMargin && m_leftDataArrM.size() >= kPagingMargin)
        requestMyStrategyListDataWithLoadMore(true);
}

void QVMyStrategyVC::tableViewSelectionDidChange(qint64 row)
{
    if (row == -1 || row > m_leftDataArrM.size())
        return;
    if (QVMyStrategyTableRowView* old = rowViewAt(m_selectedRow)) {
        old->setIsSelected(false);
        cellAt(m_selectedRow)->setIsSelected(false);
    }
    if (QVMyStrategyTableRowView* now = rowViewAt(row)) {
        now->setIsSelected(true);
        cellAt(row)->setIsSelected(true);
    }
    m_selectedRow = row;
    const bool pending = m_tableSelTimer->isActive();
    if (pending && !m_editModelID.isEmpty()) {
        m_tableSelTimer->stop();
        previewSelected();
        return;
    }
    m_tableSelTimer->start(kSelectDebounceMs);
}

void QVMyStrategyVC::previewSelected()
{
    if (m_selectedRow >= 0 && m_selectedRow < m_leftDataArrM.size())
        selectTableViewWithModel(m_leftDataArrM[m_selectedRow]);
}

// ---------------------------------------------------------------- preview

QWidget* QVMyStrategyVC::currentPreview() const
{
    switch (m_myStrategyPlanType) {
    case 2: case 3: case 6: return m_stockPickerVC;
    case 1: case 8: return m_summaryPage;
    default: return nullptr;
    }
}

void QVMyStrategyVC::removeCurrentPreview()
{
    if (m_stockPickerVC)
        m_stockPickerVC->hide();
    m_summaryPage->hide();
}

void QVMyStrategyVC::showSummaryPreview(const QVStrataryMyPlanModel& plan)
{
    const QJsonObject dict = plan.conditionDict().value_or(QJsonObject());
    const QString summary = plan.pickType() == 1 ? QVMyStrategyCell::warrantSummary(dict) : QVMyStrategyCell::usOptionSummary(dict);
    const QString page = plan.pickType() == 1 ? QVLocalizedString("窝轮筛选") : QVLocalizedString("美股期权链");
    m_summaryLabel->setText(plan.name() + QStringLiteral("\n\n") + summary + QStringLiteral("\n\n")
                            + QVLocalizedString("%@的结果列表尚未开放").replace(QStringLiteral("%@"), page));
    m_rightBottomView->layout()->addWidget(m_summaryPage);
    m_summaryPage->show();
}

void QVMyStrategyVC::selectTableViewWithModel(const QVStrataryMyPlanModel& plan)
{
    removeCurrentPreview();
    const qint64 kind = plan.pickType();
    if (QVStrataryMyPlanModel::isStockPickerType(kind)) {
        m_myStrategyPlanType = kind;
        if (!m_stockPickerVC) {
            m_stockPickerVC = new QVStockPickerListVC(false, m_rightBottomView);
            m_stockPickerVC->pickTypeHadChangedWithType(1, {});
            m_stockPickerVC->setDelegate(this);
            QPointer<QVMyStrategyVC> self(this);
            m_stockPickerVC->setFilteredFinishedBlock([self](quint64 n) {
                if (self)
                    self->updateCountLabel(QStringLiteral("共有%ld只股票满足筛选条件"), qint64(n));
            });
            m_rightBottomView->layout()->addWidget(m_stockPickerVC);
        }
        m_stockPickerVC->show();
        m_stockPickerVC->setMarketType(int(QVStrategyShareInfo::marketForPickType(kind)));
        m_stockPickerVC->requestStockPickerWithConditionArr(QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(plan));
    } else if (kind == 1) {
        m_myStrategyPlanType = 1;
        showSummaryPreview(plan);
        updateCountLabel(QStringLiteral("共有%ld只衍生品满足筛选条件"), 0);
    } else if (kind == 8) {
        m_myStrategyPlanType = 8;
        showSummaryPreview(plan);
        checkOptionPlanExpiry(plan);
    } else {
        return;
    }
    m_refreshBtn->setVisible(kind != 8);
    m_countLabel->setVisible(kind != 8);
}

void QVMyStrategyVC::checkOptionPlanExpiry(const QVStrataryMyPlanModel& plan)
{
    QJsonObject dict = plan.conditionDict().value_or(QJsonObject());
    if (dict.value(u"stockSetting").isObject() && !dict.value(u"stockSetting").toObject().isEmpty())
        dict = dict.value(u"stockSetting").toObject();
    const QDate expiry = QDate::fromString(dict.value(u"usOptionDQR").toString(), QStringLiteral("yyyy/MM/dd"));
    QVTimestamper& clock = QVTimestamper::shareTimestamper();
    if (!expiry.isValid() || clock.currentUSSysTimestamp().isEmpty())
        return;
    qint64 y = 0, m = 0, d = 0, h = 0;
    clock.usYear(&y, &m, &d, &h);
    const QDate today{int(y), int(m), int(d)};
    if (!today.isValid() || expiry >= today)
        return;
    auto* alert = new QMessageBox(this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowTitle(QVLocalizedString("提示"));
    alert->setText(QString());
    alert->setInformativeText(QVLocalizedString("该策略已过期!"));
    alert->setIconPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2")).pixmap(48, 48));
    alert->addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    alert->open();
    m_expiredAlert = alert;
}

void QVMyStrategyVC::updateCountLabel(const QString& format, qint64 count)
{
    if (m_leftDataArrM.isEmpty())
        return;
    QString text = myPlansCountText(format, count).toHtmlEscaped();
    const QString number = QString::number(count);
    const qsizetype at = text.indexOf(number);
    if (at >= 0)
        text.replace(at, number.size(), QStringLiteral("<span style=\"color:%1\">%2</span>")
                                            .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")).color().name(), number));
    text = QStringLiteral("<span style=\"color:%1\">%2</span>")
               .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color().name(), text);
    m_countLabel->setText(text);
}

void QVMyStrategyVC::refreshMyStrategy()
{
    if (m_leftDataArrM.isEmpty())
        requestMyStrategyListData();
    if (QVStrataryMyPlanModel::isStockPickerType(m_myStrategyPlanType) && m_stockPickerVC)
        m_stockPickerVC->threeSecondEvent();
}

// ---------------------------------------------------------------- actions

void QVMyStrategyVC::copyPlan(const QVStrataryMyPlanModel& plan)
{
    const QString suffix = QVLocalizedString("副本");
    const QString name = plan.name().endsWith(suffix) ? plan.name() : plan.name() + suffix;
    m_reqHandler->requestCopyMyStrategyDataWithPlanName(name, plan.planID());
}

void QVMyStrategyVC::strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool ok)
{
    if (!ok)
        return;
    m_selectedRow = -1;
    requestMyStrategyListData();
}

void QVMyStrategyVC::deletePlan(const QVStrataryMyPlanModel& plan, qint64 row)
{
    m_deleteRow = row;
    m_reqHandler->requestDeleteMyStrategyData(plan);
}

void QVMyStrategyVC::strategyReqDidDeleteMyStrategyData(QVStrategyReqHandler*, bool ok)
{
    if (!ok)
        return;
    qCInfo(lcMyStrategy) << "删除成功...";
    const qint64 n = m_leftDataArrM.size();
    if (m_deleteRow >= 0 && m_deleteRow < n && m_selectedRow >= 0 && m_selectedRow < n) {
        const QVStrataryMyPlanModel remembered = m_leftDataArrM[m_selectedRow];
        const bool wasSelected = m_deleteRow == m_selectedRow;
        m_leftDataArrM.removeAt(m_deleteRow);
        if (wasSelected) {
            if (m_selectedRow == n - 1)
                --m_selectedRow;
            reloadList();
            if (m_selectedRow >= 0 && m_selectedRow < m_leftDataArrM.size())
                selectTableViewWithModel(m_leftDataArrM[m_selectedRow]);
        } else {
            const qint64 old = m_selectedRow;
            m_selectedRow = -1;
            reloadList();
            for (qint64 i = 0; i < m_leftDataArrM.size(); ++i)
                if (m_leftDataArrM[i].planID() == remembered.planID()) {
                    tableViewSelectionDidChange(i);
                    break;
                }
            if (m_selectedRow == -1)
                m_selectedRow = qMin(old, qint64(m_leftDataArrM.size()) - 1);
        }
        m_deleteRow = -1;
    }
    if (m_leftDataArrM.isEmpty()) {
        removeCurrentPreview();
        m_countLabel->clear();
    }
}

void QVMyStrategyVC::editPlan(const QVStrataryMyPlanModel& plan)
{
    if (plan.pickType() == 8) {
        if (QVMyStrategyVCDelegate* d = m_delegate.get())
            d->myStrategyVcEditeBtnClickEventWithStrategyType(plan.pickType(), plan);
        return;
    }
    if (m_clickCellBtnBlock)
        m_clickCellBtnBlock(plan);
}

bool QVMyStrategyVC::acceptDrop(qint64 from, qint64 to)
{
    const qint64 n = m_leftDataArrM.size();
    if (to == -1 || to > n || from < 0 || from >= n)
        return false;
    const QVStrataryMyPlanModel moved = m_leftDataArrM.takeAt(from);
    const qint64 at = from < to ? to - 1 : to;
    m_leftDataArrM.insert(at, moved);
    m_selectedRow = -1;
    reloadList();
    tableViewSelectionDidChange(at);
    requestStrategyPlansSort();
    return true;
}

void QVMyStrategyVC::requestStrategyPlansSort()
{
    if (m_leftDataArrM.isEmpty())
        return;
    m_reqHandler->requestSortMyStrategyData(m_leftDataArrM + m_filteredDataMrr);
}

void QVMyStrategyVC::strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool ok)
{
    if (ok)
        qCInfo(lcMyStrategy) << "排序成功...";
}

// ---------------------------------------------------------------- grid

void QVMyStrategyVC::selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock)
{
    if (!stock)
        return;
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(QVStockItem::itemWithItem(*stock), 1);
}

void QVMyStrategyVC::sendData(const QVariantMap& data)
{
    const QVariant item = data.value(QStringLiteral("item"));
    if (item.canConvert<QVStockItem>())
        if (QVMyStrategyVCDelegate* d = m_delegate.get())
            d->tableViewSelectStockWithStock(item.value<QVStockItem>(), 1);
}

// ---------------------------------------------------------------- mouse: select and drag

bool QVMyStrategyVC::eventFilter(QObject* watched, QEvent* event)
{
    auto rowOf = [this](QObject* o) -> qint64 {
        for (qint64 i = 0; i < m_rowViews.size(); ++i)
            if (o == m_rowViews[i] || o == m_cells[i])
                return i;
        return -1;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const qint64 row = rowOf(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        if (row >= 0 && me->button() == Qt::LeftButton) {
            m_pressRow = row;
            m_pressPos = me->globalPosition().toPoint();
            if (row != m_selectedRow)
                tableViewSelectionDidChange(row);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_pressRow >= 0 && (me->buttons() & Qt::LeftButton)
            && (me->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            auto* mime = new QMimeData;
            mime->setData(kDragType, QByteArray::number(m_pressRow));
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            if (QVMyStrategyTableRowView* rv = rowViewAt(m_pressRow))
                drag->setPixmap(rv->grab());
            m_pressRow = -1;
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressRow = -1;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (watched == m_listContent) {
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasFormat(kDragType)) {
                de->setDropAction(Qt::MoveAction);
                de->accept();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (watched == m_listContent) {
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasFormat(kDragType)) {
                const qint64 from = de->mimeData()->data(kDragType).toLongLong();
                const int step = kRowHeight + kRowSpacing;
                const qint64 to = qBound<qint64>(0, qint64((de->position().y() + step / 2) / step), m_leftDataArrM.size());
                de->setDropAction(Qt::MoveAction);
                de->accept();
                acceptDrop(from, to);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
