// The compact watchlist list's table side: table, model and painting, selection and its settle
// delay, mouse, header sort, the change column switch, paging, scrolling and the thumbnails.
// Cell contents and the blink are in QVFasterOptionalStockListCells.cpp, the row menu, moves,
// drags and remarks in QVFasterOptionalStockListOps.cpp.
#include "watchlist/QVFasterOptionalStockListBaseVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableHeaderView.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QPixmap>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <QSet>

#include <algorithm>

namespace {

// Resolves the skin name to a plain colour at the time of the call. A colour kept from it goes
// stale on a skin switch, which is why readSkinColors runs again from the theme callback.
QColor fastListSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

} // namespace

// ---------------------------------------------------------------- table, model, painting

class QVFasterOptionalTableModel : public QAbstractTableModel {
public:
    // The model holds no rows of its own: it reads the list's array on each call and is a child of
    // the list it points to, so the pointer stays valid for the model's life.
    explicit QVFasterOptionalTableModel(QVFasterOptionalStockListBaseVC* list) : QAbstractTableModel(list), m_list(list) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // This follows the feed's array at once, while the view learns of a new row count only
        // through reset(). QVFasterOptionalStockListBaseVC::reloadData compares the two counts and
        // closes that gap.
        return parent.isValid() ? 0 : int(m_list->dataArray().size());
    }
    // Three fixed columns: 0 name and code, 1 price, 2 change. The 0 to 2 range in
    // selectTableRows, the loop in reloadRowLimited and the three slots behind cellPainted all
    // rest on this number.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    // The cells' main texts (the code, the price, the change) for readers of the view; the
    // delegate paints from the cells themselves.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the live array because an index may date from before the
        // array shrank.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_list->dataArray().size())
            return {};
        const auto stock = m_list->dataArray().at(index.row())->stockModel();
        if (!stock)
            return {};
        switch (index.column()) {
        case 0: return stock->codeShowed();
        case 1: return stock->lastPrice();
        // Percent or amount, by the same switch that picks the column title and the sort key.
        default: return m_list->showZdfColumn() ? stock->highAndLowLimited() : stock->highAndLow();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // The title is built again for each request, so the third one follows the percent or
        // amount switch without a header signal from the model.
        const auto columns = m_list->_getCurrentColumnsInfoes();
        return section >= 0 && section < columns.size() ? columns.at(section).value(QStringLiteral("titleKey")) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The invalid index stands for the area outside the rows, so a drop is accepted there and
        // not on the items themselves; dropEvent works out the target row from the position.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    void reset()
    {
        // The array has already changed by now; the reset just announces it. It drops the table's
        // selection, so callers put that back afterwards.
        beginResetModel();
        endResetModel();
    }

private:
    QVFasterOptionalStockListBaseVC* m_list;
};

namespace {

// Paints from the list's shared cells. tableViewForColumnRow fills one cell object for the row
// asked for and hands it out, so its contents hold until the next call for that column. Filling,
// painting and noting what was painted therefore follow each other directly.
class FasterOptionalDelegate : public QStyledItemDelegate {
public:
    FasterOptionalDelegate(QVFasterOptionalStockListBaseVC* list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRectF cell = option.rect;
        painter->save();
        // The row view below draws the full row width for each column, and the clip keeps this
        // column's slice of it. The blink gradient thus runs on unbroken across the three cells
        // instead of starting anew in each.
        painter->setClipRect(cell);
        // Asking with true makes the row view on its first paint, so rows that never come into
        // view need none for painting.
        if (QVOptioanalRowView* rowView = m_list->rowViewAtRow(index.row(), true)) {
            const QRectF row(0, cell.top(), m_list->tableView()->viewport()->width(), cell.height());
            rowView->paint(*painter, row);
        }
        if (QVFastOptionBaseCell* c = m_list->tableViewForColumnRow(index.column(), index.row())) {
            c->paint(*painter, cell);
            // Must come right after the paint, while the shared cell still holds this row:
            // cellPainted takes its note from that cell, not from the pixels.
            m_list->cellPainted(index.column(), index.row(), option.rect);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Rows and columns are laid out with fixed sizes set by the list, so the width here is
        // just a nominal answer.
        return QSize(60, QVFasterOptionalStockListBaseVC::kRowHeight);
    }
    // A name cut in its cell shows whole as the hover tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Asking for the cell also fills it for the hovered row, so the tip texts and rectangles
        // below belong to that row. If there is no name cell, the base class answers.
        if (event && event->type() == QEvent::ToolTip && index.isValid() && index.column() == 0)
            if (auto* c = dynamic_cast<QVFastOptionalCodeNameCellView*>(m_list->tableViewForColumnRow(0, index.row()))) {
                // The delayed-quote mark tells the delay.
                if (!c->tipsBtnHidden && c->delayImageRect(option.rect).contains(event->pos())) {
                    // The rectangle given to the tip makes Qt hide it once the pointer leaves the
                    // mark, so the name's tip can take over on the same cell.
                    QToolTip::showText(event->globalPos(), c->tipsBtnText, view->viewport(),
                                       c->delayImageRect(option.rect).toAlignedRect());
                    return true;
                }
                // The name gets a tip when two things hold: it was cut to fit, and the pointer is
                // on the name itself rather than on the code or the chart.
                if (!c->nameFit(option.rect, view->font()).whole && c->nameRectIn(option.rect).contains(event->pos())) {
                    QToolTip::showText(event->globalPos(), c->nameToolTip, view->viewport(), option.rect);
                    return true;
                }
                // Takes away a tip left from a neighbouring spot. Returning true keeps the base
                // class from showing one of its own.
                QToolTip::hideText();
                return true;
            }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    QVFasterOptionalStockListBaseVC* m_list;
};

} // namespace

// The table widget, which turns keys, drags, drops, paints and scroll steps into calls on the
// list. It decides where something happened (row, insertion point, painted region); the list
// decides what follows.
class QVFasterOptionalTable : public QVTableView {
public:
    explicit QVFasterOptionalTable(QVFasterOptionalStockListBaseVC* list) : QVTableView(list), m_list(list)
    {
        // Rows are dragged by this table itself (a press on a row, then a move), dropped only here.
        setAcceptDrops(true);
        // The item view's own drag would start from its own idea of the dragged items;
        // mouseMoveEvent starts the drag instead, with the data the list writes.
        setDragEnabled(false);
        setDragDropMode(QAbstractItemView::DropOnly);
        viewport()->setAcceptDrops(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The page keys stop here. If the base class saw them too, it would move the current row a
        // second time by its own page size.
        if (event->key() == Qt::Key_PageUp) {
            m_list->pageUpTableData();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_PageDown) {
            m_list->pageDownTableData();
            event->accept();
            return;
        }
        QVTableView::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Row -1 means no drag can start: another button was pressed, or the press landed below
        // the last row. The point is kept for the distance test and for the drag image's hot spot.
        m_pressRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
        m_pressPoint = event->position().toPoint();
        QVTableView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Until the pointer has gone the platform's drag distance, the move counts as part of a
        // click and goes to the base class, as do moves without an armed row.
        if (!(event->buttons() & Qt::LeftButton) || m_pressRow < 0 ||
            (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) {
            QVTableView::mouseMoveEvent(event);
            return;
        }
        // The pressed row travels (the first of the selection when the press was inside it).
        QList<qint64> rows = m_list->selectRowIndexSet();
        // For example, with rows 2, 3 and 4 chosen, a press on 3 drags all three, while a press on
        // 7 drags 7 alone.
        if (!rows.contains(m_pressRow))
            rows = {m_pressRow};
        // Disarmed before the drag runs, so one press starts at most one drag even though exec()
        // handles events in between.
        m_pressRow = -1;
        // Null means that the list has nothing to drag for these rows. Otherwise the data passes
        // to the QDrag, which owns it from setMimeData on.
        QMimeData* data = m_list->writeRowsWithIndexes(rows);
        if (!data)
            return;
        // exec() runs its own event loop, in which this table may be deleted. The guarded pointer
        // is tested before the member m_list is touched again.
        QPointer<QVFasterOptionalTable> self(this);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The picture shows just the first travelling row, however many rows move.
        const QRect r(0, rowViewportPosition(int(rows.first())), viewport()->width(), QVFasterOptionalStockListBaseVC::kRowHeight);
        QPixmap image(r.size());
        image.fill(Qt::transparent);
        // Drawn into the drag's image, not onto the screen: nothing is noted as shown.
        m_renderingOffScreen = true;
        viewport()->render(&image, QPoint(), QRegion(r));
        m_renderingOffScreen = false;
        drag->setPixmap(image);
        // The hot spot is relative to the image's corner: a press at y 130 on a row whose top is
        // at 100 puts the pointer 30 pixels down in the picture.
        drag->setHotSpot(m_pressPoint - r.topLeft());
        drag->exec(Qt::MoveAction);
        if (self)
            m_list->dragEnded();
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (m_list->validateDrop(event->mimeData(), event->source()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // The same question as on entry, asked again for each move, so the answer can change while
        // the drag is under way.
        if (m_list->validateDrop(event->mimeData(), event->source()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        // The result is an insertion index from 0 to the row count, not the row hit. In row 2, 50
        // high with its top at 100, a drop at y 110 gives 2 and one at y 130, past the middle at
        // 125, gives 3. Below the last row it is the row count.
        qint64 r = rowAt(p.y());
        if (r < 0)
            r = model() ? model()->rowCount() : 0;
        else if (p.y() > rowViewportPosition(int(r)) + rowHeight(int(r)) / 2)
            ++r;
        if (m_list->acceptDrop(event->mimeData(), r, event->source()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void paintEvent(QPaintEvent* event) override
    {
        // The region is valid only while the base class paints, since cellPainted compares each
        // cell with it. It stays empty for an off-screen drawing and is emptied again at the end,
        // so a call outside a paint cannot count as a full repaint.
        m_list->m_paintRegion = m_renderingOffScreen ? QRegion() : event->region();
        QVTableView::paintEvent(event);
        m_list->m_paintRegion = QRegion();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        // The base class moves the contents first, so that the row positions read by
        // layoutThumbnails below are the new ones.
        QVTableView::scrollContentsBy(dx, dy);
        if (dy != 0) {
            // The first vertical step begins the scroll, later ones just restart the timer. The
            // scroll thus ends kScrollEndMs after the last step. It begins before the thumbnails
            // are laid out, because that layout asks isScrolling() whether it may make new charts.
            if (!m_list->isScrolling())
                m_list->scrollViewBeginScroll();
            m_list->m_scrollEnd->start(QVFasterOptionalStockListBaseVC::kScrollEndMs);
        }
        // The charts are child widgets and not painted content, so they are placed again by hand
        // after a move in either direction.
        m_list->layoutThumbnails();
    }

private:
    QVFasterOptionalStockListBaseVC* m_list;
    qint64 m_pressRow = -1;
    QPoint m_pressPoint;
    bool m_renderingOffScreen = false;
};

// ---------------------------------------------------------------- set-up

QVFasterOptionalStockListBaseVC::QVFasterOptionalStockListBaseVC(QWidget* parent)
    : QWidget(parent), m_feed(std::make_unique<QVFasterOptionalStockListModel>())
{
    setObjectName(QStringLiteral("QVFaterOptionalStockListBaseVC"));
    // Off screen until first shown: rows loaded before then take no pushes.
    m_feed->setOnScreen(false);
    readSkinColors();

    // Two timers settle bursts of input: this one runs from a selection change to its report, and
    // m_scrollEnd from the last scroll step to the end of the scroll.
    m_tableSelTimer = std::make_unique<DelayTimeModel>();
    m_tableSelTimer->setBackBlock([this](const std::shared_ptr<void>&) { _qvTableViewSelectDidEnd(); });
    m_scrollEnd = qv::RestartableTimer::create();
    m_scrollEnd->setCallback([this] { scrollViewScrollDidEnd(); });

    m_model = new QVFasterOptionalTableModel(this);
    m_table = new QVFasterOptionalTable(this);
    m_table->setObjectName(QStringLiteral("fasterOptionalTable"));
    m_header = new QVTableHeaderView(Qt::Horizontal, m_table);
    m_header->setSectionsClickable(true);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setFixedHeight(kHeaderHeight);
    m_header->setStretchLastSection(false);
    m_table->setHorizontalHeader(m_header);
    // Setting the model also gives the table its selection model, so the selectionChanged
    // connection further down has to be made after this line.
    m_table->setModel(m_model);
    m_table->setItemDelegate(new FasterOptionalDelegate(this, m_table));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Paging depends on this mode: with it the scroll bar counts pixels, so whole pages can be
    // added as rows times kRowHeight.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_table->setEventDelegate(this);
    m_table->setScrollingProbe([this] { return isScrolling(); });
    // Called when a row is first asked for with make set. The view is set up with the row's number
    // and takes its chosen state from the feed at that moment.
    m_table->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVOptioanalRowView>(kRowHeight, true);
        setupRowView(*view, row);
        return view;
    });
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) { headerClicked(column); });
    // This fires for the list's own selection calls as well; tableSelectionChanged tells the two
    // apart by a flag.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { tableSelectionChanged(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    m_zdCell.setDelegate(this);
    m_feed->setGrid(this);
    // Goes through the list's own member at call time, so a block that the owner sets or replaces
    // later is the one that runs.
    m_feed->loadDataFinishedBlock = [this] {
        if (loadDataFinishedBlock)
            loadDataFinishedBlock();
    };
    // The false asks for the row to be selected; true would clear the selection instead.
    m_feed->changeSelectForRowBlock = [this](qint64 row) { changeSelectForRow(row, false); };
    // The thumbnails of the subscribed rows take pushes (a chart that has no stock yet has none
    // to follow); those on show refresh with the rows (one its cell has put away asks nothing).
    QVFasterOptionalStockListModel::ThumbnailHooks hooks;
    // value() looks the chart up without adding an entry, so a code that has no chart leaves the
    // dictionary as it is.
    hooks.enablePushLogic = [this](const QString& code) {
        if (QVOptionChartView* v = m_thumbnailDict.value(code);
            v && v->fsView() && !v->stockItem().securityCode().isEmpty())
            v->fsView()->enablePushLogic();
    };
    hooks.cancelPushLogic = [this](const QString& code) {
        if (QVOptionChartView* v = m_thumbnailDict.value(code); v && v->fsView())
            v->fsView()->cancelPushLogic();
    };
    hooks.reloadVisibleChart = [this](const QString& code) {
        // layoutThumbnails hides the charts whose rows have left the view, and this test skips
        // those.
        if (QVOptionChartView* v = m_thumbnailDict.value(code); v && v->parentWidget() && !v->isHidden())
            v->reloadData();
    };
    m_feed->setThumbnailHooks(hooks);
    QVNotificationCenter::defaultCenter().addObserver(this, QVStockRemarkCache::KStockRemarkChangedNotification,
                                                      [this](const QVNotification& n) {
                                                          // A notification whose object is not a string passes
                                                          // an empty code on.
                                                          const QVariant code = n.userInfo.value(QStringLiteral("object"));
                                                          _stockRemarkNameNotify(code.typeId() == QMetaType::QString
                                                                                     ? code.toString()
                                                                                     : QString());
                                                      });
    // The display settings: the list style, colour blocks and extended-hours prices.
    QVNotificationCenter::defaultCenter().addObserver(this, QVOptUIComponets::kStyleChangedNotification,
                                                      [this](const QVNotification&) { displaySettingsChanged(); });
    // The style has to be known before the columns are made, as it decides the name column's
    // width: 167 in style 0 and 114 otherwise.
    readDisplaySettings();
    configTableView();
    // The stock page keeps its list across skin and rise-colour switches: the colours are read
    // again and the rows repainted.
    qv::followTheme(this, [this] {
        readSkinColors();
        m_table->viewport()->update();
    });
}

// Refreshes the colours that the list keeps as plain values, the name cell's included. The table,
// header and row views hold named colours instead and look them up themselves, so they are absent
// here.
void QVFasterOptionalStockListBaseVC::readSkinColors()
{
    m_asTexColor = fastListSkin("kTheme_main_rise");
    m_desTexColor = fastListSkin("kTheme_main_fall");
    m_sameTexColor = fastListSkin("kTheme_main_stop");
    m_asBgColor = fastListSkin("kTheme_main_ZX_rise");
    m_desBgColor = fastListSkin("kTheme_main_ZX_fall");
    m_sameBgColor = fastListSkin("kTheme_main_ZX_stop");
    m_secondaryColor = fastListSkin("kTheme_t_secondary");
    m_ascendColor = fastListSkin("kTheme_rise_hl_end");
    m_descendColor = fastListSkin("kTheme_fall_hl_end");
    m_gradientColor = fastListSkin("kTheme_gradient_begin");
    m_nameCell.loadColors();
}

void QVFasterOptionalStockListBaseVC::displaySettingsChanged()
{
    // Without a current manager the settings read last stay in force.
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    if (!m)
        return;
    const QVOptUIComponets& ui = m->uiComponets();
    m_showBgColor = ui.showBgColor;
    m_showPrePrice = ui.showPrePrice;
    // Switching the style also brings back the percent column and may replace the sort, so it runs
    // just for a real change and not when one of the other two settings moved.
    if (qint64(ui.currentStyle) != currentStyle())
        handleListStyleSwitchEvent(qint64(ui.currentStyle));
    m_table->viewport()->update();
    layoutThumbnails();
}

QVFasterOptionalStockListBaseVC::~QVFasterOptionalStockListBaseVC()
{
    // The table and its header read the feed while they are hidden or laid out; the feed goes
    // before the widget's own teardown, so nothing may ask it after this.
    m_tearingDown = true;
    // Hiding here, rather than in the base class's destructor, runs hideEvent while this object
    // and its feed are still whole. m_tearingDown must already be set, or that event could clear
    // what the main window shows.
    hide();
    if (m_table)
        m_table->setModel(nullptr);
    // The observers and callbacks below capture this list. They are cut before the members go, so
    // that nothing calls into a list half destroyed.
    QVNotificationCenter::defaultCenter().removeObserver(this);
    m_feed->setGrid(nullptr);
    m_feed->loadDataFinishedBlock = nullptr;
    m_feed->changeSelectForRowBlock = nullptr;
    m_feed->setThumbnailHooks({});
}

QVTableView* QVFasterOptionalStockListBaseVC::tableView() const
{
    return m_table;
}

// The selection delay and the feed share one clock, so a replaced clock drives both. The feed
// takes the argument last because it is moved there.
void QVFasterOptionalStockListBaseVC::setClock(DelayTimeModel::Clock clock)
{
    m_clock = clock;
    m_tableSelTimer->setClock(clock);
    m_feed->setClock(std::move(clock));
}

// Copies the settings without the side effects of handleListStyleSwitchEvent: the column width,
// the sort and the change column are not touched. The constructor therefore configures the table
// after it.
void QVFasterOptionalStockListBaseVC::readDisplaySettings()
{
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current()) {
        const QVOptUIComponets& ui = m->uiComponets();
        m_feed->setCurrentStyle(qint64(ui.currentStyle));
        m_showBgColor = ui.showBgColor;
        m_showPrePrice = ui.showPrePrice;
    }
}

// Holds until the settings are read again, which happens when the list is shown or the style
// notification arrives.
void QVFasterOptionalStockListBaseVC::setShowBgColor(bool on)
{
    m_showBgColor = on;
    m_table->viewport()->update();
}

void QVFasterOptionalStockListBaseVC::setShowPrePrice(bool on)
{
    m_showPrePrice = on;
    m_table->viewport()->update();
}

void QVFasterOptionalStockListBaseVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The settings are brought up to date before the feed is told that it is on screen, so what it
    // does on appearing already goes by the current style.
    readDisplaySettings();
    m_feed->setOnScreen(true);
    m_feed->viewDidAppear();
    // The main window's hot keys act on the selection of the list on screen.
    sendDataToMainWindow();
}

void QVFasterOptionalStockListBaseVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Taken off a window that stays up (another tab, another page): the main window forgets
    // what this list reported. A window going down (closed, minimised, torn down) clears its
    // own state, and the list being torn down reports nothing.
    if (!m_tearingDown && window() && window() != this && window()->isVisible())
        if (const auto& clear = qv::MarketListServices::current().clearCurrentStockInfo)
            clear();
    // Comes after the main window has been cleared, and runs for every way of being hidden,
    // teardown included.
    m_feed->setOnScreen(false);
    m_feed->viewDidDisappear();
}

void QVFasterOptionalStockListBaseVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_feed->setVisibleArrChanged(true);
    // While the host is resized the rows hold no subscriptions; those in view when the frame
    // is still take them again.
    m_feed->clipViewBoundsDidChange();
    // A new height can bring further rows into view or push some out, so charts are placed and
    // hidden anew.
    layoutThumbnails();
}

void QVFasterOptionalStockListBaseVC::setupRowView(QVOptioanalRowView& view, int row)
{
    // Named colours: rows already made take the next skin's.
    view.setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
    view.setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
    view.setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_bottomline")));
    // The first row has no line, as nothing lies above it to be separated from.
    view.setSeparateLineHidden(row == 0);
    // Row views are made late, so one may appear after its row was chosen. Reading the feed's set
    // here gives it the state that applyRowChosen could not hand to a view that did not exist yet.
    const QList<qint64> chosen = m_feed->selectRowIndexSet();
    if (chosen.contains(row))
        view.setIsChoosed(true);
    // The callback is kept by the row view, so it holds a guarded table pointer and also tests the
    // model, which the list's destructor takes away. The number stays fixed: a row view belongs to
    // a position, not to a stock.
    QPointer<QVFasterOptionalTable> table(m_table);
    view.setChangedCallback([table, row] {
        if (table && table->model())
            table->viewport()->update(
                QRect(0, table->rowViewportPosition(row), table->viewport()->width(), table->rowHeight(row)));
    });
}

QVOptioanalRowView* QVFasterOptionalStockListBaseVC::rowViewAtRow(qint64 row, bool make)
{
    if (row < 0 || row >= dataArray().size())
        return nullptr;
    // The cast holds because the factory set in the constructor makes nothing but
    // QVOptioanalRowView. With make false, a row that has no view yet gives null.
    return static_cast<QVOptioanalRowView*>(m_table->rowViewAtRow(int(row), make));
}

// ---------------------------------------------------------------- QVMarketListGrid

qv::marketlist::RowRange QVFasterOptionalStockListBaseVC::rowsInVisibleRect() const
{
    // An empty list, or one whose table has no row at the top edge, gives the default range, which
    // callers test with isNone().
    const qint64 n = dataArray().size();
    if (n == 0)
        return {};
    const int h = m_table->viewport()->height();
    const int first = m_table->rowAt(0);
    if (first < 0)
        return {};
    // Partly visible rows count at both ends. When the rows end above the bottom edge, rowAt gives
    // -1 and the last row is taken: five rows in a tall view give first 0, last 4 and a length of
    // 5.
    int last = m_table->rowAt(qMax(0, h - 1));
    if (last < 0)
        last = int(n - 1);
    return {first, last - first + 1};
}

void QVFasterOptionalStockListBaseVC::reloadData()
{
    const int rows = int(dataArray().size());
    // The model is reset just when the row count differs. With the same count a repaint is enough,
    // because the cells are filled from the live array, and the table keeps its selection.
    if (rows != m_shownRowCount) {
        m_shownRowCount = rows;
        // The notes are kept by row number and would describe other cells after the reset.
        m_shownCells.clear();
        // Resetting drops the selection. With the signals blocked, that loss is not taken for the
        // user deselecting.
        const QSignalBlocker block(m_table->selectionModel());
        m_model->reset();
    }
    m_table->viewport()->update();
    layoutThumbnails();
}

void QVFasterOptionalStockListBaseVC::redrawRow(qint64 row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_table->viewport()->update(
            QRect(0, m_table->rowViewportPosition(int(row)), m_table->viewport()->width(), kRowHeight));
}

void QVFasterOptionalStockListBaseVC::reloadVisibleLimited()
{
    m_table->viewport()->update();
}

// Handles one pushed row: it fills the three cells, compares each with the note from its last full
// paint and repaints just those that differ. If the price alone moves, the name cell is left as it
// is on screen.
void QVFasterOptionalStockListBaseVC::reloadRowLimited(qint64 row)
{
    if (row < 0 || row >= dataArray().size())
        return;
    // The cells of the row are built now (the pushed row blinks against the price shown so far);
    // those that now show something else than they were painted with are drawn again (a blink
    // that starts or ends draws the whole row through its row view).
    const auto shown = m_shownCells.constFind(row);
    QRegion dirty;
    for (int column = 0; column < 3; ++column) {
        // Fills the shared cell that shownCell reads a few lines on, so this call has to come
        // first. A null cell is passed over.
        if (!tableViewForColumnRow(column, row))
            continue;
        const QRect frame = cellFrame(column, row);
        // A cell without a note, because it was never painted whole or was last painted in part,
        // counts as changed.
        if (shown == m_shownCells.constEnd() || !(*shown)[column] || *(*shown)[column] != shownCell(column, row, frame))
            dirty += frame;
    }
    // The mark stays set while the cells are built as pushed ones and is cleared before the
    // repaint, so that later paints of the row are not taken for pushes.
    m_feed->setIsPush(false);
    if (!dirty.isEmpty())
        m_table->viewport()->update(dirty);
}

// In viewport coordinates. Both the note of a painted cell and the comparison on a push use this
// one measure, so a cell that has moved or changed width differs from its note.
QRect QVFasterOptionalStockListBaseVC::cellFrame(int column, qint64 row) const
{
    return QRect(m_table->columnViewportPosition(column), m_table->rowViewportPosition(int(row)),
                 m_table->columnWidth(column), m_table->rowHeight(int(row)));
}

QVFasterOptionalStockListBaseVC::ShownCell QVFasterOptionalStockListBaseVC::shownCell(int column, qint64 row,
                                                                                      const QRect& frame) const
{
    // Takes down what the shared cell of this column holds now, so the cell must have been filled
    // for this row just before. The values go into lists in a fixed order and two notes are
    // compared as wholes. A new field that affects the drawing has to be added here, or a push
    // that changes it alone repaints nothing.
    ShownCell s;
    if (row >= 0 && row < dataArray().size() && dataArray().at(row) && dataArray().at(row)->stockModel())
        s.code = dataArray().at(row)->stockModel()->securityCode();
    s.frame = frame;
    // Images come from the skin and enter the note by name alone, so the skin's id is needed to
    // tell the same name in two skins apart.
    s.skin = QVSkinThemeManager::shareSkinManager().skinID();
    auto text = [&s](const QVFastCellText& t) {
        s.texts << t.text;
        s.colors << t.color;
        // Flags and alignment are stored as numbers to fit the one list: a hidden text adds 1.0
        // and a shown one 0.0.
        s.numbers << t.fontSize << double(int(t.alignment)) << (t.hidden ? 1.0 : 0.0);
    };
    if (column == 0) {
        const QVFastOptionalCodeNameCellView& c = m_nameCell;
        text(c.nameLabel);
        text(c.codeLabel);
        s.texts << c.marketTypeIcon << c.tipsBtnText;
        s.numbers << (c.delayImageHidden ? 1.0 : 0.0) << (c.marketTypeIconHidden ? 1.0 : 0.0)
                  << (c.chartBgViewHidden ? 1.0 : 0.0) << c.codeLeftMarginConstraint << c.chartBgViewWidthConstraint;
    } else if (column == 1) {
        const QVFastOptionalLastPriceCellView& c = m_priceCell;
        text(c.lastPriceLabel);
        text(c.zdfPriTxt);
        s.numbers << c.lastPriMargin;
    } else {
        const QVFastOptionalZdfCellView& c = m_zdCell;
        text(c.titleLabel);
        text(c.lblBfAftZd);
        text(c.lblBfAftTips);
        s.texts << c.imgBfAftTips;
        s.colors << c.bgColor;
        s.numbers << c.zdfCenterYMargin << (c.imgBfAftTipsHidden ? 1.0 : 0.0) << c.widthImgBfAftTips
                  << (c.imgBfAftTipsScaled ? 1.0 : 0.0);
    }
    return s;
}

void QVFasterOptionalStockListBaseVC::cellPainted(int column, qint64 row, const QRect& frame)
{
    // Each row's note has three slots, one per column; another column number would index outside
    // them.
    if (column < 0 || column > 2)
        return;
    // Kept only when the repaint covered the cell whole (a part drawn leaves the rest as it was).
    const bool whole = !m_paintRegion.isEmpty() && m_paintRegion.intersected(frame) == QRegion(frame);
    // If a cell was exposed only along its edge, its other pixels may show older content. The
    // branch below then forgets the note, and the next push repaints the cell.
    if (whole) {
        // Noted with the cell's frame as a push measures it (the painted one leaves out a grid line).
        m_shownCells[row][size_t(column)] = shownCell(column, row, cellFrame(column, row));
    } else if (auto it = m_shownCells.find(row); it != m_shownCells.end()) {
        (*it)[size_t(column)].reset();
    }
}

QList<qint64> QVFasterOptionalStockListBaseVC::selectedRowIndexes() const
{
    QList<qint64> rows;
    // These are the rows the table shows as selected. The feed keeps its own set, which
    // tableViewSelectionDidChange brings into line with this one.
    for (const QModelIndex& i : m_table->selectionModel()->selectedRows())
        rows << i.row();
    return sortedRows(rows);
}

void QVFasterOptionalStockListBaseVC::setSelectedRowIndexes(const QList<qint64>& rows)
{
    // After a reload the single selection follows its stock (the rows may have moved).
    QList<qint64> target = rows;
    // With several rows the given numbers are used as they are. With one or none, the remembered
    // stock decides: if it moved from row 3 to row 7 the target is 7, and if it is gone the target
    // is empty. The feed is told in both cases.
    if (rows.size() <= 1 && QVStockItem::isEffective(&m_selectItem)) {
        const qint64 r = rowWithStock(m_selectItem);
        target = r >= 0 ? QList<qint64>{r} : QList<qint64>{};
        m_feed->setSelectRowIndexSet(target);
    }
    // Goes through the whole list, not just the old selection, because after a reload any position
    // may still carry the chosen look.
    for (qint64 r = 0; r < dataArray().size(); ++r)
        applyRowChosen(r, target.contains(r));
    m_table->viewport()->update();
    selectTableRows(target);
}

bool QVFasterOptionalStockListBaseVC::isInVisibleWindow() const
{
    // A probe, when set, replaces the widget test completely.
    if (m_windowVisible)
        return m_windowVisible();
    return window() && window()->isVisible() && isVisible();
}

// ---------------------------------------------------------------- selection

QList<qint64> QVFasterOptionalStockListBaseVC::sortedRows(QList<qint64> rows)
{
    std::sort(rows.begin(), rows.end());
    // unique() removes neighbouring duplicates only, so the sort has to come first: {5, 2, 5}
    // becomes {2, 5, 5} and then {2, 5}.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void QVFasterOptionalStockListBaseVC::selectTableRows(const QList<qint64>& rows)
{
    // While this is set, tableSelectionChanged ignores the signal. The call therefore moves just
    // the table's highlight; a caller that wants the feed updated and the choice reported also
    // calls tableViewSelectionDidChange.
    m_selectingProgrammatically = true;
    QItemSelection selection;
    // Rows outside the model are skipped, so a list of old numbers selects what is left of it. An
    // empty list clears the selection.
    for (qint64 r : rows)
        if (r >= 0 && r < m_model->rowCount())
            selection.select(m_model->index(int(r), 0), m_model->index(int(r), 2));
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The list scrolls a chosen row into view itself (setScrollViewContentOffset); the table's
    // own jump to its current row stays out of it.
    const bool autoScroll = m_table->hasAutoScroll();
    m_table->setAutoScroll(false);
    // The current index is the place from which the keyboard moves on. NoUpdate shifts it without
    // altering the rows selected just above.
    if (!rows.isEmpty() && rows.first() >= 0 && rows.first() < m_model->rowCount())
        m_table->selectionModel()->setCurrentIndex(m_model->index(int(rows.first()), 0), QItemSelectionModel::NoUpdate);
    m_table->setAutoScroll(autoScroll);
    m_selectingProgrammatically = false;
}

qint64 QVFasterOptionalStockListBaseVC::rowWithStock(const QVStockItem& stock) const
{
    // Stocks are matched by code. The first match from the top wins, and an empty code matches
    // nothing.
    const QString code = stock.securityCode();
    if (code.isEmpty())
        return -1;
    const QList<Row>& rows = dataArray();
    for (qint64 i = 0; i < rows.size(); ++i)
        if (rows.at(i)->stockModel() && rows.at(i)->stockModel()->securityCode() == code)
            return i;
    return -1;
}

void QVFasterOptionalStockListBaseVC::selectStock(const QVStockItem& stock, bool shouldScrollToVisible)
{
    if (!QVStockItem::isEffective(&stock))
        return;
    // Remembered before the row is looked up, so a stock that is not in the list yet is still
    // found by setSelectedRowIndexes after a later reload.
    m_selectItem = QVStockItem::itemWithItem(stock);
    const qint64 row = rowWithStock(stock);
    if (row < 0) {
        deselectAllRow();
        return;
    }
    const QList<qint64> current = m_feed->selectRowIndexSet();
    // The stock already leads the selection, so nothing is redrawn or scrolled, and a multiple
    // selection that starts with it stays whole.
    if (!current.isEmpty() && current.first() == row)
        return;
    for (qint64 r : current)
        applyRowChosen(r, false);
    m_feed->setSelectRowIndexSet({row});
    applyRowChosen(row, true);
    // The reload precedes the table selection because it may reset the model, which would drop a
    // selection made earlier.
    reloadData();
    selectTableRows({row});
    if (shouldScrollToVisible)
        setScrollViewContentOffset(row);
}

// Clears the rows but not m_selectItem, so a later reload can bring the remembered stock back into
// the selection.
void QVFasterOptionalStockListBaseVC::deselectAllRow()
{
    for (qint64 r : m_feed->selectRowIndexSet())
        applyRowChosen(r, false);
    m_feed->setSelectRowIndexSet({});
    selectTableRows({});
    reloadData();
}

void QVFasterOptionalStockListBaseVC::changeSelectForRow(qint64 row, bool isRemoveFasterOptional)
{
    // A selection of two or more rows is left alone, as is a row outside the model.
    if (row < 0 || row >= m_model->rowCount() || m_feed->selectRowIndexSet().size() >= 2)
        return;
    if (isRemoveFasterOptional) {
        m_feed->setSelectRowIndexSet({});
        selectTableRows({});
    } else {
        m_feed->setSelectRowIndexSet({row});
        selectTableRows({row});
    }
    tableViewSelectionDidChange(selectedRowIndexes());
    setScrollViewContentOffset(row);
}

void QVFasterOptionalStockListBaseVC::applyRowChosen(qint64 row, bool chosen)
{
    if (row < 0 || row >= dataArray().size())
        return;
    // False avoids making a view just to colour it; a row without one gets its state in
    // setupRowView when it is made.
    if (QVOptioanalRowView* v = rowViewAtRow(row, false)) {
        // The chosen colour, or the row's own resting colour, both looked up when painted.
        v->setIsChoosed(chosen);
        v->setRowBackground(QColor());
    }
}

void QVFasterOptionalStockListBaseVC::tableSelectionChanged()
{
    // Passes on the changes made by the user's mouse or keys and drops those made through
    // selectTableRows.
    if (m_selectingProgrammatically)
        return;
    tableViewSelectionDidChange(selectedRowIndexes());
}

void QVFasterOptionalStockListBaseVC::tableViewSelectionDidChange(const QList<qint64>& rowsIn, bool immediate)
{
    // Sorting makes the last entry the largest, which the range test relies on, and gives the
    // order in which the new set is compared with the feed's.
    const QList<qint64> rows = sortedRows(rowsIn);
    const qint64 count = dataArray().size();
    // An empty selection, or one past the rows, leaves the rows drawn as they were.
    if (rows.isEmpty() || rows.last() >= count)
        return;
    // The old rows are released before the new ones are marked, so a row that is in both sets ends
    // up chosen.
    for (qint64 r : m_feed->selectRowIndexSet())
        applyRowChosen(r, false);
    for (qint64 r : rows)
        applyRowChosen(r, true);
    m_table->viewport()->update();
    // The same set again redraws but starts no new delay and causes no second report.
    if (rows == m_feed->selectRowIndexSet())
        return;
    m_feed->setSelectRowIndexSet(rows);
    // Several rows leave the remembered stock unchanged, so it stays the one last chosen on its
    // own.
    if (rows.size() == 1)
        m_selectItem = QVStockItem::itemWithItem(*dataArray().at(rows.first())->stockModel());
    if (immediate) {
        _qvTableViewSelectDidEnd();
        return;
    }
    // Whatever is selected when the delay runs out gets reported, since _qvTableViewSelectDidEnd
    // reads the feed's set at that time and is not handed these rows.
    m_tableSelTimer->beginDelayAction(kSelectSettleSeconds);
}

bool QVFasterOptionalStockListBaseVC::isSelectSettling() const
{
    return m_tableSelTimer->isDelaying();
}

void QVFasterOptionalStockListBaseVC::_qvTableViewSelectDidEnd()
{
    // For an immediate change this method is called directly; cancelling keeps a delay that is
    // still pending from reporting once more.
    m_tableSelTimer->cancelDelayAction();
    const QList<qint64> rows = m_feed->selectRowIndexSet();
    if (rows.isEmpty() || rows.first() >= dataArray().size())
        return;
    const StockPtr stock = sendDataToMainWindow();
    if (stock)
        m_selectItem = QVStockItem::itemWithItem(*stock);
    // The handler also runs with a null stock, namely when sendDataToMainWindow declined because
    // the list is not in a visible window or has no group.
    if (stockListSelectChangedHandle)
        stockListSelectChangedHandle(stock);
}

QVFasterOptionalStockListBaseVC::StockPtr QVFasterOptionalStockListBaseVC::sendDataToMainWindow()
{
    const QList<qint64> rows = m_feed->selectRowIndexSet();
    const GroupPtr group = currentGroup();
    // Reports nothing and returns null unless the list is visible, has a group and has a valid
    // first row. This keeps a hidden list from replacing what the visible one told the main
    // window.
    if (!isInVisibleWindow() || !group || rows.isEmpty() || rows.first() >= dataArray().size())
        return nullptr;
    const StockPtr first = dataArray().at(rows.first())->stockModel();
    QVariantList items;
    // The items come from the table's selection in row order, whereas the current stock comes from
    // the feed's set.
    for (qint64 r : selectedRowIndexes())
        if (r < dataArray().size())
            items << QVariant::fromValue(dataArray().at(r)->stockModel());
    const qv::MarketListServices& services = qv::MarketListServices::current();
    // Both services are optional and tested separately. The group's details go out before the
    // stock.
    if (services.setOptionalGroupInfo)
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), true},
                                       {QStringLiteral("isSystemGroup"), group->isSystemGroup()},
                                       {QStringLiteral("selectItems"), items},
                                       {QStringLiteral("groupId"), group->groupId.isEmpty() ? QString() : group->groupId}});
    if (services.setCurrentSelectedStockItem)
        services.setCurrentSelectedStockItem(first);
    return first;
}

QVFasterOptionalStockListBaseVC::Stocks QVFasterOptionalStockListBaseVC::_getSelectStocks() const
{
    Stocks out;
    // Sorted, so the stocks come in list order and not in the order in which they were chosen.
    for (qint64 r : sortedRows(m_feed->selectRowIndexSet()))
        if (r >= 0 && r < dataArray().size())
            out << dataArray().at(r)->stockModel();
    return out;
}

QVFasterOptionalStockListBaseVC::Stocks QVFasterOptionalStockListBaseVC::getStockArr() const
{
    Stocks out;
    for (const Row& row : dataArray())
        out << row->stockModel();
    return out;
}

// ---------------------------------------------------------------- mouse

void QVFasterOptionalStockListBaseVC::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (table != m_table || !mouse)
        return;
    clickAt(mouse->position().toPoint());
}

void QVFasterOptionalStockListBaseVC::clickAt(const QPoint& p)
{
    // Runs before the position is examined, so a click below the rows also tells the owner that
    // this list was used.
    if (selectStockChangedBlock)
        selectStockChangedBlock(this);
    const int row = m_table->rowAt(p.y());
    const int column = m_table->columnAt(p.x());
    // Just the name column hands a list to the quote page. rowAt and columnAt give -1 outside the
    // cells, which fails this test.
    if (column == 0 && row >= 0 && row < dataArray().size()) {
        // Uses the group of all stocks, not the one on display, so the list may be longer than the
        // rows seen here. Its entries share the stock objects, and null ones are left out.
        if (QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && m->allGroup()) {
            // The quote page steps through the whole watchlist from the clicked stock.
            auto list = std::make_shared<qv::MarketList>();
            for (const StockPtr& s : m->allGroup()->stockArr)
                if (s)
                    list->append(std::static_pointer_cast<QVStockItem>(s));
            const QVStockItem selected = QVStockItem::itemWithItem(*dataArray().at(row)->stockModel());
            QVMarketTool::saveMarketListArrM(list, &selected);
        }
    }
}

void QVFasterOptionalStockListBaseVC::tableViewDidMouseDoubleClick(QVTableView*, QInputEvent*)
{
    const QList<qint64> rows = selectedRowIndexes();
    // Without a selection the index passed on is -1.
    searchDetailWithIndex(rows.isEmpty() ? -1 : rows.first());
}

void QVFasterOptionalStockListBaseVC::tableViewDidRightMouseDown(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (table != m_table || !mouse)
        return;
    rightMouseDownAt(mouse->position().toPoint());
}

QMenu* QVFasterOptionalStockListBaseVC::rightMouseDownAt(const QPoint& p)
{
    const int row = m_table->rowAt(p.y());
    if (row < 0 || row >= dataArray().size())
        return nullptr;
    const QList<qint64> chosen = m_feed->selectRowIndexSet();
    // A right click inside the selection keeps it, one outside moves it: with 2, 3 and 4 chosen,
    // row 3 leaves all three while row 7 makes 7 the sole choice. This precedes the menu, which is
    // made for the chosen rows.
    if (chosen.isEmpty() || !chosen.contains(row)) {
        selectTableRows({row});
        tableViewSelectionDidChange({row});
    }
    QMenu* menu = rightClickMenu();
    popMenu(menu, m_table->viewport()->mapToGlobal(p));
    return menu;
}

void QVFasterOptionalStockListBaseVC::popMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    // A popper that has been set takes the menu instead of the screen.
    if (m_popper) {
        m_popper(menu, globalPos);
        return;
    }
    // popup() returns at once, so rightMouseDownAt hands the menu back while it is still open.
    menu->popup(globalPos);
}

// ---------------------------------------------------------------- columns and sorting

QList<QVariantMap> QVFasterOptionalStockListBaseVC::_getCurrentColumnsInfoes() const
{
    // The keys written here are read back by exact spelling in configTableView, headerClicked and
    // headerData, so a changed key has to change in all of them.
    const auto column = [](const QString& id, const char* title, double width, const char* alignment) {
        return QVariantMap{{QStringLiteral("identifier"), id},
                           {QStringLiteral("titleKey"), QVLocalizedString(title)},
                           {QStringLiteral("currentWidth"), width},
                           {QStringLiteral("aligmentKey"), QString::fromLatin1(alignment)}};
    };
    // In style 0 the name column also holds the thumbnail, giving 167 + 72 + 66 = 305 in total;
    // otherwise it is 114 + 72 + 66 = 252. Alignment "2" is read as right and anything else as
    // left.
    return {column(kCodeColumn, "名称代码", currentStyle() == 0 ? 167 : 114, "0"),
            column(kPriceColumn, "最新价", 72, "2"),
            column(kZdColumn, m_showZdfColumn ? "涨跌幅" : "涨跌额", 66, "2")};
}

QString QVFasterOptionalStockListBaseVC::_getZdColumnId() const
{
    // The change column has one identifier but two sort keys, depending on what it shows.
    return m_showZdfColumn ? QStringLiteral("highAndLowLimited") : QStringLiteral("highAndLow");
}

void QVFasterOptionalStockListBaseVC::configTableView()
{
    // While this is set, sortDescriptorsDidChange ignores requests, so building the header cannot
    // sort the rows.
    m_isRemovingColumn = true;
    const auto columns = _getCurrentColumnsInfoes();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariantMap& c = columns.at(i);
        const QString alignment = c.value(QStringLiteral("aligmentKey")).toString();
        auto cell = std::make_unique<QVCustomHeaderCell>(
            c.value(QStringLiteral("titleKey")).toString(),
            (alignment == u"2" ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, false, true);
        cell->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_kgrid_split")));
        cell->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        cell->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        cell->setArrowColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_sort")));
        cell->setDrawBottomLine(true);
        // The second argument is 0 for the column sorted by and 1 for the others, so the columns
        // start with no sort marked.
        cell->setSortAscending(true, 1);
        m_header->setHeaderCell(i, std::move(cell));
        m_table->setColumnWidth(i, int(c.value(QStringLiteral("currentWidth")).toDouble()));
    }
    m_header->viewport()->update();
    reloadData();
    m_isRemovingColumn = false;
}

void QVFasterOptionalStockListBaseVC::headerClicked(int column)
{
    const auto columns = _getCurrentColumnsInfoes();
    if (column < 0 || column >= columns.size())
        return;
    // Sorting comes first: it compares the click with m_clickColumnID from the click before and
    // sets the direction. didClickTableColumn then marks the header by that direction and records
    // the new column.
    sortDescriptorsDidChange(columns.at(column).value(QStringLiteral("identifier")).toString());
    didClickTableColumn(column);
}

void QVFasterOptionalStockListBaseVC::sortDescriptorsDidChange(const QString& descriptorKey)
{
    if (descriptorKey.isEmpty() || m_isRemovingColumn)
        return;
    const QString key = descriptorKey == kZdColumn ? _getZdColumnId() : descriptorKey;
    // The current sort as a number: 0 for none, -1 for ascending, 1 for descending.
    const int state = sortKey().isEmpty() ? 0 : sortAsc() == u"ASC" ? -1 : 1;
    const bool same = descriptorKey == m_clickColumnID;
    // Clicks on one column go round three steps. With no sort the first gives 1 (descending), the
    // second -1 (ascending), the third 0 (the list's own order). Another column starts at 1
    // whatever the old state was.
    const int direction = (!same || state == 0) ? 1 : state == 1 ? -1 : 0;
    m_sortDirection = direction;
    // The rows in view are about to change, so their subscriptions are dropped before the move and
    // taken again for the new ones at the end.
    m_feed->_cancelAllSubscribe();
    if (direction != 0) {
        m_feed->setSort(key, direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        _sortDataArray();
        reloadData();
        // Finds the remembered stock at its new row and scrolls to it if it went out of view. If
        // it still leads the selection by number, this returns early and the call below completes
        // the work.
        selectStock(m_selectItem, true);
        // The rows moved under the selection: it follows its stock.
        setSelectedRowIndexes(m_feed->selectRowIndexSet());
    } else {
        _recoverDefaultSortEvent();
    }
    m_feed->_subscribeVisibleData();
}

void QVFasterOptionalStockListBaseVC::didClickTableColumn(int column)
{
    const auto columns = _getCurrentColumnsInfoes();
    if (column < 0 || column >= columns.size())
        return;
    const QString id = columns.at(column).value(QStringLiteral("identifier")).toString();
    // Compared before the new identifier is stored at the end; storing it earlier would make each
    // click look like a repeated one.
    const bool same = id == m_clickColumnID;
    for (int i = 0; i < columns.size(); ++i) {
        QVCustomHeaderCell* cell = m_header->headerCell(i);
        if (!cell)
            continue;
        // On a repeated click the column stays marked (0) until the direction returns to 0, which
        // sets it to 1. The flag passed is false for direction -1 and true for 1 and 0. Other
        // columns keep their flag and are unmarked.
        if (same)
            cell->setSortAscending(i == column ? m_sortDirection != -1 : cell->ascending(),
                                   i == column ? (m_sortDirection == 0 ? 1 : 0) : 1);
        else
            cell->setSortAscending(true, i == column ? 0 : 1);
    }
    if (!same)
        m_sortDirection = 1;
    m_clickColumnID = id;
    m_header->viewport()->update();
}

void QVFasterOptionalStockListBaseVC::_sortDataArray()
{
    m_feed->_sortDataArray();
}

void QVFasterOptionalStockListBaseVC::_loadSortedData()
{
    reloadData();
    // The choice follows its stock to the new row, but the view stays where the user left it.
    selectStock(m_selectItem, false);
}

void QVFasterOptionalStockListBaseVC::_recoverDefaultSortEvent()
{
    // An empty key means no sort. It is cleared before the group restores its own order and the
    // rows are loaded again.
    m_feed->setSort(QString(), QStringLiteral("DESC"));
    if (const GroupPtr group = currentGroup())
        group->reloadShowStocks();
    reloadOptionData();
}

// Also takes the mark off the header. m_clickColumnID is kept, yet the next click on that column
// starts at descending again, since an empty sort key counts as state 0.
void QVFasterOptionalStockListBaseVC::_recoverDefaultSort()
{
    m_sortDirection = 0;
    const auto columns = _getCurrentColumnsInfoes();
    for (int i = 0; i < columns.size(); ++i)
        if (QVCustomHeaderCell* cell = m_header->headerCell(i);
            cell && columns.at(i).value(QStringLiteral("identifier")).toString() == m_clickColumnID)
            cell->setSortAscending(true, 1);
    m_header->viewport()->update();
    _recoverDefaultSortEvent();
}

void QVFasterOptionalStockListBaseVC::restoreVisibleSubscriptions()
{
    // Same order as for a header sort: drop the subscriptions, move the rows, then subscribe to
    // those now in view.
    m_feed->_cancelAllSubscribe();
    _recoverDefaultSort();
    m_feed->_subscribeVisibleData();
}

// ---------------------------------------------------------------- change column and style

void QVFasterOptionalStockListBaseVC::zdCellView(QVFastOptionalZdfCellView*, qint64 row)
{
    // With colour blocks on, a click on the block switches between percent and amount. Without
    // them it acts as a click on the row; selectTableRows makes no report by itself, so the second
    // call does.
    if (!m_showBgColor) {
        if (row >= 0 && row < dataArray().size()) {
            selectTableRows({row});
            tableViewSelectionDidChange({row});
        }
        return;
    }
    zdColumnTypeBtnClick();
}

void QVFasterOptionalStockListBaseVC::zdColumnTypeBtnClick()
{
    // A sort by the change column moves to the other key and keeps its direction:
    // highAndLowLimited ascending becomes highAndLow ascending. The test needs the old flag, so
    // the flag is flipped afterwards, and the reload comes last.
    if (sortKey() == u"highAndLowLimited" && m_showZdfColumn)
        m_feed->setSort(QStringLiteral("highAndLow"), sortAsc());
    else if (sortKey() == u"highAndLow" && !m_showZdfColumn)
        m_feed->setSort(QStringLiteral("highAndLowLimited"), sortAsc());
    m_showZdfColumn = !m_showZdfColumn;
    handleZdSwitchEvent();
    reloadOptionData();
}

void QVFasterOptionalStockListBaseVC::handleZdSwitchEvent()
{
    // The columns are read after the flag has changed, so this gets the new title. The width is
    // the same for both.
    const auto columns = _getCurrentColumnsInfoes();
    if (QVCustomHeaderCell* cell = m_header->headerCell(2))
        cell->setTitle(columns.at(2).value(QStringLiteral("titleKey")).toString());
    m_header->viewport()->update();
    m_table->viewport()->update();
}

void QVFasterOptionalStockListBaseVC::handleListStyleSwitchEvent(qint64 style)
{
    // The owner is told before the style, the sort or the columns have changed.
    if (listStyleDidChangedBlock)
        listStyleDidChangedBlock();
    m_feed->setCurrentStyle(style);
    // A style switch brings back the percent column, so a sort by amount would no longer match
    // what is shown. It becomes a descending sort by percent, whatever its direction was.
    if (!m_showZdfColumn && sortKey() == u"highAndLow")
        m_feed->setSort(QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"));
    if (!m_showZdfColumn) {
        m_showZdfColumn = true;
        handleZdSwitchEvent();
    }
    m_table->setColumnWidth(0, int(_getCurrentColumnsInfoes().first().value(QStringLiteral("currentWidth")).toDouble()));
    // Also lays out the thumbnails, which shows them on entering style 0 and hides them on leaving
    // it.
    reloadData();
}

// ---------------------------------------------------------------- keys and scrolling

qint64 QVFasterOptionalStockListBaseVC::rowsPerPage() const
{
    // Counts whole rows: with rows 50 high, a view of 430 gives 8. The row cut at the bottom is
    // thus not skipped by a page step.
    return m_table->viewport()->height() / kRowHeight;
}

void QVFasterOptionalStockListBaseVC::pageDownTableData()
{
    const QList<qint64> rows = selectedRowIndexes();
    const qint64 last = dataArray().size() - 1;
    const qint64 sel = rows.isEmpty() ? -1 : rows.first();
    // Paging starts from the first selected row; without a valid one the keys do nothing.
    if (sel < 0 || sel > last)
        return;
    const qint64 n = rowsPerPage();
    QScrollBar* bar = m_table->verticalScrollBar();
    // With 20 rows and 8 to a page, row 5 goes to 13 and the view moves 8 rows. From 13 the target
    // 21 lies past the last row, 19, so that row is chosen and the view goes to the end.
    if (sel + n <= last) {
        selectTableRows({sel + n});
        tableViewSelectionDidChange({sel + n});
        bar->setValue(bar->value() + int(n * kRowHeight));
    } else {
        selectTableRows({last});
        tableViewSelectionDidChange({last});
        bar->setValue(bar->maximum());
    }
}

void QVFasterOptionalStockListBaseVC::pageUpTableData()
{
    const QList<qint64> rows = selectedRowIndexes();
    const qint64 last = dataArray().size() - 1;
    const qint64 sel = rows.isEmpty() ? -1 : rows.first();
    if (sel < 0 || sel > last)
        return;
    const qint64 t = sel - rowsPerPage();
    QScrollBar* bar = m_table->verticalScrollBar();
    // A target at or before the first row stops at row 0 and the top: row 5 with 8 rows to a page
    // gives -3 and so 0.
    if (t <= 0) {
        selectTableRows({0});
        tableViewSelectionDidChange({0});
        bar->setValue(0);
    } else if (t < dataArray().size()) {
        selectTableRows({t});
        tableViewSelectionDidChange({t});
        bar->setValue(bar->value() - int(rowsPerPage() * kRowHeight));
    }
}

void QVFasterOptionalStockListBaseVC::hotKeyEventForMoveupOptional()
{
    // The hot keys go through the menu's own action, so both ways of moving a stock share one
    // path.
    moveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveUp);
}

void QVFasterOptionalStockListBaseVC::hotKeyEventForMoveDownOptional()
{
    moveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveDown);
}

void QVFasterOptionalStockListBaseVC::scrollViewBeginScroll()
{
    m_feed->scrollViewWillStartLiveScroll();
}

void QVFasterOptionalStockListBaseVC::scrollViewScrollDidEnd()
{
    // Stops a pending timer, so an end called directly is not followed by a second one. The layout
    // comes last, when the scroll is over, and makes the charts put off during it.
    m_scrollEnd->stop();
    m_feed->scrollViewDidEndLiveScroll();
    layoutThumbnails();
}

void QVFasterOptionalStockListBaseVC::setScrollViewContentOffset(qint64 row)
{
    if (row < 0)
        return;
    const auto range = m_feed->visibleStockRange();
    // A row that the feed already counts as visible is left where it is.
    if (!range.isNone() && row >= range.location && row < range.location + range.length)
        return;
    // Half a second later (the rows of a reload are laid out by then), the row comes to the top.
    QPointer<QVFasterOptionalStockListBaseVC> self(this);
    // The row is held by number, so it is tested against the row count again when the delay ends,
    // as the list may have shrunk meanwhile. The guarded pointer covers a list deleted in between.
    qv::watchlistquotes::schedule(m_feed->scheduler(), kScrollIntoViewSeconds, this, [self, row] {
        if (self && row < self->m_model->rowCount())
            self->m_table->scrollTo(self->m_model->index(int(row), 0), QAbstractItemView::PositionAtTop);
    });
}

// ---------------------------------------------------------------- thumbnails

QVOptionChartView* QVFasterOptionalStockListBaseVC::makeViewWithCode(const QVStockModel& model)
{
    const QString code = model.securityCode();
    // One chart per code. The reference adds an empty entry for a new code and lets the new chart
    // be stored in place. The guarded pointer turns null if a chart is deleted elsewhere, and the
    // next request then makes another.
    QPointer<QVOptionChartView>& view = m_thumbnailDict[code];
    if (!view)
        view = new QVOptionChartView(m_table->viewport());
    return view;
}

void QVFasterOptionalStockListBaseVC::layoutThumbnails()
{
    // Collects the charts that belong to rows in view; whatever is not in here at the end gets
    // hidden.
    QSet<QVOptionChartView*> shown;
    if (currentStyle() == 0 && !dataArray().isEmpty()) {
        const auto range = rowsInVisibleRect();
        for (qint64 r = range.location; !range.isNone() && r < range.location + range.length; ++r) {
            if (r < 0 || r >= dataArray().size())
                continue;
            // Called for its effect: it fills m_nameCell for this row, and the hidden flag and the
            // chart area below are read from there. The cell must not be filled for another row
            // before the geometry is set.
            tableViewForColumnRow(0, r);
            if (m_nameCell.chartBgViewHidden)
                continue;
            const StockPtr m = dataArray().at(r)->stockModel();
            QVOptionChartView* view = m_thumbnailDict.value(m->securityCode());
            if (!view) {
                // While the list scrolls, a stock without a chart gets none: making one costs
                // more than a frame, and its first load would ask the server mid-scroll. The
                // end of the scroll lays the rows out again and makes the charts then.
                if (isScrolling()) {
                    ++m_thumbnailsDeferred;
                    continue;
                }
                view = makeViewWithCode(*m);
            }
            if (view->parentWidget() != m_table->viewport())
                view->setParent(m_table->viewport());
            // The stock is set just when it differs, as for a new chart, so laying out the same
            // rows again while scrolling does not load them anew.
            if (view->stockItem().securityCode() != m->securityCode())
                view->setStockItem(QVStockItem::itemWithCode(m->securityCode(), m->name(), m->dataType()));
            // The cell's frame is in viewport coordinates, which suits the chart because the
            // viewport was made its parent above.
            const QRect cell = m_table->visualRect(m_model->index(int(r), 0));
            view->setGeometry(m_nameCell.chartBgViewRect(cell).toAlignedRect());
            view->show();
            shown.insert(view);
        }
    }
    // Charts out of view are hidden but stay in the dictionary, so a row that scrolls back finds
    // its chart with its stock already set.
    for (const QPointer<QVOptionChartView>& v : std::as_const(m_thumbnailDict))
        if (v && !shown.contains(v.data()))
            v->hide();
}
