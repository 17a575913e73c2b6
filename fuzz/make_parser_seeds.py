#!/usr/bin/env python3
"""Writes the seed corpora of the parser fuzz targets (every target but socket_frames, whose seeds
come from make_seed_corpus.py): small well-formed inputs of each format and a few damaged ones.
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
