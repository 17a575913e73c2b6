/*
 * Draws a grid of square image tiles and keeps one of them marked. A press travels from the tile
 * through itemSelIndexBlock to selectItemReloadData, which stores the index, runs the host's block
 * and then refreshes the tiles. Tiles are made once and reused, so a refresh during a press does
 * not destroy the tile handling it.
 */
#include "ui/panels/QVPanelTabVC.h"

#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

QVPanelTabItem::QVPanelTabItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPanelTabItem"));
    setFixedSize(kSize, kSize);
}

void QVPanelTabItem::setSelState(bool on)
{
    m_selState = on;
    update();
}

void QVPanelTabItem::setImageName(const QString& name)
{
    m_imageName = name;
    update();
}

void QVPanelTabItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_selState ? qv::skinColor(QStringLiteral("kTheme_btnc_switchlv2_over"))
                                  : qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    if (!m_imageName.isEmpty()) {
        QPixmap image = qv::skinImage(m_imageName);
        if (image.isNull())
            image = qv::commonImage(m_imageName);
        if (!image.isNull()) {
            // Fits the picture into 84 by 84 and centres it: a 168 by 84 image becomes 84 by 42,
            // drawn at (8, 29).
            const QSize s = image.deviceIndependentSize().toSize().scaled(QSize(kSize - 16, kSize - 16), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(QPoint((kSize - s.width()) / 2, (kSize - s.height()) / 2), s), image);
        }
    }
    p.setPen(QPen(m_selState ? qv::skinColor(QStringLiteral("kTheme_f_switchlv2")) : QColor(Qt::transparent), 1));
    // The half-pixel offset centres the 1-wide pen on the outermost pixels, so the frame is
    // neither blurred nor clipped.
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void QVPanelTabItem::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (itemSelIndexBlock)
        itemSelIndexBlock(m_identifier);
}

QVPanelTabVC* QVPanelTabVC::createPanelTabWithImageArray(const QStringList& images, QWidget* parent)
{
    return new QVPanelTabVC(images, parent);
}

QVPanelTabVC::QVPanelTabVC(const QStringList& images, QWidget* parent) : QWidget(parent), m_imageArray(images)
{
    setObjectName(QStringLiteral("QVPanelTabVC"));
    setAutoFillBackground(true);
    qv::followTheme(this, [this] {
        // The palette holds a copy of the skin colour and must be set again on a theme change; the
        // tiles read the skin while painting.
        QPalette p = palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(p);
    });
    QPalette p = palette();
    p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(p);
    reloadData();
}

void QVPanelTabVC::selectItemReloadData(int index)
{
    // Stored before the block runs, so the host already reads the new index from selectIndex(),
    // and an index it sets there is the one marked afterwards.
    m_selectIndex = index;
    // The host's block may destroy this grid, for example by closing the picker, so the pointer is
    // checked before touching members again.
    QPointer<QVPanelTabVC> self(this);
    if (m_itemSelIndexBlock)
        m_itemSelIndexBlock(index);
    if (self)
        reloadData();
}

void QVPanelTabVC::reloadData()
{
    while (m_items.size() > m_imageArray.size())
        m_items.takeLast()->deleteLater();
    while (m_items.size() < m_imageArray.size()) {
        auto* item = new QVPanelTabItem(this);
        m_items.append(item);
        QPointer<QVPanelTabVC> self(this);
        item->itemSelIndexBlock = [self](const QString& id) {
            if (self)
                self->selectItemReloadData(id.toInt());
        };
        // A child added to a parent that is already visible stays hidden until shown.
        item->show();
    }
    for (int i = 0; i < m_items.size(); ++i) {
        // The identifier is the tile's index as text; the press handler turns it back with
        // toInt().
        m_items[i]->setIdentifier(QString::number(i));
        m_items[i]->setSelState(i == m_selectIndex);
        m_items[i]->setImageName(m_imageArray.value(i));
    }
    layoutItems();
}

void QVPanelTabVC::layoutItems()
{
    // At width 350 three tiles fit, so index 4 lands at (100, 100). The minimum of 1 keeps a
    // narrow grid in one column and avoids a division by zero.
    const int perRow = std::max(1, width() / QVPanelTabItem::kSize);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->move((i % perRow) * QVPanelTabItem::kSize, (i / perRow) * QVPanelTabItem::kSize);
}

void QVPanelTabVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}
