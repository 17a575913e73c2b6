#pragma once

// The upcoming-events strip of the related-securities column: up to five icons, one per coming
// corporate event of the security shown (dividend, split, consolidation, results, listing, other
// actions), then the first event's text. Resting the pointer on it opens a pop-up list of every
// event (icon, name, text). The events come from the news host over HTTP
// ("/cms/stock-event/remind-list"); the strip tells its owner each accepted list with the code it
// belongs to, and the owner shows the strip only while there are events for the security on
// screen. The column owns the strip; the strip owns its pop-up and list.

#include "data/security/QVStockItem.h"
#include "ui/controls/QVPopWindow.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// One coming event as the answer gives it.
struct QVAdvanceNoticeItem {
    QString stockCode;
    QString subEventCode;
    QString subEventName;
    qint64 tipType = 0;
    QString showTipDesc;
    QString stockChangeCode; // the new code of a code-change event (kind 10)
    double tipDescHeight = 0;

    static constexpr int kTextWidth = 320;
    // The item of one answer element (strings only; anything else reads as empty).
    static QVAdvanceNoticeItem fromJson(const QJsonObject& object);
};

class QVCompanyAdvanceNoticeList;

class QVCompanyAdvanceNotice : public QWidget, public QVPopWindowDelegate {
    Q_OBJECT
public:
    static inline const QString kRemindListPath = QStringLiteral("/cms/stock-event/remind-list");
    static constexpr int kStripHeight = 21;
    static constexpr int kIconSize = 16;
    static constexpr int kIconStep = 18;
    static constexpr int kMaxIcons = 5;
    static constexpr int kShowDelayMs = 400;
    static constexpr int kCloseDelayMs = 200;
    static constexpr int kRebuildDelayMs = 100;
    static constexpr int kPopWidth = 430;
    static constexpr int kPopHeight = 122;

    using NoticeListBack = std::function<void(const QString& code, const QJsonArray& events)>;
    using BtnClickEvent = std::function<void(const QVStockItem&)>;

    explicit QVCompanyAdvanceNotice(QWidget* parent = nullptr);
    ~QVCompanyAdvanceNotice() override;

    // Sets the security and asks for its events; a security without a code asks again for the
    // current one.
    void reqAdvanceNotice(const QVStockItem& stock);
    void setNoticeListBack(NoticeListBack block) { m_listBack = std::move(block); }
    void setBtnClickEvent(BtnClickEvent block) { m_click = std::move(block); }
    // An answer of the events request (also the HTTP answer's path).
    void acceptAnswer(const QJsonValue& answer);
    // The kind of an event code, and the icon name of a kind.
    static qint64 noticeTypeWithCode(const QString& code);
    static QString imageWithNoticeType(qint64 type);
    // The event code of a change of the security's code: its item carries the new code.
    static inline const QString kCodeChangeEventCode = QStringLiteral("601");
    static constexpr qint64 kCodeChangeKind = 10;
    // A code link: the security from the data centre goes to btnClickEvent.
    void handleJumpToDetailWithCode(const QString& code);

    const QList<QVAdvanceNoticeItem>& arrNoticeList() const { return m_items; }
    const QVStockItem& stockItem() const { return m_stockItem; }
    QString text() const { return m_text; }
    // The placed icons (strip coordinates) and label, after the rebuild.
    const QList<QRect>& iconRects() const { return m_iconRects; }
    QRect labelRect() const { return m_labelRect; }
    // The new-code link after the label while the first event is a code change (else empty).
    QRect codeBtnRect() const { return m_codeRect; }
    QString codeBtnTitle() const { return m_codeTitle; }
    QStringList iconNames() const { return m_iconNames; }
    QVPopWindow* noticeListPopWin() const { return m_pop.get(); }
    QVCompanyAdvanceNoticeList* noticeListVc() const { return m_list.get(); }
    bool isShowPending() const { return m_delayPop.isActive(); }
    bool isClosePending() const { return m_delayClose.isActive(); }

    // Pointer over the strip or its list.
    void hoverEntered();
    void hoverExited();
    void showNoticeListPopWin();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void cleanData();
    void closeNow();
    void _refreshUI();
    void _layoutUI();

    QVStockItem m_stockItem;
    QList<QVAdvanceNoticeItem> m_items;
    QString m_text;
    QList<QRect> m_iconRects;
    QStringList m_iconNames;
    QRect m_labelRect;
    QRect m_codeRect;
    QString m_codeTitle;
    QSize m_lastSize;
    QTimer m_delayPop;
    QTimer m_delayClose;
    QTimer m_rebuild;
    std::unique_ptr<QVPopWindow> m_pop;
    std::unique_ptr<QVCompanyAdvanceNoticeList> m_list;
    NoticeListBack m_listBack;
    BtnClickEvent m_click;
};

// The pop-up list of the events: 360 points wide, as high as its first five rows (at least 50),
// scrolling beyond five. Each row: the kind's icon, the event's name and its text; rows alternate
// white and light grey. Owned by the strip; the list is the strip's, shared.
class QVCompanyAdvanceNoticeList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kMinHeight = 50;
    static constexpr int kRowExtra = 34;
    static constexpr int kMinTextHeight = 16;

    explicit QVCompanyAdvanceNoticeList(QWidget* parent = nullptr);

    void setArrNoticeList(const QList<QVAdvanceNoticeItem>* items);
    int rowCount() const { return m_items ? int(m_items->size()) : 0; }
    // max(text height, 16) + 34; 16 for a row outside the list.
    double _cellHeightForRow(int row) const;
    QRect rowRect(int row) const;
    // A code-change row's new-code link and the width its text keeps (list coordinates; an
    // empty link for any other row).
    QRect codeBtnRect(int row) const;
    int detailWidth(int row) const;

    std::function<void()> hoverEnterBlock;
    std::function<void()> hoverExitBlock;
    std::function<void(const QString& code)> codeBtnClickEvent;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class QVCompanyAdvanceNoticeRows;
    const QList<QVAdvanceNoticeItem>* m_items = nullptr;
    QWidget* m_rows = nullptr;
};
