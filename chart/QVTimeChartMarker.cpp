#include "chart/QVTimeChartMarker.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>
#include <QVariantAnimation>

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
    m_pulse = new QVariantAnimation(this);
    // 0.1 to 1 in 1.5 s and back, without end.
    m_pulse->setDuration(3000);
    m_pulse->setKeyValueAt(0.0, 0.1);
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setKeyValueAt(1.0, 0.1);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        update();
    });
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
