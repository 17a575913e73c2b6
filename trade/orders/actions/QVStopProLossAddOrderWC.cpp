#include "trade/orders/actions/QVStopProLossAddOrderWC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/model/orderactions/FastPriceChange.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QColor theme(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QString triggerText(const CondOrder& order, const char* type)
{
    const QString trigger = qv::fastchange::triggerOf(order, type);
    return trigger.isEmpty() ? QStringLiteral("--") : trigger;
}

} // namespace

QVStopProLossAddOrderWC::QVStopProLossAddOrderWC(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVStopProLossAddOrderWC"));
    setWindowTitle(QVLocalizedString("止盈止损信息"));
    setFixedSize(kWidth, kHeight);
    auto label = [this](int y, int size) {
        auto* l = new QLabel(this);
        QFont f = QApplication::font();
        f.setPointSize(size);
        l->setFont(f);
        l->setGeometry(20, y, kWidth - 40, 22);
        return l;
    };
    m_stock = label(16, 14);
    m_profit = label(56, 12);
    m_loss = label(84, 12);
    m_remove = new QPushButton(QVLocalizedString("删除"), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_close = new QPushButton(QVLocalizedString("关闭"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_remove->setGeometry(kWidth - 20 - 72 - 10 - 72, kHeight - 40, 72, 26);
    m_close->setGeometry(kWidth - 20 - 72, kHeight - 40, 72, 26);
    connect(m_remove, &QPushButton::clicked, this, [this] { buttonPressed(1); });
    connect(m_close, &QPushButton::clicked, this, [this] { buttonPressed(0); });
    refreshTexts();
}

void QVStopProLossAddOrderWC::setStockItem(const QVStockItem& item)
{
    m_item = item;
    refreshTexts();
}

void QVStopProLossAddOrderWC::setStockCondModel(const CondOrder& order)
{
    m_order = order;
    refreshTexts();
}

void QVStopProLossAddOrderWC::refreshTexts()
{
    const QColor main = theme("kTheme_t_main");
    for (QLabel* l : {m_stock, m_profit, m_loss}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, main);
        l->setPalette(pal);
    }
    m_stock->setText(m_item.securityCode().isEmpty() ? QStringLiteral("--")
                                                     : m_item.securityCode() + u' ' + m_item.name());
    m_profit->setText(QVLocalizedString("止盈触发价") + QStringLiteral("：") + triggerText(m_order, "1"));
    m_loss->setText(QVLocalizedString("止损触发价") + QStringLiteral("：") + triggerText(m_order, "2"));
}

void QVStopProLossAddOrderWC::buttonPressed(int tag)
{
    if (m_block)
        m_block(m_order, tag, m_identifier);
}

void QVStopProLossAddOrderWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), theme("kTheme_kmain_bg"));
}
