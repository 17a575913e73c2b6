/*
 * Shows a window with the bulletins of one chart record on the left and the web page of the
 * selected one on the right. A new record rebuilds the rows and may select one at once; selecting
 * a row, by code or by mouse, repaints the highlight, builds the page address and hands it to
 * `loadPage`. The web view is created when the first page is loaded, and clicked links in it are
 * checked against a configured origin to decide whether they open in the browser. Rows, record and
 * selected index belong together and are replaced together.
 */
#include "chart/overlays/QVKInfoMinesDetailWC.h"

#include "models/chart/ChartEventVos.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "chart/overlays/QVKLineInfoMines.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebPage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QWebEngineView>
#include <algorithm>

namespace {

qv::ThemeColor detailNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// A list row that reports left clicks through a plain callback. The base handler runs after
// `pressed`, so the callback must not delete the row, for example by calling reloadList.
class DetailRow : public QVBaseView {
public:
    using QVBaseView::QVBaseView;
    std::function<void()> pressed;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && pressed)
            pressed();
        QVBaseView::mousePressEvent(e);
    }
};

} // namespace

QVKInfoMinesDetailWC::QVKInfoMinesDetailWC(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("infoMinesDetailWc"));
    setWindowTitle(QVLocalizedString("公共信息"));
    resize(900, 600);
    m_bg = new QVBaseView(this);
    m_bg->setBackgroundColor(detailNamed("kTheme_kmain_bg"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->resize(260, 0);
    // The scroll area takes ownership of the list. It isn't set to resize its widget, so
    // reloadList has to set the list's height itself for scrolling to work.
    m_scroll->setWidget(m_list);
    m_line = new QVBaseView(this);
    m_line->setBackgroundColor(detailNamed("kTheme_grid_bottomline"));
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("infoMinesPage"));
    m_scroll->setObjectName(QStringLiteral("infoMinesList"));
    layoutParts();
    // The bar for announcements that are files of their own; nothing acts on it yet.
    auto* fileBg = new QVBaseView(m_right);
    fileBg->setObjectName(QStringLiteral("fileBgView"));
    auto* fileTips = new QVLabel(QVLocalizedString("该公告为独立文件："), fileBg);
    fileTips->setObjectName(QStringLiteral("lblFileTips"));
    auto* fileBtn = new QVLabel(QVLocalizedString("查看原文件"), fileBg);
    fileBtn->setObjectName(QStringLiteral("btnFileTips"));
    fileBg->hide();
    // Both actions are replaceable callbacks. FullyEncoded keeps the percent escapes that pageUrl
    // put into the address.
    loadPage = [this](const QUrl& url) {
        if (QVWebView* v = webView())
            v->setURLString(url.toString(QUrl::FullyEncoded));
    };
    openInBrowser = [](const QUrl& url) { CommonToolsUI::openUrlOnSafari(url.toString()); };
}

QVKInfoMinesDetailWC::~QVKInfoMinesDetailWC() = default;

void QVKInfoMinesDetailWC::layoutParts()
{
    // The list keeps its width; the page takes the rest of the window.
    m_bg->setGeometry(rect());
    m_scroll->setGeometry(0, 0, kListWidth, height());
    m_line->setGeometry(kListWidth, 0, 1, height());
    // The width is held at 0 when the window is narrower than the list and the line.
    m_right->setGeometry(kListWidth + 1, 0, std::max(0, width() - kListWidth - 1), height());
    // Tests the member instead of calling webView(), which would create the web view during a mere
    // resize.
    if (m_webView)
        m_webView->setGeometry(m_right->rect());
}

void QVKInfoMinesDetailWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

QVWebView* QVKInfoMinesDetailWC::webView()
{
    if (!m_webView) {
        m_webView = new QVWebView(m_right);
        m_webView->setObjectName(QStringLiteral("infoMinesWebView"));
        m_webView->setGeometry(m_right->rect());
        m_webView->show();
        if (QWebEngineView* inner = m_webView->currentWebView())
            if (auto* page = qobject_cast<qv::WebPage*>(inner->page()))
                page->setNavigationFilter([this](const QUrl& url, QWebEnginePage::NavigationType type, bool) {
                    if (type != QWebEnginePage::NavigationTypeLinkClicked)
                        return true;
                    return pageLinkRequested(url);
                });
    }
    return m_webView;
}

// Takes the address from the user setting if it isn't empty, else from the client configuration,
// and keeps only scheme, host and port. An invalid address or one without a host gives an empty
// QUrl.
QUrl QVKInfoMinesDetailWC::browserOrigin() const
{
    const QString set = QVUserDefaults::standardUserDefaults().stringForKey(kBrowserOriginKey);
    const QUrl base(set.isEmpty() ? QVClientConfig::shareClientConfig().urls().webCmsInfoMineDetail() : set);
    if (!base.isValid() || base.host().isEmpty())
        return {};
    QUrl origin;
    origin.setScheme(base.scheme());
    origin.setHost(base.host());
    origin.setPort(base.port());
    return origin;
}

// Returns true to let the web view follow the link. A link of the configured origin goes to the
// browser and is stopped here; links to other origins load inside the window.
bool QVKInfoMinesDetailWC::pageLinkRequested(const QUrl& url)
{
    if (!qv::WebPage::isSameOriginLink(url, browserOrigin()))
        return true;
    if (openInBrowser)
        openInBrowser(url);
    return false;
}

// The id is appended directly to `base`, so `base` must end where the id value belongs. Encoding
// keeps a "&" within a value from starting a new parameter: it becomes "%26". The three values go
// into one arg() call, because chained calls could take such percent sequences for place markers.
QUrl QVKInfoMinesDetailWC::pageUrl(const QString& base, const ChartBulletinVo& b)
{
    const auto enc = [](const QString& t) { return QString::fromUtf8(QUrl::toPercentEncoding(t)); };
    return QUrl(base + QStringLiteral("%1&stockCode=%2&dataType=%3")
                           .arg(enc(QString::fromStdString(b.vo.id())), enc(b.securityCode), enc(b.dataType)));
}

int QVKInfoMinesDetailWC::numberOfRows() const { return m_record ? int(m_record->bulletinArr.size()) : 0; }

QVLabel* QVKInfoMinesDetailWC::rowTitle(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row]->findChild<QVLabel*>(QStringLiteral("lblTitle")) : nullptr;
}

QVLabel* QVKInfoMinesDetailWC::rowDate(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row]->findChild<QVLabel*>(QStringLiteral("lblDate")) : nullptr;
}

QVBaseView* QVKInfoMinesDetailWC::rowView(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr; }

// Deletes the old rows at once and builds one for each bulletin. Each row remembers its index,
// which stays right because a new record always comes with a rebuild.
void QVKInfoMinesDetailWC::reloadList()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    const int n = numberOfRows();
    for (int r = 0; r < n; ++r) {
        const auto& b = m_record->bulletinArr[r];
        auto* row = new DetailRow(m_list);
        row->setGeometry(0, r * kRowHeight, m_list->width(), kRowHeight);
        row->pressed = [this, r] { tableViewSelectionDidChange(r); };
        auto* title = new QVLabel(QString::fromStdString(b->vo.headline()), row);
        title->setObjectName(QStringLiteral("lblTitle"));
        title->setTextColor(detailNamed("kTheme_t_main"));
        title->setLineBreakMode(Qt::ElideRight);
        title->setGeometry(10, 10, m_list->width() - 20, 20);
        auto* date = new QVLabel(QVKInfoMinesVC::formateDate(QString::fromStdString(b->vo.date())), row);
        date->setObjectName(QStringLiteral("lblDate"));
        date->setTextColor(detailNamed("kTheme_t_secondary"));
        date->setGeometry(10, 32, m_list->width() - 20, 18);
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_rows << row;
        // paintRow looks the row up in `m_rows`, so the row must be appended first.
        paintRow(r);
    }
    m_list->resize(m_list->width(), n * kRowHeight);
}

void QVKInfoMinesDetailWC::paintRow(int row)
{
    if (QVBaseView* v = rowView(row))
        v->setBackgroundColor(detailNamed(row == m_selectRow ? "kTheme_grid_selected" : "kTheme_kmain_bg"));
}

void QVKInfoMinesDetailWC::infoMinesDetai(std::shared_ptr<KLineChartRecordEntity> record, qint64 type, int index)
{
    m_record = std::move(record);
    m_type = type;
    // Cleared before the rebuild so that no new row takes over the highlight of the old record. An
    // `index` out of range leaves nothing selected and the page as it was.
    m_selectRow = -1;
    reloadList();
    if (index >= 0 && index < numberOfRows())
        tableViewSelectionDidChange(index);
}

void QVKInfoMinesDetailWC::tableViewSelectionDidChange(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    const int old = m_selectRow;
    m_selectRow = row;
    // `m_selectRow` already holds the new row, so the old one gets the normal background. At the
    // first selection `old` is -1, rowView returns null and nothing is painted.
    paintRow(old);
    paintRow(row);
    // The address is stored even when `loadPage` is empty. Selecting the same row again requests
    // its page again.
    m_pageShown = pageUrl(QVClientConfig::shareClientConfig().urls().webCmsInfoMineDetail(), *m_record->bulletinArr[row]);
    if (loadPage)
        loadPage(m_pageShown);
}

void QVKInfoMinesDetailWC::keyPressEvent(QKeyEvent* event)
{
    // Only Escape without modifiers closes the window; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
