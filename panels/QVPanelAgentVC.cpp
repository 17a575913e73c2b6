/*
 * Builds the template gallery from two sources: system templates, chosen by account rights and
 * shown with skin or drawn pictures, and custom templates, decoded from a server list. A refresh
 * sends the list request; its answer replaces the custom records and starts a picture fetch, and
 * the end of that fetch updates the picture cache, the copy kept in UserModel and the grid. If
 * pictures are lacking, a timer repeats the round up to a limit that showing the gallery or a
 * successful change resets. The records and their picture paths are two lists matched by index, so
 * they must be filled together. Double clicks, renames and deletions come back from the cells as
 * callbacks.
 */
#include "panels/QVPanelAgentVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSignalRelay.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/session/UserModel.h"
#include "net/http/HttpTransport.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVSessionProvider.h"
#include "net/http/RequestSigning.h"
#include "net/panel/QVPanelRequestHandler.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/QVPanelPreConverter.h"
#include "ui/panels/PanelServices.h"
#include "panels/QVAgentCollectionViewItem.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QNetworkRequest>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using qv::PanelLayoutDocument;

namespace qv {

namespace {

// The limit applies to each picture's answer, not to the whole batch: 4 * 1024 * 1024 is 4,194,304
// bytes.
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

// Thumbnails over the program's HTTPS transport, one request per address.
class NetworkThumbnailFetcher : public PanelThumbnailFetcher {
public:
    // Starts all requests at once and calls done when the last one has finished, whether it
    // succeeded or not. A failed picture is absent from the result and turns the flag false, but
    // it does not hold back the others.
    void fetch(const QList<Request>& requests,
               std::function<void(const QHash<QString, QImage>&, bool)> done) override
    {
        // The finish handlers share one Batch through a shared_ptr, since they run after fetch has
        // returned; it lives until the last handler holding it is gone.
        struct Batch {
            int pending = 0;
            bool allArrived = true;
            QHash<QString, QImage> images;
            std::function<void(const QHash<QString, QImage>&, bool)> done;
        };
        auto batch = std::make_shared<Batch>();
        batch->done = std::move(done);
        batch->pending = int(requests.size());
        // With no requests no finish handler would ever run, so done is called here, before fetch
        // returns. The gallery depends on this: a list without pictures is still drawn.
        if (requests.isEmpty()) {
            batch->done({}, true);
            return;
        }
        for (const Request& r : requests) {
            QNetworkRequest request{QUrl(r.url, QUrl::StrictMode)};
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
            // In milliseconds. A stalled transfer is aborted and still ends in finished, so it
            // cannot keep the batch waiting.
            request.setTransferTimeout(20000);
            QNetworkReply* reply = qv::HttpTransport::manager().get(request);
            // Copied because the handler runs later, when the caller's request list may no longer
            // exist.
            const QString key = r.imgPath;
            // The handlers reach the reply through connections that hold no functor of ours (Qt's
            // network thread may be the last to let go of a reply's connections).
            qv::AnswerSizeCap::watch(reply, kMaxThumbnailBytes);
            qv::SignalRelay::connect(reply, &QNetworkReply::finished, reply, [reply, key, batch] {
                // The reply is still emitting its signal and is read below, so it may only be
                // deleted later, from the event loop.
                reply->deleteLater();
                QImage image;
                if (reply->error() == QNetworkReply::NoError)
                    image.loadFromData(reply->readAll());
                // Covers both a network error and data that is not a readable image: each leaves
                // the image null.
                if (image.isNull())
                    batch->allArrived = false;
                else
                    batch->images.insert(key, image);
                // Each reply counts down once, after its image is stored, so the last one to
                // finish hands over the complete set.
                if (--batch->pending == 0)
                    batch->done(batch->images, batch->allArrived);
            });
        }
    }
};

} // namespace

} // namespace qv

namespace {

// Links a template kind to the name of its skin image. systemModel searches the table by kind, so
// the order of the rows has no meaning.
struct SystemKind {
    int kind;
    const char* image;
};

// (The names are looked up in the interface language when a template is shown.)
const SystemKind kSystemKinds[] = {
    {1000, "QVTrade_blank"},      {1002, "QVTrade_HKStockV"},   {1003, "QVTrade_USStockV"}, {1004, "QVTrade_SHStockV"},
    {1005, "QVTrade_HKFuturesV"}, {2000, "QVTrade_moreStockV"}, {2001, "QVTrade_InStockV"},
};

// A drawn picture of a system template, for a skin without its image: the default trade
// layout's frames, an empty page with "+", or a stock's line.
void paintSystemPicture(QImage& image, int kind);

QImage drawnSystemPicture(int kind)
{
    // The image has 440 by 260 pixels; with the ratio of 2 set before painting, the painter works
    // in 220 by 130 points, which the coordinates in paintSystemPicture assume.
    QImage image(QSize(220, 130) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    paintSystemPicture(image, kind);
    return image;
}

// Expects a canvas of 220 by 130 points that is already filled. Kinds 1002 to 1005 show the module
// frames of a layout, 1000 a dashed page with a plus sign, and any other kind a line chart.
void paintSystemPicture(QImage& image, int kind)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = qv::skinColor(QStringLiteral("kTheme_f_main"));
    const QColor accent = qv::skinColor(QStringLiteral("kTheme_t_focus"));
    p.setPen(QPen(line, 1));
    if (kind >= 1002 && kind <= 1005) {
        // The argument does not follow the order of the kinds: 1002 gives 0, 1003 gives 2, 1004
        // gives 1 and 1005 gives 3.
        const QJsonArray modules = QVPanelPreConverter::marketTypeScureenSubModule(kind == 1002 ? 0 : kind == 1003 ? 2 : kind == 1004 ? 1 : 3);
        // Scales 1340 by 712 layout units to 210 by 120 points, placed 5 points in from the left
        // and top. A module at x 670 with width 670 starts at 5 + 105 = 110 and is 105 - 1 = 104
        // wide; the point taken off keeps neighbours apart.
        const double sx = 210.0 / 1340, sy = 120.0 / 712;
        for (const QJsonValue& v : modules) {
            const QJsonObject m = v.toObject();
            const QRectF r(5 + m.value(u"x").toDouble() * sx, 5 + m.value(u"y").toDouble() * sy,
                           m.value(u"width").toDouble() * sx - 1, m.value(u"height").toDouble() * sy - 1);
            p.fillRect(r, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
            p.drawRect(r);
            p.fillRect(QRectF(r.x(), r.y(), r.width(), 4), accent);
        }
    } else if (kind == 1000) {
        p.setPen(QPen(line, 1, Qt::DashLine));
        p.drawRect(QRectF(10, 10, 200, 110));
        p.setPen(QPen(accent, 3));
        p.drawLine(QPointF(110, 50), QPointF(110, 80));
        p.drawLine(QPointF(95, 65), QPointF(125, 65));
    } else {
        p.drawRect(QRectF(10, 10, 200, 110));
        // The path starts at the first height, so the loop begins at 1. Steps of 21 lead from x 15
        // to 15 + 9 * 21 = 204, inside the box that ends at 210.
        QPainterPath path(QPointF(15, 90));
        const double ys[] = {90, 70, 78, 50, 62, 40, 55, 30, 45, 35};
        for (int i = 1; i < 10; ++i)
            path.lineTo(15 + i * 21, ys[i]);
        p.setPen(QPen(accent, 2));
        p.drawPath(path);
    }
}

// Tries the skin's image, then the common one, then the generic configuration picture. The result
// is still null if none of the three exists.
QImage skinImageOrGeneric(const QString& name)
{
    QPixmap p = qv::skinImage(name);
    if (p.isNull())
        p = qv::commonImage(name);
    if (p.isNull())
        p = qv::skinImage(QStringLiteral("QVStock_config"));
    return p.toImage();
}

} // namespace

QVPanelAgentVC::QVPanelAgentVC(QWidget* parent) : QWidget(parent), m_fetcher(std::make_unique<qv::NetworkThumbnailFetcher>())
{
    setObjectName(QStringLiteral("QVPanelAgentVC"));
    setAutoFillBackground(true);
    qv::followTheme(this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(p);
        reloadGrid(); // the system pictures are drawn in the skin's colours
    });
    // The first colouring is done by hand because the theme handler above also reloads the grid,
    // which needs the bar, the scroll area and the grid widget created further down.
    QPalette p = palette();
    p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(p);

    m_topBar = new QWidget(this);
    QVSegmentView::Style style;
    style.font = QFont(font().family());
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    style.borderWidth = 1;
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_bg"));
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(200, 20);
    style.marginWidth = 16;
    m_tabMenu = new QVSegmentView({QVLocalizedString("全部"), QVLocalizedString("系统"), QVLocalizedString("自定义")}, style,
                                  this, m_topBar);
    m_tabMenu->selectSegment(0, false);
    m_hintLabel = new QLabel(QVLocalizedString("双击模板即可新建面板"), m_topBar);
    m_hintLabel->setObjectName(QStringLiteral("QVPanelAgentHint"));
    const auto colourHint = [this] {
        QPalette hp = m_hintLabel->palette();
        hp.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        m_hintLabel->setPalette(hp);
    };
    colourHint();
    qv::followTheme(m_hintLabel, colourHint);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // layoutGrid works out the size of the grid itself, so the scroll area must not stretch it.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("QVPanelAgentGrid"));
    // The scroll area takes ownership of the grid, which was created without a parent.
    m_scroll->setWidget(m_grid);
    m_scroll->setAutoFillBackground(false);

    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryDelayMs);
    connect(m_retryTimer, &QTimer::timeout, this, [this] { retryListRequest(); });
    // This observer stays while the gallery is hidden, unlike the one added in showEvent. The
    // permission decides whether kind 1004 is listed, and the refresh leads to a rebuilt grid once
    // the answer has been processed.
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                                                      [this](const QVNotification&) { refreshAction(); });
    reloadGrid();
}

QVPanelAgentVC::~QVPanelAgentVC() = default;

void QVPanelAgentVC::setThumbnailFetcher(std::unique_ptr<qv::PanelThumbnailFetcher> fetcher)
{
    m_fetcher = std::move(fetcher);
}

// Created at first use and owned by this widget as its parent. The delegate is set before the
// handler is returned, so even the first request has somewhere to send its answer.
QVPanelRequestHandler* QVPanelAgentVC::reqHandler()
{
    if (!m_reqHandler) {
        m_reqHandler = new QVPanelRequestHandler(this);
        m_reqHandler->setDelegate(this);
    }
    return m_reqHandler;
}

// Switching tabs only rebuilds the cells from the data at hand; no request is sent.
void QVPanelAgentVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    m_currentPanelIdx = index;
    reloadGrid();
}

// Builds a template for a kind from the table, preferring the skin's own image and drawing one
// otherwise. A kind not in the table gets a fixed name and the generic picture.
QVPanelModel QVPanelAgentVC::systemModel(int kind) const
{
    QVPanelModel m;
    m.setCustomPanelType(kind);
    for (const SystemKind& s : kSystemKinds)
        if (s.kind == kind) {
            m.setPanelName(QVLocalizedString(PanelLayoutDocument::systemTemplateName(s.kind)));
            QPixmap own = qv::skinImage(QLatin1String(s.image));
            m.setThumbImg(own.isNull() ? drawnSystemPicture(kind) : own.toImage());
            return m;
        }
    m.setPanelName(QStringLiteral("system module"));
    m.setThumbImg(skinImageOrGeneric(QStringLiteral("QVStock_config")));
    return m;
}

// Reads the account rights on every call, so a changed right shows at the next grid reload. Kind
// 1000 must stay in this list, because datasAll drops the copy that datasCustom supplies.
QList<QVPanelModel> QVPanelAgentVC::datasUnAuto() const
{
    UserModel& u = UserModel::currentUser();
    QList<QVPanelModel> out = {systemModel(1000), systemModel(1002), systemModel(1003)};
    if (u.marketPermission().ASharePermission)
        out.append(systemModel(1004));
    if (u.whiteList().supportSpTrade && u.hkFuturesStockStatus() == u"2")
        out.append(systemModel(1005));
    out.append(systemModel(2001));
    return out;
}

// Starts with the blank template 1000, followed by one entry of type 0 for each custom record.
// Type 0 is what later makes a cell editable and deletable.
QList<QVPanelModel> QVPanelAgentVC::datasCustom() const
{
    QList<QVPanelModel> out = {systemModel(1000)};
    for (int i = 0; i < m_customPanelInfo.size(); ++i) {
        const QJsonObject& info = m_customPanelInfo.at(i);
        QVPanelModel m;
        m.setCustomPanelType(0);
        m.setPanelName(info.value(PanelLayoutDocument::kPannel).toString());
        // The whole record travels with the template as compact JSON, so the receiver of a double
        // click needs no access to the gallery's lists.
        m.setModuleOriginJsonData(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        // Each template shows its own record's picture; one without a picture shows the generic one.
        const QString path = m_imgPaths.value(i);
        // Three cases: no path gives the generic picture, a path in the cache its own picture, and
        // a path not in the cache the failure picture. The last also appears when the grid is
        // rebuilt while a first fetch is still running.
        if (path.isEmpty())
            m.setThumbImg(skinImageOrGeneric(QStringLiteral("QVTrade_HKStockV")));
        else if (m_thumbnails.contains(path))
            m.setThumbImg(m_thumbnails.value(path));
        else
            m.setThumbImg(skinImageOrGeneric(QStringLiteral("QVTrade_d_failed")));
        out.append(m);
    }
    return out;
}

// Skips the first custom entry, the blank template, which the system list already holds. With no
// optional rights and two custom templates the result has 4 + 2 = 6 entries.
QList<QVPanelModel> QVPanelAgentVC::datasAll() const
{
    QList<QVPanelModel> out = datasUnAuto();
    const QList<QVPanelModel> custom = datasCustom();
    out.append(custom.mid(1));
    return out;
}

// Index 1 is the system tab and 2 the custom tab; 0 and any other value show everything.
QList<QVPanelModel> QVPanelAgentVC::currentSources() const
{
    switch (m_currentPanelIdx) {
    case 1:
        return datasUnAuto();
    case 2:
        return datasCustom();
    default:
        return datasAll();
    }
}

// The width is tested in points, but the scaling is done in pixels. An image of 440 by 260 pixels
// at ratio 2 is 220 points wide, so it becomes 880 by 520 pixels; one of 223 points is returned
// unchanged.
QImage QVPanelAgentVC::displayedThumbnail(const QImage& image)
{
    if (image.isNull())
        return image;
    const QSizeF points = image.deviceIndependentSize();
    if (points.width() <= 222)
        return image.scaled((points * 2 * image.devicePixelRatio()).toSize(), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    return image;
}

// The count goes from 0 to 10: the tenth call still finds 9 and sends a request, the eleventh
// finds 10 and does nothing.
void QVPanelAgentVC::retryListRequest()
{
    if (m_picDownloadNum <= kMaxRetries - 1) {
        ++m_picDownloadNum;
        refreshAction();
    }
}

// Only sends the request; the lists and the grid change when the answer reaches
// reqHandlerDidRecvBatchCustomData. The retry count is left alone, so callers that want a fresh
// series reset it first.
void QVPanelAgentVC::refreshAction()
{
    reqHandler()->reqBatchCustomDataForType(1, 0, 100);
}

// Replaces the records and paths with those of the answer, then fetches the pictures. The grid is
// rebuilt in collectThumbnails, not here, so names and pictures change together.
void QVPanelAgentVC::reqHandlerDidRecvBatchCustomData(QVPanelRequestHandler*, const QStringList& data)
{
    bool complete = true;
    const QList<qv::LoadedPanelTemplate> loaded = qv::loadPanelTemplates(data, &complete);
    m_customPanelInfo.clear();
    m_imgPaths.clear();
    // Both lists grow in the same step, and a template without a picture adds an empty path, which
    // keeps the indexes aligned.
    for (const qv::LoadedPanelTemplate& t : loaded) {
        m_customPanelInfo.append(t.model);
        m_imgPaths.append(t.imgPath);
    }
    if (!complete)
        return;
    QList<qv::PanelThumbnailFetcher::Request> requests;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString& path : std::as_const(m_imgPaths))
        if (!path.isEmpty())
            requests.append({path, qv::panelThumbnailUrl(path, now)});
    // Each fetch gets its own number. If a second answer arrives while the first fetch is running,
    // the number has moved on and the first result is dropped, so it cannot start a retry for an
    // outdated list.
    const quint64 generation = ++m_fetchGeneration;
    // The fetch may end after the gallery is destroyed; the guarded pointer is then null and the
    // callback returns.
    QPointer<QVPanelAgentVC> self(this);
    m_fetcher->fetch(requests, [self, generation](const QHash<QString, QImage>& images, bool allArrived) {
        if (!self || generation != self->m_fetchGeneration)
            return;
        // Pictures that did arrive are shown at once, before a retry for the others is considered.
        // The limit is the one retryListRequest tests, so the timer is not started for a step that
        // would do nothing.
        self->collectThumbnails(images);
        if (!allArrived && self->m_picDownloadNum <= kMaxRetries - 1)
            self->m_retryTimer->start();
    });
}

// Adds to the cache without emptying it, so a picture that failed this time keeps its earlier
// copy. Also stores the state for later galleries and rebuilds the grid, even when no image came.
void QVPanelAgentVC::collectThumbnails(const QHash<QString, QImage>& images)
{
    for (auto it = images.begin(); it != images.end(); ++it)
        m_thumbnails.insert(it.key(), it.value());
    QVariantList infos;
    for (const QJsonObject& o : std::as_const(m_customPanelInfo))
        infos.append(o.toVariantMap());
    QVariantMap thumbs;
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end(); ++it)
        thumbs.insert(it.key(), it.value());
    // The order is a contract with showEvent, which reads records, paths and pictures from
    // positions 0, 1 and 2.
    UserModel::currentUser().setPanelAgentDatas({infos, QVariant(m_imgPaths), thumbs});
    reloadGrid();
}

// Kinds 1003 and 1004 need a matching account status of "2"; otherwise the user is guided to open
// an account and the delegate is not told. Without a delegate nothing happens, not even the
// guidance.
void QVPanelAgentVC::doubleClickTemplate(const QVPanelModel& model)
{
    if (!m_delegate)
        return;
    UserModel& u = UserModel::currentUser();
    if (model.customPanelType() == 1003 && u.usStockStatus() != u"2") {
        qv::PanelServices::guideToOpenAccountTradeType(this, 2);
        return;
    }
    if (model.customPanelType() == 1004 && u.agtStockStatus() != u"2") {
        qv::PanelServices::guideToOpenAccountTradeType(this, 1);
        return;
    }
    m_delegate->panelAgentDoubleClick(this, model);
}

void QVPanelAgentVC::deleteTemplate(const QString& name)
{
    const int answer = qv::PanelServices::askUser(this, QString(), QVLocalizedString("关闭提示"),
                                                  QVLocalizedString("您确定要永久删除自定义面板%1吗?").arg(name),
                                                  {QVLocalizedString("取消"), QVLocalizedString("确认")});
    // The value 1 is the position of the confirming button in the list above, so the two must be
    // changed together. The record stays in the list until the server reports success and a new
    // list is loaded.
    if (answer == 1)
        reqHandler()->reqDeleteCustomDataForType(1, name);
}

// Returns true once the request is sent, not when the server has accepted it; that result comes
// through reqHandlerModifyCustomDataResult. A name already in the custom list is refused before
// anything changes.
bool QVPanelAgentVC::renameTemplate(const QString& oldName, const QString& newName)
{
    for (const QJsonObject& o : std::as_const(m_customPanelInfo))
        if (o.value(PanelLayoutDocument::kPannel).toString() == newName) {
            qv::PanelServices::askUser(this, QString(), QVLocalizedString("操作失败！"),
                                       QVLocalizedString("此名称已存在，请求重新输入。"), {QVLocalizedString("确认")});
            return false;
        }
    QJsonObject last;
    bool found = false;
    for (QJsonObject& o : m_customPanelInfo)
        if (o.value(PanelLayoutDocument::kPannel).toString() == oldName) {
            // The local record is renamed before the server answers, so a grid reload in between
            // already shows the new name.
            o.insert(PanelLayoutDocument::kPannel, newName);
            last = o;
            found = true;
        }
    // The upload text is built from the renamed record. If no record has the old name, the request
    // still goes out, with an empty text.
    const QString text = found ? QString::fromUtf8(QJsonDocument(PanelLayoutDocument::templateUploadEntry(last, newName))
                                                       .toJson(QJsonDocument::Compact))
                               : QString();
    reqHandler()->reqReqModifyCustomDataForPanel(oldName, newName, text);
    return true;
}

void QVPanelAgentVC::reqHandlerDeleteCustomDataResult(QVPanelRequestHandler*, bool success)
{
    if (success) {
        // A successful change starts a new series of retries, so earlier failed picture rounds do
        // not use up its limit.
        m_picDownloadNum = 0;
        refreshAction();
        return;
    }
    qv::PanelServices::askUser(this, QVLocalizedString("提示"), QVLocalizedString("操作失败！"),
                               QVLocalizedString("删除自定义面板失败!!!"), {QVLocalizedString("确认")});
}

void QVPanelAgentVC::reqHandlerModifyCustomDataResult(QVPanelRequestHandler*, bool success)
{
    if (success) {
        m_picDownloadNum = 0;
        refreshAction();
        return;
    }
    qv::PanelServices::askUser(this, QVLocalizedString("提示"), QVLocalizedString("操作失败！"),
                               QVLocalizedString("修改自定义面板失败!!!"), {QVLocalizedString("确认")});
}

// Matches the templates of the current tab to existing cells, creates cells for the rest, deletes
// those left over and lays out the result. Cells end up in the order of the templates, whatever
// their order was before.
void QVPanelAgentVC::reloadGrid()
{
    // A cell whose template is still listed stays (with its hover, selection and click count):
    // a list answer or a thumbnail arriving between the two presses of a double click must not
    // swallow it.
    QList<QVAgentCollectionViewItem*> old = m_items;
    m_items.clear();
    const QList<QVPanelModel> models = currentSources();
    for (const QVPanelModel& model : models) {
        QVAgentCollectionViewItem* item = nullptr;
        // The match uses the identifier, not the displayed name, which the user may be editing,
        // together with the type, so a custom template named like a system one gets its own cell.
        // A matched cell leaves the old list and cannot serve two templates.
        for (qsizetype i = 0; i < old.size(); ++i)
            if (old.at(i)->identifier() == model.panelName() && old.at(i)->customPanelType() == model.customPanelType()) {
                item = old.takeAt(i);
                break;
            }
        if (!item) {
            item = new QVAgentCollectionViewItem(m_grid);
            item->setName(model.panelName());
            item->setIdentifier(model.panelName());
            item->setCustomPanelType(model.customPanelType());
            item->setSupportEdit(model.customPanelType() == 0);
        }
        item->setThumbnail(displayedThumbnail(model.thumbImg()));
        QPointer<QVPanelAgentVC> self(this);
        // Set on reused cells too: the block holds a copy of the template, and its JSON may have
        // changed since the last reload.
        item->doubleClickBlock = [self, model](QVAgentCollectionViewItem*) {
            if (self)
                self->doubleClickTemplate(model);
        };
        item->pressBlock = [self](QVAgentCollectionViewItem* pressed) {
            if (!self)
                return;
            // Keeps a single cell selected and closes the name editors of the others, while the
            // pressed cell's own editor stays open.
            for (QVAgentCollectionViewItem* other : std::as_const(self->m_items)) {
                other->setSelected(other == pressed);
                if (other != pressed)
                    other->endEditingAction();
            }
        };
        if (model.customPanelType() == 0) {
            item->deleteBlock = [self](QVAgentCollectionViewItem* it) {
                if (self)
                    self->deleteTemplate(it->name());
            };
            // The identifier still holds the old name while name() holds the typed one; the pair
            // tells renameTemplate what to change.
            item->editFinishedBlock = [self](QVAgentCollectionViewItem* it) {
                if (!self)
                    return;
                // A name already taken: the editor opens again on the typed name.
                if (!self->renameTemplate(it->identifier(), it->name()))
                    it->editAction();
            };
        }
        item->show();
        m_items.append(item);
    }
    // Cells still in this list have no template in the current tab.
    qDeleteAll(old);
    layoutGrid();
}

void QVPanelAgentVC::layoutGrid()
{
    m_topBar->setGeometry(0, 0, width(), 40);
    m_tabMenu->setGeometry(60, 20, 160, 20);
    // QRect::right() is x + width - 1, hence the 1: 60 + 160 - 1 + 1 + 24 puts the hint at x 244.
    const int hintX = m_tabMenu->geometry().right() + 1 + 24;
    m_hintLabel->setGeometry(hintX, 20, std::max(0, std::min(m_hintLabel->sizeHint().width(), width() - hintX - 10)), 20);
    m_scroll->setGeometry(0, 40, width(), std::max(0, height() - 40));
    const int available = std::max(kItemWidth + 20, m_scroll->viewport()->width());
    // The last cell of a row needs no gap, so one gap of 60 is added before dividing. For 1000
    // points, (1000 - 20 + 60) / 300 gives 3 cells; they take 3 * 240 + 2 * 60 + 20 = 860, while
    // four would need 1160.
    const int perRow = std::max(1, (available - 20 + 60) / (kItemWidth + 60));
    int x = 10, y = 10, column = 0;
    for (QVAgentCollectionViewItem* item : std::as_const(m_items)) {
        item->move(x, y);
        if (++column == perRow) {
            column = 0;
            x = 10;
            y += kItemHeight + 50;
        } else {
            x += kItemWidth + 60;
        }
    }
    // Rounds up to whole rows. Five cells at 3 per row make 2 rows and a height of 20 + 340 + 50 =
    // 410; with no cells the height is 20, the lower bound of 0 keeping the gaps from turning
    // negative.
    const int rows = (int(m_items.size()) + perRow - 1) / perRow;
    m_grid->resize(available, 20 + rows * kItemHeight + std::max(0, rows - 1) * 50);
}

void QVPanelAgentVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UserModel& u = UserModel::currentUser();
    // The flag belongs to the user, not to this widget. The first appearance only sets it; on
    // later ones a gallery with no records yet fills itself from the stored copy and has content
    // before the list answer arrives.
    if (u.isFirLoadAgent()) {
        const QVariantList cache = u.panelAgentDatas();
        // The stored copy is used only while the gallery has no records of its own, so it cannot
        // replace newer ones. The size test guards the three positions read below.
        if (cache.size() >= 3 && m_customPanelInfo.isEmpty()) {
            for (const QVariant& v : cache.at(0).toList())
                m_customPanelInfo.append(QJsonObject::fromVariantMap(v.toMap()));
            m_imgPaths = cache.at(1).toStringList();
            const QVariantMap thumbs = cache.at(2).toMap();
            for (auto it = thumbs.begin(); it != thumbs.end(); ++it)
                m_thumbnails.insert(it.key(), it.value().value<QImage>());
            reloadGrid();
        }
    } else {
        u.setIsFirLoadAgent(true);
    }
    m_picDownloadNum = 0;
    refreshAction();
    // No security is current while the templates are shown.
    if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
        clear();
    // A show event can come again without a hide in between; the flag keeps the observer from
    // being added twice, and hideEvent clears it on removal.
    if (!m_observing) {
        m_observing = true;
        QVNotificationCenter::defaultCenter().addObserver(this, QStringLiteral("KQVNotificationPtInitSuccess"),
                                                          [this](const QVNotification&) { refreshAction(); });
    }
}

void QVPanelAgentVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_observing) {
        QVNotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("KQVNotificationPtInitSuccess"));
        m_observing = false;
    }
}

// The number of cells per row depends on the width, so the cells are placed again; none is created
// or deleted.
void QVPanelAgentVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

// A press that no child widget accepts arrives here and closes any open name editor.
void QVPanelAgentVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    for (QVAgentCollectionViewItem* item : std::as_const(m_items))
        item->endEditingAction();
}
