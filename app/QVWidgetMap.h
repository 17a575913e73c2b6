#pragma once

// A test hook: a production build has none.
#ifndef QV_PRODUCTION

#include <QObject>
#include <QString>
#include <QTimer>

// Writes the visible windows and widgets of the program, with their classes, object and
// accessible names, texts and screen rectangles, to a JSON file a few times a second. Started
// only by the --widget-map launch flag: end-to-end drivers find what to click there instead of
// guessing coordinates. Nothing is read back; the file is replaced whole each time.
class QVWidgetMap : public QObject {
    Q_OBJECT
public:
    explicit QVWidgetMap(const QString& path, int intervalMs = 250, QObject* parent = nullptr);

    // The current map as JSON (also what is written).
    static QByteArray snapshot();
    bool writeNow();

private:
    QString m_path;
    QTimer m_timer;
};

#endif // QV_PRODUCTION
