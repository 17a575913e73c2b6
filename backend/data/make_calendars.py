#!/usr/bin/env python3
"""Writes calendars.json: the trading days of each market of the local back end.

Keyed by the quote server's calendar data type ("10000" Hong Kong stocks, also used for the grey
market, "30000" A-shares, "10010" Hong Kong futures, "20000" US stocks, "21000" US futures), and
"SGX" for the Singapore exchange's futures, which the back end alone reads. Each calendar lists
[date, flag] pairs in date order: the date as yyyyMMdd, the flag "1" for a full trading day and
"0" for a half day (the market closes at noon). Weekends and each exchange's holidays are closed:

- Hong Kong: the general holidays on which the exchange closes (New Year's Day, the first three
  days of the Lunar New Year, Ching Ming, Good Friday and Easter Monday, Labour Day, Buddha's
  Birthday, Tuen Ng, the HKSAR Establishment Day, the day after Mid-Autumn, National Day, Chung
  Yeung, Christmas and the first weekday after it); a holiday on a Sunday moves to the next day
  that is not one. The eves of Christmas, the New Year and the Lunar New Year are half days.
- The US exchanges: New Year's Day, Martin Luther King Day, Presidents' Day, Good Friday,
  Memorial Day, Juneteenth, Independence Day, Labor Day, Thanksgiving and Christmas; a fixed
  holiday on a Saturday is kept the Friday before (but New Year's Day is then not kept), on a
  Sunday the Monday after. The day before Independence Day, the day after Thanksgiving and
  Christmas Eve are half days.
- Singapore: New Year's Day, the two days of the Lunar New Year, Good Friday, Hari Raya Puasa,
  Labour Day, Vesak Day, Hari Raya Haji, National Day, Deepavali and Christmas; a holiday on a
  Sunday moves to the Monday after. The eves of Christmas, the New Year and the Lunar New Year
  are half days.

- The A-shares (Shanghai and Shenzhen): New Year's Day, the Spring Festival week (the Lunar New
  Year's eve to its sixth day), Qingming (the solar term), the Labour Day holiday (1 to 5 May),
  the Dragon Boat festival, the Mid-Autumn festival and the National Day week (1 to 7 October;
  a Mid-Autumn inside that week lengthens it by a day). A one-day festival is a three-day holiday
  with a weekend: on a Tuesday the Monday before is closed too, on a Thursday the Friday after, on
  a weekend the Monday after. The working weekends that make up for the bridges are not trading
  days.

The lunar and Islamic feasts are listed by date; those of years not yet gazetted are the
astronomical estimates.

Run from this folder: python3 make_calendars.py
"""
import datetime
import json
import os

FIRST = datetime.date(2023, 1, 1)
LAST = datetime.date(2028, 12, 31)
D = datetime.date

# The first day of the Lunar New Year.
LUNAR_NEW_YEAR = {2023: D(2023, 1, 22), 2024: D(2024, 2, 10), 2025: D(2025, 1, 29), 2026: D(2026, 2, 17), 2027: D(2027, 2, 6),
                  2028: D(2028, 1, 26)}
# Hong Kong's feasts of the lunar calendar: Ching Ming, Buddha's Birthday, Tuen Ng, the day after
# Mid-Autumn, Chung Yeung.
HK_LUNAR = {
    2023: [D(2023, 4, 5), D(2023, 5, 26), D(2023, 6, 22), D(2023, 9, 30), D(2023, 10, 23)],
    2024: [D(2024, 4, 4), D(2024, 5, 15), D(2024, 6, 10), D(2024, 9, 18), D(2024, 10, 11)],
    2025: [D(2025, 4, 4), D(2025, 5, 5), D(2025, 5, 31), D(2025, 10, 7), D(2025, 10, 29)],
    2026: [D(2026, 4, 5), D(2026, 5, 24), D(2026, 6, 19), D(2026, 9, 26), D(2026, 10, 18)],
    2027: [D(2027, 4, 5), D(2027, 5, 13), D(2027, 6, 9), D(2027, 9, 16), D(2027, 10, 8)],
    2028: [D(2028, 4, 4), D(2028, 5, 2), D(2028, 5, 28), D(2028, 10, 4), D(2028, 10, 26)],
}
# Singapore's feasts of the lunar and Islamic calendars: Hari Raya Puasa, Vesak Day, Hari Raya
# Haji, Deepavali.
SG_FEASTS = {
    2023: [D(2023, 4, 22), D(2023, 6, 2), D(2023, 6, 29), D(2023, 11, 12)],
    2024: [D(2024, 4, 10), D(2024, 5, 22), D(2024, 6, 17), D(2024, 10, 31)],
    2025: [D(2025, 3, 31), D(2025, 5, 12), D(2025, 6, 7), D(2025, 10, 20)],
    2026: [D(2026, 3, 21), D(2026, 5, 31), D(2026, 5, 27), D(2026, 11, 8)],
    2027: [D(2027, 3, 10), D(2027, 5, 20), D(2027, 5, 17), D(2027, 10, 28)],
    2028: [D(2028, 2, 26), D(2028, 5, 9), D(2028, 5, 5), D(2028, 10, 16)],
}
# A-shares: (month, day) closed every year, besides the festivals.
CN_HOLIDAYS = [(5, 1), (5, 2), (5, 3), (5, 4), (5, 5), (10, 1), (10, 2), (10, 3), (10, 4), (10, 5), (10, 6), (10, 7)]

ONE_DAY = datetime.timedelta(days=1)


def easter(year):
    """Easter Sunday of the Gregorian calendar (the anonymous algorithm)."""
    a, b, c = year % 19, year // 100, year % 100
    d, e = b // 4, b % 4
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = c // 4, c % 4
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month = (h + l - 7 * m + 114) // 31
    day = (h + l - 7 * m + 114) % 31 + 1
    return D(year, month, day)


def nth_weekday(year, month, weekday, n):
    """The n-th given weekday (Monday 0) of a month; n = -1 for the last."""
    if n > 0:
        d = D(year, month, 1)
        d += datetime.timedelta(days=(weekday - d.weekday()) % 7)
        return d + datetime.timedelta(weeks=n - 1)
    d = D(year + (month == 12), month % 12 + 1, 1) - ONE_DAY
    return d - datetime.timedelta(days=(d.weekday() - weekday) % 7)


def sunday_moved(days):
    """The holidays with each one on a Sunday moved to the next day that is neither a Sunday nor
    a holiday, in date order."""
    kept = set()
    for d in sorted(days):
        while d in kept or d.weekday() == 6:
            d += ONE_DAY
        kept.add(d)
    return kept


def weekday_before(d):
    d -= ONE_DAY
    while d.weekday() >= 5:
        d -= ONE_DAY
    return d


def hk_closed(year):
    ny = LUNAR_NEW_YEAR[year]
    e = easter(year)
    days = [D(year, 1, 1), ny, ny + ONE_DAY, ny + 2 * ONE_DAY, e - 2 * ONE_DAY, e + ONE_DAY, D(year, 5, 1),
            D(year, 7, 1), D(year, 10, 1), D(year, 12, 25), D(year, 12, 26)]
    return sunday_moved(days + HK_LUNAR[year])


def hk_half(year):
    return {D(year, 12, 24), D(year, 12, 31), LUNAR_NEW_YEAR[year] - ONE_DAY}


def us_observed(d):
    """A fixed US holiday as kept: the Friday before a Saturday, the Monday after a Sunday."""
    if d.weekday() == 5:
        return d - ONE_DAY
    if d.weekday() == 6:
        return d + ONE_DAY
    return d


def us_closed(year):
    days = {us_observed(D(year, m, d)) for (m, d) in [(6, 19), (7, 4), (12, 25)]}
    new_year = D(year, 1, 1)
    if new_year.weekday() != 5:  # no Friday kept for a New Year's Day on a Saturday
        days.add(us_observed(new_year))
    days |= {
        nth_weekday(year, 1, 0, 3),   # Martin Luther King Day: the third Monday of January
        nth_weekday(year, 2, 0, 3),   # Presidents' Day: the third Monday of February
        easter(year) - 2 * ONE_DAY,   # Good Friday
        nth_weekday(year, 5, 0, -1),  # Memorial Day: the last Monday of May
        nth_weekday(year, 9, 0, 1),   # Labor Day: the first Monday of September
        nth_weekday(year, 11, 3, 4),  # Thanksgiving: the fourth Thursday of November
    }
    return days


def us_half(year):
    return {D(year, 7, 3), nth_weekday(year, 11, 3, 4) + ONE_DAY, D(year, 12, 24)}


def sg_closed(year):
    ny = LUNAR_NEW_YEAR[year]
    days = [D(year, 1, 1), ny, ny + ONE_DAY, easter(year) - 2 * ONE_DAY, D(year, 5, 1), D(year, 8, 9),
            D(year, 12, 25)]
    return sunday_moved(days + SG_FEASTS[year])


def sg_half(year):
    return {D(year, 12, 24), D(year, 12, 31), LUNAR_NEW_YEAR[year] - ONE_DAY}


def qingming(year):
    """The Qingming solar term (Hong Kong's Ching Ming)."""
    return HK_LUNAR[year][0]


def dragon_boat(year):
    """The fifth day of the fifth lunar month (Hong Kong's Tuen Ng)."""
    return HK_LUNAR[year][2]


def mid_autumn(year):
    """The fifteenth day of the eighth lunar month: the eve of Hong Kong's holiday."""
    return HK_LUNAR[year][3] - ONE_DAY


def cn_festival(d):
    """The weekdays a one-day festival closes: three days with a weekend, bridged to it."""
    days = {d}
    if d.weekday() == 1:
        days.add(d - ONE_DAY)
    elif d.weekday() == 3:
        days.add(d + ONE_DAY)
    elif d.weekday() == 5:
        days.add(d + 2 * ONE_DAY)
    elif d.weekday() == 6:
        days.add(d + ONE_DAY)
    return days


def cn_closed(year):
    # The Spring Festival week: from the Lunar New Year's eve to its sixth day.
    ny = LUNAR_NEW_YEAR[year]
    days = {ny + k * ONE_DAY for k in range(-1, 7)}
    days |= {D(year, m, d) for (m, d) in CN_HOLIDAYS}
    days |= cn_festival(D(year, 1, 1)) | cn_festival(qingming(year)) | cn_festival(dragon_boat(year))
    autumn = mid_autumn(year)
    if D(year, 10, 1) <= autumn <= D(year, 10, 7):
        days.add(D(year, 10, 8))
    else:
        days |= cn_festival(autumn)
    return days


RULES = {
    "HK": (hk_closed, hk_half),
    "US": (us_closed, us_half),
    "SG": (sg_closed, sg_half),
    "CN": (cn_closed, lambda year: set()),
}


def calendar(market, first=FIRST):
    closed_of, half_of = RULES[market]
    out = []
    closed, half = set(), set()
    for year in range(first.year, LAST.year + 1):
        closed |= closed_of(year)
        half |= half_of(year)
    d = first
    while d <= LAST:
        if d.weekday() < 5 and d not in closed:
            out.append([d.strftime("%Y%m%d"), "0" if d in half else "1"])
        d += ONE_DAY
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = {
        "10000": calendar("HK"),
        "10010": calendar("HK"),
        "30000": calendar("CN"),
        "20000": calendar("US"),
        "21000": calendar("US"),
        "SGX": calendar("SG"),
    }
    with open(os.path.join(here, "calendars.json"), "w", encoding="utf-8") as f:
        json.dump({"first": FIRST.strftime("%Y%m%d"), "last": LAST.strftime("%Y%m%d"), "calendars": data}, f,
                  separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
