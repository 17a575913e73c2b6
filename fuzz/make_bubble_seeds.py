#!/usr/bin/env python3
"""Seeds of fuzz_bubble_values: a head byte, then detail answers (10083 or 10066) as wire bytes."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "bubble_values")


def varint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | (0x80 if n else 0))
        if not n:
            return bytes(out)


def field(num, payload):
    if isinstance(payload, str):
        payload = payload.encode()
    return varint(num << 3 | 2) + varint(len(payload)) + payload


def answer(records):
    return b"".join(field(1, b"".join(field(n, v) for n, v in r)) for r in records)


# HqDetailBySecurityCodesVO: 1 code, 9 dataType, 17 totalMarketCap, 39 peTTM, 38 floatMarketCap, 6 change
stocks = [[(1, "%05d" % i), (9, "10000"), (17, str(1000 * i)), (39, str(i - 3)), (38, "12.5"), (6, "-1.5")]
          for i in range(1, 9)]
# HqWarrantDataVO: 1 code, 3 dataType, 19 warrantType, 20 strike, 22 dueDate, 15 premium, 29 street, 31 issuer, 37 related
warrants = [[(1, "2%04d" % i), (3, "10004"), (19, str(i % 5)), (20, str(300 + i)),
             (22, "2026-0%d-28" % (1 + i % 9) if i % 3 else "2026/03/28"), (15, str(i - 4)), (29, str(10 * i)),
             (31, "I%d" % i), (37, "301.2")] for i in range(1, 9)]
seeds = {
    "stocks": bytes([0]) + answer(stocks),
    "stocks_pe_axis": bytes([4]) + answer(stocks),
    "stocks_equal": bytes([40]) + answer([[(1, "00001"), (17, "5")], [(1, "00002"), (17, "5")]]),
    "warrants": bytes([1]) + answer(warrants),
    "warrants_expiry": bytes([1 | (7 << 1)]) + answer(warrants),
    "warrants_bad_dates": bytes([15]) + answer([[(1, "1"), (22, "--")], [(1, "2"), (22, "2026-13-40")]]),
    "garbage": bytes([0, 0xFF, 0x01, 0x02]),
    "empty": b"",
}
os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
