#include "backend/accounts/FeeSchedule.h"

#include "backend/accounts/CentRounding.h"

#include <algorithm>
#include <cmath>

namespace backend::fees {

QList<QPair<QString, double>> stockFees(int market, bool sell, double amount, qint64 quantity)
{
    const double shares = double(quantity);
    QList<QPair<QString, double>> fees;
    if (quantity <= 0 || amount <= 0) {
        fees << qMakePair(QStringLiteral("t"), 0.0);
        return fees;
    }
    if (market == 0) { // Hong Kong
        fees << qMakePair(QStringLiteral("0"), std::max(3.0, tocent::rounded(amount * 0.0003)));
        fees << qMakePair(QStringLiteral("1"), std::ceil(amount * 0.001 - 1e-9));          // stamp duty, both sides
        fees << qMakePair(QStringLiteral("2"), tocent::rounded(amount * 0.0000565));              // trading fee
        // The transaction levy (0.0027 %) and the accounting regulator's levy (0.00015 %) are two
        // charges, each rounded to the cent as a contract note prints them; the list carries their
        // sum under the one levies code.
        fees << qMakePair(QStringLiteral("3"), tocent::rounded(amount * 0.000027) + tocent::rounded(amount * 0.0000015));
        fees << qMakePair(QStringLiteral("x"), std::clamp(tocent::rounded(amount * 0.00002), 2.0, 100.0)); // settlement
    } else if (market == 1) { // A shares
        fees << qMakePair(QStringLiteral("0"), std::max(5.0, tocent::rounded(amount * 0.00025)));
        if (sell)
            fees << qMakePair(QStringLiteral("1"), tocent::rounded(amount * 0.0005)); // stamp duty on sells
        fees << qMakePair(QStringLiteral("2"), tocent::rounded(amount * 0.0000341));   // handling fee
        fees << qMakePair(QStringLiteral("3"), tocent::rounded(amount * 0.00001));     // transfer fee
        fees << qMakePair(QStringLiteral("x"), tocent::rounded(amount * 0.00002));     // securities management fee
    } else { // US
        fees << qMakePair(QStringLiteral("0"), std::max(0.99, tocent::rounded(shares * 0.0049)));
        if (sell) {
            fees << qMakePair(QStringLiteral("1"), std::max(0.01, tocent::rounded(amount * 0.0000278))); // SEC fee
            fees << qMakePair(QStringLiteral("2"), std::clamp(tocent::rounded(shares * 0.000166), 0.01, 8.30)); // TAF
        }
        fees << qMakePair(QStringLiteral("8"), tocent::rounded(shares * 0.000035)); // consolidated audit trail fee
    }
    double total = 0;
    for (const auto& f : fees)
        total += f.second;
    fees << qMakePair(QStringLiteral("t"), tocent::rounded(total));
    return fees;
}

double stockFeeTotal(int market, bool sell, double amount, qint64 quantity)
{
    return stockFees(market, sell, amount, quantity).last().second;
}

double futuresFeePerContract(const QString& currency)
{
    if (currency == u"HKD")
        return 15.0 + 10.0 + 0.54;
    if (currency == u"JPY")
        return 300.0 + 100.0;
    return 2.0 + 1.5;
}

} // namespace backend::fees
