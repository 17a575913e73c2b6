/*
 * Fetches a security's coming company events, shows a one-line summary and, on hover, the full
 * list in a pop-up. reqAdvanceNotice sends the request, acceptAnswer stores the parsed events in
 * m_items, and a short timer then leads to _refreshUI, _layoutUI and painting. Two more timers
 * open and close the pop-up; strip and list both drive them through hoverEntered and hoverExited.
 * The list holds a pointer to m_items, not a copy, so setArrNoticeList must run again after the
 * events are replaced to bring its sizes up to date. Clicks on a new code in either place end in
 * handleJumpToDetailWithCode.
 */
#include "quote/related/QVCompanyAdvanceNotice.h"

#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/HttpError.h"
#include "net/http/QVNetworking.h"
#include "quote/related/RelatedPaint.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

Q_LOGGING_CATEGORY(lcAdvanceNotice, "qv.quote.related.events")

namespace {

// The measuring code and the list's painting share this font; changing it in one place only would
// make computed heights and link positions miss the painted text.
QFont eventFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

// The width of the new-code link of a code-change event: its title at 12 points plus a margin.
int codeLinkWidth(const QString& code)
{
    return QFontMetrics(eventFont()).horizontalAdvance(code) + 6;
}

// The width a code-change event's text keeps in the list: as wide as its one line plus 3, within
// the list's width less 44, and narrower still where the new-code link after it would not fit.
int codeChangeTextWidth(const QString& text, const QString& code)
{
    // The 44 covers the 34 left of the text and 10 at the right edge. With a 50-wide link, fit is
    // 360 - 44 - 50 = 266: a 200-wide line keeps 203, while a 400-wide one gets 266 and wraps, its
    // link ending at 34 + 266 + 50 = 350. The floor of 60 wins over fit when the code is very
    // long.
    const int list = QVCompanyAdvanceNoticeList::kWidth;
    const int line = QFontMetrics(eventFont()).boundingRect(QRect(0, 0, 100000, 16), 0, text).width() + 3;
    const int fit = list - 44 - codeLinkWidth(code);
    return qMax(60, qMin(qMin(line, list - 44), fit));
}

// An event code sent as a number, 601 rather than "601", reads as empty here, and the event then
// gets kind 0.
QString eventStringOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

} // namespace

// ---- The event record ----

QVAdvanceNoticeItem QVAdvanceNoticeItem::fromJson(const QJsonObject& o)
{
    QVAdvanceNoticeItem item;
    item.stockCode = eventStringOf(o, "stockCode");
    item.subEventCode = eventStringOf(o, "subEventCode");
    item.subEventName = eventStringOf(o, "subEventName");
    item.tipType = QVCompanyAdvanceNotice::noticeTypeWithCode(item.subEventCode);
    item.showTipDesc = eventStringOf(o, "content");
    if (item.tipType == QVCompanyAdvanceNotice::kCodeChangeKind)
        item.stockChangeCode = eventStringOf(o, "changeStockCode");
    // Measured at the same width that detailWidth later gives the row, so the wrapped text fits
    // the height reserved for it. A code-change event without a new code is laid out like any
    // other event.
    const int width = item.stockChangeCode.isEmpty() ? kTextWidth
                                                     : codeChangeTextWidth(item.showTipDesc, item.stockChangeCode);
    const QRect box = QFontMetrics(eventFont()).boundingRect(QRect(0, 0, width, 100000),
                                                             Qt::TextWordWrap, item.showTipDesc);
    item.tipDescHeight = std::ceil(double(box.height()));
    return item;
}

// ---- The strip ----

QVCompanyAdvanceNotice::QVCompanyAdvanceNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVCompanyAdvanceNotice"));
    // Without tracking, moves arrive only while a button is held, and the hand cursor over the
    // new-code link would not follow the pointer.
    setMouseTracking(true);
    // The three timers are single shot, and starting a running one begins its wait again, so a
    // burst of triggers ends in one action.
    m_delayPop.setSingleShot(true);
    m_delayPop.setInterval(kShowDelayMs);
    connect(&m_delayPop, &QTimer::timeout, this, &QVCompanyAdvanceNotice::showNoticeListPopWin);
    m_delayClose.setSingleShot(true);
    m_delayClose.setInterval(kCloseDelayMs);
    connect(&m_delayClose, &QTimer::timeout, this, [this] {
        if (m_pop)
            m_pop->popDownWindow();
    });
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(kRebuildDelayMs);
    connect(&m_rebuild, &QTimer::timeout, this, &QVCompanyAdvanceNotice::_refreshUI);
    qv::followTheme(this);
}

QVCompanyAdvanceNotice::~QVCompanyAdvanceNotice()
{
    // The window must not call back into a strip that is being destroyed, so the delegate goes
    // first.
    if (m_pop)
        m_pop->setPopDelegate(nullptr);
    // A parent widget deletes its children. Detaching the list before the window is reset leaves
    // m_list as its only owner and avoids a double delete.
    if (m_list)
        m_list->setParent(nullptr); // owned here, not by the window
    m_pop.reset();
}

// The kind numbers do not follow the order of the codes: "203" gives 2 and "202" gives 3. An
// unknown or empty code gives 0, which still shows as an event with the default icon.
qint64 QVCompanyAdvanceNotice::noticeTypeWithCode(const QString& code)
{
    if (code == u"201")
        return 1;
    if (code == u"203")
        return 2;
    if (code == u"202")
        return 3;
    if (code == u"101" || code == u"102")
        return 4;
    if (code == u"501")
        return 5;
    if (code == u"502" || code == u"506")
        return 9;
    if (code == kCodeChangeEventCode)
        return kCodeChangeKind;
    return 0;
}

QString QVCompanyAdvanceNotice::imageWithNoticeType(qint64 type)
{
    switch (type) {
    case 1:
        return QStringLiteral("QVStock_advNotice_dividend");
    case 2:
        return QStringLiteral("QVStock_advNotice_stock_split");
    case 3:
        return QStringLiteral("QVStock_advNotice_partnership");
    case 4:
        return QStringLiteral("QVStock_advNotice_financial");
    case 5:
        return QStringLiteral("QVStock_advNotice_Issue_price");
    // Kinds 9, 10 and 0 end here and share the general action icon.
    default:
        return QStringLiteral("QVStock_advNotice_action");
    }
}

void QVCompanyAdvanceNotice::cleanData()
{
    m_items.clear();
    m_text.clear();
    m_iconRects.clear();
    m_iconNames.clear();
    m_labelRect = QRect();
    m_codeRect = QRect();
    m_codeTitle.clear();
    // A rebuild still waiting belongs to the events just cleared.
    m_rebuild.stop();
    update();
}

// Stopping both timers matters as much as closing: a show still pending from an earlier hover
// would otherwise open the pop-up after the security has changed.
void QVCompanyAdvanceNotice::closeNow()
{
    m_delayPop.stop();
    m_delayClose.stop();
    if (m_pop && m_pop->isOpen())
        m_pop->popDownWindow();
}

void QVCompanyAdvanceNotice::reqAdvanceNotice(const QVStockItem& stock)
{
    // Asked again on each load of the column's related data; a new security empties the strip
    // at once.
    if (!stock.securityCode().isEmpty() && stock.securityCode() != m_stockItem.securityCode()) {
        m_stockItem = QVStockItem::itemWithItem(stock);
        cleanData();
        closeNow();
    }
    const QString code = m_stockItem.securityCode();
    const QString dataType = m_stockItem.dataType();
    // The request needs both values. By now a new security has already emptied the strip, so it
    // stays empty if its data type is missing.
    if (code.isEmpty() || dataType.isEmpty())
        return;
    const QJsonObject parameters{{QStringLiteral("stockCode"), code}, {QStringLiteral("dataType"), dataType}};
    qCInfo(lcAdvanceNotice).noquote() << "请求公司事件："
                                      << QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact));
    // The answer can arrive after the strip is gone; the guarded pointer turns that case into a
    // no-op. The error path captures only the code, so it needs no guard.
    QPointer<QVCompanyAdvanceNotice> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().newsHostUrl(), kRemindListPath, qv::HttpParameters(parameters),
        [self](const QJsonValue& answer) {
            if (self)
                self->acceptAnswer(answer);
        },
        [code](const qv::HttpError& error) {
            qCInfo(lcAdvanceNotice).noquote() << code + QStringLiteral(" 公司预告事件获取失败") << error.description();
        });
}

// An answer without a filled "data" array changes nothing: the stored events stay and m_listBack
// is not called. An accepted answer replaces the whole list rather than adding to it.
void QVCompanyAdvanceNotice::acceptAnswer(const QJsonValue& answer)
{
    const QJsonObject object = answer.toObject();
    const QJsonValue data = object.value(u"data");
    if (object.isEmpty() || !data.isArray() || data.toArray().isEmpty())
        return;
    const QJsonArray events = data.toArray();
    QList<QVAdvanceNoticeItem> items;
    for (const QJsonValue& v : events)
        items << QVAdvanceNoticeItem::fromJson(v.toObject());
    // A late answer for a security shown before is dropped.
    if (items.first().stockCode != m_stockItem.securityCode())
        return;
    m_items = items;
    // m_items keeps its address, but the list computed its sizes from the old events, so they are
    // worked out again here.
    if (m_list)
        m_list->setArrNoticeList(&m_items);
    if (m_listBack)
        m_listBack(m_stockItem.securityCode(), events);
    // Answers arriving within the delay push the rebuild back, so the strip is laid out once for
    // the last of them.
    m_rebuild.start();
}

void QVCompanyAdvanceNotice::_refreshUI()
{
    if (m_items.isEmpty())
        return;
    m_iconNames.clear();
    for (int i = 0; i < m_items.size() && i < kMaxIcons; ++i)
        m_iconNames << imageWithNoticeType(m_items[i].tipType);
    m_text = m_items.first().showTipDesc;
    m_codeTitle = m_items.first().tipType == kCodeChangeKind ? m_items.first().stockChangeCode : QString();
    // An invalid size never equals the widget's own, which forces _layoutUI past its early return
    // although only the content has changed.
    m_lastSize = QSize();
    _layoutUI();
    update();
}

// Places icons, label and link from left to right for the current size. It does nothing when the
// size is unchanged, so a change of content must reset m_lastSize first.
void QVCompanyAdvanceNotice::_layoutUI()
{
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    m_iconRects.clear();
    const int y = (height() - kIconSize) / 2;
    for (int i = 0; i < m_iconNames.size(); ++i)
        m_iconRects << QRect(10 + i * kIconStep, y, kIconSize, kIconSize);
    m_codeRect = QRect();
    if (m_iconNames.isEmpty() && m_text.isEmpty()) {
        m_labelRect = QRect();
        return;
    }
    // QRect::right() is the last column inside the rectangle, hence the + 1. With three icons the
    // last starts at 10 + 2 * 18 = 46 and the text at 46 + 16 = 62.
    const int x = m_iconRects.isEmpty() ? 10 : m_iconRects.last().right() + 1;
    int w = QFontMetrics(eventFont()).horizontalAdvance(m_text) + 5;
    // A code change: the new code follows the text as a link filling the rest of the strip. The
    // code is what the notice tells, so it keeps its room and a long text gives way (elided).
    const int link = m_codeTitle.isEmpty() ? 0 : codeLinkWidth(m_codeTitle);
    // In a strip 300 wide with the text at 26 and a link of 50, the text may take 300 - 26 - 50 =
    // 224. A 400-wide text is held to 224 and the link starts at 250; a 100-wide one keeps its
    // width and the link runs from 126 to the edge.
    if (link > 0)
        w = qMin(w, qMax(0, width() - x - link));
    m_labelRect = QRect(x, (height() - 16) / 2, w, 16);
    if (!m_codeTitle.isEmpty())
        m_codeRect = QRect(x + w, m_labelRect.top(), qMax(link, width() - x - w), 16);
}

void QVCompanyAdvanceNotice::resizeEvent(QResizeEvent*)
{
    _layoutUI();
}

void QVCompanyAdvanceNotice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int i = 0; i < m_iconRects.size() && i < m_iconNames.size(); ++i)
        skin.imageForName(m_iconNames[i]).paint(&p, m_iconRects[i]);
    if (!m_labelRect.isEmpty())
        qv::related::drawText(p, QRectF(m_labelRect), m_text, QStringLiteral("kTheme_t_main"), 12);
    if (!m_codeRect.isEmpty())
        qv::related::drawText(p, QRectF(m_codeRect), m_codeTitle, QStringLiteral("kTheme_t_link"), 12);
}

void QVCompanyAdvanceNotice::mouseMoveEvent(QMouseEvent* event)
{
    if (m_codeRect.contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void QVCompanyAdvanceNotice::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_codeRect.contains(event->position().toPoint())) {
        // The click callback may lead its owner to delete this strip, so the base handler is
        // called only if the strip still exists.
        const QPointer<QVCompanyAdvanceNotice> self(this);
        handleJumpToDetailWithCode(m_codeTitle);
        if (!self)
            return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- Hovering and the pop-up ----

void QVCompanyAdvanceNotice::enterEvent(QEnterEvent*)
{
    hoverEntered();
}

void QVCompanyAdvanceNotice::leaveEvent(QEvent*)
{
    hoverExited();
}

void QVCompanyAdvanceNotice::hoverEntered()
{
    // Moving from the strip onto the list first starts the closing timer, then lands here through
    // the list's enter callback, which cancels it and keeps the pop-up open.
    m_delayClose.stop();
    m_delayPop.start(); // a new entry within the delay pushes the showing back
}

void QVCompanyAdvanceNotice::hoverExited()
{
    // Leaving before the show delay has passed cancels the showing; the closing timer is needed
    // only once the pop-up is open.
    m_delayPop.stop();
    if (m_pop && m_pop->isOpen())
        m_delayClose.start();
}

// Runs when the show delay ends, also while the pop-up is already open; it then refreshes the
// contents, size and position without opening it again. Window and list are built on the first
// showing and kept for later ones.
void QVCompanyAdvanceNotice::showNoticeListPopWin()
{
    if (m_items.isEmpty())
        return;
    if (!m_pop) {
        m_pop = std::make_unique<QVPopWindow>(QRect(0, 0, kPopWidth, kPopHeight));
        m_pop->setPopDelegate(this);
        m_list = std::make_unique<QVCompanyAdvanceNoticeList>();
        QPointer<QVCompanyAdvanceNotice> self(this);
        m_list->hoverEnterBlock = [self] {
            if (self)
                self->hoverEntered();
        };
        m_list->hoverExitBlock = [self] {
            if (self)
                self->hoverExited();
        };
        m_list->codeBtnClickEvent = [self](const QString& code) {
            if (self)
                self->handleJumpToDetailWithCode(code);
        };
    }
    m_pop->setContentView(m_list.get());
    // This call sets the list's size from its rows, so it has to come before the window takes that
    // size over.
    m_list->setArrNoticeList(&m_items);
    m_pop->resize(m_list->size());
    m_list->setGeometry(0, 0, m_list->width(), m_list->height());
    // The list hangs below the strip, 10 points in.
    m_pop->setFrameTopLeftPoint(mapToGlobal(QPoint(10, height())));
    if (!m_pop->isOpen())
        m_pop->popUpWindow();
}

void QVCompanyAdvanceNotice::handleJumpToDetailWithCode(const QString& code)
{
    // A code the data centre cannot resolve to an effective security is ignored, as is a click
    // before setBtnClickEvent has supplied a callback.
    if (code.isEmpty())
        return;
    const QVDataCenter::StockPtr stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
    if (stock && QVStockItem::isEffective(stock.get()) && m_click)
        m_click(*stock);
}

// ---- The list ----

class QVCompanyAdvanceNoticeRows : public QWidget {
public:
    // The scrolled content of the list: it paints the rows and finds clicks on links. Being the
    // widget that scrolls, it can use rowRect and codeBtnRect directly, with no scroll offset to
    // add.
    explicit QVCompanyAdvanceNoticeRows(QVCompanyAdvanceNoticeList* list) : QWidget(list), m_list(list)
    {
        setMouseTracking(true);
    }

protected:
    int linkRowAt(const QPoint& pos) const
    {
        // Rows without a link return an empty rectangle, which contains no point, so they never
        // match.
        for (int row = 0; row < m_list->rowCount(); ++row)
            if (m_list->codeBtnRect(row).contains(pos))
                return row;
        return -1;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (linkRowAt(event->position().toPoint()) >= 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int row = event->button() == Qt::LeftButton ? linkRowAt(event->position().toPoint()) : -1;
        // A row of 0 or more came from codeBtnRect, which has already checked m_items and the
        // range, so at(row) is valid here.
        if (row >= 0 && m_list->codeBtnClickEvent)
            m_list->codeBtnClickEvent(m_list->m_items->at(row).stockChangeCode);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QList<QVAdvanceNoticeItem>* items = m_list->m_items;
        if (!items)
            return;
        QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
        const QFont font = eventFont();
        p.setFont(font);
        for (int row = 0; row < items->size(); ++row) {
            const QVAdvanceNoticeItem& item = items->at(row);
            const QRect r = m_list->rowRect(row);
            p.fillRect(r, row % 2 == 0 ? QColor(Qt::white) : QColor(249, 249, 249));
            skin.imageForName(QVCompanyAdvanceNotice::imageWithNoticeType(item.tipType))
                .paint(&p, QRect(r.left() + 10, r.top() + 8, 16, 16));
            p.setPen(QColor(51, 51, 51));
            p.drawText(QRect(r.left() + 34, r.top() + 8, r.width() - 44, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       item.subEventName);
            p.setPen(QColor(102, 102, 102));
            // The text starts 26 below the row's top, under the 16-high name line; kRowExtra's 34
            // is that 26 plus 8 of space beneath the text.
            p.drawText(QRect(r.left() + 34, r.top() + 26, m_list->detailWidth(row),
                             int(qMax(item.tipDescHeight, double(QVCompanyAdvanceNoticeList::kMinTextHeight)))),
                       Qt::TextWordWrap, item.showTipDesc);
            const QRect link = m_list->codeBtnRect(row);
            if (!link.isEmpty()) {
                p.setPen(qv::skinColor(QStringLiteral("kTheme_t_link")));
                p.drawText(link, Qt::AlignLeft | Qt::AlignVCenter, item.stockChangeCode);
            }
        }
    }

private:
    QVCompanyAdvanceNoticeList* m_list;
};

QVCompanyAdvanceNoticeList::QVCompanyAdvanceNoticeList(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("QVCompanyAdvanceNoticeList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size setArrNoticeList gives it; the area scrolls once that is higher
    // than the visible part.
    setWidgetResizable(false);
    m_rows = new QVCompanyAdvanceNoticeRows(this);
    setWidget(m_rows);
}

double QVCompanyAdvanceNoticeList::_cellHeightForRow(int row) const
{
    if (!m_items || row < 0 || row >= m_items->size())
        return kMinTextHeight;
    return qMax(m_items->at(row).tipDescHeight, double(kMinTextHeight)) + kRowExtra;
}

// Adds up the heights of the rows above, since rows differ. Text heights of 16 and 30 give rows of
// 50 and 64, so the third row starts at 114.
QRect QVCompanyAdvanceNoticeList::rowRect(int row) const
{
    int top = 0;
    for (int i = 0; i < row; ++i)
        top += int(_cellHeightForRow(i));
    return QRect(0, top, kWidth, int(_cellHeightForRow(row)));
}

int QVCompanyAdvanceNoticeList::detailWidth(int row) const
{
    if (!m_items || row < 0 || row >= m_items->size())
        return 0;
    const QVAdvanceNoticeItem& item = m_items->at(row);
    if (item.tipType != QVCompanyAdvanceNotice::kCodeChangeKind || item.stockChangeCode.isEmpty())
        return QVAdvanceNoticeItem::kTextWidth;
    return codeChangeTextWidth(item.showTipDesc, item.stockChangeCode);
}

QRect QVCompanyAdvanceNoticeList::codeBtnRect(int row) const
{
    if (!m_items || row < 0 || row >= m_items->size())
        return {};
    const QVAdvanceNoticeItem& item = m_items->at(row);
    if (item.tipType != QVCompanyAdvanceNotice::kCodeChangeKind || item.stockChangeCode.isEmpty())
        return {};
    const QRect r = rowRect(row);
    // The link sits level with the first line of the text, right after the width the text keeps,
    // even when the text wraps.
    return QRect(r.left() + 34 + detailWidth(row), r.top() + 26, codeLinkWidth(item.stockChangeCode), 16);
}

// Keeps the pointer, so the caller's list must outlive this one or be replaced by another call.
// Seven rows of 50 give a visible height of 250 and a content height of 350, which scrolls; a null
// or empty list gives 50 and 0.
void QVCompanyAdvanceNoticeList::setArrNoticeList(const QList<QVAdvanceNoticeItem>* items)
{
    m_items = items;
    double shown = 0, all = 0;
    for (int i = 0; i < rowCount(); ++i) {
        if (i < 5)
            shown += _cellHeightForRow(i);
        all += _cellHeightForRow(i);
    }
    resize(kWidth, int(qMax(shown, double(kMinHeight))));
    m_rows->resize(kWidth, int(all));
    m_rows->update();
}

void QVCompanyAdvanceNoticeList::enterEvent(QEnterEvent*)
{
    if (hoverEnterBlock)
        hoverEnterBlock();
}

void QVCompanyAdvanceNoticeList::leaveEvent(QEvent*)
{
    if (hoverExitBlock)
        hoverExitBlock();
}
