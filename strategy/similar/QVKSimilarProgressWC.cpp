/*
 * Shows a small fixed-size window with a status text, a progress bar and a cancel button while
 * stocks are being picked. Callers bring it up with showInFront and feed it percentages through
 * setProgress; reaching 100 does not close it here. The cancel button runs cancelAction, which
 * calls m_cancelBlock and then closes the window. Colours and icon come from the current skin.
 */
#include "strategy/similar/QVKSimilarProgressWC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVWindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

QVKSimilarProgressWC::QVKSimilarProgressWC(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVKSimilarProgressWC"));
    setWindowTitle(QVLocalizedString("形态选股"));
    setFixedSize(360, 120);

    m_imgIcon = new QLabel(this);
    m_imgIcon->setFixedSize(32, 32);

    m_lblTips = new QLabel(QVLocalizedString("瑞曦云端服务器正在为您选股..."), this);

    m_progress = new QProgressBar(this);
    // Tenths of a percent, so that 37.5 shows as it is.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);

    m_btnCancel = new QPushButton(QVLocalizedString("取消"), this);
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { cancelAction(); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_imgIcon);
    top->addWidget(m_lblTips, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(top);
    layout->addWidget(m_progress);
    layout->addLayout(bottom);
    // Needs the label, button and icon created above, since it styles them through their pointers.
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
}

void QVKSimilarProgressWC::applySkin()
{
    // Read again at every skin switch: the window outlives it.
    QPalette tips = m_lblTips->palette();
    tips.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_lblTips->setPalette(tips);
    m_btnCancel->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 4px; padding: 4px 16px; }")
                                   .arg(qv::skinColor(QStringLiteral("kTheme_btnc_R")).name(),
                                        qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    m_imgIcon->setPixmap(
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStrategy_result")).pixmap(32, 32));
}

void QVKSimilarProgressWC::showInFront()
{
    // Centred only when coming up from hidden, so a repeated call leaves a window the user has
    // moved where it is.
    if (!isVisible())
        qv::centerOnParentWindow(this);
    show();
    raise();
    activateWindow();
}

void QVKSimilarProgressWC::setProgress(double percent)
{
    // Clamped first, then scaled to the bar's 0 to 1000 range: 37.5 becomes 375, and 120 is held
    // at 1000.
    m_progress->setValue(int(std::lround(std::clamp(percent, 0.0, 100.0) * 10)));
}

void QVKSimilarProgressWC::stopAnimation()
{
    // The indicator is a plain bar: it holds the last progress.
}

void QVKSimilarProgressWC::cancelAction()
{
    // The block is optional and runs before the window closes; without one, cancelling just closes
    // the window.
    if (m_cancelBlock)
        m_cancelBlock();
    QWidget::close();
}

void QVKSimilarProgressWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The skin colour is looked up at each paint, so no stored background needs updating after a
    // skin switch.
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}
