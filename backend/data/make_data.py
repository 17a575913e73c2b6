#!/usr/bin/env python3
"""Writes the simulated universe and accounts of the local back end, and the security master.

Run from this folder: python3 make_data.py. The JSON files it writes are committed, so neither
the back end nor the build ever needs Python; edit the tables (universe.py, pinyin.py) and run
it again to change them.

The back end adds a market of real size to these securities when it starts (backend/market/
UniverseGenerator.cpp, from a fixed seed; `--universe small` leaves it out): thousands of rows
would make the repository heavy and the start slow to parse, and generating them costs less
than reading them. Keep the two in step: a character new to the names here needs its reading
in pinyin.py, one new to the generated names its reading in the generator's table.

Files written:
  securities.json                          the back end's universe (prices, master fields)
  accounts.json                            demo accounts
  reference.json                           the invented firms: broker seats, warrant issuers, sponsors
  master/CDefaultNetworkingFile.json       security master, table layout (what the back end serves)
  master/CDefaultNetworkingObjects.json    security master, object layout (same rows)
  master/keyboardGeniusWeight.json         search weights of the table layout
  ../../data/security/resources/CDefaultNetworkingFile.json
                                           the copy shipped with the terminal (object layout, with
                                           its weights inline, since no weight file ships)
"""
import hashlib
import json
import os
import re

from pinyin import PINYIN
import universe as U

# Version of the master the back end publishes; text order decides which version is newer.
MASTER_VERSION = "2027010201"

# Trade passwords of the demo accounts. They are test values only: the accounts file keeps nothing
# but a slow salted hash of each (PBKDF2-HMAC-SHA256), which the back end checks after decrypting
# the password the terminal sent under the trade RSA key.
TRADE_PASSWORDS = {"80000001": "246810", "80000002": "135790", "80000004": "112233", "80000005": "445566",
                   "80000006": "778899"}
TRADE_PASSWORD_ITERATIONS = 120000

# Member logins of the demo accounts (test values only, kept as the same kind of slow hash).
# "countryCode" is the alpha-3 region of the mobile number; "verify" names the one-time code
# channel of a member whose new devices must be verified ("sms" or "email"); "locked" refuses
# every login. "trade" shapes the trade unlock: its futures account ("ok", "locked" or "none"),
# whether the trade password is still the initial one, whether a new device must be verified,
# "tradePwdSet" "0" for a member that has not set a trade password and "bcan" "0" for one that has
# not consented to the investor identification.
LOGIN_PASSWORDS = {"80000001": "Demo1234", "80000002": "Demo2345", "80000003": "Lock3456",
                   "80000004": "Verify45", "80000005": "Verify56", "80000006": "Margin67",
                   "80000007": "Open7890"}
LOGINS = {
    "80000001": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000001", "email": "demo1@example.com",
                 "trade": {"futures": "ok"}},
    "80000002": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000002", "email": "demo2@example.com",
                 "trade": {"futures": "locked", "bcan": "0"}},
    "80000003": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000003", "email": "", "locked": True},
    "80000004": {"countryCode": "HKG", "telCode": "852", "mobile": "61234567", "email": "verify4@example.com",
                 "verify": "sms", "trade": {"futures": "none", "deviceCheck": True}},
    "80000005": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000005", "email": "verify5@example.com",
                 "verify": "email", "trade": {"futures": "none", "initialPassword": True}},
    "80000006": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000006", "email": "margin6@example.com",
                 "trade": {"futures": "ok"}},
    "80000007": {"countryCode": "CHN", "telCode": "86", "mobile": "13800000007", "email": "open7@example.com",
                 "trade": {"futures": "none"}},
}

# Board lots of the securities the demo accounts trade; other Hong Kong codes use 100, US codes 1
# and A shares 100 (buying only).
LOT_SIZES = {"00700.HK": 100, "00005.HK": 400, "09988.HK": 100, "03690.HK": 100}

ACCOUNTS = [
    {"memberId": "80000001", "loginName": "13800000001", "customerNo": "60000001",
     "displayName": "Demo One", "cash": {"HKD": 500000.0, "USD": 80000.0, "CNY": 300000.0},
     "stockAccounts": {"K": "6000000101", "P": "6000000102", "t": "6000000103", "v": "6000000104"},
     # Every market: stocks, a warrant, a listed US option (the January 2027 call), an A share
     # off the Stock Connect list and futures in three currencies
     # (the Nikkei contract in yen, for which the futures house quotes no rate).
     "positions": [{"code": "00700.HK", "quantity": 1000, "costPrice": 320.0},
                   {"code": "AAPL", "quantity": 50, "costPrice": 150.0},
                   {"code": "600519.SH", "quantity": 200, "costPrice": 1600.0},
                   # An A share taken off the Stock Connect list (its flag is "0").
                   {"code": "600900.SH", "quantity": 1000, "costPrice": 22.0},
                   {"code": "13500.HK", "quantity": 10000, "costPrice": 0.25},
                   {"code": "AAPL270115C185000", "quantity": 2, "costPrice": 9.5},
                   {"code": "HHImain", "quantity": 2, "costPrice": 6100.0},
                   {"code": "GCmain", "quantity": 1, "costPrice": 2020.0},
                   {"code": "NKmain", "quantity": 1, "costPrice": 33300.0}],
     # The futures account keeps its own funds (margin and P/L are counted against them).
     "futures": {"account": "6000000105", "cash": {"HKD": 800000.0, "USD": 60000.0}},
     "permissions": {"hkMarginStatus": "0", "usMarginStatus": "1", "agtMarginStatus": "0",
                     "shortSellMarkets": ["P"], "unitedBuyPower": 1}},
    {"memberId": "80000002", "loginName": "demo2@example.com", "customerNo": "60000002",
     "displayName": "Demo Two", "cash": {"HKD": 20000.0, "USD": 5000.0, "CNY": 0.0},
     "stockAccounts": {"K": "6000000201", "P": "6000000202"},
     "positions": [{"code": "00005.HK", "quantity": 800, "costPrice": 60.0}],
     "permissions": {"hkMarginStatus": "0", "usMarginStatus": "0", "agtMarginStatus": "0",
                     "shortSellMarkets": [], "unitedBuyPower": 0}},
    {"memberId": "80000003", "loginName": "13800000003", "customerNo": "60000003",
     "displayName": "Locked Three", "cash": {"HKD": 1000.0}, "stockAccounts": {"K": "6000000301"},
     "positions": [], "permissions": {"shortSellMarkets": []}},
    {"memberId": "80000004", "loginName": "61234567", "customerNo": "60000004",
     # Its US account application is under review.
     "displayName": "Verify Four", "cash": {"HKD": 1000.0}, "stockAccounts": {"K": "6000000401"},
     "accountsUnderReview": ["P"],
     "positions": [], "permissions": {"shortSellMarkets": []}},
    {"memberId": "80000005", "loginName": "verify5@example.com", "customerNo": "60000005",
     "displayName": "Verify Five", "cash": {"HKD": 1000.0}, "stockAccounts": {"K": "6000000501"},
     "positions": [], "permissions": {"shortSellMarkets": []}},
    # A margin account in Hong Kong and the US holding short positions in both, so that closing and
    # opening short can be shown, and a futures account.
    {"memberId": "80000006", "loginName": "13800000006", "customerNo": "60000006",
     "displayName": "Margin Six", "cash": {"HKD": 300000.0, "USD": 50000.0, "CNY": 0.0},
     "stockAccounts": {"K": "6000000601", "P": "6000000602"},
     "positions": [{"code": "00700.HK", "quantity": -300, "costPrice": 370.0},
                   {"code": "AAPL", "quantity": -20, "costPrice": 190.0},
                   {"code": "09988.HK", "quantity": 1000, "costPrice": 80.0}],
     # A futures account with funds and no contracts yet.
     "futures": {"account": "6000000605", "cash": {"HKD": 200000.0, "USD": 20000.0}},
     "permissions": {"hkMarginStatus": "1", "usMarginStatus": "1", "agtMarginStatus": "0",
                     "shortSellMarkets": ["K", "P"], "unitedBuyPower": 0}},
    # A member without a securities account (member status "1"): the trading screens show the
    # account-opening placeholder.
    {"memberId": "80000007", "loginName": "13800000007", "customerNo": "60000007",
     "displayName": "Open Seven", "cash": {}, "stockAccounts": {},
     "positions": [], "permissions": {"shortSellMarkets": []}},
]


def password_record(kind, member_id, password):
    """The stored form of a password: a per-account salt (fixed for a member so that the file is
    reproducible), the iteration count and the PBKDF2-HMAC-SHA256 value."""
    salt = hashlib.sha256((kind + "-salt:" + member_id).encode()).digest()[:16]
    value = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, TRADE_PASSWORD_ITERATIONS)
    return {"salt": salt.hex(), "iterations": TRADE_PASSWORD_ITERATIONS, "hash": value.hex()}


def trade_password_record(member_id):
    return password_record("trade", member_id, TRADE_PASSWORDS[member_id])


def accounts_file():
    accounts = []
    for a in ACCOUNTS:
        a = dict(a)
        if a["memberId"] in TRADE_PASSWORDS:
            a["tradePassword"] = trade_password_record(a["memberId"])
        if a["memberId"] in LOGINS:
            login = dict(LOGINS[a["memberId"]])
            login["password"] = password_record("login", a["memberId"], LOGIN_PASSWORDS[a["memberId"]])
            a["login"] = login
        accounts.append(a)
    return {"lotSizes": LOT_SIZES, "accounts": accounts}

MONTHS = "一二三四五六七八九十"
MONTH_NAMES = [None] + [MONTHS[i] for i in range(10)] + ["十一", "十二"]


def spell(name):
    """Full pinyin and initials of a name: Chinese characters by the table, letters and digits
    kept, everything else dropped."""
    full, abbr = [], []
    for ch in name:
        if "\u4e00" <= ch <= "\u9fff":
            if ch not in PINYIN:
                raise SystemExit("no pinyin for %r (in %s)" % (ch, name))
            p = PINYIN[ch].upper()
            full.append(p)
            abbr.append(p[0])
        elif ch.isascii() and ch.isalnum():
            full.append(ch.upper())
            abbr.append(ch.upper())
    return "".join(full), "".join(abbr)


def security(code, data_type, cn, ft, en, market, price, weight, exchange,
             block=0, sub_type="", sec_name="", other0=""):
    full, abbr = spell(cn)
    return dict(code=code, dataType=data_type, nameCn=cn, nameTw=ft, nameEn=en.upper(), market=market,
                lastClose=round(price, 4), cnSpell=full, cnSpellAbbr=abbr, secName=sec_name, other0=other0,
                exchangeType=exchange, aBlockType=block, subType=sub_type, weight=weight)


def hk_derivatives():
    rows = []
    warrant_code, cbbc_code, inline_code = 13500, 55100, 47100
    for i, (under, short_cn, short_ft, short_en, price) in enumerate(U.HK_DERIVATIVE_UNDERLYINGS):
        for j, (iss_en, iss_cn, iss_ft, _, _, _) in enumerate(U.HK_ISSUERS):
            month = 3 + (i + j) % 10
            letter = "ABCD"[j]
            for kind, cn_kind, ft_kind in (("C", "购", "購"), ("P", "沽", "沽")):
                if short_en == "HSI" and kind == "P" and j > 1:
                    continue
                cn = "%s%s%s月%s%s" % (short_cn, iss_cn, MONTH_NAMES[month], cn_kind, letter)
                ft = "%s%s%s月%s%s" % (short_ft, iss_ft, MONTH_NAMES[month], ft_kind, letter)
                en = "%s %s 26%02d %s%s" % (short_en, iss_en, month, kind, letter)
                rows.append(security("%05d.HK" % warrant_code, "10003", cn, ft, en, 0,
                                     max(0.01, price * 0.0008), 200, "K", other0=under))
                warrant_code += 7
        # CBBC: bull and bear from two issuers per underlying.
        for j, (iss_en, iss_cn, iss_ft, _, _, _) in enumerate(U.HK_ISSUERS[:2]):
            month = 6 + i % 6
            for kind, cn_kind, ft_kind in (("R", "牛", "牛"), ("N", "熊", "熊")):
                cn = "%s%s%s月%s%s" % (short_cn, iss_cn, MONTH_NAMES[month], cn_kind, "RSTU"[j])
                ft = "%s%s%s月%s%s" % (short_ft, iss_ft, MONTH_NAMES[month], ft_kind, "RSTU"[j])
                en = "%s %s 26%02d %s%s" % (short_en, iss_en, month, "BULL" if kind == "R" else "BEAR",
                                           "RSTU"[j])
                rows.append(security("%05d.HK" % cbbc_code, "10004", cn, ft, en, 0,
                                     max(0.01, price * 0.0005), 180, "K", other0=under))
                cbbc_code += 13
        if under in ("00700.HK", "HSI.HK"):
            iss_en, iss_cn, iss_ft = U.HK_ISSUERS[2][:3]
            cn = "%s%s九月界内A" % (short_cn, iss_cn)
            ft = "%s%s九月界內A" % (short_ft, iss_ft)
            rows.append(security("%05d.HK" % inline_code, "10016", cn, ft, "%s %s 2609 INLINE A" % (short_en, iss_en), 0,
                                 0.25, 150, "K", other0=under))
            inline_code += 11
    # The warrant the demo accounts hold is the series of March 2027, live on the market's days.
    next(r for r in rows if r["code"] == "13500.HK")["nameEn"] = "YEZHAO CL 2703 CA"
    return rows


def us_options():
    rows = []
    for under, price, step in U.US_OPTION_UNDERLYINGS:
        atm = int(round(price / step) * step)
        for expiry in U.US_OPTION_EXPIRIES:
            for strike in (atm - step, atm + step):
                for kind, cn_kind in (("C", "购"), ("P", "沽")):
                    code = "%s%s%s%d" % (under, expiry, kind, strike * 1000)
                    name = "%s_%s_%.2f%s" % (under, expiry, strike, kind)
                    full, abbr = spell(name)
                    intrinsic = max(0.0, (price - strike) if kind == "C" else (strike - price))
                    rows.append(dict(code=code, dataType="20003", nameCn=name, nameTw=name, nameEn=name,
                                     market=2, lastClose=round(intrinsic + price * 0.03, 2), cnSpell=full,
                                     cnSpellAbbr=abbr, secName="", other0=under, exchangeType="P",
                                     aBlockType=0, subType="", weight=100))
    for code, data_type, name, price in U.US_INDEX_OPTIONS:
        full, abbr = spell(name)
        rows.append(dict(code=code, dataType=data_type, nameCn=name, nameTw=name, nameEn=name, market=2,
                         lastClose=price, cnSpell=full, cnSpellAbbr=abbr, secName="", other0="",
                         exchangeType="P", aBlockType=0, subType="", weight=100))
    return rows


OPTION_CODE = re.compile(r"^([A-Z]{1,6})(\d{6})([CP])(\d{1,9})$")


def name_option_contracts(rows):
    """Names each US option contract as a broker shows it and as the back end serves it: its
    underlying's name (the code in English; an underlying without a Chinese name gives its code
    there too), the expiry (yyMMdd), the kind and the strike ("卡德拉 270115 购 185.00",
    "卡德拉 270115 購 185.00", "AAPL 270115 C 185.00"). The spellings keep the code's form, as
    the listed chains' contracts have them."""
    by_code = {s["code"]: s for s in rows}
    for s in rows:
        m = OPTION_CODE.match(s["code"]) if s["market"] == 2 else None
        if not m:
            continue
        root, day, kind, strike = m.group(1), m.group(2), m.group(3), int(m.group(4)) / 1000.0
        underlying = s["other0"] or root
        u = by_code.get(underlying)
        cn = (u["nameCn"].strip() if u else "") or underlying
        tw = (u["nameTw"].strip() if u else "") or cn
        price = "%.2f" % strike
        s["nameCn"] = " ".join((cn, day, "购" if kind == "C" else "沽", price))
        s["nameTw"] = " ".join((tw, day, "購" if kind == "C" else "沽", price))
        s["nameEn"] = " ".join((underlying, day, kind, price))


def futures(code, data_type, cn, ft, en, market, price, weight):
    """A futures row with its instrument and contract size."""
    instrument = code[:-4]
    if instrument not in U.FUTURES_CONTRACT_SIZES:
        raise SystemExit("no contract size for %s" % code)
    row = security(code, data_type, cn, ft, en, market, price, weight, "F")
    row["instrument"] = instrument
    row["contractSize"] = str(U.FUTURES_CONTRACT_SIZES[instrument])
    return row


def ipo(row, low, high, shares, offset, sponsor):
    """A coming listing: offer price range, shares offered, listing day in trading days from
    today and the sponsor's index in reference.json."""
    row["ipo"] = {"offerLow": low, "offerHigh": high, "shares": shares, "listingOffset": offset,
                  "sponsor": sponsor}
    return row


def reference():
    """The invented firms of the simulated market."""
    def named(cn, ft, en):
        full, abbr = spell(cn)
        return {"nameCn": cn, "nameTw": ft, "nameEn": en, "cnSpell": full, "cnSpellAbbr": abbr}
    brokers = []
    for code, cn, ft, en, seats in U.HK_BROKERS:
        b = named(cn, ft, en)
        b["code"] = code
        b["seats"] = seats
        if code == U.HK_HOUSE_BROKER:
            b["house"] = True
        brokers.append(b)
    issuers = [dict(code=code, shortCn=s_cn, shortTw=s_ft, fullCn=f_cn, fullTw=f_ft, nameEn=en)
               for code, s_cn, s_ft, f_cn, f_ft, en in U.HK_ISSUERS]
    return {"brokers": brokers, "greyMarketBrokers": U.HK_GREY_MARKET_BROKERS, "warrantIssuers": issuers,
            "ipoSponsors": [named(cn, ft, en) for cn, ft, en in U.IPO_SPONSORS]}


def universe():
    rows = []
    for code, cn, ft, en, price, weight in U.HK_STOCKS:
        rows.append(security(code + ".HK", "10000", cn, ft, en, 0, price, weight, "K"))
    for code, cn, ft, en, low, high, shares, offset, sponsor in U.HK_IPOS:
        rows.append(ipo(security(code + ".HK", "10000", cn, ft, en, 0, high, 400, "K"), low, high, shares, offset,
                        sponsor))
    for code, cn, ft, en, price, weight in U.HK_RIGHTS:
        rows.append(security(code + ".HK", "10000", cn, ft, en, 0, price, weight, "K", sub_type="RIGHTS"))
    for code, cn, ft, en, price, weight in U.HK_ETFS:
        rows.append(security(code + ".HK", "10002", cn, ft, en, 0, price, weight, "K"))
    for code, cn, ft, en, price, weight in U.HK_INDICES:
        rows.append(security(code + ".HK", "10001", cn, ft, en, 0, price, weight, ""))
    for code, data_type, cn, ft, en in U.HK_BOARDS:
        rows.append(security(code, data_type, cn, ft, en, 0, board_level(code), 300, ""))
    rows += hk_derivatives()
    for code, data_type, cn, ft, en, price in U.HK_FUTURES:
        if code.startswith("999"):
            # The continuous month contracts are quoted only (the futures house trades the months).
            rows.append(security(code, data_type, cn, ft, en, 0, price, 500, ""))
        else:
            rows.append(futures(code, data_type, cn, ft, en, 0, price, 500))
    for code, cn, ft, en, price, weight, sub_type in U.US_STOCKS:
        row = security(code, "20000", cn, ft, en, 2, price, weight, "P", sub_type=sub_type)
        row["usBoard"] = "1" if code in U.US_NASDAQ else "3" if code in U.US_AMEX else "2"
        if code in U.US_CHINA_CONCEPT:
            row["chinaConcept"] = True
        rows.append(row)
    for code, cn, ft, en, low, high, shares, offset, sponsor in U.US_IPOS:
        rows.append(ipo(security(code, "20000", cn, ft, en, 2, high, 400, "P"), low, high, shares, offset, sponsor))
    for code, cn, ft, en, price, weight in U.US_OTC:
        rows.append(security(code, "20009", cn, ft, en, 2, price, weight, "P"))
    for code, cn, ft, en, price, weight in U.US_ETFS:
        rows.append(security(code, "20002", cn, ft, en, 2, price, weight, "P"))
    for code, data_type, cn, ft, en, price in U.US_INDICES:
        rows.append(security(code, data_type, cn, ft, en, 2, price, 900, ""))
    for code, data_type, cn, ft, en in U.US_BOARDS:
        rows.append(security(code, data_type, cn, ft, en, 2, board_level(code), 300, ""))
    rows += us_options()
    for code, data_type, cn, ft, en, price in U.US_FUTURES:
        rows.append(futures(code, data_type, cn, ft, en, 2, price, 500))
    for code, cn, ft, en, price, weight, block in U.A_STOCKS:
        rows.append(security(code, "30000", cn, ft, en, 1, price, weight, "t" if code.endswith(".SH") else "v",
                             block=block))
    for code, cn, ft, en, price, weight in U.A_INDICES:
        rows.append(security(code, "30001", cn, ft, en, 1, price, weight, ""))
    for code, cn, ft, en, price, weight in U.A_ETFS:
        rows.append(security(code, "30002", cn, ft, en, 1, price, weight, "t" if code.endswith(".SH") else "v"))
    for code, data_type, cn, ft, en in U.A_BOARDS:
        rows.append(security(code, data_type, cn, ft, en, 1, board_level(code), 300, ""))
    for code, data_type, cn, ft, en, price in U.SG_FUTURES:
        rows.append(futures(code, data_type, cn, ft, en, 3, price, 400))
    codes = [r["code"] for r in rows]
    dupes = sorted({c for c in codes if codes.count(c) > 1})
    if dupes:
        raise SystemExit("codes listed twice: %s" % ", ".join(dupes))
    return rows


# Market model columns of every row (generated; the real figures are not public or not ours):
#   volatility    annualised volatility of the price (0.25 = 25 %)
#   avgVolume     average daily volume of the regular session (shares, contracts, units)
#   avgTurnover   average daily turnover (volume times price)
#   sharesIssued  shares in issue (stocks and funds)
#   follows       [[code, weight], ...]: the price follows the weighted moves of these securities
#                 (index constituents, a warrant's underlying) times
#   gearing       the follower's gearing (negative for puts, bear contracts and short funds)
# The live market draws trades and prices from them; a follower's volatility is what its
# constituents and gearing give (the market factor explains 0.6 of a stock's moves).
FACTOR_SHARE = 0.6
GROWTH = {"01810.HK", "03690.HK", "09988.HK", "01024.HK", "09618.HK", "09888.HK", "09868.HK", "02015.HK",
          "00020.HK", "00981.HK", "02269.HK", "06618.HK", "01211.HK", "09961.HK", "09999.HK",
          "TSLA", "NVDA", "AMD", "PLTR", "RIVN", "LCID", "NIO", "XPEV", "LI", "MRNA", "BILI", "PDD", "UBER",
          "ABNB", "NFLX", "META", "BABA", "JD", "BIDU", "TME", "AVGO", "CRM", "ADBE"}
# Indexes of the sum of their members' prices (each member's weight its price).
PRICE_WEIGHTED = {"DJI"}
INDEX_MEMBERS = {
    "HSI.HK": lambda s: s["dataType"] == "10000" and s["market"] == 0 and s["weight"] >= 800 and "ipo" not in s
    and s["subType"] == "" and not s["code"].startswith("08"),
    "HSCEI.HK": lambda s: s["code"] in {"00939.HK", "01398.HK", "03988.HK", "02318.HK", "00386.HK", "00857.HK",
                                        "01211.HK", "02628.HK", "03968.HK", "00728.HK", "01088.HK", "09988.HK",
                                        "00700.HK", "03690.HK", "01810.HK", "09618.HK", "09999.HK", "02899.HK"},
    "HSCCI.HK": lambda s: s["code"] in {"00941.HK", "00267.HK", "00688.HK", "01109.HK", "00883.HK", "00762.HK",
                                        "00992.HK"},
    "HSTECH.HK": lambda s: s["code"] in {"00700.HK", "09988.HK", "03690.HK", "01810.HK", "01024.HK", "09618.HK",
                                         "09999.HK", "09888.HK", "09868.HK", "02015.HK", "00981.HK", "00992.HK",
                                         "09961.HK", "06618.HK", "00020.HK", "02382.HK"},
    "HSCI.HK": lambda s: s["dataType"] == "10000" and s["market"] == 0 and "ipo" not in s and s["subType"] == ""
    and not s["code"].startswith("08"),
    "SPX": lambda s: s["dataType"] == "20000" and "ipo" not in s and not s.get("chinaConcept") and s["code"] != "TSM",
    "OEX": lambda s: s["dataType"] == "20000" and "ipo" not in s and not s.get("chinaConcept") and s["weight"] >= 780
    and s["code"] != "TSM",
    "NDX": lambda s: s["dataType"] == "20000" and s.get("usBoard") == "1" and "ipo" not in s,
    "IXIC": lambda s: s["dataType"] == "20000" and s.get("usBoard") == "1" and "ipo" not in s,
    "DJI": lambda s: s["code"] in {"AAPL", "MSFT", "AMZN", "JPM", "GS", "V", "KO", "MCD", "NKE", "DIS", "WMT", "HD",
                                   "PG", "JNJ", "UNH", "CVX", "BA", "CAT", "IBM", "CSCO", "CRM", "NVDA", "INTC"},
    "SOX": lambda s: s["code"] in {"NVDA", "AMD", "INTC", "QCOM", "AVGO", "TSM"},
    "000001.SH": lambda s: s["dataType"] == "30000" and s["code"].endswith(".SH"),
    "399001.SZ": lambda s: s["dataType"] == "30000" and s["code"].endswith(".SZ"),
    "399006.SZ": lambda s: s["dataType"] == "30000" and s["aBlockType"] == 303,
    "000300.SH": lambda s: s["dataType"] == "30000",
    "000016.SH": lambda s: s["dataType"] == "30000" and s["aBlockType"] == 101 and s["weight"] >= 850,
    "000688.SH": lambda s: s["dataType"] == "30000" and s["aBlockType"] == 301,
}
# Indexes of free-float market values whose members' weights are capped (the excess shared out
# among the others by their weights), and the cap.
CAPPED = {"HSI.HK": 0.08, "HSCEI.HK": 0.08, "HSTECH.HK": 0.08, "HSCI.HK": 0.08, "HSCCI.HK": 0.08}


def float_ratio(code):
    """The share of a firm's shares in free float, as the back end's company figures give it
    (0.50 to 0.99, from the FNV-1a hash of the code)."""
    h = 2166136261
    for ch in code.encode("utf-16-le")[::2]:
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return 0.5 + (h % 50) / 100.0


def capped(values, cap):
    """Values whose shares of their sum are at most `cap`: those above are set to the cap and the
    excess is shared out among the rest by their values, until none is above. With fewer values
    than the cap allows (cap times their number below 1) the cap is raised to one share each."""
    n = len(values)
    if n == 0:
        return list(values)
    cap = max(cap, 1.0 / max(1, sum(1 for v in values if v > 0)))
    out = list(values)
    fixed = [False] * n
    while True:
        free = sum(v for v, f in zip(out, fixed) if not f)
        room = 1.0 - cap * sum(fixed)
        over = [i for i in range(n) if not fixed[i] and out[i] / free * room > cap + 1e-12]
        if not over:
            break
        for i in over:
            fixed[i] = True
    free = sum(v for v, f in zip(out, fixed) if not f)
    room = 1.0 - cap * sum(fixed)
    return [cap if f else v / free * room for v, f in zip(out, fixed)]


# Funds and futures that track an index of the universe, with their gearing.
TRACKERS = {
    "02800.HK": ("HSI.HK", 1), "02828.HK": ("HSCEI.HK", 1), "03033.HK": ("HSTECH.HK", 1),
    "03067.HK": ("HSTECH.HK", 1), "03188.HK": ("000300.SH", 1), "07226.HK": ("HSTECH.HK", 2),
    "07552.HK": ("HSTECH.HK", -2), "SPY": ("SPX", 1), "VOO": ("SPX", 1), "QQQ": ("NDX", 1), "DIA": ("DJI", 1),
    "TQQQ": ("NDX", 3), "SQQQ": ("NDX", -3), "SOXL": ("SOX", 3), "510300.SH": ("000300.SH", 1),
    "159919.SZ": ("000300.SH", 1), "510050.SH": ("000016.SH", 1), "159915.SZ": ("399006.SZ", 1),
    "588000.SH": ("000688.SH", 1), "HSImain": ("HSI.HK", 1), "MHImain": ("HSI.HK", 1),
    "HHImain": ("HSCEI.HK", 1), "MCHmain": ("HSCEI.HK", 1), "HTImain": ("HSTECH.HK", 1),
    "ESmain": ("SPX", 1), "NQmain": ("NDX", 1), "YMmain": ("DJI", 1), "CNmain": ("000016.SH", 1),
    "999010.HK": ("HSI.HK", 1), "999011.HK": ("HSI.HK", 1), "999050.HK": ("HSCEI.HK", 1),
    "999051.HK": ("HSCEI.HK", 1),
}
# Volatility of the securities that follow nothing of the universe.
OWN_VOLATILITY = {
    "VIX": 0.85, "000905.SH": 0.21, "02823.HK": 0.20, "02840.HK": 0.14, "GLD": 0.14, "SLV": 0.26, "TLT": 0.15,
    "KWEB": 0.38, "FXI": 0.27, "ARKK": 0.45, "XLF": 0.19, "512880.SH": 0.30, "CLmain": 0.35, "NGmain": 0.60,
    "GCmain": 0.15, "SImain": 0.28, "HGmain": 0.22, "ZCmain": 0.22, "ZSmain": 0.18, "ZNmain": 0.06,
    "6Emain": 0.07, "NKmain": 0.20, "INmain": 0.14, "TWNmain": 0.18, "SGPmain": 0.13,
    "FEFmain": 0.30,
}


def unit(code, salt):
    """A number in [0, 1) that depends only on the code (stable across runs)."""
    h = hashlib.sha256(("%s|%s" % (salt, code)).encode()).digest()
    return int.from_bytes(h[:4], "big") / 2.0 ** 32


def board_level(code):
    """A board's last close: an index of its members that started at 1000 some years back, each
    board standing at a level of its own (600 to 2,200)."""
    return round(1000.0 * 2.718281828459045 ** (-0.5 + 1.3 * unit(code, "board level")), 2)


def lot_of(s):
    if s["code"] in LOT_SIZES:
        return LOT_SIZES[s["code"]]
    if s["market"] == 0:
        p = s["lastClose"]
        return 2000 if p < 1 else 1000 if p < 10 else 500 if p < 100 else 100
    return 1 if s["market"] == 2 else 100


def add_model(rows):
    by_code = {s["code"]: s for s in rows}
    # Daily turnover (local currency) by the search weight of the listing, so that the names a
    # user looks for first are the busiest; shares in issue from a daily turnover rate.
    base = {0: 2.0e9, 1: 1.5e9, 2: 3.0e9, 3: 4.0e8}
    for s in rows:
        code, dt, price = s["code"], s["dataType"], s["lastClose"]
        jitter = 0.75 + 0.6 * unit(code, "turnover")
        turnover = base[s["market"]] * 10 ** ((float(s["weight"]) - 900) / 120) * jitter
        rate = 0.002 + 0.01 * unit(code, "rate")  # of the shares in issue a day
        if dt in ("10000", "20000", "30000", "20009"):
            growth = code in GROWTH or s["aBlockType"] in (301, 303) or s["nameEn"].endswith(("-W", "-SW", "-S", "-B"))
            if growth:
                vol = 0.35 + 0.25 * unit(code, "vol")
                rate *= 2
            elif s["weight"] >= 750 and "ipo" not in s and s["subType"] != "RIGHTS" and dt != "20009":
                vol = 0.18 + 0.17 * unit(code, "vol")
            else:
                vol = 0.35 + 0.25 * unit(code, "vol")
            if s["subType"] == "RIGHTS" or "ipo" in s:
                turnover *= 0.1
        elif dt in ("10002", "20002", "30002"):
            vol = OWN_VOLATILITY.get(code, 0.12 + 0.10 * unit(code, "vol"))
            turnover *= 0.5
            rate = 0.01 + 0.03 * unit(code, "rate")
        elif dt in ("10006", "10007", "20006", "20007", "30006", "30007"):
            vol = 0.16 + 0.10 * unit(code, "vol")
            turnover = (1e9 + 5e9 * unit(code, "turnover")) * price / 1000.0
            rate = 0
        elif dt in ("10003", "10004", "10016"):
            turnover = 2e6 + 3e7 * unit(code, "turnover")
            vol = 0
            rate = 0
        else:
            vol = OWN_VOLATILITY.get(code, 0.15 + 0.08 * unit(code, "vol"))
            if s["exchangeType"] == "F":  # contracts a day
                turnover = (3e4 + 1.2e5 * unit(code, "turnover")) * price
            elif dt in ("20003", "20010", "20011"):  # option contracts a day
                turnover = (2e3 + 2e4 * unit(code, "turnover")) * price
            rate = 0
        lot = lot_of(s)
        volume = max(lot * 200, int(round(turnover / max(price, 0.001) / lot)) * lot)
        s["avgVolume"] = volume
        s["avgTurnover"] = round(volume * price, 2)
        s["sharesIssued"] = int(round(volume / rate / 1000.0)) * 1000 if rate > 0 else 0
        s["volatility"] = round(vol, 4)
    # The US firms' shares in issue from a market value by their size among them (their turnover,
    # that of the fast-trading growth names counted at 40 %): the largest some three trillion
    # dollars, falling to some ten billion, each with a spread of its own; never below fifteen
    # days of their volume.
    us = sorted((s for s in rows if s["market"] == 2 and s["dataType"] == "20000"),
                key=lambda s: (-s["avgTurnover"] * (0.4 if s["code"] in GROWTH else 1.0), s["code"]))
    for rank, s in enumerate(us):
        value = 3.0e12 * (1 + rank / 3.0) ** -1.6 * (0.8 + 0.4 * unit(s["code"], "value"))
        shares = max(value / s["lastClose"], 15.0 * s["avgVolume"])
        s["sharesIssued"] = int(round(shares / 1000.0)) * 1000
    # Indexes from their constituents (cap-weighted; the industrial average by price, so that a
    # few giants do not make up most of its thirty), their volume and turnover the constituents'.
    for code, member in INDEX_MEMBERS.items():
        s = by_code[code]
        members = [m for m in rows if member(m)]
        if code in PRICE_WEIGHTED:
            caps = [m["lastClose"] for m in members]
        elif code in CAPPED:
            caps = capped([m["sharesIssued"] * m["lastClose"] * float_ratio(m["code"]) for m in members], CAPPED[code])
        else:
            caps = [m["sharesIssued"] * m["lastClose"] for m in members]
        total = sum(caps)
        s["follows"] = [[m["code"], round(c / total, 6)] for m, c in zip(members, caps)]
        s["gearing"] = 1
        factor = sum(w * FACTOR_SHARE * by_code[c]["volatility"] for c, w in s["follows"])
        own = sum((w * (1 - FACTOR_SHARE ** 2) ** 0.5 * by_code[c]["volatility"]) ** 2 for c, w in s["follows"])
        s["volatility"] = round((factor ** 2 + own) ** 0.5, 4)
        s["avgVolume"] = sum(by_code[c]["avgVolume"] for c, _ in s["follows"])
        s["avgTurnover"] = round(sum(by_code[c]["avgTurnover"] for c, _ in s["follows"]), 2)
    for code, (index, gearing) in TRACKERS.items():
        s = by_code[code]
        s["follows"] = [[index, 1.0]]
        s["gearing"] = gearing
        s["volatility"] = round(abs(gearing) * by_code[index]["volatility"], 4)
    # Warrants and CBBC from their underlying: calls and bulls gear up, puts and bears down.
    for s in rows:
        under = s["other0"]
        if s["dataType"] in ("10003", "10004", "10016") and under in by_code:
            if s["dataType"] == "10016":
                gearing = 2.0
            elif s["dataType"] == "10004":
                gearing = 8 + 7 * unit(s["code"], "gearing")
                gearing = -gearing if " BEAR" in s["nameEn"] else gearing
            else:
                gearing = 4 + 6 * unit(s["code"], "gearing")
                gearing = -gearing if s["nameEn"].split(" ")[-1].startswith("P") else gearing
        elif s["dataType"] == "20003" and under in by_code:
            delta_gearing = 0.5 * by_code[under]["lastClose"] / s["lastClose"]
            gearing = max(2.0, min(15.0, delta_gearing))
            gearing = -gearing if re.match(r".*\d{6}P\d+$", s["code"]) else gearing
        else:
            continue
        s["follows"] = [[under, 1.0]]
        s["gearing"] = round(gearing, 2)
        s["volatility"] = round(abs(gearing) * by_code[under]["volatility"], 4)


def master_row(s):
    # Table layout, by index: code, dataType, cnName, enName, ftName, cnSpell, cnSpellAbbr,
    # secName, other0, exchangeType, aBlockType, subType.
    return [s["code"], s["dataType"], s["nameCn"], s["nameEn"], s["nameTw"], s["cnSpell"], s["cnSpellAbbr"],
            s["secName"], s["other0"], s["exchangeType"], str(s["aBlockType"]), s["subType"]]


def master_object(s):
    return {"securityCode": s["code"], "dataType": s["dataType"], "name": s["nameCn"], "cnName": s["nameCn"],
            "enName": s["nameEn"], "ftName": s["nameTw"], "cnSpell": s["cnSpell"], "cnSpellAbbr": s["cnSpellAbbr"],
            "secName": s["secName"], "other0": s["other0"], "exchangeType": s["exchangeType"],
            "aBlockType": str(s["aBlockType"]), "subType": s["subType"], "weight": str(s["weight"])}


def write_json(path, value, rows_per_line=False):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if rows_per_line and isinstance(value, dict):
            # One row per line keeps the diffs of the master readable.
            f.write('{"total": %d, "data": [\n' % value["total"])
            f.write(",\n".join(json.dumps(r, ensure_ascii=False) for r in value["data"]))
            f.write("\n]}\n")
        elif rows_per_line:
            f.write("[\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in value) + "\n]\n")
        else:
            json.dump(value, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    rows = universe()
    name_option_contracts(rows)
    add_model(rows)
    write_json("securities.json", {"masterVersion": MASTER_VERSION, "securities": rows})
    write_json("accounts.json", accounts_file())
    write_json("reference.json", reference())
    table = {"total": len(rows), "data": [master_row(s) for s in rows]}
    write_json("master/CDefaultNetworkingFile.json", table, rows_per_line=True)
    objects = [master_object(s) for s in rows]
    write_json("master/CDefaultNetworkingObjects.json", objects, rows_per_line=True)
    write_json("master/keyboardGeniusWeight.json", {s["code"]: str(s["weight"]) for s in rows})
    write_json("../../data/security/resources/CDefaultNetworkingFile.json", objects, rows_per_line=True)
    print("%d securities, master version %s" % (len(rows), MASTER_VERSION))


if __name__ == "__main__":
    main()
