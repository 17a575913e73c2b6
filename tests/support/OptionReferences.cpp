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
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(u',');
        if (f.size() != 16)
            return {};
        OptionReference r;
        r.spot = f[0].toDouble();
        r.strike = f[1].toDouble();
        r.days = f[2].toInt();
        r.rate = f[3].toDouble();
        r.yield = f[4].toDouble();
        r.vol = f[5].toDouble();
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

} // namespace qvtest
