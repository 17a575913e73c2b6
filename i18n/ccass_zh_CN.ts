<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="数仓_汇丰银行">
        <source>数仓_汇丰银行</source>
        <translation>澄湾银行</translation>
    </message>
    <message id="沽空均价_rank">
        <source>沽空均价_rank</source>
        <translation>沽空均价</translation>
    </message>
    <message id="沽空金额_rank">
        <source>沽空金额_rank</source>
        <translation>沽空金额</translation>
    </message>
    <message id="沽空比例_rank">
        <source>沽空比例_rank</source>
        <translation>沽空比例</translation>
    </message>
    <message id="未平仓沽空量_rank">
        <source>未平仓沽空量_rank</source>
        <translation>未平仓沽空量</translation>
    </message>
    <message id="本周合计沽空量_rank">
        <source>本周合计沽空量_rank</source>
        <translation>本周合计沽空量</translation>
    </message>
    <message id="占总股本_rank">
        <source>占总股本_rank</source>
        <translation>占总股本</translation>
    </message>
    <message id="回购均价_rank">
        <source>回购均价_rank</source>
        <translation>回购均价</translation>
    </message>
    <message id="回购金额_rank">
        <source>回购金额_rank</source>
        <translation>回购金额</translation>
    </message>
</context>
</TS>
