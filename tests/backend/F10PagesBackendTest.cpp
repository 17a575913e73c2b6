// The company data pages' figures: a listing day reads as a date.
#include "backend/news/F10Pages.h"

#include <gtest/gtest.h>

TEST(F10Pages, ListingDaysReadAsDates)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case table[] = {
        {"20191212", "2019-12-12"},
        {"20040616", "2004-06-16"},
        {"", ""},
        {"2019-12-12", "2019-12-12"}, // already a date
        {"20191332", "20191332"},     // no such day: shown as delivered
    };
    for (const Case& c : table)
        EXPECT_EQ(backend::f10DateText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}
