#!/usr/bin/env python3
"""Works out, step by step, the indicator values of the ten-bar series used by
TechFormulasTest and prints the table kept beside it (tech_formulas_10bars.txt).

Prices lie on 1/64 steps, so every price reads exactly as a 32-bit float; a value that a formula
reads back from an earlier bar is rounded to 32 bits (f32) as the formulas do."""
import math, struct

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

O = [10.0, 10.25, 10.5, 10.375, 10.625, 10.75, 10.5, 10.25, 10.4375, 10.8125]
H = [10.5, 10.625, 10.75, 10.75, 10.875, 11.0, 10.875, 10.5, 10.75, 11.0]
L = [9.875, 10.125, 10.25, 10.25, 10.5, 10.5, 10.375, 10.0, 10.25, 10.375]
C = [10.25, 10.5, 10.375, 10.625, 10.75, 10.5, 10.4375, 10.25, 10.625, 10.9375]
Y = [10.0] + C[:-1]
V = [1000, 1500, 1200, 1800, 2000, 900, 1100, 1600, 1300, 2100]
N = len(C)
rows = []

def running_mean(vals, m):
    """M-bar running mean (partial at the start); the term leaving the window is the value stored
    for bar i - M read back as f32, so the sum keeps that rounding."""
    out, s = [], 0.0
    for i, v in enumerate(vals):
        s += v
        if i >= m:
            s -= f32(vals[i - m])
        out.append(s / min(i + 1, m))
    return out

def put(name, line, vals):
    for i, v in enumerate(vals):
        rows.append(f"{name} {line} {i} {'-' if v is None else repr(float(v))}")

# MA 5: running sum, value from bar 4
ma = []
for i in range(N):
    ma.append(None if i < 4 else sum(C[i-4:i+1]) / 5)
put("MA", 1, ma)
# EMA 3: seeded with the first close, previous value read back as f32
ema, prev = [], None
for i in range(N):
    e = C[0] if i == 0 else (2 * C[i] + 2 * f32(prev)) / 4
    ema.append(e); prev = e
put("EMA", 1, ema)
# BOLL 5, 2: population SD, square root in 32 bits
mid, up, lo = [], [], []
for i in range(N):
    if i < 4:
        mid.append(None); up.append(None); lo.append(None); continue
    w = C[i-4:i+1]; m = sum(w) / 5
    sd = float(f32(math.sqrt(f32(sum((x - m) ** 2 for x in w) / 5))))
    mid.append(m); up.append(m + 2 * sd); lo.append(m - 2 * sd)
put("BOLL", "mid", mid); put("BOLL", "upper", up); put("BOLL", "lower", lo)
# MACD 3, 6, 4
dif, dea, bar = [], [], []
es = el = d = 0
for i in range(N):
    if i == 0:
        es = el = C[0]
    else:
        es = (2 * C[i] + 2 * es) / 4
        el = (2 * C[i] + 5 * el) / 7
    df = es - el
    d = df if i == 0 else (3 * d + 2 * df) / 5
    dif.append(df); dea.append(d); bar.append(2 * (df - d))
put("MACD", "dif", dif); put("MACD", "dea", dea); put("MACD", "macd", bar)
# KDJ 4, 3, 3: K and D seeded with the first RSV
K, D, J = [], [], []
for i in range(N):
    w = range(max(0, i - 3), i + 1)
    hh = max(H[k] for k in w); ll = min(L[k] for k in w)
    rsv = 0 if hh == ll else (C[i] - ll) / (hh - ll) * 100
    if i == 0:
        k = d = rsv
    else:
        k = (2 * K[-1] + rsv) / 3; d = (2 * D[-1] + k) / 3
    K.append(k); D.append(d); J.append(3 * k - 2 * d)
put("KDJ", "k", K); put("KDJ", "d", D); put("KDJ", "j", J)
# RSI 2, 3, 4: averages start at 0, read back as f32
for line, p in ((1, 2), (2, 3), (3, 4)):
    g = m = 0; out = []
    for i in range(N):
        if i == 0:
            out.append(0); continue
        dd = C[i] - C[i-1]
        g = ((p - 1) * f32(g) + max(dd, 0)) / p
        m = ((p - 1) * f32(m) + abs(dd)) / p
        out.append(0 if m == 0 else g / m * 100)
    put("RSI", line, out)
# WR 3 and 5 on 0..100
for line, p in ((1, 3), (2, 5)):
    out = []
    for i in range(N):
        w = range(max(0, i - p + 1), i + 1)
        hh = max(H[k] for k in w); ll = min(L[k] for k in w)
        out.append(0 if hh == ll else (hh - C[i]) * 100 / (hh - ll))
    put("WR", line, out)
# CCI 4: mean deviation over 32-bit typical prices
TP = [(H[i] + L[i] + C[i]) / 3 for i in range(N)]
TP32 = [f32(f32(f32(H[i] + L[i]) + C[i]) / 3) for i in range(N)]
out = []
for i in range(N):
    if i < 3:
        out.append(None); continue
    w = range(i - 3, i + 1)
    m = sum(TP[k] for k in w) / 4
    md = sum(abs(TP32[k] - m) for k in w) / 4
    out.append(0 if md == 0 else (TP[i] - m) / (0.015 * md))
put("CCI", 1, out)
# MTM 3, average 2
mtm = [C[i] - C[i - 3] if i >= 3 else C[i] - C[0] for i in range(N)]
mtmma = [None] + running_mean(mtm, 2)[1:]
put("MTM", "mtm", mtm); put("MTM", "mtmMa", mtmma)
# PSY 3, average 2: up day = close above its own yClose, divided by N from the start
upd = [1 if C[i] > Y[i] else 0 for i in range(N)]
psy = [sum(upd[max(0, i - 2):i + 1]) / 3 * 100 for i in range(N)]
put("PSY", "psy", psy); put("PSY", "psyMa", [None] + running_mean(psy, 2)[1:])
# ARBR 3
ar, br = [], []
for i in range(N):
    w = range(max(0, i - 2), i + 1)
    a1 = sum(H[k] - O[k] for k in w); a2 = sum(O[k] - L[k] for k in w)
    b1 = sum(max(H[k] - Y[k], 0) for k in w); b2 = sum(max(Y[k] - L[k], 0) for k in w)
    ar.append(0 if a2 == 0 else a1 / a2 * 100); br.append(0 if b2 == 0 else b1 / b2 * 100)
put("ARBR", "ar", ar); put("ARBR", "br", br)
# VR 3, average 2 (bar 0 unchanged)
vr = []
for i in range(N):
    uv = dv = fv = 0
    for k in range(max(0, i - 2), i + 1):
        ref = C[0] if k == 0 else Y[k]
        if C[k] > ref: uv += V[k]
        elif C[k] < ref: dv += V[k]
        else: fv += V[k]
    den = 2 * dv + fv
    vr.append(0 if den == 0 else (2 * uv + fv) * 100 / den)
put("VR", "vr", vr); put("VR", "vrMa", [None] + running_mean(vr, 2)[1:])
# OBV 3
obv, t = [], 0
for i in range(N):
    t += V[i] if C[i] > Y[i] else (-V[i] if C[i] < Y[i] else 0)
    obv.append(t)
put("OBV", "obv", obv); put("OBV", "obvMa", [None, None] + [sum(obv[i-2:i+1]) / 3 for i in range(2, N)])
# ATR 3: bar 0's range is high - low
TR = [H[0] - L[0]] + [max(H[i] - L[i], abs(Y[i] - H[i]), abs(Y[i] - L[i])) for i in range(1, N)]
put("ATR", "tr", TR); put("ATR", "atr", [None, None] + [sum(TR[i-2:i+1]) / 3 for i in range(2, N)])
# DMI 3, 2: simple sums
pdi, mdi, adx, adxr, dx = [], [], [], [], []
TRd = [max(H[i] - L[i], abs(H[i] - Y[i]), abs(Y[i] - L[i])) for i in range(N)]
PDM, MDM = [], []
for i in range(N):
    hd = 0 if i == 0 else H[i] - H[i-1]; ld = 0 if i == 0 else L[i-1] - L[i]
    PDM.append(hd if hd > 0 and hd > ld else 0); MDM.append(ld if ld > 0 and ld > hd else 0)
    w = range(max(0, i - 2), i + 1)
    s = sum(TRd[k] for k in w); sp = sum(PDM[k] for k in w); sm = sum(MDM[k] for k in w)
    p = 0 if s == 0 else sp * 100 / s; m = 0 if s == 0 else sm * 100 / s
    pdi.append(p); mdi.append(m); dx.append(0 if p + m == 0 else abs(m - p) / (m + p) * 100)
    adx.append(None if i < 1 else (dx[i] + dx[i-1]) / 2)
    adxr.append(None if i < 3 else (adx[i] + f32(adx[i-2])) / 2)
put("DMI", "pdi", pdi); put("DMI", "mdi", mdi); put("DMI", "adx", adx); put("DMI", "adxr", adxr)
# DMA 2, 4, 2
difs = []
for i in range(N):
    s = C[max(0, i - 1):i + 1]; l = C[max(0, i - 3):i + 1]
    difs.append(sum(s) / len(s) - sum(l) / len(l))
put("DMA", "dif", [None if i < 3 else difs[i] for i in range(N)])
dm = running_mean(difs, 2)
put("DMA", "difMa", [None if i < 5 else dm[i] for i in range(N)])
# HV 5: log returns against the bar's own yClose, sqrt(250) in 32 bits
R = [math.log(C[i]) - math.log(Y[i]) for i in range(N)]
hv = []
for i in range(N):
    if i < 4:
        hv.append(None); continue
    w = [f32(r) for r in R[i-4:i+1]]; m = sum(R[i-4:i+1]) / 5
    hv.append(f32(math.sqrt(f32(sum((x - m) ** 2 for x in w) / 5))) * 15.81138801574707 * 100)
put("HV", 1, hv)
print("# indicator line bar value ('-' = empty); generated by tech_formulas_10bars.py")
print("\n".join(rows))
