#pragma once

// The rows of a related-warrant list as the quote server answers them (requests 70 and 71): which
// answer belongs to which page type, how a page of records joins the rows, how a refresh replaces
// them, and the text and colour of each cell. Page types: 3 warrants, 2 CBBCs, 9 inline warrants.

#include "proto/warrant_futures_quote.pb.h"

#include <QList>
#include <QString>

namespace qv::warrantrows {

// The tag a page type's list requests carry after "__" ("warrant", "cbbc", "limit").
QString tagOfPageType(int pageType);
// Whether a list answer's request id names the page type shown now: at least two "__" parts, the
// last one its tag.
bool answerIsForPage(const QString& requestId, int pageType);

// A page of records joins the rows: from offset 0 the rows start again; a record without a name
// is left out but counts. Returns the new offset; an answer without records changes nothing.
int appendPage(QList<HqWarrantDataVO>* rows, int offset, const HqWarrantDataResponse& page);
// Each record of a refresh replaces every row of its code; the number of rows never changes.
void mergeRefresh(QList<HqWarrantDataVO>* rows, const HqWarrantDataResponse& refresh);

bool isTodayListing(const HqWarrantDataVO& row);
// The text of a record in a column and the theme colour name it is drawn in.
QString cellText(const HqWarrantDataVO& row, const QString& identifier, int pageType);
QString cellColorName(const HqWarrantDataVO& row, const QString& identifier, int pageType, bool inWatchlist);

} // namespace qv::warrantrows
