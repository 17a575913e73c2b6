#!/usr/bin/env python3
"""Computes, from the definitions and independently of the engine's running sums, the indicator
values of a 1,000-bar random walk and prints the series and the values (tech_formulas_1000bars.txt)
that TechFormulasTest compares at a relative 1e-6. Windows are summed afresh.

Prices lie on 1/64 steps (exact as 32-bit floats); a value a formula reads back from an earlier bar
is rounded to 32 bits (f32) as the formulas do (the running means of MTM, PSY, VR and DMA keep
that convention, being defined by it). Values are kept for bars 0 to 79 and every 7th bar
after."""
import math, struct

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

N = 1000
state = 86
def rnd(n):
    global state
    state = (state * 1103515245 + 12345) % 2**31
    return state % n

O, H, L, C, V = [], [], [], [], []
c = 64 * 40
for i in range(N):
    prev = c
    c = max(64, c + rnd(41) - 20)
    o = max(64, prev + rnd(17) - 8)
    h = max(o, c) + rnd(24)
    l = max(32, min(o, c) - rnd(24))
    O.append(o / 64); H.append(h / 64); L.append(l / 64); C.append(c / 64)
    V.append(1000 + 100 * rnd(200))
Y = [C[0]] + C[:-1]
rows = []
keep = lambda i: i < 80 or i % 7 == 0

def put(name, line, vals):
    for i, v in enumerate(vals):
        if keep(i):
            rows.append(f"{name} {line} {i} {'-' if v is None else '%.12g' % v}")

def mean(xs):
    return sum(xs) / len(xs)

def running_mean(vals, m):
    """M-bar running mean (partial at the start); the term leaving the window is the value stored
    for bar i - M read back as f32, as the engine keeps its sum."""
    out, s = [], 0.0
    for i, v in enumerate(vals):
        s += v
        if i >= m:
            s -= f32(vals[i - m])
        out.append(s / min(i + 1, m))
    return out

# MA 20 and EMA 12
put("MA", 1, [None if i < 19 else mean(C[i-19:i+1]) for i in range(N)])
ema, prev = [], None
for i in range(N):
    e = C[0] if i == 0 else (2 * C[i] + 11 * f32(prev)) / 13
    ema.append(e); prev = e
put("EMA", 1, ema)
# BOLL 20, 2
mid, up, lo = [], [], []
for i in range(N):
    if i < 19:
        mid.append(None); up.append(None); lo.append(None); continue
    w = C[i-19:i+1]; m = mean(w)
    sd = f32(math.sqrt(f32(sum((x - m) ** 2 for x in w) / 20)))
    mid.append(m); up.append(m + 2 * sd); lo.append(m - 2 * sd)
put("BOLL", "mid", mid); put("BOLL", "upper", up); put("BOLL", "lower", lo)
# MACD 12, 26, 9
dif, dea, bar = [], [], []
for i in range(N):
    if i == 0:
        es = el = C[0]
    else:
        es = (2 * C[i] + 11 * es) / 13
        el = (2 * C[i] + 25 * el) / 27
    df = es - el
    d = df if i == 0 else (8 * d + 2 * df) / 10
    dif.append(df); dea.append(d); bar.append(2 * (df - d))
put("MACD", "dif", dif); put("MACD", "dea", dea); put("MACD", "macd", bar)
# KDJ 9, 3, 3
K, D, J = [], [], []
for i in range(N):
    w = range(max(0, i - 8), i + 1)
    hh = max(H[k] for k in w); ll = min(L[k] for k in w)
    rsv = 0 if hh == ll else (C[i] - ll) / (hh - ll) * 100
    if i == 0:
        k = d = rsv
    else:
        k = (2 * K[-1] + rsv) / 3; d = (2 * D[-1] + k) / 3
    K.append(k); D.append(d); J.append(3 * k - 2 * d)
put("KDJ", "k", K); put("KDJ", "d", D); put("KDJ", "j", J)
# RSI 6, 12, 24
for line, p in ((1, 6), (2, 12), (3, 24)):
    g = m = 0; out = []
    for i in range(N):
        if i == 0:
            out.append(0); continue
        dd = C[i] - C[i-1]
        g = ((p - 1) * f32(g) + max(dd, 0)) / p
        m = ((p - 1) * f32(m) + abs(dd)) / p
        out.append(0 if m == 0 else g / m * 100)
    put("RSI", line, out)
# WR 10 and 6
for line, p in ((1, 10), (2, 6)):
    out = []
    for i in range(N):
        w = range(max(0, i - p + 1), i + 1)
        hh = max(H[k] for k in w); ll = min(L[k] for k in w)
        out.append(0 if hh == ll else (hh - C[i]) * 100 / (hh - ll))
    put("WR", line, out)
# CCI 14
TP = [(H[i] + L[i] + C[i]) / 3 for i in range(N)]
TP32 = [f32(f32(f32(H[i] + L[i]) + C[i]) / 3) for i in range(N)]
out = []
for i in range(N):
    if i < 13:
        out.append(None); continue
    w = range(i - 13, i + 1)
    m = sum(TP[k] for k in w) / 14
    md = sum(abs(TP32[k] - m) for k in w) / 14
    out.append(0 if md == 0 else (TP[i] - m) / (0.015 * md))
put("CCI", 1, out)
# MTM 12, average 6
mtm = [C[i] - C[i - 12] if i >= 12 else C[i] - C[0] for i in range(N)]
mm = running_mean(mtm, 6)
put("MTM", "mtm", mtm); put("MTM", "mtmMa", [None if i < 5 else mm[i] for i in range(N)])
# PSY 12, average 6
upd = [1 if C[i] > Y[i] else 0 for i in range(N)]
psy = [sum(upd[max(0, i - 11):i + 1]) / 12 * 100 for i in range(N)]
pm = running_mean(psy, 6)
put("PSY", "psy", psy); put("PSY", "psyMa", [None if i < 5 else pm[i] for i in range(N)])
# ARBR 26
ar, br = [], []
for i in range(N):
    w = range(max(0, i - 25), i + 1)
    a1 = sum(H[k] - O[k] for k in w); a2 = sum(O[k] - L[k] for k in w)
    b1 = sum(max(H[k] - Y[k], 0) for k in w); b2 = sum(max(Y[k] - L[k], 0) for k in w)
    ar.append(0 if a2 == 0 else a1 / a2 * 100); br.append(0 if b2 == 0 else b1 / b2 * 100)
put("ARBR", "ar", ar); put("ARBR", "br", br)
# VR 26, average 6 (bar 0 unchanged)
vr = []
for i in range(N):
    uv = dv = fv = 0
    for k in range(max(0, i - 25), i + 1):
        ref = C[0] if k == 0 else Y[k]
        if C[k] > ref: uv += V[k]
        elif C[k] < ref: dv += V[k]
        else: fv += V[k]
    den = 2 * dv + fv
    vr.append(0 if den == 0 else (2 * uv + fv) * 100 / den)
vm = running_mean(vr, 6)
put("VR", "vr", vr); put("VR", "vrMa", [None if i < 5 else vm[i] for i in range(N)])
# OBV 30
obv, t = [], 0
for i in range(N):
    t += V[i] if C[i] > Y[i] else (-V[i] if C[i] < Y[i] else 0)
    obv.append(t)
put("OBV", "obv", obv); put("OBV", "obvMa", [None if i < 29 else mean(obv[i-29:i+1]) for i in range(N)])
# ATR 14
TR = [H[0] - L[0]] + [max(H[i] - L[i], abs(Y[i] - H[i]), abs(Y[i] - L[i])) for i in range(1, N)]
put("ATR", "tr", TR); put("ATR", "atr", [None if i < 13 else mean(TR[i-13:i+1]) for i in range(N)])
# DMI 14, 6
pdi, mdi, adx, adxr, dx = [], [], [], [], []
TRd = [max(H[i] - L[i], abs(H[i] - Y[i]), abs(Y[i] - L[i])) for i in range(N)]
PDM, MDM = [], []
for i in range(N):
    hd = 0 if i == 0 else H[i] - H[i-1]; ld = 0 if i == 0 else L[i-1] - L[i]
    PDM.append(hd if hd > 0 and hd > ld else 0); MDM.append(ld if ld > 0 and ld > hd else 0)
    w = range(max(0, i - 13), i + 1)
    s = sum(TRd[k] for k in w); sp = sum(PDM[k] for k in w); sm = sum(MDM[k] for k in w)
    p = 0 if s == 0 else sp * 100 / s; m = 0 if s == 0 else sm * 100 / s
    pdi.append(p); mdi.append(m); dx.append(0 if p + m == 0 else abs(m - p) / (m + p) * 100)
    adx.append(None if i < 5 else mean(dx[i-5:i+1]))
    adxr.append(None if i < 11 else (adx[i] + f32(adx[i-6])) / 2)
put("DMI", "pdi", pdi); put("DMI", "mdi", mdi); put("DMI", "adx", adx); put("DMI", "adxr", adxr)
# DMA 10, 50, 10
difs = []
for i in range(N):
    s = C[max(0, i - 9):i + 1]; l = C[max(0, i - 49):i + 1]
    difs.append(mean(s) - mean(l))
put("DMA", "dif", [None if i < 49 else difs[i] for i in range(N)])
dm = running_mean(difs, 10)
put("DMA", "difMa", [None if i < 59 else dm[i] for i in range(N)])
# HV 20
R = [math.log(C[i]) - math.log(Y[i]) for i in range(N)]
hv = []
for i in range(N):
    if i < 19:
        hv.append(None); continue
    w = [f32(r) for r in R[i-19:i+1]]; m = sum(R[i-19:i+1]) / 20
    hv.append(f32(math.sqrt(f32(sum((x - m) ** 2 for x in w) / 20))) * 15.81138801574707 * 100)
put("HV", 1, hv)
print("# bars: 'bar' index open high low close volume; values: indicator line bar value ('-' = empty)")
print("# generated by tech_formulas_1000bars.py")
for i in range(N):
    print(f"bar {i} {O[i]!r} {H[i]!r} {L[i]!r} {C[i]!r} {V[i]}")
print("\n".join(rows))
