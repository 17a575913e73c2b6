/*
 * Builds the condition-order list, a filter bar above two grids: the condition orders and, below,
 * the orders they placed. Rows, selection, tab and sort order live in m_data, and the grids read
 * them through the data-source methods, so a change there shows only after a reload. Server
 * replies arrive in two callbacks, which store the data, fit the long columns, reload and restore
 * the selection in that order. A column has one cell object for its rows, which is set up again
 * for the row being asked about.
 */
#include "trade/condlist/QVCondiOrderListVC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/model/condlist/CondListActions.h"
#include "trade/model/condlist/CondListTexts.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orders/OrderCellTexts.h"
#include "trade/orders/QVTableGridDealActionCell.h"
#include "trade/orders/QVTableGridDealImgCell.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QApplication>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCondList, "qv.trade.condlist.view")

using namespace qv::condlist;

namespace {

QColor condColor(const QString& name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(name);
}

QColor condColor(const char* name)
{
    return condColor(QString::fromLatin1(name));
}

QFont condFont(double size)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, size);
    return f;
}

// One opener serves the whole process, whatever the number of lists. It is created empty on first
// use, so its setter may be called before a list exists.
QVCondiOrderListVC::GridOrderInfoOpener& openerSlot()
{
    static QVCondiOrderListVC::GridOrderInfoOpener opener;
    return opener;
}

// A radio button of the filter bar: the radio image left of its title.
class CondFilterButton : public QAbstractButton {
public:
    CondFilterButton(const QString& title, QWidget* parent) : QAbstractButton(parent)
    {
        setText(title);
        setFont(condFont(12));
        setCheckable(true);
        // Qt unchecks the sibling buttons itself, so checking one button is enough when the tab
        // changes from code.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        const double w = QFontMetricsF(font()).horizontalAdvance(title);
        // The title starts at 18, after the 14-point image and a gap of 4, and 4 are spare at the
        // end: a title 24 wide makes a button of 46.
        setFixedSize(int(std::ceil(w + 18 + 4)), 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        auto& skin = QVSkinThemeManager::shareSkinManager();
        const QIcon image = skin.commonImageForName(isChecked() ? QStringLiteral("QVCommon_radiobuttonSelected")
                                                                : QStringLiteral("QVCommon_radiobutton"));
        // Centred by height: in the 20-point button the 14-point image starts at 3.
        image.paint(&p, QRect(0, (height() - 14) / 2, 14, 14));
        p.setPen(condColor(isChecked() ? "kTheme_t_focus" : "kTheme_t_main"));
        p.setFont(font());
        p.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// A plain pane in a skin colour, with an optional one-point line along its top and a title.
class CondPaneView : public QWidget {
public:
    // The colour name is kept as a pointer and not copied, so it must outlive the pane; the
    // callers here pass string literals.
    CondPaneView(const char* colour, const QString& title, QWidget* parent)
        : QWidget(parent), m_colour(colour), m_title(title)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), condColor(m_colour));
        // Without a title the pane has no top line either.
        if (m_title.isEmpty())
            return;
        p.fillRect(QRect(0, 0, width(), 1), condColor("kTheme_l_grid"));
        p.setPen(condColor("kTheme_t_main"));
        p.setFont(condFont(12));
        p.drawText(QRect(10, 0, width() - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    }

private:
    const char* m_colour;
    QString m_title;
};

// The status column's help mark: a click in this rectangle opens the explanation page.
QRectF condHelpHotRect(const QRectF& f)
{
    // For a header cell 100 wide at (0, 0) the mark reacts from x 72 to 96 and from y 6 to 22.
    return QRectF(f.x() + f.width() - 28, f.y() + 10 - 4, 24, 12 + 4);
}

// Texts of several lines, some words in their own colours; the mouse blocks of the action cell.
class CondMultiLineCell : public QVTableGridDealActionCell {
public:
    CondMultiLineCell() { setDealType(kTextOnly); }
    void setAccents(QList<QPair<QString, QColor>> accents) { m_accents = std::move(accents); }

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*) override
    {
        const QString value = stringValue();
        if (value.isEmpty())
            return;
        const QStringList lines = value.split(u'\n');
        // Lines that would not fit the row's height take a smaller size, so that none is cut at
        // the row's edges.
        QFont f = font();
        // Half a point is taken off per round while the lines are too tall. From 12 it takes ten
        // rounds to reach 7, where the loop stops, so very many lines can still be taller than the
        // row.
        for (int guard = 0; guard < 12 && QFontMetricsF(f).height() * lines.size() > frame.height() - 2; ++guard) {
            // If the helper has no size for the font, the font's pixel size times 0.75 is used
            // instead.
            const double size = qv::fontPixels(f) > 0 ? qv::fontPixels(f) : f.pixelSize() * 0.75;
            if (size <= 7)
                break;
            qv::setFontPixels(f, size - 0.5);
        }
        const QFontMetricsF metrics(f);
        const double lineHeight = metrics.height();
        // The block of lines is centred as a whole: three lines of 14 in a row of 50 start 4 below
        // its top.
        double y = frame.y() + (frame.height() - lineHeight * lines.size()) / 2;
        painter.setFont(f);
        const QRectF inner = frame.adjusted(8, 0, -8, 0);
        QStringList words;
        for (const auto& accent : m_accents)
            words << accent.first;
        // Lives across the lines on purpose. Created per line, it would let a word be coloured
        // again in a later line.
        QList<bool> used;
        for (const QString& line : lines) {
            const double w = metrics.horizontalAdvance(line);
            const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
            double x = h & Qt::AlignRight ? inner.right() - w : h & Qt::AlignHCenter ? inner.center().x() - w / 2 : inner.x();
            // The line in pieces: an accent word (its first occurrence in the text) in its colour.
            for (const qv::condlist::AccentPiece& piece : qv::condlist::accentPieces(line, words, used)) {
                painter.setPen(piece.accent >= 0 ? m_accents[piece.accent].second
                               : textColor().isValid() ? textColor()
                                                       : condColor("kTheme_t_main"));
                // Drawing at a point places the baseline there, so the ascent is added to the
                // line's top. After a piece is drawn, x moves on by its width.
                painter.drawText(QPointF(x, y + metrics.ascent()), piece.text);
                x += metrics.horizontalAdvance(piece.text);
            }
            y += lineHeight;
        }
    }

private:
    QList<QPair<QString, QColor>> m_accents;
};

bool isUpper(const QVTableGrid* grid, const QVTableGrid* upper)
{
    return grid == upper;
}

} // namespace

void QVCondiOrderListVC::setGridOrderInfoOpener(GridOrderInfoOpener opener)
{
    openerSlot() = std::move(opener);
}

const QVCondiOrderListVC::GridOrderInfoOpener& QVCondiOrderListVC::gridOrderInfoOpener()
{
    return openerSlot();
}

QVCondiOrderListVC::QVCondiOrderListVC(qint64 marketType, qint64 tradeType, bool isFastDeal,
                                       const QVariantList& colmnArray, QWidget* parent)
    : QWidget(parent)
    , m_marketType(marketType)
    , m_tradeType(tradeType)
    , m_isFast(isFastDeal)
    , m_data(tradeType)
    , m_tradeReq(new QVTradeDataRequest(this))
{
    setObjectName(QStringLiteral("QVCondiOrderListVC"));
    m_tradeReq->setDealDataDelegate(this);
    // The default gate asks the deal state. The data object's gate reads m_gate at the moment of
    // the call, so a gate set later through setGate takes effect without telling m_data. An empty
    // gate counts as open.
    m_gate = [](qint64 type) { return QVDealCommon::currentDealStateAllowShowData(int(type)); };
    m_data.setGate([this] { return !m_gate || m_gate(m_tradeType); });
    // Lets the data object complete a record with the type and name that the data centre knows. An
    // empty or unknown code yields nothing, and the caller has to cope with that.
    m_data.setSecurityLookup([](const QString& code) -> std::optional<CondListData::Known> {
        if (code.isEmpty())
            return std::nullopt;
        const auto model = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!model)
            return std::nullopt;
        return CondListData::Known{model->dataType(), model->name()};
    });
    // The clock is looked up at each call, so one installed in the services later is used from
    // then on; without it the system time counts.
    m_repeat = std::make_unique<qv::fastchange::RepeatGuard>([] {
        const auto& clock = QVOrderActionServices::current().clockMs;
        return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
    });
    m_tipCloser = new QTimer(this);
    m_tipCloser->setSingleShot(true);
    m_tipCloser->setInterval(5000);
    connect(m_tipCloser, &QTimer::timeout, this, &QVCondiOrderListVC::closeTipWindow);

    // The order matters: choosing the first tab checks a filter button and reloads the upper grid,
    // so both have to exist by then.
    buildBar();
    buildGrids(colmnArray);
    conditionListScreenAction(0, false);
    resize(800, 400);
}

QVCondiOrderListVC::~QVCondiOrderListVC()
{
    // The tip window is created without this view as its parent, so it has to be deleted here. The
    // pointers are tested because these windows are made on demand and may not be there.
    if (m_tip)
        delete m_tip.data();
    if (m_fastWindow)
        delete m_fastWindow.data();
    if (m_menu)
        delete m_menu.data();
}

// Keeps the whole record and takes the starting tab from it. Only a stored 1 or 2 is accepted: a
// missing entry, 0 or 7 opens the first tab.
void QVCondiOrderListVC::setBehaviorDict(const QVariant& record)
{
    m_behaviorDict = record;
    int tab = 0;
    if (record.typeId() == QMetaType::QVariantMap) {
        const qint64 stored = record.toMap().value(QStringLiteral("secIndex1")).toLongLong();
        tab = stored == 1 || stored == 2 ? int(stored) : 0;
    }
    // The tab the list opens with: no analytics, the delegate not told.
    conditionListScreenAction(tab, false);
}

void QVCondiOrderListVC::setGate(std::function<bool(qint64)> gate)
{
    m_gate = std::move(gate);
}

// ---------------------------------------------------------------- frame

void QVCondiOrderListVC::buildBar()
{
    m_bar = new CondPaneView("kTheme_kmain_bg", QString(), this);
    const char* titles[] = {QT_TRID_NOOP("全部"), QT_TRID_NOOP("待触发"), QT_TRID_NOOP("已终止")};
    // The index ties the parts together: button 0, 1 or 2 passes itself as the tab, and
    // conditionListScreenAction uses the same number for its event names.
    for (int i = 0; i < 3; ++i) {
        auto* button = new CondFilterButton(QVLocalizedString(titles[i]), m_bar);
        button->setObjectName(QStringLiteral("condFilter%1").arg(i));
        // Bound to the click, which a setChecked from code does not raise, so choosing a tab from
        // code does not come back here as a user action.
        connect(button, &QAbstractButton::clicked, this, [this, i] { conditionListScreenAction(i, true); });
        m_filters << button;
    }
}

// Turns the column descriptions into grid columns: limits first, then the header, then a cell
// chosen by identifier, and the width last, because it is measured from the finished column.
std::shared_ptr<QVGridColumnArray> QVCondiOrderListVC::makeColumns(Grid which, const QList<Column>& columns)
{
    auto array = std::make_shared<QVGridColumnArray>();
    const QFont font = condFont(12);
    // The market's default widths: a saved width other than its column's default is the user's.
    QHash<QString, double> defaults;
    for (const Column& d : which == Grid::Upper ? defaultUpperColumns(m_tradeType) : qv::condlist::lowerColumns(m_tradeType)) {
        // The default is noted after the limits are applied, on a copy, so it is a width that the
        // column could really have.
        Column limited = d;
        applyLimits(limited, which, m_tradeType);
        defaults.insert(d.identifier, limited.width);
    }
    for (const Column& c : columns) {
        auto column = std::make_shared<QVGridColumn>(c.identifier);
        column->setTitle(c.title);
        column->setCurrentWidth(c.width);
        column->setMinWidth(c.minWidth);
        column->setMaxWidth(c.maxWidth);
        std::unique_ptr<QVTableGridHeaderCell> header;
        if (which == Grid::Upper && c.identifier == u"statusDesc") {
            auto help = std::make_unique<QVNewStockIPOHeaderCell>();
            help->setTipsHeader(1);
            // Returns false for a click beside the help mark and true for one on it, even when
            // there is no page to open. The address follows the interface language, with the
            // general one for languages other than traditional Chinese and English.
            help->setHeaderCellMouseDownBlock([](qint64, QMouseEvent* event, const QRectF& frame) {
                if (!event || !condHelpHotRect(frame).contains(event->position()))
                    return false;
                const auto& table = QVClientConfig::shareClientConfig().urls().cmsPositionDict();
                // The position table may not be there yet; the click then counts as used and
                // nothing opens.
                if (!table)
                    return true;
                const QVHandoutsItem position = table->value(QStringLiteral("84"));
                const int language = QVLocalizer::language();
                const QString url = language == QVLocalizer::TraditionalChinese ? position.redirectUrlTc()
                                    : language == QVLocalizer::English          ? position.redirectUrlEn()
                                                                                : position.redirectUrl();
                if (!url.isEmpty())
                    CommonToolsUI::openUrlOnSafari(url);
                return true;
            });
            header = std::move(help);
        } else {
            header = std::make_unique<QVTableGridHeaderCell>();
        }
        header->setStringValue(c.title);
        header->setAlignment(c.alignment);
        // A tip belongs to a data cell, so moving onto the header closes it.
        header->setGridHeaderCellMouseMovedBlock([this](qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
        column->setHeaderCell(std::move(header));

        std::unique_ptr<QVTableGridCell> cell;
        const QString id = c.identifier;
        const bool upper = which == Grid::Upper;
        // Both columns use the marker cell, told apart by the type "0" or "1", and each has its
        // own hover handler for its own tip.
        if (upper && (id == u"statusDesc" || id == u"entrustPrice")) {
            auto img = std::make_unique<QVTableGridDealImgCell>();
            img->setListType(QVTableGridDealImgCell::kCondMarker);
            img->setCellType(id == u"statusDesc" ? QStringLiteral("0") : QStringLiteral("1"));
            if (id == u"statusDesc")
                img->setMouseMovedBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { statusMoved(row, e, f); });
            else if (id == u"entrustPrice")
                img->setMouseMovedBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { priceMarkMoved(row, e, f); });
            cell = std::move(img);
        } else if (upper && id == u"canBeModify") {
            auto action = std::make_unique<QVTableGridDealActionCell>();
            action->setDealType(QVTableGridDealActionCell::kCondActions);
            action->setMouseDownBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { condActionDown(row, e, f); });
            action->setMouseMovedBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { condActionMoved(row, e, f); });
            cell = std::move(action);
        } else if (upper && id == u"toggle") {
            // This column's cell draws several lines itself. A click goes to conditionDown, which
            // works out whether the link in the text was hit.
            auto text = std::make_unique<CondMultiLineCell>();
            text->setMouseDownBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { conditionDown(row, e, f); });
            text->setMouseMovedBlock([this](qint64, qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
            cell = std::move(text);
        } else if (!upper && id == u"canBeModify") {
            auto action = std::make_unique<QVTableGridDealActionCell>();
            action->setDealType(QVTableGridDealActionCell::kOrderActions);
            action->setMouseDownBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { placedActionDown(row, e, f); });
            action->setMouseMovedBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { placedActionMoved(row, e, f); });
            cell = std::move(action);
        } else if (!upper && id == u"entrustPrice" && m_tradeType != 3) {
            // Futures do not reach this branch and get the plain cell below, in line with the
            // price step, which refuses them too.
            auto action = std::make_unique<QVTableGridDealActionCell>();
            action->setDealType(QVTableGridDealActionCell::kFastChange);
            auto& skin = QVSkinThemeManager::shareSkinManager();
            action->setImage(QVTableGridDealActionCell::Icon::Minus, skin.commonImageForName(QStringLiteral("QVTrade_min")));
            action->setImage(QVTableGridDealActionCell::Icon::Plus, skin.commonImageForName(QStringLiteral("QVTrade_add")));
            action->setMouseDownBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { placedPriceDown(row, e, f); });
            cell = std::move(action);
        } else {
            cell = std::make_unique<QVTableGridCell>();
            // A plain cell has no tip of its own but must close the one left by a neighbour.
            cell->setGridCellMouseMovedBlock([this](qint64, qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
        }
        cell->setFont(font);
        cell->setAlignment(c.alignment);
        // The cell, with its font and alignment set, goes into the column before the measuring
        // below, which takes the column as its argument. The local pointer is empty from here on.
        column->setDataCell(std::move(cell));
        // A column at its default width takes what its title and its fixed words need whole.
        const QStringList words = id == u"buyOrSellDesc" ? QStringList{QVLocalizedString("买入"), QVLocalizedString("卖出"), QVLocalizedString("沽空")}
                                  : id == u"beforeAndAfterSupport" || id == u"supportT1"
                                      ? QStringList{QVLocalizedString("不允许")}
                                  // The placed orders' types by their market's names ("Enhanced limit order").
                                  : !upper && id == u"condType" ? qv::ordercells::orderTypeTexts(m_tradeType)
                                  // A time of this year (a futures one with its zone after it).
                                  : upper && (id == u"entrustTime" || id == u"createTime" || id == u"endTime")
                                      ? QStringList{m_tradeType == 3 ? QStringLiteral("00/00 00:00:00CST")
                                                                     : QStringLiteral("00/00 00:00:00")}
                                      : QStringList{};
        double valueWidth = qv::textColumnWidth(*column, words);
        // A failed or sleeping order's state beside its warning mark (18 points and its margin).
        if (upper && id == u"statusDesc")
            valueWidth = qv::textColumnWidth(*column, {QVLocalizedString("触发失败")}) + 22;
        // The wider of title and values is asked for: a title of 60 and words of 84 ask for 84.
        // The default width is passed along so that a column the user has resized can be
        // recognised.
        qv::widenToWidestValue(*column, defaults.value(c.identifier, c.width), std::max(qv::headerTitleWidth(*column), valueWidth));
        // The code and name columns can grow later with their contents. "built" is the width they
        // do not go below, and "given" is the last width set by the program; fitLongTexts relies
        // on both.
        if (id == u"securityCode" || id == u"stockName") {
            LongTextWidths& long_ = upper ? m_upperLong : m_lowerLong;
            long_.built.insert(id, column->currentWidth());
            long_.given.insert(id, column->currentWidth());
        }
        array->push_back(column);
    }
    return array;
}

// Fits the code and name columns to the longest text now in the rows and reports whether a width
// changed. Call it after the data has been replaced and before the grid is reloaded, because it
// measures the current rows.
bool QVCondiOrderListVC::fitLongTexts(QVTableGrid* grid)
{
    // As the order lists do: a long code or name takes more room, to this bound.
    constexpr double kLongTextMost = 240;
    const bool upper = grid == m_upper;
    const auto& columns = upper ? m_upperColumns : m_lowerColumns;
    if (!grid || !columns)
        return false;
    LongTextWidths& long_ = upper ? m_upperLong : m_lowerLong;
    const qint64 rows = upper ? m_data.rowCount() : qint64(m_data.triggered().size());
    bool changed = false;
    for (qint64 index = 0; index < qint64(columns->size()); ++index) {
        QVGridColumn& column = *(*columns)[size_t(index)];
        const QString id = column.identifier();
        const auto given = long_.given.constFind(id);
        // Columns without a noted width are not handled here. A width more than half a point from
        // the one set last must be the user's own, so that column is left alone.
        if (given == long_.given.cend() || std::abs(column.currentWidth() - *given) > 0.5)
            continue;
        QStringList texts;
        // The texts come from the method that also feeds the grid, so what is measured is what
        // will be shown.
        for (qint64 row = 0; row < rows; ++row)
            texts << tableGridObjectValueForColumn(grid, index, row).value<qv::GridText>().text;
        const double built = long_.built.value(id, column.currentWidth());
        // With a built width of 90, a text needing 131.2 gives 132, one needing 300 stops at 240,
        // and short texts bring the column back to 90. A column built wider than 240 keeps its
        // built width.
        const double width = std::max(built, std::min(kLongTextMost, std::ceil(qv::textColumnWidth(column, texts))));
        if (std::abs(column.currentWidth() - width) <= 0.5)
            continue;
        // The column's limit is raised first, so that the new width does not exceed it.
        if (column.maxWidth() < width)
            column.setMaxWidth(width);
        column.setCurrentWidth(width);
        // Noted so that the next call does not mistake this width for one dragged by the user.
        long_.given.insert(id, width);
        changed = true;
    }
    return changed;
}

void QVCondiOrderListVC::buildGrids(const QVariantList& colmnArray)
{
    // Applied to both grids, so that they behave alike; this view is the data source and the
    // delegate of each and tells them apart by pointer.
    auto setUp = [this](QVTableGrid* grid) {
        // Reached by a click, not by Tab: the grid takes Tab itself to step to the next cell, so
        // a grid on the keyboard's way through the window would hold it there.
        grid->setFocusPolicy(Qt::ClickFocus);
        grid->setDataSource(this);
        grid->setDelegate(this);
        grid->setScrollViewDelegate(this);
        grid->setAllowsMultipleSelection(false);
        grid->setAllowHoverState(true);
        grid->setHoverStateType(1);
        grid->setRowHeight(24);
        grid->registerForDraggedTypes({QStringLiteral("text/plain")});
        // Hover, selection, background, lines and the header take the grid theme's skin colours
        // ("kTheme_grid_bottomline", "kTheme_grid_selected", "kTheme_kmain_bg", "kTheme_l_grid",
        // "kTheme_kmain_bg2", "kTheme_btnc_sort"), which follow a skin change.
    };
    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setHandleWidth(1);
    // Neither pane can be dragged shut, so both lists stay in view.
    m_split->setChildrenCollapsible(false);
    auto* upperPane = new CondPaneView("kTheme_kmain_bg", QString(), m_split);
    m_upper = new QVTableGrid(upperPane);
    m_upper->setObjectName(QStringLiteral("condTableGrid"));
    // Kept in a member as well as in the grid, because the data-source methods find cells and
    // identifiers through it. It has to be set before the first reload.
    m_upperColumns = makeColumns(Grid::Upper, qv::condlist::upperColumns(m_tradeType, m_isFast, colmnArray));
    m_upper->setGridColumns(m_upperColumns);
    setUp(m_upper);

    m_lowerPane = new CondPaneView("kTheme_kmain_bg", QString(), m_split);
    m_lowerTitle = new CondPaneView("kTheme_kmain_bg2", QVLocalizedString("委托列表"), m_lowerPane);
    m_lower = new QVTableGrid(m_lowerPane);
    m_lower->setObjectName(QStringLiteral("condEntrustTableGrid"));
    m_lowerColumns = makeColumns(Grid::Lower, qv::condlist::lowerColumns(m_tradeType));
    m_lower->setGridColumns(m_lowerColumns);
    setUp(m_lower);
    // Each pane's grid fills it; the lower grid sits under its 24-point title.
    auto* upperLayout = new QVBoxLayout(upperPane);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(m_upper);
    auto* lowerLayout = new QVBoxLayout(m_lowerPane);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    m_lowerTitle->setFixedHeight(kLowerTitleHeight);
    lowerLayout->addWidget(m_lowerTitle);
    lowerLayout->addWidget(m_lower, 1);
    m_split->addWidget(upperPane);
    m_split->addWidget(m_lowerPane);
    // Room is shared three to two: 500 points of it give 300 to the condition orders and 200 to
    // the placed ones.
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);
    updateHeaderArrows(Grid::Upper);
    updateHeaderArrows(Grid::Lower);
    m_upper->reloadData();
    m_lower->reloadData();
}

void QVCondiOrderListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVCondiOrderListVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The tip is a window of its own and would stay on the screen after the list has gone.
    closeTipWindow();
}

void QVCondiOrderListVC::layoutParts()
{
    const int w = width(), h = height();
    m_bar->setGeometry(0, 0, w, kBarHeight);
    int x = 10;
    for (QAbstractButton* b : m_filters) {
        // The buttons stand in a row from 10 with gaps of 20: with widths of 46 they start at 10,
        // 76 and 142.
        b->move(x, (kBarHeight - b->height()) / 2);
        x += b->width() + 20;
    }
    // A view lower than the bar gives the splitter a height of zero, not a negative one.
    m_split->setGeometry(0, kBarHeight, w, std::max(0, h - kBarHeight));
    // Each pane keeps at least 60 points.
    for (int i = 0; i < 2; ++i)
        m_split->widget(i)->setMinimumHeight(60);
}

void QVCondiOrderListVC::updateHeaderArrows(Grid grid)
{
    const auto& columns = grid == Grid::Upper ? m_upperColumns : m_lowerColumns;
    // The sort state is read from m_data and not from the clicked header, so the arrows are right
    // at the start and after a restored order too.
    const QString key = m_data.sortState(grid).key;
    for (const auto& column : *columns) {
        QVTableGridHeaderCell* cell = column->headerCell();
        if (!cell)
            continue;
        // The header's flag is the column descriptor's: set while the rows run newest (largest) first.
        if (column->identifier() == key)
            cell->setSortAscending(m_data.sortState(grid).direction == u"DESC", 0);
        else
            cell->setSortAscending(true, 1);
    }
    QVTableGrid* g = grid == Grid::Upper ? m_upper : m_lower;
    // The flags alone repaint nothing, so the header is asked to draw itself again.
    if (g && g->columnHeaderView())
        g->columnHeaderView()->update();
}

QStringList QVCondiOrderListVC::upperIdentifiers() const
{
    QStringList out;
    if (const auto& columns = m_upper->gridColumns())
        for (const auto& c : *columns)
            out << c->identifier();
    return out;
}

// Walks the columns in the same order as upperIdentifiers, so the entries of both lists match by
// position. Widths are written with two decimals, 120 as "120.00".
QStringList QVCondiOrderListVC::upperWidths() const
{
    QStringList out;
    if (const auto& columns = m_upper->gridColumns())
        for (const auto& c : *columns)
            out << QString::asprintf("%.2f", c->currentWidth());
    return out;
}

// ---------------------------------------------------------------- data

void QVCondiOrderListVC::conditionListScreenAction(int tag, bool byUser)
{
    // Needed when the tab is chosen from code; after a click the button is checked already. An
    // unknown tag checks no button.
    if (tag >= 0 && tag <= 2 && tag < m_filters.size())
        m_filters[tag]->setChecked(true);
    // The tab has to be set before the reload, which rebuilds the rows from it.
    m_data.setTab(tag);
    reloadData();
    if (!byUser)
        return;
    // The event is recorded only where the list has reference type 1, while the delegate below is
    // told in each case of a user's choice.
    if (m_referenceType == 1 && tag >= 0 && tag <= 2) {
        const char* events[] = {"Trade_condorder_all", "Trade_condorder_waiting", "Trade_condorder_terminated"};
        QVZHelper::defaultHelper().dataCollectForKeyAndValue(QString::fromLatin1(events[tag]), QVariant());
    }
    if (m_delegate)
        m_delegate->condUserBehaviorAction();
}

void QVCondiOrderListVC::reloadData()
{
    // The rows come first, because the widths are measured from them and the selection is an index
    // into them.
    m_data.rebuildRows();
    fitLongTexts(m_upper);
    m_upper->reloadData();
    selectUpperRow();
}

void QVCondiOrderListVC::selectUpperRow()
{
    const qint64 row = m_data.selectRow();
    qv::IndexSet rows;
    // A recorded row outside the list gives an empty set, which takes the highlight away instead
    // of pointing at a row that does not exist.
    if (row >= 0 && row < m_data.rowCount())
        rows.insert(row);
    m_upper->setSelectedRowIndexes(rows);
}

void QVCondiOrderListVC::removeScreenData()
{
    // The data goes before the reloads, so that both grids read the emptied lists.
    m_data.removeScreenData();
    m_upper->reloadData();
    m_lower->reloadData();
}

void QVCondiOrderListVC::refreshCondiOrder()
{
    // With the gate closed the screen is emptied and nothing is requested, so no orders stay
    // visible for an account that may not show them.
    if (!m_data.gateOpen()) {
        removeScreenData();
        return;
    }
    m_tradeReq->reqForCondOrderGet(m_data.listRequest());
    // The placed orders of the selected record are asked for in the same go. This uses the record
    // as it is known now, without waiting for the new list.
    if (const CondOrder* record = m_data.selectedRecord())
        queryTriggered(*record);
}

void QVCondiOrderListVC::condOrderListCallBack(int code, const QString& message, const StockCondOrderPageResponse* page)
{
    // A failed answer is only logged; the rows already on the screen stay. A trade type outside 0
    // to 3 is logged under the first market's name.
    if (code != 0 || !page) {
        const char* markets[] = {"港股", "A股", "美股", "期货"};
        const int m = m_tradeType >= 0 && m_tradeType <= 3 ? int(m_tradeType) : 0;
        qCInfo(lcCondList).noquote() << QStringLiteral("%1-条件单列表--%2,%3").arg(QVLocalizedString(markets[m])).arg(code).arg(message);
        return;
    }
    // The data object decides whether others need to hear of this reply. The notification then
    // carries the records of allList(), and it goes out before the selection is put back on the
    // grid.
    const bool post = m_data.takeReply(*page);
    fitLongTexts(m_upper);
    m_upper->reloadData();
    if (post) {
        QVariantList records;
        for (const CondOrder& r : m_data.allList())
            records << QVariant::fromValue(r);
        QVNotificationCenter::defaultCenter().postNotification(
            kTrackRefreshNotification, this, {{QStringLiteral("tradeType"), m_tradeType}, {QStringLiteral("selectDate"), records}});
    }
    selectUpperRow();
}

void QVCondiOrderListVC::refreshCurrentCondListWithEnturst(qint64 row)
{
    if (const CondOrder* record = m_data.rowAt(row))
        queryTriggered(*record);
}

void QVCondiOrderListVC::queryTriggered(const CondOrder& record)
{
    const auto query = CondListData::triggerQuery(record);
    // A record that yields no query has nothing to ask the server. The lower grid is emptied at
    // once, otherwise it would go on showing the orders of the record selected before.
    if (!query) {
        m_data.clearTriggered();
        m_lower->reloadData();
        return;
    }
    m_tradeReq->reqForQueryTriggerEntrust(query->entrustNos, query->exchangeType, query->entrustDate);
}

void QVCondiOrderListVC::condTriggerEntrustCallBack(const QJsonObject& answer)
{
    // An answer the data object does not take leaves the lower grid and its selection untouched.
    if (!m_data.takeTriggered(answer))
        return;
    fitLongTexts(m_lower);
    m_lower->reloadData();
    // The reload is followed by restoring the recorded row, if the new list still reaches that
    // far.
    const qint64 row = m_data.selectRow1();
    qv::IndexSet rows;
    if (row >= 0 && row < m_data.triggered().size())
        rows.insert(row);
    m_lower->setSelectedRowIndexes(rows);
}

void QVCondiOrderListVC::selectMappingOrderIdRow(const QString& condOrderId)
{
    // Runs from a timer in both cases, after 1000 ms for an empty list and otherwise on the next
    // turn of the event loop. There is one attempt: an id not found by then selects nothing.
    QPointer<QVCondiOrderListVC> self(this);
    // The first list reply may still be on its way.
    QTimer::singleShot((m_data.rowCount() == 0) ? 1000 : 0, this, [self, condOrderId] {
        if (!self)
            return;
        // The first tab is chosen before the search, because the order may be filtered out of the
        // others. It counts as a user's choice, so the delegate is told.
        if (self->m_data.tab() != 0)
            self->conditionListScreenAction(0, true);
        const qint64 row = self->m_data.rowOfId(condOrderId);
        if (row < 0)
            return;
        // The row is recorded first, since the highlight is taken from the record. The placed
        // orders are then requested here, because no click does it.
        self->m_data.setSelectRow(row);
        self->m_upper->scrollRowToVisible(row);
        self->selectUpperRow();
        self->refreshCurrentCondListWithEnturst(row);
    });
}

// ---------------------------------------------------------------- grid data source

qint64 QVCondiOrderListVC::numberOfRowsInTableGrid(QVTableGrid* grid)
{
    return isUpper(grid, m_upper) ? m_data.rowCount() : m_data.triggered().size();
}

qint64 QVCondiOrderListVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    // The first two columns stay in place when the grid is scrolled sideways.
    return 2;
}

std::optional<double> QVCondiOrderListVC::tableGridHeightOfRow(QVTableGrid* grid, qint64 row)
{
    if (isUpper(grid, m_upper))
        if (const CondOrder* record = m_data.rowAt(row))
            return upperRowHeight(*record);
    // No height of its own is given for rows of the lower grid, or for a missing record.
    return std::nullopt;
}

QColor QVCondiOrderListVC::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    // Odd rows in the plain shade, even ones (the first row is row 0) in the second.
    return condColor(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

std::optional<QString> QVCondiOrderListVC::tableGridKeyForRow(QVTableGrid* grid, qint64 row)
{
    // A row is named by its order's id, not by its position, so the key still fits after the rows
    // have been sorted differently.
    if (isUpper(grid, m_upper)) {
        if (const CondOrder* r = m_data.rowAt(row))
            return q(r->id());
    } else if (const UserTradeModel* t = m_data.triggeredAt(row)) {
        return t->entrustId();
    }
    return std::nullopt;
}

QVTableGridCell* QVCondiOrderListVC::tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row)
{
    // The cell returned is shared by the column's rows. Whatever depends on the row must therefore
    // be set for each of them, also back to its neutral value, or the previous row's state would
    // show.
    const bool upper = isUpper(grid, m_upper);
    const auto& columns = upper ? m_upperColumns : m_lowerColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return nullptr;
    const QVGridColumn& col = *(*columns)[size_t(column)];
    QVTableGridCell* cell = col.dataCell();
    const QString id = col.identifier();
    if (upper) {
        const CondOrder* r = m_data.rowAt(row);
        if (!r)
            return cell;
        // The identifier test is needed beside the cast: CondMultiLineCell derives from this
        // class, so the "toggle" cell passes the cast too and has to fall through to its own
        // branch below.
        if (auto* action = dynamic_cast<QVTableGridDealActionCell*>(cell); action && id == u"canBeModify") {
            action->setStatus(r->status());
            action->setCanBeCanceled(r->canberecall());
            action->setCanBeUpdated(r->canbemodify());
            action->setTradeType(m_tradeType);
        } else if (auto* img = dynamic_cast<QVTableGridDealImgCell*>(cell)) {
            if (id == u"statusDesc") {
                img->setStatus(QString::number(r->status()));
            } else if (id == u"entrustPrice") {
                // A record with price type 1 and no second value is passed as status "1", whatever
                // its real status is; other records pass their own.
                const bool latestAlone = r->condpricetype() == 1 && q(r->cond2value()).isEmpty();
                img->setStatus(latestAlone ? QStringLiteral("1") : QString::number(r->status()));
                if (q(r->condtype()) == u"10") {
                    // The grid's two price lines in the side colours.
                    if (!m_multiLinePrice) {
                        // Made on first need and kept by the view. It stands in for the column's
                        // own cell on rows of type "10", so that the other rows keep the marker
                        // cell.
                        auto multi = std::make_unique<CondMultiLineCell>();
                        multi->setFont(condFont(12));
                        multi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        m_multiLinePrice = std::move(multi);
                    }
                    auto* multi = static_cast<CondMultiLineCell*>(m_multiLinePrice.get());
                    QList<QPair<QString, QColor>> accents;
                    for (const auto& [word, colour] : entrustPriceText(*r).accents)
                        accents << qMakePair(word, condColor(colour));
                    multi->setAccents(accents);
                    return multi;
                }
            }
        } else if (auto* multi = dynamic_cast<CondMultiLineCell*>(cell); multi && id == u"toggle") {
            QList<QPair<QString, QColor>> accents;
            if (q(r->condtype()) == u"10")
                accents << qMakePair(QVLocalizedString("全部"), condColor("kTheme_t_link"));
            // Set for other condition types as well: their empty list removes the link colour left
            // by a row of type "10".
            multi->setAccents(accents);
        }
        return cell;
    }
    const UserTradeModel* t = m_data.triggeredAt(row);
    if (!t)
        return cell;
    if (auto* action = dynamic_cast<QVTableGridDealActionCell*>(cell)) {
        action->setTradeType(m_tradeType);
        action->setTextColor(condColor("kTheme_t_main"));
        if (id == u"canBeModify") {
            action->setDealType(QVTableGridDealActionCell::kOrderActions);
            action->setIsAdditionalOrder(false);
            action->setCanBeCanceled(t->canBeCanceled());
            action->setCanBeUpdated(t->canBeUpdated());
            // Futures pass 0 here in place of their order type.
            action->setStatus(m_tradeType == 3 ? 0 : t->entrustTypeNum().toInt());
            action->setIsValid(t->isValid());
        } else if (id == u"entrustPrice") {
            action->setDealType(QVTableGridDealActionCell::kFastChange);
            // A price that cannot be stepped is passed as not amendable, the same condition that
            // clickMinOrAddFastChangeAction sets before it changes a price.
            action->setCanBeUpdated(qv::fastchange::hasSteppablePrice(*t) ? t->canBeUpdated() : 0);
        }
    }
    return cell;
}

// Besides feeding the grid this is read by fitLongTexts. A column or row out of range gives an
// empty value, from which no text results.
QVariant QVCondiOrderListVC::tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row)
{
    const bool upper = isUpper(grid, m_upper);
    const auto& columns = upper ? m_upperColumns : m_lowerColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return {};
    const QVGridColumn& col = *(*columns)[size_t(column)];
    TextContext context;
    context.tradeType = m_tradeType;
    context.greyMarketAllowed = UserModel::currentUser().whiteList().supportDarkConditionSheet;
    CellText text;
    if (upper) {
        const CondOrder* r = m_data.rowAt(row);
        if (!r)
            return {};
        text = upperCell(*r, col.identifier(), context);
    } else {
        const UserTradeModel* t = m_data.triggeredAt(row);
        if (!t)
            return {};
        text = lowerCell(*t, col.identifier(), context);
    }
    qv::GridText value;
    value.text = text.text;
    // Texts without a colour of their own take the main text colour, looked up now so that it
    // follows the current skin.
    value.color = text.colorName.isEmpty() ? condColor("kTheme_t_main") : condColor(text.colorName);
    value.alignment = col.dataCell() ? col.dataCell()->alignment() : Qt::AlignLeft;
    return QVariant::fromValue(value);
}

// ---------------------------------------------------------------- grid delegate

QPointF QVCondiOrderListVC::gridPoint(QVTableGrid* grid, QMouseEvent* event) const
{
    // Mouse positions count from the viewport, while rows and cell frames are compared in the
    // grid's coordinates. With the viewport at (0, 30) in the grid, a click at (5, 10) becomes (5,
    // 40).
    return grid->viewport()->mapTo(grid, event->position());
}

void QVCondiOrderListVC::tableGridDidChangeSelection(const QVNotification& notification)
{
    auto* grid = qobject_cast<QVTableGrid*>(notification.object());
    if (!grid || (grid != m_upper && grid != m_lower))
        return;
    const auto& rows = grid->selectedRowIndexes();
    // An empty selection is not recorded, so the row known before remains the current one for the
    // actions. As multiple selection is off, the first entry is the whole selection otherwise.
    if (rows.empty())
        return;
    if (grid == m_upper)
        m_data.setSelectRow(*rows.begin());
    else
        m_data.setSelectRow1(*rows.begin());
}

void QVCondiOrderListVC::tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event)
{
    // The grid hands over the click before it moves its selection (recorded on the change).
    const bool upper = isUpper(grid, m_upper);
    // Called for a click in either grid, whereas the placed orders are requested only for one in
    // the upper grid.
    if (m_condOrderBlock)
        m_condOrderBlock(this);
    if (upper && event)
        refreshCurrentCondListWithEnturst(grid->rowAtPoint(gridPoint(grid, event)));
}

void QVCondiOrderListVC::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column)
{
    if (!column)
        return;
    const Grid which = isUpper(grid, m_upper) ? Grid::Upper : Grid::Lower;
    // A header that changes no sorting ends the matter here. Otherwise arrows, rows and highlight
    // are brought up to date from the local data first, and then the server is asked again.
    if (!m_data.clickHeader(which, column->identifier()))
        return;
    updateHeaderArrows(which);
    grid->reloadData();
    // Read after the sorting, because the recorded row is an index into the rows in their new
    // order.
    const qint64 row = which == Grid::Upper ? m_data.selectRow() : m_data.selectRow1();
    qv::IndexSet rows;
    if (row >= 0 && row < (which == Grid::Upper ? m_data.rowCount() : m_data.triggered().size()))
        rows.insert(row);
    grid->setSelectedRowIndexes(rows);
    refreshCondiOrder();
    const QString key = column->identifier();
    // Sorting by code or by side is the only kind that is recorded as an event.
    if (key == u"securityCode" || key == u"buyOrSellDesc") {
        const QString from = m_referenceType == 0 ? QVLocalizedString("个股")
                             : m_referenceType == 1 ? QVLocalizedString("交易")
                                                    : QVLocalizedString("面板");
        QVZHelper::defaultHelper().dataCollectForKeyAndValue(
            QStringLiteral("Trade_direction_sort"),
            QVariantMap{{QStringLiteral("from"), from},
                        {QStringLiteral("type"), QVLocalizedString("条件单")},
                        {QStringLiteral("para"), QVLocalizedString(key == u"securityCode" ? "代码" : "方向")},
                        {QStringLiteral("QVNo"), UserModel::currentUser().qvNo()}});
    }
}

void QVCondiOrderListVC::tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64)
{
    // The delegate is told about the upper grid alone; the lower grid's widths are not reported.
    if (isUpper(grid, m_upper) && m_delegate)
        m_delegate->condiOrderDidAdjustColumnWidthAndLocation();
}

void QVCondiOrderListVC::tableGridDidMoveColumns(const QVNotification& notification)
{
    // Here the grid is recognised by the notification's sender, as no grid is passed in.
    if (notification.sender == m_upper && m_delegate)
        m_delegate->condiOrderDidAdjustColumnWidthAndLocation();
}

bool QVCondiOrderListVC::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

bool QVCondiOrderListVC::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

bool QVCondiOrderListVC::tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*)
{
    // Nothing is put into the drag data; the answer merely allows the drag.
    return true;
}

int QVCondiOrderListVC::tableGridValidateDrop(QVTableGrid*, const QMimeData*, qint64, qint64)
{
    // The copy action is given for whatever is dragged and wherever it is held;
    // tableGridAcceptDrop then accepts without using it.
    return int(Qt::CopyAction);
}

bool QVCondiOrderListVC::tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64)
{
    // Dropped text changes no data.
    return true;
}

// ---------------------------------------------------------------- tips

void QVCondiOrderListVC::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    // The tip is placed at a screen position and would not move along with its cell.
    closeTipWindow();
}

void QVCondiOrderListVC::closeTipWindow()
{
    // Hidden and not deleted: popWindowWithRect uses the same window again.
    if (m_tip)
        m_tip->hide();
}

void QVCondiOrderListVC::popWindowWithRect(QVTableGrid* grid, const QRectF& rect, const QString& message)
{
    // Created on first use with a starting text, which is replaced straight away by the message.
    if (!m_tip)
        m_tip = new TipsWindow(QSizeF(20, 20), QVLocalizedString("启动或暂停"), true);
    m_tip->setTipText(message);
    const QFont font = condFont(11);
    // A message measuring more than 240 gets the fixed size: 245 plus 10 is 255, which is over
    // 250.
    if (TipsWindow::getHeightLineWithString(message, 18, font, false) + 10 > 250)
        m_tip->setTipViewSize(QSizeF(255, 32));
    const QPoint global = grid->mapToGlobal(rect.topLeft().toPoint());
    // The tip's top left corner goes 10 points below the marked square: a square with its top at
    // 300 on the screen and 16 high puts the tip at 326.
    m_tip->setFrameTopLeftPoint(QPoint(global.x(), global.y() + int(rect.height()) + 10));
    // The fast list's tip is kept above other windows. Changing a window flag hides a visible
    // window in Qt, so this has to come before showWindow.
    if (m_isFast)
        m_tip->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Starting a running timer begins its time anew, so the tip closes five seconds after the last
    // one was shown.
    m_tipCloser->start();
    m_tip->showWindow();
}
