#!/usr/bin/env python3
"""Writes the seed corpora of fuzz_strategy_plans (plan list answers and records, JSON) and
fuzz_stock_screener (serialised StockPickerQueryListRequest messages)."""
import json
import os

here = os.path.dirname(os.path.abspath(__file__))

def write(target, name, data):
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode('utf-8'))

hk_plan = {"marketType": "HK", "stockSetting": {
    "indexCode": {"checked": True, "val": "HSI.HK"},
    "industryCode": {"checked": True, "val": ["BK1001", "BK1002"]},
    "totalMarketCap": {"checked": True, "min": "1250000000", "max": ""},
    "listingDate": {"checked": True, "min": "y", "max": "y"},
    "PE": {"checked": True, "min": "5", "max": "15"},
    "tecIndex": [{"type": "2", "ma": {"checked": True, "indicator": "mua"},
                  "boll": {"checked": True, "indicator": "cau", "param": "20"}}]}}
warrant_plan = {"ZG": "00700.HK", "ZGNAME": "x", "WT": ["1", "3"], "ZT": "1", "FXR": ["ALL"], "DQR": "3",
                "SSRQ": "2", "CJL": ["1", "5"], "ZXJ": ["", "0.5"]}
option_plan = {"ZG": "AAPL", "usListType": "1", "callType": "7", "priceType": "1", "usOptionDQR": "2026-01-16",
               "strikeCount": "10"}
records = [
    {"id": 1, "name": "a", "pickType": 2, "pickIndexInfo": json.dumps(hk_plan)},
    {"id": "2", "name": "b", "pickType": 1, "pickIndexInfo": json.dumps(warrant_plan)},
    {"id": 3, "name": "c", "pickType": 8, "pickIndexInfo": json.dumps(option_plan)},
    {"id": 4, "name": "d", "pickType": 6, "pickIndexInfo": json.dumps({"marketType": "CN", "stockSetting": {
        "exchangeCode": {"checked": True, "val": "SSE"}, "listingDate": {"checked": True, "min": "20200101", "max": ""}}})},
    {"id": 5, "name": "e", "pickType": 3, "pickIndexInfo": ""},
]
write('strategy_plans', 'list', json.dumps({"ro": {"ok": True, "respCode": "0000"}, "data": records}))
write('strategy_plans', 'hk_record', json.dumps(records[0]))
write('strategy_plans', 'warrant_record', json.dumps(records[1]))
write('strategy_plans', 'empty', '{"data": []}')
write('strategy_plans', 'garbage', '{"id": [1], "pickType": "x", "pickIndexInfo": "{\\"stockSetting\\": 7}"}')

def varint(n):
    out = b''
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])

def text(num, s):
    data = s.encode('utf-8')
    return varint((num << 3) | 2) + varint(len(data)) + data

def condition(key, field_type='', values=(), lo='', hi='', unit='', cyc='', param=''):
    body = text(1, key) + (text(2, field_type) if field_type else b'')
    for v in values:
        body += text(3, v)
    for num, s in ((4, lo), (5, hi), (6, unit), (7, cyc), (8, param)):
        if s:
            body += text(num, s)
    return text(2, '') [:0] + varint((2 << 3) | 2) + varint(len(body)) + body

def request(conditions, order_by='', order='', offset='', limit=''):
    out = text(1, 'K')
    for c in conditions:
        out += c
    for num, s in ((3, offset), (4, limit), (5, order_by), (6, order)):
        if s:
            out += text(num, s)
    return out + text(7, 'zh_CN')

write('stock_screener', 'pe_and_ma', request([condition('PE', '6', lo='5', hi='15'),
                                               condition('ma', '1', ['ma20u'], cyc='2')]))
write('stock_screener', 'boards_and_dates', request([condition('industryCode', '2', ['BK1001', 'BK1002']),
                                                     condition('listingDate', '6', lo='20100102'),
                                                     condition('exchangeCode', '1', ['1', '2'])],
                                                    order_by='PE', order='ASC', offset='1', limit='2'))
write('stock_screener', 'technical', request([condition('boll', '1', ['cau'], cyc='3', param='20'),
                                              condition('macd', '1', ['gc'], cyc='8'),
                                              condition('kdj', '1', ['kdj_dc'], cyc='9'),
                                              condition('rsi', '1', ['rsi12_l50'], cyc='4'),
                                              condition('totalMarketCap', '6', lo='1', unit='100000000')]))
write('stock_screener', 'watchlist', request([condition('selectRange', values=['0.HK', '2.HK']),
                                              condition('newHighestPrice', '1', ['d10'])]))
write('stock_screener', 'empty', b'')
