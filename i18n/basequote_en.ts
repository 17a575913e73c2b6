<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="每股收益ᵀᵀᴹ">
        <source>每股收益ᵀᵀᴹ</source>
        <translation>EPS ᵀᵀᴹ</translation>
    </message>
    <message id="流通值">
        <source>流通值</source>
        <translation>Float Cap</translation>
    </message>
    <message id="流通股">
        <source>流通股</source>
        <translation>Float Shs</translation>
    </message>
    <message id="外盘">
        <source>外盘</source>
        <translation>Outer Vol</translation>
    </message>
    <message id="52周最高">
        <source>52周最高</source>
        <translation>52W High</translation>
    </message>
    <message id="每手">
        <source>每手</source>
        <translation>Lot Size</translation>
    </message>
    <message id="股息率ᵀᵀᴹ">
        <source>股息率ᵀᵀᴹ</source>
        <translation>Div Yield ᵀᵀᴹ</translation>
    </message>
    <message id="内盘">
        <source>内盘</source>
        <translation>Inner Vol</translation>
    </message>
    <message id="52周最低">
        <source>52周最低</source>
        <translation>52W Low</translation>
    </message>
    <message id="交易所">
        <source>交易所</source>
        <translation>Exchange</translation>
    </message>
    <message id="交易首日">
        <source>交易首日</source>
        <translation>First Trading Day</translation>
    </message>
    <message id="历史最高">
        <source>历史最高</source>
        <translation>All-time High</translation>
    </message>
    <message id="历史最低">
        <source>历史最低</source>
        <translation>All-time Low</translation>
    </message>
    <message id="行使价">
        <source>行使价</source>
        <translation>Exercise Price</translation>
    </message>
    <message id="最后交易">
        <source>最后交易</source>
        <translation>Last Trade</translation>
    </message>
    <message id="换股比率">
        <source>换股比率</source>
        <translation>Conversion Ratio</translation>
    </message>
    <message id="剩余价值">
        <source>剩余价值</source>
        <translation>Residual Value</translation>
    </message>
    <message id="街货量">
        <source>街货量</source>
        <translation>Outstanding Qty</translation>
    </message>
    <message id="方向">
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message id="发行日">
        <source>发行日</source>
        <translation>Issue Date</translation>
    </message>
    <message id="涨停">
        <source>涨停</source>
        <translation>Limit Up</translation>
    </message>
    <message id="跌停">
        <source>跌停</source>
        <translation>Limit Down</translation>
    </message>
    <message id="高水">
        <source>高水</source>
        <translation>Premium</translation>
    </message>
    <message id="低水">
        <source>低水</source>
        <translation>Discount</translation>
    </message>
    <message id="距上限">
        <source>距上限</source>
        <translation>To Upper Strike</translation>
    </message>
    <message id="距下限">
        <source>距下限</source>
        <translation>To Lower Strike</translation>
    </message>
    <message id="潜在回报">
        <source>潜在回报</source>
        <translation>Potential Return</translation>
    </message>
    <message id="潜在亏损">
        <source>潜在亏损</source>
        <translation>Potential Loss</translation>
    </message>
    <message id="距到期日">
        <source>距到期日</source>
        <translation>Time to Expiry</translation>
    </message>
    <message id="期权到期类型">
        <source>期权到期类型</source>
        <translation>Exercise Style</translation>
    </message>
    <message id="合约乘数">
        <source>合约乘数</source>
        <translation>Multiplier</translation>
    </message>
    <message id="期权合约规模">
        <source>期权合约规模</source>
        <translation>Contract Size</translation>
    </message>
    <message id="昨结">
        <source>昨结</source>
        <translation>Prev Settle</translation>
    </message>
    <message id="持仓量">
        <source>持仓量</source>
        <translation>Open Int.</translation>
    </message>
    <message id="美式">
        <source>美式</source>
        <translation>American</translation>
    </message>
    <message id="欧式">
        <source>欧式</source>
        <translation>European</translation>
    </message>
    <message id="行情数据">
        <source>行情数据</source>
        <translation>Quote Data</translation>
    </message>
    <message id="夜盘">
        <source>夜盘</source>
        <translation>Overnight</translation>
    </message>
    <message id="盘前">
        <source>盘前</source>
        <translation>Pre-market</translation>
    </message>
    <message id="盘后">
        <source>盘后</source>
        <translation>After-hours</translation>
    </message>
    <message id="美东时间">
        <source>美东时间</source>
        <translation>ET</translation>
    </message>
    <message id="当前期权交易通常会在到期日的前一个工作日 (通常是星期四) 下午 4:15 (美国东部时间) 停止。如果市场因假期休市，则时间将重新安排。">
        <source>当前期权交易通常会在到期日的前一个工作日 (通常是星期四) 下午 4:15 (美国东部时间) 停止。如果市场因假期休市，则时间将重新安排。</source>
        <translation>Trading in this option usually stops at 4:15 p.m. (US Eastern Time) on the business day before expiry (usually a Thursday). If the market closes for a holiday, the time is rescheduled.</translation>
    </message>
    <message id="当前期权到期时将提前15分钟收盘，即在美东时间下午4:00停止交易。如果市场因假期休市，则时间将重新安排。">
        <source>当前期权到期时将提前15分钟收盘，即在美东时间下午4:00停止交易。如果市场因假期休市，则时间将重新安排。</source>
        <translation>On expiry this option closes 15 minutes early: trading stops at 4:00 p.m. US Eastern Time. If the market closes for a holiday, the time is rescheduled.</translation>
    </message>
</context>
</TS>
