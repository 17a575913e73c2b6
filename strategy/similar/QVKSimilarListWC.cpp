/*
 * Runs the pattern results window: a tab with the result table and its two selectors, and a tab
 * with the saved patterns. The rows, their ticks and the sort order live in m_list; the table
 * model only reads that list, so after a change showRows or a model reset has to tell the view.
 * Choosing a day or a scope stores the choice and calls the request closure, and the owner hands
 * the found rows back through reloadData. The time selector also decides a column title, which is
 * why the list is told the day whenever it changes. Closing the window empties it but keeps the
 * object for the next opening.
 */
#include "strategy/similar/QVKSimilarListWC.h"

#include "strategy/similar/QVKSimilarInputDialogs.h"

#include "models/chart/KLineChartEntity.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "strategy/similar/QVMyKlinePatternVC.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kSimilarTabHeight = 30;
constexpr int kSimilarEditHeight = 40;
constexpr int kSimilarBottomHeight = 44;
constexpr int kSimilarRowHeight = 20;

const QString kSimilarFeatureTip = QStringLiteral(
    "瑞曦汇利用大数据比照用户选取的特定K线形态(前复权)，对市场中的上万只股票进行K线形态识别，筛选出近期形态高度相似的个股。");
const QString kSimilarFeatureTip2 = QStringLiteral("适合通过高成功率的K线形态挖掘潜在股票的交易机会");
const QString kSimilarPatternTabTip = QStringLiteral("若选股形态源日期超过两年，请手动定位至具体日期查看形态源");

qv::ThemeColor similarColor(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// The height of a tip text wrapped at the width, at 11 points, plus 5.
double similarTipHeight(const QString& text, int width)
{
    QFont font;
    // The font must match the size the tip is shown in, or the wrapped height would be off. The
    // 10000 is only a roof high enough not to limit the measured height.
    qv::setFontPixels(font, 11);
    const QFontMetrics fm(font);
    return fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() + 5;
}

} // namespace

// The results table's model over the window's row list.
class SimilarResultsTableModel : public QAbstractTableModel {
public:
    explicit SimilarResultsTableModel(QVKSimilarResultsList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
    {
    }
    // A valid parent means a child of a cell, and a flat table has none; the same holds for the
    // columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_list.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : QVKSimilarResultsList::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const SimilarFormatModel* row = m_list.rowAt(index.row());
        // The view may ask for a row that the list no longer has, so a missing row gives an empty
        // value.
        if (!row)
            return {};
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            // The tick column gives no text, only the check state below.
            return column == QVKSimilarResultsList::kSelState ? QVariant() : QVariant(m_list.cellText(index.row(), column));
        case Qt::CheckStateRole:
            if (column == QVKSimilarResultsList::kSelState)
                return row->selState == 1 ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ForegroundRole:
            return qv::skinColor(m_list.cellColorName(index.row(), column));
        case Qt::TextAlignmentRole:
            if (column == QVKSimilarResultsList::kName)
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            return int(Qt::AlignCenter);
        case Qt::ToolTipRole:
            // Only long names pop a tip.
            if (column == QVKSimilarResultsList::kName && row->name().size() >= 12)
                return row->name();
            return {};
        default:
            return {};
        }
    }
    // Serves code that sets the check state through the model. The click handling of the window
    // goes to the list directly and does the same follow-up steps itself.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != QVKSimilarResultsList::kSelState)
            return false;
        m_list.setTicked(index.row(), value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {role});
        if (ticked)
            ticked();
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        (void)index;
        // The check boxes are ticked by the window's click handling, not by the table.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return m_list.headerTitle(section);
        if (role == Qt::ForegroundRole)
            return qv::skinColor(QStringLiteral("kTheme_t_main"));
        return {};
    }
    // Nothing changes between begin and end: the list has already changed, and the pair only makes
    // the view drop what it knows and read again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void titlesChanged() { emit headerDataChanged(Qt::Horizontal, 0, QVKSimilarResultsList::kColumnCount - 1); }

    // Runs after a tick set through setData, so that the window can bring its select-all box and
    // add button in line.
    std::function<void()> ticked;

private:
    // Borrowed, so the list has to outlive the model.
    QVKSimilarResultsList& m_list;
};

QVKSimilarListWC::QVKSimilarListWC(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVKSimilarListWC"));
    // Closing only hides the window. The same object is opened again by openWithTab, after
    // closeEvent has emptied it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Safe before setupUI because Qt holds back the resize event of a widget that is not shown
    // yet; layoutContent would otherwise meet children that do not exist.
    resize(560, 640);
    setupUI();
    // The one-field dialogs for the custom day count and the pattern name.
    m_dayInput = qv::similarDayInput(this);
    m_nameInput = qv::similarPatternNameInput(this);
    // Connected only after setupUI, since showRows needs the model, the header and the buttons.
    connect(&m_list, &QVKSimilarResultsList::rowsChanged, this, [this] { showRows(); });
    // A floating window over every other: it steps aside while another application is in front.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
    QPointer<QVKSimilarListWC> self(this);
    QVNotificationCenter::defaultCenter().addObserver(this, kCloseNotify, [self](const QVNotification&) {
        // The notification closes only a visible window, so a window already closed does not run
        // its close closure again.
        if (self && self->isVisible())
            self->QWidget::close();
    });
}

QVKSimilarListWC::~QVKSimilarListWC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // The table's model reads the result list, a member: it goes while the list is still here,
    // not with the window's children after the members are gone (the view, on its way out, would
    // ask it for header titles).
    delete m_model;
    m_model = nullptr;
}

// The position in this list is what the preferences store, and "custom" at position 5 has to agree
// with kCustomDayIndex. Inserting or moving an entry would change the meaning of stored choices.
// The ids of the fixed entries are the day counts themselves, which currentSelTime hands out
// unchanged.
QVStrategyDropDrowMenuView::Items QVKSimilarListWC::selTimeItems()
{
    QVStrategyDropDrowMenuView::Items items;
    const char* ids[] = {"0", "1", "5", "20", "60"};
    items << QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("最新"), QStringLiteral("0"));
    for (int i = 1; i < 5; ++i)
        items << QVDropDownMenuItem::dropDownItemWithTitle(dayTitle(QString::fromLatin1(ids[i]).toLongLong()),
                                                           QString::fromLatin1(ids[i]));
    items << QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("自定义"), QStringLiteral("custom"));
    return items;
}

// As with the days, the stored preference is the position: 2 stands for "HK". The first entry is
// the default when nothing is stored.
QVStrategyDropDrowMenuView::Items QVKSimilarListWC::selPeriodItems()
{
    const struct {
        const char* id;
        const char* title;
    } scopes[] = {{"STOCK", "标的所属市场股票"}, {"ALL", "所有市场股票"}, {"HK", "港股"}, {"US", "美股"}, {"CN", "沪深"}};
    QVStrategyDropDrowMenuView::Items items;
    for (const auto& s : scopes)
        items << QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString(s.title), QString::fromLatin1(s.id));
    return items;
}

// The "%ld" is part of the localized text and is replaced here by hand: 20 gives "20天前". One day
// has its own text, so that a translation can use a singular.
QString QVKSimilarListWC::dayTitle(qint64 days)
{
    if (days == 1)
        return QVLocalizedString("1天前");
    return QVLocalizedString("%ld天前").replace(QStringLiteral("%ld"), QString::number(days));
}

bool QVKSimilarListWC::isValidPatternName(const QString& name)
{
    // The limit is on the byte length, not on the number of characters, and a name of exactly the
    // limit still passes.
    return CommonTools::getByteStringLength(name) <= kNameMaxBytes;
}

void QVKSimilarListWC::setupUI()
{
    setWindowTitle(QVLocalizedString("形态选股"));
    m_bgView = new QVBaseView(this);
    m_bgView->setBackgroundColor(similarColor("kTheme_pop_bg"));

    m_tabMenuBgView = new QVBaseView(m_bgView);
    m_tabMenuBgView->setBackgroundColor(similarColor("kTheme_btnc_nor"));
    QVTabView::Style tabStyle;
    qv::setFontPixels(tabStyle.font, 12);
    tabStyle.fontColor = similarColor("kTheme_t_main");
    tabStyle.selectColor = similarColor("kTheme_t_focus1");
    tabStyle.backgroundColor = similarColor("kTheme_btnc_nor");
    tabStyle.selectBgColor = similarColor("kTheme_btnc_down");
    m_tabMenu = new QVTabView({QVLocalizedString("选股结果"), QVLocalizedString("我的形态")}, tabStyle, this,
                              m_tabMenuBgView);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    m_tipsButton = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(235, 40),
                                    m_tabMenuBgView);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));

    m_contentBgView = new QWidget(m_bgView);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    m_midEditBgView = new QVBaseView(m_contentBgView);
    m_lblSelTime = new QVLabel(QVLocalizedString("入选时间"), m_midEditBgView);
    m_lblSelTime->setTextColor(similarColor("kTheme_t_secondary"));
    m_lblSelPeriod = new QVLabel(QVLocalizedString("分析范围"), m_midEditBgView);
    m_lblSelPeriod->setTextColor(similarColor("kTheme_t_secondary"));
    const QString dayTip = QVLocalizedString("您可以查看历史入选股票，观察它们的后续表现，验证形态有效性");
    // The tip button has no text of its own. layoutContent lays it exactly over the label, and
    // being created later it is on top and receives the mouse there.
    m_btnSelTimeTips = new QVTipsButton(QRect(0, 0, 60, 22), QString(), dayTip,
                                        QSizeF(220, similarTipHeight(dayTip, 220)), m_midEditBgView);
    m_midSepLine = new QVBaseView(m_contentBgView);
    m_midSepLine->setBackgroundColor(similarColor("kTheme_f_main"));

    m_tableView = new QVTableView(m_contentBgView);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // Themed column titles: their own background, border and sort arrow.
    auto* header = new QVTableHeaderView(Qt::Horizontal, m_tableView);
    QFont headerFont = header->font();
    qv::setFontPixels(headerFont, 12);
    header->setFont(headerFont);
    m_tableView->setHorizontalHeader(header);
    for (int column = 0; column < QVKSimilarResultsList::kColumnCount; ++column) {
        // The header owns the cells from here on. Their titles and arrows are only starting
        // values, which refreshHeaderCells overwrites on each showRows.
        auto cell = std::make_unique<QVCustomHeaderCell>(m_list.headerTitle(column), Qt::AlignCenter, true);
        cell->setTextColor(similarColor("kTheme_t_main"));
        cell->setBackgroundColor(similarColor("kTheme_kmain_bg2"));
        cell->setArrowColor(similarColor("kTheme_btnc_sort"));
        cell->setBorderColor(similarColor("kTheme_f_main"));
        header->setHeaderCell(column, std::move(cell));
    }
    m_model = new SimilarResultsTableModel(m_list, this);
    m_model->ticked = [this] { updateBtnSelectAllState(); };
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The section is 26 high, 6 more than the height given to the row views.
    m_tableView->verticalHeader()->setDefaultSectionSize(kSimilarRowHeight + 6);
    m_tableView->horizontalHeader()->setSectionsClickable(true);
    m_tableView->horizontalHeader()->setHighlightSections(false);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setColumnWidth(QVKSimilarResultsList::kSelState, 36);
    m_tableView->setColumnWidth(QVKSimilarResultsList::kName, 150);
    m_tableView->setColumnWidth(QVKSimilarResultsList::kMatchingDegree, 100);
    m_tableView->setColumnWidth(QVKSimilarResultsList::kHighAndLowLimited, 110);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setShowGrid(false);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is switched off because the window marks the chosen row itself, through
    // m_selectRow and the row views.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setTableBackgroundColor(similarColor("kTheme_pop_bg"));
    m_tableView->setDisableGlobalSelectionEffect(true);
    m_tableView->setEventDelegate(this);
    // Row views can be made again at any time, so the factory reads m_selectRow at that moment; a
    // new view of the chosen row thus comes up highlighted.
    m_tableView->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>(double(kSimilarRowHeight));
        view->setSelColor(similarColor("kTheme_grid_selected"));
        view->setHoverColor(similarColor("kTheme_grid_over"));
        view->setDefBgColor(row == m_selectRow ? similarColor("kTheme_grid_selected") : similarColor("kTheme_pop_bg"));
        view->setIsChoosed(row == m_selectRow);
        return view;
    });
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A header click that the list does not take leaves the table untouched.
        if (!m_list.clickHeader(column))
            return;
        showRows();
    });
    m_lblNoData = new QVLabel(m_contentBgView);
    m_lblNoData->setTextColor(similarColor("kTheme_t_gray"));
    m_lblNoData->setAlignment(Qt::AlignCenter);

    m_btmSepLine = new QVBaseView(m_contentBgView);
    m_btmSepLine->setBackgroundColor(similarColor("kTheme_f_main"));
    m_btnSelectAll = new QCheckBox(QVLocalizedString("全选"), m_contentBgView);
    m_btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    connect(m_btnSelectAll, &QCheckBox::clicked, this, [this] { selectAllClick(); });
    m_btnAddZx = new QPushButton(QVLocalizedString("加自选"), m_contentBgView);
    m_btnAddZx->setObjectName(QStringLiteral("btnAddZx"));
    connect(m_btnAddZx, &QPushButton::clicked, this, [this] { addZxClick(); });
    m_btnSave = new QPushButton(QVLocalizedString("保存形态"), m_contentBgView);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    connect(m_btnSave, &QPushButton::clicked, this, [this] { clickBtnSave(); });

    // The menus must exist before the steps below: layoutContent, called by updateContentView,
    // places them, and resetColumnTitles reads the day chosen in them, including one restored from
    // the preferences.
    setupDropMenus();
    m_tabMenu->selectTab(0, false);
    updateContentView();
    resetColumnTitles();
    showRows();
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
}

void QVKSimilarListWC::applySkin()
{
    // Style sheets hold fixed colour names, so they have to be built again on every theme change;
    // the views coloured through ThemeColor need no such step.
    m_btnSave->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 4px; padding: 4px 12px; }")
                                 .arg(qv::skinColor(QStringLiteral("kTheme_btnc_R")).name(),
                                      qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    updateAddZxBtnEnable();
}

// Both menus first take their first entry and then the stored position, if there is one. A stored
// position outside the current list is ignored, which leaves the default. Restoring does not go
// through the choose methods, so nothing is written back to the preferences.
void QVKSimilarListWC::setupDropMenus()
{
    const auto timeItems = selTimeItems();
    m_selTimeMenu = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(3, std::nullopt, QString(), QString(), m_midEditBgView);
    m_selTimeMenu->setObjectName(QStringLiteral("selTimeMenu"));
    m_selTimeMenu->setMenuItems(timeItems);
    m_selTimeMenu->setNeedHighLight(false);
    m_selTimeMenu->setTitleColor(similarColor("kTheme_t_main"));
    m_selTimeMenu->setDelegate(this);
    m_selTimeMenu->updateSelectItem(timeItems.first(), timeItems);
    m_preSelTimeMenuItem = timeItems.first();
    const QVariant storedTime = QVPreferenceManager::getPreferenceValueByKey(kSelTimeIdxKey);
    if (storedTime.isValid()) {
        const int i = storedTime.toInt();
        if (i >= 0 && i < timeItems.size()) {
            m_preSelTimeMenuItem = timeItems[i];
            m_selTimeMenu->updateSelectTitleWithIdex(i);
            if (i == kCustomDayIndex) {
                // The custom entry needs its day count as well, or its title would not tell the
                // day. A count missing from the preferences reads as 0.
                m_customSelTimeValue = QVPreferenceManager::getPreferenceValueByKey(kSelTimeCustomKey).toLongLong();
                updateCustomSelTimeTitle();
            }
        }
    }

    const auto periodItems = selPeriodItems();
    m_selPeriodMenu = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(3, std::nullopt, QString(), QString(), m_midEditBgView);
    m_selPeriodMenu->setObjectName(QStringLiteral("selPeriodMenu"));
    m_selPeriodMenu->setMenuItems(periodItems);
    m_selPeriodMenu->setNeedHighLight(false);
    m_selPeriodMenu->setTitleColor(similarColor("kTheme_t_main"));
    m_selPeriodMenu->setDelegate(this);
    m_selPeriodMenu->updateSelectItem(periodItems.first(), periodItems);
    const QVariant storedPeriod = QVPreferenceManager::getPreferenceValueByKey(kSelPeriodIdxKey);
    if (storedPeriod.isValid()) {
        const int i = storedPeriod.toInt();
        if (i >= 0 && i < periodItems.size())
            m_selPeriodMenu->updateSelectTitleWithIdex(i);
    }
}

// Looks the selected item up by its id and gives its position, or -1 when nothing is selected or
// the id is not in the menu.
int QVKSimilarListWC::selTimeIndex() const
{
    const auto& item = m_selTimeMenu->selectItem();
    if (!item)
        return -1;
    const auto items = m_selTimeMenu->menuItems();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].itemID() == item->itemID())
            return i;
    return -1;
}

// The day count as the text used for the list: the id of a fixed entry, or the entered number for
// "custom". No selection, or a custom entry without a number (-1), counts as "0", the latest day.
QString QVKSimilarListWC::currentSelTime() const
{
    const auto& item = m_selTimeMenu->selectItem();
    if (!item)
        return QStringLiteral("0");
    if (item->itemID() == u"custom")
        return m_customSelTimeValue >= 0 ? QString::number(m_customSelTimeValue) : QStringLiteral("0");
    return item->itemID();
}

QString QVKSimilarListWC::currentSelPeriod() const
{
    const auto& item = m_selPeriodMenu->selectItem();
    return item ? item->itemID() : QStringLiteral("STOCK");
}

void QVKSimilarListWC::updateCustomSelTimeTitle()
{
    // The value -1 means that no number has been entered; the title shows it as 0 days.
    m_selTimeMenu->setMenuTitle(dayTitle(std::max<qint64>(0, m_customSelTimeValue)));
}

// The menu reports an item, while the choose methods and the preferences work with positions, so
// the id is turned into its position first. An id that is not in the menu is ignored.
void QVKSimilarListWC::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                        const QVDropDownMenuItem& item)
{
    const auto items = view->menuItems();
    int index = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].itemID() == item.itemID())
            index = i;
    if (index < 0)
        return;
    if (view == m_selPeriodMenu)
        chooseSelPeriodItem(index);
    else if (view == m_selTimeMenu)
        chooseSelTimeItem(index);
}

std::optional<bool> QVKSimilarListWC::dropMenuShouldRepeatSelect(QVStrategyDropDrowMenuView* view,
                                                                 const QVDropDownMenuItem& item)
{
    // Choosing "custom" again must open the input once more, as the user may want another number;
    // for the other entries a repeat would change nothing.
    return view == m_selTimeMenu && item.itemID() == u"custom";
}

void QVKSimilarListWC::chooseSelPeriodItem(int index)
{
    const auto items = m_selPeriodMenu->menuItems();
    if (index < 0 || index >= items.size())
        return;
    m_selPeriodMenu->updateSelectItem(items[index]);
    // The choice is stored before the request, so code run by the closure already finds the new
    // menu item and the new preference.
    QVPreferenceManager::setPreferenceValue(index, kSelPeriodIdxKey);
    reqKlineChooseSimilar();
}

// A fixed entry takes effect at once. The custom entry first waits for the day input, and nothing
// is stored or requested until a number comes back. Both ways end by storing the choice, asking
// for new results and renewing the column title that depends on the day.
void QVKSimilarListWC::chooseSelTimeItem(int index)
{
    const auto items = m_selTimeMenu->menuItems();
    if (index < 0 || index >= items.size())
        return;
    if (index != kCustomDayIndex) {
        // A fixed day drops the custom number both here and in the preferences, so a later custom
        // choice starts without one. The entry is remembered as the one to return to when the
        // input is cancelled.
        m_customSelTimeValue = -1;
        m_preSelTimeMenuItem = items[index];
        m_selTimeMenu->updateSelectItem(items[index]);
        QVPreferenceManager::setPreferenceValue(index, kSelTimeIdxKey);
        QVPreferenceManager::removePreferenceValueByKey(kSelTimeCustomKey);
        reqKlineChooseSimilar();
        resetColumnTitles();
        return;
    }
    // The custom day count: the selector shows the last one while the input is open.
    m_selTimeMenu->updateSelectItem(items[index]);
    // Before a first number is entered the selector goes on showing the title of the previous
    // choice instead of a made-up day count.
    if (m_customSelTimeValue < 0 && m_preSelTimeMenuItem)
        m_selTimeMenu->setMenuTitle(m_preSelTimeMenuItem->title());
    else
        updateCustomSelTimeTitle();
    // This call blocks until the dialog closes. Without an input closure the choice ends as if it
    // had been cancelled.
    const std::optional<int> days = m_dayInput ? m_dayInput() : std::nullopt;
    if (!days) {
        if (m_preSelTimeMenuItem) {
            m_selTimeMenu->updateSelectItem(*m_preSelTimeMenuItem);
            // The remembered entry is itself "custom" when that was restored from the preferences;
            // its title then has to show the number again.
            if (m_preSelTimeMenuItem->itemID() == u"custom")
                updateCustomSelTimeTitle();
        }
        return;
    }
    m_customSelTimeValue = *days;
    QVPreferenceManager::setPreferenceValue(qint64(*days), kSelTimeCustomKey);
    QVPreferenceManager::setPreferenceValue(kCustomDayIndex, kSelTimeIdxKey);
    updateCustomSelTimeTitle();
    reqKlineChooseSimilar();
    resetColumnTitles();
}

void QVKSimilarListWC::reqKlineChooseSimilar()
{
    if (m_reqChooseKlineBlock)
        m_reqChooseKlineBlock();
}

void QVKSimilarListWC::tabViewDidSelectIndex(QVTabView*, int)
{
    updateContentView();
}

int QVKSimilarListWC::currentTab() const
{
    return m_tabMenu->currentIndex();
}

void QVKSimilarListWC::switchWithTab(int tab)
{
    // The view is updated explicitly here, because this path does not rely on the tab view
    // reporting the change.
    m_tabMenu->selectTab(tab, false);
    updateContentView();
}

// Hides the window with hide and not with close, so closeEvent does not run and the results
// survive. The flag records that the window was hidden here; without it, coming back to the
// application would also open a window that the user had closed.
void QVKSimilarListWC::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive) {
        if (QWidget::isVisible()) {
            m_hiddenWhileInactive = true;
            hide();
        }
    } else if (m_hiddenWhileInactive) {
        m_hiddenWhileInactive = false;
        show();
    }
}

void QVKSimilarListWC::openWithTab(int tab)
{
    // An explicit opening ends the hidden state, so a later activation has nothing left to
    // restore.
    m_hiddenWhileInactive = false;
    switchWithTab(tab);
    show();
    raise();
    activateWindow();
}

// Shows the content that belongs to the current tab. Index 1 is the saved patterns; any other
// index counts as the results.
void QVKSimilarListWC::updateContentView()
{
    if (m_tabMenu->currentIndex() != 1) {
        // Coming back from the saved patterns, the quote details are asked for again; a results
        // tab already shown keeps those its rows were delivered with.
        const bool returning = m_contentBgView->isHidden();
        if (m_myPatternVc)
            m_myPatternVc->hide();
        m_contentBgView->show();
        showRows();
        if (returning)
            autoRefreshStockListDetail();
    } else {
        // Made on first use, so m_myPatternVc stays null until this tab has been opened; the other
        // methods that touch it test for that.
        if (!m_myPatternVc) {
            m_myPatternVc = new QVMyKlinePatternVC(m_bgView);
            m_myPatternVc->setSelPatternBlock([this](const QVKPatternItem& item) { choosePattern(item); });
        }
        m_contentBgView->hide();
        m_myPatternVc->show();
        m_myPatternVc->reloadData();
    }
    // Must follow the branch above: a pattern view that was just created gets its geometry only
    // here.
    layoutContent();
    resetHoverTipsBtn();
}

void QVKSimilarListWC::resetHoverTipsBtn()
{
    const bool results = m_tabMenu->currentIndex() != 1;
    const QString text = results ? QVLocalizedString(kSimilarFeatureTip) + u'\n' + QVLocalizedString(kSimilarFeatureTip2)
                                 : QVLocalizedString(kSimilarPatternTabTip);
    const int width = results ? 235 : 220;
    // The size is measured for the text that is set right after it: the two tabs have texts of
    // different length, shown at widths 235 and 220.
    m_tipsButton->setTipViewSize(QSizeF(width, similarTipHeight(text, width)));
    m_tipsButton->setText(text);
}

// Gives the list the current day and compares the title of the day-dependent column before and
// after. An unchanged title ends the work; a changed one means that the column now shows something
// else, so the rows are sorted again and redrawn.
void QVKSimilarListWC::resetColumnTitles()
{
    const QString before = m_list.headerTitle(QVKSimilarResultsList::kHighAndLowLimited);
    m_list.setSelTime(currentSelTime());
    if (m_list.headerTitle(QVKSimilarResultsList::kHighAndLowLimited) == before)
        return;
    m_list.sortResults();
    m_model->titlesChanged();
    showRows();
}

// Entry point for new results. The list gets its rows and then the day before anything is drawn,
// so titles and cells belong to the same day from the first paint. The table returns to the top,
// as the old scroll position says nothing about the new rows.
void QVKSimilarListWC::reloadData(const SimilarFormatRows& rows)
{
    m_list.setResults(rows);
    m_list.setSelTime(currentSelTime());
    autoRefreshStockListDetail();
    showRows();
    m_tableView->scrollToTop();
}

// Brings everything that depends on the list up to date: the empty text, the table, the header
// cells and the buttons. It also runs on each rowsChanged of the list, so it must not change the
// list's rows itself.
void QVKSimilarListWC::showRows()
{
    m_lblNoData->setHidden(!m_list.results().isEmpty());
    // The text tells two empty states apart: with an origin stock a search had no match, without
    // one no search has been made.
    m_lblNoData->setText(m_list.origin() ? QVLocalizedString("暂无符合条件的标的") : QVLocalizedString("您还没有执行选股"));
    m_model->reset();
    m_model->titlesChanged();
    refreshHeaderCells();
    updateBtnSelectAllState();
}

void QVKSimilarListWC::refreshHeaderCells()
{
    // The cast relies on setupUI having installed a QVTableHeaderView; another kind of header here
    // would break it.
    auto* header = static_cast<QVTableHeaderView*>(m_tableView->horizontalHeader());
    for (int column = 0; column < QVKSimilarResultsList::kColumnCount; ++column) {
        QVCustomHeaderCell* cell = header->headerCell(column);
        if (!cell)
            continue;
        cell->setTitle(m_list.headerTitle(column));
        // One column shows its arrow at priority 0; the others none.
        const bool arrow = column == m_list.arrowColumn();
        cell->setSortAscending(arrow ? m_list.arrowAscending() : true, arrow ? 0 : 1);
    }
    header->viewport()->update();
}

QVCustomHeaderCell* QVKSimilarListWC::headerCell(int column) const
{
    return static_cast<QVTableHeaderView*>(m_tableView->horizontalHeader())->headerCell(column);
}

// Sets the stock that the patterns are taken from. A saved pattern being edited belongs to its own
// stock, so a different security code ends the editing, and the next save makes a new pattern
// instead of carrying the old sid. With the same code, or with a pattern that has no stock model,
// the editing goes on.
void QVKSimilarListWC::setStockOrigin(const QVStockItem& stock)
{
    if (m_editPatternItem && m_editPatternItem->kEntity && m_editPatternItem->kEntity->stockModel
        && m_editPatternItem->kEntity->stockModel->securityCode() != stock.securityCode())
        m_editPatternItem.reset();
    m_stockOrigin = QVStockItem::itemWithItem(stock);
    m_list.setOrigin(stock);
}

void QVKSimilarListWC::autoRefreshStockListDetail()
{
    // Details are asked for only while the results tab is in front; updateContentView catches up
    // when the user comes back to it.
    if (m_tabMenu->currentIndex() == 0)
        m_list.refreshDetails();
}

void QVKSimilarListWC::updateBtnSelectAllState()
{
    // The box's present state is passed in along with the question. setChecked does not emit
    // clicked, so this cannot run into selectAllClick.
    m_btnSelectAll->setChecked(m_list.isAllSelected(m_btnSelectAll->isChecked()));
    updateAddZxBtnEnable();
}

// Changes only the colours. The button still takes clicks, and addZxClick returns when no row is
// ticked.
void QVKSimilarListWC::updateAddZxBtnEnable()
{
    const bool any = m_list.anyTicked();
    const QColor bg = qv::skinColor(any ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_btnc_R"));
    const QColor fg = qv::skinColor(any ? QStringLiteral("kTheme_t_inverse") : QStringLiteral("kTheme_t_gray"));
    m_btnAddZx->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 4px; padding: 4px 12px; }")
                                  .arg(bg.name(), fg.name()));
}

void QVKSimilarListWC::selectAllClick()
{
    // Qt has already toggled the box when clicked arrives, so the negation gives the state before
    // the click. The new ticks are the opposite of what the list reports; updateBtnSelectAllState
    // then sets the box from the list again.
    m_list.setAllTicked(!m_list.isAllSelected(!m_btnSelectAll->isChecked()));
    m_model->reset();
    updateBtnSelectAllState();
}

void QVKSimilarListWC::addZxClick()
{
    const QList<QVStockItem> stocks = m_list.tickedStocks();
    if (stocks.isEmpty())
        return;
    // A closure set by the owner takes the place of the standard group window. With neither a
    // closure nor a current manager no window was opened, so there is nothing to move either.
    if (m_addToWatchlist)
        m_addToWatchlist(stocks);
    else if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
        manager->uiComponets().popOptionalGroupWindowWithStocks(stocks, 0, nullptr);
    else
        return;
    // The pop-up goes to the main window's top right, clear of this window.
    QWidget* popup = nullptr;
    if (m_groupPopupWindow) {
        popup = m_groupPopupWindow();
    } else {
        // No pointer to the opened window is at hand, so it is searched among the visible
        // top-level windows by class name; if several match, the last one wins.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits("QVOptionalGroupWc"))
                popup = top;
    }
    const QRect main = m_mainWindowFrame ? m_mainWindowFrame() : QRect();
    if (popup && main.isValid())
        popup->move(groupPopupOrigin(main, popup->size()));
}

QPoint QVKSimilarListWC::groupPopupOrigin(const QRect& mainFrame, const QSize& popup)
{
    // The right edges line up: a main window at (100, 50) that is 1400 wide and a popup 300 wide
    // give (1200, 176).
    return QPoint(mainFrame.x() + mainFrame.width() - popup.width(), mainFrame.y() + 126);
}

void QVKSimilarListWC::chooseRow(int row)
{
    SimilarFormatModel* model = m_list.rowAt(row);
    if (!model)
        return;
    // The closure runs for the origin row too, but the highlight does not move there: the return
    // below leaves m_selectRow on the result chosen last.
    if (m_selBlock)
        m_selBlock(*model);
    if (m_list.isOriginRow(row))
        return;
    // The list may have become shorter since the last choice, so the old row is checked against
    // the current count before its view is reset.
    if (m_selectRow >= 0 && m_selectRow < m_list.rowCount())
        if (QVTableRowView* old = m_tableView->rowViewAtRow(m_selectRow, true)) {
            old->setDefBgColor(QColor(Qt::transparent));
            old->setIsChoosed(false);
        }
    if (QVTableRowView* view = m_tableView->rowViewAtRow(row, true)) {
        view->setDefBgColor(similarColor("kTheme_grid_selected"));
        view->setIsChoosed(true);
    }
    // Stored even if the row has no view at the moment; the row view factory reads it when the
    // view is made.
    m_selectRow = row;
    m_tableView->viewport()->update();
}

void QVKSimilarListWC::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (table != m_tableView || !mouse)
        return;
    const QPoint pos = mouse->position().toPoint();
    // A click on the check box ticks; elsewhere it chooses the row.
    const int row = m_tableView->rowAt(pos.y());
    if (m_tableView->columnAt(pos.x()) == QVKSimilarResultsList::kSelState) {
        if (SimilarFormatModel* m = m_list.rowAt(row)) {
            m_list.setTicked(row, m->selState != 1);
            const QModelIndex box = m_model->index(row, QVKSimilarResultsList::kSelState);
            // The tick went into the list without setData, so the model has to announce the
            // changed cell here, and the buttons are updated by hand as well.
            emit m_model->dataChanged(box, box, {Qt::CheckStateRole});
            m_tableView->viewport()->update();
            updateBtnSelectAllState();
        }
        return;
    }
    chooseRow(row);
}

// Saves the current stock's pattern under a name. A full store is reported before the user is
// asked for anything. A cancelled input or a name over the limit ends the save without a message.
void QVKSimilarListWC::clickBtnSave()
{
    if (!QVKPatternStore::canSave()) {
        if (m_alert)
            m_alert(QVLocalizedString("提示"), QVLocalizedString("最多保存100个形态"));
        else
            QMessageBox::information(this, QVLocalizedString("提示"), QVLocalizedString("最多保存100个形态"));
        return;
    }
    const QString prefill = m_editPatternItem ? m_editPatternItem->patternName : QString();
    const std::optional<QString> name = m_nameInput ? m_nameInput(prefill) : std::nullopt;
    if (!name || !isValidPatternName(*name))
        return;
    // The sid tells the save closure whether an existing pattern is meant; it is empty when none
    // is being edited.
    const QString sid = m_editPatternItem ? m_editPatternItem->sid : QString();
    // Row 0 of the saved patterns is selected only after a reported success, and only if that view
    // has been created.
    if (m_savePatternBlock && m_savePatternBlock(m_stockOrigin.value_or(QVStockItem()), *name, sid) && m_myPatternVc)
        m_myPatternVc->selectRow(0);
}

// Makes a saved pattern the one being edited, takes over its stock and asks for its matches. A
// pattern without a matching count is not opened.
void QVKSimilarListWC::choosePattern(const QVKPatternItem& item)
{
    if (item.matchingCount.isEmpty())
        return;
    // Set before setStockOrigin, which compares the new stock with the pattern being edited. Both
    // now come from the same item, so the pattern is kept.
    m_editPatternItem = item;
    if (item.kEntity && item.kEntity->stockModel) {
        const auto& m = item.kEntity->stockModel;
        setStockOrigin(QVStockItem::itemWithCode(m->securityCode(), m->name(), m->dataType()));
    }
    if (m_reqForMyPatternSelBlock)
        m_reqForMyPatternSelBlock(item);
}

void QVKSimilarListWC::cleanState()
{
    m_customSelTimeValue = -1;
    m_list.setResults({});
    showRows();
    m_editPatternItem.reset();
}

void QVKSimilarListWC::closeEvent(QCloseEvent* event)
{
    // Closing on purpose must not be undone when the application becomes active again.
    m_hiddenWhileInactive = false;
    // The state is emptied before the close closure runs, so the owner finds a window without
    // results and without a pattern being edited.
    cleanState();
    if (m_closeBlock)
        m_closeBlock();
    QWidget::closeEvent(event);
}

// Places everything by fixed distances from the window's size. At 560×640 the content starts at y
// 31 and is 609 high; the table begins at 41 and gets 609 - 41 - 44 - 1 = 523, which ends exactly
// at the bottom line at 564. The pattern view fills the same content area as the results.
void QVKSimilarListWC::layoutContent()
{
    const int w = width();
    const int h = height();
    m_bgView->setGeometry(rect());
    m_tabMenuBgView->setGeometry(0, 0, w, kSimilarTabHeight);
    m_tabMenu->setGeometry(0, 0, 260, kSimilarTabHeight);
    m_tipsButton->setGeometry(w - 30, (kSimilarTabHeight - 20) / 2, 20, 20);
    const QRect content(0, kSimilarTabHeight + 1, w, h - kSimilarTabHeight - 1);
    m_contentBgView->setGeometry(content);
    if (m_myPatternVc)
        m_myPatternVc->setGeometry(content);

    const int cw = content.width();
    const int ch = content.height();
    m_midEditBgView->setGeometry(0, 0, cw, kSimilarEditHeight);
    const int menuY = (kSimilarEditHeight - QVStrategyDropDrowMenuView::kButtonHeight) / 2;
    m_lblSelTime->setGeometry(12, menuY, 60, QVStrategyDropDrowMenuView::kButtonHeight);
    m_btnSelTimeTips->setGeometry(m_lblSelTime->geometry());
    m_selTimeMenu->setGeometry(76, menuY, 120, QVStrategyDropDrowMenuView::kButtonHeight);
    m_lblSelPeriod->setGeometry(216, menuY, 60, QVStrategyDropDrowMenuView::kButtonHeight);
    m_selPeriodMenu->setGeometry(280, menuY, QVStrategyDropDrowMenuView::kButtonWidth, QVStrategyDropDrowMenuView::kButtonHeight);
    m_midSepLine->setGeometry(0, kSimilarEditHeight, cw, 1);
    const int tableTop = kSimilarEditHeight + 1;
    // In a very low window the remainder would turn negative, so the table stops at height 0.
    const int tableH = std::max(0, ch - tableTop - kSimilarBottomHeight - 1);
    m_tableView->setGeometry(0, tableTop, cw, tableH);
    m_lblNoData->setGeometry(0, tableTop + tableH / 2 - 12, cw, 24);
    m_btmSepLine->setGeometry(0, ch - kSimilarBottomHeight - 1, cw, 1);
    // Centres the 26 high buttons in the 44 high bottom strip, 9 below its top. The save and add
    // buttons are placed from the right edge, 10 apart, and so follow the window's width.
    const int by = ch - kSimilarBottomHeight + (kSimilarBottomHeight - 26) / 2;
    m_btnSelectAll->setGeometry(12, by, 90, 26);
    m_btnSave->setGeometry(cw - 12 - 90, by, 90, 26);
    m_btnAddZx->setGeometry(cw - 12 - 90 - 10 - 90, by, 90, 26);
}

void QVKSimilarListWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVKSimilarListWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_entrust_tit")));
}
