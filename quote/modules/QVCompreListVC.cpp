/*
 * Shows two stacked ranking tables and keeps them filled. A request goes out on the first show, on
 * a change of list type or on a manual refresh; the answers come back through the delegate
 * callbacks into fillTable, which stores one of the two row arrays and redraws. Those arrays, the
 * row count taken from the height and the chosen row are the shared state that reloadTable turns
 * into cells, so code that changes one of them has to reload afterwards. The panel type decides
 * price decimals and permission rules; setting it neither redraws nor asks again, so it belongs
 * before the first show.
 */
#include "quote/modules/QVCompreListVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/ranking/QVCompreReqDataModel.h"
#include "ui/controls/QVThemeColor.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>

namespace {

// The name cell carries the security code under this role and the data type under the next one,
// next to its visible text.
constexpr int kCompreCodeRole = Qt::UserRole + 1;
constexpr int kCompreDataTypeRole = Qt::UserRole + 2;

// True for an empty field and for one that already holds the placeholder; callers then show "--"
// instead of parsing the text as a number.
bool compreIsMissing(const QString& text)
{
    return text.isEmpty() || text == u"--";
}

// The chosen row keeps its cells' colours on the selection colour.
class CompreRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the colour, not a copy, so a theme change that reassigns the list's
    // member reaches the next paint without a new delegate. The colour has to exist whenever a row
    // is painted.
    CompreRowDelegate(const QColor* selection, QObject* parent) : QStyledItemDelegate(parent), m_selection(selection) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        if (opt.state & QStyle::State_Selected) {
            painter->fillRect(opt.rect, *m_selection);
            // With the selected state dropped after the fill, the base class neither paints its
            // own highlight over it nor switches to the highlighted text colour.
            opt.state &= ~QStyle::State_Selected;
        }
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    const QColor* m_selection;
};

} // namespace

QStringList QVCompreListVC::captionsFor(qint64 listType)
{
    // List types repeat in groups of three, so the remainder names the ranking: 10 % 3 = 1 gives
    // the speed pair, 11 % 3 = 2 amplitude and volume ratio. The range check comes first because a
    // negative type has a negative remainder and would land in the default case. Callers read the
    // empty result with value(), which yields empty captions.
    if (listType < 0 || listType > 53)
        return {};
    switch (listType % 3) {
    case 0:
        return {QVLocalizedString("今日涨幅排名"), QVLocalizedString("今日跌幅排名")};
    case 1:
        return {QVLocalizedString("5分钟涨速排名"), QVLocalizedString("5分钟跌速排名")};
    default:
        return {QVLocalizedString("今日振幅排名"), QVLocalizedString("今日量比排名")};
    }
}

// Each table has half the height less its caption. Height 300 gives (150 - 20) / 24 = 5.4, so 5
// rows; height 30 gives -5 / 24, floored to -1 and raised to 0.
int QVCompreListVC::rowsForHeight(int height)
{
    // Below 40 points the formula goes negative: no rows then.
    return std::max(0, int(std::floor((height * 0.5 - kCaptionHeight) / kRowHeight)));
}

QVCompreListVC* QVCompreListVC::createCompreListWithShowType(qint64 showType, qint64 listType, QWidget* parent)
{
    return new QVCompreListVC(showType, listType, parent);
}

QVCompreListVC::QVCompreListVC(qint64 showType, qint64 listType, QWidget* parent)
    : QWidget(parent), m_showType(showType), m_listType(listType)
{
    setObjectName(QStringLiteral("QVCompreListVC"));
    // A QWidget subclass paints the background from its style sheet only with this attribute;
    // applyTheme relies on it.
    setAttribute(Qt::WA_StyledBackground, true);
    m_descTitle = new QLabel(this);
    m_ascTitle = new QLabel(this);
    // The first pass builds the upper table, the second the lower one; both are set up alike.
    for (bool second : {false, true}) {
        auto* t = new QTableWidget(0, 3, this);
        t->setObjectName(second ? QStringLiteral("styleTwoDecTableView") : QStringLiteral("styleTwoRoseTableView"));
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setDefaultSectionSize(kRowHeight);
        t->horizontalHeader()->setMinimumSectionSize(10);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setShowGrid(false);
        t->setFocusPolicy(Qt::NoFocus);
        t->setFrameShape(QFrame::NoFrame);
        t->setItemDelegate(new CompreRowDelegate(&m_selTableColor, t));
        // The tables do not scroll: they show as many rows as fit.
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // reloadTable clears and restores the selection, which emits this signal too. Without the
        // flag those changes would enter selectionChanged, which reloads again.
        connect(t, &QTableWidget::itemSelectionChanged, this, [this, t] {
            if (!m_reloading)
                selectionChanged(t);
        });
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, t](int row, int) {
            const QVStockModelList& list = rows(t == m_ascTable);
            // Blank filler rows exist on screen but have no entry in the list, so the row index
            // alone does not prove there is a security to hand on.
            if (row < 0 || row >= list.size() || !list.at(row) || !m_doubleClickBlock)
                return;
            const QVStockModel& m = *list.at(row);
            m_doubleClickBlock(QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType()));
        });
        (second ? m_ascTable : m_descTable) = t;
    }
    const QStringList captions = captionsFor(m_listType);
    m_descTitle->setText(captions.value(0));
    m_ascTitle->setText(captions.value(1));
    applyTheme();
    // The reload is needed because cell colours are set on each item from the members applyTheme
    // refreshes; new style sheets alone would leave the old rise and fall colours.
    qv::followTheme(this, [this] {
        applyTheme();
        reloadTables();
    });
}

QVCompreListVC::~QVCompreListVC()
{
    // Covers a list destroyed while its observer is still registered; after a hide the id is 0 and
    // nothing is left to remove.
    if (m_permissionObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

QVCompreReqDataModel& QVCompreListVC::reqModel()
{
    // Made on first use as a child of the list, with the delegate set before any request can go
    // out through it.
    if (!m_model) {
        m_model = new QVCompreReqDataModel(this);
        m_model->setDelegate(this);
    }
    return *m_model;
}

void QVCompreListVC::applyTheme()
{
    // The members are read first because the sheets below, the row delegate and reloadTable all
    // take their colours from them.
    m_txtColor = qv::skinColor(QStringLiteral("kTheme_t_main"));
    m_tableBgColor = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    m_selTableColor = qv::skinColor(QStringLiteral("kTheme_grid_selected"));
    m_ascendColor = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    m_descendColor = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    m_sameColor = qv::skinColor(QStringLiteral("kTheme_main_stop"));
    setStyleSheet(QStringLiteral("QVCompreListVC{background:%1;}").arg(m_tableBgColor.name()));
    for (QLabel* l : {m_descTitle, m_ascTitle})
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent;font-size:12px;padding-left:6px;")
                             .arg(m_txtColor.name()));
    for (QTableWidget* t : {m_descTable, m_ascTable})
        t->setStyleSheet(QStringLiteral("QTableWidget{background:%1;color:%2;border:none;font-size:12px;}"
                                        "QTableWidget::item{padding-left:4px;padding-right:4px;}")
                             .arg(m_tableBgColor.name(), m_txtColor.name()));
}

void QVCompreListVC::setColumnWidths()
{
    const int w = width();
    for (QTableWidget* t : {m_descTable, m_ascTable}) {
        t->setColumnWidth(0, int(w * 0.4));
        t->setColumnWidth(1, int(w * 0.3));
        // The last column takes what the truncated first two leave, so no pixel is lost: width 333
        // splits into 133, 99 and 101.
        t->setColumnWidth(2, std::max(0, w - int(w * 0.4) - int(w * 0.3)));
    }
}

void QVCompreListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At an odd height the lower half gets the extra pixel: 301 gives 150 above and 151 below.
    const int half = height() / 2;
    m_descTitle->setGeometry(0, 0, width(), kCaptionHeight);
    m_descTable->setGeometry(0, kCaptionHeight, width(), std::max(0, half - kCaptionHeight));
    m_ascTitle->setGeometry(0, half, width(), kCaptionHeight);
    m_ascTable->setGeometry(0, half + kCaptionHeight, width(), std::max(0, height() - half - kCaptionHeight));
    const int n = rowsForHeight(height());
    // A reload builds new items for every cell, so a resize that leaves the row count unchanged
    // only moves and widens the tables.
    if (n != m_numberOfRow) {
        m_numberOfRow = n;
        reloadTables();
    }
    setColumnWidths();
}

void QVCompreListVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    viewDidLoad();
    // The observer lives only between show and hide; the check keeps a repeated show event from
    // registering a second one.
    if (!m_permissionObserver)
        m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification,
            [this](const QVNotification&) { hqPermissionSwitch(); });
}

void QVCompreListVC::hideEvent(QHideEvent* event)
{
    if (m_permissionObserver) {
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
        // Zero marks it as unregistered, so the next show registers again and the destructor does
        // not remove it twice.
        m_permissionObserver = 0;
    }
    QWidget::hideEvent(event);
}

// Later shows return at the flag. The type passed is the current one, so nothing is cleared on
// this path.
void QVCompreListVC::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_selectRow = -1;
    refreshCompreListDataWithType(m_listType);
}

// Does not run the list block, so an owner can call it on other lists from inside that block
// without being called back.
void QVCompreListVC::cancelSelected()
{
    m_selectRow = -1;
    m_selTable = nullptr;
    reloadTables();
}

void QVCompreListVC::refreshCompreListDataWithType(qint64 listType)
{
    if (listType != m_listType) {
        m_listType = listType;
        // Rows of the old ranking must not stand under the new captions. Empty arrays also let a
        // new type pass the check for delayed quotes below and let placeholder rows in again.
        m_roseDataArray.clear();
        m_decDataArray.clear();
        const QStringList captions = captionsFor(m_listType);
        m_descTitle->setText(captions.value(0));
        m_ascTitle->setText(captions.value(1));
        reloadTables();
    }
    // Delayed Hong Kong quotes: one load per ranking type.
    if (!UserModel::currentUser().canReadLv2() && !m_roseDataArray.isEmpty() && !m_decDataArray.isEmpty()
        && (m_panelType == 0 || m_panelType == 3))
        return;
    // Also reached with delayed quotes when only one of the two halves has rows.
    request();
}

void QVCompreListVC::manualRefreshPanelData()
{
    request();
}

void QVCompreListVC::request()
{
    // Other show types leave before the counter, so it counts only the requests handed to the
    // model.
    if (m_showType != 1)
        return;
    ++m_requests;
    reqModel().reqCompreDate(m_listType, m_showType);
}

bool QVCompreListVC::isUSSpeedRanking() const
{
    // These types all have remainder 1 when divided by 3, the remainder captionsFor maps to the
    // speed titles.
    return m_panelType == 1
        && (m_listType == 10 || m_listType == 13 || m_listType == 16 || m_listType == 19 || m_listType == 22);
}

void QVCompreListVC::hqPermissionSwitch()
{
    if (!isUSSpeedRanking())
        return;
    // Losing the right drops the rows at once, so when it returns they have to be requested anew.
    if (!UserModel::currentUser().marketPermission().displayUSMarket) {
        m_roseDataArray.clear();
        m_decDataArray.clear();
        reloadTables();
    } else {
        manualRefreshPanelData();
    }
}

// ---------------------------------------------------------------- answers

void QVCompreListVC::fillTable(bool second, const QVStockModelList& list)
{
    // The right is checked on arrival as well, so an answer that comes in after it was lost does
    // not bring the rows back.
    QVStockModelList& target = second ? m_decDataArray : m_roseDataArray;
    // Without the US display right the US speed rankings stay empty.
    if (isUSSpeedRanking() && !UserModel::currentUser().marketPermission().displayUSMarket)
        target.clear();
    else
        target = list;
    // Both tables are redrawn though one array changed, because rows in either half decide whether
    // the other shows blank rows.
    reloadTables();
}

// The descending answer fills the upper table and the ascending one the lower; both replace
// whatever rows are there.
void QVCompreListVC::reqHKDESCCallBack(const QVStockModelList& list)
{
    fillTable(false, list);
}

void QVCompreListVC::reqHKASCCallBack(const QVStockModelList& list)
{
    fillTable(true, list);
}

void QVCompreListVC::reqDESCASCCallBack(const QVStockModelList& list, bool isASC)
{
    // Placeholder rows only while the table is empty; the detailed rows replace them.
    if (!rows(isASC).isEmpty())
        return;
    // Since existing rows win, placeholders that arrive after the detailed answer cannot overwrite
    // it.
    fillTable(isASC, list);
}

// ---------------------------------------------------------------- cells

QString QVCompreListVC::valueKey(bool second) const
{
    // Uses the same remainder as captionsFor, so the value column matches its title. Only the
    // third kind differs by half: type 2 reads swing above and relativeRatio below.
    switch (m_listType % 3) {
    case 0:
        return QStringLiteral("highAndLowLimited");
    case 1:
        return QStringLiteral("speed");
    default:
        return second ? QStringLiteral("relativeRatio") : QStringLiteral("swing");
    }
}

QString QVCompreListVC::decimalPlaceCutOut(const QString& text, bool percent) const
{
    // Read by their leading number: the shared snapshots' percentages carry a sign and a "%".
    const double v = qv::textDoubleValue(text);
    // The "%" is left to the caller, since the volume ratio uses this format without one.
    if (percent)
        return QString::asprintf("%.2f", v);
    switch (m_panelType) {
    case 0:
    case 3:
        return QString::asprintf("%.3f", v);
    case 1:
        // The magnitude decides, before rounding: -0.5 becomes "-0.5000" and 1.5 becomes "1.50".
        return QString::asprintf(std::fabs(v) < 1 ? "%.4f" : "%.2f", v);
    case 2:
        return QString::asprintf("%.2f", v);
    default:
        return text;
    }
}

QColor QVCompreListVC::compareColor(const QString& value, const QString& reference) const
{
    // A missing value takes the plain text colour, so it does not pass for a rise, a fall or an
    // unchanged price.
    if (compreIsMissing(value))
        return m_txtColor;
    const double a = qv::textDoubleValue(value), b = qv::textDoubleValue(reference);
    return a > b ? m_ascendColor : a < b ? m_descendColor : m_sameColor;
}

QColor QVCompreListVC::signColor(const QString& value) const
{
    const double v = qv::textDoubleValue(value);
    return v > 0 ? m_ascendColor : v < 0 ? m_descendColor : m_sameColor;
}

void QVCompreListVC::reloadTables()
{
    reloadTable(false);
    reloadTable(true);
}

void QVCompreListVC::reloadTable(bool second)
{
    QTableWidget* t = table(second);
    const QVStockModelList& list = rows(second);
    // Once either half has rows, both tables show the full count: with room for 5 and an answer of
    // 3, rows 3 and 4 are blank. With both arrays empty there are no rows at all.
    const bool any = !m_roseDataArray.isEmpty() || !m_decDataArray.isEmpty();
    const int count = any ? m_numberOfRow : 0;
    const QString key = valueKey(second);
    // Must stay set until the selection is restored at the end; a return added in between would
    // leave the list deaf to clicks.
    m_reloading = true;
    t->clearSelection();
    t->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        // A null entry is drawn like a row past the end of the list.
        const QVStockModel* m = r < list.size() ? list.at(r).get() : nullptr;
        auto* name = new QTableWidgetItem;
        auto* price = new QTableWidgetItem;
        auto* value = new QTableWidgetItem;
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QTableWidgetItem* item : {name, price, value})
            item->setForeground(m_txtColor);
        if (m) {
            name->setText(m->name().isEmpty() ? QStringLiteral("--") : m->name());
            name->setData(kCompreCodeRole, m->securityCode());
            name->setData(kCompreDataTypeRole, m->dataType());
            const QString last = m->textForKey(QStringLiteral("lastPrice"));
            const QString pre = m->textForKey(QStringLiteral("preClosePrice"));
            price->setText(compreIsMissing(last) ? QStringLiteral("--") : decimalPlaceCutOut(last, false));
            price->setForeground(compareColor(last, pre));
            const QString v = m->textForKey(key);
            // The ratio has no direction of its own, so it borrows the price's colour and carries
            // no percent sign.
            if (key == u"relativeRatio") {
                value->setText(compreIsMissing(v) ? QStringLiteral("--") : decimalPlaceCutOut(v, true));
                value->setForeground(compareColor(last, pre));
            } else {
                // The sign is joined only to the formatted number, so a missing value stays a bare
                // "--".
                value->setText(compreIsMissing(v) ? QStringLiteral("--") : decimalPlaceCutOut(v, true) + u'%');
                value->setForeground(signColor(v));
            }
        } else {
            // A blank row beyond the table's rows is not chosen.
            for (QTableWidgetItem* item : {name, price, value})
                item->setFlags(Qt::ItemIsEnabled);
        }
        // The table takes ownership of the new item and deletes the one it replaces.
        t->setItem(r, 0, name);
        t->setItem(r, 1, price);
        t->setItem(r, 2, value);
    }
    // The choice is restored only on a real row of its own table. If the row does not fit now, the
    // stored index is kept and applies again once it does.
    if (m_selTable == t && m_selectRow >= 0 && m_selectRow < std::min<qsizetype>(count, list.size()))
        t->selectRow(m_selectRow);
    m_reloading = false;
}

void QVCompreListVC::selectionChanged(QTableWidget* t)
{
    const QList<QTableWidgetSelectionRange> ranges = t->selectedRanges();
    // Clearing a selection also signals a change, and then there is no row to take.
    if (ranges.isEmpty())
        return;
    const int row = ranges.first().topRow();
    const bool second = t == m_ascTable;
    if (row < 0 || row >= rows(second).size())
        return;
    // Stored before the block runs, so a block that asks for the chosen row sees the new one.
    m_selTable = t;
    m_selectRow = row;
    if (m_listBlock)
        m_listBlock();
    // Restores the highlight only in the table just stored, which removes it from the other one.
    reloadTables();
}
