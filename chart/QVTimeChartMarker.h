#pragma once

// The pulsing dot on the latest minute of a time-sharing chart: a 6 x 6 image (blue, red or green
// by the last price's move) whose opacity swings between 0.1 and 1 every 1.5 seconds while it
// pulses. Owned by its chart.

#include <QElapsedTimer>
#include <QIcon>
#include <QString>
#include <QWidget>

class QTimer;

class QVTimeChartMarker : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBlue = QStringLiteral("QVStock_dotCycle_blue");
    static inline const QString kRed = QStringLiteral("QVStock_dotCycle_red");
    static inline const QString kGreen = QStringLiteral("QVStock_dotCycle_green");

    explicit QVTimeChartMarker(QWidget* parent = nullptr);
    ~QVTimeChartMarker() override;

    // One of the three images by name (loaded once and kept).
    void setImageName(const QString& name);
    QString imageName() const { return m_imageName; }

    // Shows the marker and starts the pulse unless it runs.
    void startPulse();
    // Hides the marker and stops the pulse; shown again, it stays still until startPulse.
    void endPulse();
    bool isPulsing() const { return m_pulse != nullptr; }
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageName;
    QIcon m_image;
    double m_opacity = 1.0;
    // The pulse's steps: a coarse timer (some 12 steps a second, enough for a dot that swings over
    // 1.5 s) rather than an animation that wakes the event loop with every frame of the display.
    QTimer* m_pulse = nullptr;
    QElapsedTimer m_pulseClock;
};
