#pragma once

// The upcoming-events line of the related-securities column: the next corporate events of the
// security shown (results, dividends, splits), asked over HTTP ("/cms/stock-event/remind-list").
// It tells its owner the events of each answer with the code they belong to; the owner shows the
// line only while there are events for the security on screen.

#include "data/security/QVStockItem.h"

#include <QJsonArray>
#include <QWidget>

#include <functional>

class QVCompanyAdvanceNotice : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRemindListPath = QStringLiteral("/cms/stock-event/remind-list");
    using NoticeListBack = std::function<void(const QString& code, const QJsonArray& events)>;
    using BtnClickEvent = std::function<void(const QVStockItem&)>;

    explicit QVCompanyAdvanceNotice(QWidget* parent = nullptr);

    void reqAdvanceNotice(const QVStockItem& stock);
    void setNoticeListBack(NoticeListBack block) { m_listBack = std::move(block); }
    void setBtnClickEvent(BtnClickEvent block) { m_click = std::move(block); }
    // Applies an answer's events for a code (also the HTTP answer's path).
    void applyEvents(const QString& code, const QJsonArray& events);
    QString text() const { return m_text; }
    const QJsonArray& events() const { return m_events; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_code;
    QString m_name;
    QString m_dataType;
    QJsonArray m_events;
    QString m_text;
    NoticeListBack m_listBack;
    BtnClickEvent m_click;
};
