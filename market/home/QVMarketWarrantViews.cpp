/*
 * Shows the warrants related to one security on three tabs and keeps their values current. The tab
 * view passes the security to the list on screen; two list views serve the three kinds, one
 * switching between page types 3 and 2, the other staying at 9. A list sends a paged request,
 * appends the answer to its row array, which its table model reads through a borrowed pointer, and
 * then asks for fresh values of the rows in view. A new security, sort or page type sets the
 * paging offset back to 0, and reaching the bottom asks for the next page. Answers arrive through
 * one notification centre shared by both lists, so the request id decides which list takes them.
 */
#include "market/home/QVMarketWarrantViews.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "market/model/QVWarrantRelatedRows.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <cmath>

namespace {

// Each number is used twice, as the type of the request sent and in the name of the notification
// observed for its answer, so both uses must change together.
constexpr int kWarrantListRequest = 70;
constexpr int kWarrantRefreshRequest = 71;

// One probe for the whole process, made on first use. While it is empty, canReadLv2 asks the
// current user instead.
std::function<bool()>& warrantRealTimeProbe()
{
    static std::function<bool()> probe;
    return probe;
}

QString warrantText(const std::string& s) { return QString::fromStdString(s); }

QColor warrantColor(const QString& name) { return qv::ThemeColor::named(name).color(); }

} // namespace

// ============================================================================ rows model

void QVWarrantRowsModel::setColumns(const QList<Column>& columns, int pageType)
{
    // The page type changes inside the reset because cellText and the cell colours depend on it as
    // much as on the columns; set outside, the view could read cells of a mixed state.
    beginResetModel();
    m_columns = columns;
    m_pageType = pageType;
    endResetModel();
}

void QVWarrantRowsModel::refreshAll()
{
    // Without rows or columns index() would get -1 and give an invalid range. The signal covers
    // existing cells only: when the number of rows changes, the model has to be reloaded instead.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int QVWarrantRowsModel::rowCount(const QModelIndex& parent) const
{
    // The rows belong to the list view, not to the model. After setRows(nullptr) the model counts
    // as empty, which the list's destructor relies on.
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int QVWarrantRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString QVWarrantRowsModel::cellText(const HqWarrantDataVO& r, const QString& id, int page)
{
    return qv::warrantrows::cellText(r, id, page);
}

QString QVWarrantRowsModel::cellColorName(const HqWarrantDataVO& r, const QString& id, int page, bool inWatchlist)
{
    return qv::warrantrows::cellColorName(r, id, page, inWatchlist);
}

QVariant QVWarrantRowsModel::data(const QModelIndex& index, int role) const
{
    // The array can shrink before the model is reloaded, as when setCurrentPageType clears it
    // first, so an index that was valid for the view may already lie beyond the rows.
    if (!m_rows || !index.isValid() || index.row() >= m_rows->size() || index.column() >= m_columns.size())
        return {};
    const HqWarrantDataVO& r = m_rows->at(index.row());
    const QString& id = m_columns[index.column()].identifier;
    switch (role) {
    case Qt::DisplayRole: return cellText(r, id, m_pageType);
    case Qt::TextAlignmentRole:
        return int((id == u"securityCode" ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // Looked up each time a colour is asked for, so a change of the watchlist shows at the
        // next repaint. Without a current watchlist the security counts as not being in it.
        const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
        const bool mine = watchlist
                          && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(warrantText(r.securitycode()));
        return warrantColor(cellColorName(r, id, m_pageType, mine));
    }
    default: return {};
    }
}

QVariant QVWarrantRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    if (role == Qt::TextAlignmentRole)
        return int((m_columns[section].identifier == u"securityCode" ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole)
        return warrantColor(QStringLiteral("kTheme_t_main"));
    return {};
}

// ============================================================================ related-warrant list

void QVMarketWarrantRelatedView::setRealTimeProbe(std::function<bool()> probe)
{
    warrantRealTimeProbe() = std::move(probe);
}

bool QVMarketWarrantRelatedView::canReadLv2()
{
    if (warrantRealTimeProbe())
        return warrantRealTimeProbe()();
    return UserModel::currentUser().canReadLv2();
}

QVMarketWarrantRelatedView* QVMarketWarrantRelatedView::marketWarrantRelatedView(int pageType, QWidget* parent)
{
    // The created type only decides whether the seventh column exists, so it is 9 or 3. For
    // pageType 2 the list is created as 3 and then switched to 2 by setCurrentPageType, which
    // changes the titles and the kind requested but not the number of columns.
    const int created = pageType == 9 ? 9 : 3;
    auto* view = new QVMarketWarrantRelatedView(created, parent);
    view->setCurrentPageType(pageType);
    return view;
}

QVMarketWarrantRelatedView::QVMarketWarrantRelatedView(int createdPageType, QWidget* parent)
    : QVBaseView(parent), m_createdPageType(createdPageType)
{
    setObjectName(QStringLiteral("QVMarketWarrantRelatedView"));
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_table = new QVTableView(this);
    m_table->setObjectName(QStringLiteral("warrantRelatedTable"));
    m_model = new QVWarrantRowsModel(this);
    // The model keeps the address of m_dataArray. Every clear or append must therefore be followed
    // by a reload, and the pointer has to be taken back before the array is destroyed.
    m_model->setRows(&m_dataArray);
    // Themed titles with the sort arrow; the columns take the widths their texts need and the
    // table scrolls sideways when they need more than the list has.
    m_header = new QVTableHeaderView(Qt::Horizontal, m_table);
    m_header->setObjectName(QStringLiteral("warrantRelatedHeader"));
    m_header->setSectionsClickable(true);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setStretchLastSection(false);
    m_header->setFixedHeight(kRowHeight);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_model);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->installEventFilter(this);
    m_table->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_table->setEvenRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
    m_table->setOddRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
    m_table->setDisableGlobalSelectionEffect(true);
    // Qt's own selection is off; the chosen row is m_selectRow, drawn by the row views.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A row view made later, for example after scrolling, takes its chosen state from m_selectRow
    // here, since selectRowAt can only mark the views it finds at the time of the click.
    m_table->setRowViewFactory([this](int row) {
        auto v = std::make_unique<QVTableRowView>();
        v->setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
        v->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        v->setDefBgColor(qv::ThemeColor::named(row % 2 == 0 ? QStringLiteral("kTheme_grid_item")
                                                            : QStringLiteral("kTheme_grid_item_ex")));
        v->setIsChoosed(row == m_selectRow);
        return v;
    });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_model->columns().size())
            sortByColumn(m_model->columns()[section].identifier);
    });
    connect(m_table, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { selectRowAt(i.row()); });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { doubleClickRow(i.row()); });
    QScrollBar* bar = m_table->verticalScrollBar();
    // A vertical scroller that comes or goes changes the room of the columns.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { fitColumns(); });
    connect(bar, &QScrollBar::sliderPressed, this, [this] { scrollViewBeginScroll(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] { scrollViewScrollDidEnd(); });
    // The test for a value above 0 leaves out a list too short to scroll, whose value and maximum
    // are both 0; otherwise emptying the table could count as reaching its end and ask for another
    // page.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // Wheel and key scrolling end where they stop; the slider reports its release.
        if (!bar->isSliderDown() && value > 0 && value == bar->maximum())
            scrollViewScrollDidEnd();
    });

    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    // Both lists observe the same two names, so each also receives the other's answers; the
    // handlers sort them out by request id. The observers capture this and must be removed in the
    // destructor.
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleListAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kWarrantListRequest));
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleRefreshAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kWarrantRefreshRequest));
    // The factory applies the page type it was given; the columns of the created type first.
    m_currentPageType = 0;
    // The 0 set before is not an accepted type, so the call gets past the early return for an
    // unchanged type and lays the columns. No security is held yet, so nothing is requested.
    setCurrentPageType(3);
}

QVMarketWarrantRelatedView::~QVMarketWarrantRelatedView()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    // The table goes after the rows: nothing of it may reach them meanwhile.
    disconnect(m_table->verticalScrollBar(), nullptr, this, nullptr);
    m_table->removeEventFilter(this);
    // The table is a child widget, deleted by the base class after m_dataArray is already gone.
    // With null rows the model reports none and cannot touch the destroyed array.
    m_model->setRows(nullptr);
}

QStringList QVMarketWarrantRelatedView::columnIdentifiers() const
{
    QStringList ids;
    for (const auto& c : m_model->columns())
        ids << c.identifier;
    return ids;
}

void QVMarketWarrantRelatedView::applyColumns()
{
    const int p = m_currentPageType;
    const auto tr = [](const char* key) { return QVLocalizedString(key); };
    // The identifiers stay the same for every page type while the titles follow it: "leverage" is
    // titled 收回价 for type 2 and 上限价 for type 9. The sort key therefore survives a change of type,
    // and the model passes the page type on to cellText along with the identifier.
    QList<QVWarrantRowsModel::Column> columns{
        {QStringLiteral("securityCode"), tr("代码")},
        {QStringLiteral("lastPrice"), tr("最新价")},
        {QStringLiteral("highAndLowLimited"), tr("涨跌幅")},
        {QStringLiteral("strikePrice"), p == 9 ? tr("下限价") : tr("行使价")},
        {QStringLiteral("leverage"), p == 2 ? tr("收回价") : p == 9 ? tr("上限价") : tr("实际杠杆")},
        {QStringLiteral("impliedVolatili"), p == 2 ? tr("距收回价") : p == 9 ? tr("距下限") : tr("引申波幅")},
    };
    // Only a list made for inline warrants has the distance to the upper limit.
    if (m_createdPageType == 9)
        columns.append({QStringLiteral("nearUpperStrike"), tr("距上限")});
    m_model->setColumns(columns, p);
    for (int i = 0; i < columns.size(); ++i) {
        const bool code = columns[i].identifier == u"securityCode";
        auto cell = std::make_unique<QVCustomHeaderCell>(columns[i].header,
                                                         (code ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, false);
        cell->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        cell->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
        cell->setArrowColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_sort")));
        cell->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_grid")));
        cell->setLastCell(i == columns.size() - 1);
        m_header->setHeaderCell(i, std::move(cell));
    }
    for (int i = int(columns.size()); m_header->headerCell(i); ++i)
        m_header->setHeaderCell(i, nullptr);
    applyHeaderArrows();
}

void QVMarketWarrantRelatedView::fitColumns()
{
    const int n = m_model->columnCount();
    // Also protects the division by n further down.
    if (n == 0)
        return;
    const QFont headFont = m_header->font();
    const QFont cellFont = m_table->font();
    const auto advance = [](const QFont& font, const QString& text) {
        return int(std::ceil(qv::cachedTextAdvance(font, text)));
    };
    QList<int> widths(n);
    int total = 0;
    for (int c = 0; c < n; ++c) {
        const bool sorted = m_model->columns()[c].identifier == m_sortKey;
        int w = advance(headFont, m_model->columns()[c].header) + (sorted ? kSortedHeaderRoom : kHeaderRoom);
        // Every loaded row is measured, not just those in view, so the columns keep their widths
        // while scrolling. The work grows with rows times columns on each answer.
        for (int r = 0; r < m_dataArray.size(); ++r)
            w = std::max(w, advance(cellFont, m_model->data(m_model->index(r, c), Qt::DisplayRole).toString()) + kCellRoom);
        widths[c] = w;
        total += w;
    }
    // Room left over goes to the columns alike, the odd points to the last.
    const int room = m_table->viewport()->width();
    if (total < room) {
        // With 6 columns needing 545 points in a room of 600, extra is 55: each column gets 9 and
        // the last one 10, so the widths add up to exactly 600. When the total exceeds the room
        // nothing is shrunk and the table scrolls sideways.
        const int extra = room - total;
        for (int c = 0; c < n; ++c)
            widths[c] += extra / n + (c == n - 1 ? extra % n : 0);
    }
    // Only changed widths are applied. A resize can bring the horizontal scroller in or out, which
    // changes the vertical range and calls this method again; skipping equal widths lets that come
    // to rest.
    for (int c = 0; c < n; ++c)
        if (m_header->sectionSize(c) != widths[c])
            m_header->resizeSection(c, widths[c]);
}

void QVMarketWarrantRelatedView::applyHeaderArrows()
{
    const QStringList ids = columnIdentifiers();
    // Gives -1 while no column has been clicked or when the key is not among the columns; then no
    // section matches and no title shows an arrow.
    const int section = int(ids.indexOf(m_sortKey));
    // The sorted column shows its arrow with the table's ascending flag; the others none.
    for (int i = 0; i < ids.size(); ++i)
        if (QVCustomHeaderCell* cell = m_header->headerCell(i))
            cell->setSortAscending(m_sortAscendingFlag, i == section ? 0 : 1);
    m_header->viewport()->update();
    // The sorted column's title needs the room of its arrow.
    fitColumns();
}

void QVMarketWarrantRelatedView::setCurrentPageType(int p)
{
    // An unknown type falls back to 3. On a list already showing 3, a call with 5 therefore does
    // nothing.
    if (p != 2 && p != 3 && p != 9)
        p = 3;
    if (p == m_currentPageType)
        return;
    // The type is set first because applyColumns and the request both read it. The rows go before
    // the new request, so values of the old kind do not stay under the new titles while the answer
    // is on its way.
    m_currentPageType = p;
    applyColumns();
    m_pbWarrantOffset = QStringLiteral("0");
    m_dataArray.clear();
    m_model->reload();
    if (m_item)
        requestCorrelationWarrant(m_item);
}

void QVMarketWarrantRelatedView::requestCorrelationWarrant(const std::optional<QVStockItem>& s)
{
    // The same code keeps the offset, so calling again with the held security asks for the next
    // page: after an offset of 20 it continues from 20, while another code starts from 0. The
    // argument may be m_item itself, as in setCurrentPageType. An empty argument repeats the
    // request for the held security, if there is one.
    if (s) {
        if (!m_item || s->securityCode() != m_item->securityCode())
            m_pbWarrantOffset = QStringLiteral("0");
        m_item = QVStockItem::itemWithItem(*s);
    } else if (!m_item) {
        return;
    }
    sendListRequest();
}

void QVMarketWarrantRelatedView::send(int requestType, const google::protobuf::Message& message, const QString& id)
{
    // An installed sender replaces the socket completely.
    if (m_sender) {
        m_sender(1, requestType, message, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType), &message, id);
}

void QVMarketWarrantRelatedView::sendListRequest()
{
    if (!m_item)
        return;
    // One kind is asked for at a time: type 3 sets dc and dp, 2 sets bu and be, 9 sets il.
    // setCurrentPageType lets no other value through, so the flags are never all "0".
    const int p = m_currentPageType;
    HqRealTimeQueryWarrantsRequest req;
    req.set_securitycode(m_item->securityCode().toStdString());
    req.set_datatype(m_item->dataType().toStdString());
    req.set_dc(p == 3 ? "1" : "0");
    req.set_dp(p == 3 ? "1" : "0");
    req.set_bu(p == 2 ? "1" : "0");
    req.set_be(p == 2 ? "1" : "0");
    req.set_il(p == 9 ? "1" : "0");
    req.set_datetype("1");
    // Before the first click on a title both sort fields are empty and the default key is sent in
    // descending order.
    req.set_orderby((m_sortKey.isEmpty() ? kDefaultSortKey : m_sortKey).toStdString());
    req.set_order((m_sortAsc.isEmpty() ? QStringLiteral("DESC") : m_sortAsc).toStdString());
    req.set_limit(m_pbLimit.toStdString());
    req.set_offset(m_pbWarrantOffset.toStdString());
    req.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    req.set_apiversion("2");
    // Without level 2 only the first 20 rows of the whole list may be asked for in real time,
    // counted across pages. With a limit of 15, offset 0 gives 15, offset 15 gives the remaining
    // 5, and offset 30 gives 0.
    if (!canReadLv2()) {
        const int offset = m_pbWarrantOffset.toInt();
        const int n = std::min(std::max(20 - offset, 0), m_pbLimit.toInt());
        req.set_hkneedrealtimenum(std::to_string(n));
    }
    // The first part of the id ties the answer to this object, the tag after "__" to the page type
    // it was asked for.
    send(kWarrantListRequest, req, CommonTools::generalRequestID(this) + QStringLiteral("__") + qv::warrantrows::tagOfPageType(p));
}

void QVMarketWarrantRelatedView::handleListAnswer(const PBResponse& response)
{
    const QString id = warrantText(response.requestid());
    if (response.responsecode() != 0 || !CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // An answer for the type shown before a switch arrives late but still belongs to this object;
    // its tag does not fit the current type, so its rows are not mixed in.
    if (!qv::warrantrows::answerIsForPage(id, m_currentPageType))
        return;
    // A missing payload and one that cannot be unpacked both end as an empty optional. Such an
    // answer changes nothing, unlike a readable first page with no records, which clears the rows.
    // An empty later page keeps rows and offset.
    const auto answer = response.has_payload() ? qv::QVAnyPacking::unpackAs<HqWarrantDataResponse>(response.payload())
                                               : std::nullopt;
    const int offset = m_pbWarrantOffset.toInt();
    if (!answer || answer->data_size() == 0) {
        // A first page without records: the security has none of this kind, so the rows of the
        // previous security go.
        if (answer && offset == 0 && !m_dataArray.isEmpty()) {
            m_dataArray.clear();
            m_model->reload();
        }
        return;
    }
    // The returned offset is where the next page begins; it goes out with the next list request.
    m_pbWarrantOffset = QString::number(qv::warrantrows::appendPage(&m_dataArray, offset, *answer));
    m_model->reload();
    fitColumns();
    warrantStockRefresh();
}

void QVMarketWarrantRelatedView::warrantStockRefresh()
{
    if (m_isScrollViewing)
        return;
    // With no rows a refresh becomes a list request, so a first answer that was lost is asked for
    // again at the next refresh.
    if (m_dataArray.isEmpty()) {
        if (m_item)
            requestCorrelationWarrant(m_item);
        return;
    }
    // rowAt gives -1 where there is no row. If 5 rows leave the lower part of the table free, the
    // bottom lookup fails and last becomes 4, the final row.
    const int first = std::max(0, m_table->rowAt(0));
    int last = m_table->rowAt(std::max(0, m_table->viewport()->height() - 1));
    if (last < 0)
        last = int(m_dataArray.size()) - 1;
    if (last >= m_dataArray.size() || first > last)
        return;
    QStringList objects;
    // Counts the rows in view that are among the first 20 of the list. With rows 15 to 25 on
    // screen it is 5, for rows 15 to 19.
    int realTime = 0;
    for (int i = first; i <= last; ++i) {
        const HqWarrantDataVO& r = m_dataArray[i];
        objects << QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}")
                       .arg(warrantText(r.securitycode()), warrantText(r.datatype()));
        if (i < 20)
            ++realTime;
    }
    HqRealTimeRefreshWarrantsRequest req;
    req.set_securitycodes((u'[' + objects.join(u',') + u']').toStdString());
    req.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    req.set_apiversion("2");
    if (!canReadLv2())
        req.set_hkneedrealtimenum(std::to_string(std::min(realTime, 20)));
    send(kWarrantRefreshRequest, req, CommonTools::generalRequestID(this));
}

void QVMarketWarrantRelatedView::handleRefreshAnswer(const PBResponse& response)
{
    // An answer arriving while the slider is held is dropped, since merging it would repaint and
    // refit the columns during the drag; a later refresh brings the values again.
    if (m_isScrollViewing || response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(warrantText(response.requestid()), this))
        return;
    const auto answer = response.has_payload() ? qv::QVAnyPacking::unpackAs<HqWarrantDataResponse>(response.payload())
                                               : std::nullopt;
    // The rows may have been cleared by a change of type since the request went out.
    if (!answer || answer->data_size() == 0 || m_dataArray.isEmpty())
        return;
    qv::warrantrows::mergeRefresh(&m_dataArray, *answer);
    // Keeps the scroll position, but announces changed cells only, so the merge must leave the
    // number of rows as it is.
    m_model->refreshAll();
    fitColumns();
}

void QVMarketWarrantRelatedView::sortByColumn(const QString& identifier)
{
    if (identifier.isEmpty() || identifier == u"num")
        return;
    // The header's flag flips on each click of the same column; a new column starts ascending,
    // which asks the server for the largest values first.
    m_sortAscendingFlag = identifier == m_sortKey ? !m_sortAscendingFlag : true;
    // Stored only after the comparison above, which needs the previous key. A first click on
    // "leverage" sends DESC, a second ASC, and a click on another column DESC again.
    m_sortKey = identifier;
    m_sortAsc = m_sortAscendingFlag ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // An offset reached in the old order has no meaning in the new one, so paging restarts.
    m_pbWarrantOffset = QStringLiteral("0");
    applyHeaderArrows();
    sendListRequest();
}

void QVMarketWarrantRelatedView::selectRowAt(int row)
{
    const int old = m_selectRow;
    if (old >= 0 && old < m_dataArray.size())
        if (QVTableRowView* v = m_table->rowViewAtRow(old))
            v->setIsChoosed(false);
    // Any row outside the list clears the choice. The old row was unmarked before this, while its
    // number was still known.
    m_selectRow = row >= 0 && row < m_dataArray.size() ? row : -1;
    if (m_selectRow >= 0)
        if (QVTableRowView* v = m_table->rowViewAtRow(m_selectRow, true))
            v->setIsChoosed(true);
    m_table->viewport()->update();
}

void QVMarketWarrantRelatedView::doubleClickRow(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    const HqWarrantDataVO& r = m_dataArray[row];
    // The item is built from the row's texts and travels as a value, so it does not depend on the
    // row staying in the list.
    const QVStockItem stock =
        QVStockItem::itemWithCode(warrantText(r.securitycode()), warrantText(r.name()), warrantText(r.datatype()));
    CommonToolsUI::swithToModule(1, QVariant::fromValue(stock));
}

void QVMarketWarrantRelatedView::scrollViewBeginScroll()
{
    // Until the release, warrantStockRefresh sends nothing and refresh answers are ignored.
    m_isScrollViewing = true;
}

void QVMarketWarrantRelatedView::scrollViewScrollDidEnd()
{
    // Cleared wherever the scroll stopped, not just at the bottom; otherwise refreshing would stay
    // off.
    m_isScrollViewing = false;
    const QScrollBar* bar = m_table->verticalScrollBar();
    // The held security is passed with its code unchanged, so the offset stays and the request
    // fetches the next page.
    if (bar->value() >= bar->maximum() && m_item)
        requestCorrelationWarrant(m_item);
}

bool QVMarketWarrantRelatedView::scrollSideways(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    QScrollBar* bar = m_table->horizontalScrollBar();
    // The bar limits the value to its range, so Left at 40 ends at 0. The steps are pixels because
    // the table scrolls per pixel. The key counts as handled even at the edge.
    bar->setValue(bar->value() + (key == Qt::Key_Left ? -100 : 100));
    return true;
}

void QVMarketWarrantRelatedView::keyPressEvent(QKeyEvent* event)
{
    if (!scrollSideways(event->key()))
        QVBaseView::keyPressEvent(event);
}

bool QVMarketWarrantRelatedView::eventFilter(QObject* watched, QEvent* event)
{
    // The table has the focus after a click: its arrow keys move the visible area, not a cell.
    if (watched == m_table && event->type() == QEvent::KeyPress
        && scrollSideways(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QVBaseView::eventFilter(watched, event);
}

void QVMarketWarrantRelatedView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // Must come before fitColumns, which spreads the columns over the viewport's new width.
    m_table->setGeometry(rect());
    fitColumns();
}

// ============================================================================ tabs

QVMarketWarrantCBBCView* QVMarketWarrantCBBCView::marketWarrantCBBCView(QWidget* parent)
{
    return new QVMarketWarrantCBBCView(parent);
}

QVMarketWarrantCBBCView::QVMarketWarrantCBBCView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVMarketWarrantCBBCView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_fengeLineView = new QVBaseView(this);
    m_fengeLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_titleView = new QVBaseView(this);
    m_titleView->setObjectName(QStringLiteral("warrantTitleView"));
    m_titleView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_titleTF = new QLabel(m_titleView);
    m_titleTF->setObjectName(QStringLiteral("warrantTitleTF"));
    QPalette palette = m_titleTF->palette();
    palette.setColor(QPalette::WindowText, warrantColor(QStringLiteral("kTheme_t_main")));
    m_titleTF->setPalette(palette);
    m_tabContentView = new QVBaseView(this);
    m_contentView = new QVBaseView(this);

    QVTabView::Style style;
    style.font = font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_kpop_title"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    const QStringList titles{QVLocalizedString("相关窝轮"), QVLocalizedString("相关牛熊证"),
                             QVLocalizedString("相关界内证")};
    m_tabView = new QVTabView(titles, style, this, m_tabContentView);
    m_tabView->setObjectName(QStringLiteral("warrantTabView"));

    m_curentIndex = 0;
    m_currentTabType = pageTypeOfIndex(0);
    // This list serves types 3 and 2 in turn. Type 9 has a list of its own because its additional
    // column is fixed when a list is created.
    m_warrantView = QVMarketWarrantRelatedView::marketWarrantRelatedView(3, m_contentView);
    m_limitedView = QVMarketWarrantRelatedView::marketWarrantRelatedView(9, m_contentView);
    m_limitedView->hide();
}

QVMarketWarrantRelatedView* QVMarketWarrantCBBCView::shownList() const
{
    return m_currentTabType == 9 ? m_limitedView : m_warrantView;
}

void QVMarketWarrantCBBCView::setRequestSender(const QVBaseMarketListModel::RequestSender& sender)
{
    m_warrantView->setRequestSender(sender);
    m_limitedView->setRequestSender(sender);
}

void QVMarketWarrantCBBCView::requestWithStockItem(const QVStockItem& stock)
{
    // Only the list on screen asks now. The copy kept here reaches the other list when its tab is
    // chosen.
    m_item = QVStockItem::itemWithItem(stock);
    shownList()->requestCorrelationWarrant(m_item);
}

void QVMarketWarrantCBBCView::refreshDetailUnderlyingStock()
{
    shownList()->warrantStockRefresh();
}

void QVMarketWarrantCBBCView::showList(QVMarketWarrantRelatedView* list)
{
    QVMarketWarrantRelatedView* other = list == m_warrantView ? m_limitedView : m_warrantView;
    other->hide();
    // resizeEvent sizes the shown list only, so a list that was hidden may still have an old size
    // and takes the current one before it appears.
    list->setGeometry(m_contentView->rect());
    list->show();
}

void QVMarketWarrantCBBCView::tabViewDidSelectIndex(QVTabView*, int i)
{
    // Choosing the current tab again must not send another request, and an index outside 0 to 2
    // has no page type here.
    if (i == m_curentIndex || i < 0 || i > 2)
        return;
    // Has to be read before m_curentIndex moves on.
    const int oldType = pageTypeOfIndex(m_curentIndex);
    m_curentIndex = i;
    m_currentTabType = pageTypeOfIndex(i);
    bool warrantPutIn = false;
    // The widgets are swapped only when type 9 is left or entered; going between 3 and 2 stays in
    // the same list.
    if (oldType == 9 || m_currentTabType == 9) {
        showList(m_currentTabType == 9 ? m_limitedView : m_warrantView);
        warrantPutIn = m_currentTabType != 9;
    }
    if (m_currentTabType == 9) {
        m_limitedView->requestCorrelationWarrant(m_item);
        return;
    }
    // Back from the inline tab after another warrant was chosen: the shared list shows the
    // current security first (a new code starts its paging again).
    if (warrantPutIn && m_item && (!m_warrantView->item() || m_warrantView->item()->securityCode() != m_item->securityCode()))
        m_warrantView->requestCorrelationWarrant(m_item);
    // Follows the hand-over of the security, because a change of type sends a request for the
    // security the list holds. If both happen, say a list last on 3 opened as 2, the earlier
    // request carries the tag of type 3 and its answer is dropped. With the type unchanged this
    // call does nothing.
    m_warrantView->setCurrentPageType(m_currentTabType);
}

void QVMarketWarrantCBBCView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width();
    m_fengeLineView->setGeometry(0, 0, w, 1);
    m_titleView->setGeometry(0, 1, w, 26);
    m_titleTF->setGeometry(10, 0, std::max(0, w - 20), 26);
    m_tabContentView->setGeometry(0, 27, w, 26);
    m_tabView->setGeometry(m_tabContentView->rect());
    // The line of 1, the title of 26 and the tabs of 26 make 53, so a height of 300 leaves 247 for
    // the list. Below 53 the list gets height 0, not a negative one.
    m_contentView->setGeometry(0, 53, w, std::max(0, height() - 53));
    shownList()->setGeometry(m_contentView->rect());
}
