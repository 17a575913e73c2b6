<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="万">
        <source>万</source>
        <translation>萬</translation>
    </message>
    <message id="亿">
        <source>亿</source>
        <translation>億</translation>
    </message>
    <message id="万亿">
        <source>万亿</source>
        <translation>萬億</translation>
    </message>
    <message id="恒生指数">
        <source>恒生指数</source>
        <translation>恒生指數</translation>
    </message>
    <message id="标普500">
        <source>标普500</source>
        <translation>標普500</translation>
    </message>
    <message id="深证成指">
        <source>深证成指</source>
        <translation>深證成指</translation>
    </message>
    <message id="上证指数">
        <source>上证指数</source>
        <translation>上證指數</translation>
    </message>
    <message id="停牌">
        <source>停牌</source>
        <translation>停牌</translation>
    </message>
    <message id="暂停交易">
        <source>暂停交易</source>
        <translation>暫停交易</translation>
    </message>
    <message id="恢复交易">
        <source>恢复交易</source>
        <translation>恢復交易</translation>
    </message>
    <message id="退市">
        <source>退市</source>
        <translation>退市</translation>
    </message>
    <message id="已回收">
        <source>已回收</source>
        <translation>已回收</translation>
    </message>
    <message id="待上市">
        <source>待上市</source>
        <translation>待上市</translation>
    </message>
    <message id="熔断">
        <source>熔断</source>
        <translation>熔斷</translation>
    </message>
    <message id="已到期">
        <source>已到期</source>
        <translation>已到期</translation>
    </message>
    <message id="暗盘">
        <source>暗盘</source>
        <translation>暗盤</translation>
    </message>
    <message id="已过最后交易时间">
        <source>已过最后交易时间</source>
        <translation>已過最後交易時間</translation>
    </message>
    <message id="等待开盘">
        <source>等待开盘</source>
        <translation>等待開盤</translation>
    </message>
    <message id="竞价中">
        <source>竞价中</source>
        <translation>競價中</translation>
    </message>
    <message id="交易中">
        <source>交易中</source>
        <translation>交易中</translation>
    </message>
    <message id="午间休市">
        <source>午间休市</source>
        <translation>午間休市</translation>
    </message>
    <message id="已收盘">
        <source>已收盘</source>
        <translation>已收盤</translation>
    </message>
    <message id="暗盘交易中">
        <source>暗盘交易中</source>
        <translation>暗盤交易中</translation>
    </message>
    <message id="等待暗盘开盘">
        <source>等待暗盘开盘</source>
        <translation>等待暗盤開盤</translation>
    </message>
    <message id="暗盘已收盘">
        <source>暗盘已收盘</source>
        <translation>暗盤已收盤</translation>
    </message>
    <message id="等待上市">
        <source>等待上市</source>
        <translation>等待上市</translation>
    </message>
    <message id="白市交易中">
        <source>白市交易中</source>
        <translation>白市交易中</translation>
    </message>
    <message id="夜市交易中">
        <source>夜市交易中</source>
        <translation>夜市交易中</translation>
    </message>
    <message id="开市前议价">
        <source>开市前议价</source>
        <translation>開市前議價</translation>
    </message>
    <message id="盘后固定价格交易">
        <source>盘后固定价格交易</source>
        <translation>盤後固定價格交易</translation>
    </message>
    <message id="竞价对盘">
        <source>竞价对盘</source>
        <translation>競價對盤</translation>
    </message>
    <message id="预开市">
        <source>预开市</source>
        <translation>預開市</translation>
    </message>
    <message id="预收市">
        <source>预收市</source>
        <translation>預收市</translation>
    </message>
    <message id="公共信息">
        <source>公共信息</source>
        <translation>公共資訊</translation>
    </message>
    <message id="分红">
        <source>分红</source>
        <translation>分紅</translation>
    </message>
    <message id="回购_infoMine">
        <source>回购_infoMine</source>
        <translation>回購</translation>
    </message>
    <message id="回购数量_infoMine">
        <source>回购数量_infoMine</source>
        <translation>回購數量</translation>
    </message>
    <message id="回购金额_infoMine">
        <source>回购金额_infoMine</source>
        <translation>回購金額</translation>
    </message>
    <message id="查看原文件">
        <source>查看原文件</source>
        <translation>查看原文件</translation>
    </message>
    <message id="查看明细">
        <source>查看明细</source>
        <translation>查看明細</translation>
    </message>
    <message id="营收">
        <source>营收</source>
        <translation>營收</translation>
    </message>
    <message id="该公告为独立文件：">
        <source>该公告为独立文件：</source>
        <translation>該公告為獨立文件：</translation>
    </message>
</context>
</TS>
