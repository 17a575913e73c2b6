/*
 * Asks for the boards a security belongs to and paints them as a scrolling table of four columns,
 * without child widgets. A request leaves with the security code in its id, the callback accepts
 * only the answer that matches the current security, and m_boards then feeds painting, hit testing
 * and jumps. Hover, selection and jumps all use row indexes into m_boards, so they are checked
 * against its size before use. Scrolling and painting share one offset, m_scrollY, which
 * setScrollY() keeps within range. A double click turns a row into a market menu target and opens
 * it.
 */
#include "quote/related/QVSpecifiedSectionVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "quote/related/RelatedPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QColor sectionSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Column widths as shares of the view: name, change, stock count, kind (see columnWidths).
constexpr double kSectionShares[] = {0.40, 0.22, 0.22, 0.16};

} // namespace

QVSpecifiedSectionVC::QVSpecifiedSectionVC(bool skinColors, QWidget* parent) : QWidget(parent), m_skinColor(skinColors)
{
    setObjectName(QStringLiteral("QVSpecifiedSectionVC"));
    // The rise and fall colours follow the theme in both looks; the other colours depend on
    // skinColors.
    m_asColor = sectionSkin("kTheme_main_rise");
    m_desColor = sectionSkin("kTheme_main_fall");
    if (skinColors) {
        m_titleColor = sectionSkin("kTheme_t_main");
        m_oddColor = sectionSkin("kTheme_grid_item");
        m_eventColor = sectionSkin("kTheme_grid_item_ex");
        m_selColor = sectionSkin("kTheme_grid_selected");
        m_hoverColor = sectionSkin("kTheme_grid_over");
        m_bgColor = sectionSkin("kTheme_kmain_bg");
        m_headerColor = sectionSkin("kTheme_kmain_bg2");
    } else {
        // The router's window keeps the light look whatever the theme.
        m_titleColor = Qt::black;
        m_oddColor = Qt::white;
        m_eventColor = Qt::white;
        m_selColor = QColor(QStringLiteral("#D9E9FC"));
        m_hoverColor = Qt::white;
        m_bgColor = Qt::white;
        m_headerColor = QColor(QStringLiteral("#F2F2F2"));
    }
    setAutoFillBackground(false);
    // Without tracking, move events arrive only while a button is held, and the hover row would
    // not follow the pointer.
    setMouseTracking(true);
}

QVSpecifiedSectionVC::~QVSpecifiedSectionVC()
{
    // The observer registered with each request captures this, so it must be gone before the
    // object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVSpecifiedSectionVC* QVSpecifiedSectionVC::specSectionVC(bool skinColors, QWidget* parent)
{
    return new QVSpecifiedSectionVC(skinColors, parent);
}

void QVSpecifiedSectionVC::clearDataAction()
{
    m_boards.clear();
    m_hoverRow = -1;
    m_scrollY = 0;
    update();
}

void QVSpecifiedSectionVC::requestSpecifiedSectionWithItem(const QVStockItem& stock)
{
    const bool same = m_stockItem && m_stockItem->securityCode() == stock.securityCode();
    // Boards on hand or an answer under way make a repeat call for the same security do nothing.
    // An empty list with nothing pending asks again, which is how a failed request gets retried.
    if (same && (!m_boards.isEmpty() || m_pending))
        return;
    // Another security goes ahead even while a request is pending; the old answer is later turned
    // away by its id.
    if (!same) {
        m_selectedRow = -1;
        m_stockItem = QVStockItem::itemWithItem(stock);
        clearDataAction();
        // A window made to hold the list (the dialog router's) names the security; a list placed
        // in a page leaves the title of the page's window (the main window) alone.
        if (QWidget* w = window(); w && w != this && w == parentWidget())
            w->setWindowTitle(QStringLiteral("%1(%2 %3)").arg(QVLocalizedString("所属板块"), stock.securityCode(), stock.name()));
    }
    // The old rows are already cleared here, so a security without a code leaves an empty table
    // and sends nothing.
    if (stock.securityCode().isEmpty())
        return;
    m_boards.clear();
    HqPublicQueryBelongBlockRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    request.set_infotype("1");
    request.set_offset("0");
    request.set_limit("100");
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // The observer is in place before the request is sent, so the answer cannot come before there
    // is someone to receive it.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbBelongBlockCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType));
    ++m_requests;
    m_pending = true;
    // The code after "__" ties the answer to its security: for code 00700 the id ends in
    // "__00700", and the callback compares that part. The generated front part must not contain
    // "__" itself, or the comparison would fail.
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqPublicQueryBelongBlockRequestMsgType,
                                                      &request,
                                                      CommonTools::generalRequestID(this) + QStringLiteral("__")
                                                          + stock.securityCode());
}

void QVSpecifiedSectionVC::pbBelongBlockCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockItem)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    // This check stands before m_pending is cleared, so a late answer for an earlier security
    // neither fills the table nor ends the wait for the current one.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this)
        || requestId.section(QStringLiteral("__"), 1) != m_stockItem->securityCode())
        return;
    // Cleared before the response code and payload are looked at, so a failed answer does not
    // block the next request.
    m_pending = false;
    if (response->responsecode() != 0)
        return;
    HqBelongBlockBySecurityCodesResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    m_boards.clear();
    for (const auto& vo : answer.data())
        m_boards << Board{QString::fromStdString(vo.industrycode()), QString::fromStdString(vo.industryname()),
                          QString::fromStdString(vo.rise()), QString::fromStdString(vo.type()),
                          QString::fromStdString(vo.total())};
    // The new list may be shorter than the old one, so the offset is clamped again. setScrollY()
    // repaints only when the offset moves, hence the separate update().
    setScrollY(m_scrollY);
    update();
    if (m_boardsBlock)
        m_boardsBlock(*m_stockItem, m_boards);
}

// ---------------------------------------------------------------- cells

const QStringList& QVSpecifiedSectionVC::columnIds()
{
    // The order is shared with kSectionShares, columnTitle(), columnWidths() and the alignments in
    // paintEvent(); a column moved here must move in all of them.
    static const QStringList ids{QStringLiteral("sectionName"), QStringLiteral("zf"), QStringLiteral("stockCount"),
                                 QStringLiteral("type")};
    return ids;
}

QString QVSpecifiedSectionVC::cellText(const QString& column, int row, QColor* colour) const
{
    // Set ahead of the range check, so the caller gets a usable colour even for a row that does
    // not exist.
    if (colour)
        *colour = m_titleColor;
    if (row < 0 || row >= m_boards.size())
        return QString();
    const Board& b = m_boards.at(row);
    if (column == QLatin1String("sectionName"))
        return b.name.isEmpty() ? QStringLiteral("--") : b.name;
    if (column == QLatin1String("zf")) {
        // The value is already a percentage and is not scaled: 3.456 gives "+3.46%" in the rise
        // colour and -1.2 gives "-1.20%" in the fall colour. An empty or zero value shows "--" in
        // the title colour.
        const double c = b.rise.isEmpty() ? 0 : qv::textDoubleValue(b.rise);
        if (c == 0)
            return QStringLiteral("--");
        if (colour)
            *colour = c > 0 ? m_asColor : m_desColor;
        return (c > 0 ? QStringLiteral("+") : QString()) + QString::number(c, 'f', 2) + QLatin1Char('%');
    }
    if (column == QLatin1String("stockCount"))
        return b.total.isEmpty() ? QStringLiteral("--") : b.total;
    if (column == QLatin1String("type")) {
        if (b.type == u"1")
            return QVLocalizedString("行业");
        if (b.type == u"2")
            return QVLocalizedString("概念");
        if (b.type == u"3")
            return QVLocalizedString("指数");
        return QStringLiteral("--");
    }
    return QString();
}

QColor QVSpecifiedSectionVC::rowBackground(int row) const
{
    // Selection wins over hover, and hover over the stripes. Rows count from 0, so the first one
    // takes m_eventColor and the second m_oddColor.
    if (row == m_selectedRow && row >= 0 && row < m_boards.size())
        return m_selColor;
    if (row == m_hoverRow && row >= 0 && row < m_boards.size())
        return m_hoverColor;
    return row % 2 ? m_oddColor : m_eventColor;
}

QString QVSpecifiedSectionVC::columnTitle(int column)
{
    static const char* titles[] = {QT_TRID_NOOP("板块名称"), QT_TRID_NOOP("涨幅"), QT_TRID_NOOP("股票数量"), QT_TRID_NOOP("类型")};
    return column >= 0 && column < 4 ? QVLocalizedString(titles[column]) : QString();
}

QList<double> QVSpecifiedSectionVC::columnWidths() const
{
    const double w = width();
    const QFontMetricsF fm(qv::related::fontOfSize(12));
    // Texts stand in their columns less 6 points at each side.
    const auto wanted = [&fm](const QStringList& texts) {
        double widest = 0;
        for (const QString& t : texts)
            widest = std::max(widest, fm.horizontalAdvance(t));
        // The 12 matches the 6 points paintEvent() leaves at each side of a text; the extra 1 is
        // slack so that a text that just fits is not elided.
        return std::ceil(widest) + 12 + 1;
    };
    const QStringList widest[] = {{},
                                  {columnTitle(1), QStringLiteral("+00.00%"), QStringLiteral("-00.00%")},
                                  {columnTitle(2), QStringLiteral("00000")},
                                  {columnTitle(3), QVLocalizedString("行业"), QVLocalizedString("概念"), QVLocalizedString("指数")}};
    QList<double> widths(4);
    double others = 0;
    for (int c = 1; c < 4; ++c) {
        // Each of the three right columns takes its share or the width of its widest expected
        // text, whichever is larger. At width 400 the shares are 88, 88 and 64, leaving 160 for
        // the name.
        widths[c] = std::max(w * kSectionShares[c], wanted(widest[c]));
        others += widths[c];
    }
    // The name pays for whatever the others need. If they need 60, 60 and 45 at width 200, it gets
    // 35 instead of its share of 80, and it never goes below 0.
    widths[0] = std::max(0.0, w - others);
    return widths;
}

void QVSpecifiedSectionVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bgColor);
    const double w = width();
    const QList<double> widths = columnWidths();
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter};
    const auto draw = [&p](const QRectF& r, const QString& text, const QColor& c, Qt::Alignment a) {
        p.setFont(qv::related::fontOfSize(12));
        p.setPen(c);
        const QFontMetricsF fm(p.font());
        p.drawText(r, int(a | Qt::AlignVCenter), fm.elidedText(text, Qt::ElideRight, r.width()));
    };
    double x = 0;
    // The rows scroll under the header, which stays.
    p.save();
    p.setClipRect(QRectF(0, kHeaderHeight, w, std::max(0.0, height() - kHeaderHeight)));
    // Painting starts at the first row that is at least partly visible. With rows 20 high and an
    // offset of 50, that is row 2, whose top lies 10 above the lower edge of the header; the clip
    // cuts that part off.
    for (int i = int(m_scrollY / kRowHeight); i < m_boards.size(); ++i) {
        const double y = kHeaderHeight + i * kRowHeight - m_scrollY;
        // Rows further down lie below the view, so the cost of a repaint depends on its height and
        // not on the number of boards.
        if (y > height())
            break;
        p.fillRect(QRectF(0, y, w, kRowHeight), rowBackground(i));
        x = 0;
        for (int c = 0; c < 4; ++c) {
            const double cw = widths[c];
            QColor colour;
            const QString text = cellText(columnIds().at(c), i, &colour);
            draw(QRectF(x + 6, y, cw - 12, kRowHeight), text, colour, aligns[c]);
            x += cw;
        }
    }
    p.restore();
    // Painted after the clip is lifted, since the clip shuts out the header area.
    p.fillRect(QRectF(0, 0, w, kHeaderHeight), m_headerColor);
    x = 0;
    for (int c = 0; c < 4; ++c) {
        const double cw = widths[c];
        draw(QRectF(x + 6, 0, cw - 12, kHeaderHeight), columnTitle(c), m_titleColor, aligns[c]);
        x += cw;
    }
}

double QVSpecifiedSectionVC::maxScroll() const
{
    // The header takes up part of the view and so counts towards the content height. When
    // everything fits the result is 0, which also keeps the range given to std::clamp valid.
    return std::max(0.0, kHeaderHeight + m_boards.size() * kRowHeight - height());
}

void QVSpecifiedSectionVC::setScrollY(double y)
{
    const double clamped = std::clamp(y, 0.0, maxScroll());
    if (clamped == m_scrollY)
        return;
    m_scrollY = clamped;
    update();
}

void QVSpecifiedSectionVC::wheelEvent(QWheelEvent* event)
{
    // Points from a touch pad, three rows a notch from a mouse wheel.
    const double dy = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                     : event->angleDelta().y() / 120.0 * 3 * kRowHeight;
    const double before = m_scrollY;
    // A positive delta moves towards the top, so it is subtracted; setScrollY() stops it at both
    // ends.
    setScrollY(m_scrollY - dy);
    // At an end the enclosing page scrolls instead.
    event->setAccepted(m_scrollY != before);
}

void QVSpecifiedSectionVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A taller view lowers the largest possible offset; without this clamp, blank space would stay
    // below the last row.
    setScrollY(m_scrollY);
}

int QVSpecifiedSectionVC::rowAt(double y) const
{
    if (y < kHeaderHeight)
        return -1;
    // The reverse of the row position in paintEvent(). There is no upper limit here: a point below
    // the last row gives an index past the end, which callers have to check.
    return int((y - kHeaderHeight + m_scrollY) / kRowHeight);
}

void QVSpecifiedSectionVC::selectRow(int row)
{
    // A press on the header or on blank space keeps the present selection.
    if (row < 0 || row >= m_boards.size())
        return;
    m_selectedRow = row;
    update();
}

void QVSpecifiedSectionVC::mousePressEvent(QMouseEvent* event)
{
    selectRow(rowAt(event->position().y()));
}

void QVSpecifiedSectionVC::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().y());
    // Everything outside the rows becomes -1, so moving about there causes no further repaints.
    const int hover = row >= 0 && row < m_boards.size() ? row : -1;
    if (hover != m_hoverRow) {
        m_hoverRow = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void QVSpecifiedSectionVC::leaveEvent(QEvent* event)
{
    if (m_hoverRow != -1) {
        m_hoverRow = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void QVSpecifiedSectionVC::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().y());
    selectRow(row);
    // The two differ when selectRow() refused the row, as with a double click on blank space. On
    // the header with nothing selected both are -1, and jumpForRow() then turns the row down.
    if (row == m_selectedRow)
        openRow(row);
}

std::optional<QVSpecifiedSectionVC::Jump> QVSpecifiedSectionVC::jumpForRow(int row) const
{
    if (row < 0 || row >= m_boards.size() || !m_stockItem)
        return std::nullopt;
    const Board& b = m_boards.at(row);
    const qint64 market = m_stockItem->marketType();
    struct Place {
        qint64 market;
        const char* type;
        const char* dataType;
        int firstMenu;
        qint64 secondMenu;
    };
    // Pairs of security market and board type with their menu target. Market 1 with type "2" gives
    // data type hs2, first menu 3 and second menu 3009; market 1 with type "3" has no entry, so
    // such a row does not jump.
    static const Place places[] = {
        {0, "1", "hk1", 1, 1010}, {0, "2", "hk2", 1, 1011}, {0, "3", "hk3", 1, 1009},
        {1, "1", "hs1", 3, 3008}, {1, "2", "hs2", 3, 3009},
        {2, "1", "us1", 2, 2012}, {2, "2", "us2", 2, 2013}, {2, "3", "us3", 2, 2011},
    };
    for (const Place& place : places) {
        if (place.market != market || b.type != QLatin1String(place.type))
            continue;
        const QVStockItem board = QVStockItem::itemWithCode(b.code, b.name, QString::fromLatin1(place.dataType));
        if (!QVStockItem::isEffective(&board))
            return std::nullopt;
        // Boards of market 0 open only for a user whose canReadLv2() holds; the other markets have
        // no such condition.
        if (market == 0 && !UserModel::currentUser().canReadLv2())
            return std::nullopt;
        return Jump{place.firstMenu, place.secondMenu, board};
    }
    return std::nullopt;
}

void QVSpecifiedSectionVC::openRow(int row)
{
    const std::optional<Jump> jump = jumpForRow(row);
    if (!jump)
        return;
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (services.marketJumpToFirstMenu) {
        // The jump runs after the click is done, as the main window switches modules.
        const auto open = services.marketJumpToFirstMenu;
        // The deferred call holds its own copies of the opener and the target and does not capture
        // this, so it still works if the table has been reloaded or destroyed by then.
        const Jump j = *jump;
        QTimer::singleShot(0, [open, j] { open(j.firstMenu, j.secondMenu, j.board); });
    }
    // The board now becomes the current security of this table, which replaces its rows and clears
    // the selection; this happens whether or not an opener is set.
    requestSpecifiedSectionWithItem(jump->board);
}
