/*
 * Draws a strip that shows one stock row at a time and rotates through a list. The timer calls
 * timerScroll(), which moves a two-row content widget up by one row; finishSlide() then lets the
 * owner refresh the data, reload() advances the index and refills both rows, and the content jumps
 * back to its start. m_currentIndex ties these steps together: it is -1 before the first row, and
 * reload() steps it before showing, so callers set it one below the row they want.
 */
#include "watchlist/compact/QVCycleView.h"

#include "core/common/HMWeakTimer.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

bool g_cycleAnimations = true;

QColor cycleSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

void cycleLabelColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------- row view

QVMiniRollView::QVMiniRollView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVMiniRollView"));
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("marketImgView"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("priceLabel"));
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("highLimitedLabel"));
    for (QLabel* l : {m_nameLabel, m_priceLabel}) {
        QFont f = l->font();
        // 11 points: a rising price with its sign and percentage and the first characters of a
        // name share the strip, also beside the delayed-quote refresh button.
        qv::setFontPixels(f, 11);
        l->setFont(f);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts with an empty model, so m_model is non-null from here on; setModel() keeps it so for
    // a null argument too.
    setModel(std::make_shared<QVStockModel>());
}

// For market type 1 the tests run in order and the last match wins: a code with both .SZ and CB
// ends with the SH badge. A code matching none keeps the previous badge.
QString QVMiniRollView::badgeNameFor(const QVStockModel& model, const QString& previous)
{
    switch (model.marketType()) {
    case 0:
        return QStringLiteral("QVStock_Icon_HK");
    case 1: {
        const QString code = model.securityCode();
        QString badge = previous;
        if (code.contains(u".SH"))
            badge = QStringLiteral("QVStock_Icon_SH");
        if (code.contains(u".SZ"))
            badge = QStringLiteral("QVStock_Icon_SZ");
        if (code.contains(u"CB"))
            badge = QStringLiteral("QVStock_Icon_SH");
        return badge;
    }
    case 2:
        return QStringLiteral("QVStock_Icon_US");
    case 3:
        return QStringLiteral("QVStock_Icon_SG");
    default:
        return QString();
    }
}

QString QVMiniRollView::nameTextFor(const QVStockModel& model)
{
    const QString name = !model.remarkName().isEmpty() ? model.remarkName()
                                                        : qv::securityDisplayName(model.securityCode(), model.name());
    return name.isEmpty() ? QStringLiteral("--") : name;
}

QString QVMiniRollView::priceTextFor(const QVStockModel& model)
{
    const QString last = model.lastPrice();
    QString ratio = model.highAndLowLimited();
    if (last.isEmpty() || ratio.isEmpty())
        return QStringLiteral("-- --");
    // The quote carries the ratio as a bare number; it reads as a percentage like every other list's.
    const bool rises = !ratio.startsWith(QLatin1Char('+'))
                       && (ratio.endsWith(QLatin1Char('%')) ? ratio.chopped(1) : ratio).toDouble() > 0;
    if (!ratio.endsWith(QLatin1Char('%')))
        ratio += QLatin1Char('%');
    return rises ? QStringLiteral("%1 +%2").arg(last, ratio) : QStringLiteral("%1 %2").arg(last, ratio);
}

void QVMiniRollView::setModel(const std::shared_ptr<QVStockModel>& model)
{
    m_model = model ? model : std::make_shared<QVStockModel>();
    const QVStockModel& m = *m_model;
    m_badgeName = badgeNameFor(m, m_badgeName);
    if (m_badgeName.isEmpty())
        m_badge->clear();
    else
        m_badge->setPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(m_badgeName).pixmap(QSize(16, 16)));
    m_nameText = nameTextFor(m);
    m_nameLabel->setToolTip(m_nameText);
    cycleLabelColour(m_nameLabel, cycleSkin("kTheme_t_main"));
    if (m.canTrade()) {
        // The colour follows the sign of the change amount, not the ratio shown. Text that is no
        // number converts to 0 and takes the kTheme_main_stop colour.
        const double change = m.highAndLow().toDouble();
        m_priceColor = change > 0   ? cycleSkin("kTheme_main_rise")
                       : change < 0 ? cycleSkin("kTheme_main_fall")
                                    : cycleSkin("kTheme_main_stop");
    } else {
        m_priceColor = QColor(Qt::lightGray);
    }
    m_priceLabel->setText(priceTextFor(m));
    cycleLabelColour(m_priceLabel, m_priceColor);
    // Comes after the price text is set, since that text decides the widths.
    layoutParts();
}

void QVMiniRollView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutParts();
}

void QVMiniRollView::setTrailingInset(int inset)
{
    if (inset == m_trailingInset)
        return;
    m_trailingInset = inset;
    layoutParts();
}

void QVMiniRollView::layoutParts()
{
    const int h = height();
    const int w = width() - m_trailingInset;
    m_badge->setGeometry(4, (h - 16) / 2, 16, 16);
    // The price and change are always shown whole; the name takes what is left and ends in "…"
    // when it does not fit.
    const int priceWidth = qMax(108, m_priceLabel->fontMetrics().horizontalAdvance(m_priceLabel->text()) + 2);
    const int nameWidth = qMax(0, w - 22 - priceWidth - 2 - 2);
    m_nameLabel->setGeometry(22, 0, nameWidth, h);
    const QFontMetrics fm = m_nameLabel->fontMetrics();
    QString shown = fm.elidedText(m_nameText, Qt::ElideRight, nameWidth);
    if (fm.horizontalAdvance(shown) > nameWidth)
        shown.clear(); // not even the ellipsis fits
    m_nameLabel->setText(shown);
    m_priceLabel->setGeometry(w - priceWidth - 2, 0, priceWidth, h);
}

// ---------------------------------------------------------------- rotating view

void QVCycleView::setAnimationsEnabled(bool on)
{
    g_cycleAnimations = on;
}

QVCycleView::QVCycleView(const QSize& size, std::function<void()> refresh, QWidget* parent)
    : QVBaseView(parent), refreshBlock(std::move(refresh))
{
    setObjectName(QStringLiteral("QVCycleView"));
    resize(size);
    setMouseTracking(true);
    // The content holds two rows: the shown one on top, the next one below it. A slide moves the
    // content up by one row; then the rows advance and the content returns.
    m_contentView = new QWidget(this);
    m_contentView->setGeometry(0, 0, size.width(), 2 * size.height());
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_firstRollView = new QVMiniRollView(m_contentView);
    m_firstRollView->setGeometry(0, 0, size.width(), size.height());
    m_secondRollView = new QVMiniRollView(m_contentView);
    // The second row sits kRowHeight down and a slide moves by the same amount, so the rows meet
    // edge to edge when the given height is 35 too.
    m_secondRollView->setGeometry(0, kRowHeight, size.width(), size.height());
    m_contentView->move(0, 0);
}

QVCycleView::~QVCycleView()
{
    invalidateTimer();
}

bool QVCycleView::timerRunning() const
{
    return m_timer && m_timer->isActive() && HMWeakTimer::timerState(m_timer) == HMWeakTimer::Running;
}

void QVCycleView::timerFired(const QVariant&)
{
    timerScroll();
}

void QVCycleView::setupTimer()
{
    // The timer is made once and kept; invalidateTimer() clears the pointer, so a later call makes
    // a new one. The user's pause is not looked at here, so the caller has to respect it.
    if (!m_timer)
        m_timer = HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(kInterval, this,
                                                                                          &QVCycleView::timerFired, {}, true);
    HMWeakTimer::resumeTimerAfterTimeIntervalAndTimer(kInterval, m_timer);
}

void QVCycleView::pauseTimer()
{
    if (m_timer)
        HMWeakTimer::pauseTimer(m_timer);
}

void QVCycleView::invalidateTimer()
{
    if (m_timer)
        HMWeakTimer::invalidateTimer(m_timer);
    m_timer = nullptr;
}

void QVCycleView::cleanData()
{
    m_dataArrM.clear();
    m_currentIndex = -1;
    m_firstRollView->setModel(std::make_shared<QVStockModel>());
    m_secondRollView->setModel(std::make_shared<QVStockModel>());
    invalidateTimer();
}

void QVCycleView::setDataArrM(const Stocks& rows)
{
    // An empty list changes nothing: the old rows stay. cleanData() is the way to empty the strip.
    if (rows.isEmpty())
        return;
    m_dataArrM = rows;
    m_currentIndex = -1;
    reload();
}

void QVCycleView::reloadDataArrWithDataArr(const Stocks& rows, const StockPtr& currentItem)
{
    if (rows.isEmpty())
        return;
    m_dataArrM = rows;
    m_currentIndex = -1;
    if (m_pauseTimerManual && currentItem) {
        for (qint64 i = 0; i < m_dataArrM.size(); ++i)
            if (m_dataArrM.at(i) && m_dataArrM.at(i)->securityCode() == currentItem->securityCode()) {
                // One below the match, because reload() steps first: with the current stock at 2
                // this sets 1 and reload() shows 2 again. Without a match the index stays -1 and
                // the list starts over at 0.
                m_currentIndex = i - 1;
                break;
            }
    }
    reload();
}

qint64 QVCycleView::nextIndex()
{
    // Wraps at the end: with three rows, 2 is followed by 0. An index left beyond a list that has
    // become shorter also goes to 0.
    m_nextIndex = m_currentIndex >= m_dataArrM.size() - 1 ? 0 : m_currentIndex + 1;
    return m_nextIndex;
}

void QVCycleView::reload()
{
    if (m_dataArrM.isEmpty())
        return;
    m_currentIndex = m_currentIndex >= m_dataArrM.size() - 1 ? 0 : m_currentIndex + 1;
    // With a single row both indexes are 0 and the strip slides from that row to itself.
    const qint64 next = nextIndex();
    if (m_currentIndex < m_dataArrM.size() && next < m_dataArrM.size()) {
        m_firstRollView->setModel(m_dataArrM.at(m_currentIndex));
        m_secondRollView->setModel(m_dataArrM.at(next));
        if (m_delegate)
            m_delegate->cycleViewDidScrollWithCurrentItem(this, m_dataArrM.at(m_currentIndex));
    }
}

void QVCycleView::setTrailingInset(int inset)
{
    m_firstRollView->setTrailingInset(inset);
    m_secondRollView->setTrailingInset(inset);
}

void QVCycleView::reloadCurrentStockDataWhenMouseHover()
{
    // Redraws the shown row in place, so that quotes given through refreshData() appear without a
    // slide; the second row waits for the next reload().
    if (m_currentIndex >= 0 && m_currentIndex < m_dataArrM.size())
        m_firstRollView->setModel(m_dataArrM.at(m_currentIndex));
}

void QVCycleView::timerScroll()
{
    const QPoint target = m_contentView->pos() - QPoint(0, kRowHeight);
    if (!g_cycleAnimations) {
        m_contentView->move(target);
        finishSlide();
        return;
    }
    if (m_animation)
        m_animation->stop();
    auto* animation = new QPropertyAnimation(m_contentView, "pos", this);
    animation->setDuration(kSlideMs);
    animation->setEndValue(target);
    QPointer<QVCycleView> self(this);
    connect(animation, &QPropertyAnimation::finished, this, [self] {
        if (self)
            self->finishSlide();
    });
    // The animation deletes itself when it stops; the QPointer then reads null, so the next slide
    // does not touch a dead object.
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QVCycleView::finishSlide()
{
    // The block sees the index of the row that has just slid out.
    if (refreshBlock)
        refreshBlock();
    // Runs after refreshBlock, so rows the owner hands over there are used at once. The first row
    // then normally holds the stock that has just slid in, which hides the jump back to 0 below.
    reload();
    m_contentView->move(0, 0);
}

void QVCycleView::mouseEntered()
{
    m_isMouseHover = true;
    // With the user's pause on, hover leaves the timer alone; otherwise moving the pointer away
    // would start the rotation again.
    if (!m_pauseTimerManual)
        pauseTimer();
    if (mouseBlock)
        mouseBlock(true);
}

void QVCycleView::mouseExited()
{
    // Called before the hover flag is cleared, so isMouseHover() still reads true inside it.
    if (exitedBlock)
        exitedBlock();
    m_isMouseHover = false;
    if (!m_pauseTimerManual && m_timer)
        HMWeakTimer::resumeTimerAfterTimeIntervalAndTimer(kInterval, m_timer);
    if (mouseBlock)
        mouseBlock(false);
}

void QVCycleView::doubleClicked()
{
    // Covers a click before the first rows (index -1) and an index past the end after
    // refreshData() with fewer rows.
    if (m_dataArrM.isEmpty() || m_currentIndex < 0 || m_currentIndex >= m_dataArrM.size())
        return;
    if (openStockBlock)
        openStockBlock(m_dataArrM.at(m_currentIndex));
}

void QVCycleView::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    mouseEntered();
}

void QVCycleView::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    mouseExited();
}

void QVCycleView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QVBaseView::mouseDoubleClickEvent(event);
    doubleClicked();
}
