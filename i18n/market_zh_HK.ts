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
    <message id="一般商品">
        <source>一般商品</source>
        <translation>一般商品</translation>
    </message>
    <message id="中东地区">
        <source>中东地区</source>
        <translation>中東地區</translation>
    </message>
    <message id="中国">
        <source>中国</source>
        <translation>中國</translation>
    </message>
    <message id="中盘股">
        <source>中盘股</source>
        <translation>中盤股</translation>
    </message>
    <message id="丹麦">
        <source>丹麦</source>
        <translation>丹麥</translation>
    </message>
    <message id="主题概念">
        <source>主题概念</source>
        <translation>主題概念</translation>
    </message>
    <message id="亚太地区">
        <source>亚太地区</source>
        <translation>亞太地區</translation>
    </message>
    <message id="亚太地区(除日本)">
        <source>亚太地区(除日本)</source>
        <translation>亞太地區(除日本)</translation>
    </message>
    <message id="以色列">
        <source>以色列</source>
        <translation>以色列</translation>
    </message>
    <message id="优先股">
        <source>优先股</source>
        <translation>優先股</translation>
    </message>
    <message id="俄罗斯">
        <source>俄罗斯</source>
        <translation>俄羅斯</translation>
    </message>
    <message id="保守配置型">
        <source>保守配置型</source>
        <translation>保守配置型</translation>
    </message>
    <message id="全球">
        <source>全球</source>
        <translation>全球</translation>
    </message>
    <message id="全球配置">
        <source>全球配置</source>
        <translation>全球配置</translation>
    </message>
    <message id="公共事业">
        <source>公共事业</source>
        <translation>公共事業</translation>
    </message>
    <message id="公司债">
        <source>公司债</source>
        <translation>公司債</translation>
    </message>
    <message id="其他">
        <source>其他</source>
        <translation>其他</translation>
    </message>
    <message id="其它贵金属">
        <source>其它贵金属</source>
        <translation>其它貴金屬</translation>
    </message>
    <message id="农业">
        <source>农业</source>
        <translation>農業</translation>
    </message>
    <message id="加拿大">
        <source>加拿大</source>
        <translation>加拿大</translation>
    </message>
    <message id="动态配置">
        <source>动态配置</source>
        <translation>動態配置</translation>
    </message>
    <message id="北欧地区">
        <source>北欧地区</source>
        <translation>北歐地區</translation>
    </message>
    <message id="区域ETF">
        <source>区域ETF</source>
        <translation>區域ETF</translation>
    </message>
    <message id="医疗健康">
        <source>医疗健康</source>
        <translation>醫療健康</translation>
    </message>
    <message id="南非">
        <source>南非</source>
        <translation>南非</translation>
    </message>
    <message id="卡塔尔">
        <source>卡塔尔</source>
        <translation>卡塔爾</translation>
    </message>
    <message id="印度">
        <source>印度</source>
        <translation>印度</translation>
    </message>
    <message id="印度尼西亚">
        <source>印度尼西亚</source>
        <translation>印度尼西亞</translation>
    </message>
    <message id="原材料">
        <source>原材料</source>
        <translation>原材料</translation>
    </message>
    <message id="台湾">
        <source>台湾</source>
        <translation>台灣</translation>
    </message>
    <message id="哥伦比亚">
        <source>哥伦比亚</source>
        <translation>哥倫比亞</translation>
    </message>
    <message id="商品ETF">
        <source>商品ETF</source>
        <translation>商品ETF</translation>
    </message>
    <message id="固定收益ETF">
        <source>固定收益ETF</source>
        <translation>固定收益ETF</translation>
    </message>
    <message id="国债">
        <source>国债</source>
        <translation>國債</translation>
    </message>
    <message id="国际">
        <source>国际</source>
        <translation>國際</translation>
    </message>
    <message id="土耳其">
        <source>土耳其</source>
        <translation>土耳其</translation>
    </message>
    <message id="地方债">
        <source>地方债</source>
        <translation>地方債</translation>
    </message>
    <message id="埃及">
        <source>埃及</source>
        <translation>埃及</translation>
    </message>
    <message id="墨西哥">
        <source>墨西哥</source>
        <translation>墨西哥</translation>
    </message>
    <message id="大盘股">
        <source>大盘股</source>
        <translation>大盤股</translation>
    </message>
    <message id="奥地利">
        <source>奥地利</source>
        <translation>奧地利</translation>
    </message>
    <message id="小盘股">
        <source>小盘股</source>
        <translation>小盤股</translation>
    </message>
    <message id="尼日利亚">
        <source>尼日利亚</source>
        <translation>尼日利亞</translation>
    </message>
    <message id="工业">
        <source>工业</source>
        <translation>工業</translation>
    </message>
    <message id="工业金属">
        <source>工业金属</source>
        <translation>工業金屬</translation>
    </message>
    <message id="巴基斯坦">
        <source>巴基斯坦</source>
        <translation>巴基斯坦</translation>
    </message>
    <message id="巴西">
        <source>巴西</source>
        <translation>巴西</translation>
    </message>
    <message id="希腊">
        <source>希腊</source>
        <translation>希臘</translation>
    </message>
    <message id="引申波幅">
        <source>引申波幅</source>
        <translation>引申波幅</translation>
    </message>
    <message id="德国">
        <source>德国</source>
        <translation>德國</translation>
    </message>
    <message id="必需品消费">
        <source>必需品消费</source>
        <translation>必需品消費</translation>
    </message>
    <message id="恐慌指数">
        <source>恐慌指数</source>
        <translation>恐慌指數</translation>
    </message>
    <message id="意大利">
        <source>意大利</source>
        <translation>意大利</translation>
    </message>
    <message id="房地产">
        <source>房地产</source>
        <translation>房地產</translation>
    </message>
    <message id="抗通胀债券">
        <source>抗通胀债券</source>
        <translation>抗通脹債券</translation>
    </message>
    <message id="抵押担保">
        <source>抵押担保</source>
        <translation>抵押擔保</translation>
    </message>
    <message id="拉丁美洲地区">
        <source>拉丁美洲地区</source>
        <translation>拉丁美洲地區</translation>
    </message>
    <message id="指数ETF">
        <source>指数ETF</source>
        <translation>指數ETF</translation>
    </message>
    <message id="挪威">
        <source>挪威</source>
        <translation>挪威</translation>
    </message>
    <message id="新兴市场">
        <source>新兴市场</source>
        <translation>新興市場</translation>
    </message>
    <message id="新兴市场债">
        <source>新兴市场债</source>
        <translation>新興市場債</translation>
    </message>
    <message id="新西兰">
        <source>新西兰</source>
        <translation>新西蘭</translation>
    </message>
    <message id="日本">
        <source>日本</source>
        <translation>日本</translation>
    </message>
    <message id="智力">
        <source>智力</source>
        <translation>智力</translation>
    </message>
    <message id="欧元区">
        <source>欧元区</source>
        <translation>歐元區</translation>
    </message>
    <message id="欧洲地区">
        <source>欧洲地区</source>
        <translation>歐洲地區</translation>
    </message>
    <message id="欧盟">
        <source>欧盟</source>
        <translation>歐盟</translation>
    </message>
    <message id="比利时">
        <source>比利时</source>
        <translation>比利時</translation>
    </message>
    <message id="法国">
        <source>法国</source>
        <translation>法國</translation>
    </message>
    <message id="波兰">
        <source>波兰</source>
        <translation>波蘭</translation>
    </message>
    <message id="泰国">
        <source>泰国</source>
        <translation>泰國</translation>
    </message>
    <message id="混合配置ETF">
        <source>混合配置ETF</source>
        <translation>混合配置ETF</translation>
    </message>
    <message id="澳大利亚">
        <source>澳大利亚</source>
        <translation>澳大利亞</translation>
    </message>
    <message id="激进配置">
        <source>激进配置</source>
        <translation>激進配置</translation>
    </message>
    <message id="爱尔兰">
        <source>爱尔兰</source>
        <translation>愛爾蘭</translation>
    </message>
    <message id="特殊类ETF">
        <source>特殊类ETF</source>
        <translation>特殊類ETF</translation>
    </message>
    <message id="瑞典">
        <source>瑞典</source>
        <translation>瑞典</translation>
    </message>
    <message id="瑞士">
        <source>瑞士</source>
        <translation>瑞士</translation>
    </message>
    <message id="电信">
        <source>电信</source>
        <translation>電信</translation>
    </message>
    <message id="畜牧业">
        <source>畜牧业</source>
        <translation>畜牧業</translation>
    </message>
    <message id="白银">
        <source>白银</source>
        <translation>白銀</translation>
    </message>
    <message id="相关牛熊证">
        <source>相关牛熊证</source>
        <translation>相關牛熊證</translation>
    </message>
    <message id="相关界内证">
        <source>相关界内证</source>
        <translation>相關界內證</translation>
    </message>
    <message id="相关窝轮">
        <source>相关窝轮</source>
        <translation>相關窩輪</translation>
    </message>
    <message id="科技">
        <source>科技</source>
        <translation>科技</translation>
    </message>
    <message id="秘鲁">
        <source>秘鲁</source>
        <translation>秘魯</translation>
    </message>
    <message id="稳健配置型">
        <source>稳健配置型</source>
        <translation>穩健配置型</translation>
    </message>
    <message id="综合债券">
        <source>综合债券</source>
        <translation>綜合債券</translation>
    </message>
    <message id="综合市值">
        <source>综合市值</source>
        <translation>綜合市值</translation>
    </message>
    <message id="美股窝轮">
        <source>美股窝轮</source>
        <translation>美股窩輪</translation>
    </message>
    <message id="能源">
        <source>能源</source>
        <translation>能源</translation>
    </message>
    <message id="芬兰">
        <source>芬兰</source>
        <translation>芬蘭</translation>
    </message>
    <message id="英国">
        <source>英国</source>
        <translation>英國</translation>
    </message>
    <message id="荷兰">
        <source>荷兰</source>
        <translation>荷蘭</translation>
    </message>
    <message id="菲律宾">
        <source>菲律宾</source>
        <translation>菲律賓</translation>
    </message>
    <message id="葡萄牙">
        <source>葡萄牙</source>
        <translation>葡萄牙</translation>
    </message>
    <message id="行业ETF">
        <source>行业ETF</source>
        <translation>行業ETF</translation>
    </message>
    <message id="衍生品">
        <source>衍生品</source>
        <translation>衍生品</translation>
    </message>
    <message id="西班牙">
        <source>西班牙</source>
        <translation>西班牙</translation>
    </message>
    <message id="货币">
        <source>货币</source>
        <translation>貨幣</translation>
    </message>
    <message id="资产保证证券">
        <source>资产保证证券</source>
        <translation>資產保證證券</translation>
    </message>
    <message id="越南">
        <source>越南</source>
        <translation>越南</translation>
    </message>
    <message id="金融">
        <source>金融</source>
        <translation>金融</translation>
    </message>
    <message id="阿根廷">
        <source>阿根廷</source>
        <translation>阿根廷</translation>
    </message>
    <message id="阿联酋">
        <source>阿联酋</source>
        <translation>阿聯酋</translation>
    </message>
    <message id="非必需品消费">
        <source>非必需品消费</source>
        <translation>非必需品消費</translation>
    </message>
    <message id="非洲地区">
        <source>非洲地区</source>
        <translation>非洲地區</translation>
    </message>
    <message id="韩国">
        <source>韩国</source>
        <translation>韓國</translation>
    </message>
    <message id="香港">
        <source>香港</source>
        <translation>香港</translation>
    </message>
    <message id="马来西亚">
        <source>马来西亚</source>
        <translation>馬來西亞</translation>
    </message>
    <message id="黄金">
        <source>黄金</source>
        <translation>黃金</translation>
    </message>
    <message id="正股行情">
        <source>正股行情</source>
        <translation>正股行情</translation>
    </message>
    <message id="恒生科技指数期货主连">
        <source>恒生科技指数期货主连</source>
        <translation>恒生科技指數期貨主連</translation>
    </message>
    <message id="国企指数期货主连">
        <source>国企指数期货主连</source>
        <translation>國企指數期貨主連</translation>
    </message>
    <message id="印度Nifty指数期货主连">
        <source>印度Nifty指数期货主连</source>
        <translation>印度Nifty指數期貨主連</translation>
    </message>
    <message id="富时中国A50指数期货主连">
        <source>富时中国A50指数期货主连</source>
        <translation>富時中國A50指數期貨主連</translation>
    </message>
</context>
</TS>
