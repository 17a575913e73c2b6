#!/usr/bin/env python3
"""Writes the simulated universe and accounts of the local back end.

Run from this folder: python3 make_data.py. The JSON files it writes are committed, so the
back end never needs Python; edit the tables here and run it again to change them.
"""
import json

# code, dataType, simplified name, traditional name, English name, market, last close
SECURITIES = [
    ("00700.HK", "10000", "腾讯控股", "騰訊控股", "TENCENT", 0, 368.20),
    ("09988.HK", "10000", "阿里巴巴-W", "阿里巴巴-W", "BABA-W", 0, 82.45),
    ("00005.HK", "10000", "汇丰控股", "滙豐控股", "HSBC HOLDINGS", 0, 64.30),
    ("01810.HK", "10000", "小米集团-W", "小米集團-W", "XIAOMI-W", 0, 17.56),
    ("03690.HK", "10000", "美团-W", "美團-W", "MEITUAN-W", 0, 118.90),
    ("00941.HK", "10000", "中国移动", "中國移動", "CHINA MOBILE", 0, 71.85),
    ("02800.HK", "10010", "盈富基金", "盈富基金", "TRACKER FUND", 0, 18.02),
    ("HSI.HK", "10040", "恒生指数", "恒生指數", "Hang Seng Index", 0, 17800.50),
    ("AAPL", "20000", "苹果", "蘋果", "Apple Inc.", 2, 189.70),
    ("MSFT", "20000", "微软", "微軟", "Microsoft Corp.", 2, 374.10),
    ("NVDA", "20000", "英伟达", "英偉達", "NVIDIA Corp.", 2, 488.90),
    ("TSLA", "20000", "特斯拉", "特斯拉", "Tesla Inc.", 2, 238.45),
    ("AMZN", "20000", "亚马逊", "亞馬遜", "Amazon.com Inc.", 2, 147.00),
    ("SPY", "20010", "标普500ETF", "標普500ETF", "SPDR S&P 500 ETF", 2, 456.40),
    (".DJI", "20040", "道琼斯指数", "道瓊斯指數", "Dow Jones Industrial Average", 2, 36200.00),
    ("600519.SH", "30000", "贵州茅台", "貴州茅台", "KWEICHOW MOUTAI", 1, 1688.00),
    ("601318.SH", "30000", "中国平安", "中國平安", "PING AN", 1, 41.20),
    ("000001.SZ", "30000", "平安银行", "平安銀行", "PING AN BANK", 1, 9.35),
    ("300750.SZ", "30000", "宁德时代", "寧德時代", "CATL", 1, 162.50),
    ("000001.SH", "30040", "上证指数", "上證指數", "SSE Composite Index", 1, 2950.10),
    ("D05.SG", "40000", "星展集团", "星展集團", "DBS GROUP", 3, 32.10),
    ("O39.SG", "40000", "华侨银行", "華僑銀行", "OCBC BANK", 3, 12.90),
]

ACCOUNTS = [
    {"memberId": "80000001", "loginName": "13800000001", "customerNo": "60000001",
     "displayName": "Demo One", "cash": {"HKD": 500000.0, "USD": 80000.0, "CNY": 300000.0}},
    {"memberId": "80000002", "loginName": "demo2@example.com", "customerNo": "60000002",
     "displayName": "Demo Two", "cash": {"HKD": 20000.0, "USD": 5000.0, "CNY": 0.0}},
]


def main():
    rows = [dict(code=c, dataType=d, nameCn=cn, nameTw=tw, nameEn=en, market=m, lastClose=p)
            for c, d, cn, tw, en, m, p in SECURITIES]
    with open("securities.json", "w", encoding="utf-8") as f:
        json.dump({"securities": rows}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open("accounts.json", "w", encoding="utf-8") as f:
        json.dump({"accounts": ACCOUNTS}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
