/*
 * Loads an underlying's option chain in two steps, first the expiries and then the contracts of
 * one expiry, and lists the contracts in a one-column table. Both replies arrive in
 * strategyReqDidRecvOptionList, told apart by isReqExpire. The requests carry neither type nor
 * moneyness; those filter the contracts reply into m_dataArrayM. The table model reads that array
 * through a pointer, so replacing it must be followed by the model's reset(). Menu choices store
 * their value and send a new contracts request, while the calculator's setters only store it and
 * adjust the menu. Selections and double clicks reach the delegate through handOver.
 */
#include "analysis/options/calculator/QVOptionCaculatorListVc.h"

#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "core/base/QVLocalized.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableRowView.h"

#include <QAbstractListModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

namespace qv {

// The list's rows for the table: one column, the contract's name (blanks for "_") or "--".
class OptionCaculatorListModel : public QAbstractListModel {
public:
    // Keeps only the pointer: the rows stay with the list controller, which must keep the array
    // alive for as long as a view uses this model.
    explicit OptionCaculatorListModel(const QList<QVUsOptionModel>* rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows->size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rows are read live from the controller's array, so an index past its present end gets an
        // empty value instead of an out-of-range access.
        if (!index.isValid() || index.row() >= m_rows->size())
            return {};
        if (role == Qt::DisplayRole)
            return textOf(m_rows->at(index.row()));
        if (role == Qt::ForegroundRole)
            return qv::skinColor(QStringLiteral("kTheme_t_main"));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    static QString textOf(const QVUsOptionModel& row)
    {
        // Works on a copy, so the stored name keeps its underscores: "ABC_C_100" is shown as "ABC
        // C 100", and an empty name as "--".
        QString name = row.securityName;
        name.replace(u'_', u' ');
        return name.isEmpty() ? QStringLiteral("--") : name;
    }
    // Makes the views reread everything. It carries no data itself, so the array must already hold
    // the new rows when it is called.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const QList<QVUsOptionModel>* m_rows;
};

} // namespace qv

namespace {

qv::ThemeColor listTheme(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// The calculator writes its expiry "yyyy/MM/dd", the chain may write "yyyy-MM-dd": one day is one
// entry whichever way it is written, so the menu shows the expiry that is listed.
bool sameExpiryDay(QString a, QString b)
{
    // Both arguments are copies, so the replacement leaves the callers' strings alone. An empty
    // day matches nothing, not even another empty one. Only the separators are evened out: a month
    // written without its leading zero is a different day here.
    return !a.isEmpty() && a.replace(u'-', u'/') == b.replace(u'-', u'/');
}

} // namespace

QVOptionCaculatorListVc::QVOptionCaculatorListVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionCaculatorListVc"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    qv::followTheme(this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(p);
    });
    QPalette p = palette();
    p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(p);

    m_topBgView = new QVBaseView(this);
    m_topBgView->setBackgroundColor(listTheme("kTheme_kmain_bg"));
    m_lineView = new QVBaseView(this);
    m_lineView->setBackgroundColor(listTheme("kTheme_l_main"));

    const QVDropDownMenuItem call = QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("看涨期权"));
    const QVDropDownMenuItem put = QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("看跌期权"));
    m_typeDropMenuView =
        QVStrategyDropDrowMenuView::dropMenuViewWithStyle(0, call, QString(), QVLocalizedString("类型"), m_topBgView);
    m_typeDropMenuView->setMenuItems({call, put});
    // The stored filter value below has to agree with this first choice, because the reply is
    // filtered by m_callOrPutType and not by what the menu shows.
    m_typeDropMenuView->updateSelectItem(call, {call, put});
    m_typeDropMenuView->setNeedHighLight(false);
    m_typeDropMenuView->setDelegate(this);
    m_callOrPutType = 1;

    m_dueDtopMenuView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(0, std::nullopt, QString(),
                                                                          QVLocalizedString("到期日"), m_topBgView);
    // Unchanged and in the main text colour like the two menus that start with a selection
    // (the expiry arrives later, when the menu no longer highlights).
    m_dueDtopMenuView->setHasChanged(false);
    m_dueDtopMenuView->setNeedHighLight(false);
    m_dueDtopMenuView->setDelegate(this);

    const QList<QVDropDownMenuItem> moneyness = {QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全部")),
                                                 QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("价内")),
                                                 QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("价外"))};
    m_InOrOutPriceDtopMenuView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(
        0, moneyness.first(), QString(), QVLocalizedString("价内/外"), m_topBgView);
    m_InOrOutPriceDtopMenuView->setMenuItems(moneyness);
    m_InOrOutPriceDtopMenuView->updateSelectItem(moneyness.first(), moneyness);
    m_InOrOutPriceDtopMenuView->setNeedHighLight(false);
    m_InOrOutPriceDtopMenuView->setDelegate(this);
    m_priceType = 0;

    // The model gets the address of the member array, so later replies may assign new contents to
    // m_dataArrayM without telling it a new location.
    m_model = std::make_unique<qv::OptionCaculatorListModel>(&m_dataArrayM);
    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("OptionCaculatorListTable"));
    m_tableView->setModel(m_model.get());
    m_tableView->setTableBackgroundColor(listTheme("kTheme_kmain_bg"));
    m_tableView->setDisableGlobalSelectionEffect(true);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setEventDelegate(this);
    // The rows colour themselves: the view's own highlight is drawn in the row's colour.
    QPalette tp = m_tableView->palette();
    tp.setColor(QPalette::Highlight, Qt::transparent);
    tp.setColor(QPalette::HighlightedText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_tableView->setPalette(tp);
    // Row views can be made at any time, for instance after a reload, so the factory reads
    // m_selectRow at that moment and a new view of the chosen row starts out in the selected
    // colour.
    m_tableView->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>(kRowHeight, true);
        view->setDefBgColor(listTheme("kTheme_kmain_bg"));
        view->setSelColor(listTheme("kTheme_grid_selected"));
        view->setHoverColor(listTheme("kTheme_grid_bottomline"));
        paintRowView(view.get(), row == m_selectRow);
        return view;
    });
    // Connected after setModel(), since Qt gives the view a new selection model with each model
    // and a connection to an earlier one would hear nothing. The flag keeps selection changes
    // caused by a reload from being handed to the calculator as the user's pick.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_updatingSelection)
            return;
        const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
        tableViewSelectionDidChange(rows.isEmpty() ? int(kNoRow) : rows.first().row());
    });

    m_foldBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVStrategy_collapse_left")), true, this);
    m_foldBtn->setObjectName(QStringLiteral("OptionCaculatorListFold"));
    if (m_foldBtn->image().isNull()) {
        // Without the skin's picture the button draws its own left-pointing chevron.
        QVButton* fold = m_foldBtn;
        m_foldBtn->setDrawBlock([fold](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")), 1.5));
            const QPointF c = QRectF(fold->rect()).center();
            p.drawPolyline(QPolygonF({c + QPointF(3, -6), c + QPointF(-3, 0), c + QPointF(3, 6)}));
        });
    }
    m_foldBtn->addTarget(this, [this](QVButton*) {
        if (auto* d = m_delegate.get())
            d->optionCaculatorListVcFoldBtnClick(this);
    });
    // Qt holds back the resize event of a widget that is not shown yet, so the parts are placed
    // here directly as well.
    resize(240, 570);
    layoutParts();
}

QVOptionCaculatorListVc::~QVOptionCaculatorListVc()
{
    // The members are destroyed before the QWidget base deletes the child table. Detaching first
    // means the table never refers to a model or a row array that is already gone.
    m_tableView->setModel(nullptr);
}

void QVOptionCaculatorListVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVOptionCaculatorListVc::layoutParts()
{
    const int W = width();
    // Three menus of 22 with gaps of 10 and margins of 5 give 96. The menus start at 5, 37 and 69,
    // the line lies at 96 and the table begins at 97.
    const int topH = 5 + kMenuHeight + 10 + kMenuHeight + 10 + kMenuHeight + 5;
    m_topBgView->setGeometry(0, 0, W, topH);
    const int menuW = std::max(0, W - 5);
    m_typeDropMenuView->setGeometry(0, 5, menuW, kMenuHeight);
    m_dueDtopMenuView->setGeometry(0, 5 + kMenuHeight + 10, menuW, kMenuHeight);
    m_InOrOutPriceDtopMenuView->setGeometry(0, 5 + 2 * (kMenuHeight + 10), menuW, kMenuHeight);
    m_lineView->setGeometry(0, topH, W, 1);
    m_tableView->setGeometry(0, topH + 1, W, std::max(0, height() - topH - 1));
    // Sits 16 from the right edge and 36 from the bottom: at 240 by 570 its corner is (192, 502).
    // It lies over the table, hence the raise() that follows.
    m_foldBtn->setGeometry(W - 16 - 32, height() - 36 - 32, 32, 32);
    m_foldBtn->raise();
}

QString QVOptionCaculatorListVc::rowText(int row) const
{
    return row >= 0 && row < m_dataArrayM.size() ? qv::OptionCaculatorListModel::textOf(m_dataArrayM.at(row)) : QString();
}

void QVOptionCaculatorListVc::configDataWithStock(const QVStockItem& stock)
{
    // Stored first because both requests read it. The contracts request goes out only if an expiry
    // is already known; otherwise just the expiries are asked for.
    m_stock = stock;
    requestDueDateListData();
    requestDataList();
}

void QVOptionCaculatorListVc::requestDueDateListData()
{
    if (!m_stock)
        return;
    // Asked when the list opens or the calculator's underlying changes while it is open.
    if (m_requester) {
        // A null expiry is what marks the request for the expiry list; the contracts request
        // passes a filled one. A replaced requester takes precedence, and then no handler is
        // created.
        m_requester(*m_stock, nullptr);
        return;
    }
    // Made on first use and kept, so the expiry and contracts requests share one handler that
    // reports back to this object.
    if (!m_requestHandle)
        m_requestHandle = QVStrategyReqHandler::strategyReqHandlerForDelegate(this);
    m_requestHandle->reqOptionListFor(*m_stock, nullptr);
}

void QVOptionCaculatorListVc::requestDataList()
{
    if (!m_stock || m_dueDateStr.isEmpty())
        return;
    // Asked with the expiries, and on every menu choice of the user.
    ExpireDateVO expiry;
    // The expiry is a local passed by address, so the pointer is valid only during the call and a
    // requester that works later has to copy it.
    expiry.set_expiredate(m_dueDateStr.toStdString());
    if (m_requester) {
        m_requester(*m_stock, &expiry);
        return;
    }
    if (!m_requestHandle)
        m_requestHandle = QVStrategyReqHandler::strategyReqHandlerForDelegate(this);
    m_requestHandle->reqOptionListFor(*m_stock, &expiry);
}

void QVOptionCaculatorListVc::setCurrntExpireDateStr(const QString& expiry)
{
    // m_dueDateStr starts out null, so the first expiry set counts as a change even when it is an
    // empty string.
    const bool same = !m_dueDateStr.isNull() && expiry == m_dueDateStr;
    m_dueDateStr = expiry;
    if (!same) {
        // The menu shows the expiry the next contracts request asks for, when it offers it.
        const auto& items = m_dueDtopMenuView->menuItems();
        // When the menu does not offer this day yet, nothing is selected here. The stored expiry
        // is looked up again when the expiry list arrives.
        for (qsizetype i = 0; i < items.size(); ++i)
            if (sameExpiryDay(items.at(i).title(), expiry))
                m_dueDtopMenuView->updateSelectTitleWithIdex(i);
        return;
    }
    const QVDropDownMenuItem item = QVDropDownMenuItem::dropDownItemWithTitle(expiry);
    m_dueDtopMenuView->updateSelectItem(item, {item});
}

void QVOptionCaculatorListVc::setCallType(quint64 type)
{
    // Without a change the menu is left alone. After a change the listed rows stay as they are:
    // the new type takes effect when the next contracts reply is filtered.
    if (type == m_callOrPutType)
        return;
    m_callOrPutType = type;
    const QString title = QVLocalizedString(type == 1 ? "看涨期权" : "看跌期权");
    const auto& items = m_typeDropMenuView->menuItems();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).title() == title)
            m_typeDropMenuView->updateSelectTitleWithIdex(i);
}

void QVOptionCaculatorListVc::strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& data,
                                                           bool isReqExpire)
{
    if (isReqExpire) {
        // An empty expiry reply leaves the menu's entries and choice as they were.
        if (data.expiredatelist().empty())
            return;
        QList<QVDropDownMenuItem> items;
        // The menu shows the expiry whose contracts are listed (the one the next request asks for).
        QString current = m_dueDateStr;
        // The stored expiry has priority; the menu's own selection counts only while none is
        // stored.
        if (current.isEmpty() && m_dueDtopMenuView->selectItem())
            current = m_dueDtopMenuView->selectItem()->title();
        std::optional<QVDropDownMenuItem> remembered;
        qint64 index = 0;
        for (const ExpireDateVO& e : data.expiredatelist()) {
            items << QVDropDownMenuItem::dropDownItemWithTitle(QString::fromStdString(e.expiredate()));
            if (!current.isEmpty() && sameExpiryDay(items.last().title(), current)) {
                remembered = items.last();
                // The item was just appended, so its position is size - 1: a match on the third
                // expiry gives index 2. With no match the index stays 0, the first entry.
                index = items.size() - 1;
            }
        }
        m_dueDtopMenuView->setOrginItemWithItem(remembered);
        if (remembered)
            m_dueDtopMenuView->updateSelectItem(*remembered, items);
        else
            m_dueDtopMenuView->updateMenuItems(items);
        m_dueDtopMenuView->updateSelectTitleWithIdex(index);
        return;
    }
    // Filters with the type and moneyness in force when the reply arrives, not those at the time
    // of the request. The rows are replaced before reset() because the model reads this very
    // array.
    m_dataArrayM = qv::optcal::filtrateWithArray(QList<UsOptionBaseLineVO>(data.baselinelist().begin(),
                                                                           data.baselinelist().end()),
                                                 0, m_callOrPutType, m_priceType);
    m_updatingSelection = true;
    m_model->reset();
    m_updatingSelection = false;
}

void QVOptionCaculatorListVc::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* menu,
                                                                              const QVDropDownMenuItem& item)
{
    const QString title = item.title();
    if (menu == m_typeDropMenuView) {
        // Menu entries are recognised by their localized titles, so these strings must be the same
        // keys the constructor built the menus from. A title that matches neither type stores 0,
        // whereas an unknown moneyness title below keeps the previous value.
        m_callOrPutType = title == QVLocalizedString("看跌期权") ? 2 : title == QVLocalizedString("看涨期权") ? 1 : 0;
    } else if (menu == m_dueDtopMenuView) {
        m_dueDateStr = title;
    } else if (menu == m_InOrOutPriceDtopMenuView) {
        if (title == QVLocalizedString("全部"))
            m_priceType = 0;
        else if (title == QVLocalizedString("价内"))
            m_priceType = 1;
        else if (title == QVLocalizedString("价外"))
            m_priceType = 2;
    }
    // Type and moneyness choices need the request too, although it does not carry them: the
    // unfiltered contracts are not kept, so only a new reply can rebuild the rows. Without a stock
    // or an expiry nothing is sent.
    requestDataList();
}

void QVOptionCaculatorListVc::paintRowViews()
{
    // The chosen row is painted in the selected colour, every other one in the normal colour
    // (the row under the pointer keeps its hover line).
    for (int r = 0; r < m_dataArrayM.size(); ++r)
        if (QVTableRowView* view = m_tableView->rowViewAtRow(r, r == m_selectRow))
            paintRowView(view, r == m_selectRow);
    m_tableView->viewport()->update();
}

void QVOptionCaculatorListVc::paintRowView(QVTableRowView* view, bool chosen)
{
    view->setDefBgColor(listTheme("kTheme_kmain_bg"));
    view->setIsChoosed(chosen);
    view->cleanMousedInState();
}

void QVOptionCaculatorListVc::tableViewSelectionDidChange(int row)
{
    // Set before the two calls below, since painting compares each row with m_selectRow. With no
    // selection the row becomes -1, the highlight is cleared and handOver() returns without
    // telling the delegate.
    m_selectRow = row < 0 ? kNoRow : row;
    paintRowViews();
    handOver(m_selectRow, false);
}

void QVOptionCaculatorListVc::tableViewDidMouseDoubleClick(QVTableView*, QInputEvent*)
{
    // Uses the row the selection has already stored. Double clicking a row that was not selected
    // therefore reports it twice, first with needFold false from the selection and then with true.
    handOver(m_selectRow, true);
}

void QVOptionCaculatorListVc::handOver(qint64 row, bool needFold)
{
    if (row < 0 || row >= m_dataArrayM.size())
        return;
    const QVUsOptionModel& m = m_dataArrayM.at(row);
    // Same blanks for underscores as in the table, but an empty name stays empty here; the "--" is
    // for display only.
    QString name = m.securityName;
    name.replace(u'_', u' ');
    QVStockItem item(m.securityCode, name, m.dataType);
    // A contract that does not make an effective stock item is dropped silently, so the row can be
    // highlighted without the calculator receiving anything.
    if (!QVStockItem::isEffective(&item))
        return;
    if (auto* d = m_delegate.get())
        d->optionCaculatorListVcSelectOptionStock(this, item, needFold);
}
