/*
 * Lets the user reorder the indicator list by dragging rows and switch entries on or off with
 * check boxes. m_dataArrM holds the order and the states, and the list widget is a view filled
 * from it. A drop travels from the widget to acceptDrop() and a tick through itemChanged to
 * setRowChecked(); both change m_dataArrM first and end in handOver(), which passes the completed
 * list to the callback. m_reloading is raised while rows are rebuilt or a tick is written from
 * code, so those changes don't come back as user ticks.
 */
#include "indicator/settings/QVKlineTechIdxSettingVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace {

// Shared by all sheets of the process; while it is empty the current user's white list decides.
std::optional<bool> g_supportChipForTesting;

bool supportStockChip()
{
    if (g_supportChipForTesting)
        return *g_supportChipForTesting;
    return UserModel::currentUser().whiteList().supportStockChip();
}

// Rows draw their drag handle at the right end, under the "置换" title. A row keeps its band
// colour when it is clicked, dragged or hovered: the list shows no selection. The current row,
// which the arrows move and Space checks, is framed only once the keys are used.
class HandleOnTheRight : public QStyledItemDelegate {
public:
    // Keeps a pointer, not a copy, so each paint reads the list's present flag; the flag must live
    // as long as rows are painted.
    HandleOnTheRight(const bool* keyboardCue, QObject* parent) : QStyledItemDelegate(parent), m_keyboardCue(keyboardCue) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the index; the changes below
        // would otherwise be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Right;
        option->decorationAlignment = Qt::AlignRight | Qt::AlignVCenter;
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        if (!*m_keyboardCue)
            option->state &= ~QStyle::State_HasFocus;
    }

private:
    const bool* m_keyboardCue;
};

// The list widget of the sheet: Qt moves nothing by itself; a drop is handed to the sheet,
// which applies its own rules and rebuilds the rows.
class TechIdxOrderList : public QListWidget {
public:
    TechIdxOrderList(QVKlineTechIdxSettingVC* sheet, QWidget* parent) : QListWidget(parent), m_sheet(sheet)
    {
        setItemDelegate(new HandleOnTheRight(&m_keyboardCue, this));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        setKeyboardCue(true);
        QListWidget::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        setKeyboardCue(false);
        QListWidget::mousePressEvent(event);
    }
    // A single private type: the view turns down drags that don't carry it, such as plain text.
    QStringList mimeTypes() const override { return {QVKlineTechIdxSettingVC::kDragType}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        auto* data = new QMimeData;
        QByteArray rows;
        // Each row number is followed by a comma, so row 3 travels as "3," and dropEvent() reads
        // back the part before the first comma.
        for (QListWidgetItem* item : items)
            rows += QByteArray::number(row(item)) + ',';
        data->setData(QVKlineTechIdxSettingVC::kDragType, rows);
        return data;
    }
    void dropEvent(QDropEvent* event) override
    {
        const QByteArray rows = event->mimeData()->data(QVKlineTechIdxSettingVC::kDragType);
        const QList<QByteArray> parts = rows.split(',');
        bool ok = false;
        // Missing or non-numeric data leaves ok false, and the drop then changes nothing.
        const int from = parts.isEmpty() ? -1 : parts.first().toInt(&ok);
        // The row the drop lands on: below the last row (or under the rows) is the row count.
        const QModelIndex at = indexAt(event->position().toPoint());
        int r = at.isValid() ? at.row() : count();
        if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
            r = at.row() + 1;
        // The drag must not end as a move: the view that started it would then remove the dragged
        // row itself, although acceptDrop() has already rebuilt the rows.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (ok)
            m_sheet->acceptDrop(from, r);
    }

private:
    void setKeyboardCue(bool on)
    {
        if (on == m_keyboardCue)
            return;
        m_keyboardCue = on;
        // The current row may stay the same when the cue changes, so the repaint that shows or
        // hides its frame is requested here.
        viewport()->update();
    }

    QVKlineTechIdxSettingVC* m_sheet;
    bool m_keyboardCue = false;
};

} // namespace

// ---- The saved list ----

QList<QVKlineTechIdxSettingModel> QVKlineTechIdxSettingModel::savedList()
{
    const QVariantList defaults = KLineCommon::defaultTechIdxesTabArr();
    QVariantList saved = QVPreferenceManager::getPreferenceValueByKey(QVPreferenceManager::kKLineTechIdxCurrentTypes).toList();
    // Only the first entry's shape is tested here; a malformed later one is caught in the loop, so
    // the result can be shorter than the default list.
    const bool usable = !saved.isEmpty() && saved.size() == defaults.size() && saved.first().toList().size() == 2;
    if (!usable)
        saved = defaults;
    QList<QVKlineTechIdxSettingModel> models;
    for (const QVariant& entry : std::as_const(saved)) {
        const QVariantList pair = entry.toList();
        if (pair.size() < 2)
            continue;
        QVKlineTechIdxSettingModel m;
        m.type = pair.first().toLongLong();
        // The name isn't stored but looked up from the type, so it follows the current language.
        m.name = KLineCommon::techIdxLocalizedTipsWithType(m.type);
        m.isSelected = qv::preferenceBool(pair.last());
        models.append(m);
    }
    return models;
}

QVariantList QVKlineTechIdxSettingModel::pairsOf(const QList<QVKlineTechIdxSettingModel>& models)
{
    QVariantList pairs;
    for (const auto& m : models)
        pairs.append(QVariant(QVariantList{qlonglong(m.type), m.isSelected}));
    // The QVariant wrapper keeps the pair nested: appending a bare QVariantList would join its two
    // values to the outer list as loose elements.
    return pairs;
}

// ---- The sheet ----

void QVKlineTechIdxSettingVC::setSupportStockChipForTesting(std::optional<bool> support)
{
    g_supportChipForTesting = support;
}

QVKlineTechIdxSettingVC::QVKlineTechIdxSettingVC(QWidget* parent) : QWidget(parent)
{
    setupUI();
}

QVKlineTechIdxSettingVC::~QVKlineTechIdxSettingVC() = default;

void QVKlineTechIdxSettingVC::setupUI()
{
    m_dataArrM = QVKlineTechIdxSettingModel::savedList();
    if (!supportStockChip()) {
        // The entry is taken out of the shown rows but kept in m_cacheArr, from which
        // dataArrMCompletedWithWhiteListCache() adds it again. The loop stops at the first match,
        // since takeAt() shifts the later indices.
        for (int i = 0; i < m_dataArrM.size(); ++i)
            if (m_dataArrM.at(i).type == 9000) {
                m_cacheArr.append(m_dataArrM.takeAt(i));
                break;
            }
    }
    m_leadTit = new QLabel(QVLocalizedString("指标"), this);
    m_rightTit = new QLabel(QVLocalizedString("置换"), this);
    m_rightTit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* list = new TechIdxOrderList(this, this);
    m_tableView = list;
    m_tableView->setObjectName(QStringLiteral("techIdxOrderList"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setUniformItemSizes(true);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's scroll bar, in the skin's colours.
    QVScroller::installVertical(m_tableView);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    m_tableView->setDropIndicatorShown(true);
    m_tableView->setDragDropMode(QAbstractItemView::DragDrop);
    m_tableView->setDefaultDropAction(Qt::MoveAction);
    // itemChanged reports a change of any item data, not just the check state, so filling a row
    // would land here too without the m_reloading test.
    connect(m_tableView, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_reloading)
            setRowChecked(m_tableView->row(item), item->checkState() == Qt::Checked);
    });
    reloadTable();
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
    resize(200, 528);
}

void QVKlineTechIdxSettingVC::applySkin()
{
    const QColor text = qv::skinColor(QStringLiteral("kTheme_techIdx_text"));
    const QColor ground = qv::skinColor(QStringLiteral("kTheme_pop_bg"));
    setStyleSheet(QStringLiteral("QVKlineTechIdxSettingVC { background: %1; } QLabel { color: %2; background: transparent; }")
                      .arg(ground.name(), qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    // A plain QWidget subclass doesn't paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    m_tableView->setStyleSheet(QStringLiteral("QListWidget{outline:0; background: %1;} QListWidget::item:selected{color: %2;}")
                                   .arg(qv::skinColor(QStringLiteral("kTheme_techIdx_row_odd")).name(), text.name()));
    // Row colours are stored in the items as fixed brushes, so a new skin reaches them only by
    // setting them again.
    for (int i = 0; i < m_tableView->count(); ++i)
        paintRow(m_tableView->item(i), i);
}

// Rows alternate the two bands; hovering does not change them.
void QVKlineTechIdxSettingVC::paintRow(QListWidgetItem* item, int row) const
{
    item->setBackground(qv::skinColor(row % 2 == 0 ? QStringLiteral("kTheme_techIdx_row_even")
                                                   : QStringLiteral("kTheme_techIdx_row_odd")));
    item->setForeground(qv::skinColor(QStringLiteral("kTheme_techIdx_text")));
}

void QVKlineTechIdxSettingVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Column titles over the list: the name on the left, the drag handle on the right.
    m_leadTit->setGeometry(12, 4, 100, 20);
    m_rightTit->setGeometry(width() - 12 - 60, 4, 60, 20);
    // At the initial 200 by 528 the list gets 200 by 500 under the 28-point title strip; a sheet
    // lower than 28 gives it height 0 instead of a negative one.
    m_tableView->setGeometry(0, 28, width(), std::max(0, height() - 28));
}

void QVKlineTechIdxSettingVC::reloadTable()
{
    m_reloading = true;
    // Read before clear(), which resets the current row. What is restored is the position, not the
    // entry: after a move, the same row number may hold another indicator.
    const int current = m_tableView->currentRow();
    m_tableView->clear();
    const QIcon handle = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_config"));
    for (int i = 0; i < m_dataArrM.size(); ++i) {
        const auto& m = m_dataArrM.at(i);
        // Passing the list as parent inserts the item at once, so each setter below already emits
        // itemChanged.
        auto* item = new QListWidgetItem(m.name, m_tableView);
        item->setData(Qt::UserRole, qlonglong(m.type));
        // Without ItemIsDropEnabled a row is no drop target itself, and the indicator shows a
        // place above or below it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(m.isSelected ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, kRowHeight));
        paintRow(item, i);
        item->setData(Qt::DecorationRole, handle);
    }
    if (current >= 0 && current < m_tableView->count())
        m_tableView->setCurrentRow(current);
    m_reloading = false;
}

QList<QVKlineTechIdxSettingModel> QVKlineTechIdxSettingVC::dataArrMCompletedWithWhiteListCache() const
{
    // A withheld entry goes to the end, whatever its earlier position. It can't be left out:
    // savedList() falls back to the defaults when the entry count differs from theirs.
    return supportStockChip() ? m_dataArrM : m_dataArrM + m_cacheArr;
}

void QVKlineTechIdxSettingVC::handOver()
{
    if (m_updateIdxBlock)
        m_updateIdxBlock(dataArrMCompletedWithWhiteListCache());
}

void QVKlineTechIdxSettingVC::setRowChecked(int row, bool checked)
{
    if (row < 0 || row >= m_dataArrM.size())
        return;
    m_dataArrM[row].isSelected = checked;
    // After a click the item already shows the new state and is left alone. A call from code finds
    // it different and sets it with m_reloading raised, which keeps itemChanged from calling this
    // method again.
    if (QListWidgetItem* item = m_tableView->item(row); item && (item->checkState() == Qt::Checked) != checked) {
        m_reloading = true;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_reloading = false;
    }
    handOver();
}

// Moves the entry at from and returns whether anything was accepted; a refused drop neither
// rebuilds the rows nor calls the callback.
bool QVKlineTechIdxSettingVC::acceptDrop(int from, int row)
{
    const int c = int(m_dataArrM.size());
    if (from < 0 || from >= c)
        return false;
    // A drop under the last row arrives as the row count and is pulled back to the last index:
    // with 5 entries, from 1 and row 5 give target 4.
    const int target = row < c ? row : c - 1;
    if (from < target) {
        if (target < 0 || target >= c)
            return false;
        // takeAt() runs before insert(), so target is the index the entry has afterwards: moving 1
        // to 3 in A B C D E gives A C D B E.
        m_dataArrM.insert(target, m_dataArrM.takeAt(from));
    } else {
        // Upward moves use row unclamped. The last entry dropped under the list also comes here,
        // with row equal to the count, and is refused because it is already last.
        if (row < 0 || row >= c)
            return false;
        m_dataArrM.insert(row, m_dataArrM.takeAt(from));
    }
    // Deletes and recreates the items, so a caller must not use item pointers it took before the
    // drop.
    reloadTable();
    handOver();
    return true;
}
