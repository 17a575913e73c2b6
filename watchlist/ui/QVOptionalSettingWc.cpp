/*
 * Builds the watchlist settings window and acts as the data source of its two
 * QVOptionalSettingTable lists, the groups and the securities of the chosen group. The lists hold
 * no data: they ask this window by row number, and it answers from m_groups and m_stocks. A
 * selected group row runs through tableSelectionChanged and groupSelected to _selectGroup, which
 * rebuilds m_stocks, the ticks and the invalid list. Adds and deletes go to
 * QVOptionalStocksManager, and the lists follow once its notifications arrive and lead to
 * reloadDataSource. Moves go to the manager too, but reload the data straight away. m_selectGroup,
 * m_selectGroupRow, m_headerState and m_selectStocks are shared by nearly all of these paths and
 * have to be changed together.
 */
#include "watchlist/ui/QVOptionalSettingWc.h"

#include "core/base/QVLocalized.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/pickers/QVSelectModel.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVOptUIWindowHost.h"
#include "watchlist/ui/QVOptionalModalAlert.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"
#include "watchlist/ui/QVOptionalSettingGroupView.h"
#include "watchlist/ui/QVOptionalSettingStockCell.h"
#include "watchlist/ui/QVOptionalStyle.h"
#include "watchlist/ui/QVOptionalTableRowView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace style = qv::optionalstyle;

namespace {

// A null group counts as not being the positions group, so a selection that may be empty can be
// passed in unchecked.
bool isPositions(const QVOptionalSettingWc::GroupPtr& g)
{
    return g && g->systemGroupIndex == QVOptionalGroupOperateModel::kPositionsIndex;
}

// Turns row models into plain QVStockItem values for the manager and the delete window. Null rows
// are skipped, so the result can be shorter than the input.
QList<QVStockItem> items(const QList<QVOptionalSettingWc::StockRow>& rows)
{
    QList<QVStockItem> out;
    for (const auto& r : rows)
        if (r)
            out << QVStockItem(*r);
    return out;
}

} // namespace

QVOptionalSettingWc::QVOptionalSettingWc(QWidget* parent)
    // A dialog-type window: the window system keeps it above the window it is attached to.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setup();
}

// Members such as m_groups and m_stocks are destroyed before the QWidget base destructor deletes
// the child widgets. Left to that, the lists could still call back for rows that no longer exist.
QVOptionalSettingWc::~QVOptionalSettingWc()
{
    // The lists ask this window for their rows until they go.
    delete m_groupTableView;
    // Deleting a child widget also removes it from its parent, so the base destructor does not
    // delete it a second time.
    delete m_stockTableView;
}

// The manager is looked up on each use instead of being stored, and it can be null. Callers test
// the result before using it.
QVOptionalStocksManager* QVOptionalSettingWc::manager() const
{
    return QVOptionalStocksManager::current();
}

// ---------------------------------------------------------------- set-up

void QVOptionalSettingWc::setup()
{
    // -1 means that no group is chosen; the range checks on m_selectGroupRow rely on it.
    m_selectGroupRow = -1;
    setWindowTitle(QVLocalizedString("自选管理"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight - 60);
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* topBar = new QWidget(this);
    topBar->setFixedHeight(40);
    m_selectView = QVSelectView::selectView(topBar);
    m_selectView->hiddenDropBtn();
    QFont tabFont = font();
    qv::setFontPixels(tabFont, 14);
    m_selectView->setTFont(tabFont);
    m_selectView->setBgColor(QColor(Qt::transparent));
    m_selectView->setTColor(style::kTabText);
    m_selectView->setTFocColor(style::kAccent);
    m_selectView->setModelArr({QVSelectModel::modelWithTitle(QVLocalizedString("分组管理")),
                               QVSelectModel::modelWithTitle(QVLocalizedString("智能展示管理")),
                               QVSelectModel::modelWithTitle(QVLocalizedString("列表显示偏好"))});
    m_selectView->setDelegate(this);
    auto* barLayout = new QHBoxLayout(topBar);
    barLayout->setContentsMargins(10, 10, 0, 10);
    barLayout->addWidget(m_selectView);
    m_selectView->setFixedHeight(20);
    root->addWidget(topBar);
    root->addWidget(separator(this, false));

    m_pages = new QStackedWidget(this);
    m_groupManagerView = buildGroupPage();
    m_smartShowView = buildSmartShowPage();
    m_listShowView = buildListShowPage();
    // The pages are added in the order of the tab titles above, because selectViewSelectChanged
    // uses the tab index as the page index.
    m_pages->addWidget(m_groupManagerView);
    m_pages->addWidget(m_smartShowView);
    m_pages->addWidget(m_listShowView);
    root->addWidget(m_pages, 1);
    m_selectView->reloadData();
    m_selectView->selectItem(0);
    m_pages->setCurrentIndex(0);

    // This has to follow the building of the pages: loading the groups touches both lists, the
    // title label, the search field, the select-all box and the delete-invalid button.
    reloadDataSource();
    configDropViews();
    observeNotifications();
    applyColours();
    // Theme changes run the same applyColours as the first set-up, so a colour set elsewhere and
    // not repeated there would stay as it was after a switch.
    qv::followTheme(this, [this] { applyColours(); });
    _updateUIByPreference();
    if (m_selectGroup && !m_selectGroup->groupId.isEmpty()) {
        const qsizetype row = m_groups.indexOf(m_selectGroup);
        if (row > 0)
            m_groupTableView->selectRow(int(row));
    }
}

QWidget* QVOptionalSettingWc::buildGroupPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The groups.
    auto* left = new QWidget(page);
    left->setFixedWidth(220);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 10, 0, 0);
    leftLayout->setSpacing(8);
    auto* leftTitle = new QHBoxLayout;
    leftTitle->setContentsMargins(16, 0, 12, 0);
    leftTitle->addWidget(textLabel(left, QVLocalizedString("自选分组"), 13));
    leftTitle->addStretch(1);
    m_addGroupBtn = new QPushButton(QStringLiteral("+ %1").arg(QVLocalizedString("新建分组")), left);
    m_addGroupBtn->setCursor(Qt::PointingHandCursor);
    m_addGroupBtn->setFocusPolicy(Qt::NoFocus);
    m_addGroupBtn->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background: %1; border: none; "
                                                "border-radius: 1px; padding: 3px 8px; }")
                                     .arg(style::kAccent.name()));
    leftTitle->addWidget(m_addGroupBtn);
    leftLayout->addLayout(leftTitle);
    m_groupTableView = new QVOptionalSettingTable(true, this, left);
    leftLayout->addWidget(m_groupTableView, 1);
    layout->addWidget(left);
    layout->addWidget(separator(page, true));

    // The securities of the selected group.
    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(16, 10, 16, 12);
    rightLayout->setSpacing(8);
    // The title starts empty; groupSelected fills it with the name of the chosen group.
    m_stockTitleLabel = textLabel(right, QString(), 13);
    rightLayout->addWidget(m_stockTitleLabel);
    m_searchArea = new QWidget(right);
    m_searchArea->setObjectName(QStringLiteral("searchArea"));
    m_searchArea->setFixedHeight(28);
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 0, m_searchArea);
    m_stockSearchVc->setSupportTechIdx(false);
    // The search field does not follow the theme by itself; applyColours gives it its ground and
    // text colours.
    m_stockSearchVc->setFollowTheme(false);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockSearchVc->setShowStrWhenTfResign(false);
    m_stockSearchVc->setDelegate(this);
    auto* searchLayout = new QHBoxLayout(m_searchArea);
    searchLayout->setContentsMargins(1, 1, 1, 1);
    searchLayout->addWidget(m_stockSearchVc.get());
    rightLayout->addWidget(m_searchArea);

    m_stockHeaderView = QVOptionalSettingGroupView::groupView(right);
    m_stockHeaderView->setFixedHeight(24);
    // The clicked box is not passed on: the handler decides from m_headerState, which is the state
    // the rest of the window works with.
    m_stockHeaderView->setBtnClickEvent([this](QCheckBox*) { _handleSelectAllBtnAction(); });
    auto* header = new QHBoxLayout;
    header->setContentsMargins(1, 0, 65, 0);
    header->addWidget(m_stockHeaderView);
    rightLayout->addLayout(header);
    rightLayout->addWidget(separator(right, false));
    m_stockTableView = new QVOptionalSettingTable(false, this, right);
    rightLayout->addWidget(m_stockTableView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_delInvalidBtn = style::button(right, QVLocalizedString("删除失效股票"), false, false);
    m_delBtn = style::button(right, QVLocalizedString("删除股票"), true, false);
    // Stays disabled until _selectGroup finds at least one invalid security in the chosen group.
    m_delInvalidBtn->setEnabled(false);
    buttons->addWidget(m_delInvalidBtn);
    buttons->addWidget(m_delBtn);
    rightLayout->addLayout(buttons);
    layout->addWidget(right, 1);

    // Both lists take drags from both lists. What a drop then does depends on the payload's type:
    // a security dropped on the group list is added to that group, while a group dropped on the
    // security list changes nothing.
    m_groupTableView->setDragSources({m_groupTableView, m_stockTableView});
    m_stockTableView->setDragSources({m_groupTableView, m_stockTableView});
    connect(m_addGroupBtn, &QPushButton::clicked, this, [this] { showAddNewGroupWindow(); });
    connect(m_delInvalidBtn, &QPushButton::clicked, this, [this] { deleteInvalidBtnClick(); });
    connect(m_delBtn, &QPushButton::clicked, this, [this] { deleteSelectBtnClick(); });
    return page;
}

// ---------------------------------------------------------------- colours

QWidget* QVOptionalSettingWc::separator(QWidget* parent, bool vertical)
{
    // Each line is recorded in m_separators so that applyColours can recolour it. The recorded
    // widgets must stay alive as long as applyColours can run.
    auto* line = new QWidget(parent);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    m_separators << line;
    return line;
}

// Creates a label and files it under the header or the ordinary text labels, which decides the
// colour applyColours gives it. A label made without this method is not reached by those two
// loops.
QLabel* QVOptionalSettingWc::textLabel(QWidget* parent, const QString& text, int pointSize, bool header)
{
    QLabel* label = style::label(parent, text, pointSize);
    (header ? m_headerLabels : m_textLabels) << label;
    return label;
}

void QVOptionalSettingWc::applyColours()
{
    // The look is fetched afresh on each call, so a call after a theme change picks up the new
    // colours.
    const style::SettingsLook look = style::settingsLook();
    // The search field's own ground: a palette set on it is replaced when the style sheet polishes it.
    style::applySettingsLook(
        this, QStringLiteral("QLineEdit { color: %1; background: %2; }").arg(look.text.name(), look.field.name()));
    for (QWidget* line : std::as_const(m_separators)) {
        QPalette p = line->palette();
        p.setColor(QPalette::Window, look.separator);
        line->setPalette(p);
    }
    for (QLabel* label : std::as_const(m_textLabels))
        style::setTextColor(label, look.text);
    for (QLabel* label : std::as_const(m_headerLabels))
        style::setTextColor(label, look.headerText);
    m_selectView->setTColor(look.text);
    // The strip's scroll area paints its own ground: give it the window's.
    m_selectView->setBgColor(look.background);
    m_selectView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: %1; border: none; }")
                                    .arg(look.background.name()));
    // The strip is reloaded after its colours are set so that its items are rebuilt with them.
    m_selectView->reloadData();
    m_searchArea->setStyleSheet(QStringLiteral("#searchArea { border: 1px solid %1; }").arg(look.searchBorder.name()));
    m_stockSearchVc->setBackgroundColor(look.field);
    m_stockSearchVc->setTxtColor(look.text);
    m_stockHeaderView->setTextColor(look.headerText);
    // The drop-downs and their open lists.
    for (QWidget* frame : {m_hkDropFrame, m_usDropFrame})
        frame->setStyleSheet(QStringLiteral("#dropView { background: %1; border: 1px solid %2; }"
                                            "QComboBox { border: none; background: transparent; color: %3; }"
                                            "QComboBox QAbstractItemView { background: %1; color: %3; "
                                            "border: 1px solid %2; selection-background-color: %4; "
                                            "selection-color: %3; outline: none; }")
                                 .arg(look.field.name(), look.separator.name(), look.text.name(),
                                      look.selectedRow.name()));
    // The rows are painted from the window's data and are not widgets with palettes of their own,
    // so both lists need an explicit repaint.
    m_groupTableView->viewport()->update();
    m_stockTableView->viewport()->update();
}

// ---------------------------------------------------------------- opening and closing

void QVOptionalSettingWc::openWithGroup(const GroupPtr& group, QWidget* callerWindow)
{
    // Centres the window on the caller's window when that is visible, otherwise on the primary
    // screen. A 600 by 400 window over an area centred at (800, 500) is moved to (500, 300).
    // Without a caller or a screen the rectangle stays invalid and the window keeps its position.
    QRect area;
    if (callerWindow && callerWindow->isVisible())
        area = callerWindow->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    attachAbove(callerWindow);
    show();
    raise();
    activateWindow();
    // The group is set after show(), because groupSelected gives the search field the focus only
    // while the window is visible. reloadDataSource then finds the row that belongs to the group.
    setSelectGroup(group);
    reloadDataSource();
}

void QVOptionalSettingWc::attachAbove(QWidget* callerWindow)
{
    // The first caller's window becomes the window this one stays above (without owning it: the UI
    // components keep it for the login).
    QWidget* top = callerWindow ? callerWindow->window() : nullptr;
    // A window cannot be its own transient parent, so a call that comes from this window is
    // ignored.
    if (!top || top == this)
        return;
    // winId() forces the native window to be created; before that windowHandle() can be null. The
    // caller's window gets the same treatment below.
    winId();
    QWindow* handle = windowHandle();
    // An existing transient parent is kept, so later callers do not move the window above a
    // different one.
    if (!handle || handle->transientParent())
        return;
    top->winId();
    handle->setTransientParent(top->windowHandle());
}

// Closing just hides the window. Ignoring the event stops Qt from closing the widget, so the
// groups, ticks and observers live on and the next openWithGroup reuses them. The search text and
// its result list are cleared, and the close callback runs last, when the window is already
// hidden.
void QVOptionalSettingWc::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    m_stockSearchVc->setSearchTfString(QString());
    m_stockSearchVc->dismissResultView();
    if (m_windowWillCloseBlock)
        m_windowWillCloseBlock();
}

void QVOptionalSettingWc::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange is sent both when the window becomes active and when it stops being so;
    // isActiveWindow() keeps the first case, so the preferences are read again whenever the user
    // comes back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        _updateUIByPreference();
}

void QVOptionalSettingWc::selectViewSelectChanged(QVSelectView* view, int index)
{
    (void)view;
    // Choosing the current tab again does nothing. Any index other than 0 or 1 shows the third
    // page.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    m_pages->setCurrentIndex(index == 0 ? 0 : index == 1 ? 1 : 2);
}

void QVOptionalSettingWc::observeNotifications()
{
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    // A finished query, add or delete all lead to the same full reload, which is how the results
    // of the requests sent from this window reach the lists.
    for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kAddStockSuccess,
                                QVOptionalStocksManager::kDeleteStockSuccess})
        sockets.addObserver(this, [this](const QVNotification&) { afterServerChange(); }, name);
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    // A change of the smart sort setting can alter the order of the securities, so the rows of the
    // chosen group are built again; the group list itself is not touched.
    center.addObserver(this, QVOptUIComponets::kSmartSortChangedNotification, [this](const QVNotification&) {
        if (m_selectGroup)
            _selectGroup(m_selectGroup);
    });
    center.addObserver(this, QVOptionalNotyBody::kNotificationName, [this](const QVNotification& n) {
        // The notification carries several kinds of operation. Those that do not add, delete or
        // rename a group are ignored here.
        const int op = n.userInfo.value(QVOptionalNotyBody::kOpTypeKey).toInt();
        if (op != QVOptionalNotyBody::kAddGroupResult && op != QVOptionalNotyBody::kGroupDeleted
            && op != QVOptionalNotyBody::kGroupRenamed)
            return;
        configDropViews();
        reloadDataSource();
    });
}

// Also runs while the window is hidden, since closing keeps the observers. The data is reloaded in
// either case, but the search field takes the focus only when the window is visible.
void QVOptionalSettingWc::afterServerChange()
{
    reloadDataSource();
    m_stockSearchVc->setSearchTfString(QString());
    if (isVisible())
        m_stockSearchVc->becomeFirstResponder();
}

// ---------------------------------------------------------------- groups

void QVOptionalSettingWc::setSelectGroup(const GroupPtr& group)
{
    // The positions group is left out of m_groups, so reloadDataSource could not find a row for
    // it; the group of all securities is chosen in its place. Without a manager the group is
    // stored as given.
    QVOptionalStocksManager* m = manager();
    m_selectGroup = isPositions(group) && m ? m->allGroup() : group;
}

// Rebuilds m_groups from the manager and brings the selection back by group id, since the manager
// may hand out new group objects. With no manager or an empty list it returns early and leaves
// what is shown unchanged.
void QVOptionalSettingWc::reloadDataSource()
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    const QVOptionalStocksManager::Groups list = m->getGroupModels();
    if (list.isEmpty())
        return;
    m_groups.clear();
    for (const GroupPtr& g : list)
        if (!isPositions(g))
            m_groups << g;
    int target = -1;
    if (m_selectGroup) {
        // The search runs from the end, so if two groups had the same id the later one would be
        // chosen.
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            if (!isPositions(list[i]) && list[i]->groupId == m_selectGroup->groupId) {
                target = i;
                break;
            }
        }
        // target is still a position in the manager's list, while the rows follow m_groups, which
        // lacks the positions group. For a list of all, positions, HK, US with US chosen, target
        // is 3; positions stands before it, so the row becomes 2.
        if (target >= 0)
            for (int i = 0; i < target; ++i)
                if (isPositions(list[i])) {
                    --target;
                    break;
                }
    }
    // The quiet refresh needs the same row and the same group object. If either differs, selectRow
    // below leads to groupSelected, which clears the ticks and sets up the title and search field
    // again.
    if (target >= 0 && target < m_groups.size() && target == m_selectGroupRow && m_groups[target] == m_selectGroup) {
        // The chosen group stays chosen: its securities are shown afresh, ticks kept.
        m_groupTableView->reloadData();
        keepRowSelected(target);
        refreshSelectedGroup();
        return;
    }
    m_groupTableView->reloadData();
    if (target >= 0 && target < m_groups.size())
        m_groupTableView->selectRow(target);
}

// Restores the selection that a reload has dropped. The selection model's signals are blocked
// because a reported change would run groupSelected, which itself calls this method, and would
// clear the ticks.
void QVOptionalSettingWc::keepRowSelected(int row)
{
    const QSignalBlocker block(m_groupTableView->selectionModel());
    m_groupTableView->selectionModel()->select(m_groupTableView->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Reloads the chosen group's securities and puts the ticks back, for example after a security was
// added by a server change.
void QVOptionalSettingWc::refreshSelectedGroup()
{
    // Ticks are remembered by security code because _selectGroup creates new row objects, so the
    // old pointers would match nothing afterwards.
    QSet<QString> ticked;
    for (const StockRow& r : std::as_const(m_selectStocks))
        ticked.insert(r->securityCode());
    _selectGroup(m_selectGroup);
    // With the select-all box on, _selectGroup has already ticked each row, newly arrived ones
    // included, and adding them again would duplicate them in m_selectStocks.
    if (m_headerState == Qt::Checked || ticked.isEmpty())
        return;
    for (const StockRow& r : std::as_const(m_stocks))
        if (ticked.contains(r->securityCode())) {
            r->selected = true;
            m_selectStocks << r;
        }
    // The box is worked out again because the number of rows may have changed. With two of three
    // rows ticked and the third one deleted, two of two are ticked and the box goes from mixed to
    // on.
    setHeaderState(!m_stocks.isEmpty() && m_selectStocks.size() == m_stocks.size() ? Qt::Checked
                                                                                   : Qt::PartiallyChecked);
}

void QVOptionalSettingWc::tableSelectionChanged(QVOptionalSettingTable* table, int row)
{
    if (table == m_groupTableView) {
        groupSelected(row);
        return;
    }
    if (row < 0 || m_selectGroupRow < 0 || m_selectGroupRow >= m_groups.size())
        return;
    // The row must exist both in the group's own list and in the rows built from it, as the two
    // can differ between a change of the group and the next reload.
    if (row < m_groups[m_selectGroupRow]->showStockMrr.size() && row < m_stocks.size()) {
        m_selectStockRow = row;
        m_stockTableView->viewport()->update();
    }
}

// Makes a row the chosen group and resets what depends on it: securities, ticks, title and the
// market the search field covers.
void QVOptionalSettingWc::groupSelected(int row)
{
    if (row < 0 || row >= m_groups.size())
        return;
    // Set before anything is reloaded, because the lists ask isChosenRow and rowViewForRow, which
    // read it.
    m_selectGroupRow = row;
    const GroupPtr group = m_groups[row];
    _selectGroup(group);
    // If the select-all box was on for the previous group, _selectGroup has just ticked the new
    // group's rows as well. This clears them, so a delete cannot act on securities the user did
    // not tick in this group.
    applyHeader(false);
    m_stockTitleLabel->setText(QStringLiteral("%1 %2").arg(group->name, QVLocalizedString("中的股票")));
    m_groupTableView->reloadData();
    m_stockTableView->reloadData();
    // The reload above dropped the list's own selection; keep it on the chosen row quietly.
    keepRowSelected(row);
    // The system groups for Hong Kong, US and mainland shares limit the search to market type 0, 2
    // and 1. Other groups, user-made ones included, use -1 and the general prompt.
    if (group->systemGroupIndex == QVOptionalGroupOperateModel::kHkIndex) {
        m_stockSearchVc->setMarketType(0);
        m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入港股代码/名称/拼音"));
    } else if (group->systemGroupIndex == QVOptionalGroupOperateModel::kUsIndex) {
        m_stockSearchVc->setMarketType(2);
        m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入美股代码/名称/拼音"));
    } else if (group->systemGroupIndex == QVOptionalGroupOperateModel::kAShareIndex) {
        m_stockSearchVc->setMarketType(1);
        m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入沪深代码/名称/拼音"));
    } else {
        m_stockSearchVc->setMarketType(-1);
        m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    }
    if (isVisible())
        m_stockSearchVc->becomeFirstResponder();
}

// Builds the security rows of a group from its showStockMrr. Callers that want ticks kept must
// save them first, as refreshSelectedGroup does; only a select-all box that is on carries over to
// the new rows. A null group just empties m_stocks.
void QVOptionalSettingWc::_selectGroup(const GroupPtr& group)
{
    m_stocks.clear();
    if (!group)
        return;
    group->reloadShowStocks();
    setSelectGroup(group);
    m_selectStocks.clear();
    const bool allOn = m_headerState == Qt::Checked;
    QList<StockRow> invalid;
    for (const auto& s : std::as_const(group->showStockMrr)) {
        if (!s)
            continue;
        // Each row is a new model built from the group's entry, so the tick in selected is set on
        // the window's own row. m_stocks, m_selectStocks and m_invalidStocks share these objects,
        // and a tick changed through one is seen through all.
        auto row = std::make_shared<QVOptionalStockModel>(QVOptionalStockModel::itemWithItem(*s));
        if (allOn) {
            row->selected = true;
            m_selectStocks << row;
        }
        m_stocks << row;
        if (QVOptionalStockModel::isInvalid(*row))
            invalid << row;
    }
    m_invalidStocks = invalid;
    m_delInvalidBtn->setEnabled(!m_invalidStocks.isEmpty());
    m_stockTableView->reloadData();
}

// Keeps m_headerState and the box in step. The blocker holds back the signals the box emits when
// its state is set from code.
void QVOptionalSettingWc::setHeaderState(Qt::CheckState state)
{
    m_headerState = state;
    const QSignalBlocker block(m_stockHeaderView->codeBtn());
    m_stockHeaderView->codeBtn()->setCheckState(state);
}

// Decides from m_headerState and not from the box, since QCheckBox changes its own state on a
// click; applyHeader then writes the right state back to it.
void QVOptionalSettingWc::_handleSelectAllBtnAction()
{
    // A click moves the box from off or mixed to on and from on to off.
    applyHeader(m_headerState != Qt::Checked);
}

// Sets all rows to one state. m_selectStocks is emptied first and refilled in row order, so no row
// can appear in it twice.
void QVOptionalSettingWc::applyHeader(bool on)
{
    setHeaderState(on ? Qt::Checked : Qt::Unchecked);
    m_selectStocks.clear();
    for (const StockRow& row : std::as_const(m_stocks)) {
        row->selected = on;
        if (on)
            m_selectStocks << row;
    }
    m_stockTableView->viewport()->update();
}

void QVOptionalSettingWc::_handleStockStateChangeAction(const StockRow& model)
{
    if (!model)
        return;
    // The model already holds its new state here; this method only brings m_selectStocks into
    // line. The contains() test matters because the box is worked out by comparing list sizes, and
    // a duplicate would distort the count.
    if (model->selected) {
        if (!m_selectStocks.contains(model))
            m_selectStocks << model;
    } else {
        m_selectStocks.removeAll(model);
    }
    setHeaderState(m_selectStocks.size() == m_stocks.size() ? Qt::Checked : Qt::PartiallyChecked);
    m_stockTableView->viewport()->update();
}

void QVOptionalSettingWc::stockCheckClicked(QVOptionalSettingTable* table, int row)
{
    (void)table;
    if (row < 0 || row >= m_stocks.size())
        return;
    // The cell exists just for this call and supplies the click behaviour for a row that is
    // painted rather than built from widgets. Model and callback have to be set before
    // codeBtnClick().
    QVOptionalSettingStockCell cell;
    cell.setRowIndex(row);
    cell.setModel(m_stocks[row]);
    cell.setClickEvent([this](const StockRow& model) { _handleStockStateChangeAction(model); });
    cell.codeBtnClick();
}

void QVOptionalSettingWc::groupRowAction(int row, quint64 operation)
{
    if (row < 0 || row >= m_groups.size())
        return;
    // The row is chosen before the action runs, so the window shows the group being acted on.
    // Selecting a row that is already selected reports no change, so groupSelected is called
    // directly in that case.
    if (m_selectGroupRow == row)
        groupSelected(row);
    else
        m_groupTableView->selectRow(row);
    if (operation == QVOptionalTableRowView::kDeleteGroup) {
        deleteGroupWithGroupIdx(row);
    } else if (QVOptionalStocksManager* m = manager()) {
        m->uiComponets().showRenameGroupWindowWithGroup(m_groups[row]);
    }
}

void QVOptionalSettingWc::stockRowAction(int groupRow, int row, quint64 operation)
{
    QVOptionalStocksManager* m = manager();
    if (!m || groupRow < 0 || groupRow >= m_groups.size() || row < 0 || row >= m_stocks.size())
        return;
    const GroupPtr group = m_groups[groupRow];
    if (operation == QVOptionalTableRowView::kDeleteStock) {
        // Nothing is removed from m_stocks here. The row goes when the delete-success notification
        // triggers a reload.
        m->deleteStocksFromGroup({group}, {QVStockItem(*m_stocks[row])}, group->isSystemGroup());
        return;
    }
    if (!m_selectGroup)
        return;
    // Type 0 is used for a move to the top, and any other operation is sent as type 1.
    m->moveStockWithType(operation == QVOptionalTableRowView::kMoveTop ? 0 : 1, row, m_selectGroup,
                         m_selectGroup->showStockMrr);
    // The chosen group is unchanged, so this normally takes the quiet path of reloadDataSource:
    // the new order is shown and the ticks stay.
    reloadDataSource();
}

void QVOptionalSettingWc::deleteGroupWithGroupIdx(int index)
{
    QVOptionalStocksManager* m = manager();
    // System groups cannot be deleted; they are turned away here before the question is asked.
    if (!m || index < 0 || index >= m_groups.size() || m_groups[index]->isSystemGroup())
        return;
    const int answer = qv::optionalalert::run({QVLocalizedString("删除分组"), QVLocalizedString("确认要删除分组吗？"),
                                               {QVLocalizedString("确认"), QVLocalizedString("取消")},
                                               QStringLiteral("QVTrade_answer")});
    // Any answer other than the first button counts as a cancel.
    if (answer != qv::optionalalert::kFirstButton)
        return;
    const GroupPtr group = m_groups[index];
    // The group to show next is set before the delete is sent, because the group-deleted notice
    // reloads the lists and looks for m_selectGroup. It is the group above, or row 1 when row 0 is
    // deleted; value(1) gives null if there is no other group.
    setSelectGroup(index > 0 ? m_groups[index - 1] : m_groups.value(1));
    // The network helper checks the position against the manager's own list (which may also hold
    // the positions group), and the group-deleted notice carries that position.
    m->netComponets().deleteGroupWithGroupIdx(m->groupModels().indexOf(group), group);
}

void QVOptionalSettingWc::showAddNewGroupWindow()
{
    // The window is created on first use and then kept, so later calls show the same one again.
    if (!m_addGroupWindow) {
        m_addGroupWindow = std::make_unique<QVOptionalAddGroupWc>(QVOptionalAddGroupWc::kNewGroup, this);
        m_addGroupWindow->setDelegate(this);
    }
    m_addGroupWindow->showCentered();
}

void QVOptionalSettingWc::optionalAddGroupWindow(QVOptionalAddGroupWc* window, const GroupPtr& group)
{
    (void)window;
    // reloadDataSource looks up the row of m_selectGroup, so setting the new group first is what
    // makes it the chosen one.
    setSelectGroup(group);
    reloadDataSource();
}

bool QVOptionalSettingWc::groupTableKey(QVOptionalSettingTable* table, int key)
{
    (void)table;
    return moveGroupSelection(key);
}

// Returns true only if the selection moved; at either end of the list the key is reported as not
// handled. With no group chosen the row is -1, so Down selects row 0, and in an empty list -1 >=
// -1 makes it return false.
bool QVOptionalSettingWc::moveGroupSelection(int key)
{
    if (key == Qt::Key_Down) {
        if (m_selectGroupRow >= int(m_groups.size()) - 1)
            return false;
        m_groupTableView->selectRow(m_selectGroupRow + 1);
        return true;
    }
    if (key == Qt::Key_Up) {
        if (m_selectGroupRow < 1)
            return false;
        m_groupTableView->selectRow(m_selectGroupRow - 1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- securities

void QVOptionalSettingWc::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry || m_selectGroupRow < 0 || m_selectGroupRow >= m_groups.size())
        return;
    // The found security goes straight to the chosen group. It shows up in the list after the
    // add-success notification, which also clears the search text.
    requestAddStockToGroupsWithGroup(m_groups[m_selectGroupRow], QVStockItem(*entry));
}

void QVOptionalSettingWc::requestAddStockToGroupsWithGroup(const GroupPtr& group, const QVStockItem& stock)
{
    QVOptionalStocksManager* m = manager();
    // Serves both the search field and drops on a group, so the checks for a missing group and an
    // ineffective security sit here.
    if (!m || !group || !QVStockItem::isEffective(&stock))
        return;
    m->addStocks({stock}, {group}, group->isSystemGroup());
}

void QVOptionalSettingWc::deleteSelectBtnClick()
{
    QVOptionalStocksManager* m = manager();
    if (!m || m_selectStocks.isEmpty() || !m_selectGroup)
        return;
    m->deleteStocksFromGroup({m_selectGroup}, items(m_selectStocks), m_selectGroup->isSystemGroup());
}

void QVOptionalSettingWc::deleteInvalidBtnClick()
{
    QVOptionalStocksManager* m = manager();
    if (!m || !m_selectGroup)
        return;
    // The window is shown first and filled afterwards. reload() comes last because the title
    // count, the group and the securities have to be set before it.
    m->uiComponets().showDeleteInvalidWc();
    // Casting a pointer gives null for a different kind of window host, and the method then ends
    // without filling anything.
    auto* host = dynamic_cast<QVOptUIWindowHost*>(&m->uiComponets().windows());
    if (!host)
        return;
    QVOptDeleteStockWc* window = host->deleteInvalidStockWc();
    window->setTitleCount(m_invalidStocks.size());
    window->setGroup(m_selectGroup);
    window->setInvalidArr(items(m_invalidStocks));
    window->reload();
}

// Sends the order in m_groups, so the list must be rearranged before this is called. The positions
// group is not part of what is sent.
void QVOptionalSettingWc::requestGroupSort()
{
    if (QVOptionalStocksManager* m = manager())
        m->resortGroupsToServerWithSortedGroups(m_groups);
}

// ---------------------------------------------------------------- list sources

int QVOptionalSettingWc::numberOfRows(QVOptionalSettingTable* table)
{
    return int(table == m_groupTableView ? m_groups.size() : m_stocks.size());
}

// A row out of range gives an empty title, so a request that arrives after the list has shrunk
// does no harm. stockRow does the same with null.
QString QVOptionalSettingWc::groupTitle(QVOptionalSettingTable* table, int row)
{
    (void)table;
    return row >= 0 && row < m_groups.size() ? m_groups[row]->name : QString();
}

QVOptionalSettingWc::StockRow QVOptionalSettingWc::stockRow(QVOptionalSettingTable* table, int row)
{
    (void)table;
    return row >= 0 && row < m_stocks.size() ? m_stocks[row] : nullptr;
}

bool QVOptionalSettingWc::isChosenRow(QVOptionalSettingTable* table, int row)
{
    // The coloured row comes from the window's own fields, not from the list's selection, so it
    // survives the reloads that drop that selection.
    return table == m_groupTableView ? row == m_selectGroupRow : row == m_selectStockRow;
}

std::unique_ptr<QVOptionalTableRowView> QVOptionalSettingWc::rowViewForRow(QVOptionalSettingTable* table, int row)
{
    const bool groupTable = table == m_groupTableView;
    auto view = std::make_unique<QVOptionalTableRowView>(QVOptionalSettingTable::kRowHeight, groupTable);
    view->setSelColor(style::kSelectedRow);
    if (groupTable && row < m_groups.size()) {
        // A group row keeps its own position in groupTableRow. A security row keeps its position
        // in row and the chosen group's in groupTableRow; the click callback below depends on this
        // difference.
        view->setIsSystemGroup(m_groups[row]->isSystemGroup());
        view->setGroupTableRow(row);
        view->setIsChoosed(row == m_selectGroupRow);
    } else {
        view->setRow(row);
        view->setGroupTableRow(m_selectGroupRow);
        view->setIsChoosed(row == m_selectStockRow);
    }
    // The callback reads the positions from the row view at the time of the click, and the action
    // methods check them against the current lists, which may have changed since the view was
    // made.
    view->setClickEventBlock([this, groupTable](QVOptionalTableRowView* v) {
        if (groupTable)
            groupRowAction(int(v->groupTableRow()), v->currentOpeType());
        else
            stockRowAction(int(v->groupTableRow()), int(v->row()), v->currentOpeType());
    });
    return view;
}

QMimeData* QVOptionalSettingWc::writeRows(QVOptionalSettingTable* table, const QList<int>& rows)
{
    if (rows.isEmpty())
        return nullptr;
    qv::optionaldrag::Payload payload;
    // All dragged rows are recorded, but the drop methods use just the first index.
    payload.indexes = rows;
    if (table == m_groupTableView) {
        payload.type = qv::optionaldrag::kGroupsType;
    } else {
        if (rows.first() < 0 || rows.first() >= m_stocks.size())
            return nullptr;
        payload.type = qv::optionaldrag::kStocksType;
        // The payload carries the security itself as well as its row, because a drop on the group
        // list needs to know what to add to the target group.
        payload.stock = QVStockItem(*m_stocks[rows.first()]);
    }
    return qv::optionaldrag::toMime(payload);
}

bool QVOptionalSettingWc::acceptDrop(QVOptionalSettingTable* table, const QMimeData* data, int row)
{
    return table == m_groupTableView ? dropOnGroupTable(data, row) : dropOnStockTable(data, row);
}

bool QVOptionalSettingWc::dropOnGroupTable(const QMimeData* data, int r)
{
    const auto payload = qv::optionaldrag::fromMime(data);
    // A payload that cannot be read counts as dealt with: true is returned and nothing changes.
    if (!payload || payload->type.isEmpty())
        return true;
    // A security dropped on a group is added to it and is not removed from the group it came from.
    if (payload->type == qv::optionaldrag::kStocksType && r >= 0 && r < m_groups.size()) {
        if (payload->stock)
            requestAddStockToGroupsWithGroup(m_groups[r], *payload->stock);
        return true;
    }
    if (payload->type != qv::optionaldrag::kGroupsType)
        return true;
    // An empty index list gives -1, which the range check below turns away.
    const int from = payload->indexes.value(0, -1);
    if (r == -1 || r < 0 || r >= m_groups.size() || from < 0 || from >= m_groups.size())
        return false;
    const GroupPtr moved = m_groups.takeAt(from);
    // Taking the group out shifts the rows after it up by one. Dragging row 1 to a drop at row 3
    // therefore inserts it at 2, while dragging row 3 to row 1 inserts it at 1.
    const int to = from < r ? r - 1 : r;
    m_groups.insert(to, moved);
    m_groupTableView->reloadData();
    // After the reload this selection runs groupSelected, which sets m_selectGroupRow to the
    // group's new place.
    m_groupTableView->selectRow(to);
    requestGroupSort();
    return true;
}

bool QVOptionalSettingWc::dropOnStockTable(const QMimeData* data, int r)
{
    const auto payload = qv::optionaldrag::fromMime(data);
    if (!payload || payload->type != qv::optionaldrag::kStocksType)
        return true;
    const int from = payload->indexes.value(0, -1);
    // Here r may equal the row count, which stands for a drop below the last row. from is always
    // less than that, so to becomes the last row.
    if (r < 0 || r > m_stocks.size() || from < 0 || from >= m_stocks.size())
        return false;
    const int to = from < r ? r - 1 : r;
    QVOptionalStocksManager* m = manager();
    if (!m || !m_selectGroup)
        return false;
    // With smart sorting on, a security may only take a place now held by one of the same market.
    // For from 0 and a drop at row 3, to is 2, and the securities in rows 0 and 2 are compared.
    if (m->uiComponets().needSmartSort() && to < m_stocks.size()
        && m_stocks[from]->marketType() != m_stocks[to]->marketType())
        return false;
    m->moveStockWithStockIdx(from, to, m_selectGroup, m_selectGroup->showStockMrr);
    // Reads the group again after the move, since m_stocks still has the old order.
    reloadDataSource();
    m_stockTableView->selectRow(to > from ? to - 1 : to);
    return true;
}
