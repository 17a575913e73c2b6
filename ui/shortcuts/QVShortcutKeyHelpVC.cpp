#include "ui/shortcuts/QVShortcutKeyHelpVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/shortcuts/QVShortcutKeyHelpCell.h"
#include "ui/table/QVAlertRowColorTbView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

namespace {
QVariantMap row(const QString& key, const char* info)
{
    return {{QStringLiteral("shortkey"), key}, {QStringLiteral("info"), QVLocalizedString(info)}};
}

void addRows(QList<QVariantMap>& out, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    for (const auto& [key, info] : rows)
        out << row(QString::fromUtf8(key), info);
}

constexpr int kRowHeight = 20;
constexpr int kMargin = 16;
} // namespace

QVShortcutKeyHelpVC::QVShortcutKeyHelpVC(QWidget* parent) : QWidget(parent)
{
    m_tipLabel = new QLabel(QVLocalizedString("您可通过设置-快捷键设置自定义不同功能的快捷键"), this);
    m_shortcutKeyLabel = new QLabel(QVLocalizedString("功能键"), this);
    m_numsLabel = new QLabel(QVLocalizedString("数字键"), this);
    for (QLabel* l : {m_tipLabel, m_shortcutKeyLabel, m_numsLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
    }
    QFont heading = m_shortcutKeyLabel->font();
    heading.setBold(true);
    m_shortcutKeyLabel->setFont(heading);
    m_numsLabel->setFont(heading);

    m_tableView = new QVAlertRowColorTbView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_numsTableView = new QVAlertRowColorTbView(this);
    m_numsTableView->setObjectName(QStringLiteral("numsTableView"));
    m_model = new QStandardItemModel(0, 1, this);
    m_numsModel = new QStandardItemModel(0, 1, this);
    m_tableView->setModel(m_model);
    m_numsTableView->setModel(m_numsModel);
    setupTable(m_tableView);
    setupTable(m_numsTableView);

    m_dataArr = {row(QVLocalizedString("Enter"), QT_TRID_NOOP("分时/日线切换")), row(QStringLiteral("Esc"), QT_TRID_NOOP("后退")),
                 row(QStringLiteral("↑ ↓"), QT_TRID_NOOP("缩放K线")),             row(QStringLiteral("← →"), QT_TRID_NOOP("移动十字星线")),
                 row(QStringLiteral("fn+↑"), QT_TRID_NOOP("上翻一屏")),          row(QStringLiteral("fn+↓"), QT_TRID_NOOP("下翻一屏")),
                 row(QStringLiteral("Command"), QT_TRID_NOOP("多选")),           row(QStringLiteral("Shift"), QT_TRID_NOOP("连选"))};
    reloadNumDatas();
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            // The change mask: the US-market display permission is bit 2.
            if (n.userInfo.value(QVMarketPermission::kObjectKey).toInt() & QVMarketPermission::DisplayUSMarket)
                reloadNumDatas();
        });
    resize(400, 437);
}

QVShortcutKeyHelpVC::~QVShortcutKeyHelpVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVShortcutKeyHelpVC::setupTable(QVAlertRowColorTbView* table)
{
    table->setFrameShape(QFrame::Box);
    table->setStyleSheet(QStringLiteral("QTableView{border:1px solid #c1c1c1;}"));
    table->setTableBackgroundColor(m_oddColor);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEventDelegate(this);
    table->setRowViewFactory([this, table](int r) {
        auto view = std::make_unique<QVTableRowView>();
        view->setSelColor(m_selTableColor);
        view->setHoverColor(rowViewBgColorWithIndex(r));
        view->setDefBgColor(rowViewBgColorWithIndex(r));
        if (r == chosenRowOf(table)) {
            view->setDefBgColor(m_selTableColor);
            view->setIsChoosed(true);
        }
        return view;
    });
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, table](const QModelIndex& current) { changeSelectedRow(current.isValid() ? current.row() : -1, table); });
}

void QVShortcutKeyHelpVC::reloadNumDatas()
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    QList<QVariantMap> rows;
    addRows(rows, {{"60", QT_TRID_NOOP("港股涨幅排名")}, {"601", QT_TRID_NOOP("港主板涨幅排名")}, {"602", QT_TRID_NOOP("港创业板涨幅排名")}});
    if (p.displayUSMarket)
        addRows(rows, {{"61", QT_TRID_NOOP("美股涨幅排名")}, {"611", QT_TRID_NOOP("纽交所涨幅排名")}, {"612", QT_TRID_NOOP("纳斯达克涨幅排名")},
                       {"613", QT_TRID_NOOP("美交所涨幅排名")}, {"614", QT_TRID_NOOP("美中概股涨幅排名")}});
    if (p.ASharePermission)
        addRows(rows, {{"63", QT_TRID_NOOP("沪深A股涨幅排名")}, {"631", QT_TRID_NOOP("沪主板涨幅排名")}, {"632", QT_TRID_NOOP("深主板涨幅排名")},
                       {"634", QT_TRID_NOOP("创业板涨幅排名")}});
    addRows(rows, {{"651", QT_TRID_NOOP("港行业涨幅排名")}, {"652", QT_TRID_NOOP("港概念涨幅排名")}});
    if (p.displayUSMarket)
        addRows(rows, {{"661", QT_TRID_NOOP("美行业涨幅排名")}, {"662", QT_TRID_NOOP("美概念涨幅排名")}});
    m_numsDataArr = rows;
    fill(m_tableView, m_model, m_dataArr);
    fill(m_numsTableView, m_numsModel, m_numsDataArr);
}

void QVShortcutKeyHelpVC::fill(QVTableView* table, QStandardItemModel* model, const QList<QVariantMap>& rows)
{
    const QSignalBlocker block(table->selectionModel());
    model->removeRows(0, model->rowCount());
    model->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* cell = new QVShortcutKeyHelpCell;
        cell->setObjDict(rows[r]);
        if (r == chosenRowOf(table))
            cell->setTextColor(Qt::white);
        table->setIndexWidget(model->index(r, 0), cell);
    }
}

QVShortcutKeyHelpCell* QVShortcutKeyHelpVC::cellAt(QVTableView* table, int r) const
{
    if (!table || !table->model() || r < 0 || r >= table->model()->rowCount())
        return nullptr;
    return qobject_cast<QVShortcutKeyHelpCell*>(table->indexWidget(table->model()->index(r, 0)));
}

QColor QVShortcutKeyHelpVC::rowViewBgColorWithIndex(int r) const
{
    return r % 2 ? m_eventColor : m_oddColor;
}

int& QVShortcutKeyHelpVC::chosenRowOf(QVTableView* table)
{
    return table == m_numsTableView ? m_numsSelectedRow : m_selectedRow;
}

const QList<QVariantMap>& QVShortcutKeyHelpVC::rowsOf(QVTableView* table) const
{
    return table == m_numsTableView ? m_numsDataArr : m_dataArr;
}

void QVShortcutKeyHelpVC::paintRow(QVTableView* table, int r, bool chosen)
{
    if (QVTableRowView* view = table->rowViewAtRow(r, true)) {
        view->setDefBgColor(chosen ? m_selTableColor : rowViewBgColorWithIndex(r));
        view->setIsChoosed(chosen);
    }
    if (QVShortcutKeyHelpCell* cell = cellAt(table, r))
        cell->setTextColor(chosen ? Qt::white : Qt::black);
}

void QVShortcutKeyHelpVC::changeSelectedRow(int r, QVTableView* table)
{
    if (table != m_tableView && table != m_numsTableView)
        return;
    int& chosen = chosenRowOf(table);
    if (r == chosen)
        return;
    const int count = int(rowsOf(table).size());
    if (chosen != -1 && chosen < count)
        paintRow(table, chosen, false);
    if (r != -1 && r < count)
        paintRow(table, r, true);
    chosen = r;
    table->viewport()->update();
}

void QVShortcutKeyHelpVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xEC, 0xEC, 0xEC));
}

void QVShortcutKeyHelpVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width() - 2 * kMargin;
    m_tipLabel->setGeometry(kMargin, 10, w, 20);
    m_shortcutKeyLabel->setGeometry(kMargin, 36, w, 20);
    const int functionHeight = int(m_dataArr.size()) * kRowHeight + 2;
    m_tableView->setGeometry(kMargin, 58, w, functionHeight);
    const int numsTop = 58 + functionHeight + 8;
    m_numsLabel->setGeometry(kMargin, numsTop, w, 20);
    m_numsTableView->setGeometry(kMargin, numsTop + 22, w, std::max(0, height() - numsTop - 22 - 12));
}
