#pragma once

#include <QString>

struct SimSecurity;

namespace backend::ccass {

class CcassDataset;

// The order of the rows of a participant's holdings page (10082) for its `sortField`: the code
// and the name as texts, the trade date as a day, every other column by the number the handler
// reads for it (`key`); equal rows by security code, so that pages join the same way every time.
bool holdingsPageBefore(const QString& field, bool descending, const CcassDataset& data, const SimSecurity* a,
                        int dayA, double keyA, const SimSecurity* b, int dayB, double keyB);

} // namespace backend::ccass
