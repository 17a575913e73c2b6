#include "panels/QVPanelModuleWC.h"

#include "core/base/QVLocalized.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QVPanelModuleWC::QVPanelModuleWC(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("QVPanelModuleWC"));
    setWindowTitle(QVLocalizedString("面板保存"));
    setFixedSize(240, 246);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(QStringLiteral("#FFFFFF")));
    p.setColor(QPalette::WindowText, QColor(QStringLiteral("#333333")));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    m_imgView = new QLabel(this);
    m_imgView->setAlignment(Qt::AlignCenter);
    m_imgView->setMinimumHeight(130);
    layout->addWidget(m_imgView, 1);
    m_textFiled = new QLineEdit(this);
    m_textFiled->setObjectName(QStringLiteral("textFiled"));
    layout->addWidget(m_textFiled);
    auto* row = new QHBoxLayout;
    m_cancelBtn = new QPushButton(QVLocalizedString("取消"), this);
    m_saveBtn = new QPushButton(QVLocalizedString("保存"), this);
    m_saveBtn->setDefault(true);
    row->addWidget(m_cancelBtn);
    row->addWidget(m_saveBtn);
    layout->addLayout(row);
    connect(m_saveBtn, &QPushButton::clicked, this, [this] { panelSaveClickAction(1); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { panelSaveClickAction(0); });
    connect(m_textFiled, &QLineEdit::returnPressed, this, [this] { panelSaveClickAction(1); });
}

void QVPanelModuleWC::showWithImage(const QImage& image, const QString& name)
{
    m_imgView->setPixmap(QPixmap::fromImage(image).scaled(QSize(216, 130), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_textFiled->setText(name);
    m_textFiled->selectAll();
    if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
        move(top->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    m_textFiled->setFocus();
}

void QVPanelModuleWC::panelSaveClickAction(int tag)
{
    const QString text = m_textFiled->text();
    auto block = m_block;
    QPointer<QVPanelModuleWC> self(this);
    if (block)
        block(tag, text);
    if (self) {
        hide();
        m_imgView->clear();
        // The keyboard goes back to the main window.
        if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
            top->activateWindow();
    }
}
