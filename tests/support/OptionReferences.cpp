/*
 * Reads two comma-separated reference tables from the source tree and turns each data line into
 * one struct. Fields are taken by position, so a table's column order and the indexes here must
 * change together. One reader walks its file itself, the other gets its lines already split from a
 * helper; both drop blank lines, lines starting with # and the header. A line with the wrong
 * number of fields empties the whole result.
 */
#include "tests/support/OptionReferences.h"

#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QStringList>

namespace qvtest {

QList<OptionReference> optionReferences()
{
    QList<OptionReference> rows;
    QFile file(sourceDir() + QStringLiteral("/tests/analysis/model/data/option_references.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Tested after the skip above, so blank lines and # lines may stand before the column
        // names.
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(u',');
        // One line of another width discards the rows already read. The split keeps empty fields,
        // so an extra comma at a line's end makes 17 and empties the list.
        if (f.size() != 16)
            return {};
        OptionReference r;
        r.spot = f[0].toDouble();
        r.strike = f[1].toDouble();
        r.days = f[2].toInt();
        r.rate = f[3].toDouble();
        r.yield = f[4].toDouble();
        r.vol = f[5].toDouble();
        // Only a capital C makes a call; other text gives a put.
        r.call = f[6] == u"C";
        r.price = f[7].toDouble();
        r.delta = f[8].toDouble();
        r.gamma = f[9].toDouble();
        r.vega = f[10].toDouble();
        r.theta = f[11].toDouble();
        r.rho = f[12].toDouble();
        r.baw = f[13].toDouble();
        r.crrEuropean = f[14].toDouble();
        r.crrAmerican = f[15].toDouble();
        rows.append(r);
    }
    return rows;
}

namespace {

// The data lines of a reference table, each split at its commas (the first line is the header).
QList<QStringList> tableLines(const QString& name)
{
    QList<QStringList> lines;
    QFile file(sourceDir() + QStringLiteral("/tests/analysis/model/data/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (header) {
            header = false;
            continue;
        }
        lines.append(line.split(u','));
    }
    return lines;
}

} // namespace

QList<OptionLimitReference> optionLimitReferences()
{
    QList<OptionLimitReference> rows;
    // An unreadable file gives no lines, so the loop is passed over and the list stays empty.
    for (const QStringList& f : tableLines(QStringLiteral("option_limit_references.csv"))) {
        if (f.size() != 18)
            return {};
        OptionLimitReference r;
        r.name = f[0];
        r.model = f[1];
        r.spot = f[2].toDouble();
        r.strike = f[3].toDouble();
        r.days = f[4].toInt();
        r.rate = f[5].toDouble();
        r.yield = f[6].toDouble();
        r.vol = f[7].toDouble();
        r.call = f[8] == u"C";
        r.price = f[9].toDouble();
        r.delta = f[10].toDouble();
        r.gamma = f[11].toDouble();
        r.vega = f[12].toDouble();
        r.theta = f[13].toDouble();
        r.rho = f[14].toDouble();
        r.priceErr = f[15].toDouble();
        r.deltaErr = f[16].toDouble();
        r.gammaErr = f[17].toDouble();
        rows.append(r);
    }
    return rows;
}

} // namespace qvtest
