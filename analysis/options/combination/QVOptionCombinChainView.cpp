/*
 * Shows one expiry of the option chain and turns clicks on prices into picked legs. The model
 * holds the data and the pick containers and drives the expiry box and the strike table through
 * the hooks set in the constructor. In return clickPrice() edits the picks in place, redraws and
 * tells the delegate. A leg's priceType holds its picked side, 0 for none, 1 for bid and 2 for
 * ask, and reloadTable() colours the cells from it.
 */
#include "analysis/options/combination/QVOptionCombinChainView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableView.h"

#include "analysis/options/combination/QVOptionCombinStyle.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardItemModel>

QVOptionCombinChainView::QVOptionCombinChainView(QWidget* parent)
    : QWidget(parent), m_model(std::make_unique<QVUsOptionChainModel>(kCombinationSource))
{
    m_expiryTitle = new QVLabel(QVLocalizedString("到期日"), this);
    m_expiryBox = new QComboBox(this);
    m_expiryBox->setFocusPolicy(Qt::NoFocus);
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so a
    // selection made by the model does not return to it as a new request.
    connect(m_expiryBox, &QComboBox::activated, this, [this](int index) { m_model->selectExpireDateAtIndex(index); });

    m_items = new QStandardItemModel(0, kColumnCount, this);
    m_items->setHorizontalHeaderLabels({QVLocalizedString("看涨买价"), QVLocalizedString("看涨卖价"),
                                        QVLocalizedString("行权价"), QVLocalizedString("看跌买价"),
                                        QVLocalizedString("看跌卖价")});
    m_tableView = new QVTableView(this);
    m_tableView->setModel(m_items);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(28);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_tableView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { clickPrice(index.row(), Column(index.column())); });
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_tableView->indexAt(pos);
        // The requested position is in viewport coordinates, so it is mapped from the viewport and
        // not from the table, whose origin includes the header.
        if (QMenu* menu = contextMenuFor(index.row(), Column(index.column())))
            menu->popup(m_tableView->viewport()->mapToGlobal(pos));
    });

    QVUsOptionChainModel::View view;
    view.reloadData = [this] { reloadTable(); };
    view.setTagTitles = [this](const QStringList& titles) {
        const QSignalBlocker block(m_expiryBox);
        m_expiryBox->clear();
        m_expiryBox->addItems(titles);
    };
    view.selectTag = [this](qint64 index) {
        const QSignalBlocker block(m_expiryBox);
        m_expiryBox->setCurrentIndex(int(index));
    };
    // Reports each row of the shown expiry in section 0, whether scrolled into view or not: three
    // strikes give rows 0, 1 and 2.
    view.visibleIndexPaths = [this] {
        QList<QVUsOptionChainModel::IndexPath> out;
        for (int r = 0; r < rowCount(); ++r)
            out.append({0, r});
        return out;
    };
    m_model->setView(std::move(view));
    m_model->setDelegate(this);
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
}

QVOptionCombinChainView::~QVOptionCombinChainView()
{
    // The hooks capture this, and m_model is destroyed only after this body, so both links are cut
    // while the view is still whole.
    m_model->setDelegate(nullptr);
    m_model->setView({});
}

int QVOptionCombinChainView::rowCount() const
{
    const auto date = m_model->selDateModel();
    return date ? int(date->showArray.size()) : 0;
}

QVOptionsModelPtr QVOptionCombinChainView::legAt(int row, Column column) const
{
    const auto date = m_model->selDateModel();
    if (!date || row < 0 || row >= date->showArray.size() || !date->showArray.at(row))
        return nullptr;
    // The bid and ask columns of one side return the same leg object, which is why a contract
    // carries a single picked side. The strike column has no leg.
    QVOptionsTModel& strike = *date->showArray.at(row);
    if (column == kCallBid || column == kCallAsk)
        return strike.callModel();
    if (column == kPutBid || column == kPutAsk)
        return strike.putModel();
    return nullptr;
}

// A leg moves between three states. A click on an ask sets priceType 2 and isBuy and appends the
// leg; a click on the same contract's bid then sets 1 and clears isBuy, keeping its place in the
// list; a second click on that bid sets 0 and removes it. The map, keyed by contract code, has to
// gain and lose entries together with the list.
void QVOptionCombinChainView::clickPrice(int row, Column column)
{
    const QVOptionsModelPtr leg = legAt(row, column);
    if (!leg || !leg->stockModel || leg->stockModel->securityCode().isEmpty())
        return;
    const quint64 side = column == kCallBid || column == kPutBid ? 1 : 2;
    QList<QVOptionsModelPtr>& picks = m_model->cacuDataMrr();
    auto& map = m_model->cacuDataMap();
    const QString code = leg->stockModel->securityCode();
    if (leg->priceType == side) {
        leg->priceType = 0;
        picks.removeAll(leg);
        map.remove(code);
    } else if (leg->priceType != 0 && picks.contains(leg)) {
        leg->priceType = side;
        leg->isBuy = side == 2;
    } else {
        // The limit applies to new picks alone, so with four picked a side can still be switched
        // or dropped. A refusal changes nothing and returns before the redraw.
        if (picks.size() >= kMaxPicks) {
            if (m_delegate)
                m_delegate->optionChainVcDidSelectOptionsToCaculate(this, std::nullopt, true);
            return;
        }
        leg->priceType = side;
        leg->isBuy = side == 2;
        picks.append(leg);
        map.insert(code, leg);
    }
    reloadTable();
    if (m_delegate)
        m_delegate->optionChainVcDidSelectOptionsToCaculate(this, QList<QVOptionsModelPtr>(picks), false);
}

QMenu* QVOptionCombinChainView::contextMenuFor(int row, Column column)
{
    const QVOptionsModelPtr leg = legAt(row, column);
    if (!m_delegate || !m_delegate->canShowOptionCaculator() || !leg || !leg->stockModel
        || leg->stockModel->securityCode().isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Copied because popup() returns at once: the chain may reload before the user chooses the
    // entry. The delegate is tested again inside the action for the same reason.
    const QVStockModel contract = *leg->stockModel;
    menu->addAction(QVLocalizedString("期权计算器"), this, [this, contract] {
        if (m_delegate)
            m_delegate->showOptionCaculatorWithOptionStock(contract);
    });
    return menu;
}

void QVOptionCombinChainView::optionStateChangedEvent()
{
    m_model->optionStateChangedEvent();
    reloadTable();
}

void QVOptionCombinChainView::reloadTable()
{
    // The new price is stored before the callback runs, so a callback that leads back here with
    // the same price does not report it again.
    if (m_model->lastPrice() != m_reportedPrice) {
        m_reportedPrice = m_model->lastPrice();
        if (m_lastPriceChanged)
            m_lastPriceChanged(m_reportedPrice);
    }
    const auto date = m_model->selDateModel();
    const int rows = rowCount();
    m_items->setRowCount(rows);
    const QColor buy = qv::skinColor(QStringLiteral("kTheme_Deal_buyBg"));
    const QColor sell = qv::skinColor(QStringLiteral("kTheme_Deal_sellBg"));
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    const QColor white = qv::skinColor(QStringLiteral("kTheme_t_white"));
    for (int r = 0; r < rows; ++r) {
        QVOptionsTModel& strike = *date->showArray.at(r);
        auto fill = [&](int column, const QVOptionsModelPtr& leg, bool bidSide) {
            QString value;
            if (leg && leg->stockModel)
                value = bidSide ? leg->stockModel->bidPrice() : leg->stockModel->askPrice();
            // setItem() takes ownership and deletes the item it replaces, so making new ones at
            // each reload does not pile them up.
            auto* item = new QStandardItem(value.isEmpty() ? QStringLiteral("--") : value);
            item->setTextAlignment(Qt::AlignCenter);
            const quint64 side = bidSide ? 1 : 2;
            if (leg && leg->priceType == side) {
                item->setBackground(side == 2 ? buy : sell);
                item->setForeground(white);
            } else {
                item->setForeground(text);
            }
            m_items->setItem(r, column, item);
        };
        fill(kCallBid, strike.callModel(), true);
        fill(kCallAsk, strike.callModel(), false);
        auto* strikeItem = new QStandardItem(strike.strikePrice);
        strikeItem->setTextAlignment(Qt::AlignCenter);
        strikeItem->setForeground(text);
        m_items->setItem(r, kStrike, strikeItem);
        fill(kPutBid, strike.putModel(), true);
        fill(kPutAsk, strike.putModel(), false);
    }
}

void QVOptionCombinChainView::applyTheme()
{
    m_expiryBox->setStyleSheet(qv::combin::comboBoxStyle());
    m_tableView->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3; }")
            .arg(qv::skinColor(QStringLiteral("kTheme_kmain_bg")).name(),
                 qv::skinColor(QStringLiteral("kTheme_t_secondary")).name(),
                 qv::skinColor(QStringLiteral("kTheme_f_main")).name()));
    m_expiryTitle->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    reloadTable();
}

void QVOptionCombinChainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_expiryTitle->setGeometry(10, 4, 50, 24);
    // The box is capped at 260 and never negative: a view width of 400 gives 260, 200 gives 128,
    // and 72 or less gives 0.
    m_expiryBox->setGeometry(62, 4, std::min(260, std::max(0, width() - 72)), 24);
    m_tableView->setGeometry(0, 32, width(), std::max(0, height() - 32));
}

void QVOptionCombinChainView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt also sends show and hide events when the window is restored or minimised, so the model
    // hears of those as well.
    m_model->viewWillAppear();
}

void QVOptionCombinChainView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->viewDidDisappear();
}
