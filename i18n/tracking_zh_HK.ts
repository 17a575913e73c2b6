<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="%(数值必须≤1.2)">
        <source>%(数值必须≤1.2)</source>
        <translation>%(數值必須≤1.2)</translation>
    </message>
    <message id="%(数值必须≥0.8)">
        <source>%(数值必须≥0.8)</source>
        <translation>%(數值必須≥0.8)</translation>
    </message>
    <message id="%(数值必须≥1.5)">
        <source>%(数值必须≥1.5)</source>
        <translation>%(數值必須≥1.5)</translation>
    </message>
    <message id="%(数值必须≥2)">
        <source>%(数值必须≥2)</source>
        <translation>%(數值必須≥2)</translation>
    </message>
    <message id="%(数值必须≥20)">
        <source>%(数值必须≥20)</source>
        <translation>%(數值必須≥20)</translation>
    </message>
    <message id="(数值必须≥10)">
        <source>(数值必须≥10)</source>
        <translation>(數值必須≥10)</translation>
    </message>
    <message id="5分钟前当日的涨跌幅≤">
        <source>5分钟前当日的涨跌幅≤</source>
        <translation>5分鐘前當日的漲跌幅≤</translation>
    </message>
    <message id="5分钟前当日的涨跌幅≥">
        <source>5分钟前当日的涨跌幅≥</source>
        <translation>5分鐘前當日的漲跌幅≥</translation>
    </message>
    <message id="5分钟涨幅超">
        <source>5分钟涨幅超</source>
        <translation>5分鐘漲幅超</translation>
    </message>
    <message id="5分钟跌幅超">
        <source>5分钟跌幅超</source>
        <translation>5分鐘跌幅超</translation>
    </message>
    <message id="万股">
        <source>万股</source>
        <translation>萬股</translation>
    </message>
    <message id="上述条件触发之前的10分钟内振幅≤">
        <source>上述条件触发之前的10分钟内振幅≤</source>
        <translation>上述條件觸發之前的10分鐘內振幅≤</translation>
    </message>
    <message id="买一价高于">
        <source>买一价高于</source>
        <translation>買一價高於</translation>
    </message>
    <message id="买一量高于">
        <source>买一量高于</source>
        <translation>買一量高於</translation>
    </message>
    <message id="买入单笔成交量/近1月均笔成交量≥">
        <source>买入单笔成交量/近1月均笔成交量≥</source>
        <translation>買入單筆成交量/近1月均筆成交量≥</translation>
    </message>
    <message id="交易日">
        <source>交易日</source>
        <translation>交易日</translation>
    </message>
    <message id="仅提醒一次">
        <source>仅提醒一次</source>
        <translation>僅提醒一次</translation>
    </message>
    <message id="价格上涨到">
        <source>价格上涨到</source>
        <translation>價格上漲到</translation>
    </message>
    <message id="价格下跌到">
        <source>价格下跌到</source>
        <translation>價格下跌到</translation>
    </message>
    <message id="价格异动">
        <source>价格异动</source>
        <translation>價格異動</translation>
    </message>
    <message id="低位反弹">
        <source>低位反弹</source>
        <translation>低位反彈</translation>
    </message>
    <message id="倍(数值必须≥3)">
        <source>倍(数值必须≥3)</source>
        <translation>倍(數值必須≥3)</translation>
    </message>
    <message id="倍(数值必须≥6)">
        <source>倍(数值必须≥6)</source>
        <translation>倍(數值必須≥6)</translation>
    </message>
    <message id="公告提醒">
        <source>公告提醒</source>
        <translation>公告提醒</translation>
    </message>
    <message id="加速下跌">
        <source>加速下跌</source>
        <translation>加速下跌</translation>
    </message>
    <message id="加速拉升">
        <source>加速拉升</source>
        <translation>加速拉升</translation>
    </message>
    <message id="区间放量(平)">
        <source>区间放量(平)</source>
        <translation>區間放量(平)</translation>
    </message>
    <message id="区间放量(涨)">
        <source>区间放量(涨)</source>
        <translation>區間放量(漲)</translation>
    </message>
    <message id="区间放量(跌)">
        <source>区间放量(跌)</source>
        <translation>區間放量(跌)</translation>
    </message>
    <message id="千股">
        <source>千股</source>
        <translation>千股</translation>
    </message>
    <message id="单笔冲涨">
        <source>单笔冲涨</source>
        <translation>單筆衝漲</translation>
    </message>
    <message id="单笔冲跌">
        <source>单笔冲跌</source>
        <translation>單筆衝跌</translation>
    </message>
    <message id="卖一价低于">
        <source>卖一价低于</source>
        <translation>賣一價低於</translation>
    </message>
    <message id="卖一量高于">
        <source>卖一量高于</source>
        <translation>賣一量高於</translation>
    </message>
    <message id="卖出单笔成交量/近1月均笔成交量≥">
        <source>卖出单笔成交量/近1月均笔成交量≥</source>
        <translation>賣出單筆成交量/近1月均筆成交量≥</translation>
    </message>
    <message id="大笔买入">
        <source>大笔买入</source>
        <translation>大筆買入</translation>
    </message>
    <message id="大笔卖出">
        <source>大笔卖出</source>
        <translation>大筆賣出</translation>
    </message>
    <message id="封涨停盘(沪深)">
        <source>封涨停盘(沪深)</source>
        <translation>封漲停盤(滬深)</translation>
    </message>
    <message id="封跌停盘(沪深)">
        <source>封跌停盘(沪深)</source>
        <translation>封跌停盤(滬深)</translation>
    </message>
    <message id="平台跳水">
        <source>平台跳水</source>
        <translation>平台跳水</translation>
    </message>
    <message id="异动数据">
        <source>异动数据</source>
        <translation>異動數據</translation>
    </message>
    <message id="异动类型">
        <source>异动类型</source>
        <translation>異動類型</translation>
    </message>
    <message id="当前价格%@3分钟前价格">
        <source>当前价格%@3分钟前价格</source>
        <translation>當前價格%@3分鐘前價格</translation>
    </message>
    <message id="成交量异动">
        <source>成交量异动</source>
        <translation>成交量異動</translation>
    </message>
    <message id="打开涨停盘(沪深)">
        <source>打开涨停盘(沪深)</source>
        <translation>打開漲停盤(滬深)</translation>
    </message>
    <message id="打开跌停盘(沪深)">
        <source>打开跌停盘(沪深)</source>
        <translation>打開跌停盤(滬深)</translation>
    </message>
    <message id="持续提醒">
        <source>持续提醒</source>
        <translation>持續提醒</translation>
    </message>
    <message id="换手率超">
        <source>换手率超</source>
        <translation>換手率超</translation>
    </message>
    <message id="撑杆跳高">
        <source>撑杆跳高</source>
        <translation>撐桿跳高</translation>
    </message>
    <message id="收盘前5分钟的成交量≥全天成交量的">
        <source>收盘前5分钟的成交量≥全天成交量的</source>
        <translation>收盤前5分鐘的成交量≥全天成交量的</translation>
    </message>
    <message id="日成交量超">
        <source>日成交量超</source>
        <translation>日成交量超</translation>
    </message>
    <message id="日成交额超">
        <source>日成交额超</source>
        <translation>日成交額超</translation>
    </message>
    <message id="日涨幅超">
        <source>日涨幅超</source>
        <translation>日漲幅超</translation>
    </message>
    <message id="日跌幅超">
        <source>日跌幅超</source>
        <translation>日跌幅超</translation>
    </message>
    <message id="最新3分钟内平均均值≥日均分钟成交量的">
        <source>最新3分钟内平均均值≥日均分钟成交量的</source>
        <translation>最新3分鐘內平均均值≥日均分鐘成交量的</translation>
    </message>
    <message id="最新逐笔比上一逐笔%@昨收价的">
        <source>最新逐笔比上一逐笔%@昨收价的</source>
        <translation>最新逐筆比上一逐筆%@昨收價的</translation>
    </message>
    <message id="最近1分钟内的涨跌幅≤">
        <source>最近1分钟内的涨跌幅≤</source>
        <translation>最近1分鐘內的漲跌幅≤</translation>
    </message>
    <message id="最近1分钟内的涨跌幅≥">
        <source>最近1分钟内的涨跌幅≥</source>
        <translation>最近1分鐘內的漲跌幅≥</translation>
    </message>
    <message id="最近1分钟涨跌幅≤">
        <source>最近1分钟涨跌幅≤</source>
        <translation>最近1分鐘漲跌幅≤</translation>
    </message>
    <message id="最近1分钟涨跌幅≥">
        <source>最近1分钟涨跌幅≥</source>
        <translation>最近1分鐘漲跌幅≥</translation>
    </message>
    <message id="最近3分钟连续每分钟均值≥日均分钟成交量的">
        <source>最近3分钟连续每分钟均值≥日均分钟成交量的</source>
        <translation>最近3分鐘連續每分鐘均值≥日均分鐘成交量的</translation>
    </message>
    <message id="最近5分钟内任意时间的涨跌幅上涨≥">
        <source>最近5分钟内任意时间的涨跌幅上涨≥</source>
        <translation>最近5分鐘內任意時間的漲跌幅上漲≥</translation>
    </message>
    <message id="最近5分钟内任意时间的涨跌幅下跌≥">
        <source>最近5分钟内任意时间的涨跌幅下跌≥</source>
        <translation>最近5分鐘內任意時間的漲跌幅下跌≥</translation>
    </message>
    <message id="最近5分钟内的涨跌幅≤">
        <source>最近5分钟内的涨跌幅≤</source>
        <translation>最近5分鐘內的漲跌幅≤</translation>
    </message>
    <message id="最近5分钟内的涨跌幅≥">
        <source>最近5分钟内的涨跌幅≥</source>
        <translation>最近5分鐘內的漲跌幅≥</translation>
    </message>
    <message id="最近5分钟涨跌幅≤">
        <source>最近5分钟涨跌幅≤</source>
        <translation>最近5分鐘漲跌幅≤</translation>
    </message>
    <message id="最近5分钟涨跌幅≥">
        <source>最近5分钟涨跌幅≥</source>
        <translation>最近5分鐘漲跌幅≥</translation>
    </message>
    <message id="标的价格上涨超">
        <source>标的价格上涨超</source>
        <translation>標的價格上漲超</translation>
    </message>
    <message id="标的价格下跌超">
        <source>标的价格下跌超</source>
        <translation>標的價格下跌超</translation>
    </message>
    <message id="每日提醒一次">
        <source>每日提醒一次</source>
        <translation>每日提醒一次</translation>
    </message>
    <message id="点">
        <source>点</source>
        <translation>點</translation>
    </message>
    <message id="离到期日还有">
        <source>离到期日还有</source>
        <translation>離到期日還有</translation>
    </message>
    <message id="跑马涨">
        <source>跑马涨</source>
        <translation>跑馬漲</translation>
    </message>
    <message id="隐含波动率大于">
        <source>隐含波动率大于</source>
        <translation>隱含波動率大於</translation>
    </message>
    <message id="隐含波动率小于">
        <source>隐含波动率小于</source>
        <translation>隱含波動率小於</translation>
    </message>
    <message id="高位回落">
        <source>高位回落</source>
        <translation>高位回落</translation>
    </message>
    <message id="全市场">
        <source>全市场</source>
        <translation>全市場</translation>
    </message>
    <message id="代码/简拼">
        <source>代码/简拼</source>
        <translation>代碼/簡拼</translation>
    </message>
    <message id="搜索行业、概念、指数，显示其成分股的异动情况，搜索股票，显示当前股票的异动情况。">
        <source>搜索行业、概念、指数，显示其成分股的异动情况，搜索股票，显示当前股票的异动情况。</source>
        <translation>搜索行業、概念、指數，顯示其成分股的異動情況，搜索股票，顯示當前股票的異動情況。</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message id="空值">
        <source>空值</source>
        <translation>空值</translation>
    </message>
    <message id="%1小于最小值%2，已改为%2">
        <source>%1小于最小值%2，已改为%2</source>
        <translation>%1小於最小值%2，已改為%2</translation>
    </message>
    <message id="%1大于最大值%2，已改为%2">
        <source>%1大于最大值%2，已改为%2</source>
        <translation>%1大於最大值%2，已改為%2</translation>
    </message>
    <message id="暂无数值设置">
        <source>暂无数值设置</source>
        <translation>暫無數值設置</translation>
    </message>
    <message id="智能盯盘设置">
        <source>智能盯盘设置</source>
        <translation>智能盯盤設置</translation>
    </message>
    <message id="该功能需要在美股实时行情下使用">
        <source>该功能需要在美股实时行情下使用</source>
        <translation>該功能需要在美股實時行情下使用</translation>
    </message>
</context>
</TS>
