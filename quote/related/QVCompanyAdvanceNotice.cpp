#include "quote/related/QVCompanyAdvanceNotice.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/common/TextNumber.h"
#include "net/http/HttpError.h"
#include "net/http/QVNetworking.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedPaint.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAdvanceNotice, "qv.quote.related.events")

QVCompanyAdvanceNotice::QVCompanyAdvanceNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVCompanyAdvanceNotice"));
    setCursor(Qt::PointingHandCursor);
    qv::followTheme(this);
}

void QVCompanyAdvanceNotice::reqAdvanceNotice(const QVStockItem& stock)
{
    if (stock.securityCode().isEmpty())
        return;
    m_code = stock.securityCode();
    m_name = stock.name();
    m_dataType = stock.dataType();
    const QString code = m_code;
    const QJsonObject parameters{{QStringLiteral("securityCode"), code}, {QStringLiteral("dataType"), m_dataType}};
    QPointer<QVCompanyAdvanceNotice> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), kRemindListPath, qv::HttpParameters(parameters),
        [self, code](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject object = answer.toObject();
            const QJsonObject ro = object.value(u"ro").toObject();
            if (qv::jsonScalarText(ro.value(u"respCode")) != u"0000") {
                qCInfo(lcAdvanceNotice) << "events of" << code << "not served:" << ro.value(u"respMsg").toString();
                return;
            }
            const QJsonValue data = object.value(u"data");
            self->applyEvents(code, data.isArray() ? data.toArray() : data.toObject().value(u"list").toArray());
        },
        [code](const qv::HttpError& error) {
            qCInfo(lcAdvanceNotice) << "events of" << code << "failed:" << error.description();
        });
}

void QVCompanyAdvanceNotice::applyEvents(const QString& code, const QJsonArray& events)
{
    if (code == m_code) {
        m_events = events;
        m_text = qv::RelatedInfoRules::advanceNoticeText(events);
        update();
    }
    if (m_listBack)
        m_listBack(code, events);
}

void QVCompanyAdvanceNotice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    qv::related::drawText(p, QRectF(10, 0, std::max(0, width() - 20), height()), m_text,
                          QStringLiteral("kTheme_t_main"), 12);
}

void QVCompanyAdvanceNotice::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_click && !m_code.isEmpty() && !m_events.isEmpty())
        m_click(QVStockItem::itemWithCode(m_code, m_name, m_dataType));
}
