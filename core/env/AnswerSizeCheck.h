#pragma once

#include <QObject>

class QNetworkReply;

namespace qv {

// AnswerSizeCap's watch of one reply: slots of a child object of the reply, connected to the
// reply's signals by their names. A functor connected to a reply would sit in a slot object that
// Qt's network thread may be the last to let go of (see SignalRelay); these connections hold
// nothing of ours, and the watch goes with its reply, on the reply's thread.
class AnswerSizeCheck : public QObject {
    Q_OBJECT
public:
    static void attach(QNetworkReply* reply, qint64 maxBytes);

private slots:
    void headersCame();
    void progressed(qint64 received, qint64 total);
    void bytesCame();

private:
    AnswerSizeCheck(QNetworkReply* reply, qint64 maxBytes);
    QNetworkReply* reply() const;

    const qint64 m_maxBytes;
};

} // namespace qv
