#pragma once

// The announcement window of a K-line bar: the bar's announcements (headline, date) on the left,
// the selected one's page on the right (the configured "webCmsInfoMineDetail" address followed by
// the id, "&stockCode=" and "&dataType="). A link of the page leaves for the user's browser only
// when it is an http or https address of exactly the configured origin (scheme and host); any
// other link stays with the page's own rules. Created once by the event pop-up's controller and
// reused. Main thread.

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class KLineChartRecordEntity;
class QScrollArea;
class QVBaseView;
class QVLabel;
class QVWebView;
struct ChartBulletinVo;

class QVKInfoMinesDetailWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    static constexpr int kListWidth = 260;
    static inline const QString kBrowserOriginKey = QStringLiteral("QVInfoMineBrowserOrigin");

    explicit QVKInfoMinesDetailWC(QWidget* parent = nullptr);
    ~QVKInfoMinesDetailWC() override;

    // Lists the bar's announcements and selects the one at `index` (nothing beyond the list).
    void infoMinesDetai(std::shared_ptr<KLineChartRecordEntity> record, qint64 type, int index);
    int numberOfRows() const;
    int selectRow() const { return m_selectRow; }
    qint64 type() const { return m_type; }
    // The row's title and date labels and its view (its background marks the selection).
    QVLabel* rowTitle(int row) const;
    QVLabel* rowDate(int row) const;
    QVBaseView* rowView(int row) const;
    // The selection handler: a row in the list shows its page.
    void tableViewSelectionDidChange(int row);

    // The page address of an announcement on a configured base address.
    static QUrl pageUrl(const QString& base, const ChartBulletinVo& bulletin);
    // The page last asked for.
    const QUrl& pageShown() const { return m_pageShown; }

    // The origin whose links go to the browser: the setting under kBrowserOriginKey, else the
    // origin of the configured announcement address.
    QUrl browserOrigin() const;
    // A link the page follows: true when it stays with the page.
    bool pageLinkRequested(const QUrl& url);

    // Seams: how a page is shown (default: the web view) and how an address reaches the browser.
    std::function<void(const QUrl&)> loadPage;
    std::function<void(const QUrl&)> openInBrowser;
    QVWebView* webView();

protected:
    // Escape closes the window (as the close button of its title bar).
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void reloadList();
    void paintRow(int row);

    std::shared_ptr<KLineChartRecordEntity> m_record;
    qint64 m_type = 0;
    int m_selectRow = -1;
    QVBaseView* m_bg = nullptr;
    QVBaseView* m_line = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_right = nullptr;
    QPointer<QVWebView> m_webView;
    QList<QVBaseView*> m_rows;
    QUrl m_pageShown;
};
