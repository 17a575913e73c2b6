#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_related_answers: one well-formed answer of each kind the target
reads (protobuf wire bytes written by hand: every field here is a string or a nested message) and
a few damaged ones. The first byte of a seed picks the kind (and, above 8, the market)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def varint(n):
    out = b''
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])


def field(number, value):
    if isinstance(value, str):
        value = value.encode('utf-8')
    return varint(number << 3 | 2) + varint(len(value)) + value


def enum(number, value):
    return varint(number << 3) + varint(value)


def message(*fields):
    return b''.join(fields)


vcm = message(field(1, '10:10:00'), field(2, '10:15:00'), field(3, '95.00'), field(4, '105.00'), field(5, 'Y'),
              field(6, '100.00'), field(7, '00700.HK'))
any_vcm = message(field(1, 'type.googleapis.com/HqQueryVcmTirggerDataResponse'), field(2, vcm))
seeds = {
    'adr': bytes([0]) + message(field(1, message(field(1, '72.541'), field(2, '-0.28'), field(4, '7.8000'),
                                                 field(5, '09988.HK'), field(6, 'BABA'))),
                                field(2, message(field(1, 'BABA'), field(3, '74.4'), field(4, '-0.1'), field(5, '-0.13')))),
    'adr_us': bytes([16]) + message(field(1, message(field(2, '+abc'))), field(2, message(field(3, '1e308')))),
    'ah': bytes([1]) + message(field(1, message(field(1, '40.83'), field(2, '-0.90'), field(3, '601318.SH'),
                                                field(6, '44.10'), field(7, '0.30'), field(8, '0.68')))),
    'warrants': bytes([2]) + message(field(1, '1'), field(2, message(field(1, 'GOOGW'), field(3, '0.35'),
                                                                     field(5, '0.02'), field(6, '6.06'))),
                                     field(2, message(field(1, 'GOOGZ')))),
    'chain': bytes([3]) + message(field(1, message(field(1, 'HSI.HK'), field(4, 'HSImain|x'), field(4, 'HSI2601|'),
                                                   field(4, '|'), field(4, '')))),
    'vcm': bytes([4]) + vcm,
    'vcm_push': bytes([5]) + message(enum(1, 0), field(2, any_vcm)),
    'vcm_push_other_type': bytes([5]) + message(enum(1, 3), field(2, any_vcm)),
    'events': bytes([6]) + json.dumps({'data': [{'eventDate': '2026-12-22', 'eventName': '派息'},
                                                {'eventDate': '1', 'eventName': 7}, {}, 'x', None]},
                                      ensure_ascii=False).encode('utf-8'),
    'events_array': bytes([6]) + b'[{"eventDate":"2026-12-30"}]',
    'basic': bytes([7]) + message(field(1, 'HSImain'), field(6, '17810'), field(62, '-1.234')),
    'damaged': bytes([0]) + b'\x0a\xff\xff\xff',
    'empty': bytes([6]),
}
folder = os.path.join(HERE, 'corpus', 'related_answers')
os.makedirs(folder, exist_ok=True)
for name in os.listdir(folder):
    os.remove(os.path.join(folder, name))
for name, data in seeds.items():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
print(len(seeds), 'seeds')
