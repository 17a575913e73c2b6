/*
 * Paints a plain themed window showing, centred, its title, the security it was opened for and one
 * free line of detail. The setters store a value and ask for a repaint; paintEvent then reads the
 * stored values and the skin's colours afresh.
 */
#include "app/dialogs/QVAuxWindow.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVAuxWindow::QVAuxWindow(const QString& title, const QSize& size, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(title);
    resize(size);
}

QVAuxWindow::~QVAuxWindow() = default;

void QVAuxWindow::setStockItem(const std::optional<QVStockItem>& stock)
{
    m_stock = stock;
    update();
}

void QVAuxWindow::setDetail(const QString& detail)
{
    m_detail = detail;
    update();
}

void QVAuxWindow::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_pop_bg")));
    QStringList lines{windowTitle()};
    // A security with a code but no name would leave a trailing space, which trimmed() takes off.
    if (m_stock && !m_stock->securityCode().isEmpty())
        lines << QStringLiteral("%1 %2").arg(m_stock->securityCode(), m_stock->name()).trimmed();
    if (!m_detail.isEmpty())
        lines << m_detail;
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
    p.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, lines.join(u'\n'));
}
