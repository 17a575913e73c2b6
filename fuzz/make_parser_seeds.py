#!/usr/bin/env python3
"""Writes the seed corpora of the parser fuzz targets: small well-formed inputs of each format, a
few damaged ones and the inputs of findings fixed since (kept as regression inputs). The seeds of
socket_frames come from make_seed_corpus.py; those of stored_files and backend_requests are made by
the targets themselves (QVFUZZ_WRITE_SEEDS=fuzz/corpus/<target> build-fuzz/fuzz/fuzz_<target>
-runs=0 <empty folder>), from the program's own writers and the back end's handler table.
Run from anywhere; it rewrites fuzz/corpus/<target>/ for the targets below."""
import gzip
import io
import json
import os
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, seeds):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for name, data in seeds.items():
        if isinstance(data, str):
            data = data.encode('utf-8')
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


def js(value):
    return json.dumps(value, ensure_ascii=False, separators=(',', ':'))


# ---- node_list ----
servers = [{'ip': '127.0.0.1', 'port': 9001, 'name': '行情', 'owner_type': 'pc-hq-socket'},
           {'ip': '127.0.0.1', 'port': '9002', 'name': '推送', 'owner_type': 'pc-hq-push-socket'},
           {'ip': '::1', 'port': 9003, 'name': '平台', 'owner_type': 'pc-platform-socket'},
           {'ip': 'spare.example', 'port': 70000, 'name': 'x', 'owner_type': 'other'}]
node = {'id': 7, 'code': 'HK1', 'name': '香港一', 'tc_name': '香港一', 'weight': '0.75', 'servers': servers}
endpoint = {'endpointId': 'e1', 'endpointName': '深圳', 'endpointCode': 'SZ1', 'priority': 3,
            'serverList': [{'serverCode': 'pc-hq-socket', 'urls': [{'ip': '127.0.0.1', 'port': 9001}]},
                           {'serverCode': 'pc-hq-push-socket', 'urls': [{'host': 'localhost', 'port': '9002'}]},
                           {'serverCode': 'pc-platform-socket', 'urls': [{'ip': '127.0.0.1', 'port': 9003}]}]}
write('node_list', {
    'file': js({'enable': True, 'nodeList': [node, dict(node, code='HK2', id='8', weight=1e300, servers=servers[:2])]}),
    'bare_array': js([node]),
    'answer': js({'data': {'hqConfig': {'clientEndpointList': [endpoint, dict(endpoint, serverList=[{'urls': []}])]}}}),
    'answer_missing_host': js({'data': {'hqConfig': {'clientEndpointList': [dict(endpoint, serverList=endpoint['serverList'][:1])]}}}),
    'fast_node': js({'code': 'HK1', 'name': 'n', 'ftName': 'f', 'weight': 1, 'hqIp': ['127.0.0.1', '9001'],
                     'hqPushIp': ['127.0.0.1', '9002'], 'ptIp': ['127.0.0.1', '99999']}),
    'not_json': '{"nodeList": [',
    'huge_port': js([dict(node, servers=[dict(servers[0], port=1e300), dict(servers[1], port=-1e19), servers[2]])]),
})

# ---- client_config ----
config = {
    'commons': {'customerServicePhone': '400-000', 'refreshRate': '5', 'priceStall': 'https://h/p.json',
                'stockDefinitionVersion': 20240101, 'appId': 'x'},
    'switches': {'pcAshareHqSwitch': 1, 'HQ_US_24H': '1', 'shouldUpdate': 'true', 'ignoreShowable': 0},
    'qvSocketInterfaceAddress': '127.0.0.1:9003|平台;bad;host:0|x;h:+80|y',
    'hqSocketInterfaceAddress': '127.0.0.1:9001|行情',
    'HQ_PC_NEW_ENDPOINT_CONFIG': js({'isOpen': True, 'pollingEnabled': 'YES', 'pollingIntervalMs': 60000}),
    'depthOrderBookerConfig': js([{'a': 1}]),
    'conditionalOrderLimitTime': js({'hk': 30}),
    'TimeConfiguration': js({'hk': ['09:30-12:00']}),
    'WEBVIEW_COOKIE_DOMAINS': 'example.com, .a.b,,',
    'futureTradeSuspend': js({'HSI': True}),
    'stockShowTime': js({'hk': ['09:00:00-16:10:00']}),
    'urls': {'help': 'https://h/help'},
    'tips_order': 'x',
    'holdingsRefreshInterval': 3,
}
write('client_config', {
    'answer': js({'respCode': '0000', 'patch': {'downloadUrl': 'u', 'content': 'c', 'update': 1, 'enforce': 'NO',
                                                'version': '1.2.3', 'ignoreShowable': True}, 'config': config}),
    'big_numbers': js({'config': {'refreshRate': 1e300, 'pcAshareHqSwitch': -1e19, 'HQ_PC_NEW_ENDPOINT_CONFIG':
                                  js({'pollingIntervalMs': 1e30})}}),
    'bad_texts': js({'config': {'stockShowTime': '{"hk":["25:00:00-x"]}', 'depthOrderBookerConfig': '{',
                                'HQ_PC_NEW_ENDPOINT_CONFIG': 5, 'switches': []}}),
    'not_json': '{"config":',
})

# ---- security_master ---- (first byte: 0 master, 1 weights, 2 change feed)
table = {'total': 3, 'data': [
    ['00700', '1', '腾讯控股', 'TENCENT', '騰訊控股', 'txkg', 'TXKG', '', '', '1', '0', '1'],
    ['AAPL', 4, '苹果', 'APPLE', '蘋果', 'PG', 'PG', 'x', 'y', 2, '3abc'],
    ['600519', '2', '贵州茅台', 'K', '貴州茅台', 'GZMT', 'GZMT', '', '1']]}
objects = [{'securityCode': '00700', 'dataType': '1', 'cnName': '腾讯', 'weight': 9},
           {'securityCode': 'TSLA', 'dataType': 4, 'exchangeType': '2', 'aBlockType': '1'}, 5]
feed = [[1, '1', '00001', '长和', 'CKH', 'CH', 'CH', '長和', '1', '0', '', '', '1'],
        [2, 4, 'MSFT', '微软', 'MICROSOFT', 'WR', 'WR', '微軟', 2, '0', 's', 'o', 'sub', 'extra'],
        [3, '1', '00002'], ['1e400', '1', 'X', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i']]
write('security_master', {
    'master_table': b'\x00' + js(table).encode(),
    'master_total_wrong': b'\x00' + js(dict(table, total='4')).encode(),
    'master_objects': b'\x00' + js(objects).encode(),
    'master_rows_without_code': b'\x00' + b'[{"securtCyiode":2,"exchangeType":"2","aBlockType":"1"},5]',
    'weights': b'\x01' + js({'00700': '99', 'AAPL': 1.5, '600519': False, 'X': None}).encode(),
    'weights_not_object': b'\x01' + b'[1,2]',
    'feed': b'\x02' + js(feed).encode(),
})

# ---- price_stall ----
bands = [{'start': '0.01', 'end': '0.25', 'unitPrice': '0.001'}, {'start': 0.25, 'end': '0.50', 'unitPrice': 0.005},
         {'start': '0.50', 'end': '9999.95'}]
write('price_stall', {
    'table': js({'01': bands, '03': [{'start': '0.50', 'end': '9999.95', 'unitPrice': '0.050'}]}),
    'odd_entries': js({'01': 'x', '02': [1, None, {'start': 'abc', 'end': 1e308, 'unitPrice': ''}], '04': []}),
    'not_object': '[1]',
})

# ---- skin_xml ---- (first byte: 0 base, 1 white, 2 dark, 3 images; bit 2 the dark skin)
base = ('<?xml version="1.0" encoding="UTF-8"?>\n<color><color name="deal_red16" value="#E6162D"/>'
        '<color name="deal_green8" value="#1AA665"/><color name="skin_bg" value="#80FFFFFF"/>'
        '<color name="odd" value="#XYZ"/><color name="short" value="#1"/></color>')
white = ('<?xml version="1.0"?>\n<color><color name="kTheme_main_rise" value="deal_red16"/>'
         '<color name="kTheme_bg" value="skin_bg"/><color name="kTheme_odd" value="odd"/><color value="x"/></color>')
images = ('<image><skinImage><image name="QVPanel_closed" value="QVPanel/QVPanel_closed.svg"/>'
          '<image name="up" value="../../etc/passwd"/></skinImage>'
          '<commonImage><image name="c" value="c.svg"/></commonImage></image>')
write('skin_xml', {
    'base': b'\x00' + base.encode(),
    'white': b'\x01' + white.encode(),
    'dark_single': b'\x06' + b'<color><color name="kTheme_bg" value="skin_bg"/></color>',
    'images': b'\x03' + images.encode(),
    'namespaces': b'\x00' + b'<a:color xmlns:a="urn:x"><a:color name="n" value="#fff">text<![CDATA[x]]></a:color></a:color>',
    'malformed': b'\x01' + b'<color><color name="a"></colour>',
    'entity': b'\x00' + b'<!DOCTYPE c [<!ENTITY e "&#38;#60;">]><color><color name="e" value="&e;"/></color>',
})

# ---- signed_form ---- (first byte: 0 none, 1 gzip, 2 identity, 3 unknown)
def form(base, buzz, fmt='json', sign='c2lnbg=='):
    return urllib.parse.urlencode({'base': base, 'buzz': buzz, 'format': fmt, 'sign': sign}).encode()

good = form(js({'sid': 's1', 'channel': '8'}), js({'code': '00700', 'qty': 100}))
write('signed_form', {
    'plain': b'\x00' + good,
    'gzip': b'\x01' + gzip.compress(good, mtime=0),
    'identity': b'\x02' + good,
    'unknown_encoding': b'\x03' + good,
    'not_json': b'\x00' + form('{', '[]'),
    'format_xml': b'\x00' + form('{}', '{}', 'xml'),
    'missing_sign': b'\x00' + b'base=%7B%7D&buzz=%7B%7D&format=json',
    'percent_damage': b'\x00' + b'base=%E4%B8&buzz=%zz&format=json&sign=+%2',
    'gzip_truncated': b'\x01' + gzip.compress(good, mtime=0)[:20],
})

# ---- report_archive ---- (first byte odd: a zip; even: a multipart body, bit 1 content type in line one)
def zipped(entries, links=()):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 2, 3, 4, 6)), data, zipfile.ZIP_DEFLATED)
        for name, target in links:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 2, 3, 4, 6))
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, target)
    return out.getvalue()

archive = zipped([('log/app.log', 'line\n' * 20), ('dir/', ''), ('crash.json', '{"a":1}')])
boundary = b'----qvfuzz'
def multipart(parts, b=boundary):
    body = b''
    for name, filename, data in parts:
        disp = b'Content-Disposition: form-data; name="' + name + b'"'
        if filename:
            disp += b'; filename="' + filename + b'"'
        body += b'--' + b + b'\r\n' + disp + b'\r\nContent-Type: application/octet-stream\r\n\r\n' + data + b'\r\n'
    return body + b'--' + b + b'--\r\n'

write('report_archive', {
    'zip': b'\x01' + archive,
    'zip_unsafe': b'\x01' + zipped([('../up.txt', 'x'), ('/abs', 'y'), ('a\\b', 'z'), ('C:x', 'w')], [('link', '/etc')]),
    'zip_stored': b'\x01' + zipped([]),
    'zip_truncated': b'\x01' + archive[:len(archive) // 2],
    'multipart': b'\x00' + multipart([(b'timestamp', None, b'1700000000'), (b'imei', None, b'abc'),
                                      (b'uploadFile', b'r.zip', archive)]),
    'multipart_content_type': b'\x02' + b'multipart/form-data; boundary="q b"\n'
                              + multipart([(b'sign', None, b'x')], b'q b'),
    'multipart_unclosed': b'\x00' + b'--' + boundary + b'\r\nContent-Disposition: form-data; name="a"\r\n\r\nx',
})


# ---- protocol-buffer helpers (wire format by hand: the catalogue's field numbers) ----
def varint(n):
    n &= (1 << 64) - 1
    out = b''
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])


def pb(*fields):
    """pb((number, value), ...): text and bytes as length-delimited, int as varint."""
    out = b''
    for num, value in fields:
        if isinstance(value, int):
            out += varint(num << 3) + varint(value)
        else:
            if isinstance(value, str):
                value = value.encode('utf-8')
            out += varint((num << 3) | 2) + varint(len(value)) + value
    return out


# ---- json_answers ---- (first byte: 0 login, 1 member, 2 trade accounts, 3 today's lists,
# 4 history lists, 5 order pre-check)
member = {'memberId': '80000001', 'qvNo': 'QV001', 'name': '演示一', 'mobile': 'MTM4', 'countryCode': '86',
          'avatar': 'https://h/a.png', 'stockAccount': {'hkStockStatus': '1', 'usStockStatus': 1, 'agtStockStatus': '0',
          'hkMarginStatus': True, 'usMarginStatus': None, 'hkFuturesStockStatus': '2'}, 'flags': ['LV2', 'NPU_HQ_STM_US_STOCK_ALLUS']}
order_rows = [{'stockCode': '00700.HK', 'codeShowed': '00700', 'stockName': '腾讯控股', 'entrustBs': '1', 'entrustPrice': 320.2,
               'entrustAmount': '1000', 'businessAmount': 500, 'status': '7', 'entrustId': 'E1', 'entrustTime': 1767225600123,
               'exchangeType': 'K', 'entrustType': '1900010',
               'fareList': [{'fareType': '1', 'fare': '10.5'}, {'fareType': 8, 'fare': 1e300}, {'fareType': 'x'}]},
              {'stockCode': 'AAPL', 'entrustBs': '2', 'status': '8', 'businessTime': '20260105093000', 'entrustAmount': -5}]
accounts = {'fundAccount': '6000000101', 'assetBalance': '500000.12', 'marketValue': 1e308, 'enableBalance': '-1',
            'currency': 'HKD', 'holdList': [{'stockCode': '00700.HK', 'currentAmount': '1000', 'costPrice': '320.0'}],
            'positionList': [{'stockCode': 'AAPL', 'enableAmount': 3}], 'riskLevel': 'C3'}
write('json_answers', {
    'login_success': b'\x00' + js({'ro': {'respCode': '0000', 'respMsg': 'ok'}, 'data': {'sid': 's1', 'token': 't',
                                   'member': member}}).encode(),
    'login_device': b'\x00' + js({'ro': {'respCode': '20222'}, 'data': {'mobile': 'bW9i', 'countryCode': 852,
                                  'authWay_1': 1, 'email': 'ZW0=', 'uid': 7}}).encode(),
    'login_refused': b'\x00' + js({'ro': {'respCode': 1001, 'respMsg': None}}).encode(),
    'login_no_member': b'\x00' + js({'ro': {'respCode': '0000'}, 'data': {'sid': '', 'member': []}}).encode(),
    'member_aggregation': b'\x01' + js({'ro': {'respCode': '0000'}, 'data': {
        'usCodeIndicesPermission': '1', 'depthOrderBookPermission': 'ARCA,NSDQ', 'usNightPermission': True,
        'original': [{'type': 'USPermission', 'status': 'ALLUS'}, {'type': 'newHKPermission', 'status': 'LV2'}],
        'real': {'USPermission': 'BASIC', 'ASharePermission': 'LV1', 'option': 1}}}).encode(),
    'member_whitelist': b'\x01' + js({'ro': {'respCode': '0000'}, 'data': [{'bizType': '16', 'bizResult': True},
                                      {'bizType': 17, 'bizResult': 'x'}]}).encode(),
    'member_regions': b'\x01' + js({'data': {'allCountry': [{'alpha3Code': 'HKG', 'nameCn': '香港', 'telCode': 852},
                                    {'nameEn': 'UK', 'telCode': '44', 'telCodeZf': '0044'}, 5]},
                                    'ro': {'respCode': '0000', 'ok': True}, 'url': 'https://h/jump?t=1'}).encode(),
    'member_jump_failed': b'\x01' + js({'ro': {'respCode': '1'}, 'url': ''}).encode(),
    'trade_accounts': b'\x02' + js({'data': accounts}).encode(),
    'trade_account_list': b'\x02' + js({'data': [accounts, {'assetBalance': 'abc'}, 3]}).encode(),
    'holdings_figures': b'\x02' + js({'data': {
        'exchangeType': 'K',
        'marketStatistics': {'totalAssetsValue': '12,345,678.5', 'cash': '-0.004', 'todayProfit': '5',
                             'todayProfitRate': '0.00001', 'showTodayProfit': True, 'unifiedAssetsValue': '100000'},
        'controlAccount': {'marginAccStatus': '4', 'marginRatio': ''},
        'holdingDTOList': [{'stockCode': '00700.HK', 'positionStatus': '2', 'quantityToClose': '300',
                            'marketValue': '-5', 'lastPrice': '1', 'keepHoldingProfitRate': '-0.5'},
                           {'stockCode': '.HK', 'marketValue': 'abc'}],
        'quotes': [{'securityCode': '00700.HK', 'lastPrice': '1.01', 'lotSize': '100'}],
        'data': [{'stockCode': '00700.HK', 'supportFlag': '1'}, {'stockCode': 5}]}}).encode(),
    'holdings_reminders': b'\x02' + js({'data': {
        'exchangeType': 'P', 'marketStatistics': {'unifiedAssetsValue': '0.5'},
        'holdingDTOList': [{'stockCode': 'AAPL260116C185000', 'stockName': 'AAPL 260116', 'dataType': '20003',
                            'currentAmount': '1,500', 'lastPrice': '0', 'keepCostPrice': '9.5'},
                           {'stockCode': '600900.SH', 'stockName': 'x', 'currentAmount': '-0.5'}],
        'quotes': [{'securityCode': 'AAPL260116C185000', 'lastPrice': '3', 'expireDate': '2026-01-1',
                    'lastTradeDate': '20260116', 'settlementDateType': 'Y'},
                   {'securityCode': '600900.SH', 'hsgtFlag': '0', 'expireDate': '99999999'}]}}).encode(),
    'orders_today': b'\x03' + js({'ro': {'respCode': '0000'}, 'data': order_rows}).encode(),
    'orders_refused': b'\x03' + js({'ro': {'respCode': '9'}, 'data': order_rows}).encode(),
    'orders_history': b'\x04' + js({'ro': {'respCode': '0000'}, 'data': order_rows * 3}).encode(),
    'order_precheck': b'\x05' + js({'ro': {'respCode': '219094', 'respMsg': '价格偏离'}, 'data': {'interestRate': '3.5'}}).encode(),
    'order_precheck_ok': b'\x05' + js({'ro': {'respCode': '0000'}, 'data': [{'interestRate': 1e400}]}).encode(),
    'not_json': b'\x00{"ro":',
})

# ---- proto_payloads ---- (first byte modulo 11: the message; above: market, index, chart type)
def kind(k, market=0, hk_index=0, chart=0):
    return bytes([(k + 11 * (market + 4 * (hk_index + 2 * chart))) % 256])

stats = pb((1, '00700'), (3, '321.4'), (4, '1000000'), (5, '321400000'), (7, '318.0'), (8, '325'), (9, '317.2'),
           (10, '319'), (12, '1767225600000'), (15, '10000'), (16, '3.0e12'), (18, '15.2'), (33, 1), (34, '1'))
minutes = b''.join(pb((1, pb((1, '09%02d' % (30 + i)), (2, '%.2f' % (10 + i * 0.1)), (3, str(100 * i)), (4, str(1000 * i)),
                             (5, str(1767231000000 + 60000 * i)))))
                   for i in range(4))
bars = b''.join(pb((1, pb((1, '2026-01-0%d' % (i + 2)), (2, '10'), (3, '11'), (4, '9'), (5, '10.5'), (6, '10'),
                          (7, '1000'), (8, '10500'), (9, str(1767225600000 + 86400000 * i)))))
                for i in range(3))
minute_bars = b''.join(pb((1, pb((1, '2026010509%02d' % (31 + i)), (2, '10'), (3, '11'), (4, '9'), (5, '10.5'),
                                 (7, '100'), (8, '1050'), (10, str(1767231060000 + 60000 * i)))))
                       for i in range(3))
level = lambda n, p, q: pb((1, str(n)), (2, '3'), (3, p), (4, q))
book = pb((1, pb((1, level(1, '321.6', '1000')), (1, level(2, '321.8', '500')), (2, level(1, '321.4', '800')),
                 (2, level(2, '321.2', '2000')), (3, '0.2'))), (2, '318.0'), (3, 0))
item = lambda p, q, lv, mp='': pb((2, p), (3, q), (5, lv), (6, '2'), (7, mp))
push_book = pb((1, '00700'), (2, 'B'), (3, item('321.4', '900', '1')), (3, item('321.0', '0', '3', 'NSDQ')), (4, 1), (5, 'ARCA'))
tick = pb((1, '00700'), (2, '093001'), (3, '321.4'), (4, '100'), (5, 'B'), (6, 'A'), (8, '32140'), (12, 'U'))
ticks = pb((1, '00700'), (2, pb((1, '093001'), (2, '321.4'), (3, '100'), (4, 'S'))), (2, pb((1, '093002'), (2, 'x'))))
write('proto_payloads', {
    'statistics': kind(0) + stats,
    'statistics_us': kind(0, market=2) + pb((1, 'AAPL'), (3, '190.1'), (7, '0'), (33, 3)),
    'time_sharing': kind(1) + minutes + pb((2, '9.9')),
    'time_sharing_index': kind(1, hk_index=1) + minutes,
    'five_day': kind(2) + pb((1, pb((1, '20260105'), (2, '9.9'), (3, pb((1, '0930'), (2, '10')))))) + pb((1, pb((1, '20260106')))),
    'kline': kind(3) + bars,
    'kline_ashare': kind(3, market=1) + bars,
    'minute_bars': kind(4, chart=3) + minute_bars,
    'minute_bars_futures': kind(4, hk_index=1, chart=4) + minute_bars,
    'book_snapshot': kind(5) + book,
    'book_push': kind(6) + push_book,
    'book_push_sell': kind(6, market=2) + pb((1, 'AAPL'), (2, 'S'), (3, item('190', '10', '1', 'ARCA')), (5, 'NSDQ')),
    'basic_data': kind(7) + pb((1, '00700'), (2, '腾讯控股'), (3, '3'), (5, '319'), (6, '318'), (9, '321.4'), (10, 100)),
    'tick': kind(8) + tick,
    'tick_batch': kind(9) + ticks,
    'futures_order': kind(10) + pb((1, 'HSIF6'), (2, '恒指期货'), (3, '20000'), (4, 'B'), (7, '2'), (14, '8')),
    'damaged': kind(3) + b'\x0a\xff\xff\xff\xff\x0f',
})

# ---- urls ---- (first byte: 0 error text, 1 encodings, 2 --backend JSON, 3 command line, 4 page jump)
write('urls', {
    'error_text': b'\x00' + 'Error transferring https://127.0.0.1:8443/app/config?sid=abc&x=1 - server replied: Forbidden'.encode(),
    'error_two_urls': b'\x00' + 'a http://h/p#frag "https://h/q?token=1" <ftp://x/y?z> wss://x?y'.encode(),
    'error_no_url': b'\x00' + 'Host 127.0.0.1 not found?'.encode(),
    # Finding: a word character right before the scheme kept the query.
    'error_scheme_after_word_character': b'\x00_http://h/p?sid=secret',
    'encode_query': b'\x01' + 'https://h/p?name=腾讯 控股&code=00700#top'.encode(),
    'encode_escapes': b'\x01' + 'https://h/p?a=%E8%85%BE%zz%&b=[1]|^`~'.encode(),
    'backend': b'\x02' + js({'platform': 9001, 'quote': 9002, 'push': 9003, 'https': 8443, 'control': 9100,
                             'channel': '/tmp/channel.ini', 'tradeKey': '/tmp/k.pem'}).encode(),
    'backend_missing_port': b'\x02' + js({'platform': 9001, 'quote': 0}).encode(),
    # Finding: a port beyond 65535 was taken (and cut to another port when connecting).
    'backend_big_port': b'\x02' + js({'platform': 70000, 'quote': 9002, 'push': 9003, 'https': 8443}).encode(),
    'command_line': b'\x03' + b'\x00'.join([b'--host', b'127.0.0.1', b'--platform-port=9001', b'--quote-port', b'x',
                                           b'--backend', b'{"platform":1}', b'--env', b'local']),
    'command_line_unknown': b'\x03' + b'--nope',
    'page_jump': b'\x04' + b'\n'.join([js({'ro': {'respCode': '0000'}, 'url': 'https://h/page?sid=1'}).encode(),
                                       b'https://h/fallback', b'https://a.example:443/x', b'https://a.example/y']),
    'page_jump_failed': b'\x04' + b'\n'.join([js({'respCode': 1}).encode(), b'http://h/f', b'http://a:80/', b'https://a/']),
})

# ---- web_bridge ---- (first byte: bit 0 the page may use the bridge, bit 1 the program called
# the page first; then one web-channel message per line)
def channel_lines(*messages):
    return b'\n'.join(m if isinstance(m, bytes) else js(m).encode() for m in messages)

init = {'type': 3, 'id': 0}
# Method indexes of the bridge object as the channel's init answer lists them: the signal, then
# the invokable operations (QObject's own methods come first).
calls = [{'type': 6, 'object': 'QVBridge', 'method': m, 'args': args, 'id': i}
         for i, (m, args) in enumerate([(5, ['QV:JSBRIDGE:CLOSE', None]), (5, ['QV:JSBRIDGE:CONFIG', {'a': 1}]),
                                        (5, ['QV:JSBRIDGE:TO:NATIVE', {'type': 'overnightAgreement', 'status': 'SUCCESS'}]),
                                        (6, [1, 'answer']), (6, [99, None]), (7, ['x', 1]), (5, [None])], 1)]
write('web_bridge', {
    'open_calls': b'\x01' + channel_lines(init, *calls),
    'closed_calls': b'\x00' + channel_lines(init, *calls),
    'open_after_page_call': b'\x03' + channel_lines(init, {'type': 7, 'object': 'QVBridge', 'signal': 5}, *calls),
    'signals_and_properties': b'\x01' + channel_lines(init, {'type': 7, 'object': 'QVBridge', 'signal': 0},
                                                        {'type': 9, 'object': 'QVBridge', 'property': 0, 'value': 'x'},
                                                        {'type': 8, 'object': 'QVBridge', 'signal': 0},
                                                        {'type': 4}, {'type': 10, 'id': 3, 'data': 1}),
    'direct_names': b'\x01' + b'QV:JSBRIDGE:CLOSE\nQV:JSBRIDGE:TO:NATIVE\n{"type":6,"object":"nope","method":1}',
    'damaged': b'\x01' + b'{"type":6,"object":"QVBridge","method":"callHandler","args":[',
})
