#pragma once

// A test hook: a production build has none.
#ifndef QV_PRODUCTION

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QTimer>

class QWidget;

// Writes the visible windows and widgets of the program, with their classes, object and
// accessible names, texts and screen rectangles, to a JSON file a few times a second. Started
// only by the --widget-map launch flag: end-to-end drivers find what to click there instead of
// guessing coordinates; with the screen probe on, each widget also lists the faults it shows. Nothing is read back; the file is replaced whole each time.
class QVWidgetMap : public QObject {
    Q_OBJECT
public:
    explicit QVWidgetMap(const QString& path, int intervalMs = 250, QObject* parent = nullptr);

    // The current map as JSON (also what is written).
    static QByteArray snapshot();
    // The map with the faults the screen probe found, by widget, the number of the write ("seq",
    // from 1) by which a reader tells a new map from an old one and, with the probe on, the number
    // of probe readings so far ("probes"); each number is left out when negative.
    static QByteArray snapshot(const QHash<const QWidget*, QStringList>& faults, qint64 seq = -1, qint64 probes = -1);
    bool writeNow();

private:
    // The faults of the shown web pages' last readings, and (with `ask`) a new reading of each.
    void probeWebPages(bool ask);

    QString m_path;
    QTimer m_timer;
    bool m_probe = false;
    QElapsedTimer m_pagesAsked; // since the web pages were last asked for their texts
    qint64 m_written = 0;
    qint64 m_probes = 0;
    QHash<const QWidget*, QStringList> m_faults;
    QHash<const QWidget*, QStringList> m_webFaults; // the last reading of each shown web page
};

#endif // QV_PRODUCTION
