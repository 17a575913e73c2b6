/*
 * Lays the feed's items out in a grid of cells and opens the one that is double-clicked. The feed
 * owns the items and calls itemsChanged, which rebuilds the grid through reloadTable; a new width
 * or theme takes the same path. Clicks arrive as grid positions and become item indexes through
 * the feed's static helpers, so the column count held here must match the one the table was built
 * with. A scroll that comes to rest at the bottom asks the feed for more, and the answer returns
 * through the same callback.
 */
#include "quote/news/StockNewsView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/F10Rules.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockNewsWindowControler.h"
#include "quote/news/StockNewsCell.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVSkinImage.h"

#include <QHeaderView>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>

namespace {

QColor newsSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

std::unique_ptr<StockNewsView> StockNewsView::newsViewWithStock(const QVStockItem& stock)
{
    return std::make_unique<StockNewsView>(stock);
}

StockNewsView::StockNewsView(const QVStockItem& stock, QWidget* parent) : QWidget(parent), m_feed(stock)
{
    setObjectName(QStringLiteral("StockNewsView"));
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("newsTable"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tips = new QLabel(this);
    m_tips->setObjectName(QStringLiteral("lblTips"));
    m_tips->setAlignment(Qt::AlignCenter);
    m_noNewsImg = new QLabel(this);
    m_noNewsImg->setObjectName(QStringLiteral("noNewsImgView"));
    m_noNewsImg->setAlignment(Qt::AlignCenter);
    applySkin();
    // Cells are handed their colours as values, so a theme change needs the rebuild as well as the
    // new style sheets.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applySkin();
        reloadTable();
    });
    m_scrollEnd.setSingleShot(true);
    m_scrollEnd.setInterval(kScrollEndMs);
    connect(&m_scrollEnd, &QTimer::timeout, this, &StockNewsView::scrollViewScrollDidEnd);
    // Starting a running timer restarts it, so a scroll of many small steps leads to one check
    // once it rests.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_scrollEnd.start(); });
    connect(m_table, &QTableWidget::cellClicked, this, &StockNewsView::clickCell);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &StockNewsView::doubleClickCell);
    m_feed.itemsChanged = [this] {
        // An emptied list drops the highlight and goes back to the top. A list that still has
        // items keeps both, so loading more does not move the reader.
        if (m_feed.items().isEmpty()) {
            m_selectedRow = m_clickedRow = m_clickedColumn = -1;
            m_table->scrollToTop();
        }
        reloadTable();
    };
    // Shows the empty picture and tip area until the feed brings items.
    reloadTable();
}

StockNewsView::~StockNewsView() = default;

void StockNewsView::applySkin()
{
    m_table->setStyleSheet(QStringLiteral("QTableWidget { background: %1; border: none; }").arg(newsSkin("kTheme_kmain_bg").name()));
    m_tips->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(newsSkin("kTheme_t_gray").name()));
    const QPixmap empty = qv::skinImage(QStringLiteral("QVStock_noLatestNews"));
    m_noNewsImg->setPixmap(empty.scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void StockNewsView::refreshWithStock(const QVStockItem& stock, qint64 type)
{
    // The tip's wording depends on the kind of list, so it is set on each refresh; whether it is
    // seen is decided in reloadTable.
    m_feed.refreshWithStock(stock, type);
    m_tips->setText(QVLocalizedString(StockNewsFeed::emptyTextKey(type)));
}

void StockNewsView::cleanDatas()
{
    m_feed.cleanDatas();
}

void StockNewsView::resizeEvent(QResizeEvent*)
{
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    m_table->setGeometry(rect());
    m_noNewsImg->setGeometry(0, qMax(0, height() / 2 - 50), width(), 64);
    m_tips->setGeometry(0, qMax(0, height() / 2 + 16), width(), 20);
    const int columns = StockNewsFeed::columnCountForWidth(width());
    if (columns != m_columns) {
        // The highlight is a grid position, not an item. After a click in column 2 of three, a
        // change to two columns leaves no such cell, so the highlight is dropped; one in column 0
        // or 1 stays.
        if (m_clickedColumn >= columns)
            m_selectedRow = m_clickedRow = m_clickedColumn = -1;
        m_columns = columns;
    }
    reloadTable();
}

QColor StockNewsView::rowBgColor(int row) const
{
    return newsSkin(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

StockNewsCell* StockNewsView::cellAt(int row, int column) const
{
    return qobject_cast<StockNewsCell*>(m_table->cellWidget(row, column));
}

void StockNewsView::reloadTable()
{
    const qint64 n = m_feed.items().size();
    const int rows = int(StockNewsFeed::rowCount(n, m_columns));
    // The counts come before the cells: configCell ignores positions outside the table's rows.
    m_table->setColumnCount(m_columns);
    m_table->setRowCount(rows);
    // The columns share the width left of the scroll bar.
    const int usable = width() - (rows * kRowHeight > height() ? m_table->verticalScrollBar()->sizeHint().width() : 0);
    // Whole pixels only: 700 across three columns gives 233 each and leaves 1 unused.
    const int w = m_columns > 0 ? usable / m_columns : usable;
    for (int c = 0; c < m_columns; ++c)
        m_table->setColumnWidth(c, w);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            configCell(r, c);
    const bool hasRows = rows > 0;
    m_tips->setVisible(!hasRows);
    m_noNewsImg->setVisible(!hasRows);
    m_table->setVerticalScrollBarPolicy(hasRows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void StockNewsView::configCell(int row, int column)
{
    // This check also takes the -1 positions that selectCell passes when nothing was highlighted
    // before.
    if (row < 0 || column < 0 || row >= m_table->rowCount() || column >= m_columns)
        return;
    auto* cell = cellAt(row, column);
    if (!cell) {
        // Made without a parent, because setCellWidget hands the cell to the table, which then
        // owns it. Later passes reuse it.
        cell = new StockNewsCell;
        m_table->setCellWidget(row, column, cell);
    }
    const qint64 n = m_feed.items().size();
    const qint64 index = StockNewsFeed::itemIndex(row, column, m_columns, n);
    // A negative index is a grid place with no item behind it; the cell is drawn blank and cannot
    // be highlighted. The pointer leads into the feed's list and is used only within this call, as
    // the cell copies the texts.
    const QVNewsItem* item = index >= 0 ? &m_feed.items().at(index) : nullptr;
    const bool selected = item && row == m_clickedRow && column == m_clickedColumn;
    cell->setItem(item, newsSkin("kTheme_t_main"), selected ? newsSkin("kTheme_grid_selected") : rowBgColor(row));
}

void StockNewsView::selectCell(qint64 row, qint64 column)
{
    // The old position is read before it is overwritten, so just the two affected cells are
    // recoloured and no reload is needed.
    const qint64 oldRow = m_clickedRow, oldColumn = m_clickedColumn;
    m_selectedRow = m_clickedRow = row;
    m_clickedColumn = column;
    configCell(int(oldRow), int(oldColumn));
    configCell(int(row), int(column));
}

void StockNewsView::clickCell(int row, int column)
{
    if (StockNewsFeed::itemIndex(row, column, m_columns, m_feed.items().size()) < 0)
        return;
    selectCell(row, column);
}

void StockNewsView::doubleClickCell(int row, int column)
{
    const qint64 index = StockNewsFeed::itemIndex(row, column, m_columns, m_feed.items().size());
    if (index < 0)
        return;
    selectCell(row, column);
    tableViewDidDoubleClick(m_feed.items().at(index));
}

void StockNewsView::scrollViewScrollDidEnd()
{
    const QScrollBar* bar = m_table->verticalScrollBar();
    // With no scroll range both values are equal, which also counts as the bottom. The view keeps
    // no page count and leaves that to the feed.
    if (bar->value() >= bar->maximum())
        m_feed.requestNextPage();
}

void StockNewsView::tableViewDidDoubleClick(const QVNewsItem& item)
{
    // The reader is made at the first news item and reused after that; it gets the whole loaded
    // list plus the id of the item to show.
    if (m_feed.newsType() == 0) {
        if (!m_newsWindow)
            m_newsWindow = std::make_unique<QVStockNewsWindowControler>();
        m_newsWindow->show();
        m_newsWindow->raise();
        m_newsWindow->activateWindow();
        m_newsWindow->configNewsListViewWithNewsArray(m_feed.items(), m_feed.stockItem(), item.id_p);
        return;
    }
    // Only web addresses open: a list answer names no other kind of place.
    if (!qv::f10::isOpenableAddress(item.URL))
        return;
    // A spreadsheet is not shown in the news window: the user is asked, and it downloads in the
    // browser.
    if (item.URL.toUpper().contains(QStringLiteral(".XLS"))) {
        // The name for the question is the last part of the path without the query:
        // "/a/report.xlsx?v=2" gives "report.xlsx". A path ending in a slash has no file name, so
        // the text after the address's last slash is used.
        const QString path = QUrl(item.URL, QUrl::TolerantMode).path();
        QString name = QFileInfo(path).fileName();
        if (name.isEmpty())
            name = item.URL.section(u'/', -1);
        if (!(askDownload ? askDownload(name) : runDownloadAlert(name)))
            return;
        if (const auto& open = qv::StockDetailServices::current().openInBrowser)
            open(item.URL);
        else
            CommonToolsUI::openUrlOnSafari(item.URL);
        return;
    }
    // Without a web window hook the double click has no further effect.
    if (const auto& show = qv::StockDetailServices::current().showNewsWebWin)
        show(item.URL, QVLocalizedString(StockNewsFeed::webWindowTitleKey(m_feed.newsType())));
}

bool StockNewsView::runDownloadAlert(const QString& fileName)
{
    // Built once, so the two buttons are not added again on later questions; only the file name's
    // text changes.
    if (!m_alertView) {
        m_alertView = CommonToolsUI::alertWithMessage(QVLocalizedString("下载文件"), QString());
        m_alertView->addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
        m_alertView->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    }
    m_alertView->setInformativeText(QVLocalizedString("是否下载\"%@\"？").replace(QStringLiteral("%@"), fileName));
    m_alertView->exec();
    // The button's role is compared, not its text, which changes with the language. No button
    // chosen counts as a refusal.
    const QAbstractButton* chosen = m_alertView->clickedButton();
    return chosen && m_alertView->buttonRole(const_cast<QAbstractButton*>(chosen)) == QMessageBox::AcceptRole;
}
