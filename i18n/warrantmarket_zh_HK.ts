<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="中位数">
        <source>中位数</source>
        <translation>中位數</translation>
    </message>
    <message id="千万">
        <source>千万</source>
        <translation>千萬</translation>
    </message>
    <message id="历史">
        <source>历史</source>
        <translation>歷史</translation>
    </message>
    <message id="好/淡比例">
        <source>好/淡比例</source>
        <translation>好/淡比例</translation>
    </message>
    <message id="好仓">
        <source>好仓</source>
        <translation>好倉</translation>
    </message>
    <message id="好仓成交额">
        <source>好仓成交额</source>
        <translation>好倉成交額</translation>
    </message>
    <message id="平均">
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message id="比例">
        <source>比例</source>
        <translation>比例</translation>
    </message>
    <message id="沽">
        <source>沽</source>
        <translation>沽</translation>
    </message>
    <message id="注:好仓=认购证+牛证,淡仓=认沽证+熊证。">
        <source>注:好仓=认购证+牛证,淡仓=认沽证+熊证。</source>
        <translation>註:好倉=認購證+牛證,淡倉=認沽證+熊證。</translation>
    </message>
    <message id="注:显示过去五日成交最活跃的窝轮相关资产,占当日窝轮成交额之百分比。">
        <source>注:显示过去五日成交最活跃的窝轮相关资产,占当日窝轮成交额之百分比。</source>
        <translation>註:顯示過去五日成交最活躍的窩輪相關資產,佔當日窩輪成交額之百分比。</translation>
    </message>
    <message id="淡仓">
        <source>淡仓</source>
        <translation>淡倉</translation>
    </message>
    <message id="淡仓成交额">
        <source>淡仓成交额</source>
        <translation>淡倉成交額</translation>
    </message>
    <message id="熊">
        <source>熊</source>
        <translation>熊</translation>
    </message>
    <message id="熊证成交额">
        <source>熊证成交额</source>
        <translation>熊證成交額</translation>
    </message>
    <message id="牛">
        <source>牛</source>
        <translation>牛</translation>
    </message>
    <message id="牛/熊比例">
        <source>牛/熊比例</source>
        <translation>牛/熊比例</translation>
    </message>
    <message id="牛熊证">
        <source>牛熊证</source>
        <translation>牛熊證</translation>
    </message>
    <message id="牛熊证成交">
        <source>牛熊证成交</source>
        <translation>牛熊證成交</translation>
    </message>
    <message id="牛熊证成交额">
        <source>牛熊证成交额</source>
        <translation>牛熊證成交額</translation>
    </message>
    <message id="牛证成交额">
        <source>牛证成交额</source>
        <translation>牛證成交額</translation>
    </message>
    <message id="相关资产">
        <source>相关资产</source>
        <translation>相關資產</translation>
    </message>
    <message id="窝轮成交">
        <source>窝轮成交</source>
        <translation>窩輪成交</translation>
    </message>
    <message id="窝轮成交额">
        <source>窝轮成交额</source>
        <translation>窩輪成交額</translation>
    </message>
    <message id="统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额">
        <source>统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额</source>
        <translation>統計過去某一時間段內收市時的輪證佔大市成交比例(不包括當日),輪證佔大市成交=輪證總成交額/大市總成交額</translation>
    </message>
    <message id="股票成交">
        <source>股票成交</source>
        <translation>股票成交</translation>
    </message>
    <message id="股票成交额">
        <source>股票成交额</source>
        <translation>股票成交額</translation>
    </message>
    <message id="认沽成交额">
        <source>认沽成交额</source>
        <translation>認沽成交額</translation>
    </message>
    <message id="认股证">
        <source>认股证</source>
        <translation>認股證</translation>
    </message>
    <message id="认购成交额">
        <source>认购成交额</source>
        <translation>認購成交額</translation>
    </message>
    <message id="购">
        <source>购</source>
        <translation>購</translation>
    </message>
    <message id="购/沽比例">
        <source>购/沽比例</source>
        <translation>購/沽比例</translation>
    </message>
    <message id="轮证占大市成交">
        <source>轮证占大市成交</source>
        <translation>輪證佔大市成交</translation>
    </message>
    <message id="轮证成交">
        <source>轮证成交</source>
        <translation>輪證成交</translation>
    </message>
    <message id="近12个月">
        <source>近12个月</source>
        <translation>近12個月</translation>
    </message>
    <message id="近1个月">
        <source>近1个月</source>
        <translation>近1個月</translation>
    </message>
    <message id="近3个月">
        <source>近3个月</source>
        <translation>近3個月</translation>
    </message>
    <message id="近6个月">
        <source>近6个月</source>
        <translation>近6個月</translation>
    </message>
    <message id="成交额(亿)">
        <source>成交额(亿)</source>
        <translation>成交額(億)</translation>
    </message>
    <message id="窝轮">
        <source>窝轮</source>
        <translation>窩輪</translation>
    </message>
    <message id="近一个月大市成交">
        <source>近一个月大市成交</source>
        <translation>近一個月大市成交</translation>
    </message>
    <message id="近一个月轮证占大市成交">
        <source>近一个月轮证占大市成交</source>
        <translation>近一個月輪證佔大市成交</translation>
    </message>
</context>
</TS>
