/*
 * Runs a search for stocks whose K-lines resemble a marked range, by posting the same request on a
 * timer until an answer reports progress 100. A pick stores its range and bars, sends the first
 * request and starts the timer; ticks resend from the stored state, and the finishing answer stops
 * the timer and fills the results window. Three members decide whether an answer still counts: the
 * pick serial, the polling flag and the cancel flag. The windows are made on first use through
 * factories and may be missing, so their users check for null.
 */
#include "strategy/model/similar/QVKSimilarFormatHandler.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/common/HMWeakTimer.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/entitlement/EntitlementServices.h"
#include "net/http/HttpError.h"
#include "net/http/HttpParameters.h"
#include "net/http/QVNetworking.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSimilarPick, "qv.strategy.similar")

namespace {

// Every answer value but the name is read through its text form.
QString answerText(const QJsonValue& v)
{
    return qv::jsonScalarText(v);
}

} // namespace

// The network, host, clock and timer are reached through stored functions, so the picking logic
// itself names none of them. The empty ticker passed at the end selects the built-in timer.
QVKSimilarFormatHandler::QVKSimilarFormatHandler(QObject* parent) : QObject(parent)
{
    m_poster = [](const QString& host, const QString& path, const QJsonObject& form,
                  std::function<void(const QJsonValue&)> success, std::function<void(const QString&)> fail) {
        QVNetworking::sharedRequest().getDataWithHost(host, path, qv::HttpParameters(form), std::move(success),
                                                      [fail](const qv::HttpError& e) { fail(e.description()); });
    };
    m_canceller = [](const QString& url) { QVNetworking::sharedRequest().cancelRequestWithType(0, url); };
    m_host = [] {
        const auto& hook = qv::entitlementServices().smartTrackingHostUrl;
        return hook ? hook() : QString();
    };
    m_clock = [] { return QDateTime::currentDateTime(); };
    setTicker({});
}

QVKSimilarFormatHandler::~QVKSimilarFormatHandler()
{
    // The repeating tick calls into this object, so the timer has to end before the object does.
    if (m_timer)
        HMWeakTimer::invalidateTimer(m_timer);
}

void QVKSimilarFormatHandler::setTicker(Ticker ticker)
{
    // The create step decides whether a given ticker is taken, and it then replaces the four steps
    // together: pause, resume and exists must be filled in too, as they are called without a
    // check.
    if (ticker.create) {
        m_ticker = std::move(ticker);
        return;
    }
    // The weak timer of the main run loop.
    QPointer<QVKSimilarFormatHandler> self(this);
    m_ticker.create = [this, self](int ms, std::function<void()> tick) {
        // The interval arrives in milliseconds and the timer takes seconds; dividing by 1000.0
        // keeps the fraction, so 1500 becomes 1.5.
        m_timer = HMWeakTimer::scheduledTimerWithTimeIntervalBlockUserInfoRepeats(
            ms / 1000.0, [tick](const QVariant&) { tick(); }, {}, true, this);
    };
    m_ticker.pause = [this] { HMWeakTimer::pauseTimer(m_timer); };
    m_ticker.resume = [this] { HMWeakTimer::resumeTimer(m_timer); };
    m_ticker.exists = [this] { return m_timer != nullptr; };
}

bool QVKSimilarFormatHandler::usable(const QVStockItem& stock)
{
    return !stock.securityCode().isEmpty() && !stock.dataType().isEmpty();
}

QString QVKSimilarFormatHandler::pickUrl() const
{
    return m_host() + kPickPath;
}

QVKSimilarResultsWindow* QVKSimilarFormatHandler::similarListWc()
{
    // Placed and wired up at creation alone, so later calls leave a window where it is. With a
    // main frame of 1200 by 800 at the origin and an own size of 400 by 500, it goes to x 800, y
    // 272.
    if (!m_results && m_resultsFactory) {
        m_results = m_resultsFactory();
        if (m_results && m_mainFrame) {
            // Right edge on the main window's, bottom edge 28 points above its bottom edge.
            const QRectF main = m_mainFrame();
            const QSizeF own = m_results->windowSize();
            m_results->setWindowOrigin(
                QPointF(main.x() + main.width() - own.width(), main.y() + main.height() - own.height() - 28));
        }
        if (m_results)
            installResultsBlocks(m_results);
    }
    return m_results;
}

void QVKSimilarFormatHandler::installResultsBlocks(QVKSimilarResultsWindow* window)
{
    // The window holds these blocks and may outlive the handler, hence the guarded pointer tested
    // in each of them.
    QPointer<QVKSimilarFormatHandler> self(this);
    window->setSelBlock([self](const SimilarFormatModel& row) {
        if (self)
            self->openResultStock(row);
    });
    window->setReqChooseKlineBlock([self] {
        if (!self || !self->m_results)
            return;
        // Empty dates and bars mean "as before": the stored range is searched again with the
        // period and time now chosen in the window.
        self->beginPickStock(self->m_currentReqItem, {}, {}, {}, self->m_results->currentSelPeriod(),
                             self->m_results->currentSelTime(), self->m_closeBlock);
    });
    window->setReqForMyPatternSelBlock([self](const QVKPatternItem& item) {
        if (!self)
            return;
        // The pattern's stock opens on its day K-lines with the pattern's range marked.
        if (self->m_openStock && item.kEntity && item.kEntity->stockModel) {
            const auto& m = item.kEntity->stockModel;
            QVariantMap jump{{QStringLiteral("extentKCount"), item.matchingCount.toLongLong()}};
            // Stored items carry the shown form of the date, so "2024/01/05" goes out as
            // "20240105".
            if (!item.startDate.isEmpty())
                jump.insert(QStringLiteral("originBeginMatchDate"), QString(item.startDate).remove(u'/'));
            self->m_openStock(QVStockItem::itemWithCode(m->securityCode(), m->name(), m->dataType()), jump);
        }
        self->beginPickWithPattern(item);
    });
    // The answer is false once the handler is gone. What gets saved is the handler's current pick,
    // not the stock passed in.
    window->setSavePatternBlock([self](const QVStockItem&, const QString& name, const QString& sid) {
        return self && self->savePattern(name, sid);
    });
}

void QVKSimilarFormatHandler::openResultStock(const SimilarFormatModel& row)
{
    if (!m_openStock)
        return;
    QVariantMap jump{{QStringLiteral("extentKCount"), m_matchingKCount}};
    // The picked stock opens at the start of the matched range with time "0"; another stock opens
    // with the time chosen in the results window.
    if (row.securityCode() == m_currentReqItem.securityCode()) {
        if (!m_orgBeginMatchingDate.isEmpty())
            jump.insert(QStringLiteral("originBeginMatchDate"), m_orgBeginMatchingDate);
        jump.insert(QStringLiteral("preSelTime"), QStringLiteral("0"));
    } else {
        jump.insert(QStringLiteral("preSelTime"), m_results ? m_results->currentSelTime() : QString());
    }
    m_openStock(QVStockItem::itemWithCode(row.securityCode(), row.name(), row.dataType()), jump);
}

QVKSimilarProgressView* QVKSimilarFormatHandler::progressWc()
{
    if (!m_progress && m_progressFactory) {
        m_progress = m_progressFactory();
        if (m_progress) {
            QPointer<QVKSimilarFormatHandler> self(this);
            // The request is cancelled before the close block runs, so the owner hears of it when
            // polling has already stopped.
            m_progress->setCancelBlock([self] {
                if (!self)
                    return;
                self->cancelAction();
                if (self->m_closeBlock)
                    self->m_closeBlock(self->m_currentReqItem);
            });
        }
    }
    return m_progress;
}

void QVKSimilarFormatHandler::beginPickStock(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                                             const QList<std::shared_ptr<QVChartRecord>>& records,
                                             const QString& correspondMarket, const QString& selectDay,
                                             CloseBlock closeBlock)
{
    if (!usable(stock))
        return;
    // An empty date keeps the one from the pick before, so a repeated pick can leave both out,
    // while the very first one has to bring both.
    if (!beginDate.isEmpty())
        m_reqBeginDate = beginDate;
    if (!endDate.isEmpty())
        m_reqEndDate = endDate;
    if (m_reqBeginDate.isEmpty() || m_reqEndDate.isEmpty())
        return;
    // Bars marked anew on a chart are another pattern, also of the same stock: a save must not
    // overwrite the saved one that was being re-picked.
    if (!records.isEmpty() && !m_pickingSavedPattern)
        if (QVKSimilarResultsWindow* r = similarListWc())
            r->endEditState();
    // A new pick: answers of the one before no longer count. Its request goes first, so that a
    // paused timer's immediate tick asks again for this stock, not the one before.
    ++m_pickSerial;
    // Set before the request goes out, because handleAnswer drops answers while polling is off.
    m_polling = true;
    innerBegin(stock, beginDate, endDate, records, correspondMarket, selectDay, std::move(closeBlock));
    turnOnTimer();
}

void QVKSimilarFormatHandler::beginPickWithPattern(const QVKPatternItem& pattern)
{
    if (!pattern.kEntity || !pattern.kEntity->stockModel)
        return;
    const auto& m = pattern.kEntity->stockModel;
    const QVStockItem stock = QVStockItem::itemWithCode(m->securityCode(), m->name(), m->dataType());
    QString begin = pattern.startDate, end = pattern.endDate;
    begin.remove(u'/');
    end.remove(u'/');
    // Tells beginPickStock that these bars come from a saved pattern, so the window's edit state
    // stays and a later save can still replace that pattern. It holds for this one call and must
    // be reset right after.
    m_pickingSavedPattern = true;
    beginPickStock(stock, begin, end, pattern.kEntity->records, pattern.paramMarket, pattern.paramDate, m_closeBlock);
    m_pickingSavedPattern = false;
}

// The step shared by a new pick and the timer's resends. It leaves the pick serial alone, so a
// late answer to an earlier poll of the same pick still counts.
void QVKSimilarFormatHandler::innerBegin(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                                         const QList<std::shared_ptr<QVChartRecord>>& records,
                                         const QString& correspondMarket, const QString& selectDay,
                                         CloseBlock closeBlock)
{
    if (!usable(stock))
        return;
    if (!beginDate.isEmpty())
        m_reqBeginDate = beginDate;
    if (!endDate.isEmpty())
        m_reqEndDate = endDate;
    if (m_reqBeginDate.isEmpty() || m_reqEndDate.isEmpty())
        return;
    m_cancelPicker = false;
    // A resend brings no bars and must not wipe the stored ones: savePattern writes them, and
    // their count goes into saved records and opened charts.
    if (!records.isEmpty()) {
        m_matchingKCount = records.size();
        m_reqArrRecords = records;
    }
    QVKSimilarResultsWindow* results = similarListWc();
    // The caller's value comes first, then the window's selection; if both are empty, send falls
    // back to "STOCK" and "0".
    const QString market = !correspondMarket.isEmpty() ? correspondMarket : results ? results->currentSelPeriod() : QString();
    const QString day = !selectDay.isEmpty() ? selectDay : results ? results->currentSelTime() : QString();
    // Sent here, on the main thread: the state it writes is the main thread's.
    send(stock, market, day, std::move(closeBlock));
    if (QVKSimilarProgressView* p = progressWc())
        p->showInFront();
}

void QVKSimilarFormatHandler::send(const QVStockItem& stock, const QString& market, const QString& day,
                                   CloseBlock closeBlock)
{
    if (!usable(stock))
        return;
    // Rows of another stock are cleared at once, while a resend for the same stock leaves them.
    // The comparison needs the previous stock, so it comes before the assignment below.
    if (stock.securityCode() != m_currentReqItem.securityCode())
        if (QVKSimilarResultsWindow* r = similarListWc())
            r->reloadData({});
    m_currentReqItem = QVStockItem::itemWithItem(stock);
    // The block is taken by value, so a resend can pass m_closeBlock itself without emptying it
    // before it is stored again.
    m_closeBlock = std::move(closeBlock);
    const QJsonObject form{
        {QStringLiteral("stockCode"), stock.securityCode()},
        {QStringLiteral("dataType"), stock.dataType()},
        {QStringLiteral("correspondMarket"), market.isEmpty() ? QStringLiteral("STOCK") : market},
        {QStringLiteral("selecteDay"), day.isEmpty() ? QStringLiteral("0") : day},
        {QStringLiteral("startDate"), m_reqBeginDate},
        {QStringLiteral("endDate"), m_reqEndDate},
        {QStringLiteral("resultNum"), QStringLiteral("100")},
    };
    QPointer<QVKSimilarFormatHandler> self(this);
    // Captured by value to mark the answer with its pick: an answer sent under 3 is dropped once
    // the serial is 4.
    const quint64 pick = m_pickSerial;
    m_poster(
        m_host(), kPickPath, form,
        [self, pick](const QJsonValue& answer) {
            if (self)
                self->handleAnswer(pick, answer);
        },
        [self, pick](const QString& error) {
            if (!self || pick != self->m_pickSerial || self->m_cancelPicker)
                return;
            // One failed poll ends the whole pick; no further tick resends it.
            self->stopTimer();
            self->closeProgressWin();
            qCWarning(lcSimilarPick).noquote() << QStringLiteral("形态选股请求出错：%1").arg(error);
        });
}

// Takes the answer to one poll. Several polls of a pick can be under way together, and they share
// a serial, so the polling flag is what keeps a second finished answer from filling and opening
// the window again.
void QVKSimilarFormatHandler::handleAnswer(quint64 pick, const QJsonValue& answer)
{
    // Cancelled, replaced by a newer pick, or already finished.
    if (m_cancelPicker || pick != m_pickSerial || !m_polling)
        return;
    const QJsonObject top = answer.toObject();
    const QJsonObject ro = top.value(u"ro").toObject();
    if (answerText(ro.value(u"respCode")) != u"0000") {
        qCWarning(lcSimilarPick).noquote() << QStringLiteral("形态选股请求出错：%1").arg(answerText(ro.value(u"respMsg")));
        stopTimer();
        closeProgressWin();
        return;
    }
    const QJsonObject data = top.value(u"data").toObject();
    // No data yet is not a failure: the timer keeps running and a later poll may bring it.
    if (data.isEmpty())
        return;
    const qint64 lang = QVClientConfig::shareClientConfig().localizedType();
    const QString nameKey = lang == 1 ? QStringLiteral("stockNameTc") : lang == 2 ? QStringLiteral("stockNameEn") : QStringLiteral("stockName");
    const double progress = qv::textDoubleValue(answerText(data.value(u"progressBar")));
    if (m_progress && m_progress->isVisible())
        m_progress->setProgress(progress);
    // Up to here an answer just moves the progress bar. The rows are read from the finished answer
    // alone, so 99.5 still waits for the next poll.
    if (progress < 100.0)
        return;

    SimilarFormatRows rows;
    std::shared_ptr<SimilarFormatModel> best;
    double bestDegree = 0;
    for (const QJsonValue& v : data.value(u"similarStockList").toArray()) {
        if (rows.size() >= 100)
            break;
        const QJsonObject o = v.toObject();
        const QString code = answerText(o.value(u"stockCode"));
        // The picked stock is no match for itself; the window gets it separately through
        // setStockOrigin. It does not use up one of the 100 places.
        if (code == m_currentReqItem.securityCode())
            continue;
        auto row = std::make_shared<SimilarFormatModel>();
        const QString dataType = answerText(o.value(u"dataType"));
        row->setSecurityCodeDataType(code, dataType.isEmpty() ? QStringLiteral("10000") : dataType);
        row->setName(o.value(nameKey).toString());
        row->matchingDegree = answerText(o.value(u"matchingDegree"));
        row->hasAdded = answerText(o.value(u"hasAdded"));
        row->higlow = answerText(o.value(u"higlow"));
        row->maxHighLow = answerText(o.value(u"maxHighLow"));
        const double degree = qv::textDoubleValue(row->matchingDegree);
        // The strict comparison keeps the first of equal degrees: 91, 95, 95 picks the second row.
        // If no degree is above 0, no row is marked.
        if (degree > bestDegree) {
            bestDegree = degree;
            best = row;
        }
        rows.append(row);
    }
    // Turns polling off before the rows are handed over, so other polls still under way are
    // ignored from here on.
    stopTimer();
    QPointer<QVKSimilarFormatHandler> self(this);
    // Runs from the event loop, after this method has returned, so the rows are already in the
    // window when it opens.
    QTimer::singleShot(100, this, [self] {
        if (!self)
            return;
        self->closeProgressWin();
        self->openWinWithTab(0);
    });
    // The pointer is shared with the entry in rows, so marking it here marks the listed row,
    // provided it happens before reloadData.
    if (best)
        best->mostSimilar = true;
    if (QVKSimilarResultsWindow* r = similarListWc()) {
        // Copied into the block, so closing the window reports the stock these results belong to
        // even if the members have changed since.
        const CloseBlock close = m_closeBlock;
        const QVStockItem picked = m_currentReqItem;
        r->setCloseBlock([close, picked] {
            if (close)
                close(picked);
        });
        r->setStockOrigin(m_currentReqItem);
        r->reloadData(rows);
    }
    // Stored on completion rather than at the start, so a chart opened from the results gets the
    // range of the finished pick, not of one still running.
    m_orgBeginMatchingDate = m_reqBeginDate;
}

void QVKSimilarFormatHandler::openWinWithTab(int tab)
{
    if (QVKSimilarResultsWindow* r = similarListWc())
        r->openWithTab(tab);
}

void QVKSimilarFormatHandler::turnOnTimer()
{
    // The timer is created once and afterwards paused and resumed. The count starts again from 0
    // for a new pick and for a retry.
    if (!m_ticker.exists())
        m_ticker.create(kTickMs, [this] { timerRefresh(); });
    m_timerCount = 0;
    m_polling = true;
    m_ticker.resume();
}

void QVKSimilarFormatHandler::stopTimer()
{
    // Cleared before the pause, so a tick that still gets through returns at the top of
    // timerRefresh.
    m_polling = false;
    if (m_ticker.exists())
        m_ticker.pause();
    if (m_progress)
        m_progress->stopAnimation();
}

void QVKSimilarFormatHandler::timerRefresh()
{
    if (!m_polling)
        return;
    // The count is read before it grows: a limit of 3 would resend at counts 0, 1 and 2 and ask
    // the user on the fourth tick.
    const qint64 count = m_timerCount++;
    if (count < kTicksBeforeAlert) {
        reRequestPickStock();
        return;
    }
    // Paused first, so no further tick can raise a second alert while this one waits. Without an
    // alert function the answer is 1001, which gives up.
    m_ticker.pause();
    const int answer = m_alert ? m_alert(QVLocalizedString("提示"), QVLocalizedString("选股超时，请尝试重新选股"),
                                         {QVLocalizedString("重试"), QVLocalizedString("取消")})
                               : 1001;
    if (answer == 1000) {
        // Polls again from a fresh count (one resend alone would leave an unfinished job
        // hanging); the paused timer's resume asks again at once.
        turnOnTimer();
    } else {
        // The timer is already paused, so clearing the flag is enough to make handleAnswer drop
        // whatever still arrives.
        m_polling = false;
        closeProgressWin();
    }
}

// Goes to innerBegin and not to beginPickStock, which would raise the serial and restart the
// count, so the timeout would not be reached. The period and time are read anew from the window,
// so a changed selection applies from the next tick.
void QVKSimilarFormatHandler::reRequestPickStock()
{
    QVKSimilarResultsWindow* r = similarListWc();
    innerBegin(m_currentReqItem, {}, {}, {}, r ? r->currentSelPeriod() : QString(), r ? r->currentSelTime() : QString(),
               m_closeBlock);
}

void QVKSimilarFormatHandler::closeProgressWin()
{
    if (m_progress && m_progress->isVisible())
        m_progress->close();
}

void QVKSimilarFormatHandler::cancelAction()
{
    // Set before the request is cancelled, so an error reported because of the cancelling is
    // swallowed and not logged as a failed pick.
    m_cancelPicker = true;
    stopTimer();
    m_canceller(pickUrl());
}

void QVKSimilarFormatHandler::closeAllWin()
{
    // Uses the member and not similarListWc(), which would create a window just to close it.
    if (m_results && m_results->isVisible())
        m_results->close();
    closeProgressWin();
}

void QVKSimilarFormatHandler::autoRefreshStockListDetail()
{
    if (m_results && m_results->isVisible())
        m_results->autoRefreshStockListDetail();
}

// Builds the record from the state of the current pick. The names are read in three languages, so
// a saved pattern can follow a later change of language; for a stock the data centre does not know
// they stay empty and the code stands alone.
QVariantMap QVKSimilarFormatHandler::paramOfThumbKLine(const QList<std::shared_ptr<QVChartRecord>>& records,
                                                       const QString& name)
{
    QVKPatternRequest req;
    req.count = m_matchingKCount;
    req.startDate = m_reqBeginDate;
    req.endDate = m_reqEndDate;
    if (m_results) {
        req.paramDate = m_results->currentSelTime();
        req.paramMarket = m_results->currentSelPeriod();
    }
    req.stockCode = m_currentReqItem.securityCode();
    req.stockType = m_currentReqItem.dataType();
    req.codeShowed = m_currentReqItem.codeShowed();
    if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(req.stockCode)) {
        req.cnName = model->cnName();
        req.enName = model->enName();
        req.ftName = model->ftName();
    }
    return QVKPatternStore::recordOf(records, name, req, m_clock());
}

bool QVKSimilarFormatHandler::savePattern(const QString& name, const QString& sid)
{
    // The bars are those stored by the last pick that brought some, so there is nothing to save
    // before a first pick.
    if (name.isEmpty() || m_reqArrRecords.isEmpty())
        return false;
    // An empty sid adds a new pattern, a given one replaces the pattern it names. The window turns
    // to tab 1 after a successful save, and a refused one leaves it as it is.
    if (!QVKPatternStore::save(paramOfThumbKLine(m_reqArrRecords, name), sid))
        return false;
    openWinWithTab(1);
    return true;
}
