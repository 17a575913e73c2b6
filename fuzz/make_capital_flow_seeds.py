#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_capital_flow: a well-formed answer of each kind the target reads
(protobuf wire bytes written by hand: every field is a string or a nested message) and a few
damaged ones. The first byte of a seed picks the kind (and, from 2 on, the market)."""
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


def message(*fields):
    return b''.join(fields)


def distribution(*amounts):
    # retailBuy, retailSell, largeBuy, largeSell, fundflow, buySmall .. sellExtBig
    return message(field(1, message(*[field(i + 1, a) for i, a in enumerate(amounts)])))


def day(date, flow, close):
    return field(1, message(field(1, date), field(2, flow), field(3, close)))


def minute(hhmm, price, flow):
    # a minute point (field 1) and its net inflow (field 2)
    return (field(1, message(field(1, hhmm), field(2, price), field(3, '1000'), field(4, '368000'))),
            field(2, message(field(1, hhmm), field(2, flow))))


def minutes(points, pre_close, listed='0'):
    pairs = [minute(*p) for p in points]
    return b''.join(a for a, _ in pairs) + b''.join(b for _, b in pairs) + field(3, pre_close) + field(4, listed)


seeds = {
    'distribution': bytes([0]) + distribution('9.42e8', '7.99e8', '5.57e8', '4.32e8', '2.30e8', '5.58e8', '9.42e8',
                                              '4.54e8', '1.02e8', '5.96e8', '7.98e8', '2.12e8', '2.19e8'),
    'distribution_remainder': bytes([0]) + distribution('1', '1', '0', '1', '-1'),
    'distribution_zero': bytes([0]) + distribution('0', '0', '0', '0', '0'),
    'distribution_damaged': bytes([0]) + distribution('-1', ' 3x', 'nan', '1e309', '', 'inf'),
    'days': bytes([1]) + b''.join(day('12/%02d' % i, str((i % 3 - 1) * 1000000 * i), str(300 + i)) for i in range(1, 61)),
    'days_us': bytes([5]) + day('12/15', '-5000', '182.55') + day('12/16', '', '') + day('12/17', '0.0001', '183.1'),
    'days_one': bytes([1]) + day('12/16', '5', '1'),
    'days_truncated': bytes([1]) + day('12/16', '5', '1')[:-2],
    'minutes': bytes([0x80]) + minutes([('0930', '368.200', '1200000.00'), ('0931', '368.600', '-35000000.00'),
                                       ('0932', '369.000', '80062800.00')], '368.200'),
    'minutes_damaged': bytes([0xC2]) + minutes([('0930', 'nan', '1e309'), ('2460', '', 'x'), ('0932', '-1', '')], 'inf', '1'),
    'minutes_flow_only': bytes([0xA2]) + field(2, message(field(1, '0930'), field(2, '5'))) + field(3, '10.5'),
}

out = os.path.join(HERE, 'corpus', 'capital_flow')
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
print('%d seeds in %s' % (len(seeds), out))
