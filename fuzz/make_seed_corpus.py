#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_socket_frames: socket byte streams of well-formed and damaged
frames. The first byte of each input picks the read size the target cuts the stream into."""
import os
import struct
import zlib

def varint(n):
    out = b''
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])

def field(num, wt, payload):
    key = varint((num << 3) | wt)
    if wt == 0:
        return key + varint(payload)
    return key + varint(len(payload)) + payload

def any_of(name, value):
    return field(1, 2, b'type.googleapis.com/' + name) + field(2, 2, value)

def header(mtype, uncompressed, length, protocol=1):
    word = (protocol << 30) | (mtype << 26) | (uncompressed << 25) | (length & 0x1FFFFFF)
    return struct.pack('>I', word)

def frame(mtype, body, compress=True):
    if compress and body:
        body = zlib.compress(body)
        return header(mtype, 0, len(body)) + body
    return header(mtype, 1, len(body)) + body

stats = field(1, 2, b'00700.HK') + field(3, 2, b'321.4') + field(33, 0, 1)
push = field(1, 0, 39) + field(2, 0, 7) + field(4, 2, any_of(b'StatisticsNotify', stats))
response = (field(2, 2, b'owner_17') + field(3, 0, 401) + field(4, 2, b'fail')
            + field(5, 2, any_of(b'CommonStringResponse', field(1, 2, b'dark'))) + field(6, 0, 84))
request = (field(1, 0, 5) + field(2, 2, b'init_1') + field(3, 0, 1700000000000)
           + field(4, 2, any_of(b'SocketInitRequest', field(1, 2, b'8') + field(8, 2, b'YES'))))
kicked = field(1, 0, 11) + field(4, 2, any_of(b'CommonBoolResponse', field(1, 0, 1)))

seeds = {
    'heartbeat': bytes([3]) + header(0, 1, 0),
    'response_compressed': bytes([63]) + frame(2, response),
    'response_plain': bytes([1]) + frame(2, response, False),
    'push_statistics': bytes([7]) + frame(3, push),
    'request_init': bytes([15]) + frame(1, request),
    'chain_mixed': bytes([50]) + b''.join([header(0, 1, 0), frame(2, response), frame(3, push),
                                           frame(3, kicked), frame(1, request, False)] * 20),
    'bad_header_then_frames': bytes([9]) + bytes.fromhex('84000010c3c3') + frame(3, push) + header(0, 1, 0),
    'overlong_header': bytes([4]) + header(2, 0, 2097152) + frame(2, response),
    'longest_accepted_header': bytes([63]) + header(3, 0, 2097151) + b'x' * 100,
    'body_not_zlib': bytes([5]) + header(2, 0, 4) + b'\x01\x02\x03\x04' + frame(3, push),
    'body_not_proto': bytes([5]) + header(2, 1, 2) + b'\xff\xff' + frame(2, response),
    'unknown_type': bytes([2]) + header(5, 1, 1) + b'\x00' + header(15, 0, 0) + frame(2, response),
    'compressed_empty_body': bytes([0]) + header(0, 0, 0) + header(3, 0, 0),
    'truncated_zlib': bytes([11]) + (lambda b: header(2, 0, len(b)) + b)(zlib.compress(response)[:-5]),
    'any_wrong_class': bytes([13]) + frame(3, field(1, 0, 39) + field(4, 2, any_of(b'NoSuchClass', b'\x08\x01'))),
}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'socket_frames')
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
print('wrote', len(seeds), 'seeds to', out)
