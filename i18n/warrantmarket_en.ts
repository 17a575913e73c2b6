<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="中位数">
        <source>中位数</source>
        <translation>Median</translation>
    </message>
    <message id="千万">
        <source>千万</source>
        <translation>10M</translation>
    </message>
    <message id="历史">
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message id="好/淡比例">
        <source>好/淡比例</source>
        <translation>Long/short ratio</translation>
    </message>
    <message id="好仓">
        <source>好仓</source>
        <translation>Long</translation>
    </message>
    <message id="好仓成交额">
        <source>好仓成交额</source>
        <translation>Long turnover</translation>
    </message>
    <message id="平均">
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message id="比例">
        <source>比例</source>
        <translation>Ratio</translation>
    </message>
    <message id="沽">
        <source>沽</source>
        <translation>Put</translation>
    </message>
    <message id="注:好仓=认购证+牛证,淡仓=认沽证+熊证。">
        <source>注:好仓=认购证+牛证,淡仓=认沽证+熊证。</source>
        <translation>Note: long = call warrants + bull contracts; short = put warrants + bear contracts.</translation>
    </message>
    <message id="注:显示过去五日成交最活跃的窝轮相关资产,占当日窝轮成交额之百分比。">
        <source>注:显示过去五日成交最活跃的窝轮相关资产,占当日窝轮成交额之百分比。</source>
        <translation>Note: the underlyings whose warrants traded most actively over the past five days, as a percentage of that day's warrant turnover.</translation>
    </message>
    <message id="淡仓">
        <source>淡仓</source>
        <translation>Short</translation>
    </message>
    <message id="淡仓成交额">
        <source>淡仓成交额</source>
        <translation>Short turnover</translation>
    </message>
    <message id="熊">
        <source>熊</source>
        <translation>Bear</translation>
    </message>
    <message id="熊证成交额">
        <source>熊证成交额</source>
        <translation>Bear turnover</translation>
    </message>
    <message id="牛">
        <source>牛</source>
        <translation>Bull</translation>
    </message>
    <message id="牛/熊比例">
        <source>牛/熊比例</source>
        <translation>Bull/bear ratio</translation>
    </message>
    <message id="牛熊证">
        <source>牛熊证</source>
        <translation>CBBC</translation>
    </message>
    <message id="牛熊证成交">
        <source>牛熊证成交</source>
        <translation>CBBC turnover</translation>
    </message>
    <message id="牛熊证成交额">
        <source>牛熊证成交额</source>
        <translation>CBBC turnover</translation>
    </message>
    <message id="牛证成交额">
        <source>牛证成交额</source>
        <translation>Bull turnover</translation>
    </message>
    <message id="相关资产">
        <source>相关资产</source>
        <translation>Underlying</translation>
    </message>
    <message id="窝轮成交">
        <source>窝轮成交</source>
        <translation>Warrant turnover</translation>
    </message>
    <message id="窝轮成交额">
        <source>窝轮成交额</source>
        <translation>Warrant turnover</translation>
    </message>
    <message id="统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额">
        <source>统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额</source>
        <translation>The share of warrants and CBBC in the market turnover at the close over a past period (today excluded): total warrant and CBBC turnover / total market turnover.</translation>
    </message>
    <message id="股票成交">
        <source>股票成交</source>
        <translation>Stock turnover</translation>
    </message>
    <message id="股票成交额">
        <source>股票成交额</source>
        <translation>Stock turnover</translation>
    </message>
    <message id="认沽成交额">
        <source>认沽成交额</source>
        <translation>Put turnover</translation>
    </message>
    <message id="认股证">
        <source>认股证</source>
        <translation>Warrants</translation>
    </message>
    <message id="认购成交额">
        <source>认购成交额</source>
        <translation>Call turnover</translation>
    </message>
    <message id="购">
        <source>购</source>
        <translation>Call</translation>
    </message>
    <message id="购/沽比例">
        <source>购/沽比例</source>
        <translation>Call/put ratio</translation>
    </message>
    <message id="轮证占大市成交">
        <source>轮证占大市成交</source>
        <translation>Warrants &amp; CBBC share of market</translation>
    </message>
    <message id="轮证成交">
        <source>轮证成交</source>
        <translation>Warrant &amp; CBBC turnover</translation>
    </message>
    <message id="近12个月">
        <source>近12个月</source>
        <translation>12 months</translation>
    </message>
    <message id="近1个月">
        <source>近1个月</source>
        <translation>1 month</translation>
    </message>
    <message id="近3个月">
        <source>近3个月</source>
        <translation>3 months</translation>
    </message>
    <message id="近6个月">
        <source>近6个月</source>
        <translation>6 months</translation>
    </message>
    <message id="成交额(亿)">
        <source>成交额(亿)</source>
        <translation>Turnover (100M)</translation>
    </message>
    <message id="窝轮">
        <source>窝轮</source>
        <translation>Warrants</translation>
    </message>
    <message id="近一个月大市成交">
        <source>近一个月大市成交</source>
        <translation>Market turnover, past month</translation>
    </message>
    <message id="近一个月轮证占大市成交">
        <source>近一个月轮证占大市成交</source>
        <translation>Warrants &amp; CBBC share, past month</translation>
    </message>
</context>
</TS>
