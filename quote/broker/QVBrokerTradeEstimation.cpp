/*
 * Draws the brokers with the largest net buying and net selling of one security, as two compact
 * tables side by side or as two detailed ones stacked in a window of their own. A refresh stores
 * the security, empties both tables when its code changed and sends a request over the socket. The
 * answer comes back as a notification, is matched to the sender by its request id, turned into
 * rows and handed to both tables. Each table paints its own texts, but leaves the net volume
 * column to child cells that hold a number and a bar. In the detailed form a price feed also
 * redraws the title, price and change while the view is in use.
 */
#include "quote/broker/QVBrokerTradeEstimation.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/theme/QVHexColor.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "quote/model/BrokerMonitorStyles.h"
#include "quote/model/BrokerPanelRules.h"
#include "quote/model/SubStockPriceFeed.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

using namespace qv::BrokerEstimate;

namespace {

void setLabelColour(QLabel* l, const QColor& c)
{
    // Inside a scroll area's viewport the inherited background role is Base and a label would
    // draw in the Text colour: both roles take the colour.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    l->setPalette(p);
}

QLabel* estimateLabel(QWidget* parent, const char* name, int px)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setForegroundRole(QPalette::WindowText);
    QFont f = l->font();
    qv::setFontPixels(f, px);
    l->setFont(f);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Bar cell

QVBrokerTradeCell::QVBrokerTradeCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVBrokerTradeCell"));
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("progressView"));
    // A plain QWidget paints no background by itself. With auto fill on, the bar is drawn in the
    // Window role of its palette, which is why the table colours bars through QPalette::Window.
    m_bar->setAutoFillBackground(true);
    m_text = estimateLabel(this, "textField", 12);
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text->setAttribute(Qt::WA_TranslucentBackground);
}

// An unchanged type returns early, so the table can pass its type on every layout pass without
// laying the bar out again.
void QVBrokerTradeCell::setStyleType(int type)
{
    if (type == m_styleType)
        return;
    m_styleType = type;
    layoutBar();
}

// Clamps first and then lays out, so the bar cannot grow past the full length that barGeometry
// gives for the current cell size.
void QVBrokerTradeCell::setProgress(double progress)
{
    m_progress = clampProgress(progress);
    layoutBar();
}

void QVBrokerTradeCell::setText(const QString& text, const QString& colorName)
{
    m_text->setText(text);
    setLabelColour(m_text, qv::skinColor(colorName));
}

void QVBrokerTradeCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

// Recomputes text and bar from the current style, size and progress. Every setter that affects
// them and the resize handler end here, so calls may come in any order.
void QVBrokerTradeCell::layoutBar()
{
    const BarGeometry g = barGeometry(m_styleType, width(), height(), kTextHeight, kBarHeight);
    // The full length is kept before the width is scaled, so fullLength() reports the bar at
    // progress 1 and not its drawn width. With a full length of 80 and a progress of 0.25 the bar
    // becomes 20 wide.
    m_full = g.bar.width();
    m_text->setGeometry(g.text.toRect());
    QRectF bar = g.bar;
    bar.setWidth(m_progress * m_full);
    m_bar->setGeometry(bar.toRect());
    // Keeps the bar beneath its sibling label, so the number stays readable where the two overlap.
    m_bar->lower();
}

// ---------------------------------------------------------------------------------------------
// Table

QVBrokerTradeTable::QVBrokerTradeTable(int type, int direction, QWidget* parent)
    : QWidget(parent), m_type(type), m_direction(direction)
{
    setObjectName(direction == 0 ? QStringLiteral("buyTable") : QStringLiteral("sellTable"));
    m_title = estimateLabel(this, "lblTitle", type == 1 ? 14 : 12);
    m_title->setText(direction == 0 ? QVLocalizedString("十大净买入经纪商") : QVLocalizedString("十大净卖出经纪商"));
    m_btnTips = new QPushButton(this);
    m_btnTips->setObjectName(QStringLiteral("btnTips"));
    m_btnTips->setFlat(true);
    m_btnTips->setFocusPolicy(Qt::NoFocus);
    m_btnTips->setCursor(Qt::PointingHandCursor);
    m_btnTips->setFixedSize(20, 20);
    m_btnTips->setIconSize(QSize(16, 16));
    m_btnTips->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    // Of the two compact tables just the selling one, which the estimate places on the right,
    // shows the button. Detailed tables never show it.
    m_btnTips->setVisible(type == 0 && direction == 1);
    // moreBlock is looked up at the moment of the click, so the owner may assign it after
    // construction or leave it empty.
    connect(m_btnTips, &QPushButton::clicked, this, [this] {
        if (moreBlock)
            moreBlock();
    });
    // Recolours what does not look its colour up while painting: the title, the icon and the bars
    // of existing cells. It ends in layoutCells() because the number colours are set there. The
    // direct call below gives the first colours, when there are no rows yet.
    const auto colours = [this] {
        setLabelColour(m_title, qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        m_btnTips->setIcon(qv::skinImage(QStringLiteral("QVStock_more")));
        for (QVBrokerTradeCell* c : std::as_const(m_cells)) {
            QPalette p = c->progressView()->palette();
            p.setColor(QPalette::Window, qv::skinColor(m_direction == 0 ? QStringLiteral("kTheme_Deal_buyBg")
                                                                         : QStringLiteral("kTheme_Deal_sellBg")));
            c->progressView()->setPalette(p);
        }
        layoutCells();
    };
    qv::followTheme(this, colours);
    colours();
    reloadStyles();
    // The monitor styles are cached in m_styleArray and read while painting, so a change needs a
    // reload and a repaint but no new layout of the cells.
    QVNotificationCenter::defaultCenter().addObserver(this, BrokerMonitorStyles::kAlterSetKey,
                                                      [this](const QVNotification&) {
                                                          reloadStyles();
                                                          update();
                                                      });
}

void QVBrokerTradeTable::reloadStyles()
{
    m_styleArray = QVPreferenceManager::getPreferenceValueByKey(BrokerMonitorStyles::kStyleKey).toList();
}

// Only stores the two values, without a repaint. They take part in formatting the average price,
// so they have to be set before the rows of a new security are drawn; resetTables() does this
// before it clears the table.
void QVBrokerTradeTable::setStockTypes(qint64 stockType, qint64 marketType)
{
    m_stockType = stockType;
    m_marketType = marketType;
}

// Replaces all rows at once. layoutCells() brings the bar cells in line with the new rows, and
// update() repaints the texts that the table draws itself.
void QVBrokerTradeTable::setArrDatas(const QList<BrokerDealing>& list, qint64 maxVolume, const QVStockItem& stock)
{
    m_stock = stock;
    m_rows = rowsOf(list, maxVolume);
    layoutCells();
    update();
}

void QVBrokerTradeTable::cleanData()
{
    m_rows.clear();
    layoutCells();
    update();
}

// The single source of column widths for painting, tooltips and bar cells. Compact columns follow
// the table's width: at 300 the broker gets 85 and the volume 215, and below 85 the volume column
// shrinks to 0 instead of going negative.
QList<Column> QVBrokerTradeTable::columns() const
{
    if (m_type == 1)
        return detailColumns(m_direction);
    // Compact: the broker, then the net volume with its bar.
    const int rest = std::max(0, width() - 85);
    return {{QStringLiteral("ColID_Num"), QString(), 85}, {QStringLiteral("ColID_Agent"), QString(), rest}};
}

// The y of the first row: 24 under the title in the compact form, 44 in the detailed one, where
// the header row sits in between.
int QVBrokerTradeTable::tableTop() const
{
    return kTitleHeight + (m_type == 1 ? kHeaderHeight : 0);
}

// Adds up the widths of the columns to the left for x. Row 2 of a detailed table starts at 44 + 2
// * 16 = 76, of a compact one at 24 + 32 = 56. A column past the last gets width 0, so it contains
// no point and draws nothing. The row is not checked against the number of rows.
QRect QVBrokerTradeTable::columnRect(int column, int row) const
{
    const QList<Column> cols = columns();
    int x = 0;
    for (int i = 0; i < column && i < cols.size(); ++i)
        x += cols[i].width;
    const int w = column < cols.size() ? cols[column].width : 0;
    return QRect(x, tableTop() + row * kRowHeight, w, kRowHeight);
}

QVBrokerTradeCell* QVBrokerTradeTable::barCell(int row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells[row] : nullptr;
}

// Gives the base colour of the broker's name. paintEvent() may still replace it with the colour of
// a monitor style.
QString QVBrokerTradeTable::brokerColorName(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].brokerCode == QVPreferenceManager::houseBrokerNumber() ? QStringLiteral("kTheme_t_focus")
                                                                              : QStringLiteral("kTheme_t_main");
}

// The order of the texts must match columns(), because paintEvent() pairs them by index. The net
// volume is included although the bar cell shows it, so that the indexes stay aligned.
QStringList QVBrokerTradeTable::rowTexts(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const BrokerDealingSubObj& r = m_rows[row];
    if (m_type == 0)
        return {orDash(r.brokerName), fourFigures(r.netVolume)};
    // Rows count from 0 and the shown rank from 1, so row 0 reads "1".
    return {QString::number(row + 1),
            orDash(r.brokerName),
            fourFigures(r.netVolume),
            KLineCommon::floatPriceToString(qv::textDoubleValue(r.avgPrice), m_marketType, m_stockType,
                                            m_stock.securityCode()),
            fourFigures(r.volume),
            orDash(r.volumeRate),
            fourFigures(r.turnover),
            orDash(r.turnoverRate)};
}

Qt::Alignment QVBrokerTradeTable::headerAlignment(int column) const
{
    return column == 1 || column == 2 ? Qt::AlignLeft : Qt::AlignRight;
}

Qt::Alignment QVBrokerTradeTable::cellAlignment(int column) const
{
    if (m_type == 0)
        return column == 0 ? Qt::AlignLeft : Qt::AlignRight;
    if (column == 0)
        return Qt::AlignHCenter;
    return column == 1 || column == 2 ? Qt::AlignLeft : Qt::AlignRight;
}

// Tests the broker column of each row, which is column 1 after the rank in the detailed form and
// column 0 in the compact one. The full name is returned, which helps where the painted one was
// elided.
QString QVBrokerTradeTable::toolTipAt(const QPoint& point) const
{
    const int brokerColumn = m_type == 1 ? 1 : 0;
    for (int r = 0; r < m_rows.size(); ++r)
        if (columnRect(brokerColumn, r).contains(point))
            return m_rows[r].brokerName;
    return {};
}

bool QVBrokerTradeTable::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        // An empty tip covers both a point outside the broker column and a missing name. Hiding
        // explicitly takes away a tip still showing from another row.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // The event is consumed either way, so it does not go on to the default tooltip handling.
        return true;
    }
    return QWidget::event(event);
}

// Keeps one bar cell per row, with cell r belonging to row r. Existing cells are reused, surplus
// ones deleted and missing ones created: going from 10 rows to 7 deletes the last three, going
// back creates three. Colour, style, place, progress and text are set again on all of them, so a
// reused cell keeps nothing of its former row.
void QVBrokerTradeTable::layoutCells()
{
    while (m_cells.size() > m_rows.size())
        delete m_cells.takeLast();
    const QColor bar = qv::skinColor(m_direction == 0 ? QStringLiteral("kTheme_Deal_buyBg")
                                                       : QStringLiteral("kTheme_Deal_sellBg"));
    const int barColumn = m_type == 1 ? 2 : 1;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (r >= m_cells.size()) {
            auto* c = new QVBrokerTradeCell(this);
            m_cells << c;
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            c->show();
        }
        QVBrokerTradeCell* c = m_cells[r];
        QPalette p = c->progressView()->palette();
        p.setColor(QPalette::Window, bar);
        c->progressView()->setPalette(p);
        c->setStyleType(m_type);
        c->setGeometry(columnRect(barColumn, r));
        // This follows setGeometry() because it lays the bar out against the new cell width, even
        // while Qt holds back the resize event of a hidden widget.
        c->setProgress(m_rows[r].fProgress);
        c->setText(fourFigures(m_rows[r].netVolume),
                   m_type == 0 ? QStringLiteral("kTheme_t_data") : QStringLiteral("kTheme_t_main"));
    }
}

void QVBrokerTradeTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(10, 0, width() - 40, kTitleHeight);
    m_btnTips->move(width() - 24, 2);
    layoutCells();
}

void QVBrokerTradeTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(m_type == 1 ? QStringLiteral("kTheme_pop_bg") : QStringLiteral("kTheme_kmain_bg")));
    QFont f = font();
    qv::setFontPixels(f, 12);
    p.setFont(f);
    const QList<Column> cols = columns();
    if (m_type == 1) {
        p.setPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        for (int c = 0; c < cols.size(); ++c) {
            // Header titles borrow the x and width of the row cells below them, so the two cannot
            // drift apart. Row 0 starts at 44; moved up by 20 the header begins at 24, right under
            // the title.
            QRect r = columnRect(c, 0).translated(0, -kHeaderHeight);
            r.setHeight(kHeaderHeight);
            p.drawText(r.adjusted(4, 0, -4, 0), int(headerAlignment(c) | Qt::AlignVCenter),
                       QVLocalizedString(cols[c].titleKey));
        }
    }
    const int barColumn = m_type == 1 ? 2 : 1;
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    Q_UNUSED(language);
    for (int r = 0; r < m_rows.size(); ++r) {
        const QStringList texts = rowTexts(r);
        for (int c = 0; c < texts.size() && c < cols.size(); ++c) {
            // This column belongs to the QVBrokerTradeCell children; painting it here as well
            // would draw the number a second time beneath them.
            if (c == barColumn)
                continue;
            const bool broker = (m_type == 0 && c == 0) || (m_type == 1 && c == 1);
            QColor colour = qv::skinColor(broker ? brokerColorName(r) : QStringLiteral("kTheme_t_main"));
            const QRect cell = columnRect(c, r);
            if (broker) {
                // The broker column takes the user's monitor style of the broker's seat as well.
                const std::optional<qv::BrokerPanel::LabelStyle> st = qv::BrokerPanel::highlightFor(
                    m_styleArray, m_rows[r].brokerCode, m_rows[r].brokerName,
                    QVClientConfig::shareClientConfig().tradeBrokers().tradeBrokersVo(),
                    QVClientConfig::shareClientConfig().localizedType(), qv::BrokerPanel::Variant::SideBySide);
                // A style's own text colour wins over the house broker colour set above. A style
                // without one leaves that colour in place.
                if (st && st->textColor != BrokerMonitorStyles::kNoColor)
                    colour = qv::colorWithHexString(st->textColor);
            }
            p.setPen(colour);
            const QRect box = cell.adjusted(4, 0, -4, 0);
            // Measures with the painter's font, so a name too long for its column ends in an
            // ellipsis instead of running into the next column.
            p.drawText(box, int(cellAlignment(c) | Qt::AlignVCenter), p.fontMetrics().elidedText(texts[c], Qt::ElideRight, box.width()));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Estimate

QVBrokerTradeEstimation::QVBrokerTradeEstimation(int type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("QVBrokerTradeEstimation"));
    m_lblTitle = estimateLabel(this, "lblTitle", type == 1 ? 14 : 12);
    m_lblPrice = estimateLabel(this, "lblPrice", 14);
    m_lblZd = estimateLabel(this, "lblZd", 12);
    m_lblRiskTips = estimateLabel(this, "lblRiskTips", 11);
    m_lblRiskTips->setWordWrap(true);
    m_midBgView = new QWidget(this);
    m_midBgView->setObjectName(QStringLiteral("midBgView"));
    m_buyTable = new QVBrokerTradeTable(type, 0, m_midBgView);
    m_sellTable = new QVBrokerTradeTable(type, 1, m_midBgView);
    // Both tables forward to this widget's moreBlock, which is read at the click, so an owner sets
    // one callback here and need not know the tables.
    for (QVBrokerTradeTable* t : {m_buyTable, m_sellTable})
        t->moreBlock = [this] {
            if (moreBlock)
                moreBlock();
        };
    m_lblNoDatas = estimateLabel(this, "lblNoDatas", 12);
    m_lblNoDatas->setText(QVLocalizedString("暂无数据"));
    m_lblNoDatas->adjustSize();
    m_lblRiskTips->setText(QStringLiteral("%1 -- %2").arg(QVLocalizedString("风险提示：此为估算数据，仅供参考。更新时间"),
                                                        QVLocalizedString("单位(股)")));
    m_lblPrice->setVisible(type == 1);
    m_lblZd->setVisible(type == 1);
    // The price colours depend on the quote as well as on the theme, so they are refreshed through
    // drawPriceLine(). The first run happens before any security is set, where that method returns
    // at once.
    const auto colours = [this] {
        setLabelColour(m_lblTitle, qv::skinColor(QStringLiteral("kTheme_t_main")));
        setLabelColour(m_lblNoDatas, qv::skinColor(QStringLiteral("kTheme_t_main")));
        setLabelColour(m_lblRiskTips, qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        if (m_type == 1)
            drawPriceLine();
    };
    qv::followTheme(this, colours);
    colours();
    // Just the detailed form owns a price feed. In the compact form m_priceFeed stays null, and
    // quoteModel() returns null with it.
    if (type == 1) {
        m_priceFeed = new SubStockPriceFeed(this);
        m_priceFeed->setDrawBlock([this](const SubStockPriceFeed::PriceLine&) { drawPriceLine(); });
    }
}

QVBrokerTradeEstimation::~QVBrokerTradeEstimation()
{
    // Drops the observers registered with this object, whose callbacks capture this and must not
    // run after its destruction.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<QVStockModel> QVBrokerTradeEstimation::quoteModel() const
{
    return m_priceFeed ? m_priceFeed->stockEntity() : nullptr;
}

// A new security resets title and tables before the request goes out, so figures of the old one
// never stand under the new name. With no argument, or with the same code, just the request is
// repeated and the present rows stay until an answer replaces them. With neither an argument nor a
// stored security nothing happens.
void QVBrokerTradeEstimation::refreshWithStock(const std::optional<QVStockItem>& stock)
{
    if (!stock && !m_stockItem)
        return;
    if (stock && (!m_stockItem || stock->securityCode() != m_stockItem->securityCode())) {
        m_stockItem = QVStockItem::itemWithItem(*stock);
        resetTitle();
        resetTables();
    }
    sendRequest();
}

// Needs m_stockItem to be set. The compact form has a fixed title and returns before the feed is
// touched, since it has none.
void QVBrokerTradeEstimation::resetTitle()
{
    if (m_type == 0) {
        m_lblTitle->setText(QVLocalizedString("经纪商买入卖出估算数据"));
        return;
    }
    m_priceFeed->setStockItem(*m_stockItem);
    // The quote may be absent or incomplete at this point, so code and name each fall back to the
    // stored item on their own. drawPriceLine() replaces the title once the quote carries a name.
    const std::shared_ptr<QVStockModel> q = quoteModel();
    const QString code = q && !q->codeShowed().isEmpty() ? q->codeShowed() : m_stockItem->securityCode();
    const QString name = q && !q->name().isEmpty() ? q->name() : m_stockItem->identityName();
    m_lblTitle->setText(QStringLiteral("%1 %2").arg(code, name));
    drawPriceLine();
    m_priceFeed->reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

// Puts the view in the same state as an empty answer: no rows, the "no data" label visible and a
// count of 0, which the owner is told at once instead of after the request.
void QVBrokerTradeEstimation::resetTables()
{
    for (QVBrokerTradeTable* t : {m_buyTable, m_sellTable}) {
        t->setStockTypes(m_stockItem->stockType(), m_stockItem->marketType());
        t->cleanData();
    }
    m_lblNoDatas->show();
    m_count = 0;
    if (updatedDataFinished)
        updatedDataFinished(0);
}

void QVBrokerTradeEstimation::sendRequest()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    BrokerDealingTop10Request request;
    request.set_sharecode(m_stockItem->securityCode().toStdString());
    request.set_days(0);
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    request.set_datatype(m_stockItem->dataType().toStdString());
    // The observer is registered before the request is sent, so it is already in place when the
    // answer is posted.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { dataCallBack(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The request id is made from this object. applyAnswer() checks the returned id against the
    // same object, which lets several estimates listen to the same notification without taking
    // each other's answers.
    manager.getPbDataWithHost(manager.socket(), 1, 1, kRequest, &request, CommonTools::generalRequestID(this));
}

// Passes on an answer only if there is a response, its code is 0 and its payload unpacks to the
// expected message type. In any other case the view stays as it is and updatedDataFinished is not
// called.
void QVBrokerTradeEstimation::dataCallBack(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || response->responsecode() != 0)
        return;
    BrokerDealingTop10Response answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    applyAnswer(QString::fromStdString(response->requestid()), answer);
}

void QVBrokerTradeEstimation::applyAnswer(const QString& requestId, const BrokerDealingTop10Response& answer)
{
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || !m_stockItem)
        return;
    // One maximum is taken from the whole answer and given to both tables, rather than one per
    // table, so buying and selling volumes are measured on the same scale.
    const qint64 max = maxNetVolume(answer);
    m_buyTable->setArrDatas({answer.top10buy().begin(), answer.top10buy().end()}, max, *m_stockItem);
    m_sellTable->setArrDatas({answer.top10sell().begin(), answer.top10sell().end()}, max, *m_stockItem);
    m_lblRiskTips->setText(riskLine(QString::fromStdString(answer.lastupdatetime())));
    // The larger side counts: 10 buyers and 7 sellers give 10. The count is 0, and the "no data"
    // label visible, only when both lists are empty.
    m_count = int(std::max(answer.top10buy_size(), answer.top10sell_size()));
    m_lblNoDatas->setVisible(m_count == 0);
    // The new risk line may wrap to a different height, which moves the tables below it.
    layoutContents();
    if (updatedDataFinished)
        updatedDataFinished(m_count);
}

// Can be called at any time, from the feed, a theme change or a title reset. It returns without
// drawing in the compact form, before a security is set and while there is no quote.
void QVBrokerTradeEstimation::drawPriceLine()
{
    if (m_type != 1 || !m_stockItem)
        return;
    const std::shared_ptr<QVStockModel> q = quoteModel();
    if (!q)
        return;
    if (!q->name().isEmpty())
        m_lblTitle->setText(QStringLiteral("%1 %2").arg(q->codeShowed().isEmpty() ? m_stockItem->securityCode() : q->codeShowed(),
                                                        q->name()));
    const PriceLine line = priceLine(*q, m_stockItem->marketType(), m_stockItem->stockType(), m_stockItem->securityCode());
    m_lblPrice->setText(line.price);
    m_lblZd->setText(line.change);
    // An empty colour name from priceLine() is drawn in light grey rather than looked up in the
    // theme.
    const QColor c = line.colorName.isEmpty() ? QColor(Qt::lightGray) : qv::skinColor(line.colorName);
    setLabelColour(m_lblPrice, c);
    setLabelColour(m_lblZd, c);
    // Both labels take their new text size before layoutContents(), which places the change label
    // by the right edge of the price label.
    m_lblPrice->adjustSize();
    m_lblZd->adjustSize();
    layoutContents();
}

// Starts the feed and listens to market changes while the detailed view is shown; hideEvent()
// undoes both.
void QVBrokerTradeEstimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_type != 1 || !m_priceFeed)
        return;
    m_priceFeed->viewWillAppear();
    // A change of the market's open type that concerns the security fetches the figures again.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (!m_stockItem)
                return;
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_stockItem->marketType()),
                                                                              int(m_stockItem->stockType()), openType))
                return;
            // The automatic refresh is limited to users who can read Lv2 and to grey market
            // securities. Passing no security repeats the request without clearing the tables.
            if (UserModel::currentUser().canReadLv2() || KLineCommon::isGreyMarketStock(m_stockItem->securityCode()))
                refreshWithStock(std::nullopt);
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
}

void QVBrokerTradeEstimation::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_type == 1 && m_priceFeed) {
        // Removed by name, so the observer for the request's answers stays and an answer that
        // arrives while the view is hidden is still applied.
        QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
        m_priceFeed->viewWillDisappear();
        if (const auto& ordered = m_priceFeed->orderedItem())
            m_priceFeed->reqUnorderStock(ordered->securityCode(), ordered->dataType());
    }
}

// Places everything from top to bottom: the title line, the risk line, then the tables in what is
// left. In the detailed form at height 470 with a risk line of 18, the tables start at 36 + 18 + 2
// = 56 and share 414, so each gets 207.
void QVBrokerTradeEstimation::layoutContents()
{
    const int w = width(), h = height();
    const int titleH = m_type == 1 ? 36 : 28;
    m_lblTitle->adjustSize();
    m_lblTitle->move(10, (titleH - m_lblTitle->height()) / 2);
    if (m_type == 1) {
        m_lblPrice->move(m_lblTitle->geometry().right() + 12, (titleH - m_lblPrice->height()) / 2);
        m_lblZd->move(m_lblPrice->geometry().right() + 8, (titleH - m_lblZd->height()) / 2);
    }
    // The risk line wraps where the panel is too narrow for it: the unit at its end stays readable.
    const int riskW = std::max(0, w - 20);
    const int riskH = std::max(18, m_lblRiskTips->heightForWidth(riskW));
    m_lblRiskTips->setGeometry(10, titleH, riskW, riskH);
    const int top = titleH + riskH + 2;
    m_midBgView->setGeometry(0, top, w, std::max(0, h - top));
    const int mw = m_midBgView->width(), mh = m_midBgView->height();
    if (m_type == 1) {
        m_buyTable->setGeometry(0, 0, mw, mh / 2);
        // The second table takes the remainder instead of another half, so an odd size leaves no
        // gap: 415 splits into 207 and 208. The compact form does the same with the width.
        m_sellTable->setGeometry(0, mh / 2, mw, mh - mh / 2);
        // The tables are children of m_midBgView while the label belongs to this widget, so the
        // rectangle is moved into this widget's coordinates first. The label then sits in the
        // middle of the upper table, not on the border between the two.
        const QRect buy = m_buyTable->geometry().translated(m_midBgView->pos());
        m_lblNoDatas->move(int(m_midBgView->x() + (mw - m_lblNoDatas->width()) / 2),
                           int(buy.center().y() - m_lblNoDatas->height() / 2));
    } else {
        m_buyTable->setGeometry(0, 0, mw / 2, mh);
        m_sellTable->setGeometry(mw / 2, 0, mw - mw / 2, mh);
        m_lblNoDatas->move(int(m_midBgView->x() + (mw - m_lblNoDatas->width()) / 2),
                           int((h - m_lblNoDatas->height()) / 2));
    }
    m_lblNoDatas->raise();
}

void QVBrokerTradeEstimation::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContents();
}

void QVBrokerTradeEstimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(m_type == 1 ? QStringLiteral("kTheme_pop_bg") : QStringLiteral("kTheme_kmain_bg")));
}

// ---------------------------------------------------------------------------------------------
// Window

QVBrokerTradeEstimationWC::QVBrokerTradeEstimationWC(QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QVBrokerTradeEstimationWC"));
    // Closing only hides the window. It can be shown again with its security and rows, and the
    // hide and show events of the estimate stop and restart its price feed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QVLocalizedString("十大净买卖经纪商"));
    m_info = new QVBrokerTradeEstimation(1, this);
    resize(736, 470);
    qv::followTheme(this);
}

void QVBrokerTradeEstimationWC::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    // At the initial width of 736 the estimate gets 696, from x = 20. Below a width of 40 it gets
    // 0 instead of a negative value.
    m_info->setGeometry(20, 0, std::max(0, width() - 40), height());
}

void QVBrokerTradeEstimationWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Fills the side margins in the same theme colour that the detailed estimate uses for its own
    // background, so the inset shows no edge.
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}
