#pragma once

#include "net/panel/QVPanelReqHandlerDelegate.h"
#include "panels/PanelTemplateRecords.h"
#include "models/panels/QVPanelModel.h"
#include "ui/controls/QVSegmentView.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QTimer;
class QVAgentCollectionViewItem;
class QVPanelAgentVC;
class QVPanelRequestHandler;

// Receives the template the user double-clicked.
class QVPanelAgentDelegate {
public:
    virtual ~QVPanelAgentDelegate() = default;
    virtual void panelAgentDoubleClick(QVPanelAgentVC* agent, const QVPanelModel& model) = 0;
};

namespace qv {

// Fetches the thumbnails of a list answer: one request per address, the images handed back by
// the record's "imgPath" (the cache key; an address carries the session id and is never logged).
// done gets the images that arrived and whether every one did, on the main thread, once.
class PanelThumbnailFetcher {
public:
    struct Request {
        QString imgPath;
        QString url;
    };
    virtual ~PanelThumbnailFetcher() = default;
    virtual void fetch(const QList<Request>& requests,
                       std::function<void(const QHash<QString, QImage>& images, bool allArrived)> done) = 0;
};

} // namespace qv

// The template gallery of the panel workspace: the system templates and the member's custom
// ones in a grid of thumbnails under three tabs ("全部", "系统", "自定义"). A double click hands a
// template to the delegate; custom templates are renamed and deleted in place. The list is asked
// for on every appearance; thumbnails come from the member image service.
class QVPanelAgentVC : public QWidget, public QVPanelReqHandlerDelegate, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kItemWidth = 240;
    static constexpr int kItemHeight = 170;
    static constexpr int kMaxRetries = 10;
    static constexpr int kRetryDelayMs = 3000;

    explicit QVPanelAgentVC(QWidget* parent = nullptr);
    ~QVPanelAgentVC() override;

    void setDelegate(QVPanelAgentDelegate* d) { m_delegate = d; }
    // Tests replace the thumbnail fetcher (the gallery owns it).
    void setThumbnailFetcher(std::unique_ptr<qv::PanelThumbnailFetcher> fetcher);
    QVPanelRequestHandler* reqHandler();

    int currentPanelIdx() const { return m_currentPanelIdx; }
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QLabel* hintLabel() const { return m_hintLabel; }

    // The tab contents, built anew on every call.
    QList<QVPanelModel> datasUnAuto() const;
    QList<QVPanelModel> datasCustom() const;
    QList<QVPanelModel> datasAll() const;
    QList<QVPanelModel> currentSources() const;
    const QList<QJsonObject>& customPanelInfoArray() const { return m_customPanelInfo; }
    int picDownloadNum() const { return m_picDownloadNum; }

    // The list request (and the grid reloaded when its answer comes).
    void refreshAction();
    // A double click on a template (account guidance for US and A-share ones).
    void doubleClickTemplate(const QVPanelModel& model);
    void deleteTemplate(const QString& name);
    // A finished rename (old name, new name); false when it was refused before any request.
    bool renameTemplate(const QString& oldName, const QString& newName);
    // The shown image of a thumbnail: twice its size when 222 points wide or narrower.
    static QImage displayedThumbnail(const QImage& image);

    const QList<QVAgentCollectionViewItem*>& items() const { return m_items; }
    // The retry timer, 3 s after a list whose thumbnails did not all arrive; its step asks for the
    // list again (at most 10 times in a row).
    QTimer* retryTimer() const { return m_retryTimer; }
    void retryListRequest();

    // ---- Request handler answers ----
    void reqHandlerDidRecvBatchCustomData(QVPanelRequestHandler* handler, const QStringList& data) override;
    void reqHandlerDeleteCustomDataResult(QVPanelRequestHandler* handler, bool success) override;
    void reqHandlerModifyCustomDataResult(QVPanelRequestHandler* handler, bool success) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void reloadGrid();
    void layoutGrid();
    void collectThumbnails(const QHash<QString, QImage>& images);
    QVPanelModel systemModel(int kind) const;

    QVPanelAgentDelegate* m_delegate = nullptr;
    QVPanelRequestHandler* m_reqHandler = nullptr;
    std::unique_ptr<qv::PanelThumbnailFetcher> m_fetcher;
    int m_currentPanelIdx = 0;
    QList<QJsonObject> m_customPanelInfo;
    QStringList m_imgPaths;             // by template, empty: none
    QHash<QString, QImage> m_thumbnails; // by image path
    int m_picDownloadNum = 0;
    quint64 m_fetchGeneration = 0;
    QVSegmentView* m_tabMenu = nullptr;
    QWidget* m_topBar = nullptr;
    // Says in the top bar that a template opens with a double click (a click only picks it).
    QLabel* m_hintLabel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_grid = nullptr;
    QList<QVAgentCollectionViewItem*> m_items;
    QTimer* m_retryTimer = nullptr;
    bool m_observing = false;
};
