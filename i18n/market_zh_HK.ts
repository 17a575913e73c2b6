<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="序号">
        <source>序号</source>
        <translation>序號</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>代碼</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message id="备注">
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>最新價</translation>
    </message>
    <message id="涨跌额">
        <source>涨跌额</source>
        <translation>漲跌額</translation>
    </message>
    <message id="涨跌幅">
        <source>涨跌幅</source>
        <translation>漲跌幅</translation>
    </message>
    <message id="中间价">
        <source>中间价</source>
        <translation>中間價</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>買一價</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>賣一價</translation>
    </message>
    <message id="买一量">
        <source>买一量</source>
        <translation>買一量</translation>
    </message>
    <message id="卖一量">
        <source>卖一量</source>
        <translation>賣一量</translation>
    </message>
    <message id="成交量">
        <source>成交量</source>
        <translation>成交量</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>成交額</translation>
    </message>
    <message id="今开">
        <source>今开</source>
        <translation>今開</translation>
    </message>
    <message id="最高">
        <source>最高</source>
        <translation>最高</translation>
    </message>
    <message id="最低">
        <source>最低</source>
        <translation>最低</translation>
    </message>
    <message id="昨收">
        <source>昨收</source>
        <translation>昨收</translation>
    </message>
    <message id="振幅">
        <source>振幅</source>
        <translation>振幅</translation>
    </message>
    <message id="涨速">
        <source>涨速</source>
        <translation>漲速</translation>
    </message>
    <message id="量比">
        <source>量比</source>
        <translation>量比</translation>
    </message>
    <message id="委比">
        <source>委比</source>
        <translation>委比</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>換手率</translation>
    </message>
    <message id="3日平均换手率">
        <source>3日平均换手率</source>
        <translation>3日平均換手率</translation>
    </message>
    <message id="总股本">
        <source>总股本</source>
        <translation>總股本</translation>
    </message>
    <message id="流通市值">
        <source>流通市值</source>
        <translation>流通市值</translation>
    </message>
    <message id="总市值">
        <source>总市值</source>
        <translation>總市值</translation>
    </message>
    <message id="静态市盈率">
        <source>静态市盈率</source>
        <translation>靜態市盈率</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>市盈率ᵀᵀᴹ</translation>
    </message>
    <message id="PEG">
        <source>PEG</source>
        <translation>PEG</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>市淨率MRQ</translation>
    </message>
    <message id="股息率">
        <source>股息率</source>
        <translation>股息率</translation>
    </message>
    <message id="流动比率">
        <source>流动比率</source>
        <translation>流動比率</translation>
    </message>
    <message id="速动比率">
        <source>速动比率</source>
        <translation>速動比率</translation>
    </message>
    <message id="每股收益">
        <source>每股收益</source>
        <translation>每股收益</translation>
    </message>
    <message id="每股现金流">
        <source>每股现金流</source>
        <translation>每股現金流</translation>
    </message>
    <message id="资产负债率">
        <source>资产负债率</source>
        <translation>資產負債率</translation>
    </message>
    <message id="主营毛利率">
        <source>主营毛利率</source>
        <translation>主營毛利率</translation>
    </message>
    <message id="销售净利率">
        <source>销售净利率</source>
        <translation>銷售淨利率</translation>
    </message>
    <message id="营收增长率">
        <source>营收增长率</source>
        <translation>營收增長率</translation>
    </message>
    <message id="净利润增长率">
        <source>净利润增长率</source>
        <translation>淨利潤增長率</translation>
    </message>
    <message id="净资产收益率">
        <source>净资产收益率</source>
        <translation>淨資產收益率</translation>
    </message>
    <message id="总资产收益率">
        <source>总资产收益率</source>
        <translation>總資產收益率</translation>
    </message>
    <message id="1周涨幅">
        <source>1周涨幅</source>
        <translation>1周漲幅</translation>
    </message>
    <message id="1月涨幅">
        <source>1月涨幅</source>
        <translation>1月漲幅</translation>
    </message>
    <message id="3月涨幅">
        <source>3月涨幅</source>
        <translation>3月漲幅</translation>
    </message>
    <message id="6月涨幅">
        <source>6月涨幅</source>
        <translation>6月漲幅</translation>
    </message>
    <message id="1年涨幅">
        <source>1年涨幅</source>
        <translation>1年漲幅</translation>
    </message>
    <message id="今年涨幅">
        <source>今年涨幅</source>
        <translation>今年漲幅</translation>
    </message>
    <message id="Beta值">
        <source>Beta值</source>
        <translation>Beta值</translation>
    </message>
    <message id="连涨天数">
        <source>连涨天数</source>
        <translation>連漲天數</translation>
    </message>
    <message id="连跌天数">
        <source>连跌天数</source>
        <translation>連跌天數</translation>
    </message>
    <message id="行业">
        <source>行业</source>
        <translation>行業</translation>
    </message>
    <message id="上市日期">
        <source>上市日期</source>
        <translation>上市日期</translation>
    </message>
    <message id="盘前最新价">
        <source>盘前最新价</source>
        <translation>盤前最新價</translation>
    </message>
    <message id="盘前涨跌幅">
        <source>盘前涨跌幅</source>
        <translation>盤前漲跌幅</translation>
    </message>
    <message id="盘前涨跌额">
        <source>盘前涨跌额</source>
        <translation>盤前漲跌額</translation>
    </message>
    <message id="盘后最新价">
        <source>盘后最新价</source>
        <translation>盤後最新價</translation>
    </message>
    <message id="盘后涨跌幅">
        <source>盘后涨跌幅</source>
        <translation>盤後漲跌幅</translation>
    </message>
    <message id="盘后涨跌额">
        <source>盘后涨跌额</source>
        <translation>盤後漲跌額</translation>
    </message>
    <message id="融资保证金率">
        <source>融资保证金率</source>
        <translation>融資保證金率</translation>
    </message>
    <message id="融券保证金率">
        <source>融券保证金率</source>
        <translation>融券保證金率</translation>
    </message>
    <message id="融券参考利率">
        <source>融券参考利率</source>
        <translation>融券參考利率</translation>
    </message>
    <message id="日增仓">
        <source>日增仓</source>
        <translation>日增倉</translation>
    </message>
    <message id="昨结价">
        <source>昨结价</source>
        <translation>昨結價</translation>
    </message>
    <message id="派息比率">
        <source>派息比率</source>
        <translation>派息比率</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="高/低水">
        <source>高/低水</source>
        <translation>高/低水</translation>
    </message>
    <message id="H代码">
        <source>H代码</source>
        <translation>H代碼</translation>
    </message>
    <message id="H名称">
        <source>H名称</source>
        <translation>H名稱</translation>
    </message>
    <message id="溢价率H/A%">
        <source>溢价率H/A%</source>
        <translation>溢價率H/A%</translation>
    </message>
    <message id="H最新价">
        <source>H最新价</source>
        <translation>H最新價</translation>
    </message>
    <message id="H涨跌幅%">
        <source>H涨跌幅%</source>
        <translation>H漲跌幅%</translation>
    </message>
    <message id="H涨跌额">
        <source>H涨跌额</source>
        <translation>H漲跌額</translation>
    </message>
    <message id="H换手率%">
        <source>H换手率%</source>
        <translation>H換手率%</translation>
    </message>
    <message id="A代码">
        <source>A代码</source>
        <translation>A代碼</translation>
    </message>
    <message id="A名称">
        <source>A名称</source>
        <translation>A名稱</translation>
    </message>
    <message id="A最新价">
        <source>A最新价</source>
        <translation>A最新價</translation>
    </message>
    <message id="A涨跌幅">
        <source>A涨跌幅</source>
        <translation>A漲跌幅</translation>
    </message>
    <message id="A涨跌额">
        <source>A涨跌额</source>
        <translation>A漲跌額</translation>
    </message>
    <message id="A换手率%">
        <source>A换手率%</source>
        <translation>A換手率%</translation>
    </message>
    <message id="较港股升跌%">
        <source>较港股升跌%</source>
        <translation>較港股升跌%</translation>
    </message>
    <message id="较港股升跌">
        <source>较港股升跌</source>
        <translation>較港股升跌</translation>
    </message>
    <message id="H换手率">
        <source>H换手率</source>
        <translation>H換手率</translation>
    </message>
    <message id="H总市值">
        <source>H总市值</source>
        <translation>H總市值</translation>
    </message>
    <message id="ADR代码">
        <source>ADR代码</source>
        <translation>ADR代碼</translation>
    </message>
    <message id="ADR涨跌额">
        <source>ADR涨跌额</source>
        <translation>ADR漲跌額</translation>
    </message>
    <message id="状态">
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message id="溢价">
        <source>溢价</source>
        <translation>溢價</translation>
    </message>
    <message id="有效杠杆">
        <source>有效杠杆</source>
        <translation>有效槓桿</translation>
    </message>
    <message id="引伸波幅">
        <source>引伸波幅</source>
        <translation>引伸波幅</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>類型</translation>
    </message>
    <message id="上限价">
        <source>上限价</source>
        <translation>上限價</translation>
    </message>
    <message id="下限价">
        <source>下限价</source>
        <translation>下限價</translation>
    </message>
    <message id="距上限价">
        <source>距上限价</source>
        <translation>距上限價</translation>
    </message>
    <message id="距下限价">
        <source>距下限价</source>
        <translation>距下限價</translation>
    </message>
    <message id="打和点">
        <source>打和点</source>
        <translation>打和點</translation>
    </message>
    <message id="杠杆比率">
        <source>杠杆比率</source>
        <translation>槓桿比率</translation>
    </message>
    <message id="价内价外">
        <source>价内价外</source>
        <translation>價內價外</translation>
    </message>
    <message id="收回价">
        <source>收回价</source>
        <translation>收回價</translation>
    </message>
    <message id="距收回价">
        <source>距收回价</source>
        <translation>距收回價</translation>
    </message>
    <message id="换股价">
        <source>换股价</source>
        <translation>換股價</translation>
    </message>
    <message id="换股比率%">
        <source>换股比率%</source>
        <translation>換股比率%</translation>
    </message>
    <message id="街货占比">
        <source>街货占比</source>
        <translation>街貨佔比</translation>
    </message>
    <message id="发行人">
        <source>发行人</source>
        <translation>發行人</translation>
    </message>
    <message id="ADR最新价">
        <source>ADR最新价</source>
        <translation>ADR最新價</translation>
    </message>
    <message id="ADR涨跌幅%">
        <source>ADR涨跌幅%</source>
        <translation>ADR漲跌幅%</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>行權價</translation>
    </message>
    <message id="实际杠杆">
        <source>实际杠杆</source>
        <translation>實際槓桿</translation>
    </message>
    <message id="未平仓数">
        <source>未平仓数</source>
        <translation>未平倉數</translation>
    </message>
    <message id="隐含波动">
        <source>隐含波动</source>
        <translation>隱含波動</translation>
    </message>
    <message id="Delta">
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message id="Gamma">
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message id="Vega">
        <source>Vega</source>
        <translation>Vega</translation>
    </message>
    <message id="Theta">
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message id="Rho">
        <source>Rho</source>
        <translation>Rho</translation>
    </message>
    <message id="内在价值">
        <source>内在价值</source>
        <translation>內在價值</translation>
    </message>
    <message id="时间价值">
        <source>时间价值</source>
        <translation>時間價值</translation>
    </message>
    <message id="夜盘最新价">
        <source>夜盘最新价</source>
        <translation>夜盤最新價</translation>
    </message>
    <message id="夜盘涨跌额">
        <source>夜盘涨跌额</source>
        <translation>夜盤漲跌額</translation>
    </message>
    <message id="夜盘涨跌幅">
        <source>夜盘涨跌幅</source>
        <translation>夜盤漲跌幅</translation>
    </message>
    <message id="夜盘买一价">
        <source>夜盘买一价</source>
        <translation>夜盤買一價</translation>
    </message>
    <message id="夜盘卖一价">
        <source>夜盘卖一价</source>
        <translation>夜盤賣一價</translation>
    </message>
    <message id="夜盘买一量">
        <source>夜盘买一量</source>
        <translation>夜盤買一量</translation>
    </message>
    <message id="夜盘卖一量">
        <source>夜盘卖一量</source>
        <translation>夜盤賣一量</translation>
    </message>
    <message id="夜盘成交量">
        <source>夜盘成交量</source>
        <translation>夜盤成交量</translation>
    </message>
    <message id="夜盘成交额">
        <source>夜盘成交额</source>
        <translation>夜盤成交額</translation>
    </message>
    <message id="暗盘涨跌幅">
        <source>暗盘涨跌幅</source>
        <translation>暗盤漲跌幅</translation>
    </message>
    <message id="暗盘最高涨幅">
        <source>暗盘最高涨幅</source>
        <translation>暗盤最高漲幅</translation>
    </message>
    <message id="首日涨跌幅">
        <source>首日涨跌幅</source>
        <translation>首日漲跌幅</translation>
    </message>
    <message id="首日开盘涨跌幅">
        <source>首日开盘涨跌幅</source>
        <translation>首日開盤漲跌幅</translation>
    </message>
    <message id="入场费">
        <source>入场费</source>
        <translation>入場費</translation>
    </message>
    <message id="一手打新收益">
        <source>一手打新收益</source>
        <translation>一手打新收益</translation>
    </message>
    <message id="一手中签率">
        <source>一手中签率</source>
        <translation>一手中籤率</translation>
    </message>
    <message id="认购倍数">
        <source>认购倍数</source>
        <translation>認購倍數</translation>
    </message>
    <message id="最终发行价">
        <source>最终发行价</source>
        <translation>最終發行價</translation>
    </message>
    <message id="定价范围">
        <source>定价范围</source>
        <translation>定價範圍</translation>
    </message>
    <message id="基石认购比例">
        <source>基石认购比例</source>
        <translation>基石認購比例</translation>
    </message>
    <message id="集资额">
        <source>集资额</source>
        <translation>集資額</translation>
    </message>
    <message id="上市板块">
        <source>上市板块</source>
        <translation>上市板塊</translation>
    </message>
    <message id="行业板块">
        <source>行业板块</source>
        <translation>行業板塊</translation>
    </message>
    <message id="保荐人">
        <source>保荐人</source>
        <translation>保薦人</translation>
    </message>
    <message id="股价新高">
        <source>股价新高</source>
        <translation>股價新高</translation>
    </message>
    <message id="主力净流入">
        <source>主力净流入</source>
        <translation>主力淨流入</translation>
    </message>
    <message id="资金净流入">
        <source>资金净流入</source>
        <translation>資金淨流入</translation>
    </message>
    <message id="资产规模">
        <source>资产规模</source>
        <translation>資產規模</translation>
    </message>
    <message id="费率">
        <source>费率</source>
        <translation>費率</translation>
    </message>
    <message id="近1个月收益%">
        <source>近1个月收益%</source>
        <translation>近1個月收益%</translation>
    </message>
    <message id="近3个月收益%">
        <source>近3个月收益%</source>
        <translation>近3個月收益%</translation>
    </message>
    <message id="年初至今收益%">
        <source>年初至今收益%</source>
        <translation>年初至今收益%</translation>
    </message>
    <message id="成立日期">
        <source>成立日期</source>
        <translation>成立日期</translation>
    </message>
    <message id="亏损">
        <source>亏损</source>
        <translation>虧損</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message id="去购买">
        <source>去购买</source>
        <translation>去購買</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>線上客服</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message id="如需获得全美行情，请咨询在线客服。">
        <source>如需获得全美行情，请咨询在线客服。</source>
        <translation>如需獲得全美行情，請諮詢在線客服。</translation>
    </message>
    <message id="仅可融资股票">
        <source>仅可融资股票</source>
        <translation>僅可融資股票</translation>
    </message>
    <message id="仅可融券股票">
        <source>仅可融券股票</source>
        <translation>僅可融券股票</translation>
    </message>
    <message id="港期">
        <source>港期</source>
        <translation>港期</translation>
    </message>
    <message id="美期">
        <source>美期</source>
        <translation>美期</translation>
    </message>
    <message id="新加坡期货">
        <source>新加坡期货</source>
        <translation>新加坡期貨</translation>
    </message>
    <message id="收起右侧行情图">
        <source>收起右侧行情图</source>
        <translation>收起右側行情圖</translation>
    </message>
    <message id="展开右侧行情图">
        <source>展开右侧行情图</source>
        <translation>展開右側行情圖</translation>
    </message>
    <message id="热门">
        <source>热门</source>
        <translation>熱門</translation>
    </message>
    <message id="港股ADR">
        <source>港股ADR</source>
        <translation>港股ADR</translation>
    </message>
    <message id="AH股">
        <source>AH股</source>
        <translation>AH股</translation>
    </message>
</context>
</TS>
