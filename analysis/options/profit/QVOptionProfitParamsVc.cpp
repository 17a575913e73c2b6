/*
 * Turns the computed figures of a position into text on labels, in one of two layouts that the
 * source number fixes at construction. configWithProfitStock has the model class compute a record,
 * and setModel stores it and refreshes the layout in use; the refresh reads everything from the
 * stored record. Table cells are told apart by an identifier that also selects their title, value
 * and colours, while tiles are held in members of their own. The tile pointers stay null in the
 * table layout and the cell list stays empty in the tile layout, so code shared by both must check
 * which one it serves.
 */
#include "analysis/options/profit/QVOptionProfitParamsVc.h"

#include "ui/controls/QVReadableTextColor.h"
#include "analysis/model/options/QVOptionProfitParamsModel.h"
#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "analysis/options/combination/QVWholeColumnsInView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Works on a copy of the application font, so resizing it here leaves the application's own font
// as it was.
QFont paramsFont(double pointSize)
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, pointSize);
    return font;
}

// Rounded up because label widths are whole numbers: a title measured at 47.2 gets 48, where 47
// would cut it short. The 12 and 15 match the tile title's font size and label height and have to
// change together with them.
int titleWidth(const QString& title)
{
    return int(std::ceil(qv::CountString::widthWithTextFontSizeMaxHeight(title, 12, 15)));
}

struct Column {
    const char* identifier;
    int width;
};

// The order here is the order on screen, and the widths add up to a table 1128 wide. Each
// identifier also needs a branch in _getTitleWithColID and _getValueWithID; without one its column
// shows an empty title and "--".
const Column kColumns[] = {
    {QVOptionProfitParamsVc::kColID_ProfitProb, 130}, {QVOptionProfitParamsVc::kColID_ExpectedProfit, 130},
    {QVOptionProfitParamsVc::kColID_MaxProfit, 106},  {QVOptionProfitParamsVc::kColID_MaxLoss, 106},
    {QVOptionProfitParamsVc::kColID_ProfitBEP, 180},  {QVOptionProfitParamsVc::kColID_StockPrice, 106},
    {"delta", 90},                                     {"gamma", 100},
    {"vega", 90},                                      {"theta", 90},
};

// A figure as shown: "--" for an empty one.
QString shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

} // namespace

// ---- tile

QVOptionProfitItemView::QVOptionProfitItemView(QWidget* parent) : QWidget(parent)
{
    m_gridColor = qv::skinColor(QStringLiteral("kTheme_l_grid"));
    m_mainColor = qv::skinColor(QStringLiteral("kTheme_t_main"));
    // The secondary text colour stands at the large-text contrast on the page's ground at least
    // (the white skin's grey sits right at the line on its pale ground).
    m_secondaryColor = qv::readableShade(qv::skinColor(QStringLiteral("kTheme_t_secondary")),
                                         qv::skinColor(QStringLiteral("kTheme_kmain_bg")), 3.2);
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(paramsFont(12));
    m_titleLabel->setTextColor(m_secondaryColor);
    m_titleLabel->setLineBreakMode(Qt::ElideRight);
    m_descLabel = new QVLabel(this);
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    m_descLabel->setFont(paramsFont(12));
    m_descLabel->setTextColor(m_mainColor);
    m_descLabel->setLineBreakMode(Qt::ElideRight);
}

QVOptionProfitItemView* QVOptionProfitItemView::itemView(QWidget* parent)
{
    return new QVOptionProfitItemView(parent);
}

// The width is an upper limit, not a promise: layoutLabels gives the title less when the figure
// needs the room. A negative width counts as 0.
void QVOptionProfitItemView::setTitleConsW(int width)
{
    m_titleConsW = std::max(0, width);
    layoutLabels();
}

void QVOptionProfitItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
}

// The figure's width decides how much the title may take, so a new text needs a new layout even at
// an unchanged tile size.
void QVOptionProfitItemView::setDescText(const QString& text)
{
    m_descLabel->setText(text);
    layoutLabels();
}

// Example for a tile 200 wide and 25 high: y is 5 and the room is 200 - 16 - 6 = 178. A figure
// measuring 60 claims 62, so a title that wants 130 gets 116; the figure then starts at 130 and is
// 62 wide, ending 8 before the right edge.
void QVOptionProfitItemView::layoutLabels()
{
    const int labelHeight = 15;
    const int y = (height() - labelHeight) / 2;
    // The figure keeps the room it needs; a title too long for the rest is cut short, not the
    // figure (a long translated title would otherwise push the value out of the tile).
    const int room = std::max(0, width() - 2 * kTitleLeft - kTitleGap);
    // An empty figure claims nothing, which leaves the whole room to the title.
    const int valueWidth = m_descLabel->text().isEmpty()
        ? 0
        : m_descLabel->fontMetrics().horizontalAdvance(m_descLabel->text()) + 2;
    // Inside this method the name hides the free function titleWidth. When the figure alone
    // exceeds the room the title shrinks to 0, and the figure is then elided itself.
    const int titleWidth = std::min(m_titleConsW, std::max(0, room - valueWidth));
    m_titleLabel->setGeometry(kTitleLeft, y, titleWidth, labelHeight);
    const int descLeft = kTitleLeft + titleWidth + kTitleGap;
    m_descLabel->setGeometry(descLeft, y, std::max(0, width() - descLeft - kTitleLeft), labelHeight);
}

void QVOptionProfitItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double W = width(), H = height();
    // The border lies on the frame's edges; half of each line falls inside the tile.
    qv::drawLine(painter, QPointF(0, 0), QPointF(W, 0), m_gridColor, 1, false);
    qv::drawLine(painter, QPointF(W, 0), QPointF(W, H), m_gridColor, 1, false);
    qv::drawLine(painter, QPointF(W, H), QPointF(0, H), m_gridColor, 1, false);
    qv::drawLine(painter, QPointF(0, H), QPointF(0, 0), m_gridColor, 1, false);
}

// ---- cell

QVOptProfitParamsCellView::QVOptProfitParamsCellView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kIdentifier));
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(paramsFont(kTitlePointSize));
    m_titleLabel->setLineBreakMode(Qt::ElideRight);
    m_valueLabel = new QVLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    m_valueLabel->setFont(paramsFont(14));
    m_valueLabel->setLineBreakMode(Qt::ElideRight);
}

// The text goes in first, since fitTitle measures what the label holds.
void QVOptProfitParamsCellView::setTitleText(const QString& text)
{
    m_titleLabel->setText(text);
    fitTitle();
}

// Starts again from the full size on each call, so a title that was shrunk grows back once the
// column is wider or the text shorter. Before the cell has a width the room is 0 and a non-empty
// title drops to the smallest size; the next resize corrects that.
void QVOptProfitParamsCellView::fitTitle()
{
    // A title wider than its fixed column (a long translation) is set smaller, down to a floor,
    // and only then cut short.
    const int room = std::max(0, width() - kTextLeft);
    double size = kTitlePointSize;
    QFont font = paramsFont(size);
    // Steps from 12 down to 8 by halves, at most eight times. In a column 106 wide the title has
    // 96 to fit into.
    while (size > kMinTitlePointSize && QFontMetrics(font).horizontalAdvance(m_titleLabel->text()) > room) {
        size -= 0.5;
        font = paramsFont(size);
    }
    m_titleLabel->setFont(font);
}

void QVOptProfitParamsCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The title covers heights 10 to 26 and the value 30 to 50, which fits the row height of 58.
    // The title is fitted again at the end because its room depends on the width.
    const int w = std::max(0, width() - kTextLeft);
    m_titleLabel->setGeometry(kTextLeft, 10, w, 16);
    m_valueLabel->setGeometry(kTextLeft, 30, w, 20);
    fitTitle();
}

// ---- controller

QVOptionProfitParamsVc* QVOptionProfitParamsVc::profitParamsVcWithSource(quint64 source, QWidget* parent)
{
    return new QVOptionProfitParamsVc(parent, source);
}

QVOptionProfitParamsVc::QVOptionProfitParamsVc(QWidget* parent, quint64 source) : QWidget(parent), m_source(source)
{
    m_isExpiry = true;
    // Read once: an existing controller keeps the colours of the skin it was made in.
    m_bgColor = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    m_secondaryColor = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    m_mainColor = qv::skinColor(QStringLiteral("kTheme_t_main"));
    m_riseColor = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    m_fallColor = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    m_scrollView = new QVScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    // The colours and the scroll view have to be ready by now: setupTable uses the background
    // colour, fills the cells with the text colours and puts its table into the scroll view, which
    // setupTiles hides.
    if (m_source == kTableSource)
        setupTable();
    else
        setupTiles();
}

QVOptionProfitParamsVc::~QVOptionProfitParamsVc() = default;

// titleKey is left empty because titles depend on the mode and come from _getTitleWithColID;
// setupTable reads only the identifier and the width.
QList<QVariantMap> QVOptionProfitParamsVc::columnRecords()
{
    QList<QVariantMap> records;
    for (const Column& c : kColumns)
        records.append(QVariantMap{{QStringLiteral("identifier"), QString::fromLatin1(c.identifier)},
                                   {QStringLiteral("titleKey"), QString()},
                                   {QStringLiteral("aligmentKey"), 0},
                                   {QStringLiteral("currentWidth"), c.width}});
    return records;
}

void QVOptionProfitParamsVc::setupTable()
{
    auto* table = new QVBaseView;
    table->setBackgroundColor(m_bgColor);
    m_tableView = table;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // Fixed columns side by side, one row high.
    int x = 0;
    for (const QVariantMap& record : columnRecords()) {
        auto* cell = new QVOptProfitParamsCellView(m_tableView);
        // The property is the cell's only link to its column: reloadTable and cellForColumn both
        // look it up.
        cell->setProperty("identifier", record.value(QStringLiteral("identifier")));
        const int w = record.value(QStringLiteral("currentWidth")).toInt();
        cell->setGeometry(x, 0, w, kRowHeight);
        x += w;
        m_cells.append(cell);
    }
    // x has run through 0, 130, 260, 366 and so on, and now holds the sum of the widths, so the
    // table is exactly as wide as its columns.
    m_tableView->resize(x, kRowHeight);
    m_scrollView->setDocumentView(m_tableView);
    // Wider than a small screen leaves it: a figure at the edge of the sideways scroll shows once
    // its column is wholly in view.
    m_wholeColumns = new QVWholeColumnsInView(m_scrollView, m_tableView);
    // No record is stored yet, so this shows the titles with "--" below each.
    reloadTable();
}

void QVOptionProfitParamsVc::setupTiles()
{
    m_scrollView->hide();
    m_probView = QVOptionProfitItemView::itemView(this);
    m_profitView = QVOptionProfitItemView::itemView(this);
    m_maxProfitView = QVOptionProfitItemView::itemView(this);
    m_maxLossView = QVOptionProfitItemView::itemView(this);
    m_wantProView = QVOptionProfitItemView::itemView(this);
    m_sixthView = QVOptionProfitItemView::itemView(this);
    // These two titles carry no mode, so they are set once here and configTitles leaves them
    // alone.
    const QString maxProfit = QVLocalizedString("最大收益");
    const QString maxLoss = QVLocalizedString("最大亏损");
    m_maxProfitView->titleLabel()->setText(maxProfit);
    m_maxProfitView->setTitleConsW(titleWidth(maxProfit));
    m_maxLossView->titleLabel()->setText(maxLoss);
    m_maxLossView->setTitleConsW(titleWidth(maxLoss));
    layoutTiles();
    configTitles();
    setModel(std::nullopt);
}

void QVOptionProfitParamsVc::layoutTiles()
{
    // The six tiles are created together, so one null pointer stands for the table layout, where
    // resizing also leads here.
    if (!m_probView)
        return;
    // At a width of 400 each tile is 200 wide and the right column starts at 199, ending at 399.
    // The rows start at 0, 24 and 48, so the last one ends at 73, which is kTileBlockHeight.
    const int w = width() / 2;
    const int right = w - 1; // neighbouring borders overlap by one point
    const int h = kTileHeight;
    m_probView->setGeometry(0, 0, w, h);
    m_profitView->setGeometry(right, 0, w, h);
    m_maxProfitView->setGeometry(0, h - 1, w, h);
    m_maxLossView->setGeometry(right, h - 1, w, h);
    m_wantProView->setGeometry(0, 2 * (h - 1), w, h);
    m_sixthView->setGeometry(right, 2 * (h - 1), w, h);
}

void QVOptionProfitParamsVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize)
        m_currentSize = size();
    m_scrollView->setGeometry(rect());
    layoutTiles();
}

void QVOptionProfitParamsVc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
}

void QVOptionProfitParamsVc::configWithProfitStock(const QVOptionsModelPtr& stock,
                                                   const QList<QVOptsProfitStockModelPtr>& options,
                                                   const QVOptionsProfitParam& param, bool isExpiry)
{
    const QVOptionProfitParamsModel::Result result =
        QVOptionProfitParamsModel::configWithProfitStock(stock.get(), options, param, isExpiry, qint64(m_source));
    // Without a flag in the result the earlier mode stays. The flag has to be set before setModel,
    // which rebuilds the table titles from it.
    if (result.expiryFlag)
        m_isExpiry = *result.expiryFlag;
    setModel(result.detail);
}

void QVOptionProfitParamsVc::setModel(const std::optional<QVOptionProfitDetailModel>& model)
{
    m_model = model;
    // The table has no tiles, so the code below must not be reached in that layout.
    if (m_source == kTableSource) {
        reloadTable();
        return;
    }
    // Reads one text member of the record, chosen by member pointer; a missing record and an empty
    // text both come out as "--".
    const auto field = [this](QString QVOptionProfitDetailModel::*member) {
        return shown(m_model ? (*m_model).*member : QString());
    };
    m_probView->setDescText(field(&QVOptionProfitDetailModel::probStr));
    // This tile is the one configTitles heads as break-even; profitStr arrives as finished text.
    m_profitView->setDescText(field(&QVOptionProfitDetailModel::profitStr));
    m_maxProfitView->setDescText(field(&QVOptionProfitDetailModel::maxProfitStr));
    m_maxLossView->setDescText(field(&QVOptionProfitDetailModel::maxLossStr));
    m_wantProView->setDescText(field(&QVOptionProfitDetailModel::expectedProfitStr));
    // Comes after the record is stored, because the titles' suffix is read from it.
    configTitles();
}

// Leaves m_isExpiry as it was, so table titles keep the last mode, while the tiles' titles fall
// back to the intraday suffix.
void QVOptionProfitParamsVc::cleanData()
{
    setModel(std::nullopt);
}

int QVOptionProfitParamsVc::numberOfRows() const
{
    return m_source == kTableSource ? 1 : 0;
}

QVOptProfitParamsCellView* QVOptionProfitParamsVc::cellForColumn(const QString& identifier) const
{
    for (QVOptProfitParamsCellView* cell : m_cells)
        if (cell->property("identifier").toString() == identifier)
            return cell;
    return nullptr;
}

// Sets colours, title and value of each cell anew, so it can be called at any time. The title goes
// through setTitleText rather than straight to the label, so that it is fitted to the column again
// when the mode changes its text.
void QVOptionProfitParamsVc::reloadTable()
{
    for (QVOptProfitParamsCellView* cell : m_cells) {
        const QString id = cell->property("identifier").toString();
        QColor title = m_secondaryColor, value = m_mainColor;
        if (id == QLatin1String(kColID_ProfitProb) || id == QLatin1String(kColID_MaxProfit))
            title = value = m_riseColor;
        else if (id == QLatin1String(kColID_MaxLoss))
            title = value = m_fallColor;
        cell->titleLabel()->setTextColor(title);
        cell->valueLabel()->setTextColor(value);
        cell->setTitleText(_getTitleWithColID(id));
        cell->valueLabel()->setText(shown(_getValueWithID(id)));
    }
}

QString QVOptionProfitParamsVc::_getTitleWithColID(const QString& identifier) const
{
    // QT_TRID_NOOP only marks a literal for the translation tools and hands it back unchanged; the
    // lookup happens here, at run time.
    const auto pick = [this](const char* expiry, const char* intraday) {
        return QVLocalizedString(m_isExpiry ? expiry : intraday);
    };
    if (identifier == QLatin1String(kColID_ProfitProb))
        return pick(QT_TRID_NOOP("到期盈利概率"), QT_TRID_NOOP("盘中盈利概率"));
    if (identifier == QLatin1String(kColID_ExpectedProfit))
        return pick(QT_TRID_NOOP("到期期望收益"), QT_TRID_NOOP("盘中期望收益"));
    if (identifier == QLatin1String(kColID_MaxProfit))
        return QVLocalizedString("最大收益");
    if (identifier == QLatin1String(kColID_MaxLoss))
        return QVLocalizedString("最大亏损");
    if (identifier == QLatin1String(kColID_ProfitBEP))
        return pick(QT_TRID_NOOP("到期盈亏平衡"), QT_TRID_NOOP("盘中盈亏平衡"));
    if (identifier == QLatin1String(kColID_StockPrice))
        return QVLocalizedString("正股价格");
    if (identifier == QLatin1String("delta"))
        return QStringLiteral("Delta");
    if (identifier == QLatin1String("gamma"))
        return QStringLiteral("Gamma");
    if (identifier == QLatin1String("vega"))
        return QStringLiteral("Vega");
    if (identifier == QLatin1String("theta"))
        return QStringLiteral("Theta");
    return {};
}

// An empty result covers a missing record, an unknown column and an unsuitable number of
// break-even prices alike; reloadTable turns it into "--".
QString QVOptionProfitParamsVc::_getValueWithID(const QString& identifier) const
{
    if (!m_model)
        return {};
    const QVOptionProfitDetailModel& m = *m_model;
    if (identifier == QLatin1String(kColID_ProfitProb))
        return m.probStr;
    if (identifier == QLatin1String(kColID_ExpectedProfit))
        return m.expectedProfitStr;
    if (identifier == QLatin1String(kColID_MaxProfit))
        return m.maxProfitStr;
    if (identifier == QLatin1String(kColID_MaxLoss))
        return m.maxLossStr;
    if (identifier == QLatin1String(kColID_ProfitBEP)) {
        // More than five prices do not fit the column.
        if (m.bepArr.isEmpty() || m.bepArr.size() > 5)
            return {};
        // Prices are joined by slashes with two decimals: 95 and 105.5 give "95.00/105.50". The
        // first is written on its own so that no slash leads the text; the check above ensures it
        // exists.
        QString text = QString::asprintf("%.2f", m.bepArr.first());
        for (qsizetype i = 1; i < m.bepArr.size(); ++i)
            text += QString::asprintf("/%.2f", m.bepArr[i]);
        return text;
    }
    if (identifier == QLatin1String(kColID_StockPrice))
        return m.lastPrice;
    if (identifier == QLatin1String("delta"))
        return m.delta;
    if (identifier == QLatin1String("gamma"))
        return m.gamma;
    if (identifier == QLatin1String("vega"))
        return m.vega;
    if (identifier == QLatin1String("theta"))
        return m.theta;
    return {};
}

void QVOptionProfitParamsVc::configTitles()
{
    if (!m_probView)
        return;
    // The mode comes from the record itself, not from m_isExpiry, and no record counts as
    // intraday. With an expiry record the first tile reads "盈利概率(到期)" before translation.
    const QString suffix = m_model && m_model->isShowDueData ? QVLocalizedString("到期") : QVLocalizedString("盘中");
    const auto retitle = [&suffix](QVOptionProfitItemView* tile, const char* key) {
        const QString title = QVLocalizedString(key) + QStringLiteral("(%1)").arg(suffix);
        tile->titleLabel()->setText(title);
        // The suffix and the translation change the title's length, so its width is measured
        // again; this call also lays the tile out anew.
        tile->setTitleConsW(titleWidth(title));
    };
    retitle(m_probView, QT_TRID_NOOP("盈利概率"));
    retitle(m_profitView, QT_TRID_NOOP("盈亏平衡"));
    retitle(m_wantProView, QT_TRID_NOOP("期望收益"));
}
