#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace backend {

struct SimSecurity {
    QString code;       // "00700.HK", "AAPL", "600519.SH"
    QString dataType;   // five digits, first digit the market (1 HK, 2 US, 3 A-share, 4 SG)
    QString nameCn;
    QString nameTw;
    QString nameEn;
    int market = 0;     // 0 HK, 1 A-share, 2 US, 3 SG
    double lastClose = 0;
    double lastPrice = 0;
};

// The simulated market: the securities the back end knows and their current prices.
class SimulatedMarket : public QObject {
    Q_OBJECT
public:
    explicit SimulatedMarket(QObject* parent = nullptr);

    // Reads securities.json; false with a reason when it is missing or malformed.
    bool load(const QString& file, QString* error);

    const QList<SimSecurity>& securities() const { return m_securities; }
    const SimSecurity* find(const QString& code) const;

private:
    QList<SimSecurity> m_securities;
    QHash<QString, int> m_index;
};

} // namespace backend
