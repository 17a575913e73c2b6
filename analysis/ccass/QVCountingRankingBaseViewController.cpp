#include "analysis/ccass/QVCountingRankingBaseViewController.h"
#include "ui/common/NameFit.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "market/hot/QVHotMarketTableView.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "ui/table/QVTableItemDelegate.h"
#include "ui/table/QVTableRowView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <numeric>

using qv::ccass::QVCountingRankingRules;
using qv::ccass::RankingColumn;

namespace {

qv::ThemeColor themed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The table's texts are 12 pixels high; a name too long for its column takes smaller steps down to
// this size before it is cut.
constexpr int kLeastTextPixels = 10;

// The security of a row for the page: the data centre's stock of code + ".HK".
std::optional<QVStockItem> hkStockOf(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code + QStringLiteral(".HK"));
    if (!stock)
        return std::nullopt;
    return QVStockItem(*stock);
}

} // namespace

// The shown rows as an item model: texts, colours and alignment from the rules.
class QVCountingRankingBaseViewController::Rows : public QAbstractTableModel {
public:
    explicit Rows(QVCountingRankingBaseViewController* panel) : QAbstractTableModel(panel), m_panel(panel) {}
    QList<RankingColumn> columns;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_panel->shownRowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.column() >= columns.size())
            return {};
        const RankingColumn& c = columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            if (!c.rightAligned)
                return m_panel->textFit(index.row(), index.column()).text;
            return m_panel->cellAt(index.row(), c.identifier).text;
        case Qt::FontRole:
            if (!c.rightAligned)
                return m_panel->textFit(index.row(), index.column()).font;
            return {};
        case Qt::ToolTipRole:
            if (!c.rightAligned && !m_panel->textFit(index.row(), index.column()).whole)
                return m_panel->cellAt(index.row(), c.identifier).text;
            return {};
        case Qt::ForegroundRole:
            return qv::skinColor(m_panel->cellAt(index.row(), c.identifier).colorName);
        case Qt::TextAlignmentRole:
            return int((c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A title its column cuts reads whole in its tip.
        if (orientation != Qt::Horizontal || role != Qt::ToolTipRole || section < 0 || section >= columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        const QString& title = columns.at(section).title;
        return m_panel->titleIsCut(section) ? QVariant(title) : QVariant();
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QVCountingRankingBaseViewController* m_panel;
};

QVCountingRankingBaseViewController* QVCountingRankingBaseViewController::rankingViewControllerWithControllerType(int type,
                                                                                                                  QWidget* parent)
{
    return new QVCountingRankingBaseViewController(type, parent);
}

QVCountingRankingBaseViewController::QVCountingRankingBaseViewController(int type, QWidget* parent)
    : QVBaseView(parent), m_vcType(type)
{
    setObjectName(QStringLiteral("QVCountingRankingBaseViewController"));
}

QVCountingRankingBaseViewController::~QVCountingRankingBaseViewController()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    // The rows model asks this panel for its rows: it goes while the panel is whole, not with the
    // children that the widget base deletes once the panel part is gone.
    delete m_rows;
    m_rows = nullptr;
}

void QVCountingRankingBaseViewController::showEvent(QShowEvent* event)
{
    viewDidLoad();
    QVBaseView::showEvent(event);
}

void QVCountingRankingBaseViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setup();
}

void QVCountingRankingBaseViewController::setup()
{
    m_currentSelecRow = m_vcType == qv::ccass::kRankIncreaseRatio ? 0 : kNoRow;
    setBackgroundColor(themed("kTheme_kmain_bg"));

    m_headerBgView = new QVBaseView(this);
    m_headerBgView->setObjectName(QStringLiteral("headerBgView"));
    m_headerBgView->setBackgroundColor(themed("kTheme_kmain_bg2"));
    m_headerTitleLabel = new QVLabel(m_headerBgView);
    m_headerTitleLabel->setObjectName(QStringLiteral("headerTitleLabel"));
    m_headerTitleLabel->setTextColor(themed("kTheme_t_secondary"));
    QFont titleFont = font();
    qv::setFontPixels(titleFont, 12);
    m_headerTitleLabel->setFont(titleFont);
    m_headerTitleLabel->setText(QVCountingRankingRules::headerTitleForType(m_vcType));

    m_headerDateSelectBtn = new QToolButton(m_headerBgView);
    m_headerDateSelectBtn->setObjectName(QStringLiteral("headerDateSelectBtn"));
    m_headerDateSelectBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_headerDateSelectBtn->setLayoutDirection(Qt::RightToLeft);
    m_headerDateSelectBtn->setAutoRaise(true);
    m_headerDateSelectBtn->setFocusPolicy(Qt::NoFocus);
    m_headerDateSelectBtn->setFont(titleFont);
    const auto restyleDateButton = [this] {
        m_headerDateSelectBtn->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
        QPalette p = m_headerDateSelectBtn->palette();
        p.setColor(QPalette::ButtonText, qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        m_headerDateSelectBtn->setPalette(p);
    };
    restyleDateButton();
    qv::followTheme(m_headerDateSelectBtn, restyleDateButton);
    connect(m_headerDateSelectBtn, &QToolButton::clicked, this, [this] { selectDateBtnClick(); });
    m_datePickMenu = new QMenu(this);
    m_datePickMenu->setObjectName(QStringLiteral("datePickMenu"));

    setupMenuView();
    setupTableView();

    m_headerBottomLineView = new QVBaseView(m_headerBgView);
    m_headerBottomLineView->setBackgroundColor(themed("kTheme_l_main"));

    m_tipBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(), m_headerBgView);
    m_tipBtn->setObjectName(QStringLiteral("tipBtn"));
    m_tipBtn->hide();

    layoutHeader();
    // Set-up may run while the panel is being shown: the parts made now are shown with it.
    m_headerBgView->show();
    m_tableView->show();
    if (m_vcType == qv::ccass::kRankTop5) {
        m_top5TitleArr = QVCountingRankingRules::top5Periods();
        // The fixed periods: the first is chosen, which asks for the first list.
        updateDatePickerMenuWithDateArray(m_top5TitleArr);
    }
}

void QVCountingRankingBaseViewController::setupMenuView()
{
    if (m_titles.isEmpty())
        return;
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_menuTableView = new QVHotMarketTabView(m_titles, f, themed("kTheme_t_main"), themed("kTheme_t_focus2"),
                                             themed("kTheme_kmain_bg2"), themed("kTheme_btnc_tabSelBg"), this, 24, 16,
                                             m_headerBgView);
    m_menuTableView->setObjectName(QStringLiteral("menuTableView"));
}

void QVCountingRankingBaseViewController::setupTableView()
{
    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("rankingTableView"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setTableBackgroundColor(themed("kTheme_kmain_bg"));
    // Columns wider than the card together (long titles at the small screen) scroll sideways on
    // the kit's scroller, in the skin's colours, shown with its track below the rows while they
    // scroll: a knob that shows only once scrolled would hide that there is more to the right.
    auto* sideways = new QVScroller(Qt::Horizontal);
    sideways->setScrollerStyle(QVScroller::Legacy);
    m_tableView->setHorizontalScrollBar(sideways);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setScrollingDisabled(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(qv::ccass::kRankingRowHeight);
    m_tableView->verticalHeader()->setMinimumSectionSize(qv::ccass::kRankingRowHeight);
    m_tableView->setShowGrid(false);
    m_tableView->setEventDelegate(this);
    m_tableView->setDisableGlobalSelectionEffect(true);
    auto* header = new QVTableHeaderView(Qt::Horizontal, m_tableView);
    QFont f = header->font();
    qv::setFontPixels(f, 12);
    header->setFont(f);
    header->setFixedHeight(qv::ccass::kRankingHeaderHeight);
    header->setHighlightSections(false);
    // (The rule keeps its least width; a narrow panel may take a text column below it.)
    header->setMinimumSectionSize(2 * QVTableItemDelegate::kTextMargin + 2);
    header->setMaximumSectionSize(qv::ccass::kColumnMaxWidth);
    // The widths leave a margin at the right: the last column takes it, so the header has no gap.
    header->setStretchLastSection(true);
    m_tableView->setHorizontalHeader(header);
    m_rows = new Rows(this);
    m_tableView->setModel(m_rows);
    QFont cellFont = m_tableView->font();
    qv::setFontPixels(cellFont, 12);
    m_tableView->setFont(cellFont);
    m_tableView->setRowViewFactory([this](int row) {
        auto v = std::make_unique<QVTableRowView>(qv::ccass::kRankingRowHeight, true);
        v->setDefBgColor(themed("kTheme_kmain_bg"));
        v->setSelColor(themed("kTheme_grid_selected"));
        v->setHoverColor(themed("kTheme_grid_bottomline"));
        markHotRow(v.get(), row == m_currentSelecRow);
        return v;
    });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_selecting && current.isValid())
                    tableViewSelectionDidChange(current.row());
            });
    updateTableViewColumnsInfo();
}

void QVCountingRankingBaseViewController::updateTableViewColumnsInfo()
{
    if (!m_rows)
        return;
    const QList<RankingColumn> set = QVCountingRankingRules::columnsForType(m_vcType);
    auto* header = static_cast<QVTableHeaderView*>(m_tableView->horizontalHeader());
    if (!m_rows->columns.isEmpty()) {
        // Both tab switches change between sets of equal size: re-title in place, widths stay.
        if (set.size() != m_rows->columns.size())
            return;
        for (int i = 0; i < set.size(); ++i) {
            m_rows->columns[i].identifier = set[i].identifier;
            m_rows->columns[i].title = set[i].title;
            if (QVCustomHeaderCell* cell = header->headerCell(i))
                cell->setTitle(set[i].title);
        }
        m_rows->reload();
        header->viewport()->update();
        return;
    }
    m_rows->columns = set;
    m_rows->reload();
    for (int i = 0; i < set.size(); ++i) {
        auto cell = std::make_unique<QVCustomHeaderCell>(
            set[i].title, (set[i].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, false);
        cell->setTextColor(themed("kTheme_t_main"));
        cell->setBackgroundColor(themed("kTheme_kmain_bg"));
        cell->setArrowColor(themed("kTheme_btnc_sort"));
        header->setHeaderCell(i, std::move(cell));
        header->resizeSection(i, set[i].width);
    }
}

QStringList QVCountingRankingBaseViewController::columnIdentifiers() const
{
    QStringList out;
    if (m_rows)
        for (const RankingColumn& c : m_rows->columns)
            out << c.identifier;
    return out;
}

QList<int> QVCountingRankingBaseViewController::columnWidths() const
{
    QList<int> out;
    if (m_rows)
        for (int i = 0; i < m_rows->columns.size(); ++i)
            out << m_tableView->horizontalHeader()->sectionSize(i);
    return out;
}

int QVCountingRankingBaseViewController::shownRowCount() const
{
    if (!m_dataListArray || !m_tableView)
        return 0;
    return QVCountingRankingRules::visibleRowCount(m_dataListArray->size(), m_tableView->height(),
                                                   m_tableView->horizontalHeader()->height());
}

qv::ccass::RankingCell QVCountingRankingBaseViewController::cellAt(int row, const QString& columnId) const
{
    if (!m_dataListArray || row < 0 || row >= m_dataListArray->size())
        return {};
    return QVCountingRankingRules::cellFor(m_dataListArray->at(row), columnId);
}

bool QVCountingRankingBaseViewController::titleIsCut(int column) const
{
    if (!m_rows || !m_tableView || column < 0 || column >= m_rows->columns.size())
        return false;
    QFont least = m_tableView->horizontalHeader()->font();
    qv::setFontPixels(least, QVCustomHeaderCell::kLeastTitlePixels);
    const double room = m_tableView->horizontalHeader()->sectionSize(column) - 2 * QVCustomHeaderCell::kTitleInset;
    return QFontMetricsF(least).horizontalAdvance(m_rows->columns.at(column).title) > room;
}

qv::NameFit QVCountingRankingBaseViewController::textFit(int row, int column) const
{
    const QString text = m_rows && column >= 0 && column < m_rows->columns.size()
                             ? cellAt(row, m_rows->columns.at(column).identifier).text
                             : QString();
    const QFont font = m_tableView ? m_tableView->font() : QFont();
    if (!m_tableView)
        return {font, text, true};
    const int room = m_tableView->horizontalHeader()->sectionSize(column) - 2 * QVTableItemDelegate::kTextMargin;
    const qv::NameFit fit = qv::fitName(text, font, room, kLeastTextPixels);
    if (fit.whole || qv::fontPixels(font) <= kLeastTextPixels)
        return fit;
    // A name too long for every step is cut in the least of them, which keeps the most of it.
    QFont least = font;
    qv::setFontPixels(least, kLeastTextPixels);
    return qv::fitName(text, least, room, kLeastTextPixels);
}

void QVCountingRankingBaseViewController::reloadTable()
{
    if (m_rows)
        m_rows->reload();
}

// ---------------------------------------------------------------- layout

void QVCountingRankingBaseViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutHeader();
    layoutColumns(false);
    selectPendingRow();
}

void QVCountingRankingBaseViewController::layoutHeader()
{
    if (!m_headerBgView)
        return;
    const int w = width();
    m_headerBgView->setGeometry(0, 0, w, kHeaderHeight);
    int buttonWidth = m_vcType == qv::ccass::kRankTop5 ? kTop5DateButtonWidth : kDateButtonWidth;
    // The TOP5 table's periods stand whole in the button, in their longest wording ("Last week").
    if (m_vcType == qv::ccass::kRankTop5) {
        const QFontMetrics bfm(m_headerDateSelectBtn->font());
        int widest = 0;
        for (const QString& period : QVCountingRankingRules::top5Periods())
            widest = std::max(widest, bfm.horizontalAdvance(period));
        const int chrome = m_headerDateSelectBtn->sizeHint().width() - bfm.horizontalAdvance(m_headerDateSelectBtn->text());
        buttonWidth = std::max(buttonWidth, widest + chrome);
    }
    m_headerDateSelectBtn->setGeometry(w - buttonWidth - 4, 2, buttonWidth, kHeaderHeight - 4);
    // A title longer than the room the button leaves it (English) steps down to 10 pixels, and is
    // then cut with its whole text in its tip.
    const QString title = m_headerTitleLabel->text();
    const int room = std::max(0, w - buttonWidth - 40);
    QFont base = m_headerTitleLabel->font();
    qv::setFontPixels(base, 12);
    const qv::NameFit fit = qv::fitName(title, base, room - 4, 10);
    QFont least = base;
    qv::setFontPixels(least, 10);
    m_headerTitleLabel->setFont(fit.whole ? fit.font : least);
    m_headerTitleLabel->setLineBreakMode(fit.whole ? Qt::ElideNone : Qt::ElideRight);
    m_headerTitleLabel->setToolTip(fit.whole ? QString() : title);
    const QFontMetrics fm(m_headerTitleLabel->font());
    const int titleWidth = std::max(0, std::min(fm.horizontalAdvance(title) + 4, room));
    m_headerTitleLabel->setGeometry(8, 0, titleWidth, kHeaderHeight);
    if (m_tipBtn)
        m_tipBtn->setGeometry(m_headerTitleLabel->geometry().right() + 1 + 2, (kHeaderHeight - 20) / 2, 20, 20);
    if (m_menuTableView)
        m_menuTableView->setGeometry(0, 0, std::max(0, m_headerDateSelectBtn->x()), kHeaderHeight - 1);
    m_headerBottomLineView->setGeometry(0, kHeaderHeight - 1, w, 1);
    m_tableView->setGeometry(0, kHeaderHeight, w, std::max(0, height() - kHeaderHeight));
    if (m_stateLabel) {
        const int top = kHeaderHeight + qv::ccass::kRankingHeaderHeight;
        m_stateLabel->setGeometry(0, top, w, std::min(std::max(0, height() - top), 3 * qv::ccass::kRankingRowHeight));
    }
}

void QVCountingRankingBaseViewController::updateStateLabel()
{
    if (!m_stateLabel && m_tableView) {
        m_stateLabel = new QVLabel(this);
        m_stateLabel->setObjectName(QStringLiteral("rankingStateLabel"));
        m_stateLabel->setTextColor(themed("kTheme_t_secondary"));
        QFont f = font();
        qv::setFontPixels(f, 12);
        m_stateLabel->setFont(f);
        m_stateLabel->setAlignment(Qt::AlignCenter);
        m_stateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        layoutHeader();
    }
    if (!m_stateLabel)
        return;
    const bool rows = m_dataListArray && !m_dataListArray->isEmpty();
    const QString text = rows ? QString()
                         : m_waiting ? QVLocalizedString("加载中…")
                         : m_answeredEmpty ? QVLocalizedString("暂无数据")
                                           : QString();
    m_stateLabel->setText(text);
    m_stateLabel->setVisible(!text.isEmpty());
    m_stateLabel->raise();
}

void QVCountingRankingBaseViewController::layoutColumns(bool force)
{
    if (!m_rows || (!force && size() == m_currentSize))
        return;
    m_currentSize = size();
    m_rows->reload();
    fitColumns();
}

// The rule's widths for the view, widened where a number on show would lose digits.
void QVCountingRankingBaseViewController::fitColumns()
{
    if (!m_rows || m_currentSize.isEmpty())
        return;
    const QList<double> widths = QVCountingRankingRules::columnWidths(int(m_rows->columns.size()), m_currentSize.width());
    if (widths.isEmpty())
        return;
    const QFontMetricsF cellMetrics(m_tableView->font());
    const QFontMetricsF titleMetrics(m_tableView->horizontalHeader()->font());
    QFont leastTitle = m_tableView->horizontalHeader()->font();
    qv::setFontPixels(leastTitle, QVCustomHeaderCell::kLeastTitlePixels);
    const QFontMetricsF leastTitleMetrics(leastTitle);
    // What a figure's column keeps: its widest figure and its title whole, at the title's least
    // step if need be.
    QList<double> needs, titles, cells, wholeTitles, figureFloors;
    QList<bool> numeric, figures;
    const int shown = shownRowCount();
    const double pad = 2 * QVTableItemDelegate::kTextMargin + 2;
    for (const RankingColumn& c : m_rows->columns) {
        const double title = titleMetrics.horizontalAdvance(c.title);
        titles << std::ceil(title) + pad;
        double cell = 0;
        // A code's column (digits only; a name may hold a digit, "2X ...") keeps its whole texts.
        bool digits = shown > 0;
        for (int row = 0; row < shown; ++row) {
            const QString text = cellAt(row, c.identifier).text;
            cell = std::max(cell, cellMetrics.horizontalAdvance(text));
            digits = digits && !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isDigit(); });
        }
        cells << std::ceil(cell) + pad;
        wholeTitles << std::ceil(leastTitleMetrics.horizontalAdvance(c.title)) + 2 * QVCustomHeaderCell::kTitleInset + 1;
        figureFloors << std::max(cells.last(), wholeTitles.last());
        needs << std::ceil(std::max(title, cell)) + pad;
        numeric << c.rightAligned;
        figures << digits;
    }
    QList<double> fitted = QVCountingRankingRules::widthsFittingNumbers(widths, needs, numeric);
    // A figure and its title are never cut: where the text columns at their least widths could not
    // make room for them, the column takes its width all the same, and the others give it below.
    for (int i = 0; i < fitted.size(); ++i)
        if (numeric[i])
            fitted[i] = std::max(fitted[i], figureFloors[i]);
    // A panel narrower than every column's least width (the small screen) would push the last
    // column past the table's right edge and cut its figures ("23." of 23.05%): the text columns
    // then give what the others need, a name down to its title's width (it elides), a code or
    // another figure never below its whole text.
    // (The table spans the view's width, without a vertical scroll bar.)
    const int room = m_currentSize.width() - 2 * m_tableView->frameWidth();
    double over = std::accumulate(fitted.cbegin(), fitted.cend(), 0.0) - room;
    for (int i = 0; i < fitted.size() && over > 0; ++i) {
        if (numeric[i])
            continue;
        const double floor = figures[i] ? needs[i] : titles[i];
        const double give = std::clamp(fitted[i] - floor, 0.0, over);
        fitted[i] -= give;
        over -= give;
    }
    // Longer titles (English) may still leave it over: the titles then step down, whole, and a
    // name goes below its title's width down to a few letters; what is left over scrolls sideways.
    const double fewLetters = pad + cellMetrics.horizontalAdvance(QStringLiteral("W\u2026"));
    for (int i = 0; i < fitted.size() && over > 0; ++i) {
        if (!numeric[i])
            continue;
        const double give = std::clamp(fitted[i] - std::max(figureFloors[i], fewLetters), 0.0, over);
        fitted[i] -= give;
        over -= give;
    }
    for (int i = 0; i < fitted.size() && over > 0; ++i) {
        if (numeric[i] || figures[i])
            continue;
        const double give = std::clamp(fitted[i] - std::max(fewLetters, wholeTitles[i]), 0.0, over);
        fitted[i] -= give;
        over -= give;
    }
    // Then a name that would be cut takes what the table leaves beside its columns, and what the
    // other columns hold beyond their own texts and titles: a code's column, the figures' (the
    // TOP5 table's two percentages leave much of their share free).
    for (int i = 0; i < fitted.size(); ++i) {
        if (numeric[i] || needs[i] <= fitted[i])
            continue;
        double lack = std::min(needs[i], double(qv::ccass::kColumnMaxWidth)) - fitted[i];
        // (Less half a point a column: the widths are rounded to whole points.)
        const double free = room - 0.5 * double(fitted.size()) - std::accumulate(fitted.cbegin(), fitted.cend(), 0.0);
        const double taken = std::clamp(free, 0.0, lack);
        fitted[i] += taken;
        lack -= taken;
        for (const bool fromFigures : {false, true}) {
            for (int j = 0; j < fitted.size() && lack > 0; ++j) {
                if (j == i || numeric[j] != fromFigures)
                    continue;
                const double floor = std::max(needs[j], titles[j]);
                const double give = std::clamp(fitted[j] - floor, 0.0, lack);
                fitted[j] -= give;
                fitted[i] += give;
                lack -= give;
            }
        }
    }
    // A name still cut takes what the figures' columns hold beyond their own texts and their
    // titles at the least step, shared by the cut names (a stock's and a participant's) by what
    // each lacks.
    QList<double> lacks(fitted.size(), 0.0);
    double lacking = 0, surplus = 0;
    for (int i = 0; i < fitted.size(); ++i) {
        if (numeric[i]) {
            surplus += std::max(0.0, fitted[i] - figureFloors[i]);
        } else if (!figures[i]) {
            lacks[i] = std::max(0.0, std::min(needs[i], double(qv::ccass::kColumnMaxWidth)) - fitted[i]);
            lacking += lacks[i];
        }
    }
    if (const double moved = std::min(lacking, surplus); moved > 0.5) {
        for (int i = 0; i < fitted.size(); ++i) {
            if (numeric[i])
                fitted[i] -= std::max(0.0, fitted[i] - figureFloors[i]) * moved / surplus;
            else
                fitted[i] += lacks[i] * moved / lacking;
        }
    }
    // Whole points: what rounding puts over the table's width comes off the widest text column.
    QList<int> points;
    int total = 0;
    for (const double f : std::as_const(fitted)) {
        points << qRound(f);
        total += points.last();
    }
    if (total > room && std::accumulate(fitted.cbegin(), fitted.cend(), 0.0) <= room + 0.01) {
        int widest = -1;
        for (int i = 0; i < points.size(); ++i)
            if (!numeric[i] && !figures[i] && (widest < 0 || points[i] > points[widest]))
                widest = i;
        if (widest >= 0) {
            points[widest] -= total - room;
            total = room;
        }
    }
    for (int i = 0; i < points.size(); ++i)
        m_tableView->horizontalHeader()->resizeSection(i, points[i]);
    m_tableView->setHorizontalScrollBarPolicy(total > room ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- dates

void QVCountingRankingBaseViewController::setDateArray(const QStringList& dates)
{
    if (m_vcType == qv::ccass::kRankTop5)
        return;
    m_dateArray = dates;
    updateDatePickerMenu();
}

void QVCountingRankingBaseViewController::setHollowDateArray(const QStringList& dates)
{
    m_hollowDateArray = dates;
    if (m_vcType == qv::ccass::kRankTop5)
        return;
    updateDatePickerMenu();
}

void QVCountingRankingBaseViewController::updateDatePickerMenu()
{
    updateDatePickerMenuWithDateArray(m_vcType == qv::ccass::kRankOpenShort ? m_hollowDateArray : m_dateArray);
}

void QVCountingRankingBaseViewController::updateDatePickerMenuWithDateArray(const QStringList& dates)
{
    viewDidLoad();
    m_datePickMenu->clear();
    for (int i = 0; i < dates.size(); ++i) {
        QAction* a = m_datePickMenu->addAction(dates[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { datePickMenuItemClick(i); });
    }
    m_dateIndex = 0;
    m_headerDateSelectBtn->setText(dates.value(0));
    requestHoldingSharesWithType(m_vcType);
}

void QVCountingRankingBaseViewController::datePickMenuItemClick(int index)
{
    const QList<QAction*> items = m_datePickMenu->actions();
    if (index < 0 || index >= items.size())
        return;
    m_headerDateSelectBtn->setText(items[index]->text());
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == index);
    m_dateIndex = index;
    requestHoldingSharesWithType(m_vcType);
}

void QVCountingRankingBaseViewController::selectDateBtnClick()
{
    if (!m_datePickMenu || m_datePickMenu->isEmpty())
        return;
    const QSize menuSize = m_datePickMenu->sizeHint();
    const QRect b = m_headerDateSelectBtn->geometry();
    const QPoint at(b.x() - (menuSize.width() - b.width()), b.bottom() + 1);
    m_datePickMenu->popup(m_headerBgView->mapToGlobal(at));
}

void QVCountingRankingBaseViewController::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int)
{
    const int next = QVCountingRankingRules::switchedType(m_vcType);
    if (next == m_vcType)
        return;
    const bool shortPair = m_vcType == qv::ccass::kRankDailyShort || m_vcType == qv::ccass::kRankOpenShort;
    m_vcType = next;
    updateTableViewColumnsInfo();
    if (shortPair)
        updateDatePickerMenu(); // starts at the newest date of the other list, and asks
    else
        requestHoldingSharesWithType(m_vcType);
}

// ---------------------------------------------------------------- requests

void QVCountingRankingBaseViewController::timerEvent()
{
    if (!m_dataListArray || m_dataListArray->isEmpty())
        requestHoldingSharesWithType(m_vcType);
}

// Asked when dates are handed down, on a date or tab change and on the page's tick while empty.
void QVCountingRankingBaseViewController::requestHoldingSharesWithType(int type)
{
    const auto request = QVCountingRankingRules::requestFor(type, m_dateArray, m_hollowDateArray, m_dateIndex);
    if (!request)
        return;
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const quint32 answerType = request->type;
    centre.addObserver(
        this, [this, answerType](const QVNotification& n) { pbRankingCallback(answerType, n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, int(answerType)));
    const QString id = CommonTools::generalRequestID(this);
    // A list of another date or tab is on its way: what shows now is not its answer.
    m_waiting = true;
    m_answeredEmpty = false;
    updateStateLabel();
    if (m_sender)
        m_sender(QVSocketManager::Pt, request->type, *request->message, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, request->type, request->message.get(), id);
}

void QVCountingRankingBaseViewController::pbRankingCallback(quint32 requestType, const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    if (r->responsecode() != 0)
        return;
    // A list of the other tab of a pair served by another request (6/7) is not this table's.
    if (QVCountingRankingRules::requestTypeForKind(m_vcType) != requestType)
        return;
    const auto rows = QVCountingRankingRules::rowsOfAnswer(m_vcType, r->payload());
    if (!rows) {
        qWarning("CCASS ranking %d: an answer to %u that does not read; the list stays", m_vcType, requestType);
        return;
    }
    if (rows->isEmpty())
        m_dataListArray.reset();
    else
        m_dataListArray = *rows;
    m_waiting = false;
    m_answeredEmpty = rows->isEmpty();
    updateStateLabel();
    reloadTable();
    fitColumns();
    m_selectWhenShown = false;
    if (requestType == ShareholdingChangeListRequestMsgType && m_dataListArray && m_currentSelecRow >= 0
        && m_currentSelecRow < m_dataListArray->size()) {
        // A table not laid out yet has no room for the row: it is picked once it shows.
        if (m_currentSelecRow < shownRowCount())
            selectRowInTable(int(m_currentSelecRow));
        else
            m_selectWhenShown = true;
    }
}

void QVCountingRankingBaseViewController::selectPendingRow()
{
    if (!m_selectWhenShown || m_currentSelecRow < 0 || m_currentSelecRow >= shownRowCount())
        return;
    m_selectWhenShown = false;
    selectRowInTable(int(m_currentSelecRow));
}

// ---------------------------------------------------------------- selection and jumps

void QVCountingRankingBaseViewController::selectRowInTable(int row)
{
    if (!m_tableView)
        return;
    m_tableView->selectionModel()->setCurrentIndex(m_rows->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QVCountingRankingBaseViewController::markRow(int row, bool chosen)
{
    if (QVTableRowView* v = m_tableView->rowViewAtRow(row, false))
        markHotRow(v, chosen);
}

void QVCountingRankingBaseViewController::tableViewSelectionDidChange(int row)
{
    if (!m_dataListArray || row < 0 || row >= m_dataListArray->size())
        return;
    if (m_currentSelecRow >= 0 && m_currentSelecRow < m_dataListArray->size())
        markRow(int(m_currentSelecRow), false);
    markRow(row, true);
    m_currentSelecRow = row;
    m_tableView->viewport()->update();
    if (auto* d = m_delegate.get())
        d->rankingBaseViewControllerSelectChanged(this, hkStockOf(m_dataListArray->at(row).securityCode()));
}

void QVCountingRankingBaseViewController::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || table != m_tableView)
        return;
    doubleClickRow(table->rowAt(int(table->viewport()->mapFromGlobal(mouse->globalPosition()).y())));
}

void QVCountingRankingBaseViewController::doubleClickRow(int row)
{
    if (!m_dataListArray || row < 0 || row >= shownRowCount())
        return;
    const QVRankingModel& model = m_dataListArray->at(row);
    const auto jump = QVCountingRankingRules::jumpFor(m_vcType, model, m_headerDateSelectBtn->text(), m_dateArray.size());
    if (!jump)
        return;
    auto stock = QVDataCenter::shareInstance().getStockWithStockCode(model.securityCode());
    if (!stock)
        stock = QVDataCenter::shareInstance().getStockWithStockCode(model.securityCode() + QStringLiteral(".HK"));
    if (!stock)
        return;
    QVariantMap info;
    info.insert(QStringLiteral("date"), jump->date);
    info.insert(QStringLiteral("secondDate"), jump->secondDate);
    info.insert(QStringLiteral("stockItem"), QVariant::fromValue(QVStockItem(*stock)));
    QVNotificationCenter::defaultCenter().postNotification(jump->name, this, info);
}
