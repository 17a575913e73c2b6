/*
 * Fades a small icon in and out with a timer that exists only between startPulse and endPulse, so
 * the timer pointer doubles as the running flag. Each tick stores an opacity, and paintEvent
 * applies it.
 */
#include "chart/QVTimeChartMarker.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>
#include <QTimer>

QVTimeChartMarker::QVTimeChartMarker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(6, 6);
    setImageName(kBlue);
    hide();
}

QVTimeChartMarker::~QVTimeChartMarker() = default;

void QVTimeChartMarker::setImageName(const QString& name)
{
    // A null image is fetched again even under an unchanged name.
    if (name == m_imageName && !m_image.isNull())
        return;
    m_imageName = name;
    m_image = QVSkinThemeManager::shareSkinManager().commonImageForName(name);
    update();
}

void QVTimeChartMarker::startPulse()
{
    show();
    if (m_pulse)
        return;
    // 0.1 to 1 in 1.5 s and back, without end.
    m_pulse = new QTimer(this);
    m_pulse->setTimerType(Qt::CoarseTimer);
    m_pulse->setInterval(80);
    m_pulseClock.start();
    connect(m_pulse, &QTimer::timeout, this, [this] {
        // Phase comes from the clock, not from counting ticks, so late ticks don't slow the swing:
        // at 3750 ms the remainder is 750, t is 0.5 and opacity 0.55; at 2250 ms t is 1.5, again
        // 0.55, but falling.
        const double t = double(m_pulseClock.elapsed() % 3000) / 1500.0;
        m_opacity = 0.1 + 0.9 * (t <= 1.0 ? t : 2.0 - t);
        if (isVisible())
            update();
    });
    m_opacity = 0.1;
    m_pulse->start();
}

void QVTimeChartMarker::endPulse()
{
    hide();
    if (m_pulse) {
        m_pulse->stop();
        delete m_pulse;
        m_pulse = nullptr;
    }
    m_opacity = 1.0;
}

void QVTimeChartMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(m_opacity);
    m_image.paint(&p, rect());
}
