<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出；&#10;&#10;2.散户/主力的划分：&#10;散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;3.特大单/大单/中单/小单划分：&#10;特大单——大于30倍前一个月的平均每笔成交量；&#10;大单——大于10倍前一个月的平均每笔成交量小于等于30倍前一个月的平均每笔成交量；&#10;中单——大于前一个月的平均每笔成交量小于等于10倍前一个月的平均每笔成交量；&#10;小单——小于等于前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;说明：当流入盘占比较多，上涨的概率较大。&#10;免责声明：此数据仅供参考，不构成任何投资建议。">
        <source>1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出；&#10;&#10;2.散户/主力的划分：&#10;散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;3.特大单/大单/中单/小单划分：&#10;特大单——大于30倍前一个月的平均每笔成交量；&#10;大单——大于10倍前一个月的平均每笔成交量小于等于30倍前一个月的平均每笔成交量；&#10;中单——大于前一个月的平均每笔成交量小于等于10倍前一个月的平均每笔成交量；&#10;小单——小于等于前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;说明：当流入盘占比较多，上涨的概率较大。&#10;免责声明：此数据仅供参考，不构成任何投资建议。</source>
        <translation>1.流入/流出的劃分：主動買入的單計為流入，主動賣出的單計為流出；&#10;&#10;2.散戶/主力的劃分：&#10;散戶——小於等於10倍前一個月（窩輪前三天）的平均每筆成交量；&#10;主力——大於10倍前一個月（窩輪前三天）的平均每筆成交量；&#10;&#10;3.特大單/大單/中單/小單劃分：&#10;特大單——大於30倍前一個月的平均每筆成交量；&#10;大單——大於10倍前一個月的平均每筆成交量小於等於30倍前一個月的平均每筆成交量；&#10;中單——大於前一個月的平均每筆成交量小於等於10倍前一個月的平均每筆成交量；&#10;小單——小於等於前一個月（窩輪前三天）的平均每筆成交量；&#10;&#10;說明：當流入盤佔比較多，上漲的概率較大。&#10;免責聲明：此數據僅供參考，不構成任何投資建議。</translation>
    </message>
    <message id="中单">
        <source>中单</source>
        <translation>中單</translation>
    </message>
    <message id="主力">
        <source>主力</source>
        <translation>主力</translation>
    </message>
    <message id="主力流入">
        <source>主力流入</source>
        <translation>主力流入</translation>
    </message>
    <message id="主力流出">
        <source>主力流出</source>
        <translation>主力流出</translation>
    </message>
    <message id="净流入">
        <source>净流入</source>
        <translation>淨流入</translation>
    </message>
    <message id="大单">
        <source>大单</source>
        <translation>大單</translation>
    </message>
    <message id="小单">
        <source>小单</source>
        <translation>小單</translation>
    </message>
    <message id="收盘价">
        <source>收盘价</source>
        <translation>收盤價</translation>
    </message>
    <message id="散户">
        <source>散户</source>
        <translation>散戶</translation>
    </message>
    <message id="散户流入">
        <source>散户流入</source>
        <translation>散戶流入</translation>
    </message>
    <message id="散户流出">
        <source>散户流出</source>
        <translation>散戶流出</translation>
    </message>
    <message id="流入">
        <source>流入</source>
        <translation>流入</translation>
    </message>
    <message id="流出">
        <source>流出</source>
        <translation>流出</translation>
    </message>
    <message id="特大单">
        <source>特大单</source>
        <translation>特大單</translation>
    </message>
    <message id="资金分布">
        <source>资金分布</source>
        <translation>資金分佈</translation>
    </message>
    <message id="近10日">
        <source>近10日</source>
        <translation>近10日</translation>
    </message>
    <message id="近20日">
        <source>近20日</source>
        <translation>近20日</translation>
    </message>
    <message id="近5日">
        <source>近5日</source>
        <translation>近5日</translation>
    </message>
    <message id="近60日">
        <source>近60日</source>
        <translation>近60日</translation>
    </message>
    <message id="近60日资金净流入">
        <source>近60日资金净流入</source>
        <translation>近60日資金淨流入</translation>
    </message>
    <message id="资金走势">
        <source>资金走势</source>
        <translation>資金走勢</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="利润表">
        <source>利润表</source>
        <translation>利潤表</translation>
    </message>
    <message id="资产负债表">
        <source>资产负债表</source>
        <translation>資產負債表</translation>
    </message>
    <message id="现金流量表">
        <source>现金流量表</source>
        <translation>現金流量表</translation>
    </message>
    <message id="营业收入">
        <source>营业收入</source>
        <translation>營業收入</translation>
    </message>
    <message id="归属股东利润">
        <source>归属股东利润</source>
        <translation>歸屬股東利潤</translation>
    </message>
    <message id="总资产">
        <source>总资产</source>
        <translation>總資產</translation>
    </message>
    <message id="总负债">
        <source>总负债</source>
        <translation>總負債</translation>
    </message>
    <message id="经营净流量">
        <source>经营净流量</source>
        <translation>經營淨流量</translation>
    </message>
    <message id="投资净流量">
        <source>投资净流量</source>
        <translation>投資淨流量</translation>
    </message>
    <message id="筹资净流量">
        <source>筹资净流量</source>
        <translation>籌資淨流量</translation>
    </message>
    <message id="年报">
        <source>年报</source>
        <translation>年報</translation>
    </message>
    <message id="中报">
        <source>中报</source>
        <translation>中報</translation>
    </message>
    <message id="第一季度报">
        <source>第一季度报</source>
        <translation>第一季度報</translation>
    </message>
    <message id="第二季度报">
        <source>第二季度报</source>
        <translation>第二季度報</translation>
    </message>
    <message id="第三季度报">
        <source>第三季度报</source>
        <translation>第三季度報</translation>
    </message>
    <message id="第四季度报">
        <source>第四季度报</source>
        <translation>第四季度報</translation>
    </message>
    <message id="%@年%@">
        <source>%@年%@</source>
        <translation>%@年%@</translation>
    </message>
    <message id="近五年%@(单位:%@)">
        <source>近五年%@(单位:%@)</source>
        <translation>近五年%@(單位:%@)</translation>
    </message>
</context>
</TS>
