// The build's test authorities and server certificate are valid over every day of the back end's
// calendars: a run with the machine's clock set back to a market day (a faked earlier moment)
// still trusts the local back end.
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(TestCertificates, AreValidOverEveryDayOfTheCalendars)
{
    QFile file(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDate first;
    QDate last;
    const QJsonObject calendars = QJsonDocument::fromJson(file.readAll()).object().value(u"calendars").toObject();
    for (const QJsonValue& calendar : calendars)
        for (const QJsonValue& day : calendar.toArray()) {
            const QDate d = QDate::fromString(day.toArray().at(0).toString(), QStringLiteral("yyyyMMdd"));
            if (!first.isValid() || d < first)
                first = d;
            if (!last.isValid() || d > last)
                last = d;
        }
    ASSERT_TRUE(first.isValid() && last.isValid());
    // From the first day's start anywhere to the last day's end anywhere.
    const QDateTime from(first, QTime(0, 0), QTimeZone(14 * 3600));
    const QDateTime to(last.addDays(1), QTime(0, 0), QTimeZone(-12 * 3600));
    for (const char* name : {"ca.pem", "server.pem", "other-ca.pem"}) {
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(qvtest::tlsDir() + u'/' + QLatin1String(name));
        ASSERT_EQ(certs.size(), 1) << name;
        EXPECT_LE(certs.first().effectiveDate(), from) << name << " starts " << certs.first().effectiveDate().toString(Qt::ISODate).toStdString();
        EXPECT_GE(certs.first().expiryDate(), to) << name << " ends " << certs.first().expiryDate().toString(Qt::ISODate).toStdString();
    }
}
