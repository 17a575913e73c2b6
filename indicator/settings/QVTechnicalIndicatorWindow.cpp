/*
 * Wraps the indicator settings content in a window of fixed size and passes calls on to it.
 * Showing the window makes the content refresh its chosen page, and hiding it closes open colour
 * popovers, so both event handlers must keep their calls to the content.
 */
#include "indicator/settings/QVTechnicalIndicatorWindow.h"

#include "core/base/QVLocalized.h"
#include "indicator/settings/QVTechnicalIndexVC.h"

#include <QKeyEvent>
#include <QVBoxLayout>

QVTechnicalIndicatorWindow::QVTechnicalIndicatorWindow(const QRect& frame, qint64 type, QWidget* parent)
    : QMSimpleWindow(parent), m_frame(frame)
{
    Q_UNUSED(type);
    setWindowTitle(QVLocalizedString("技术指标用法和设置"));
    setObjectName(QStringLiteral("QVTechnicalIndicatorWindow"));
    m_techVc = new QVTechnicalIndexVC(contentArea());
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_techVc);
    // Neither minimised nor resized.
    setFixedSize(m_frame.size());
    move(m_frame.topLeft());
}

QVTechnicalIndicatorWindow::~QVTechnicalIndicatorWindow() = default;

void QVTechnicalIndicatorWindow::selectTechType(qint64 type)
{
    m_techVc->selectTechType(type);
}

void QVTechnicalIndicatorWindow::reqGetAllTechIdxParam()
{
    m_techVc->reqGetAllTechIdxParam();
}

void QVTechnicalIndicatorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through close(), so hideEvent still runs and takes open popovers along.
        close();
        return;
    }
    QMSimpleWindow::keyPressEvent(event);
}

void QVTechnicalIndicatorWindow::showEvent(QShowEvent* event)
{
    QMSimpleWindow::showEvent(event);
    m_techVc->viewDidAppear();
}

void QVTechnicalIndicatorWindow::hideEvent(QHideEvent* event)
{
    m_techVc->closeColorPanels();
    QMSimpleWindow::hideEvent(event);
}
