#include "analysis/ccass/QVStockTransferPromptViewController.h"

#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableRowView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

qv::ThemeColor transferColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

std::optional<QVStockItem> transferStockOf(const QString& code)
{
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code + QStringLiteral(".HK"));
    if (!stock)
        return std::nullopt;
    return QVStockItem(*stock);
}

std::shared_ptr<QVStockModel> searchEntryOf(const QVStockTransferPromptModel::Entry& e)
{
    if (e.securityCode != QVStockTransferPromptModel::kAllStockCode && e.securityCode != QVStockTransferPromptModel::kOptionalStock)
        if (auto stock = QVDataCenter::shareInstance().getStockWithStockCode(e.securityCode, e.dataType))
            return stock;
    return std::make_shared<QVStockModel>(
        QVSearchStockData::initSearchStockDataWithName<QVStockModel>(e.name, e.securityCode, e.dataType));
}

} // namespace

// ---------------------------------------------------------------- the row cell

void QVStockTransferPromptTableCellView::setModel(const std::optional<QVStockTransferMessageModel>& model)
{
    if (!model)
        return;
    m_model = model;
    m_sentence = model->rowSentence();
}

QString QVStockTransferPromptTableCellView::dotColorName() const
{
    return m_model ? QVStockTransferMessageModel::levelColorName(m_model->colorType) : QString();
}

QList<QVStockTransferPromptTableCellView::Run> QVStockTransferPromptTableCellView::runs() const
{
    if (!m_model || m_sentence.isEmpty())
        return {};
    QStringList colours(m_sentence.size(), QStringLiteral("kTheme_t_main"));
    const auto paintOver = [&](const QString& part, const QString& colour) {
        const qsizetype at = part.isEmpty() ? -1 : m_sentence.indexOf(part);
        for (qsizetype i = at; at >= 0 && i < at + part.size(); ++i)
            colours[i] = colour;
    };
    paintOver(m_model->name + QStringLiteral("（") + m_model->code + QStringLiteral("）"), QStringLiteral("kTheme_t_link"));
    paintOver(m_model->transferRateShow, QStringLiteral("kTheme_t_focus"));
    QList<Run> out;
    for (qsizetype i = 0; i < colours.size(); ++i) {
        if (out.isEmpty() || out.last().colorName != colours[i])
            out.append({i, 0, colours[i]});
        ++out.last().length;
    }
    return out;
}

void QVStockTransferPromptTableCellView::paint(QPainter& p, const QRect& r) const
{
    if (!m_model)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dot(r.left() + 10, r.top() + 10, kDotSize, kDotSize);
    p.setPen(Qt::NoPen);
    p.setBrush(qv::skinColor(dotColorName()));
    p.drawEllipse(dot);
    QFont f = p.font();
    qv::setFontPixels(f, 12);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRectF dateRect(dot.right() + 5, dot.center().y() - fm.height() / 2.0, 80, fm.height());
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_main")));
    p.drawText(dateRect, Qt::AlignLeft | Qt::AlignVCenter, m_model->transferDate);
    // The sentence, two lines at most, its parts in their colours.
    const QRectF content(dateRect.right() + 11, dateRect.top(), std::max(0.0, r.right() - 9 - dateRect.right() - 11),
                         std::max(0.0, r.bottom() - 4 - dateRect.top()));
    QString html;
    for (const Run& run : runs())
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(qv::skinColor(run.colorName).name(), m_sentence.mid(run.start, run.length).toHtmlEscaped());
    QTextDocument doc;
    doc.setDefaultFont(f);
    doc.setDocumentMargin(0);
    doc.setTextWidth(content.width());
    doc.setHtml(html);
    // Lines a fixed step apart (a fallback font for Chinese would space them wider), two at most.
    const int lineStep = fm.height() + 2;
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineStep, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(block);
    p.translate(content.topLeft());
    p.setClipRect(QRectF(0, 0, content.width(), std::min<double>(content.height(), lineStep * 2)));
    doc.drawContents(&p);
    p.restore();
    // The separator on the row's bottom edge.
    p.fillRect(QRect(r.left() + 8, r.bottom(), std::max(0, r.width() - 16), 1), qv::skinColor(QStringLiteral("kTheme_Notes_line")));
}

// ---------------------------------------------------------------- rows and their painter

class QVStockTransferPromptViewController::Rows : public QAbstractTableModel {
public:
    explicit Rows(QVStockTransferPromptViewController* list) : QAbstractTableModel(list), m_list(list) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_list->dataArrayM().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QVStockTransferPromptViewController* m_list;
};

class QVStockTransferPromptViewController::CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QVStockTransferPromptViewController* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (QVTableRowView* row = m_list->tableView()->rowViewAtRow(index.row(), true))
            if (row->background().isValid())
                painter->fillRect(option.rect, row->background());
        m_list->cellAt(index.row()).paint(*painter, option.rect);
    }

private:
    QVStockTransferPromptViewController* m_list;
};

// ---------------------------------------------------------------- the list

QVStockTransferPromptViewController::QVStockTransferPromptViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVStockTransferPromptModel(this))
{
    setObjectName(QStringLiteral("QVStockTransferPromptViewController"));
    m_model->setReloadHandler([this] {
        reloadTable();
        updateCountLabel();
    });
    m_model->setResolver([](const QString& code, const QString& dataType) -> std::optional<QVStockTransferPromptModel::Entry> {
        if (code.isEmpty())
            return std::nullopt;
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, dataType);
        if (!stock)
            return std::nullopt;
        return QVStockTransferPromptModel::Entry{stock->securityCode(), stock->dataType(), stock->name()};
    });
}

QVStockTransferPromptViewController::~QVStockTransferPromptViewController() = default;

void QVStockTransferPromptViewController::showEvent(QShowEvent* event)
{
    viewDidLoad();
    QVBaseView::showEvent(event);
    if (!event->spontaneous()) {
        // Each appearance picks up a scope or history the buyback search changed, and asks again.
        readSearchHistoryPreference();
        m_model->requeDataList(false);
    }
}

void QVStockTransferPromptViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setup();
    m_model->requeDataList(false);
}

void QVStockTransferPromptViewController::setup()
{
    setBackgroundColor(transferColor("kTheme_kmain_bg"));
    m_headerBgView = new QVBaseView(this);
    m_headerBgView->setBackgroundColor(transferColor("kTheme_kmain_bg2"));
    m_headerTitleLabel = new QVLabel(m_headerBgView);
    m_headerTitleLabel->setObjectName(QStringLiteral("headerTitleLabel"));
    m_headerTitleLabel->setText(QVLocalizedString("非市场大额股份转移提示"));
    m_headerTitleLabel->setTextColor(transferColor("kTheme_t_secondary"));
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_headerTitleLabel->setFont(f);
    m_headerBottomLineView = new QVBaseView(m_headerBgView);
    m_headerBottomLineView->setBackgroundColor(transferColor("kTheme_l_main"));
    m_selectBgView = new QVBaseView(this);
    m_selectBgView->setBackgroundColor(transferColor("kTheme_kmain_bg"));
    m_selecLineView = new QVBaseView(this);
    m_selecLineView->setBackgroundColor(transferColor("kTheme_Notes_line"));
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    m_countLabel->setFont(f);
    m_countLabel->setTextFormat(Qt::RichText);

    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("transferTableView"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setTableBackgroundColor(transferColor("kTheme_kmain_bg"));
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_tableView->setShowGrid(false);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list scrolls by wheel and keys; its scroll bar stays hidden.
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setEventDelegate(this);
    m_tableView->setDisableGlobalSelectionEffect(true);
    m_rows = new Rows(this);
    m_tableView->setModel(m_rows);
    m_tableView->setItemDelegate(new CellDelegate(this));
    m_tableView->setRowViewFactory([this](int row) {
        auto v = std::make_unique<QVTableRowView>(kRowHeight, true);
        v->setDefBgColor(transferColor("kTheme_kmain_bg"));
        v->setSelColor(transferColor("kTheme_grid_selected"));
        v->setHoverColor(transferColor("kTheme_grid_bottomline"));
        v->setIsChoosed(row == m_currentSelecRow);
        if (row == m_currentSelecRow)
            v->cleanMousedInState();
        return v;
    });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    tableViewSelectionDidChange(current.row());
            });
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_tableView->verticalScrollBar()->maximum())
            scrollViewScrollDidEnd();
    });

    setupSearchView();
    setupDropView();
    m_currentSelecRow = kNoRow;
    readMenuPreference();
    readSearchHistoryPreference();
    updateCountLabel();
    // The count's colours are written into its text: a skin switch writes it again.
    qv::followTheme(this, [this] { updateCountLabel(); });
    layoutViews();
    // Set-up may run while the list is being shown: the parts made now are shown with it.
    for (QWidget* w : {static_cast<QWidget*>(m_headerBgView), static_cast<QWidget*>(m_selectBgView),
                       static_cast<QWidget*>(m_selecLineView), static_cast<QWidget*>(m_countLabel),
                       static_cast<QWidget*>(m_tableView)})
        w->show();
}

void QVStockTransferPromptViewController::setupSearchView()
{
    m_stockSearchBgView = new QVBaseView(m_selectBgView);
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 2, m_stockSearchBgView).release();
    m_stockSearchVc->setObjectName(QStringLiteral("transferStockSearch"));
    m_stockSearchVc->setStockTypes({0});
    m_stockSearchVc->setMarketType(0);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockSearchVc->setBackgroundColor(transferColor("kTheme_trade_txt_bg"));
    m_stockSearchVc->setDelegate(this);
}

void QVStockTransferPromptViewController::setupDropView()
{
    const QList<QVDropDownMenuItem> kinds = QVStockTransferPromptModel::warehouseItems();
    m_warehouseDropMenuView =
        QVStrategyDropDrowMenuView::dropMenuViewWithStyle(2, kinds.first(), QString(), QString(), m_selectBgView);
    m_warehouseDropMenuView->setObjectName(QStringLiteral("warehouseDropMenuView"));
    m_warehouseDropMenuView->setMenuItems(kinds);
    m_warehouseDropMenuView->setNeedHighLight(false);
    m_warehouseDropMenuView->setDelegate(this);
    const QList<QVDropDownMenuItem> levels = QVStockTransferPromptModel::actionMenuItems();
    m_actionDropMenuView =
        QVStrategyDropDrowMenuView::dropMenuViewWithStyle(4, levels.first(), QString(), QString(), m_selectBgView);
    m_actionDropMenuView->setObjectName(QStringLiteral("actionDropMenuView"));
    m_actionDropMenuView->setAutoMutiWinSize(true);
    m_actionDropMenuView->setMenuItems(levels);
    m_actionDropMenuView->setNeedHighLight(false);
    m_actionDropMenuView->setMutiSelectArray(levels.mid(1));
    m_actionDropMenuView->setDelegate(this);
}

void QVStockTransferPromptViewController::readMenuPreference()
{
    const QVStockTransferPromptModel::MenuChoice stored = QVStockTransferPromptModel::readMenuPreference();
    if (stored.kind) {
        m_model->setKindItem(stored.kind);
        m_warehouseDropMenuView->updateSelectItem(*stored.kind);
    }
    if (!stored.levels.isEmpty()) {
        m_model->setLevelItems(stored.levels);
        m_actionDropMenuView->setMutiSelectArray(stored.levels);
    }
}

void QVStockTransferPromptViewController::readSearchHistoryPreference()
{
    m_model->readSearchHistoryPreference();
    if (!m_stockSearchVc)
        return;
    QVStockModel::ModelList drop = m_stockSearchVc->defaultStocks();
    for (const QVStockTransferPromptModel::Entry& e : m_model->history())
        drop << searchEntryOf(e);
    m_stockSearchVc->setDropShowStocks(drop);
    m_stockSearchVc->setCurrentItem(searchEntryOf(m_model->scope()));
    m_stockSearchVc->setClearBtnHidden(true);
    m_stockSearchVc->resignFirstResponder();
}

void QVStockTransferPromptViewController::timerEvent()
{
    if (m_model->dataArrayM().isEmpty())
        m_model->requeDataList(false);
}

QVStockTransferPromptTableCellView QVStockTransferPromptViewController::cellAt(int row) const
{
    QVStockTransferPromptTableCellView cell;
    if (row >= 0 && row < m_model->dataArrayM().size())
        cell.setModel(m_model->dataArrayM().at(row));
    return cell;
}

void QVStockTransferPromptViewController::reloadTable()
{
    if (m_rows)
        m_rows->reload();
}

void QVStockTransferPromptViewController::updateCountLabel()
{
    if (!m_countLabel)
        return;
    const QString number = QString::number(m_model->totalCount());
    const QString text = QVLocalizedString("共有 %@ 条数据");
    const qsizetype at = text.indexOf(QStringLiteral("%@"));
    const auto span = [](const QString& s, const char* colour) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>")
            .arg(qv::skinColor(QString::fromLatin1(colour)).name(), s.toHtmlEscaped());
    };
    m_countLabel->setText(at < 0 ? span(text, "kTheme_t_main")
                                 : span(text.left(at), "kTheme_t_main") + span(number, "kTheme_t_focus")
                                       + span(text.mid(at + 2), "kTheme_t_main"));
}

// ---------------------------------------------------------------- layout

void QVStockTransferPromptViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutViews();
}

void QVStockTransferPromptViewController::layoutViews()
{
    if (!m_headerBgView)
        return;
    const int w = width();
    m_headerBgView->setGeometry(0, 0, w, kHeaderHeight);
    m_headerTitleLabel->setGeometry(8, 0, std::max(0, w - 16), kHeaderHeight);
    m_headerBottomLineView->setGeometry(0, kHeaderHeight - 1, w, 1);
    m_selectBgView->setGeometry(0, kHeaderHeight, w, kFilterHeight);
    const int y = (kFilterHeight - 22) / 2;
    m_stockSearchBgView->setGeometry(8, y, 160, 22);
    m_stockSearchVc->setGeometry(0, 0, 160, 22);
    m_warehouseDropMenuView->setGeometry(8 + 160 + 9, y, 130, 22);
    m_actionDropMenuView->setGeometry(m_warehouseDropMenuView->geometry().right() + 1 + 9, y, 100, 22);
    m_selecLineView->setGeometry(0, kHeaderHeight + kFilterHeight, w, 1);
    const int countY = kHeaderHeight + kFilterHeight + 1;
    m_countLabel->setGeometry(8, countY, std::max(0, w - 16), kCountHeight);
    const int tableY = countY + kCountHeight;
    m_tableView->setGeometry(0, tableY, w, std::max(0, height() - tableY));
}

// ---------------------------------------------------------------- actions

void QVStockTransferPromptViewController::markRow(int row, bool chosen)
{
    if (QVTableRowView* v = m_tableView->rowViewAtRow(row, false)) {
        v->setIsChoosed(chosen);
        if (chosen)
            v->cleanMousedInState();
        else
            v->setDefBgColor(v->defBgColor());
    }
}

void QVStockTransferPromptViewController::tableViewSelectionDidChange(int row)
{
    const qsizetype count = m_model->dataArrayM().size();
    if (row < 0 || row >= count)
        return;
    if (m_currentSelecRow != kNoRow && m_currentSelecRow < count)
        markRow(int(m_currentSelecRow), false);
    markRow(row, true);
    m_currentSelecRow = row;
    m_tableView->viewport()->update();
    if (auto* d = m_delegate.get())
        d->transferControllerSelectChanged(this, transferStockOf(m_model->dataArrayM().at(row).code));
}

void QVStockTransferPromptViewController::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || table != m_tableView)
        return;
    doubleClickRow(table->rowAt(int(table->viewport()->mapFromGlobal(mouse->globalPosition()).y())));
}

void QVStockTransferPromptViewController::doubleClickRow(int row)
{
    if (row < 0 || row >= m_model->dataArrayM().size())
        return;
    const QVStockTransferMessageModel& notice = m_model->dataArrayM().at(row);
    auto stock = QVDataCenter::shareInstance().getStockWithStockCode(notice.code);
    if (!stock)
        stock = QVDataCenter::shareInstance().getStockWithStockCode(notice.code + QStringLiteral(".HK"));
    if (!stock || notice.transferDate.isEmpty())
        return;
    const QDate date = QDate::fromString(notice.transferDate, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        return;
    QVariantMap info;
    info.insert(QStringLiteral("date"), date);
    info.insert(QStringLiteral("secondDate"), date.addDays(-1));
    info.insert(QStringLiteral("stockItem"), QVariant::fromValue(QVStockItem(*stock)));
    QVNotificationCenter::defaultCenter().postNotification(qv::ccass::kNotifyStockTransferSelectItem, this, info);
}

void QVStockTransferPromptViewController::scrollViewScrollDidEnd()
{
    const qsizetype count = m_model->dataArrayM().size();
    if (count == 0 || m_model->isRequestMore())
        return;
    const int lastVisible = m_tableView->rowAt(m_tableView->viewport()->height() - 1);
    if (lastVisible == int(count) - 1 || (lastVisible < 0 && m_tableView->rowAt(0) >= 0))
        m_model->requeDataList(true);
}

void QVStockTransferPromptViewController::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    m_model->chooseScope({entry->securityCode(), entry->dataType(), entry->name()});
    m_currentSelecRow = kNoRow;
    reloadTable();
    m_model->requeDataList(false);
    QVStockModel::ModelList drop = m_stockSearchVc->defaultStocks();
    for (const QVStockTransferPromptModel::Entry& e : m_model->history())
        drop << searchEntryOf(e);
    m_stockSearchVc->setDropShowStocks(drop);
}

void QVStockTransferPromptViewController::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                                         const QVDropDownMenuItem& item)
{
    if (view != m_warehouseDropMenuView)
        return;
    m_model->setKindItem(item);
    m_model->requeDataList(false);
    m_model->saveMenuPreference();
}

void QVStockTransferPromptViewController::dropMenuMutiSelectViewItemClickWithDropMenuView(
    QVStrategyDropDrowMenuView* view, const QList<QVDropDownMenuItem>& items)
{
    if (view != m_actionDropMenuView)
        return;
    QList<QVDropDownMenuItem> chosen;
    for (const QVDropDownMenuItem& i : items)
        if (!i.itemID().isEmpty())
            chosen << i;
    m_model->setLevelItems(chosen);
    m_model->requeDataList(false);
    m_model->saveMenuPreference();
}
