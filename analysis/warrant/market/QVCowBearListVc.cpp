/*
 * Shows the most traded underlyings in a table of nine columns: code, name, turnover, a caption
 * column and five days. Two tabs choose which kind the view model is asked for; its answer comes
 * back through a callback, is stored whole and the table is rebuilt from it. Tab index, chosen row
 * and last response are the shared state: the rebuild reads all three, and the chosen row outlives
 * it. The page's refresh calls only ask for data again and never touch the table themselves.
 * Opening a row also works from the stored response, not from the cells.
 */
#include "analysis/warrant/market/QVCowBearListVc.h"

#include "analysis/model/warrant/QVRoundLotMarketViewModel.h"
#include "analysis/model/warrant/QVWarrantMarketTexts.h"
#include "analysis/warrant/market/QVRoundLotMarketPanels.h"
#include "analysis/warrant/market/QVWarrantCBBCCellView.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVScroller.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

using qv::skinColor;
namespace T = QVWarrantMarketTexts;

namespace {
QString listText(const std::string& s) { return QString::fromStdString(s); }

// The type and day columns: their cell views draw the three lines; the item behind paints its
// background (the chosen row's fill) and no text, whatever colour a state's style gives it.
class CowBearLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option from the item first, so the text has to be cleared after
    // that call.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
    }
};
} // namespace

// A model passed in stays with its owner; one made here is a Qt child of this widget and goes with
// it. The widgets are built before the callback is set, since an answer writes to the table and
// the time label.
QVCowBearListVc::QVCowBearListVc(QWidget* parent, QVRoundLotMarketViewModel* model)
    : QWidget(parent), m_model(model ? model : new QVRoundLotMarketViewModel(this))
{
    const QColor bg2 = skinColor(QStringLiteral("kTheme_kmain_bg2"));
    const QColor main = skinColor(QStringLiteral("kTheme_t_main"));
    const QColor focus = skinColor(QStringLiteral("kTheme_t_focus2"));
    const QColor tabSel = skinColor(QStringLiteral("kTheme_btnc_tabSelBg"));
    const QColor secondary = skinColor(QStringLiteral("kTheme_t_secondary"));
    const QColor line = skinColor(QStringLiteral("kTheme_l_main"));
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("cowBearTop"));
    m_top->setAttribute(Qt::WA_StyledBackground);
    m_top->setStyleSheet(QStringLiteral("#cowBearTop{background:%1;border:1px solid %2;}").arg(bg2.name(), line.name()));
    const char* titles[2] = {QT_TRID_NOOP("认股证"), QT_TRID_NOOP("牛熊证")};
    for (int i = 0; i < 2; ++i) {
        m_tabs[i] = new QPushButton(QVLocalizedString(titles[i]), m_top);
        m_tabs[i]->setCheckable(true);
        m_tabs[i]->setChecked(i == 0);
        m_tabs[i]->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;font-size:12px;}"
                                                "QPushButton:checked{color:%3;background:%4;}")
                                     .arg(main.name(), bg2.name(), focus.name(), tabSel.name()));
        // A click toggles a checkable button by itself; selectTab() then sets both buttons so that
        // one stays checked.
        connect(m_tabs[i], &QPushButton::clicked, this, [this, i] { selectTab(i); });
    }
    m_right = new QLabel(T::updateTimePlaceholder(), m_top);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_right->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(secondary.name()));

    m_table = new QTableWidget(this);
    // Four fixed columns (code, name, turnover, type) and five days; the column numbers in
    // reloadTable() rely on this.
    m_table->setColumnCount(9);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    QVScroller::installVertical(m_table);
    // One delegate serves columns 3 to 8. The table does not take ownership of a column delegate,
    // so it is given the table as parent.
    auto* lines = new CowBearLinesDelegate(m_table);
    for (int col = 3; col < 9; ++col)
        m_table->setItemDelegateForColumn(col, lines);
    m_table->setStyleSheet(QStringLiteral("QTableWidget{background:%1;color:%2;gridline-color:%3;border:1px solid %5;}"
                                          "QTableWidget::item:selected{background:%4;color:%2;}"
                                          "QHeaderView::section{background:%1;color:%2;border:1px solid %3;}")
                               .arg(skinColor(QStringLiteral("kTheme_kmain_bg")).name(), main.name(),
                                    skinColor(QStringLiteral("kTheme_l_grid")).name(),
                                    skinColor(QStringLiteral("kTheme_grid_selected")).name(), line.name()));
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = m_table->selectedItems();
        // An emptied selection is not a choice, so the remembered row stays.
        if (chosen.isEmpty())
            return;
        m_selectRow = chosen.first()->row();
        // A filler row is remembered as chosen but never shows chosen.
        if (m_selectRow >= m_resp.data_size()) {
            // The blocker stops the table's itemSelectionChanged from entering this handler again.
            // The selection model is a separate object whose signals still reach the view, so the
            // highlight is taken away on screen.
            const QSignalBlocker quiet(m_table);
            m_table->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        }
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });

    m_tip = new QLabel(QVLocalizedString("注:显示过去五日成交最活跃的窝轮相关资产,占当日窝轮成交额之百分比。"), this);
    m_tip->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(secondary.name()));

    // Set before the request below, so the answer finds its receiver.
    m_model->topListCallback = [this](const HqWarrantTurnoverTopListResponse& r) {
        stockWarrantOrCallableBullDataCallbackWithResponse(r);
    };
    // Without a response yet, this fills the table with ten blank rows and "--/--" day headers.
    reloadTable();
    m_model->requestStockWarrantOrCallableBullWithType(QStringLiteral("WARRANT"));
}

// A call that is not a timer tick always asks. A timer tick asks only on a minute tick within
// trading time, except while no rows are held: then every tick asks. So a tick with minuteTick
// false sends a request when the table has 0 rows and none when it has 8.
void QVCowBearListVc::refreshData(bool timerTick, bool minuteTick)
{
    const bool ask = !timerTick || (minuteTick && KLineCommon::isTradingTimeWithMarketType(0, 0, 301, false));
    if (m_resp.data_size() == 0 || ask)
        m_model->requestStockWarrantOrCallableBullWithType(m_selectIndex == 0 ? QStringLiteral("WARRANT")
                                                                               : QStringLiteral("CBBC"));
}

void QVCowBearListVc::selectTab(int index)
{
    // Done before the early return: clicking the current tab has just unchecked its button, and
    // this checks it again.
    for (int i = 0; i < 2; ++i)
        m_tabs[i]->setChecked(i == index);
    if (index == m_selectIndex || index < 0 || index > 1)
        return;
    // Set before the request, because reloadTable() picks the captions and the day cell format by
    // this index. The rows of the former tab stay up until the next response.
    m_selectIndex = index;
    m_model->requestStockWarrantOrCallableBullWithType(index == 0 ? QStringLiteral("WARRANT") : QStringLiteral("CBBC"));
}

// Stores a copy first, since reloadTable() and openRow() read only m_resp.
void QVCowBearListVc::stockWarrantOrCallableBullDataCallbackWithResponse(const HqWarrantTurnoverTopListResponse& r)
{
    m_resp = r;
    reloadTable();
    // Without a title for the given time the label keeps its former text.
    if (const auto title = T::updateTimeTitle(listText(r.updatetime())))
        m_right->setText(*title);
}

// Rebuilds headers and rows from m_resp and m_selectIndex, then restores the chosen row without
// reporting it as a new choice.
void QVCowBearListVc::reloadTable()
{
    // One list of trade dates for each underlying; the five header titles are worked out from all
    // of them together.
    QList<QStringList> dates;
    for (const auto& u : m_resp.data()) {
        QStringList d;
        for (const auto& day : u.data())
            d << listText(day.tradedate());
        dates << d;
    }
    const QStringList dayTitles = T::topListDayTitles(dates);
    QStringList headers{QVLocalizedString("代码"), QVLocalizedString("相关资产"), QVLocalizedString("成交额"),
                        QVLocalizedString("类型")};
    // The titles are used only when there are exactly five; otherwise all five day headers show
    // the placeholder, so none stands over the wrong column.
    for (int i = 0; i < 5; ++i)
        headers << (dayTitles.size() == 5 ? dayTitles[i] : QStringLiteral("--/--"));
    // This call creates missing header items, so the loop below, which uses them unchecked, has to
    // come after it.
    m_table->setHorizontalHeaderLabels(headers);
    // Code and name headers sit left, the turnover's right, the type and day headers centred.
    for (int col = 0; col < headers.size(); ++col)
        m_table->horizontalHeaderItem(col)->setTextAlignment(
            (col < 2 ? Qt::AlignLeft : col == 2 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    const bool cbbc = m_selectIndex == 1;
    // Six underlyings give ten rows, four of them fillers; fourteen give fourteen.
    const int rows = std::max(kMinRows, m_resp.data_size());
    m_table->clearContents();
    m_table->setRowCount(rows);
    auto put = [this](int row, int col, const QString& t, Qt::Alignment a) {
        auto* item = new QTableWidgetItem(t);
        item->setTextAlignment(a | Qt::AlignVCenter);
        m_table->setItem(row, col, item);
    };
    // The type and day columns draw their three lines in a "dataInfoCellView"; the item keeps
    // the lines as its text (transparent) for selection and reading.
    auto putLines = [this, &put](int row, int col, const QStringList& lines) {
        // The cell view takes exactly three texts, so a list of another length, such as a filler's
        // empty one, shows as three blanks.
        const QStringList three = lines.size() == 3 ? lines : QStringList{QString(), QString(), QString()};
        put(row, col, lines.join(QLatin1Char('\n')), Qt::AlignHCenter);
        // The item has to be in the table already, as put() above has done, because it is looked
        // up there by row and column.
        m_table->item(row, col)->setForeground(QColor(Qt::transparent));
        auto* cell = qobject_cast<QVWarrantCBBCCellView*>(m_table->cellWidget(row, col));
        // A view is made only where the cell holds none; the table owns it once it is set.
        if (!cell) {
            cell = new QVWarrantCBBCCellView;
            m_table->setCellWidget(row, col, cell);
        }
        cell->setTexts(three[0], three[1], three[2]);
    };
    for (int row = 0; row < m_resp.data_size(); ++row) {
        const HqWarrantTurnoverDetailVO& u = m_resp.data(row);
        put(row, 0, T::codeWithoutMarket(listText(u.securitycode())), Qt::AlignLeft);
        put(row, 1, listText(u.securityname()), Qt::AlignLeft);
        put(row, 2, T::amountText(T::number(listText(u.turnover()))), Qt::AlignRight);
        putLines(row, 3,
                 cbbc ? QStringList{QVLocalizedString("牛"), QVLocalizedString("熊"), QVLocalizedString("比例")}
                      : QStringList{QVLocalizedString("购"), QVLocalizedString("沽"), QVLocalizedString("比例")});
        // Day i goes to column 4 + i. An underlying with three days passes an empty day for
        // columns 7 and 8, and days past the fifth are not shown.
        for (int i = 0; i < 5; ++i) {
            std::optional<T::Day> day;
            if (i < u.data_size())
                day = QVRoundLotMarketBaseVc::dayOf(u.data(i));
            putLines(row, 4 + i, T::topListDayCell(day, cbbc));
        }
    }
    // Fillers get items in columns 3 to 8 only. Those are enough for a click on a filler row to
    // appear among the selected items.
    for (int row = m_resp.data_size(); row < rows; ++row)
        for (int col = 3; col < 9; ++col)
            putLines(row, col, {});
    // The chosen row shows chosen again after a reload when it holds an underlying.
    const QSignalBlocker quiet(m_table);
    // The remembered row may lie past the data: with row 7 chosen and five underlyings nothing is
    // highlighted, but a later response with eight highlights row 7. The blocker above keeps both
    // calls from reaching the selection handler.
    if (m_selectRow < m_resp.data_size())
        m_table->selectRow(m_selectRow);
    else
        m_table->clearSelection();
}

void QVCowBearListVc::openRow(int row)
{
    // Filler rows start at data_size(), so this bound is what makes a double click on them do
    // nothing.
    if (row < 0 || row >= m_resp.data_size())
        return;
    const HqWarrantTurnoverDetailVO& u = m_resp.data(row);
    // Built from the response because the code in column 0 has been through codeWithoutMarket().
    const QVStockItem item = QVStockItem::itemWithCode<QVStockItem>(listText(u.securitycode()), listText(u.securityname()),
                                                                    listText(u.datatype()));
    if (openStockBlock)
        openStockBlock(item);
    else
        CommonToolsUI::swithToModule(1, QVariant::fromValue(item));
}

// The top strip takes 24 and the note's strip 22, the table the rest: at a height of 600 the table
// is 554 high and the note starts at 578. The time label starts at 160, clear of the two tabs that
// end at 150, and stops 10 short of the right edge.
void QVCowBearListVc::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_top->setGeometry(0, 0, width(), 24);
    m_tabs[0]->setGeometry(0, 4, 75, 16);
    m_tabs[1]->setGeometry(75, 4, 75, 16);
    m_right->setGeometry(160, 0, width() - 170, 24);
    m_table->setGeometry(0, 24, width(), std::max(0, height() - 24 - 22));
    m_tip->setGeometry(10, height() - 22, width() - 20, 20);
}
