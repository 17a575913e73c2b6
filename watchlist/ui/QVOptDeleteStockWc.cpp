/*
 * Shows a group's invalid securities as ticked rows and passes those still ticked to the watchlist
 * manager for deletion. The row models are shared between this window and its cells, so a click in
 * a cell is already in the list that confirming reads. Setting the rows does not touch the cells:
 * reload() has to follow to rebuild them. Group, title and rows are set separately before the
 * window is shown.
 */
#include "watchlist/ui/QVOptDeleteStockWc.h"

#include "core/base/QVLocalized.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptDeleteStockCell.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

QVOptDeleteStockWc::QVOptDeleteStockWc(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    resize(320, 300);
    setAutoFillBackground(true);
    setWindowTitle(QVLocalizedString("删除失效的股票"));
    m_tableView = new QWidget;
    auto* rows = new QVBoxLayout(m_tableView);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The trailing stretch takes the spare height, so a few rows stay together at the top.
    rows->addStretch(1);
    m_scrollView = new QScrollArea(this);
    m_scrollView->setWidget(m_tableView);
    // The table follows the viewport's width, so long titles are cut in the cells rather than
    // scrolled sideways.
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on the window's own ground, in either skin.
    m_scrollView->setObjectName(QStringLiteral("invalidRows"));
    m_tableView->setObjectName(QStringLiteral("invalidRowsTable"));
    m_scrollView->setStyleSheet(QStringLiteral("#invalidRows, #invalidRows > QWidget, #invalidRowsTable "
                                               "{ background: transparent; }"));
    m_okBtn = qv::optionalstyle::button(this, QVLocalizedString("确认"), true, true);
    m_cancelBtn = qv::optionalstyle::button(this, QVLocalizedString("取消"), false, true);
    m_okBtn->setFixedSize(72, 26);
    m_cancelBtn->setFixedSize(72, 26);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_okBtn);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->addWidget(m_scrollView, 1);
    root->addLayout(buttons);
    qv::optionalstyle::applySkinLook(this);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
}

QVOptDeleteStockWc::~QVOptDeleteStockWc() = default;

void QVOptDeleteStockWc::setTitleCount(qsizetype count)
{
    setWindowTitle(QStringLiteral("%1(%2)").arg(QVLocalizedString("删除失效的股票")).arg(count));
}

void QVOptDeleteStockWc::setInvalidArr(const QList<QVStockItem>& stocks)
{
    QList<std::shared_ptr<QVOptionalStockModel>> rows;
    for (const QVStockItem& s : stocks) {
        // Each row is a new object, so unticking it leaves the caller's stock alone.
        auto row = std::make_shared<QVOptionalStockModel>(QVOptionalStockModel::itemWithItem(s));
        row->selected = true;
        rows << row;
    }
    m_invalidArr = rows;
}

void QVOptDeleteStockWc::reload()
{
    // Deleting a cell also takes it out of the layout, leaving just the stretch; inserting at
    // index i then keeps the rows in list order above it.
    qDeleteAll(m_cells);
    m_cells.clear();
    auto* rows = static_cast<QVBoxLayout*>(m_tableView->layout());
    for (int i = 0; i < m_invalidArr.size(); ++i) {
        auto* cell = new QVOptDeleteStockCell(m_tableView);
        cell->setFixedHeight(kRowHeight);
        cell->setModel(m_invalidArr[i]);
        rows->insertWidget(i, cell);
        m_cells << cell;
    }
}

void QVOptDeleteStockWc::showCentered()
{
    // The available area leaves out task bars and docks. With an area of 1920 x 1040 at the
    // origin, a 320 x 300 window lands at (799, 369).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void QVOptDeleteStockWc::okBtnClick()
{
    QList<QVStockItem> ticked;
    for (const auto& row : std::as_const(m_invalidArr))
        if (row && row->selected)
            ticked << *row;
    // With nothing ticked or no group set, confirming does nothing and the window stays open.
    if (ticked.isEmpty() || !m_group)
        return;
    if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
        manager->deleteStocksFromGroup({m_group}, ticked, true);
    close();
}

void QVOptDeleteStockWc::cancelBtnClick()
{
    close();
}
