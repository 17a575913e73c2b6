#!/usr/bin/env python3
"""Writes calendars.json: the trading days of each market of the local back end.

Keyed by the quote server's calendar data type ("10000" Hong Kong stocks, also used for the grey
market, "30000" A-shares, "10010" Hong Kong futures, "20000" US stocks, "21000" US futures). Each
calendar lists [date, flag] pairs in date order: the date as yyyyMMdd, the flag "1" for a full
trading day and "0" for a half day. Weekends and each market's fixed public holidays are closed;
movable feasts are approximated by fixed dates, which is enough for a test back end.

Run from this folder: python3 make_calendars.py
"""
import datetime
import json
import os

FIRST = datetime.date(2024, 1, 1)
LAST = datetime.date(2028, 12, 31)

# (month, day) closed every year
HOLIDAYS = {
    "HK": [(1, 1), (5, 1), (7, 1), (10, 1), (12, 25), (12, 26)],
    "CN": [(1, 1), (5, 1), (5, 2), (5, 3), (10, 1), (10, 2), (10, 3), (10, 4), (10, 5), (10, 6), (10, 7)],
    "US": [(1, 1), (6, 19), (7, 4), (12, 25)],
}
# (month, day) trading only in the morning
HALF_DAYS = {
    "HK": [(12, 24), (12, 31)],
    "CN": [],
    "US": [(12, 24), (7, 3)],
}


def nth_weekday(year, month, weekday, n):
    """The n-th given weekday (Monday 0) of a month; n = -1 for the last."""
    if n > 0:
        d = datetime.date(year, month, 1)
        d += datetime.timedelta(days=(weekday - d.weekday()) % 7)
        return d + datetime.timedelta(weeks=n - 1)
    d = datetime.date(year + (month == 12), month % 12 + 1, 1) - datetime.timedelta(days=1)
    return d - datetime.timedelta(days=(d.weekday() - weekday) % 7)


def closed_days(market, year):
    days = {datetime.date(year, m, d) for (m, d) in HOLIDAYS[market]}
    if market == "US":
        days |= {
            nth_weekday(year, 1, 0, 3),   # third Monday of January
            nth_weekday(year, 2, 0, 3),   # third Monday of February
            nth_weekday(year, 5, 0, -1),  # last Monday of May
            nth_weekday(year, 9, 0, 1),   # first Monday of September
            nth_weekday(year, 11, 3, 4),  # fourth Thursday of November
        }
    return days


def half_days(market, year):
    days = {datetime.date(year, m, d) for (m, d) in HALF_DAYS[market]}
    if market == "US":
        days.add(nth_weekday(year, 11, 3, 4) + datetime.timedelta(days=1))
    return days


def calendar(market):
    out = []
    closed, half = set(), set()
    for year in range(FIRST.year, LAST.year + 1):
        closed |= closed_days(market, year)
        half |= half_days(market, year)
    d = FIRST
    while d <= LAST:
        if d.weekday() < 5 and d not in closed:
            out.append([d.strftime("%Y%m%d"), "0" if d in half else "1"])
        d += datetime.timedelta(days=1)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = {
        "10000": calendar("HK"),
        "10010": calendar("HK"),
        "30000": calendar("CN"),
        "20000": calendar("US"),
        "21000": calendar("US"),
    }
    with open(os.path.join(here, "calendars.json"), "w", encoding="utf-8") as f:
        json.dump({"first": FIRST.strftime("%Y%m%d"), "last": LAST.strftime("%Y%m%d"), "calendars": data}, f,
                  separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
