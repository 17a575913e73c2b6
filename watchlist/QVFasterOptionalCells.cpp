// The compact watchlist's cells (painted objects), its blinking row view and the thumbnail holder.
#include "watchlist/QVFasterOptionalCells.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPixmap>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Looks the colour up at each call, so what is fetched while painting follows a skin change;
// colours copied by loadColors stay until it runs again.
QColor fastCellSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// One check shared by all code-and-name cells. While it is empty, setModel asks the current
// QVOptionalStocksManager instead.
std::function<bool(const QString&)>& fastWatchlistProbe()
{
    static std::function<bool(const QString&)> probe;
    return probe;
}

// Shared by all rows; while it is empty, changeBgLater creates a qv::RestartableTimer.
QVOptioanalRowView::TimerFactory& fastRowTimerFactory()
{
    static QVOptioanalRowView::TimerFactory factory;
    return factory;
}

// Shared by all thumbnails; while it is empty, loadData builds the standard time chart.
QVOptionChartView::ChartFactory& fastChartFactory()
{
    static QVOptionChartView::ChartFactory factory;
    return factory;
}

// The cells' images, drawn once per name, size and skin and kept (a list repaints its rows on
// every scroll step and push).
void drawFastIcon(QPainter& p, const QRectF& r, const QString& name, bool common, bool scaled = true)
{
    if (name.isEmpty() || r.isEmpty())
        return;
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize size = r.size().toSize();
    // Common images put 0 in place of the skin id, so one pixmap serves every skin; other images
    // get an entry for each skin.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6|%7")
                            .arg(name)
                            .arg(common ? 0 : skin.skinID())
                            .arg(scaled ? 1 : 0)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr);
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QIcon icon = common ? skin.commonImageForName(name) : skin.imageForName(name);
        QPixmap pm;
        // A name without an image is kept as a null pixmap, so the failed lookup is not repeated
        // at each paint.
        if (!icon.isNull()) {
            // The pixmap is sized in device pixels: 16 by 12 at a ratio of 2 gives 32 by 24, while
            // the painter below still works in logical units.
            pm = QPixmap(size * dpr);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter ip(&pm);
            if (scaled) {
                icon.paint(&ip, QRect(QPoint(), size), Qt::AlignCenter, QIcon::Normal);
            } else {
                // Unscaled images keep their own size and are centred: one 14 wide in a room of 20
                // starts at x = 3.
                const QSize s = icon.actualSize(size);
                icon.paint(&ip, QRect(QPoint((size.width() - s.width()) / 2, (size.height() - s.height()) / 2), s));
            }
        }
        it = cache.insert(key, pm);
    }
    if (!it->isNull())
        p.drawPixmap(r.topLeft(), *it);
}

// Fonts of the cells by pixel size.
const QFont& fastCellFont(const QFont& base, int pixelSize, bool bold)
{
    // The base font is read only when an entry is made, so the first caller settles the family for
    // that size and weight.
    static QHash<int, QFont> fonts;
    // Size and weight share one number: 12 plain is 24 and 12 bold is 25.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        QFont f = base;
        qv::setFontPixels(f, qMax(1, pixelSize));
        f.setBold(bold);
        it = fonts.insert(key, f);
    }
    // The reference points into the hash and may go stale once a later call adds a font, so it
    // must not be stored.
    return *it;
}

// The cells' texts repeat paint after paint (a row repaints at every push of its stock, and
// around its thumbnail whenever the chart redraws): their advances, and how a name fits its
// room, are worked out once per font, text and width and kept. The fonts are the few of
// fastCellFont, a font is part of each key, and the tables are bounded (full, they are emptied).
constexpr qsizetype kMaxKeptTexts = 1024;

struct FastTextKey {
    QString text;
    int pixelSize = 0;
    bool bold = false;
    int width = 0; // the room of a fitted name; 0 for an advance
    bool operator==(const FastTextKey&) const = default;
};

// Mixes the same fields that operator== compares; a field added to the key belongs here too.
size_t qHash(const FastTextKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.pixelSize, k.bold, k.width);
}

// Holds both tables of kept measurements, with one counter for the misses of either.
struct FastTextCache {
    QHash<FastTextKey, qreal> advances;
    // The font used is stored beside each fit so that nameFit can tell when an entry was made with
    // another one.
    QHash<FastTextKey, std::pair<QFont, qv::NameFit>> fits;
    qint64 measured = 0;
};

FastTextCache& fastTextCache()
{
    static FastTextCache cache;
    return cache;
}

// The font itself is not part of the key, so it has to be the one that pixelSize and bold stand
// for, or a wrong width would be kept.
qreal fastAdvance(const QFont& font, int pixelSize, bool bold, const QString& text)
{
    FastTextCache& cache = fastTextCache();
    const FastTextKey key{text, pixelSize, bold, 0};
    if (auto it = cache.advances.constFind(key); it != cache.advances.constEnd())
        return *it;
    // Checked before inserting, so the table never grows past its limit.
    if (cache.advances.size() >= kMaxKeptTexts)
        cache.advances.clear();
    ++cache.measured;
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    cache.advances.insert(key, w);
    return w;
}

} // namespace

// The count only rises. If it stays the same over a repaint, every width and fit came from the
// tables.
qint64 QVFastOptionBaseCell::textMeasureCount()
{
    return fastTextCache().measured;
}

// ---------------------------------------------------------------- cells

void QVFastOptionBaseCell::drawText(QPainter& painter, const QRectF& rect, const QVFastCellText& text, bool bold)
{
    // Returns before touching the painter, so a hidden or empty text leaves its font and pen
    // unchanged.
    if (text.hidden || text.text.isEmpty())
        return;
    // Sizes are in points of the layout (logical pixels).
    const int pixelSize = qRound(text.fontSize);
    const QFont& f = fastCellFont(painter.font(), pixelSize, bold);
    painter.setFont(f);
    painter.setPen(text.color.isValid() ? text.color : fastCellSkin("kTheme_t_main"));
    // Only the full width is kept; a text too wide for its room is shortened anew at each paint.
    if (fastAdvance(f, pixelSize, bold, text.text) <= rect.width())
        painter.drawText(rect, int(text.alignment), text.text);
    else
        painter.drawText(rect, int(text.alignment), QFontMetricsF(f).elidedText(text.text, Qt::ElideRight, rect.width()));
}

void QVFastOptionalLastPriceCellView::paint(QPainter& painter, const QRectF& r) const
{
    // In a cell 100 wide the text runs from 2 to 94, the same side margins as the change block in
    // the next column type.
    const QRectF inner = r.adjusted(2, 0, -6, 0);
    drawText(painter, inner.translated(0, lastPriMargin), lastPriceLabel);
    // The second line starts 2 below the middle and is 16 high; lastPriMargin moves only the first
    // line.
    if (!zdfPriTxt.hidden)
        drawText(painter, QRectF(inner.left(), r.center().y() + 2, inner.width(), 16), zdfPriTxt);
}

// Picks how the mark behind the tip is drawn: with a text it is stretched over the whole area to
// serve as its ground, without one it keeps its own size. A hidden tip leaves the earlier values
// alone.
void QVFastOptionalZdfCellView::updateBfAftTipsLayout()
{
    if (lblBfAftTips.hidden)
        return;
    widthImgBfAftTips = 20;
    imgBfAftTipsScaled = !lblBfAftTips.text.isEmpty();
}

void QVFastOptionalZdfCellView::btnClickEvent()
{
    // Without a delegate the click is dropped.
    if (QVFastOptionalZdfCellViewDelegate* d = m_delegate.get())
        d->zdCellView(this, row);
}

QRectF QVFastOptionalZdfCellView::zdfBgBtnRect(const QRectF& cell) const
{
    const double h = kBlockHeight;
    // Leaves 2 free on the left and 6 on the right, so an 80-wide cell gets a block from 2 to 74.
    // A positive zdfCenterYMargin moves it down from the middle.
    return QRectF(cell.left() + 2, cell.center().y() - h / 2 + zdfCenterYMargin, cell.width() - 8, h);
}

void QVFastOptionalZdfCellView::paint(QPainter& painter, const QRectF& r) const
{
    const QRectF block = zdfBgBtnRect(r);
    if (bgColor.isValid() && bgColor.alpha() > 0) {
        // Rounded corners of radius 2, starting on the left edge 2 below the top.
        QPainterPath path;
        path.addRoundedRect(block, kCornerRadius, kCornerRadius);
        // Keeps the antialiasing from carrying over into what is drawn next with the same painter.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, bgColor);
        painter.restore();
    }
    drawText(painter, block.adjusted(2, 0, -2, 0), titleLabel);
    if (lblBfAftZd.hidden)
        return;
    const QRectF line(r.left() + 2, r.center().y() + 2, r.width() - 8, 16);
    if (!imgBfAftTipsHidden) {
        // Falls back to a width of 20 when updateBfAftTipsLayout has not set one.
        const QRectF img(line.left(), line.top() + 1, widthImgBfAftTips > 0 ? widthImgBfAftTips : 20, 14);
        drawFastIcon(painter, img, imgBfAftTips, false, imgBfAftTipsScaled);
        // Works on a copy because only this drawing needs the text centred.
        QVFastCellText tip = lblBfAftTips;
        tip.alignment = Qt::AlignCenter;
        drawText(painter, img, tip);
    }
    drawText(painter, line, lblBfAftZd);
}

QVFastOptionalCodeNameCellView::QVFastOptionalCodeNameCellView()
{
    // The tip over the delayed-quote mark; the colours of the names and the code.
    tipsBtnText = QVLocalizedString("延时15分钟");
    // Has to come first, as the name's starting colour below is one of those it loads.
    loadColors();
    nameLabel.color = yellowColor;
    codeLabel.fontSize = 11;
}

// Fetches the skin's colours again. The code's colour changes at once, but the name keeps its old
// one until setModel chooses between yellowColor and txtColor.
void QVFastOptionalCodeNameCellView::loadColors()
{
    yellowColor = fastCellSkin("kTheme_t_self_code");
    txtColor = fastCellSkin("kTheme_t_main");
    codeColor = fastCellSkin("kTheme_t_edit");
    codeLabel.color = codeColor;
}

void QVFastOptionalCodeNameCellView::setWatchlistProbe(std::function<bool(const QString&)> probe)
{
    fastWatchlistProbe() = std::move(probe);
}

// Works out everything the cell shows from the model, so that paint only has to place it.
// optionalStyle must be set beforehand, because the margins and icons chosen here depend on it. A
// null model is stored, but the previous texts stay.
void QVFastOptionalCodeNameCellView::setModel(const std::shared_ptr<QVStockModel>& model)
{
    m_model = model;
    if (!model)
        return;
    marketType = model->marketType();
    stockType = model->stockType();
    // The delayed-quote mark.
    const bool delayed = model->isRealTime() == u"0";
    delayImageHidden = !delayed;
    tipsBtnHidden = !delayed;
    // The style: chart area or market icon.
    const bool chart = optionalStyle == 0;
    // Style 0 starts the text at 10 and shows the chart; other styles start it at 30, clear of the
    // market icon that covers 8 to 24.
    codeLeftMarginConstraint = chart ? 10 : 30;
    marketTypeIconHidden = chart;
    chartBgViewHidden = !chart;
    chartBgViewWidthConstraint = chart ? kChartWidth : 0;
    if (!chart) {
        // Market 1 is split by exchange, with anything other than SZSE taking the SH icon. Markets
        // besides 0, 1 and 3 fall through to the US icon.
        if (marketType == 0)
            marketTypeIcon = QStringLiteral("QVStock_Icon_HK");
        else if (marketType == 3)
            marketTypeIcon = QStringLiteral("QVStock_Icon_SG");
        else if (marketType == 1)
            marketTypeIcon = CommonTools::judgeHSStockExchangeType(model->securityCode()) == u"SZSE"
                                 ? QStringLiteral("QVStock_Icon_SZ")
                                 : QStringLiteral("QVStock_Icon_SH");
        else
            marketTypeIcon = QStringLiteral("QVStock_Icon_US");
    }
    // The remark replaces the name.
    const QString remark = model->remarkName();
    QString name = !remark.isEmpty()           ? remark
                   : !model->name().isEmpty() ? qv::securityDisplayName(model->securityCode(), model->name())
                                              : QStringLiteral("--");
    QString code = model->codeShowed();
    // An option without a remark is shown by its parts: "ABC X C 50" becomes the name "ABC CALL"
    // and the code "X 50". Names of fewer than four parts stay whole.
    if (remark.isEmpty() && CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType))) {
        const QStringList parts = model->name().split(QLatin1Char(' '));
        if (parts.size() >= 4) {
            name = parts.at(0) + QStringLiteral(" ") +
                   (parts.at(2) == u"C" ? QStringLiteral("CALL") : QStringLiteral("PUT"));
            code = parts.at(1) + QStringLiteral(" ") + parts.last();
        }
    }
    const std::function<bool(const QString&)>& probe = fastWatchlistProbe();
    bool inWatchlist = false;
    // A set probe takes precedence over the manager; with neither, the stock counts as not in the
    // watchlist.
    if (probe)
        inWatchlist = probe(model->securityCode());
    else if (const QVOptionalStocksManager* m = QVOptionalStocksManager::current())
        inWatchlist = m->judgeCurrentStockIsExistInOptionalListWithCode(model->securityCode());
    nameLabel.fontSize = 12;
    nameLabel.color = inWatchlist ? yellowColor : txtColor;
    // Comes after the other naming steps so that it overrides even a remark.
    if (model->isValid() == u"0")
        name = QVLocalizedString("未知股票");
    nameLabel.text = name;
    nameToolTip = name;
    codeLabel.text = code.isEmpty() ? QStringLiteral("--") : code;
}

// Gives the chart's place, 4 from the right edge and 6 from top and bottom: a 56-high cell leaves
// it 44. Empty while the chart is hidden.
QRectF QVFastOptionalCodeNameCellView::chartBgViewRect(const QRectF& cell) const
{
    if (chartBgViewHidden)
        return {};
    return QRectF(cell.right() - chartBgViewWidthConstraint - 4, cell.top() + 6, chartBgViewWidthConstraint,
                  cell.height() - 12);
}

QRectF QVFastOptionalCodeNameCellView::delayImageRect(const QRectF& cell) const
{
    const double left = cell.left() + codeLeftMarginConstraint;
    // The mark is 14 wide; nameRectIn sets aside 17 for it, which leaves a gap of 3 before the
    // name.
    return QRectF(left, cell.top() + 8, 14, 14);
}

void QVFastOptionalCodeNameCellView::paint(QPainter& painter, const QRectF& r) const
{
    const double left = r.left() + codeLeftMarginConstraint;
    // Texts end 4 before the chart, or 4 before the cell's edge when there is none. nameRectIn
    // uses the same limits, so change both together.
    const double right = (chartBgViewHidden ? r.right() : chartBgViewRect(r).left()) - 4;
    if (!marketTypeIconHidden)
        drawFastIcon(painter, QRectF(r.left() + 8, r.top() + 29, 16, 12), marketTypeIcon, true);
    if (!delayImageHidden)
        drawFastIcon(painter, delayImageRect(r), QStringLiteral("QVTrade_Yan"), true);
    // A name wider than its room takes a smaller step, or is cut after a whole word (its tip
    // shows it whole).
    const QRectF nameRect = nameRectIn(r);
    const qv::NameFit fit = nameFit(r, painter.font());
    if (!nameLabel.text.isEmpty() && !nameLabel.hidden) {
        // Drawn here and not through drawText, because the fit brings its own font and an already
        // shortened text.
        painter.setFont(fit.font);
        painter.setPen(nameLabel.color.isValid() ? nameLabel.color : fastCellSkin("kTheme_t_main"));
        painter.drawText(nameRect, int(nameLabel.alignment), fit.text);
    }
    // The floor of 0 keeps a very narrow cell from producing a negative width.
    drawText(painter, QRectF(left, r.top() + 26, qMax(0.0, right - left), 18), codeLabel);
}

QRectF QVFastOptionalCodeNameCellView::nameRectIn(const QRectF& r) const
{
    const double left = r.left() + codeLeftMarginConstraint;
    const double right = (chartBgViewHidden ? r.right() : chartBgViewRect(r).left()) - 4;
    // With the chart style and a delayed quote the name starts at 10 + 17 = 27, while the code
    // below it stays at 10.
    const double nameLeft = left + (delayImageHidden ? 0 : 17);
    return QRectF(nameLeft, r.top() + 6, qMax(0.0, right - nameLeft), 18);
}

qv::NameFit QVFastOptionalCodeNameCellView::nameFit(const QRectF& cell, const QFont& base) const
{
    const int pixelSize = qRound(nameLabel.fontSize);
    const QFont& f = fastCellFont(base, pixelSize, false);
    // Rounded down, so a room of 96.7 counts as 96 and the fitted name cannot be wider than what
    // is there.
    const int width = int(std::floor(nameRectIn(cell).width()));
    FastTextCache& cache = fastTextCache();
    const FastTextKey key{nameLabel.text, pixelSize, false, width};
    // The key holds only the size, so the font is compared as well; an entry made with another
    // font is worked out again and replaced.
    if (auto it = cache.fits.constFind(key); it != cache.fits.constEnd() && it->first == f)
        return it->second;
    if (cache.fits.size() >= kMaxKeptTexts)
        cache.fits.clear();
    ++cache.measured;
    qv::NameFit fit = qv::fitName(nameLabel.text, f, width, 10);
    cache.fits.insert(key, {f, fit});
    return fit;
}

// ---------------------------------------------------------------- row view

QVOptioanalRowView::QVOptioanalRowView(double rowHeight, bool isCellNoneSpace) : QVTableRowView(rowHeight, isCellNoneSpace)
{
}

QVOptioanalRowView::~QVOptioanalRowView() = default;

// Reaches only rows that have not created their timer yet; the others keep theirs.
void QVOptioanalRowView::setTimerFactory(TimerFactory factory)
{
    fastRowTimerFactory() = std::move(factory);
}

// Collects the colours and states that decide the row's ground. A new one used by paint must be
// added here too, or notifyIfChanged will not see it change.
QVOptioanalRowView::Look QVOptioanalRowView::look() const
{
    return {rowBackground(), m_gradientBeginColor, m_blinkColor, m_blinking, isChoosed()};
}

void QVOptioanalRowView::notifyIfChanged()
{
    // A push of the same direction while the row blinks keeps its look: the row is not drawn again.
    const Look now = look();
    // The first call always reports, as there is no earlier look to compare with.
    if (m_notified && now == m_notifiedLook)
        return;
    m_notified = true;
    // Stored before the callback runs, so a call made from inside it compares with the new look.
    m_notifiedLook = now;
    if (m_changed)
        m_changed();
}

// Begins a blink with a valid colour and stops it with an invalid one. It starts no timer: the
// blink ends only once changeBgLater has been called and its time has passed.
void QVOptioanalRowView::setBackGroundColor(const QColor& color)
{
    m_blinkColor = color;
    m_blinking = color.isValid();
    notifyIfChanged();
}

void QVOptioanalRowView::changeBgLater()
{
    // The timer is made at the first blink and then reused, so rows that never blink have none.
    if (!m_timer) {
        m_timer = fastRowTimerFactory() ? fastRowTimerFactory()() : qv::RestartableTimer::create();
        m_timer->setCallback([this] { _changeQVTableCellBgColor(); });
    }
    m_timer->start(kBlinkMs);
}

void QVOptioanalRowView::_changeQVTableCellBgColor()
{
    // A row without a default colour has nothing to return to and is left as it is.
    if (!defBgColor().isSet())
        return;
    m_blinking = false;
    m_blinkColor = QColor();
    // Clearing the row's own colour lets rowBackground fall back to the default one.
    m_rowBackground = QColor();
    notifyIfChanged();
}

QColor QVOptioanalRowView::rowBackground() const
{
    // The choice colour wins over the row's own colour, which in turn wins over the default.
    if (isChoosed() && selColor().isSet())
        return selColor().color();
    return m_rowBackground.isValid() ? m_rowBackground : defBgColor().color();
}

void QVOptioanalRowView::paint(QPainter& p, const QRectF& r) const
{
    const QColor bg = rowBackground();
    if (bg.isValid() && bg.alpha() > 0)
        p.fillRect(r, bg);
    // A chosen row keeps its selection colour in view, even while a blink is still running.
    if (m_blinking && !isChoosed()) {
        QLinearGradient g(r.topLeft(), r.topRight());
        // Without a separate starting colour both ends are equal and the gradient is a flat fill.
        const QColor begin = m_gradientBeginColor.isValid() ? m_gradientBeginColor : m_blinkColor;
        g.setColorAt(0.0, begin);
        // The starting colour is held over the first fifth, which is 60 in a row 300 wide, and
        // then runs into the blink colour.
        g.setColorAt(0.2, begin);
        g.setColorAt(1.0, m_blinkColor);
        p.fillRect(r, g);
    }
    // Both lines are drawn after the blink so that it does not cover them.
    if (isLineVisible() && lineColor().isValid())
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), lineColor());
    if (!isSeparateLineHidden())
        p.fillRect(QRectF(r.left() + 12, r.top(), r.width() - 12, 1), separateLineColor());
}

// ---------------------------------------------------------------- thumbnail

QVOptionChartView::QVOptionChartView(QWidget* parent) : QWidget(parent)
{
    loadData();
}

QVOptionChartView::QVOptionChartView(const QVStockItem& stock, QWidget* parent) : QWidget(parent), m_stockItem(stock)
{
    // The stock is already stored at this point, and the chart is created with it.
    loadData();
}

QVOptionChartView::~QVOptionChartView() = default;

// Affects only thumbnails built later, since each one creates its chart in its constructor.
void QVOptionChartView::setChartFactory(ChartFactory factory)
{
    fastChartFactory() = std::move(factory);
}

void QVOptionChartView::loadData()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The chart is created once; a later call stops here and does not load anything.
    if (m_fsView)
        return;
    if (fastChartFactory()) {
        m_fsView = fastChartFactory()(m_stockItem, this);
    } else {
        // The time-sharing chart with volume; in the list-thumbnail mode it draws no order or
        // deal marks, loads once per stock and is kept current by its increments.
        m_fsView = KLineTimeChartFactory::chartWithType(0, m_stockItem, true, false, this);
        // Set only on the standard chart; one from a factory arrives with its own settings.
        m_fsView->setIsOptionListTimeChart(true);
    }
    // A factory may return null, so every later use of the chart checks for it as well.
    if (m_fsView) {
        // On a clear ground: the row's own colour (and its blink) shows around the line.
        m_fsView->setBackgroundColor(QColor(Qt::transparent));
        // Presses on the thumbnail go through to the widgets behind the chart.
        m_fsView->setAttribute(Qt::WA_TransparentForMouseEvents);
        // No layout manages the chart, so it is sized here and again in resizeEvent.
        m_fsView->setGeometry(rect());
    }
}

void QVOptionChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        if (m_fsView)
            m_fsView->setGeometry(rect());
    }
}

void QVOptionChartView::setStockItem(const QVStockItem& stock)
{
    // Compares codes only: an item with the same code but other details changed is ignored, and
    // the loaded chart stays.
    if (stock.securityCode() == m_stockItem.securityCode())
        return;
    m_stockItem = QVStockItem::itemWithItem(stock);
    if (m_fsView) {
        // Done for a hidden chart too, so that it already has the new stock when it appears.
        m_fsView->resetStockWithItem(m_stockItem);
        // A hidden chart loads as it appears (loading now as well asked the server twice).
        if (isVisible())
            m_fsView->reloadData();
    }
}

void QVOptionChartView::reloadData()
{
    if (m_fsView)
        m_fsView->reloadData();
}

void QVOptionChartView::forceReloadData()
{
    if (m_fsView)
        m_fsView->forceReloadData();
}
