#include "quote/related/QVStockTransferTipView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "proto/ccass.pb.h"
#include "quote/related/RelatedPaint.h"

#include <QMouseEvent>
#include <QPainter>

QVStockTransferMessageModel QVStockTransferMessageModel::fromResponse(const NotInCCASSLatestChangeResponse& r)
{
    QVStockTransferMessageModel m;
    const QString level = QString::fromStdString(r.level());
    const QString type = QString::fromStdString(r.type());
    m.colorType = level == u"L1" ? 1 : level == u"L2" ? 2 : 3;
    m.transferType = type == u"D1" ? 1 : type == u"T1" ? 2 : 3;
    m.transferRate = QString::fromStdString(r.rate());
    m.transferRateShow = m.transferRate + u'%';
    m.transferDate = QString::fromStdString(r.tradedate());
    m.code = QString::fromStdString(r.sharecode());
    m.name = QString::fromStdString(r.sharename());
    m.transferCount = QString::fromStdString(r.change());
    m.transferCountShow = qv::CountString::thousandNum(m.transferCount);
    return m;
}

bool QVStockTransferMessageModel::hasContent(const NotInCCASSLatestChangeResponse& r)
{
    return !(r.level().empty() && r.sharecode().empty() && r.sharename().empty() && r.change().empty()
             && r.rate().empty() && r.marketvalue().empty() && r.tradedate().empty() && r.type().empty());
}

QVStockTransferTipView::QVStockTransferTipView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockTransferTipView"));
    qv::followTheme(this);
}

void QVStockTransferTipView::setModel(const std::optional<QVStockTransferMessageModel>& model)
{
    m_model = model;
    update();
}

QString QVStockTransferTipView::text() const
{
    if (!m_model)
        return {};
    const QString kind = m_model->transferType == 1 ? QVLocalizedString("转入")
                       : m_model->transferType == 2 ? QVLocalizedString("转出")
                                                    : QVLocalizedString("转仓");
    return QVLocalizedString("近期大额%1：%2 %3股，占比%4")
        .arg(kind, m_model->transferDate, m_model->transferCountShow, m_model->transferRateShow);
}

QString QVStockTransferTipView::dotColor() const
{
    if (!m_model)
        return QStringLiteral("kTheme_main_stop");
    return m_model->colorType == 1 ? QStringLiteral("kTheme_main_fall")
         : m_model->colorType == 2 ? QStringLiteral("kTheme_main_rise")
                                   : QStringLiteral("kTheme_main_stop");
}

void QVStockTransferTipView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    if (!m_model)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(qv::skinColor(dotColor()));
    p.drawEllipse(QRectF(12, height() / 2.0 - 3, 6, 6));
    qv::related::drawText(p, QRectF(24, 0, std::max(0, width() - 34), height()), text(),
                          QStringLiteral("kTheme_t_main"), 12);
}

void QVStockTransferTipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_model && m_doubleClick)
        m_doubleClick(*m_model);
}
