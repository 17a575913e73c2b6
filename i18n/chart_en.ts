<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="万">
        <source>万</source>
        <translation>10K</translation>
    </message>
    <message id="亿">
        <source>亿</source>
        <translation>100M</translation>
    </message>
    <message id="万亿">
        <source>万亿</source>
        <translation>T</translation>
    </message>
    <message id="恒生指数">
        <source>恒生指数</source>
        <translation>Hang Seng Index</translation>
    </message>
    <message id="标普500">
        <source>标普500</source>
        <translation>S&amp;P 500</translation>
    </message>
    <message id="深证成指">
        <source>深证成指</source>
        <translation>SZSE Component Index</translation>
    </message>
    <message id="上证指数">
        <source>上证指数</source>
        <translation>SSE Composite Index</translation>
    </message>
    <message id="停牌">
        <source>停牌</source>
        <translation>Suspended</translation>
    </message>
    <message id="暂停交易">
        <source>暂停交易</source>
        <translation>Trading Halted</translation>
    </message>
    <message id="恢复交易">
        <source>恢复交易</source>
        <translation>Trading Resumed</translation>
    </message>
    <message id="退市">
        <source>退市</source>
        <translation>Delisted</translation>
    </message>
    <message id="已回收">
        <source>已回收</source>
        <translation>Called</translation>
    </message>
    <message id="待上市">
        <source>待上市</source>
        <translation>Pending Listing</translation>
    </message>
    <message id="熔断">
        <source>熔断</source>
        <translation>Circuit Breaker</translation>
    </message>
    <message id="已到期">
        <source>已到期</source>
        <translation>Expired</translation>
    </message>
    <message id="暗盘">
        <source>暗盘</source>
        <translation>Grey Market</translation>
    </message>
    <message id="已过最后交易时间">
        <source>已过最后交易时间</source>
        <translation>Past Last Trading Time</translation>
    </message>
    <message id="等待开盘">
        <source>等待开盘</source>
        <translation>Pre-Open</translation>
    </message>
    <message id="竞价中">
        <source>竞价中</source>
        <translation>Auction</translation>
    </message>
    <message id="交易中">
        <source>交易中</source>
        <translation>Trading</translation>
    </message>
    <message id="午间休市">
        <source>午间休市</source>
        <translation>Lunch Break</translation>
    </message>
    <message id="已收盘">
        <source>已收盘</source>
        <translation>Closed</translation>
    </message>
    <message id="暗盘交易中">
        <source>暗盘交易中</source>
        <translation>Grey Market Trading</translation>
    </message>
    <message id="等待暗盘开盘">
        <source>等待暗盘开盘</source>
        <translation>Grey Market Pre-Open</translation>
    </message>
    <message id="暗盘已收盘">
        <source>暗盘已收盘</source>
        <translation>Grey Market Closed</translation>
    </message>
    <message id="等待上市">
        <source>等待上市</source>
        <translation>Awaiting Listing</translation>
    </message>
    <message id="白市交易中">
        <source>白市交易中</source>
        <translation>Day Session Trading</translation>
    </message>
    <message id="夜市交易中">
        <source>夜市交易中</source>
        <translation>Night Session Trading</translation>
    </message>
    <message id="开市前议价">
        <source>开市前议价</source>
        <translation>Pre-Opening Session</translation>
    </message>
    <message id="盘后固定价格交易">
        <source>盘后固定价格交易</source>
        <translation>After-Hours Fixed-Price Trading</translation>
    </message>
    <message id="竞价对盘">
        <source>竞价对盘</source>
        <translation>Auction Matching</translation>
    </message>
    <message id="预开市">
        <source>预开市</source>
        <translation>Pre-Open Session</translation>
    </message>
    <message id="预收市">
        <source>预收市</source>
        <translation>Pre-Close Session</translation>
    </message>
    <message id="公共信息">
        <source>公共信息</source>
        <translation>Public information</translation>
    </message>
    <message id="分红">
        <source>分红</source>
        <translation>Dividend</translation>
    </message>
    <message id="回购_infoMine">
        <source>回购_infoMine</source>
        <translation>Buyback</translation>
    </message>
    <message id="回购数量_infoMine">
        <source>回购数量_infoMine</source>
        <translation>Shares bought back</translation>
    </message>
    <message id="回购金额_infoMine">
        <source>回购金额_infoMine</source>
        <translation>Buyback amount</translation>
    </message>
    <message id="查看原文件">
        <source>查看原文件</source>
        <translation>View the original file</translation>
    </message>
    <message id="查看明细">
        <source>查看明细</source>
        <translation>View details</translation>
    </message>
    <message id="营收">
        <source>营收</source>
        <translation>Revenue</translation>
    </message>
    <message id="该公告为独立文件：">
        <source>该公告为独立文件：</source>
        <translation>This announcement is a separate file: </translation>
    </message>
</context>
</TS>
