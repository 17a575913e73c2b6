#include "ui/shortcuts/QVShortcutKeyHelpCell.h"

#include <QHBoxLayout>
#include <QLabel>

QVShortcutKeyHelpCell::QVShortcutKeyHelpCell(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    m_leftLabel = new QLabel(this);
    m_rightLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_leftLabel->setFixedWidth(110);
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_leftLabel);
    layout->addWidget(m_rightLabel, 1);
    setTextColor(Qt::black);
}

void QVShortcutKeyHelpCell::setObjDict(const QVariantMap& row)
{
    m_objDict = row;
    const QVariant key = row.value(QStringLiteral("shortkey"));
    if (key.typeId() == QMetaType::QString && !key.toString().isEmpty())
        m_leftLabel->setText(key.toString());
    const QVariant info = row.value(QStringLiteral("info"));
    if (info.typeId() == QMetaType::QString && !info.toString().isEmpty())
        m_rightLabel->setText(info.toString());
}

void QVShortcutKeyHelpCell::setTextColor(const QColor& color)
{
    for (QLabel* l : {m_leftLabel, m_rightLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, color);
        l->setPalette(pal);
    }
}
