/*
 * Runs the page of saved plans: a paged list on the left and the results of the selected plan on
 * the right. Plans arrive through the request handler's callbacks, are split by what the user may
 * see and become rows with a cell each. A click, an arrow key, a drop or a first load selects
 * through tableViewSelectionDidChange, which normally waits on a timer before
 * selectTableViewWithModel shows the picker, warrant table or option chain. m_myStrategyPlanType
 * records which of them is in use and steers refreshing and reselecting. Static holders carry the
 * selection from one page instance to the next.
 */
#include "strategy/centre/QVMyStrategyVC.h"

// The chain's header reads its menus through QPointer: QMenu must be complete before it.
#include <QMenu>

#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "core/base/QVLocalized.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/centre/QVMyStrategyCell.h"
#include "strategy/centre/QVMyStrategyTableRowView.h"
#include "strategy/model/OptionPlanExpiry.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/grid/QVTableGrid.h"
#include "models/market/QVBaseMarketListModel.h"

#include <QApplication>
#include <QDate>
#include <QDrag>
#include <QFontMetrics>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

Q_LOGGING_CATEGORY(lcMyStrategy, "qv.strategy.myplans")

namespace {

// Height of the strip holding the fold button, the count and the refresh button; the result view
// starts directly below it.
constexpr int kRightTopHeight = 36;

// Whether a page being destroyed leaves its selection behind. This flag and the three holders
// below are function-local statics, so they outlive the pages and are shared by all instances.
bool& keepingPlanSelection()
{
    static bool keeping = false;
    return keeping;
}

// The plan a page that went away during a rebuild had selected; empty when none.
QString& heldPlanSelection()
{
    static QString id;
    return id;
}

// The security selected in that plan's results; empty when none.
QString& heldResultSelection()
{
    static QString code;
    return code;
}

// The expiry of that security when it is an option plan's contract.
QString& heldResultExpiry()
{
    static QString date;
    return date;
}

// Gives an empty string when nothing is selected, when the first entry is null or when it has no
// stock model, so callers can compare codes without testing pointers.
QString firstSelectedCode(const QVBaseMarketListModel& list)
{
    const auto& selected = list.selectStocksM();
    return !selected.isEmpty() && selected.first() && selected.first()->stockModel()
               ? selected.first()->stockModel()->securityCode()
               : QString();
}

// Puts the count into a localized text. The placeholder is replaced as plain text because the
// texts differ in it: the stock and warrant texts carry %ld, the option text %zd. A count of 12
// turns 共有%ld只 into 共有12只.
QString myPlansCountText(QString format, qint64 count)
{
    format.replace(QStringLiteral("%ld"), QString::number(count));
    format.replace(QStringLiteral("%zd"), QString::number(count));
    return format;
}

} // namespace

QVMyStrategyVC::QVMyStrategyVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMyStrategyVC"));
    m_reqHandler = std::make_unique<QVStrategyReqHandler>();
    m_reqHandler->setDelegate(this);
    m_tableSelTimer = new qv::DelayTimer(this);
    // The callback reads m_selectedRow when it fires, so it previews the row selected at that
    // moment and not the one that started the timer.
    m_tableSelTimer->setCallback([this] { previewSelected(); });
    m_scrollEndTimer = new qv::DelayTimer(this);
    m_scrollEndTimer->setCallback([this] { listScrollDidEnd(); });
    // Both timers exist before this call because the scroll bar connection made in it uses one of
    // them, and the list is asked for afterwards because its answer fills the widgets built here.
    setupUI();
    requestMyStrategyListData();
}

void QVMyStrategyVC::keepSelectionAcrossRebuild(bool keep)
{
    // Switching on drops whatever an earlier rebuild left, so a page that ends without a selected
    // plan leaves nothing to restore. Switching off keeps the values, since the new page takes
    // them later, with its first list answer.
    if (keep) {
        heldPlanSelection().clear();
        heldResultSelection().clear();
        heldResultExpiry().clear();
    }
    keepingPlanSelection() = keep;
}

QVMyStrategyVC::~QVMyStrategyVC()
{
    if (keepingPlanSelection() && m_selectedRow >= 0 && m_selectedRow < m_leftDataArrM.size()) {
        heldPlanSelection() = m_leftDataArrM[m_selectedRow].planID();
        heldResultSelection() = previewedResultCode();
        // An expiry is held for option plans alone (type 8); for the other kinds, or when no
        // contract is selected, it stays empty.
        const auto leg = m_myStrategyPlanType == 8 && m_usOptionChainVc ? m_usOptionChainVc->model().selectOption() : nullptr;
        heldResultExpiry() = leg && leg->stockModel ? leg->stockModel->expireDate() : QString();
    }
    // Members and child widgets are destroyed after this body has run. Cutting these delegates
    // here keeps a late answer from calling into a page that is already partly gone.
    m_reqHandler->setDelegate(nullptr);
    if (m_usOptionChainVc)
        m_usOptionChainVc->setDelegate(nullptr);
}

void QVMyStrategyVC::setupUI()
{
    const qv::ThemeColor bg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    auto* left = new QVBaseView(this);
    left->setBackgroundColor(bg);
    m_leftView = left;
    m_scroll = new QScrollArea(m_leftView);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // layoutRows sizes the content itself from the number of rows, so the scroll area must not
    // stretch it to the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    m_listContent = new QVBaseView;
    static_cast<QVBaseView*>(m_listContent)->setBackgroundColor(bg);
    m_listContent->setAcceptDrops(true);
    // A click gives the list the keyboard: the arrow keys move the selection as in any list.
    m_listContent->setFocusPolicy(Qt::ClickFocus);
    m_listContent->installEventFilter(this);
    m_scroll->setWidget(m_listContent);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // A scroll bar reports movement but not its end, so each step starts a 200 ms timer, and
    // listScrollDidEnd then checks whether the next page is due.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_scrollEndTimer->start(200); });
    // Its Resize event is what makes eventFilter lay the rows out again.
    m_scroll->viewport()->installEventFilter(this);

    m_midVerLineView = new QVBaseView(this);
    m_midVerLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_rightTopView = new QVBaseView(this);
    m_rightTopView->setBackgroundColor(bg);
    m_countLabel = new QVLabel(m_rightTopView);
    m_countLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    // updateCountLabel builds the text from coloured spans, which a plain text label would show as
    // raw tags.
    m_countLabel->setTextFormat(Qt::RichText);
    m_refreshBtn = new QVButton(QVLocalizedString("刷新"), QPixmap(), true, m_rightTopView);
    m_refreshBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_refreshBtn->addTarget(this, [this](QVButton*) { refreshBtnClick(); });
    m_foldBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"),
                                 QSizeF(52, 18), m_rightTopView);
    // State 1 means the list is open and 0 that it is folded. There is no separate flag:
    // resizeEvent reads this state to give the left side its width or none.
    m_foldBtn->setState(1);
    m_foldBtn->setNeedHover(true);
    m_foldBtn->setClickBlock([this](QVTipsButton*) { foldBtnClick(); });
    m_rightBottomView = new QVBaseView(this);
    m_rightBottomView->setBackgroundColor(bg);
    // The result views share this layout. A hidden widget takes no room in it, so the one view
    // that is shown fills the whole area.
    auto* hostLayout = new QVBoxLayout(m_rightBottomView);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    // The empty-state panel: kept hidden (nothing on the page shows it yet); an option preview
    // hides its image.
    m_emptyVc = new QVNewIPOEmptyVc(m_rightBottomView);
    m_emptyVc->setTitleString(QVLocalizedString("美股“我的策略”功能在美股延时行情下暂不支持使用"));
    m_emptyVc->hide();
}

void QVMyStrategyVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Folded, a page 800 wide gives leftW 0, rx 1 and rw 799: the dividing line keeps its one
    // pixel at the left edge and the results take the rest.
    const int leftW = m_foldBtn->state() == 1 ? kLeftWidth : 0;
    m_leftView->setGeometry(0, 0, leftW, height());
    m_scroll->setGeometry(m_leftView->rect());
    m_midVerLineView->setGeometry(leftW, 0, 1, height());
    const int rx = leftW + 1, rw = qMax(0, width() - rx);
    m_rightTopView->setGeometry(rx, 0, rw, kRightTopHeight);
    m_foldBtn->setGeometry(8, 8, 20, 20);
    // The refresh button takes its title's width (at least 60), so no language cuts it.
    const int refreshW = qMax(60, QFontMetrics(m_refreshBtn->lblTitle()->font()).horizontalAdvance(m_refreshBtn->title()) + 16);
    // The label begins at 36, right of the fold button, and ends 14 short of the refresh button.
    // With rw 799 and refreshW 60 it runs from 36 to 715, and the button from 729 to 789.
    m_countLabel->setGeometry(36, 0, qMax(0, rw - 60 - refreshW), kRightTopHeight);
    m_refreshBtn->setGeometry(rw - 10 - refreshW, 8, refreshW, 20);
    m_rightBottomView->setGeometry(rx, kRightTopHeight, rw, qMax(0, height() - kRightTopHeight));
    layoutRows();
}

void QVMyStrategyVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs each time the page is shown, not just the first time. The delegate is optional, so here
    // and at the other calls it is tested before use.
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
    // Folding leaves the page's own size unchanged, so Qt sends no resize event. The layout is run
    // by hand with an event whose old and new sizes are equal.
    QResizeEvent ev(size(), size());
    resizeEvent(&ev);
}

// ---------------------------------------------------------------- list

bool QVMyStrategyVC::visible(const QVStrataryMyPlanModel& plan) const
{
    UserModel& user = UserModel::currentUser();
    // Decides which of two lists a plan goes into. A hidden plan is not dropped: it is kept in
    // m_filteredDataMrr and still goes out with a sort request.
    switch (plan.pickType()) {
    case 6: return user.marketPermission().ASharePermission;
    case 3: return user.marketPermission().displayUSMarket;
    case 8: return user.whiteList().supportUSOption();
    // A kind without a permission of its own, an unknown one included, is listed.
    default: return true;
    }
}

void QVMyStrategyVC::requestMyStrategyListDataWithLoadMore(bool loadMore)
{
    // One request runs at a time, and a call made meanwhile is dropped, not queued. The test comes
    // before the offset is reset: otherwise a dropped call would make the answer of a running
    // further page look like a first page and replace the list.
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
    // Cleared before the answer is looked at, so a failed or empty answer does not block later
    // requests.
    m_isRequesting = false;
    // A missing answer and an empty page both leave the list, the offset and the selection as they
    // are.
    if (!plans || plans->isEmpty())
        return;
    if (m_dataOffset == 0) {
        m_leftDataArrM.clear();
        m_filteredDataMrr.clear();
    }
    // Moves by all plans received, hidden ones too, so the next request starts behind them: 20
    // plans with 3 hidden move it by 20 while the list grows by 17. It must follow the test for 0
    // above, which tells a first page from a further one.
    m_dataOffset += plans->size();
    for (const auto& plan : *plans)
        (visible(plan) ? m_leftDataArrM : m_filteredDataMrr).append(plan);
    reloadList();
    // Further pages leave an existing selection alone. Just the value -1, set for instance after a
    // copy, lets the answer choose a row.
    if (m_selectedRow != -1)
        return;
    // The plan selected before a rebuild, when this page lists it; else the first.
    qint64 row = 0;
    if (!heldPlanSelection().isEmpty()) {
        for (qint64 i = 0; i < m_leftDataArrM.size(); ++i)
            if (m_leftDataArrM[i].planID() == heldPlanSelection()) {
                row = i;
                // Its results come back on the security selected in them before.
                m_heldResultCode = heldResultSelection();
                m_heldResultExpiry = heldResultExpiry();
            }
        // Used up by the first answer that has to choose a row, whether the plan was found or not,
        // so a later reload cannot jump back to it. When it is not in this answer, row 0 is taken.
        heldPlanSelection().clear();
        heldResultSelection().clear();
        heldResultExpiry().clear();
    }
    tableViewSelectionDidChange(row);
}

void QVMyStrategyVC::reloadList()
{
    // A cell is a child of its row's panel and is deleted with the row view, so m_cells is merely
    // emptied. Pointers obtained earlier from rowViewAt or cellAt are invalid after this.
    qDeleteAll(m_rowViews);
    m_rowViews.clear();
    m_cells.clear();
    // A starting width for a viewport that has not been laid out yet; layoutRows at the end sets
    // the real geometry.
    const int w = qMax(kLeftWidth, m_scroll->viewport()->width());
    for (qint64 row = 0; row < m_leftDataArrM.size(); ++row) {
        auto* rowView = new QVMyStrategyTableRowView(QRect(0, 0, w, kRowHeight + kRowSpacing), m_listContent);
        rowView->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
        rowView->setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
        rowView->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        // Comes after the three colours because this call is what paints the panel with them.
        rowView->setIsSelected(row == m_selectedRow);
        // The row and its cell both get the filter, since a press can land on the cell or on the
        // margin around it; eventFilter maps either of them to the same row.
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
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        rowView->show();
        m_rowViews << rowView;
        m_cells << cell;
    }
    layoutRows();
}

void QVMyStrategyVC::layoutRows()
{
    // The rows span the list's visible width; the viewport is measured again whenever it is
    // resized, since a page filled before it was first laid out reads a default width here.
    const int w = qMax(0, m_scroll->viewport()->width());
    for (int i = 0; i < m_rowViews.size(); ++i) {
        QVMyStrategyTableRowView* rowView = m_rowViews[i];
        // Rows are stacked without gaps at a step of kRowHeight + kRowSpacing; the visible space
        // between panels comes from insetting each panel inside its row. Index i is the same plan
        // in m_rowViews, m_cells and m_leftDataArrM.
        rowView->setGeometry(0, i * (kRowHeight + kRowSpacing), w, kRowHeight + kRowSpacing);
        rowView->contentBgView()->setGeometry(10, 5, qMax(0, w - 20), kRowHeight);
        m_cells[i]->setGeometry(rowView->contentBgView()->rect());
    }
    // One spacing more than the rows need leaves a margin under the last row: three rows give
    // three steps plus one kRowSpacing.
    m_listContent->resize(w, int(m_rowViews.size()) * (kRowHeight + kRowSpacing) + kRowSpacing);
}

// An index outside the list, -1 for no selection included, gives null, so callers can pass
// m_selectedRow without testing it.
QVMyStrategyTableRowView* QVMyStrategyVC::rowViewAt(qint64 row) const
{
    return row >= 0 && row < m_rowViews.size() ? m_rowViews[row] : nullptr;
}

// reloadList fills both lists together, so where rowViewAt gives a row this gives its cell.
// tableViewSelectionDidChange relies on that and tests the row view alone.
QVMyStrategyCell* QVMyStrategyVC::cellAt(qint64 row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells[row] : nullptr;
}

void QVMyStrategyVC::listScrollDidEnd()
{
    const int step = kRowHeight + kRowSpacing;
    const qint64 first = m_scroll->verticalScrollBar()->value() / step;
    // Rounded up so that a row cut off at the bottom counts as visible: with a step of 80 and a
    // viewport of 600, (600 + 79) / 80 gives 8.
    const qint64 visibleRows = (m_scroll->viewport()->height() + step - 1) / step;
    // Asks for more once the last visible row comes within kPagingMargin of the end. Were the
    // margin 10, first 5 and visibleRows 8, then 13 > size - 10 holds up to 22 plans and fails
    // from 23. A list shorter than the margin does not ask at all.
    if (first + visibleRows > m_leftDataArrM.size() - kPagingMargin && m_leftDataArrM.size() >= kPagingMargin)
        requestMyStrategyListDataWithLoadMore(true);
}

void QVMyStrategyVC::tableViewSelectionDidChange(qint64 row)
{
    if (row == -1 || row > m_leftDataArrM.size())
        return;
    // The old row is cleared before the new one is marked, so selecting the same row again still
    // ends with it marked.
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
    // With m_editModelID set and an earlier selection still waiting, the wait is cut short and the
    // new row is previewed at once. The timer state was read above, before start could change it.
    if (pending && !m_editModelID.isEmpty()) {
        m_tableSelTimer->stop();
        previewSelected();
        return;
    }
    // The row is marked immediately but its results wait, so running through the list with the
    // arrow keys does not have to start a screening for every row passed.
    m_tableSelTimer->start(kSelectDebounceMs);
}

void QVMyStrategyVC::previewSelected()
{
    // The range is tested again because the list may have shrunk between the selection and the
    // timer.
    if (m_selectedRow >= 0 && m_selectedRow < m_leftDataArrM.size())
        selectTableViewWithModel(m_leftDataArrM[m_selectedRow]);
}

// ---------------------------------------------------------------- preview

QWidget* QVMyStrategyVC::currentPreview() const
{
    const bool usHidden = !UserModel::currentUser().marketPermission().displayUSMarket && m_emptyVc->isVisible();
    // The pointer returned can be null, because each result view is made when a plan of its kind
    // is first previewed.
    switch (m_myStrategyPlanType) {
    case 8: return usHidden ? static_cast<QWidget*>(m_emptyVc) : m_usOptionChainVc;
    case 1: return m_warrantVC;
    case 3: return usHidden ? static_cast<QWidget*>(m_emptyVc) : m_stockPickerVC;
    case 0: return nullptr;
    default: return m_stockPickerVC;
    }
}

void QVMyStrategyVC::removeCurrentPreview()
{
    // Hides all three instead of asking which one is current. They are kept, not deleted, so the
    // next plan of the same kind reuses its view.
    for (QWidget* preview : {static_cast<QWidget*>(m_stockPickerVC), static_cast<QWidget*>(m_warrantVC),
                             static_cast<QWidget*>(m_usOptionChainVc)})
        if (preview)
            preview->hide();
}

QVWarrantStrategyTableVC* QVMyStrategyVC::makeWarrantVC()
{
    // One table serves all warrant plans, and its callbacks are set once, below.
    if (m_warrantVC)
        return m_warrantVC;
    // Saved-plan mode: the table screens again with the plan's own conditions.
    m_warrantVC = new QVWarrantStrategyTableVC(false, m_rightBottomView);
    m_warrantVC->hide();
    m_warrantVC->setDelegate(this);
    // The blocks are stored in another object and may be called after the page is gone. The
    // guarded pointer then reads as null, where a captured this would dangle.
    QPointer<QVMyStrategyVC> self(this);
    m_warrantVC->setScreenResultBlock([self](qint64 n) {
        if (!self)
            return;
        self->updateCountLabel(QVLocalizedString("共有%ld只衍生品满足筛选条件"), n);
        // The result count arrives when a screening has finished, which is the first moment a held
        // security can be looked up in the rows.
        self->reselectHeldResult();
    });
    m_warrantVC->setTableGridSelectBlock([self](const std::shared_ptr<QVStockModel>& stock) {
        if (!self || !stock)
            return;
        if (QVMyStrategyVCDelegate* d = self->m_delegate.get())
            d->tableViewSelectStockWithStock(QVStockItem::itemWithItem(*stock), 0);
    });
    m_warrantVC->setTradeStockBlock([self](const std::shared_ptr<QVStockModel>& stock) {
        if (self)
            self->tradeResultRow(stock);
    });
    m_rightBottomView->layout()->addWidget(m_warrantVC);
    return m_warrantVC;
}

QVUsOptionChainVc* QVMyStrategyVC::makeUsOptionChainVc()
{
    if (m_usOptionChainVc)
        return m_usOptionChainVc;
    // Made once and reused for all option plans, so previewOptionPlan has to overwrite what the
    // plan before it left in the chain.
    m_usOptionChainVc = QVUsOptionChainVc::chainVcWithSource(1, m_rightBottomView);
    m_usOptionChainVc->hide();
    m_usOptionChainVc->setDelegate(this);
    // A double-clicked contract opens in the stock module.
    m_usOptionChainVc->doubleClickRowBlock = [](const std::shared_ptr<QVStockModel>& contract) {
        if (contract)
            CommonToolsUI::swithToModule(1, QVariant::fromValue(QVStockItem::itemWithItem(*contract)));
    };
    m_rightBottomView->layout()->addWidget(m_usOptionChainVc);
    return m_usOptionChainVc;
}

QString QVMyStrategyVC::previewedResultCode() const
{
    // The kind is tested along with the pointer: views of kinds shown earlier stay alive with
    // their old selection, which must not be taken for the current one.
    if (QVStrataryMyPlanModel::isStockPickerType(m_myStrategyPlanType) && m_stockPickerVC)
        return firstSelectedCode(m_stockPickerVC->model());
    if (m_myStrategyPlanType == 1 && m_warrantVC)
        return firstSelectedCode(m_warrantVC->model());
    if (m_myStrategyPlanType == 8 && m_usOptionChainVc)
        if (const auto leg = m_usOptionChainVc->model().selectOption(); leg && leg->stockModel)
            return leg->stockModel->securityCode();
    return {};
}

void QVMyStrategyVC::reselectHeldResult()
{
    if (m_heldResultCode.isEmpty())
        return;
    // A list emptied before its answer (a new screening) waits for its rows.
    QVBaseMarketListModel* list = nullptr;
    // Option chains are not handled here. Their held contract is given to the chain model by
    // previewOptionPlan, and the chain chooses it as its answers come.
    if (QVStrataryMyPlanModel::isStockPickerType(m_myStrategyPlanType) && m_stockPickerVC)
        list = &m_stockPickerVC->model();
    else if (m_myStrategyPlanType == 1 && m_warrantVC)
        list = &m_warrantVC->model();
    if (!list || list->dataArrM().isEmpty())
        return;
    // The warrant table screens again when it is first shown, and that answer starts on its first
    // row again: until the page is on screen its security stays held.
    const bool shown = isVisible() && window() && window()->isVisible();
    const bool again = m_myStrategyPlanType == 1 && !shown;
    // Taking the code empties the member before the search, so a security missing from these rows
    // is not tried again on later answers. A warrant page not yet on screen copies it instead.
    const QString code = again ? m_heldResultCode : std::exchange(m_heldResultCode, QString());
    if (QVStrataryMyPlanModel::isStockPickerType(m_myStrategyPlanType) && m_stockPickerVC) {
        const qint64 row = m_stockPickerVC->model().rowOfSecurity(code);
        if (row < 0 || firstSelectedCode(m_stockPickerVC->model()) == code)
            return;
        // As a click on the row: the selection settles and the panel beside shows it.
        m_stockPickerVC->setSelectedRowIndexes({row});
        m_stockPickerVC->model().tableGridDidChangeSelection();
        if (QVTableGrid* grid = m_stockPickerVC->tableGrid())
            grid->scrollRowToVisible(row);
    } else if (m_myStrategyPlanType == 1 && m_warrantVC) {
        // The row serves the test for a missing security and the scrolling; the selection itself
        // is made by code, not by row.
        const qint64 row = m_warrantVC->model().rowOfSecurity(code);
        if (row < 0 || firstSelectedCode(m_warrantVC->model()) == code)
            return;
        // The details that follow put the screened rows in order: the selection moves with the
        // security.
        m_warrantVC->model().selectSecurity(code);
        if (QVTableGrid* grid = m_warrantVC->tableGrid())
            grid->scrollRowToVisible(row);
    }
}

void QVMyStrategyVC::selectTableViewWithModel(const QVStrataryMyPlanModel& plan)
{
    // Runs before the kind is examined, so after a kind that no branch handles the results area is
    // left blank.
    removeCurrentPreview();
    const qint64 kind = plan.pickType();
    if (QVStrataryMyPlanModel::isStockPickerType(kind)) {
        // Set before the screening is requested: its finished block ends in reselectHeldResult,
        // which chooses the list to search by this type. The exact picker kind is kept, as several
        // kinds share the one picker.
        m_myStrategyPlanType = kind;
        if (!m_stockPickerVC) {
            m_stockPickerVC = new QVStockPickerListVC(false, m_rightBottomView);
            // Called before the delegate is set, so nothing it may report reaches the page.
            m_stockPickerVC->pickTypeHadChangedWithType(1, {});
            m_stockPickerVC->setDelegate(this);
            QPointer<QVMyStrategyVC> self(this);
            m_stockPickerVC->setFilteredFinishedBlock([self](quint64 n) {
                if (!self)
                    return;
                self->updateCountLabel(QVLocalizedString("共有%ld只股票满足筛选条件"), qint64(n));
                self->reselectHeldResult();
            });
            m_stockPickerVC->setTradeStockBlock([self](const std::shared_ptr<QVStockModel>& stock) {
                if (self)
                    self->tradeResultRow(stock);
            });
            m_rightBottomView->layout()->addWidget(m_stockPickerVC);
        }
        m_stockPickerVC->show();
        // One picker serves all picker kinds and may still hold the previous plan's market, so the
        // market is set before the conditions are screened.
        m_stockPickerVC->setMarketType(int(QVStrategyShareInfo::marketForPickType(kind)));
        m_stockPickerVC->requestStockPickerWithConditionArr(QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(plan));
    } else if (kind == 1) {
        m_myStrategyPlanType = 1;
        QVWarrantStrategyTableVC* table = makeWarrantVC();
        // Filled by the call below as a second result. An empty code means that the plan names no
        // underlying, and the table is then given no item instead of an empty one. A plan without
        // conditions is read as an empty object.
        QVStockItem underlying;
        const QList<HqPickerConditionVo> conditions =
            QVStrategyReqHandler::warrantFiltrateWithModel(plan.conditionDict().value_or(QJsonObject()), &underlying);
        // Screened before it is shown: showing it again screens its stored conditions, which
        // are then this plan's.
        table->filtrateWithConditons(conditions, underlying.securityCode().isEmpty() ? std::nullopt
                                                                                     : std::optional<QVStockItem>(underlying));
        table->show();
    } else if (kind == 8) {
        m_myStrategyPlanType = 8;
        // Must come before previewOptionPlan, which uses m_usOptionChainVc without testing it.
        makeUsOptionChainVc()->show();
        m_emptyVc->imageView()->hide();
        previewOptionPlan(plan);
    } else {
        return;
    }
    // An option plan shows neither the refresh button nor the count; the next plan of another kind
    // brings both back.
    m_refreshBtn->setVisible(kind != 8);
    m_countLabel->setVisible(kind != 8);
}

bool QVMyStrategyVC::previewOptionPlan(const QVStrataryMyPlanModel& plan)
{
    QVUsOptionChainVc* chain = m_usOptionChainVc;
    QVUsOptionChainModel& model = chain->model();
    const QVStrategyReqHandler::OptionPlanSettings s = QVStrategyReqHandler::getItemFromPlanModel(plan);
    // The contract selected before a rebuild is chosen again as the answers come; any other
    // preview starts on the chain's own choice.
    model.holdContract(std::exchange(m_heldResultCode, QString()), std::exchange(m_heldResultExpiry, QString()));
    // Stays an invalid date when there is no server time. The computer's own clock is not used in
    // its place, since expiry is judged by the US trading day.
    QDate today;
    if (!QVTimestamper::shareTimestamper().currentUSSysTimestamp().isEmpty()) {
        qint64 y = 0, m = 0, d = 0, h = 0;
        QVTimestamper::shareTimestamper().usYear(&y, &m, &d, &h);
        today = QDate(int(y), int(m), int(d));
    }
    const std::optional<bool> expired = qv::optionPlanExpired(s.dueDateStr, today);
    if (!expired) {
        // Without a readable expiry or a server day the plan cannot be checked: the chain shows
        // nothing rather than the chain of the plan shown before.
        model.setForbidRequest(true);
        chain->setSelectItem(QVStockItem());
        model.cleanData();
        return false;
    }
    // An underlying the security master does not hold cannot be asked for.
    model.setForbidRequest(*expired || !s.item);
    // The chain still holds the last plan's values, so each setting is written anew. A missing
    // underlying clears the item, which would otherwise still be that of the plan before.
    chain->setSelectItem(s.item ? *s.item : QVStockItem());
    chain->setListType(s.listType);
    chain->setCallOrPutType(s.callType);
    chain->setPriceType(s.priceType);
    model.configSaveDataWithExpireDate(s.dueDateStr, s.strikeCountStr);
    // The settings above are filled in for an expired plan too, so the chain carries that plan's
    // choices; its rows are then removed and the user is told.
    if (*expired) {
        model.cleanData();
        showExpiredAlert();
    }
    // True means that the expiry could be checked, so an expired plan also returns true. False is
    // left for a plan whose expiry or server day could not be read.
    return true;
}

void QVMyStrategyVC::showExpiredAlert()
{
    auto* alert = new QMessageBox(this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Information);
    alert->setWindowTitle(QVLocalizedString("提示"));
    alert->setText(QString());
    alert->setInformativeText(QVLocalizedString("该策略已过期!"));
    alert->setIconPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2")).pixmap(48, 48));
    alert->addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    // open returns at once, so the selection that led here runs to its end. The box therefore has
    // to live on the heap and delete itself when closed.
    alert->open();
    m_expiredAlert = alert;
}

void QVMyStrategyVC::updateCountLabel(const QString& format, qint64 count)
{
    // Without plans there is nothing to count, so an answer that arrives after the last plan was
    // deleted does not bring the cleared text back.
    if (m_leftDataArrM.isEmpty())
        return;
    // Escaped before the spans are added: characters of the localized text cannot be read as
    // markup, while the tags added below remain tags.
    QString text = myPlansCountText(format, count).toHtmlEscaped();
    const QString number = QString::number(count);
    const qsizetype at = text.indexOf(number);
    // For a count of 12 in 共有12只 the position is 2; those two digits get the focus colour, and the
    // span below gives the rest the main one.
    if (at >= 0)
        text.replace(at, number.size(), QStringLiteral("<span style=\"color:%1\">%2</span>")
                                            .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")).color().name(), number));
    // Both values go into a single arg call, so a percent sign followed by a digit inside the text
    // is not taken for another placeholder.
    text = QStringLiteral("<span style=\"color:%1\">%2</span>")
               .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color().name(), text);
    m_countLabel->setText(text);
}

void QVMyStrategyVC::refreshMyStrategy()
{
    // Does not return: with an empty list the plans are asked for and the current results are
    // refreshed as well.
    if (m_leftDataArrM.isEmpty())
        requestMyStrategyListData();
    switch (m_myStrategyPlanType) {
    case 1:
        if (m_warrantVC)
            m_warrantVC->refreshWarrantStrategyTableData();
        break;
    case 8:
        if (m_usOptionChainVc)
            m_usOptionChainVc->refreshAction();
        break;
    // Covers all picker kinds and also the state before any preview, where the pointer test leaves
    // nothing to do.
    default:
        if (m_stockPickerVC)
            m_stockPickerVC->threeSecondEvent();
        break;
    }
}

// ---------------------------------------------------------------- actions

void QVMyStrategyVC::copyPlan(const QVStrataryMyPlanModel& plan)
{
    const QString suffix = QVLocalizedString("副本");
    // Copying a copy does not pile up suffixes: 甲 becomes 甲副本, and a copy of that is again called
    // 甲副本. Names can therefore repeat, and plans are told apart by planID.
    const QString name = plan.name().endsWith(suffix) ? plan.name() : plan.name() + suffix;
    m_reqHandler->requestCopyMyStrategyDataWithPlanName(name, plan.planID());
}

void QVMyStrategyVC::strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool ok)
{
    if (!ok)
        return;
    // The reload replaces the whole list, after which the old index may name another plan. With -1
    // the answer chooses a row again.
    m_selectedRow = -1;
    requestMyStrategyListData();
}

void QVMyStrategyVC::deletePlan(const QVStrataryMyPlanModel& plan, qint64 row)
{
    // Remembered because the answer reports success or failure but not which row it was for.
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
        // A copy, not a reference: removeAt below shifts the elements, and the planID is needed
        // afterwards to find this plan again.
        const QVStrataryMyPlanModel remembered = m_leftDataArrM[m_selectedRow];
        const bool wasSelected = m_deleteRow == m_selectedRow;
        m_leftDataArrM.removeAt(m_deleteRow);
        if (wasSelected) {
            // The index stays, which selects the plan that moved up; deleting row 1 of 3 selects
            // the former row 2. For the last row it steps back, from 2 to 1, and deleting a lone
            // plan leaves -1. This precedes reloadList, which marks the row by this index.
            if (m_selectedRow == n - 1)
                --m_selectedRow;
            reloadList();
            if (m_selectedRow >= 0 && m_selectedRow < m_leftDataArrM.size())
                selectTableViewWithModel(m_leftDataArrM[m_selectedRow]);
        } else {
            const qint64 old = m_selectedRow;
            // Cleared so that the rebuilt rows start unmarked; the selected plan is then found by
            // its ID. With four plans, row 3 selected and row 1 deleted, it turns up at row 2.
            m_selectedRow = -1;
            reloadList();
            for (qint64 i = 0; i < m_leftDataArrM.size(); ++i)
                if (m_leftDataArrM[i].planID() == remembered.planID()) {
                    tableViewSelectionDidChange(i);
                    break;
                }
            // Fallback for a plan that was not found again: the old index, limited to the last
            // row.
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
    // Option plans are edited by the delegate, the other kinds through the block the owner has
    // set. With neither in place the click does nothing.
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
    // The target is a gap between rows, not a row: 0 lies before the first plan and n behind the
    // last, so n is valid here although it is no index.
    if (to == -1 || to > n || from < 0 || from >= n)
        return false;
    const QVStrataryMyPlanModel moved = m_leftDataArrM.takeAt(from);
    // Removing the plan moves later gaps down by one. In A B C D, taking B (1) to gap 3 inserts at
    // 2 and gives A C B D; taking D (3) to gap 1 inserts at 1 and gives A D B C.
    const qint64 at = from < to ? to - 1 : to;
    m_leftDataArrM.insert(at, moved);
    // The old index no longer fits the new order. The moved plan becomes the selection, whichever
    // plan was selected before.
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
    // The hidden plans are appended behind the visible ones, so the order sent covers all loaded
    // plans and not just those the user sees.
    m_reqHandler->requestSortMyStrategyData(m_leftDataArrM + m_filteredDataMrr);
}

void QVMyStrategyVC::strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool ok)
{
    if (ok)
        qCInfo(lcMyStrategy) << "排序成功...";
}

// ---------------------------------------------------------------- grid

void QVMyStrategyVC::selectChangedWithVc(QVBaseMarketListModel* list, const std::shared_ptr<QVStockModel>& stock)
{
    // The warrant table reports its rows through its row block (type 0); only the picker grid's
    // selections are type 1.
    if (!stock || !m_stockPickerVC || list != &m_stockPickerVC->model())
        return;
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(QVStockItem::itemWithItem(*stock), 1);
}

void QVMyStrategyVC::sendData(const QVariantMap& data)
{
    // The handler is meant for the picker's lists, so data that comes while a warrant or option
    // plan is shown is dropped.
    if (!QVStrataryMyPlanModel::isStockPickerType(m_myStrategyPlanType))
        return;
    // The market lists hand the security over as a shared item.
    const QVariant value = data.value(QStringLiteral("item"));
    std::optional<QVStockItem> item;
    // A value that does not hold a shared item yields a null pointer here, and an item stored by
    // value is tried next.
    if (const auto shared = value.value<std::shared_ptr<QVStockItem>>())
        item = *shared;
    else if (value.canConvert<QVStockItem>())
        item = value.value<QVStockItem>();
    if (!item || item->securityCode().isEmpty())
        return;
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(*item, 1);
}

void QVMyStrategyVC::tradeResultRow(const std::shared_ptr<QVStockModel>& stock)
{
    if (!stock)
        return;
    // The row menu's trade item: the centre hears of it first, then the fast trade window opens.
    const QVStockItem item = QVStockItem::itemWithItem<QVStockItem>(*stock);
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->listVcDidClickRightItem(item, 3);
    CommonToolsUI::swithToModule(6, QVariant::fromValue(item));
}

// ---------------------------------------------------------------- option chain

void QVMyStrategyVC::updateRequstDataCountLabelWithCount(qint64 count)
{
    updateCountLabel(QVLocalizedString("共有 %zd 只期权满足筛选条件"), count);
}

void QVMyStrategyVC::optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& leg)
{
    if (!leg || !leg->stockModel)
        return;
    // The last argument tells the delegate where the selection came from: 0 for the warrant table,
    // 1 for the picker, 2 for the option chain.
    if (QVMyStrategyVCDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(*leg->stockModel, 2);
}

void QVMyStrategyVC::listVcDidClickRightItem(const QString&)
{
    // The string passed in is not used; the security comes from the chain's own selection.
    QVMyStrategyVCDelegate* d = m_delegate.get();
    if (!d || !m_usOptionChainVc)
        return;
    // The contract the row menu was opened on, else the chain's underlying.
    const QVUsOptionChainModel& chain = m_usOptionChainVc->model();
    if (const auto leg = chain.selectOption(); leg && leg->stockModel)
        d->listVcDidClickRightItem(*leg->stockModel, 3);
    else if (chain.selectItem() && !chain.selectItem()->securityCode().isEmpty())
        d->listVcDidClickRightItem(*chain.selectItem(), 3);
}

// ---------------------------------------------------------------- mouse: select and drag

bool QVMyStrategyVC::eventFilter(QObject* watched, QEvent* event)
{
    // Maps a row view or its cell to the row number. The list content and the viewport, which
    // share this filter, give -1.
    auto rowOf = [this](QObject* o) -> qint64 {
        for (qint64 i = 0; i < m_rowViews.size(); ++i)
            if (o == m_rowViews[i] || o == m_cells[i])
                return i;
        return -1;
    };
    // Can also come when the vertical scroll bar appears or goes, since the bar takes its width
    // from the viewport.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        layoutRows();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const qint64 row = rowOf(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        if (row >= 0 && me->button() == Qt::LeftButton) {
            m_pressRow = row;
            m_pressPos = me->globalPosition().toPoint();
            // Arrow keys are handled for the list content, so the focus goes there whichever row
            // was pressed.
            m_listContent->setFocus(Qt::MouseFocusReason);
            // Pressing the selected row again starts no new preview, and a drag can still begin
            // from it.
            if (row != m_selectedRow)
                tableViewSelectionDidChange(row);
        }
        break;
    }
    case QEvent::KeyPress:
        if (watched == m_listContent) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const qint64 n = m_leftDataArrM.size();
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && n > 0) {
                // Without a selection either key goes to row 0. At the ends the bound keeps the
                // row: with 5 plans, Down on row 4 gives 4 again and nothing is reloaded.
                const qint64 row = m_selectedRow < 0 ? 0 : qBound<qint64>(0, m_selectedRow + (key == Qt::Key_Up ? -1 : 1), n - 1);
                if (row != m_selectedRow) {
                    tableViewSelectionDidChange(row);
                    if (QVMyStrategyTableRowView* rv = rowViewAt(row))
                        m_scroll->ensureWidgetVisible(rv, 0, 0);
                }
                // Consumed at the ends too, otherwise the key would go on to the scroll area and
                // scroll the list.
                return true;
            }
        }
        break;
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // The pointer must travel the platform's drag distance first, so a slight movement during
        // a click stays a click.
        if (m_pressRow >= 0 && (me->buttons() & Qt::LeftButton)
            && (me->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            auto* mime = new QMimeData;
            mime->setData(kDragType, QByteArray::number(m_pressRow));
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            if (QVMyStrategyTableRowView* rv = rowViewAt(m_pressRow))
                drag->setPixmap(rv->grab());
            // Reset before exec, which runs its own event loop until the drop. The button release
            // may not arrive here, and a later move would then start a second drag.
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
            // Both events derive from QDropEvent. The move has to be accepted as well as the
            // enter, or the drop is refused.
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
                // Half a step is added so that the nearer gap wins. With a step of 80, y 30 gives
                // 70 / 80 = 0, before the first row, and y 50 gives 90 / 80 = 1, behind it. A drop
                // below the last row is limited to the end of the list.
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
