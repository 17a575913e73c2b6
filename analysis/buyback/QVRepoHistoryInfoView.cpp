#include "analysis/buyback/QVRepoHistoryInfoView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "ui/controls/QVThemeColor.h"

#include <QDate>
#include <QLabel>
#include <QPainter>

QVRepoHistoryInfoView::QVRepoHistoryInfoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRepoHistoryInfoView"));
    QFont f;
    f.setPointSizeF(12);
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(f);
        return l;
    };
    m_dateLabel = label(QString());
    m_countKeyLabel = label(QVLocalizedString("回购数量"));
    m_countValueLabel = label(QString());
    m_avgKeyLabel = label(QVLocalizedString("回购均价"));
    m_avgValueLabel = label(QString());
    m_countValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_avgValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto recolour = [this] {
        for (QLabel* l : {m_dateLabel, m_countKeyLabel, m_countValueLabel, m_avgKeyLabel, m_avgValueLabel}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
            l->setPalette(p);
        }
    };
    recolour();
    qv::followTheme(this, recolour);
    resize(kWidth, kHeight);
}

void QVRepoHistoryInfoView::setModel(const QVRepoModel& model)
{
    m_model = model;
    const QDate d = QDate::fromString(model.repoDate(), QStringLiteral("yyyy-MM-dd"));
    m_dateLabel->setText(d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    m_countValueLabel->setText(qv::CountString::thousandNum(model.repoCount()));
    m_avgValueLabel->setText(model.repoAveragePrice());
}

void QVRepoHistoryInfoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int line = 16;
    m_dateLabel->setGeometry(6, 6, width() - 10, line);
    m_countKeyLabel->setGeometry(6, 6 + line + 3, width() / 2, line);
    m_countValueLabel->setGeometry(width() / 2, 6 + line + 3, width() / 2 - 4, line);
    m_avgKeyLabel->setGeometry(6, 6 + 2 * (line + 3), width() / 2, line);
    m_avgValueLabel->setGeometry(width() / 2, 6 + 2 * (line + 3), width() / 2 - 4, line);
}

void QVRepoHistoryInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kline_infoform_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
