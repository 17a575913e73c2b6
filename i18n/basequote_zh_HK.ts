<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="每股收益ᵀᵀᴹ">
        <source>每股收益ᵀᵀᴹ</source>
        <translation>每股收益ᵀᵀᴹ</translation>
    </message>
    <message id="流通值">
        <source>流通值</source>
        <translation>流通值</translation>
    </message>
    <message id="流通股">
        <source>流通股</source>
        <translation>流通股</translation>
    </message>
    <message id="外盘">
        <source>外盘</source>
        <translation>外盤</translation>
    </message>
    <message id="52周最高">
        <source>52周最高</source>
        <translation>52周最高</translation>
    </message>
    <message id="每手">
        <source>每手</source>
        <translation>每手</translation>
    </message>
    <message id="股息率ᵀᵀᴹ">
        <source>股息率ᵀᵀᴹ</source>
        <translation>股息率ᵀᵀᴹ</translation>
    </message>
    <message id="均价">
        <source>均价</source>
        <translation>均價</translation>
    </message>
    <message id="内盘">
        <source>内盘</source>
        <translation>內盤</translation>
    </message>
    <message id="52周最低">
        <source>52周最低</source>
        <translation>52周最低</translation>
    </message>
    <message id="交易所">
        <source>交易所</source>
        <translation>交易所</translation>
    </message>
    <message id="交易首日">
        <source>交易首日</source>
        <translation>交易首日</translation>
    </message>
    <message id="历史最高">
        <source>历史最高</source>
        <translation>歷史最高</translation>
    </message>
    <message id="历史最低">
        <source>历史最低</source>
        <translation>歷史最低</translation>
    </message>
    <message id="行使价">
        <source>行使价</source>
        <translation>行使價</translation>
    </message>
    <message id="最后交易">
        <source>最后交易</source>
        <translation>最後交易</translation>
    </message>
    <message id="换股比率">
        <source>换股比率</source>
        <translation>換股比率</translation>
    </message>
    <message id="剩余价值">
        <source>剩余价值</source>
        <translation>剩餘價值</translation>
    </message>
    <message id="街货量">
        <source>街货量</source>
        <translation>街貨量</translation>
    </message>
    <message id="方向">
        <source>方向</source>
        <translation>方向</translation>
    </message>
    <message id="发行日">
        <source>发行日</source>
        <translation>發行日</translation>
    </message>
    <message id="涨停">
        <source>涨停</source>
        <translation>漲停</translation>
    </message>
    <message id="跌停">
        <source>跌停</source>
        <translation>跌停</translation>
    </message>
    <message id="高水">
        <source>高水</source>
        <translation>高水</translation>
    </message>
    <message id="低水">
        <source>低水</source>
        <translation>低水</translation>
    </message>
    <message id="距上限">
        <source>距上限</source>
        <translation>距上限</translation>
    </message>
    <message id="距下限">
        <source>距下限</source>
        <translation>距下限</translation>
    </message>
    <message id="潜在回报">
        <source>潜在回报</source>
        <translation>潛在回報</translation>
    </message>
    <message id="潜在亏损">
        <source>潜在亏损</source>
        <translation>潛在虧損</translation>
    </message>
    <message id="距到期日">
        <source>距到期日</source>
        <translation>距到期日</translation>
    </message>
    <message id="期权到期类型">
        <source>期权到期类型</source>
        <translation>期權到期類型</translation>
    </message>
    <message id="合约乘数">
        <source>合约乘数</source>
        <translation>合約乘數</translation>
    </message>
    <message id="期权合约规模">
        <source>期权合约规模</source>
        <translation>期權合約規模</translation>
    </message>
    <message id="昨结">
        <source>昨结</source>
        <translation>昨結</translation>
    </message>
    <message id="持仓量">
        <source>持仓量</source>
        <translation>持倉量</translation>
    </message>
    <message id="美式">
        <source>美式</source>
        <translation>美式</translation>
    </message>
    <message id="欧式">
        <source>欧式</source>
        <translation>歐式</translation>
    </message>
    <message id="行情数据">
        <source>行情数据</source>
        <translation>行情數據</translation>
    </message>
    <message id="夜盘">
        <source>夜盘</source>
        <translation>夜盤</translation>
    </message>
    <message id="盘前">
        <source>盘前</source>
        <translation>盤前</translation>
    </message>
    <message id="盘后">
        <source>盘后</source>
        <translation>盤後</translation>
    </message>
    <message id="美东时间">
        <source>美东时间</source>
        <translation>美東時間</translation>
    </message>
    <message id="当前期权交易通常会在到期日的前一个工作日 (通常是星期四) 下午 4:15 (美国东部时间) 停止。如果市场因假期休市，则时间将重新安排。">
        <source>当前期权交易通常会在到期日的前一个工作日 (通常是星期四) 下午 4:15 (美国东部时间) 停止。如果市场因假期休市，则时间将重新安排。</source>
        <translation>當前期權交易通常會在到期日的前一個工作日 (通常是星期四) 下午 4:15 (美國東部時間) 停止。如果市場因假期休市，則時間將重新安排。</translation>
    </message>
    <message id="当前期权到期时将提前15分钟收盘，即在美东时间下午4:00停止交易。如果市场因假期休市，则时间将重新安排。">
        <source>当前期权到期时将提前15分钟收盘，即在美东时间下午4:00停止交易。如果市场因假期休市，则时间将重新安排。</source>
        <translation>當前期權到期時將提前15分鐘收盤，即在美東時間下午4:00停止交易。如果市場因假期休市，則時間將重新安排。</translation>
    </message>
</context>
</TS>
